/*
 * Draws a checkable button as a label on the left and a rounded track with a sliding knob against
 * the right edge. sizeHint and paintEvent both build on kTrackWidth, kTrackHeight and kGap, so a
 * change to the layout has to be made in both.
 */
#include "kit/ToggleSwitch.h"

#include "kit/FontConstants.h"
#include "kit/Shades.h"
#include "kit/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kGap = 10;
}  // namespace

ToggleSwitch::ToggleSwitch(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(FontConstants::globalFontStyle().withSize(13).font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    const QFontMetrics fm(font());
    // Example: a label 60 px wide gives 60 + 10 + 40 + 4 = 114 px. The height is the taller of the
    // track and the font line, plus 6.
    return {fm.horizontalAdvance(text()) + kGap + kTrackWidth + 4, qMax(kTrackHeight, fm.height()) + 6};
}

void ToggleSwitch::setTextColor(const QColor& color)
{
    _textColor = color;
    update();
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track sits 2 px in from the right edge and is centred vertically. The label gets the
    // width to its left, less the gap.
    const QRectF track(width() - kTrackWidth - 2, (height() - kTrackHeight) / 2.0, kTrackWidth, kTrackHeight);
    p.setFont(font());
    p.setPen(_textColor);
    const QRect textRect(0, 0, int(track.left()) - kGap, height());
    // The label is elided at the right so a long text stops before the track instead of running
    // under it.
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font()).elidedText(text(), Qt::ElideRight, textRect.width()));

    const QColor trackColor = isChecked() ? ThemeColors::toggleOnColor() : ThemeColors::toggleOffColor();
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? trackColor : trackColor.lighter(140));
    p.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    // For the 22 px track the knob is 16 px, inset by 3 on each side. Checked puts it against the
    // right end.
    const double knob = kTrackHeight - 6;
    const double x = isChecked() ? track.right() - 3 - knob : track.left() + 3;
    p.setBrush(QColor::fromRgb(Shade::white));
    p.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
    if (hasFocus()) {
        p.setPen(QPen(ThemeColors::toggleOnColor().lighter(130), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-2, -2, 2, 2), kTrackHeight / 2.0 + 2, kTrackHeight / 2.0 + 2);
    }
}
