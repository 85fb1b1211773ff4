#pragma once

#include <QPen>
#include <QPointF>

class QPainter;

// The N, E, S and W ticks round a compass rim, each with its letter inside
// the rim, in the painter's font. The sizes are the compass's own.
struct CardinalMarks {
    double tickLength;
    // From the rim to the letter's centre.
    double letterInset;
    // Side of the square each letter is centred in.
    double letterBox;
    QPen tickPen;
    QPen letterPen;

    void draw(QPainter& painter, const QPointF& centre, double rimRadius) const;
};
