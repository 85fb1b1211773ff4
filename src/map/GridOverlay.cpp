#include "map/GridOverlay.h"

#include "geo/MaidenheadEncoder.h"
#include "map/GridLevel.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell counts come from quotients of multiples of the step, which floating
// point leaves a hair off the whole number.
int wholeSteps(double span, double step)
{
    return int(std::lround(span / step));
}

}  // namespace

GridOverlay GridOverlay::build(const std::optional<GeoBounds>& bounds, double zoom)
{
    GridOverlay overlay;
    if (!bounds)
        return overlay;
    const GeoBounds b = *bounds;
    if (!std::isfinite(b.north) || !std::isfinite(b.south) || !std::isfinite(b.east) || !std::isfinite(b.west) ||
        !std::isfinite(zoom))
        return overlay;

    const GridLevel& level = GridLevel::forZoom(zoom);
    const double h = level.latitudeStep;
    const double l = level.longitudeStep();
    const double g = std::floor(b.west / l) * l;
    const double f = std::ceil(b.east / l) * l;
    const double e = std::floor(b.south / h) * h;
    const double d = std::ceil(b.north / h) * h;
    const int columns = wholeSteps(f - g, l);
    const int rows = wholeSteps(d - e, h);

    // Longitudes run on past ±180 in a view across the date line, and the
    // grid with them. A view of more than one world keeps to the one world
    // between ±180: the map repeats it into the others.
    const bool manyWorlds = f - g > 360.0;
    const auto offTheMap = [&](double longitude) { return manyWorlds && (longitude < -180.0 || longitude > 180.0); };

    const auto line = [&](GeoPoint from, GeoPoint to) {
        return MapPolyline{{from, to}, level.lineColor, level.lineWidth, Qt::SolidLine, false};
    };
    for (int k = 0; k <= columns; ++k) {
        const double longitude = g + k * l;
        if (offTheMap(longitude))
            continue;
        overlay.lines.append(line({std::max(b.south, -85.0), longitude}, {std::min(b.north, 85.0), longitude}));
    }
    for (int i = 0; i <= rows; ++i) {
        const double latitude = e + i * h;
        if (latitude < -90.0 || latitude > 90.0)
            continue;
        overlay.lines.append(manyWorlds
                                 ? line({latitude, std::max(b.west, -180.0)}, {latitude, std::min(b.east, 180.0)})
                                 : line({latitude, b.west}, {latitude, b.east}));
    }

    // The labels that a skip factor keeps, each with its locator.
    const auto labelsFor = [&](int skip, int cap) {
        QList<GridLabel> labels;
        const int stride = skip <= 2 ? 1 : skip;
        for (int i = 0; i < rows && labels.size() < cap; i += stride) {
            const double c = e + i * h;
            if (c < -90.0 || c > 90.0)
                continue;
            for (int k = 0; k < columns && labels.size() < cap; k += stride) {
                const double m = g + k * l;
                if (skip == 2 && (i + k) % 2 != 0)
                    continue;
                const GeoPoint centre{c + h / 2.0, m + l / 2.0};
                if (offTheMap(m) || offTheMap(centre.longitude) || !b.contains(centre))
                    continue;
                // The locator of a place past the date line is that of the
                // same place a world back.
                const double wrapped = centre.longitude > 180.0    ? centre.longitude - 360.0
                                       : centre.longitude < -180.0 ? centre.longitude + 360.0
                                                                   : centre.longitude;
                const QString text =
                    MaidenheadEncoder::_latLngToMaidenhead({centre.latitude, wrapped}, level.labelPrecision);
                if (text == MaidenheadEncoder::invalidResult || text == MaidenheadEncoder::errorResult)
                    continue;
                labels.append({centre, text, level.labelColor, level.labelSize});
            }
        }
        return labels;
    };

    const double cells = double(columns) * double(rows);
    int skip = 1;
    if (cells * level.densityFactor > level.mostLabels)
        skip = std::clamp(int(std::ceil(cells / level.mostLabels)), 1, 10);
    // Where the thinned cells are still more than the labels allowed, the
    // labels thin further instead of stopping at the cap: a cap spent row by
    // row from the south would leave the top of the view without any.
    while (labelsFor(skip, level.mostLabels + 1).size() > level.mostLabels)
        ++skip;
    overlay.skipFactor = skip;
    overlay.labels = labelsFor(skip, level.mostLabels);
    return overlay;
}
