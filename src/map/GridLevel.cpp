#include "map/GridLevel.h"

#include "kit/SatelliteShades.h"

#include <array>

namespace {

QColor at(QRgb rgb, double opacity)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(float(opacity));
    return c;
}

// At zoom 3 and above each step is exactly the cell of the label's precision
// (field, square, subsquare, extended square); lower down the lines are
// coarser than fields.
const std::array<GridLevel, 6>& levels()
{
    static const std::array<GridLevel, 6> table{{
        {11.0, at(Shade::purple500, 0.6), QColor::fromRgba(Shade::purple700), 8, 8, 0.8, 1.0 / 240.0, 30, 0.25},
        {8.0, at(Shade::green500, 0.6), QColor::fromRgba(Shade::green700), 6, 10, 1.0, 1.0 / 24.0, 45, 0.4},
        {5.0, at(Shade::blue500, 0.7), QColor::fromRgba(Shade::blue700), 4, 12, 1.5, 1.0, 64, 0.6},
        {3.0, at(Shade::red500, 0.8), QColor::fromRgba(Shade::red700), 2, 14, 2.0, 10.0, 36, 0.8},
        {2.0, at(Shade::red500, 0.8), QColor::fromRgba(Shade::red700), 2, 16, 2.5, 30.0, 25, 1.0},
        {-1.0e9, at(Shade::red500, 0.6), QColor::fromRgba(Shade::red700), 2, 18, 3.0, 60.0, 16, 1.0},
    }};
    return table;
}

}  // namespace

const GridLevel& GridLevel::forZoom(double zoom)
{
    for (const GridLevel& level : levels()) {
        if (zoom >= level.minZoom)
            return level;
    }
    return levels().back();
}
