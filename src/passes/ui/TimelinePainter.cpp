/*
 * Renders a PassTimeline's precomputed layout onto a QPainter. paint draws the background, the
 * hour axis, the grid, the row names with their watermarks, the pass bars and the footer, in that
 * order. Each layer limits itself to the exposed rectangle by turning it into ranges of hours,
 * rows or bars. paintRowNames draws the name column alone between two y values, clipped. Text is
 * placed by its centre or left edge through _drawText, which takes sizes from a per-font cache
 * that _textSize fills as strings are first seen. Fonts and ascents are built once in the
 * constructor.
 */
#include "passes/ui/TimelinePainter.h"

#include "kit/FontConstants.h"
#include "kit/ThemeColors.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Half the widest hour or minute label, so a label whose mark is just outside
// the exposed part is still drawn where it reaches in.
constexpr double labelReach = 40.0;

// Each chart font starts from the global font and overrides only its pixel size, weight and
// italic.
QFont fontOf(int pixelSize, QFont::Weight weight, bool italic = false)
{
    QFont font = FontConstants::globalFontStyle().font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

QPen linePen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    // A flat cap stops the line at its end points instead of extending half its width past them.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

}  // namespace

TimelinePainter::TimelinePainter(const PassTimeline& timeline) : _timeline(timeline)
{
    _fonts[int(Font::Hour)] = fontOf(11, QFont::Bold);
    _fonts[int(Font::Date)] = fontOf(9, QFont::Normal);
    _fonts[int(Font::Minute)] = fontOf(8, QFont::Medium);
    _fonts[int(Font::Name)] = fontOf(12, QFont::Bold);
    _fonts[int(Font::Count)] = fontOf(9, QFont::DemiBold);
    _fonts[int(Font::Watermark)] = fontOf(10, QFont::Bold);
    _fonts[int(Font::BarLabel)] = fontOf(6, QFont::Bold);
    _fonts[int(Font::Footer)] = fontOf(11, QFont::Normal, true);
    // The ascents are stored so _drawText can place each baseline without building metrics on
    // every call.
    for (int i = 0; i < int(Font::Count_); ++i)
        _ascent[i] = QFontMetricsF(_fonts[i]).ascent();
}

void TimelinePainter::paint(QPainter& painter) const
{
    // The exposed area is the whole canvas, as when exporting the complete chart.
    paint(painter, QRectF(QPointF(0, 0), _timeline.canvasSize()));
}

void TimelinePainter::paint(QPainter& painter, const QRectF& exposed) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Later layers paint over earlier ones, so bars sit above the grid and watermarks.
    _drawBackground(painter, exposed);
    _drawTimeAxis(painter, exposed);
    _drawGridLines(painter, exposed);
    _drawSatelliteRows(painter, exposed);
    _drawPasses(painter, exposed);
    _drawFooter(painter, exposed);
    painter.restore();
}

void TimelinePainter::paintRowNames(QPainter& painter, double top, double bottom) const
{
    const double rowsBottom = PassTimeline::rowsTop + _timeline.timelineHeight();
    // Down from the canvas's top, so no cut-off axis label shows above the names.
    const QRectF column(QPointF(0, std::max(top, 0.0)), QPointF(PassTimeline::axisLeft, std::min(bottom, rowsBottom)));
    // Nothing is drawn when the span lies wholly below the rows or above the canvas.
    if (column.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The clip keeps the background and any long name inside the column.
    painter.setClipRect(column, Qt::IntersectClip);
    _drawBackground(painter, column);
    // Where the chart passes under the names.
    painter.setPen(linePen(ThemeColors::timelineGridLine(), 1.0));
    // The divider starts at rowsTop or the column's top, whichever is lower, so it never crosses
    // the axis area.
    painter.drawLine(QPointF(column.right(), std::max(column.top(), PassTimeline::rowsTop)), column.bottomRight());
    const auto [first, last] = _rowsBetween(column.top(), column.bottom());
    for (int r = first; r <= last; ++r)
        _drawRowName(painter, r);
    painter.restore();
}

void TimelinePainter::_drawBackground(QPainter& painter, const QRectF& exposed) const
{
    const QList<QColor> colours = ThemeColors::timelineBackground();
    if (colours.size() == 1) {
        painter.fillRect(exposed, colours.first());
        return;
    }
    // Spread over the whole canvas, whatever part is painted.
    QLinearGradient gradient(QPointF(0, 0), QPointF(_timeline.canvasSize().width(), _timeline.canvasSize().height()));
    gradient.setColorAt(0.0, colours.first());
    gradient.setColorAt(1.0, colours.last());
    painter.fillRect(exposed, gradient);
}

void TimelinePainter::_drawTimeAxis(QPainter& painter, const QRectF& exposed) const
{
    // The axis lies wholly above rowsTop, so an exposed area starting lower skips it.
    if (exposed.top() > PassTimeline::rowsTop)
        return;
    const auto [first, last] = _hoursBetween(exposed.left(), exposed.right());
    // Marks run from 0 to hours() + 1. The last one closes the window, so no minute labels follow
    // it.
    const int lastMark = _timeline.hours() + 1;
    for (int i = first; i <= last; ++i) {
        const double x = _timeline.hourX(i);
        const QDateTime time = _timeline.hourTime(i);
        painter.setPen(ThemeColors::timelineHourText());
        _drawText(painter, Font::Hour, time.toString(QStringLiteral("HH:mm")), QPointF(x, 15));
        painter.setPen(ThemeColors::timelineSecondaryText());
        _drawText(painter, Font::Date, time.toString(QStringLiteral("dd/MM")), QPointF(x, 30));
        painter.setPen(linePen(ThemeColors::timelineTick(), 2.0));
        painter.drawLine(QPointF(x, 45), QPointF(x, 50));
        if (i == lastMark)
            continue;
        painter.setPen(ThemeColors::timelineMinuteText());
        for (int j = 1; j <= PassTimeline::minuteMarksPerHour; ++j)
            _drawText(painter, Font::Minute, QString::number(10 * j), QPointF(x + 50.0 * j, 35));
    }
}

void TimelinePainter::_drawGridLines(QPainter& painter, const QRectF& exposed) const
{
    const double top = std::max(PassTimeline::rowsTop, exposed.top());
    const double bottom = std::min(PassTimeline::rowsTop + _timeline.timelineHeight(), exposed.bottom());
    const QColor colour = ThemeColors::timelineGridLine();
    if (top < bottom) {
        QColor faint = colour;
        // Minute lines use half the alpha and half the width of the hour lines.
        faint.setAlphaF(colour.alphaF() * 0.5f);
        const auto [first, last] = _hoursBetween(exposed.left(), exposed.right());
        const int lastMark = _timeline.hours() + 1;
        for (int i = first; i <= last; ++i) {
            const double x = _timeline.hourX(i);
            painter.setPen(linePen(colour, 1.0));
            painter.drawLine(QPointF(x, top), QPointF(x, bottom));
            if (i == lastMark)
                continue;
            painter.setPen(linePen(faint, 0.5));
            for (int j = 1; j <= PassTimeline::minuteMarksPerHour; ++j)
                painter.drawLine(QPointF(x + 50.0 * j, top), QPointF(x + 50.0 * j, bottom));
        }
    }
    const double left = std::max(PassTimeline::axisLeft, exposed.left());
    const double right = std::min(PassTimeline::axisLeft + _timeline.timelineWidth(), exposed.right());
    if (left >= right)
        return;
    painter.setPen(linePen(colour, 1.0));
    // The loop runs to rows().size() inclusive, which gives a line above each row and one below
    // the last.
    for (int r = 0; r <= _timeline.rows().size(); ++r) {
        const double y = _timeline.rowTop(r);
        // The 1 px tolerance keeps a line that lies on the exposed edge.
        if (y >= exposed.top() - 1.0 && y <= exposed.bottom() + 1.0)
            painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
}

void TimelinePainter::_drawSatelliteRows(QPainter& painter, const QRectF& exposed) const
{
    const auto [firstRow, lastRow] = _rowsBetween(exposed.top(), exposed.bottom());
    for (int r = firstRow; r <= lastRow; ++r) {
        const PassTimeline::Row& row = _timeline.rows().at(r);
        const QColor colour = ThemeColors::timelineSatelliteColor(row.colorIndex);
        const double middle = _timeline.rowTop(r) + PassTimeline::rowHeight / 2;
        // The name is drawn only when the exposed area starts no further right than the name's
        // right edge, which is the 10 px indent plus the text width.
        if (exposed.left() <= 10.0 + _textSize(Font::Name, row.name).width())
            _drawRowName(painter, r);

        QColor watermark = colour;
        watermark.setAlphaF(0.5f);
        painter.setPen(watermark);
        const double reach = _textSize(Font::Watermark, row.name).width() / 2;
        const double centreOfFirst = PassTimeline::axisLeft + PassTimeline::hourWidth / 2;
        // One watermark is centred in each hour column, and the range is widened by half the text
        // width so partly exposed copies are still drawn. An area starting left of the first
        // centre gives a negative index, which is clamped to 0.
        const int first =
            std::max(0, int(std::floor((exposed.left() - reach - centreOfFirst) / PassTimeline::hourWidth)));
        const int last = std::min(_timeline.hours(),
                                  int(std::ceil((exposed.right() + reach - centreOfFirst) / PassTimeline::hourWidth)));
        for (int c = first; c <= last; ++c)
            _drawText(painter, Font::Watermark, row.name, QPointF(centreOfFirst + PassTimeline::hourWidth * c, middle));
    }
}

void TimelinePainter::_drawRowName(QPainter& painter, int row) const
{
    const PassTimeline::Row& shown = _timeline.rows().at(row);
    const double middle = _timeline.rowTop(row) + PassTimeline::rowHeight / 2;
    painter.setPen(ThemeColors::timelineSatelliteColor(shown.colorIndex));
    const QRectF name = _drawText(painter, Font::Name, shown.name, QPointF(10, middle), true);
    painter.setPen(ThemeColors::timelineSecondaryText());
    const QString count = QStringLiteral("(%1)").arg(shown.passes.size());
    const QSizeF countSize = _textSize(Font::Count, count);
    // The count is drawn left-aligned 2 px below the name's box.
    _drawText(painter, Font::Count, count, QPointF(10, name.bottom() + 2 + countSize.height() / 2), true);
}

void TimelinePainter::_drawPasses(QPainter& painter, const QRectF& exposed) const
{
    const auto [firstRow, lastRow] = _rowsBetween(exposed.top(), exposed.bottom());
    const QColor labelColour = ThemeColors::timelineBarLabel();
    for (int r = firstRow; r <= lastRow; ++r) {
        const PassTimeline::Row& row = _timeline.rows().at(r);
        const QPen outline(ThemeColors::timelineSatelliteColor(row.colorIndex), 1.0);
        // The bar range is widened by 1 px on each side. Bars whose right edge still falls short
        // of the area are skipped just below.
        const auto [first, last] = _timeline.barsBetween(r, exposed.left() - 1.0, exposed.right() + 1.0);
        for (qsizetype i = first; i < last; ++i) {
            const PassTimeline::Bar& bar = row.bars.at(i);
            if (bar.rect.right() < exposed.left() - 1.0)
                continue;
            painter.setPen(outline);
            painter.setBrush(ThemeColors::timelineBarFill(bar.quality));
            painter.drawRoundedRect(bar.rect, PassTimeline::barRadius, PassTimeline::barRadius);
            // Only bars that have a label get text, centred on the bar and on the row's middle.
            if (bar.label) {
                painter.setPen(labelColour);
                _drawText(painter, Font::BarLabel, *bar.label,
                          QPointF(bar.rect.center().x(), _timeline.rowTop(r) + PassTimeline::rowHeight / 2));
            }
        }
    }
    // The brush is reset so the footer's text and anything painted later are not filled with the
    // last bar's colour.
    painter.setBrush(Qt::NoBrush);
}

void TimelinePainter::_drawFooter(QPainter& painter, const QRectF& exposed) const
{
    const QPointF centre = _timeline.footerCentre();
    const QString text = QStringLiteral("Generated by Orbiqa");
    const QSizeF size = _textSize(Font::Footer, text);
    // The box covers the dot (radius 8) and the text that starts 12 px to its right. It is used
    // only to skip the footer when none of it is exposed.
    const QRectF area(centre.x() - 8, centre.y() - std::max(8.0, size.height() / 2), 20 + size.width(),
                      std::max(16.0, size.height()));
    if (!exposed.intersects(area))
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::infoIconColor());
    painter.drawEllipse(centre, 8, 8);
    painter.setBrush(ThemeColors::timelineFooterDotCentre());
    painter.drawEllipse(centre, 3, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ThemeColors::timelineFooterText());
    _drawText(painter, Font::Footer, text, QPointF(centre.x() + 12, centre.y()), true);
}

QRectF TimelinePainter::_drawText(QPainter& painter, Font font, const QString& text, const QPointF& centre,
                                  bool fromLeft) const
{
    const QSizeF size = _textSize(font, text);
    // With fromLeft the given x is the left edge; otherwise the text is centred on it. Vertically
    // the text is always centred, and the baseline is the box top plus the font's ascent.
    const double left = fromLeft ? centre.x() : centre.x() - size.width() / 2;
    const QRectF box(left, centre.y() - size.height() / 2, size.width(), size.height());
    painter.setFont(_fonts[int(font)]);
    painter.drawText(QPointF(box.left(), box.top() + _ascent[int(font)]), text);
    return box;
}

QSizeF TimelinePainter::_textSize(Font font, const QString& text) const
{
    // The cache has one table per font, keyed by the text, and keeps every distinct string
    // measured.
    QHash<QString, QSizeF>& sizes = _sizes[int(font)];
    const auto found = sizes.constFind(text);
    if (found != sizes.cend())
        return *found;
    const QFontMetricsF metrics(_fonts[int(font)]);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    sizes.insert(text, size);
    return size;
}

std::pair<int, int> TimelinePainter::_hoursBetween(double left, double right) const
{
    const int first = int(std::floor((left - labelReach - PassTimeline::axisLeft) / PassTimeline::hourWidth));
    const int last = int(std::ceil((right + labelReach - PassTimeline::axisLeft) / PassTimeline::hourWidth));
    // labelReach widens the range so labels of marks just outside the area still draw; the result
    // is clamped to marks 0 to hours() + 1.
    return {std::max(0, first), std::min(_timeline.hours() + 1, last)};
}

std::pair<int, int> TimelinePainter::_rowsBetween(double top, double bottom) const
{
    // Half a row of slack: a row's pass count may hang just below it.
    const double slack = PassTimeline::rowHeight / 2;
    // With rows of height h, a top of rowsTop + 1.2h gives floor(0.7) = 0, so row 0 is still
    // drawn. A top at rowsTop gives -1, which is clamped to 0.
    const int first = int(std::floor((top - slack - PassTimeline::rowsTop) / PassTimeline::rowHeight));
    const int last = int(std::floor((bottom + slack - PassTimeline::rowsTop) / PassTimeline::rowHeight));
    // With no rows, last is -1, so callers' loops draw nothing.
    return {std::max(0, first), std::min(int(_timeline.rows().size()) - 1, last)};
}
