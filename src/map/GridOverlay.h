#pragma once

#include "map/GeoBounds.h"
#include "map/GridLabel.h"
#include "map/MapPolyline.h"

#include <QList>

#include <optional>

// The Maidenhead grid for a view: the cell boundaries of the level that suits
// the zoom over the view widened to whole cells, and a thinned set of locator
// labels in the visible cells.
struct GridOverlay {
    QList<MapPolyline> lines;
    QList<GridLabel> labels;
    // 1 labels every cell, 2 a checkerboard, n every n-th row and column.
    int skipFactor = 1;

    // Empty without bounds or when a bound is not a finite number.
    static GridOverlay build(const std::optional<GeoBounds>& bounds, double zoom);
};
