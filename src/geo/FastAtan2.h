#pragma once

#include <cmath>

// atan2 written without branches or library calls, so that a loop calling it
// vectorises (the footprint outlines run it hundreds of thousands of times a
// second). Within a few units in the last place of std::atan2 for finite
// arguments; NaN in gives NaN out. The angle of y/x is folded into 0 ... pi/4,
// moved by the nearest of 0, pi/8, pi/4 into -pi/16 ... pi/16 with a single
// division, and evaluated there by its Taylor series, whose truncation error
// after the 19th power stays below 1e-16.
inline double fastAtan2(double y, double x)
{
    constexpr double pi = 3.141592653589793;
    constexpr double tanPiOver16 = 0.19891236737965800691;
    constexpr double tanPiOver8 = 0.41421356237309504880;
    constexpr double tan3PiOver16 = 0.66817863791929891999;

    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const bool steep = ay > ax;
    const double high = steep ? ay : ax;
    const double low = steep ? ax : ay;

    const bool pastFirst = low > tanPiOver16 * high;
    const bool pastSecond = low > tan3PiOver16 * high;
    const double centreTan = pastSecond ? 1.0 : (pastFirst ? tanPiOver8 : 0.0);
    const double centre = pastSecond ? pi / 4 : (pastFirst ? pi / 8 : 0.0);

    // tan(angle - centre); both zero only at the origin, where atan2 is 0.
    const double numerator = low - centreTan * high;
    const double denominator = high + centreTan * low;
    const double t = numerator / (denominator > 0.0 ? denominator : 1.0);

    const double z = t * t;
    double series = -1.0 / 19;
    series = series * z + 1.0 / 17;
    series = series * z - 1.0 / 15;
    series = series * z + 1.0 / 13;
    series = series * z - 1.0 / 11;
    series = series * z + 1.0 / 9;
    series = series * z - 1.0 / 7;
    series = series * z + 1.0 / 5;
    series = series * z - 1.0 / 3;
    double angle = centre + (t + t * z * series);

    angle = steep ? pi / 2 - angle : angle;
    // copysign rather than signbit: GCC vectorises the former only.
    angle = std::copysign(1.0, x) < 0.0 ? pi - angle : angle;
    return std::copysign(angle, y);
}
