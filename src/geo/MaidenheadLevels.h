#pragma once

#include <array>

// One two-character level of a Maidenhead locator: the longitude character
// first, the latitude character second. A level's cell is cellWidth by
// cellHeight degrees, each kept as numerator / denominator so that an index
// adds index * numerator / denominator, which is exact for the coarse levels
// and a single rounding for the fine ones.
struct MaidenheadLevel {
    char16_t firstSymbol;  // index 0: 'A' for letters, '0' for digits
    int symbolCount;
    double widthNumerator;
    double widthDenominator;
    double heightNumerator;
    double heightDenominator;

    double longitudeOffset(int index) const { return index * widthNumerator / widthDenominator; }
    double latitudeOffset(int index) const { return index * heightNumerator / heightDenominator; }
    // The half cell that moves a south-west corner to the cell's centre.
    double halfWidth() const { return widthNumerator / (2.0 * widthDenominator); }
    double halfHeight() const { return heightNumerator / (2.0 * heightDenominator); }
};

// Field, square, subsquare, extended square, fifth pair.
inline constexpr std::array<MaidenheadLevel, 5> maidenheadLevels{{
    {u'A', 18, 20.0, 1.0, 10.0, 1.0},
    {u'0', 10, 2.0, 1.0, 1.0, 1.0},
    {u'A', 24, 1.0, 12.0, 1.0, 24.0},
    {u'0', 10, 1.0, 120.0, 1.0, 240.0},
    {u'A', 24, 1.0, 2880.0, 1.0, 5760.0},
}};
