/*
 * Turns the service's positions answer into samples. readPositions parses the body with simdjson
 * and keeps the elements that pass readSample's type and range tests. parsePositions builds
 * SatellitePosition values from them, unwrapping each longitude against the previous one and
 * deriving speed and footprint. parseGroundTrack keeps only the raw points, thinned when there are
 * many. parsePositions returns the last longitude so that a following answer can continue from it.
 */
#include "n2yo/PositionsParser.h"

#include "geo/CoordinateUtils.h"
#include "geo/GreatCircle.h"

#include <QDateTime>

#include <simdjson.h>

#include <cmath>

namespace {

// Earth's mean radius in kilometres and its gravitational parameter in km³/s².
constexpr double earthRadius = 6371.0;
constexpr double mu = 398600.4418;
constexpr double maxAltitude = 2000.0;
// The largest distance between neighbouring samples that is taken as the speed; larger steps fall
// back to the orbital formula.
constexpr double maxSpeed = 20.0;
constexpr int thinningStep = 10;
// A track of more than 100 points keeps every tenth one.
constexpr int thinningAbove = 100;

// One element of a positions list that passes the type and range tests.
struct RawSample {
    double latitude;
    double longitude;
    double altitude;
    QDateTime timestamp;
};

std::optional<double> numberOf(simdjson::dom::element value)
{
    // Only JSON numbers give a value; booleans, strings and null do not.
    switch (value.type()) {
    case simdjson::dom::element_type::INT64: return double(value.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64: return double(value.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE: return value.get_double().value_unsafe();
    default: return std::nullopt;
    }
}

std::optional<RawSample> readSample(simdjson::dom::element element)
{
    simdjson::dom::object object;
    simdjson::dom::element latitudeValue, longitudeValue, altitudeValue, timestampValue;
    // simdjson's get returns an error code that is true on failure, so a non-object or any missing
    // key drops the element.
    if (element.get_object().get(object) || object["satlatitude"].get(latitudeValue) ||
        object["satlongitude"].get(longitudeValue) || object["sataltitude"].get(altitudeValue) ||
        object["timestamp"].get(timestampValue))
        return std::nullopt;
    const auto latitude = numberOf(latitudeValue);
    const auto longitude = numberOf(longitudeValue);
    const auto altitude = numberOf(altitudeValue);
    // A whole number written with a fraction or an exponent is not a timestamp.
    if (!latitude || !longitude || !altitude || timestampValue.type() != simdjson::dom::element_type::INT64)
        return std::nullopt;
    RawSample sample{*latitude, *longitude, *altitude,
                     QDateTime::fromSecsSinceEpoch(timestampValue.get_int64().value_unsafe(), Qt::UTC)};
    // A NaN altitude is rejected here. Other altitudes out of range are kept and replaced later by
    // defaultAltitude.
    if (std::isnan(sample.altitude) || !GeoPoint{sample.latitude, sample.longitude}.isInRange() ||
        !sample.timestamp.isValid())
        return std::nullopt;
    return sample;
}

// The accepted samples of the `positions` list, or no value when the body is
// not a JSON object holding such a list. simdjson rather than QJsonDocument:
// a 5400-sample answer is about 1 MB, which Qt's reader alone takes some 9 ms
// to build into a document on the development machine.
std::optional<QList<RawSample>> readPositions(const QByteArray& body)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    simdjson::dom::array positions;
    // Malformed JSON, or a positions key that is missing or not an array, gives no value. An empty
    // array gives an empty list.
    if (parser.parse(body.constData(), size_t(body.size())).get(root) || root["positions"].get_array().get(positions))
        return std::nullopt;
    QList<RawSample> samples;
    samples.reserve(qsizetype(positions.size()));
    for (simdjson::dom::element element : positions) {
        if (auto sample = readSample(element))
            samples.append(std::move(*sample));
    }
    return samples;
}

}  // namespace

PositionsParser::Parsed PositionsParser::parsePositions(const QByteArray& body, const QString& satelliteName,
                                                        std::optional<double> referenceLongitude)
{
    Parsed parsed{{}, referenceLongitude};
    const std::optional<QList<RawSample>> accepted = readPositions(body);
    // An unreadable body returns no samples, with the reference longitude unchanged.
    if (!accepted)
        return parsed;
    parsed.samples.reserve(accepted->size());
    for (const RawSample& raw : *accepted) {
        SatellitePosition sample;
        sample.satelliteName = satelliteName;
        sample.altitude = (raw.altitude < 0.0 || raw.altitude > maxAltitude) ? defaultAltitude : raw.altitude;
        // Each longitude is normalised against the previous sample's stored longitude, or against
        // the caller's reference for the first sample.
        sample.position = {raw.latitude, CoordinateUtils::normalizeLongitude(parsed.referenceLongitude, raw.longitude)};
        sample.timestamp = raw.timestamp;
        // The first sample has no predecessor, so its speed starts above maxSpeed, which forces
        // the orbital formula.
        double speed = maxSpeed + 1.0;
        if (!parsed.samples.isEmpty())
            speed = GreatCircle::calculateDistanceWithDateLine(parsed.samples.last().position, sample.position);
        // For example, a step of 25 exceeds 20, so at 400 km the velocity becomes sqrt(398600.4418
        // / 6771) ≈ 7.67.
        sample.velocity = (std::isfinite(speed) && speed <= maxSpeed) ? speed : orbitalSpeed(sample.altitude);
        sample.footprintRadius = footprintRadius(sample.altitude);
        parsed.referenceLongitude = sample.position.longitude;
        parsed.samples.append(std::move(sample));
    }
    return parsed;
}

std::optional<GroundTrack> PositionsParser::parseGroundTrack(const QByteArray& body)
{
    const std::optional<QList<RawSample>> accepted = readPositions(body);
    if (!accepted)
        return std::nullopt;
    QList<GroundTrackPoint> points;
    points.reserve(accepted->size());
    for (const RawSample& raw : *accepted)
        points.append(GroundTrackPoint{GeoPoint{raw.latitude, raw.longitude}});
    GroundTrack track;
    if (points.size() > thinningAbove) {
        track.points.reserve(points.size() / thinningStep + 1);
        // With 250 points the indices 0, 10, …, 240 are kept, 25 points in all. The last point
        // survives only when its index is a multiple of 10.
        for (qsizetype i = 0; i < points.size(); i += thinningStep)
            track.points.append(points.at(i));
    } else {
        track.points = std::move(points);
    }
    return track;
}

double PositionsParser::orbitalSpeed(double altitudeKm)
{
    // This is the circular-orbit speed sqrt(mu / r), with r measured from Earth's centre.
    return std::sqrt(mu / (altitudeKm + earthRadius));
}

double PositionsParser::footprintRadius(double altitudeKm)
{
    // An altitude of zero or less, or above maxAltitude, is replaced by defaultAltitude.
    const double h = (altitudeKm > 0.0 && altitudeKm <= maxAltitude) ? altitudeKm : defaultAltitude;
    const double r = h + earthRadius;
    // The tangent length from the satellite over Earth's radius is scaled by degrees per radian.
    // At 400 km, r = 6771, giving sqrt(6771² − 6371²) / 6371 × 57.2958 ≈ 20.6.
    return std::sqrt(r * r - earthRadius * earthRadius) / earthRadius * 57.29577951308232;
}
