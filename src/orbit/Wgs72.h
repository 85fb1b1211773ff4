#pragma once

#include <cmath>

// The gravity model the element sets are fitted with (WGS-72), in the
// propagator's units: earth radii and minutes.
namespace Wgs72 {
inline constexpr double mu = 398600.8;          // km³/s²
inline constexpr double radiusKm = 6378.135;    // equatorial radius
inline constexpr double j2 = 0.001082616;
inline constexpr double j3 = -0.00000253881;
inline constexpr double j4 = -0.00000165597;
inline constexpr double j3OverJ2 = j3 / j2;
// sqrt(mu) in earth radii^1.5 per minute.
inline const double xke = 60.0 / std::sqrt(radiusKm * radiusKm * radiusKm / mu);
inline const double kmPerSecondPerUnit = radiusKm * xke / 60.0;
} // namespace Wgs72
