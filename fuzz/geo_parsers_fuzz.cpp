// Arbitrary bytes through every locator and coordinate reader, with the
// promises each one makes checked on the way: a parsed point lies on the
// Earth, a strict locator re-encodes to itself, the encoder only ever writes
// locators or its two markers, and nothing throws except the four-character
// reader's GeoError.

#include "geo/CoordinateText.h"
#include "geo/CoordinateUtils.h"
#include "geo/FourCharGrid.h"
#include "geo/GeoError.h"
#include "geo/GreatCircle.h"
#include "geo/GridConverter.h"
#include "geo/MaidenheadEncoder.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void requireOnEarth(const std::optional<GeoPoint>& point)
{
    require(!point || point->isInRange());
}

// The encoder's output: a marker, or fields A-R, digits, subsquares a-x.
void requireLocatorShape(const QString& locator, int precision)
{
    if (locator == MaidenheadEncoder::invalidResult || locator == MaidenheadEncoder::errorResult)
        return;
    const qsizetype expected = precision <= 2 ? 2 : precision <= 4 ? 4 : precision <= 6 ? 6 : 8;
    require(locator.size() == expected);
    for (qsizetype i = 0; i < locator.size(); ++i) {
        const char16_t c = locator[i].unicode();
        switch (i / 2) {
        case 0: require(c >= u'A' && c <= u'R'); break;
        case 2: require(c >= u'a' && c <= u'x'); break;
        default: require(c >= u'0' && c <= u'9'); break;
        }
    }
}

void readText(const QString& text)
{
    const std::optional<GeoPoint> strict = GridConverter::gridToLatLon(text);
    requireOnEarth(strict);
    requireOnEarth(GridConverter::parseLocation(text));
    requireOnEarth(CoordinateUtils::parseGridOrCoordinates(text));
    requireOnEarth(CoordinateUtils::maidenheadToLatLng(text));
    requireOnEarth(CoordinateText::parsePair(text));
    if (const std::optional<double> number = CoordinateText::parseNumber(text))
        require(std::isfinite(*number));

    // A strict locator up to the extended square names the cell whose centre
    // it gives, so encoding that centre must spell it again. Upper-casing may
    // change the length (the ligature "\uFB00" reads as "FF").
    const QString locator = text.toUpper().trimmed();
    if (strict && locator.size() <= 8) {
        const QString again = MaidenheadEncoder::_latLngToMaidenhead(*strict, int(locator.size()));
        require(again.compare(locator, Qt::CaseInsensitive) == 0);
    }

    try {
        const GeoPoint square = FourCharGrid::_gridToLatLon(text);
        require(std::isfinite(square.latitude) && std::isfinite(square.longitude));
        const double distance = FourCharGrid::_calculateGridDistance(text, text.mid(text.size() / 2));
        require(distance >= 0.0 && distance <= M_PI * 6371.0 + 1e-6);
    } catch (const GeoError&) {
    }
}

// Bytes read as two doubles and a precision: the encoder, the longitude rule
// and the great-circle functions for whatever numbers come.
void readNumbers(const uint8_t* data, size_t size)
{
    if (size < 2 * sizeof(double) + 1)
        return;
    GeoPoint point;
    std::memcpy(&point.latitude, data, sizeof(double));
    std::memcpy(&point.longitude, data + sizeof(double), sizeof(double));
    const int precision = int(int8_t(data[2 * sizeof(double)]));

    const QString locator = MaidenheadEncoder::_latLngToMaidenhead(point, precision);
    requireLocatorShape(locator, precision);
    require((locator == MaidenheadEncoder::invalidResult) == !point.isInRange());

    const double longitude = CoordinateUtils::normalizeLongitude(point.latitude, point.longitude);
    require(std::isfinite(longitude) && longitude >= -180.0 && longitude <= 180.0);

    if (point.isInRange()) {
        const GeoPoint origin{0.0, 0.0};
        const double distance = GreatCircle::calculateDistanceWithDateLine(origin, point);
        require(distance >= 0.0 && distance <= M_PI * 6371.0 + 1e-6);
        const double bearing = GreatCircle::_calculateBearingWithDateLine(point, origin);
        require(bearing >= 0.0 && bearing < 360.0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    // As UTF-16 too, to reach every code unit, lone surrogates included.
    QString wide(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(wide.data(), data, (size / 2) * 2);
    readText(wide);
    readNumbers(data, size);
    return 0;
}
