/*
 * Draws the check box by hand on a checkable QAbstractButton: the box at the left, the label after
 * a 6-pixel gap, then the optional dot. sizeHint, minimumSizeHint, textRect and paintEvent reserve
 * the same box, gap and dot widths. The label is therefore elided to whatever width remains, and
 * the dot follows the elided text.
 */
#include "kit/CheckBox.h"

#include "kit/Shades.h"
#include "kit/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kGap = 6;
}  // namespace

CheckBox::CheckBox(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CheckBox::setTextColor(const QColor& color)
{
    _textColor = color;
    update();
}

void CheckBox::setSideColor(const QColor& color)
{
    _sideColor = color;
    update();
}

void CheckBox::setMarkerDot(const QColor& color, int diameter)
{
    _dotColor = color;
    _dotDiameter = diameter;
    updateGeometry();
    update();
}

QSize CheckBox::sizeHint() const
{
    const QFontMetrics fm(font());
    // An invalid dot colour reserves no room for the dot; the extra 2 pixels of width and 8 of
    // height add slack around the content.
    const int dot = _dotColor.isValid() ? kGap + _dotDiameter : 0;
    return {kBoxSize + kGap + fm.horizontalAdvance(text()) + dot + 2, qMax(kBoxSize, fm.height()) + 8};
}

QSize CheckBox::minimumSizeHint() const
{
    // The narrowest width still shows the box and roughly one character with an ellipsis.
    return {kBoxSize + kGap + QFontMetrics(font()).horizontalAdvance(QStringLiteral("W…")), sizeHint().height()};
}

QRect CheckBox::textRect() const
{
    const int left = kBoxSize + kGap;
    const int dot = _dotColor.isValid() ? kGap + _dotDiameter : 0;
    // Clamped at zero, so a widget narrower than box, gap and dot gets an empty text area instead
    // of a negative width.
    return {left, 0, qMax(0, width() - left - dot - 1), height()};
}

QString CheckBox::shownText() const
{
    return QFontMetrics(font()).elidedText(text(), Qt::ElideRight, textRect().width());
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is inset by 1 pixel and shrunk by 2, so the 2-pixel outline is not clipped at the
    // widget's edge; it is also centred vertically.
    const QRectF box(1, (height() - kBoxSize) / 2.0, kBoxSize - 2, kBoxSize - 2);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? ThemeColors::checkboxCheckedColor()
                               : ThemeColors::checkboxCheckedColor().lighter(150));
        p.drawRoundedRect(box, 3, 3);
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        p.setPen(QPen(QColor::fromRgb(Shade::white), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        p.setPen(QPen(_sideColor, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 3, 3);
    }

    const QRect area = textRect();
    const QString shown = shownText();
    p.setFont(font());
    p.setPen(_textColor);
    p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (_dotColor.isValid()) {
        // The dot is placed after the elided text's own advance, not at the end of the text area,
        // so it trails the label closely.
        const int x = area.left() + QFontMetrics(font()).horizontalAdvance(shown) + kGap;
        p.setPen(Qt::NoPen);
        p.setBrush(_dotColor);
        p.drawEllipse(QRectF(x, (height() - _dotDiameter) / 2.0, _dotDiameter, _dotDiameter));
    }
    if (hasFocus()) {
        p.setPen(QPen(ThemeColors::checkboxCheckedColor().lighter(130), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 4, 4);
    }
}
