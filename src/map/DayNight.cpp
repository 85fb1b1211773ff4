/*
 * Finds the point under the sun for a time and traces the night side for the map. subSolarPoint
 * reduces the time to days since J2000 and applies low-precision solar formulas to get declination
 * and longitude. nightOutline takes that point, samples the terminator every 2° of longitude, and
 * closes the shape along the edge on the dark pole's side.
 */
#include "map/DayNight.h"

#include "geo/GreatCircle.h"
#include "map/MercatorProjection.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double radians = std::numbers::pi / 180.0;
constexpr double julianDayOfUnixEpoch = 2440587.5;
constexpr double julianDayOfJ2000 = 2451545.0;
constexpr int outlineStepDegrees = 2;
// At the equinox the terminator runs through the poles and its formula
// divides by zero; a hundredth of a degree draws the same line.
constexpr double smallestDeclination = 0.01;

double wrapDegrees(double degrees)
{
    return GreatCircle::wrapLongitude(degrees);
}

}  // namespace

GeoPoint DayNight::subSolarPoint(const QDateTime& time)
{
    // Milliseconds since the Unix epoch become days since J2000: divide by a day's milliseconds,
    // then shift by the difference of the two Julian days.
    const double days = double(time.toMSecsSinceEpoch()) / 86400000.0 + julianDayOfUnixEpoch - julianDayOfJ2000;
    const double meanLongitude = 280.460 + 0.9856474 * days;
    const double meanAnomaly = (357.528 + 0.9856003 * days) * radians;
    const double eclipticLongitude =
        (meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.020 * std::sin(2.0 * meanAnomaly)) * radians;
    const double obliquity = (23.439 - 0.0000004 * days) * radians;
    const double rightAscension =
        std::atan2(std::cos(obliquity) * std::sin(eclipticLongitude), std::cos(eclipticLongitude)) / radians;
    // Declination is the sub-solar latitude. The longitude follows from right ascension and
    // sidereal time.
    const double declination = std::asin(std::sin(obliquity) * std::sin(eclipticLongitude)) / radians;
    const double siderealTime = 280.46061837 + 360.98564736629 * days;
    // East longitude is right ascension minus sidereal time, wrapped back into ±180.
    return {declination, wrapDegrees(rightAscension - siderealTime)};
}

QList<GeoPoint> DayNight::nightOutline(GeoPoint subSolar)
{
    double declination = subSolar.latitude;
    // Keeps the sign of the declination. An exact 0 becomes +0.01, putting the darkness at the
    // south pole.
    if (std::abs(declination) < smallestDeclination)
        declination = declination < 0.0 ? -smallestDeclination : smallestDeclination;
    const double tanDeclination = std::tan(declination * radians);
    QList<GeoPoint> outline;
    // Gives 181 samples, -180 and 180 included, so the outline spans the whole map width.
    for (int step = -180; step <= 180; step += outlineStepDegrees) {
        const double longitude = step;
        const double hourAngle = (longitude - subSolar.longitude) * radians;
        // The terminator latitude at this longitude solves tan(latitude) = -cos(hourAngle) /
        // tan(declination).
        const double latitude = std::atan(-std::cos(hourAngle) / tanDeclination) / radians;
        outline.append({latitude, longitude});
    }
    // With the sun north of the equator the south pole is in darkness.
    const double pole = declination > 0.0 ? -MercatorProjection::maxLatitude : MercatorProjection::maxLatitude;
    outline.append({pole, 180.0});
    outline.append({pole, -180.0});
    return outline;
}
