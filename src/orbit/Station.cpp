/*
 * Computes a station's east, north and up unit vectors once from its geodetic latitude and
 * longitude, then projects the station-to-satellite vector onto them for elevation, azimuth, range
 * and range rate.
 */
#include "orbit/Station.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double degrees = std::numbers::pi / 180;
} // namespace

Station::Station(const Geodetic& place) : _place(place), _position(place.toEarthFixed())
{
    const double lat = place.latitude * degrees;
    const double lon = place.longitude * degrees;
    const double sinLat = std::sin(lat), cosLat = std::cos(lat);
    const double sinLon = std::sin(lon), cosLon = std::cos(lon);
    _east = {-sinLon, cosLon, 0};
    _north = {-sinLat * cosLon, -sinLat * sinLon, cosLat};
    _up = {cosLat * cosLon, cosLat * sinLon, sinLat};
}

double Station::elevation(const Vector3& satellite) const
{
    const Vector3 rho = satellite - _position;
    // The up component over the range is the sine of the elevation; asin yields -90 to 90 degrees.
    return std::asin(dot(rho, _up) / rho.norm()) / degrees;
}

Station::ElevationSine Station::elevationSine(const EarthFixedState& satellite) const
{
    const Vector3 rho = satellite.position - _position;
    const double range = rho.norm();
    const double sine = dot(rho, _up) / range;
    // d(u/range)/dt with u the height above the horizon plane; the station
    // is at rest in the earth-fixed frame.
    const double rangeRate = dot(rho, satellite.velocity) / range;
    // With u = rho·up, the rate of u/range is (u' - sine·range')/range, where u' = velocity·up.
    return {sine, (dot(satellite.velocity, _up) - sine * rangeRate) / range};
}

LookAngle Station::look(const EarthFixedState& satellite) const
{
    const Vector3 rho = satellite.position - _position;
    const double range = rho.norm();
    const double e = dot(rho, _east);
    const double n = dot(rho, _north);
    const double u = dot(rho, _up);
    LookAngle angle;
    angle.rangeKm = range;
    angle.elevation = std::asin(u / range) / degrees;
    // atan2(east, north) counts from north toward east, so a satellite due east gives 90; those
    // west of north come out negative and get 360 added, giving 0 up to 360.
    double azimuth = std::atan2(e, n) / degrees;
    if (azimuth < 0)
        azimuth += 360;
    angle.azimuth = azimuth;
    // The station is at rest in the earth-fixed frame.
    angle.rangeRateKmPerSecond = dot(rho, satellite.velocity) / range;
    return angle;
}
