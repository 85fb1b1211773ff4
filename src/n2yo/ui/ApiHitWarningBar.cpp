/*
 * Shows a short-lived styled label at the bottom of a screen's top-level window when ApiHitCounter
 * raises a warning. install() connects warningRaised once to present(), which makes a bar only for
 * a visible widget context, shows and raises it, and schedules its deletion after
 * displayMilliseconds. The constructor styles the bar and sizes it to the window's width.
 */
#include "n2yo/ui/ApiHitWarningBar.h"

#include "kit/Shades.h"
#include "n2yo/ApiHitCounter.h"

#include <QTimer>

namespace {

constexpr int barMargin = 16;

}  // namespace

void ApiHitWarningBar::install()
{
    static bool installed = false;
    // Without the static flag, each further install() would add a connection, and one warning
    // would show several bars.
    if (std::exchange(installed, true))
        return;
    QObject::connect(&ApiHitCounter::instance(), &ApiHitCounter::warningRaised, &ApiHitCounter::instance(),
                     &ApiHitWarningBar::present);
}

ApiHitWarningBar* ApiHitWarningBar::present(QObject* context, const QString& text)
{
    auto* screen = qobject_cast<QWidget*>(context);
    if (!screen || !screen->isVisible())
        return nullptr;
    // The window is the parent, so a window closed before the timer deletes the bar along with it.
    auto* bar = new ApiHitWarningBar(text, screen->window());
    bar->show();
    bar->raise();
    QTimer::singleShot(displayMilliseconds, bar, &QObject::deleteLater);
    return bar;
}

ApiHitWarningBar::ApiHitWarningBar(const QString& text, QWidget* window) : QLabel(text, window)
{
    setObjectName(QStringLiteral("apiHitWarningBar"));
    setWordWrap(true);
    const QColor background = QColor::fromRgba(ApiHitCounter::warningBackground(text));
    setStyleSheet(QStringLiteral("QLabel#apiHitWarningBar { background-color: %1; color: %2;"
                                 " border-radius: 8px; padding: 14px 16px; }")
                      .arg(background.name(QColor::HexArgb), QColor::fromRgb(Shade::white).name()));
    placeAtBottom();
}

void ApiHitWarningBar::placeAtBottom()
{
    // ensurePolished applies the style sheet's padding before heightForWidth is asked, so the
    // height includes it. A window 800 wide gets a bar 768 wide, 16 pixels from the left and
    // bottom edges.
    ensurePolished();
    const QWidget* window = parentWidget();
    const int width = window->width() - 2 * barMargin;
    resize(width, heightForWidth(width));
    move(barMargin, window->height() - height() - barMargin);
}
