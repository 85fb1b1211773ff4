/*
 * Draws each cardinal mark by stepping azimuth 0, 90, 180 and 270 through SkyChart::pointAt, so N
 * lands at the top and E on the right. Each step draws a tick and then a letter.
 */
#include "passes/ui/CardinalMarks.h"

#include "passes/SkyChart.h"

#include <QPainter>

void CardinalMarks::draw(QPainter& painter, const QPointF& centre, double rimRadius) const
{
    const char* letters[] = {"N", "E", "S", "W"};
    for (int i = 0; i < 4; ++i) {
        const double azimuth = i * 90.0;
        painter.setPen(tickPen);
        painter.drawLine(SkyChart::pointAt(centre, rimRadius - tickLength, azimuth),
                         SkyChart::pointAt(centre, rimRadius, azimuth));
        painter.setPen(letterPen);
        const QPointF at = SkyChart::pointAt(centre, rimRadius - letterInset, azimuth);
        // A letterBox square centred on the inset point lets AlignCenter put the letter's middle
        // on that point.
        const QRectF box(at.x() - letterBox / 2, at.y() - letterBox / 2, letterBox, letterBox);
        painter.drawText(box, Qt::AlignCenter, QLatin1StringView(letters[i]));
    }
}
