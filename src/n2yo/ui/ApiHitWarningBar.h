#pragma once

#include <QLabel>

// The floating bar that shows a request-counter warning over the window of the
// screen that counted. install() connects it to ApiHitCounter; the shell may
// route the warnings to its own message bar instead.
class ApiHitWarningBar : public QLabel
{
    Q_OBJECT
public:
    static constexpr int displayMilliseconds = 4000;

    static void install();
    // Shows text over the top-level window of context, when that screen is
    // still shown; returns the bar, or nullptr when nothing was shown.
    static ApiHitWarningBar* present(QObject* context, const QString& text);

private:
    ApiHitWarningBar(const QString& text, QWidget* window);
    void placeAtBottom();
};
