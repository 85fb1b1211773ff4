#pragma once

// Earth model and angle units shared by every geodesy operation. Distances use
// the mean radius; footprints use the equatorial one, as radio-horizon
// figures are usually quoted against it.
namespace GeoConstants {

inline constexpr double pi = 3.141592653589793;
inline constexpr double meanEarthRadiusKm = 6371.0;
inline constexpr double equatorialEarthRadiusKm = 6378.137;
inline constexpr double equatorialEarthRadiusM = 6378137.0;

constexpr double toRadians(double degrees)
{
    return degrees * (pi / 180.0);
}

constexpr double toDegrees(double radians)
{
    return radians * (180.0 / pi);
}

}  // namespace GeoConstants
