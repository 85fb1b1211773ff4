#pragma once

#include "kit/PushedPage.h"
#include "qso/QsoRecord.h"

class HomePage2;

// A logged contact opened from the QSO list for a change: the New QSO form in
// edit mode, under its own title bar on the shared backdrop. It closes itself
// once the update is saved or the edit is cancelled; the back arrow and
// Escape leave it unchanged.
class QsoEditPage : public PushedPage
{
    Q_OBJECT
public:
    // `index`: the record's position in the newest-first log.
    QsoEditPage(int index, const QsoRecord& shown, QWidget* parent = nullptr);

    HomePage2* form() const { return _form; }
    void rebuild() override;

private:
    HomePage2* _form;
};
