#pragma once

#include "geo/GeoPoint.h"

#include <QTest>

#include <cmath>
#include <optional>

// Compares a parser result with the expectation of a data row: `valid` false
// means no result is expected.
inline bool pointMatches(const std::optional<GeoPoint>& actual, bool valid, double latitude, double longitude,
                         double tolerance = 1e-9)
{
    if (actual.has_value() != valid) {
        qWarning(
            "expected %s, got %s", valid ? "a point" : "nothing",
            actual
                ? qPrintable(
                      QStringLiteral("(%1, %2)").arg(actual->latitude, 0, 'g', 17).arg(actual->longitude, 0, 'g', 17))
                : "nothing");
        return false;
    }
    if (!valid)
        return true;
    if (std::fabs(actual->latitude - latitude) > tolerance || std::fabs(actual->longitude - longitude) > tolerance) {
        qWarning("expected (%.12f, %.12f), got (%.12f, %.12f)", latitude, longitude, actual->latitude,
                 actual->longitude);
        return false;
    }
    return true;
}

// The centre of a locator's cell, written out level by level.
namespace Jn58 {
inline constexpr double squareLat = 48.5;
inline constexpr double squareLon = 11.0;
inline constexpr double tdLat = 40.0 + 8.0 + 3.0 / 24 + 1.0 / 48;
inline constexpr double tdLon = 0.0 + 10.0 + 19.0 / 12 + 1.0 / 24;
}  // namespace Jn58
