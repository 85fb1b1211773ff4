#include "n2yo/PositionsParser.h"

#include "geo/CoordinateUtils.h"
#include "geo/GreatCircle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

constexpr double earthRadius = 6371.0;
constexpr double mu = 398600.4418;
constexpr double maxAltitude = 2000.0;
constexpr double maxSpeed = 20.0;
constexpr int thinningStep = 10;
constexpr int thinningAbove = 100;

// One element of a positions list that passes the type and range tests.
struct RawSample
{
    double latitude;
    double longitude;
    double altitude;
    QDateTime timestamp;
};

std::optional<RawSample> readSample(const QJsonValue& element)
{
    const QJsonObject object = element.toObject();
    const QJsonValue latitude = object.value(QLatin1StringView("satlatitude"));
    const QJsonValue longitude = object.value(QLatin1StringView("satlongitude"));
    const QJsonValue altitude = object.value(QLatin1StringView("sataltitude"));
    const QVariant timestamp = object.value(QLatin1StringView("timestamp")).toVariant();
    if (!latitude.isDouble() || !longitude.isDouble() || !altitude.isDouble()
        || timestamp.typeId() != QMetaType::LongLong)
        return std::nullopt;
    RawSample sample{latitude.toDouble(), longitude.toDouble(), altitude.toDouble(),
                     QDateTime::fromSecsSinceEpoch(timestamp.toLongLong(), Qt::UTC)};
    if (std::isnan(sample.altitude) || !GeoPoint{sample.latitude, sample.longitude}.isInRange()
        || !sample.timestamp.isValid())
        return std::nullopt;
    return sample;
}

std::optional<QJsonArray> positionsList(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue positions = document.object().value(QLatin1StringView("positions"));
    if (!document.isObject() || !positions.isArray())
        return std::nullopt;
    return positions.toArray();
}

}  // namespace

PositionsParser::Parsed PositionsParser::parsePositions(
    const QByteArray& body, const QString& satelliteName, std::optional<double> referenceLongitude)
{
    Parsed parsed{{}, referenceLongitude};
    const std::optional<QJsonArray> list = positionsList(body);
    if (!list || list->isEmpty())
        return parsed;
    parsed.samples.reserve(list->size());
    for (const QJsonValue& element : *list) {
        const std::optional<RawSample> raw = readSample(element);
        if (!raw)
            continue;
        SatellitePosition sample;
        sample.satelliteName = satelliteName;
        sample.altitude = (raw->altitude < 0.0 || raw->altitude > maxAltitude) ? defaultAltitude : raw->altitude;
        sample.position = {raw->latitude,
                           CoordinateUtils::normalizeLongitude(parsed.referenceLongitude, raw->longitude)};
        sample.timestamp = raw->timestamp;
        double speed = maxSpeed + 1.0;
        if (!parsed.samples.isEmpty())
            speed = GreatCircle::calculateDistanceWithDateLine(parsed.samples.last().position, sample.position);
        sample.velocity = (std::isfinite(speed) && speed <= maxSpeed) ? speed : orbitalSpeed(sample.altitude);
        sample.footprintRadius = footprintRadius(sample.altitude);
        parsed.referenceLongitude = sample.position.longitude;
        parsed.samples.append(std::move(sample));
    }
    return parsed;
}

std::optional<GroundTrack> PositionsParser::parseGroundTrack(const QByteArray& body)
{
    const std::optional<QJsonArray> list = positionsList(body);
    if (!list)
        return std::nullopt;
    QList<GroundTrackPoint> points;
    points.reserve(list->size());
    for (const QJsonValue& element : *list) {
        if (const auto raw = readSample(element))
            points.append(GroundTrackPoint{GeoPoint{raw->latitude, raw->longitude}});
    }
    GroundTrack track;
    if (points.size() > thinningAbove) {
        track.points.reserve(points.size() / thinningStep + 1);
        for (qsizetype i = 0; i < points.size(); i += thinningStep)
            track.points.append(points.at(i));
    } else {
        track.points = std::move(points);
    }
    return track;
}

double PositionsParser::orbitalSpeed(double altitudeKm)
{
    return std::sqrt(mu / (altitudeKm + earthRadius));
}

double PositionsParser::footprintRadius(double altitudeKm)
{
    const double h = (altitudeKm > 0.0 && altitudeKm <= maxAltitude) ? altitudeKm : defaultAltitude;
    const double r = h + earthRadius;
    return std::sqrt(r * r - earthRadius * earthRadius) / earthRadius * 57.29577951308232;
}

