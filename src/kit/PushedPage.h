#pragma once

#include "kit/Page.h"

class AppBar;
class IconButton;
class QVBoxLayout;

// A page pushed over the shell: a title bar with the caller's widget (the
// request gauge) in its leading area and a way back at the right, over the
// shared backdrop. The title has an English and an Arabic form.
class PushedPage : public Page
{
    Q_OBJECT
public:
    PushedPage(QString englishTitle, QString arabicTitle, QWidget* leading, QWidget* parent = nullptr);

    AppBar* appBar() const { return _appBar; }
    void rebuild() override;

protected:
    // The page's own content goes here, over the backdrop.
    QVBoxLayout* bodyLayout() const { return _body; }
    // Leaves the page (pops it when it is on top of the navigator).
    void close();

private:
    QString _englishTitle;
    QString _arabicTitle;
    AppBar* _appBar;
    IconButton* _back;
    QVBoxLayout* _body;
};
