/*
 * Paints a pill-shaped button itself: a glyph in the icon font on the left, then the label in bold
 * 11 px, both in the swatch's foreground on its background, which darkens while pressed. sizeHint
 * adds up the padding, glyph, gap and text width, so the fixed size policy gives a chip just wide
 * enough.
 */
#include "passes/ui/SummaryChipButton.h"

#include "kit/FontConstants.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int glyphSize = 14;
constexpr int padding = 8;
constexpr int gap = 4;
constexpr int chipHeight = 26;
}  // namespace

SummaryChipButton::SummaryChipButton(const QString& glyph, const QString& text, ThemeColors::Swatch swatch,
                                     QWidget* parent)
    : QAbstractButton(parent),
      _glyph(glyph),
      _swatch(swatch)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor SummaryChipButton::background() const
{
    return ThemeColors::swatchBackground(_swatch);
}

QColor SummaryChipButton::foreground() const
{
    return ThemeColors::swatchForeground(_swatch);
}

QFont SummaryChipButton::_glyphFont() const
{
    QFont font(FontConstants::iconFontFamily());
    font.setPixelSize(glyphSize);
    return font;
}

QFont SummaryChipButton::_textFont() const
{
    QFont font = FontConstants::globalFontStyle().font;
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

QSize SummaryChipButton::sizeHint() const
{
    const int textWidth = QFontMetrics(_textFont()).horizontalAdvance(text());
    // A 40 px label gives 8 + 14 + 4 + 40 + 8 = 74 by 26.
    return {padding + glyphSize + gap + textWidth + padding, chipHeight};
}

void SummaryChipButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = background();
    if (isDown())
        fill = fill.darker(115);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The half-pixel inset keeps the antialiased edge inside the widget, and a radius of half the
    // height makes the ends fully round.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), chipHeight / 2.0, chipHeight / 2.0);

    p.setPen(foreground());
    p.setFont(_glyphFont());
    // The glyph box sits (26 - 14) / 2 = 6 px from the top, which centres it vertically.
    const QRect glyphRect(padding, (chipHeight - glyphSize) / 2, glyphSize, glyphSize);
    p.drawText(glyphRect, Qt::AlignCenter, _glyph);
    p.setFont(_textFont());
    // QRect::right() is left + width - 1, so the text starts at 8 + 14 + 4 = 26.
    p.drawText(QRect(glyphRect.right() + 1 + gap, 0, width(), chipHeight), Qt::AlignVCenter | Qt::AlignLeft, text());
}
