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

    const auto line = [&](GeoPoint from, GeoPoint to) {
        return MapPolyline{{from, to}, level.lineColor, level.lineWidth, Qt::SolidLine, false};
    };
    for (int k = 0; k <= columns; ++k) {
        const double longitude = g + k * l;
        if (longitude < -180.0 || longitude > 180.0)
            continue;
        overlay.lines.append(line({std::max(b.south, -85.0), longitude}, {std::min(b.north, 85.0), longitude}));
    }
    for (int i = 0; i <= rows; ++i) {
        const double latitude = e + i * h;
        if (latitude < -90.0 || latitude > 90.0)
            continue;
        overlay.lines.append(line({latitude, std::max(b.west, -180.0)}, {latitude, std::min(b.east, 180.0)}));
    }

    const double cells = double(columns) * double(rows);
    int skip = 1;
    if (cells * level.densityFactor > level.mostLabels)
        skip = std::clamp(int(std::ceil(cells / level.mostLabels)), 1, 10);
    overlay.skipFactor = skip;

    for (int i = 0; i < rows && overlay.labels.size() < level.mostLabels; ++i) {
        const double c = e + i * h;
        if (c < -90.0 || c > 90.0)
            continue;
        for (int k = 0; k < columns && overlay.labels.size() < level.mostLabels; ++k) {
            const double m = g + k * l;
            if (m < -180.0 || m > 180.0)
                continue;
            const bool kept = skip == 1 ? true : skip == 2 ? (i + k) % 2 == 0 : (i % skip == 0 && k % skip == 0);
            if (!kept)
                continue;
            const GeoPoint centre{c + h / 2.0, m + l / 2.0};
            if (!b.contains(centre))
                continue;
            const QString text = MaidenheadEncoder::_latLngToMaidenhead(centre, level.labelPrecision);
            if (text == MaidenheadEncoder::invalidResult || text == MaidenheadEncoder::errorResult)
                continue;
            overlay.labels.append({centre, text, level.labelColor, level.labelSize});
        }
    }
    return overlay;
}
