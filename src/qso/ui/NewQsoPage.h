#pragma once

#include "kit/PushedPage.h"
#include "qso/QsoEntry.h"

class HomePage2;

// The New QSO form pushed over the page that knows the contact's details
// (the live pass view), filled from them; going back returns there, so a
// pass under way keeps running underneath.
class NewQsoPage : public PushedPage
{
    Q_OBJECT
public:
    explicit NewQsoPage(const QsoEntry& filled, QWidget* parent = nullptr);

    HomePage2* form() const { return _form; }
    void rebuild() override;

private:
    HomePage2* _form;
};
