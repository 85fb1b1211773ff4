#include "orbit/SiderealTime.h"

#include <cmath>
#include <numbers>

double SiderealTime::julianDateFromUnixMilliseconds(double unixMilliseconds)
{
    return 2440587.5 + unixMilliseconds / 86400000.0;
}

double SiderealTime::greenwichMean(double julianDate)
{
    constexpr double twoPi = 2 * std::numbers::pi;
    // Julian centuries from J2000.0; the polynomial gives seconds of time.
    const double t = (julianDate - 2451545.0) / 36525.0;
    const double seconds = -6.2e-6 * t * t * t + 0.093104 * t * t + (876600.0 * 3600 + 8640184.812866) * t + 67310.54841;
    // 240 seconds of time to the degree.
    double g = std::fmod(seconds / 240.0 * (std::numbers::pi / 180.0), twoPi);
    if (g < 0)
        g += twoPi;
    return g;
}
