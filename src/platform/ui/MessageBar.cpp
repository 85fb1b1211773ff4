/*
 * Draws a short-lived, styled label as a child of a host widget, at most one per host, found again
 * by searching the host's direct children. showMessage creates the bar on first use, sets its
 * text, places it and restarts its single-shot timer, whose timeout hides it. The bar watches the
 * host's resizes so it stays centred at the bottom while shown.
 */
#include "platform/ui/MessageBar.h"

#include "kit/Shades.h"

#include <QEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int edgeMargin = 16;
constexpr int maxWidth = 560;

}  // namespace

MessageBar::MessageBar(QWidget* host) : QLabel(host)
{
    setObjectName(u"MessageBar"_s);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // Clicks pass through the bar to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(
        u"QLabel#MessageBar { background-color: %1; color: %2; border-radius: 8px; padding: 10px 16px; }"_s.arg(
            QColor::fromRgba(Shade::messageVeil).name(QColor::HexArgb), QColor::fromRgb(Shade::white).name()));
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &QWidget::hide);
    // Lets eventFilter see the host's resizes.
    host->installEventFilter(this);
    hide();
}

MessageBar* MessageBar::barOf(const QWidget* host)
{
    // Direct children only, so a bar belonging to a nested child widget is not mistaken for the
    // host's own.
    return host->findChild<MessageBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void MessageBar::showMessage(QWidget* host, const QString& text, int seconds)
{
    MessageBar* bar = barOf(host);
    if (!bar)
        bar = new MessageBar(host);
    bar->_display(text, seconds);
}

QString MessageBar::currentText(const QWidget* host)
{
    const MessageBar* bar = barOf(host);
    return bar && !bar->isHidden() ? bar->text() : QString();
}

void MessageBar::_display(const QString& text, int seconds)
{
    setText(text);
    _place();
    raise();
    show();
    // Zero or negative seconds become one; restarting the timer drops the countdown of the message
    // this one replaces.
    _timer.start(qMax(1, seconds) * 1000);
}

void MessageBar::_place()
{
    const QWidget* host = parentWidget();
    // Polishing applies the style sheet first, so the padding is in contentsMargins before
    // anything is measured.
    ensurePolished();
    // A 400-pixel-wide host leaves min(560, 368) = 368; a host narrower than 32 pixels would go
    // negative, so the width is clamped to 1.
    const int available = qMax(1, qMin(maxWidth, host->width() - 2 * edgeMargin));
    // As wide as the text needs (plus the padding), up to what fits.
    const QMargins padding = contentsMargins();
    const int textWidth = fontMetrics().boundingRect(QRect(0, 0, available, 10000), Qt::TextWordWrap, text()).width();
    // The 2 extra pixels keep a line that just fits from wrapping again.
    const int width = qMin(available, textWidth + padding.left() + padding.right() + 2);
    const int height = heightForWidth(width);
    // Centred horizontally, with its bottom edge edgeMargin above the host's bottom.
    setGeometry((host->width() - width) / 2, host->height() - edgeMargin - height, width, height);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden bar is not moved; _display places it anew when it is shown again.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        _place();
    return QLabel::eventFilter(watched, event);
}
