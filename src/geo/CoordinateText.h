#pragma once

#include "geo/GeoPoint.h"

#include <QStringView>

#include <optional>

// Reads coordinates typed as text. Numbers are always read the C way (a dot
// before the decimals) so that the desktop's locale never changes what
// "48.1" means.
class CoordinateText
{
public:
    CoordinateText() = delete;

    // A decimal floating-point number: optional sign, digits with an optional
    // fraction, optional exponent. Nothing for anything else, including
    // "NaN", "inf", blanks inside the number, hexadecimal, grouping
    // separators, non-ASCII digits and values beyond double's range.
    static std::optional<double> parseNumber(QStringView text);

    // "latitude,longitude": exactly two comma-separated numbers, each trimmed,
    // the first within -90 ... 90 and the second within -180 ... 180.
    static std::optional<GeoPoint> parsePair(QStringView text);
};
