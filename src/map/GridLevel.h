#pragma once

#include <QColor>

// How the Maidenhead grid looks at one band of zoom: from fields at a world
// view down to extended squares close in.
struct GridLevel {
    double minZoom;
    QColor lineColor;
    QColor labelColor;
    int labelPrecision;
    int labelSize;
    double lineWidth;
    double latitudeStep;  // degrees; the longitude step is twice this
    int mostLabels;
    double densityFactor;

    double longitudeStep() const { return 2.0 * latitudeStep; }

    // The first level, finest first, whose minimum zoom the zoom reaches.
    static const GridLevel& forZoom(double zoom);
};
