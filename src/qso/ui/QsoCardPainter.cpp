/*
 * Draws one QSO card with QPainter: a rounded background, a row of chips that each take the width
 * still left, the screen variant's edit and delete icons at the top right, then two columns of
 * label and value rows. The button rectangles come from the same functions the delegate uses for
 * hit testing, so drawing and clicking agree. The painter's state is saved on entry and restored
 * at the end, so callers get it back unchanged.
 */
#include "qso/ui/QsoCardPainter.h"

#include "core/GlobalData.h"
#include "kit/Chip.h"
#include "kit/FontConstants.h"
#include "kit/GlyphIcon.h"
#include "kit/Shades.h"
#include "kit/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Card layout in pixels; the chip row and the two buttons share the 26 height.
constexpr int padding = 12;
constexpr int chipHeight = 26;
constexpr int buttonSize = 26;
constexpr int rowHeight = 17;

// Starts from the application's global font so the cards match the rest of the interface, changing
// only size and weight.
QFont font(int pixelSize, QFont::Weight weight)
{
    QFont f = FontConstants::globalFontStyle().font;
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

// A chip as wide as its text; answers its right edge.
int chip(QPainter& painter, int x, int y, const QString& text, const QFont& f, const QColor& background,
         const QColor& foreground, int maxWidth)
{
    painter.setFont(f);
    const QFontMetrics metrics(f);
    // The text is cut to leave 16 pixels of side room inside maxWidth; a negative room becomes
    // zero.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, qMax(0, maxWidth - 16));
    // Example: text 100 wide with maxWidth 300 gives a chip 116 wide; with maxWidth 60 the text is
    // cut to fit 44 and the chip is at most 60.
    const int width = qMin(maxWidth, metrics.horizontalAdvance(shown) + 16);
    // When no room for text is left nothing is drawn and x comes back unchanged, so a following
    // chip starts at the same place.
    if (width <= 16)
        return x;
    Chip::paint(painter, QRect(x, y, width, chipHeight), shown, background, foreground, 8);
    return x + width;
}

// "Label: value" with the value cut to the column.
void row(QPainter& painter, int x, int y, int width, const QString& label, const QString& value)
{
    const QFont labelFont = font(11, QFont::Bold);
    const QFont valueFont = font(11, QFont::Normal);
    painter.setFont(labelFont);
    painter.setPen(ThemeColors::cardMutedText());
    // The label gets its own width plus 4; the value takes what remains of the column, never less
    // than zero.
    const int labelWidth = QFontMetrics(labelFont).horizontalAdvance(label) + 4;
    painter.drawText(QRect(x, y, labelWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.setFont(valueFont);
    painter.setPen(ThemeColors::cardText());
    const int valueWidth = qMax(0, width - labelWidth);
    painter.drawText(QRect(x + labelWidth, y, valueWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(valueFont).elidedText(value, Qt::ElideRight, valueWidth));
}

}  // namespace

QRect QsoCardPainter::deleteButton(const QRect& card)
{
    // right() is one less than left plus width, so the +1 puts the button's right edge exactly
    // padding pixels inside the card.
    return QRect(card.right() - padding - buttonSize + 1, card.top() + padding, buttonSize, buttonSize);
}

QRect QsoCardPainter::editButton(const QRect& card)
{
    // The edit button sits one button width plus a 6-pixel gap to the left of delete.
    return deleteButton(card).translated(-buttonSize - 6, 0);
}

void QsoCardPainter::paint(QPainter& painter, const QRect& card, const QsoRecord& record, Variant variant)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, ThemeColors::cardBackgroundColor());
    // In dark mode the card also gets a 2-pixel frame drawn along its rounded outline.
    if (isDarkMode) {
        painter.setPen(QPen(ThemeColors::exportCardFrameColor(), 2));
        painter.drawPath(shape);
    }

    const bool screen = variant == Variant::Screen;
    const int top = card.top() + padding;
    const int left = card.left() + padding;
    // On screen the chips stop 6 pixels before the edit button; the export picture has no buttons,
    // so its chips run to the right padding.
    const int chipsEnd = (screen ? editButton(card).left() - 6 : card.right() - padding);
    int x = left;
    // Each chip gets the width left up to chipsEnd and the next starts 6 pixels after its right
    // edge; a chip too narrow to draw still adds the 6.
    x = chip(painter, x, top, record.callsign, font(15, QFont::Bold), ThemeColors::passNumberChipColor(),
             QColor::fromRgb(Shade::white), chipsEnd - x) +
        6;
    x = chip(painter, x, top, record.satellite, font(12, QFont::Bold), QColor::fromRgba(Shade::green600),
             QColor::fromRgb(Shade::white), chipsEnd - x) +
        6;
    chip(painter, x, top, u"Added: "_s + record.timestamp.date().toString(u"dd-MM-yyyy"_s), font(12, QFont::Normal),
         ThemeColors::inputBackgroundColor(), ThemeColors::cardText(), chipsEnd - x);
    if (screen) {
        // The 20-pixel icons sit inset 3 pixels inside the 26-pixel button rectangles.
        painter.drawPixmap(editButton(card).adjusted(3, 3, -3, -3),
                           GlyphIcon::pixmap(u"edit"_s, QColor::fromRgba(Shade::orange700), 20));
        painter.drawPixmap(deleteButton(card).adjusted(3, 3, -3, -3),
                           GlyphIcon::pixmap(u"delete"_s, QColor::fromRgba(Shade::red500), 20));
    }

    const int rowsTop = top + chipHeight + 10;
    // Two equal columns with padding on both sides and between them: a card 400 wide gives (400 -
    // 36) / 2 = 182 per column, the right one starting 194 past left.
    const int columnWidth = (card.width() - 3 * padding) / 2;
    const int right = left + columnWidth + padding;
    row(painter, left, rowsTop, columnWidth, u"Grid:"_s, record.grid);
    row(painter, left, rowsTop + rowHeight, columnWidth, u"Date:"_s, record.getFormattedDate());
    row(painter, left, rowsTop + 2 * rowHeight, columnWidth, u"Time:"_s, record.getFormattedTime());
    row(painter, left, rowsTop + 3 * rowHeight, columnWidth, u"Mode:"_s, record.mode);
    // The right column's y advances only for rows actually drawn, so an empty My Call puts My Grid
    // directly under RX.
    int y = rowsTop;
    row(painter, right, y, columnWidth, u"TX:"_s, record.txBand + u" / "_s + record.txFreq);
    row(painter, right, y += rowHeight, columnWidth, u"RX:"_s, record.rxBand + u" / "_s + record.rxFreq);
    if (!record.myCallsign.isEmpty())
        row(painter, right, y += rowHeight, columnWidth, u"My Call:"_s, record.myCallsign);
    if (!record.myGrid.isEmpty())
        row(painter, right, y += rowHeight, columnWidth, u"My Grid:"_s, record.myGrid);
    painter.restore();
}
