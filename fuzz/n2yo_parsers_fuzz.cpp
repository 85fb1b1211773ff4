// Arbitrary bytes as an N2YO answer body, through the radio-pass transform,
// the positions parser and the ground-track parser, with the promises each
// one makes checked: the only exception is N2YOError, every pass record is a
// full record or the fallback record, starts before it ends, and its readers
// answer only values within an azimuth's or elevation's range, every sample
// lies on the Earth with a sane altitude, speed and footprint, and a ground
// track is thinned.

#include "n2yo/N2YOError.h"
#include "n2yo/RadioPassesParser.h"
#include "n2yo/PassReader.h"
#include "n2yo/PositionsParser.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkPasses(const QByteArray& body)
{
    QList<PassRecord> records;
    try {
        records = RadioPassesParser::parseAnswer(body, QStringLiteral("ISS"));
    } catch (const N2YOError& error) {
        require(!error.message().isEmpty());
        return;
    }
    for (const PassRecord& record : records) {
        require(record.size() == 19 || record.size() == 7);
        require(PassReader::getSatelliteName(record) == QStringLiteral("ISS"));
        const auto start = PassReader::getPassStartTime(record);
        const auto end = PassReader::getPassEndTime(record);
        require(start.has_value() && end.has_value() && *start < *end);
        const auto elevation = PassReader::getMaxElevation(record);
        require(!elevation || (*elevation > 0.0 && *elevation <= 90.0));
        const auto azimuths = PassReader::getAosLosAzimuth(record);
        for (const auto& azimuth : {azimuths.aos, azimuths.los})
            require(!azimuth || (*azimuth >= 0.0 && *azimuth <= 360.0));
    }
}

void checkPositions(const QByteArray& body)
{
    const auto parsed = PositionsParser::parsePositions(body, QStringLiteral("ISS"), std::nullopt);
    for (const SatellitePosition& sample : parsed.samples) {
        require(sample.position.isInRange());
        require(sample.altitude >= 0.0 && sample.altitude <= 2000.0);
        require(std::isfinite(sample.velocity) && sample.velocity >= 0.0 && sample.velocity <= 20.0);
        require(std::isfinite(sample.footprintRadius) && sample.footprintRadius > 0.0);
        require(sample.timestamp.isValid());
    }
    require(parsed.samples.isEmpty() || parsed.referenceLongitude == parsed.samples.last().position.longitude);
}

void checkGroundTrack(const QByteArray& body)
{
    const auto track = PositionsParser::parseGroundTrack(body);
    if (!track)
        return;
    for (const GroundTrackPoint& point : track->points)
        require(point.position.isInRange());
    const auto accepted = PositionsParser::parsePositions(body, QString(), std::nullopt).samples.size();
    const auto expected = accepted > 100 ? (accepted + 9) / 10 : accepted;
    require(track->points.size() == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    checkPasses(body);
    checkPositions(body);
    checkGroundTrack(body);
    return 0;
}
