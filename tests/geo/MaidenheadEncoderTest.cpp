/*
 * Checks the coordinate-to-locator encoder in two ways: against fixed expectations, and by random
 * round trips through two locator readers. The table pins down how a requested precision maps to a
 * length, the letter case of each pair, the exact edges of the globe, and the INVALID string for
 * out-of-range or non-finite input. The round trip encodes 20000 seeded random points per
 * precision and decodes each locator with both readers. The two decodings must match, lie within
 * half a cell of the original point, and encode back to the same locator.
 */
#include "geo/CoordinateUtils.h"
#include "geo/GridConverter.h"
#include "geo/MaidenheadEncoder.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

class MaidenheadEncoderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data();
    void encode();
    void roundTripStaysInItsCell_data();
    void roundTripStaysInItsCell();
};

void MaidenheadEncoderTest::encode_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");

    // tdLat and tdLon are the centre of subsquare JN58td: 48 + 3/24 (d is index 3) plus half of
    // 1/24, and 10 + 19/12 (t is index 19) plus half of 1/12. That centre lies on the border
    // between extended digits 4 and 5, and the table expects 5 for both.
    const double tdLat = 48.0 + 3.0 / 24 + 1.0 / 48;
    const double tdLon = 10.0 + 19.0 / 12 + 1.0 / 24;
    QTest::newRow("precision 8") << tdLat << tdLon << 8 << u"JN58td55"_s;
    QTest::newRow("precision 6, mixed case") << tdLat << tdLon << 6 << u"JN58td"_s;
    QTest::newRow("precision 4") << tdLat << tdLon << 4 << u"JN58"_s;
    QTest::newRow("precision 2") << tdLat << tdLon << 2 << u"JN"_s;
    // Precision below 2 still yields a field, an odd precision rounds up to the next pair, and
    // anything above 8 stops at eight characters.
    QTest::newRow("precision 1 gives a field") << tdLat << tdLon << 1 << u"JN"_s;
    QTest::newRow("precision 0 gives a field") << tdLat << tdLon << 0 << u"JN"_s;
    QTest::newRow("precision 3 gives a square") << tdLat << tdLon << 3 << u"JN58"_s;
    QTest::newRow("precision 5 gives a subsquare") << tdLat << tdLon << 5 << u"JN58td"_s;
    QTest::newRow("precision 7 gives 8 characters") << tdLat << tdLon << 7 << u"JN58td55"_s;
    QTest::newRow("precision 10 gives 8 characters") << tdLat << tdLon << 10 << u"JN58td55"_s;
    QTest::newRow("New York") << 40.7128 << -74.0060 << 6 << u"FN20xr"_s;
    QTest::newRow("Sydney") << -33.8688 << 151.2093 << 6 << u"QF56od"_s;
    QTest::newRow("south-west corner") << -90.0 << -180.0 << 8 << u"AA00aa00"_s;
    // The pole and the 180th meridian clamp the field to R but carry on
    // from the unclamped index, which leaves nothing in the remainder.
    QTest::newRow("latitude 90") << 90.0 << 0.0 << 6 << u"JR00aa"_s;
    QTest::newRow("longitude 180") << 0.0 << 180.0 << 8 << u"RJ00aa00"_s;
    QTest::newRow("north-east corner") << 90.0 << 180.0 << 4 << u"RR00"_s;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Any coordinate outside -90..90 or -180..180, or one that is not finite, gives the literal
    // INVALID instead of a partial locator.
    QTest::newRow("latitude 91") << 91.0 << 0.0 << 6 << u"INVALID"_s;
    QTest::newRow("latitude -90.000001") << -90.000001 << 0.0 << 6 << u"INVALID"_s;
    QTest::newRow("longitude 180.5") << 0.0 << 180.5 << 2 << u"INVALID"_s;
    QTest::newRow("latitude NaN") << nan << 0.0 << 6 << u"INVALID"_s;
    QTest::newRow("longitude infinite") << 0.0 << -inf << 6 << u"INVALID"_s;
}

void MaidenheadEncoderTest::encode()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, precision);
    QFETCH(QString, expected);

    QCOMPARE(MaidenheadEncoder::_latLngToMaidenhead({latitude, longitude}, precision), expected);
}

void MaidenheadEncoderTest::roundTripStaysInItsCell_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<double>("cellWidth");
    QTest::addColumn<double>("cellHeight");

    QTest::newRow("field") << 2 << 20.0 << 10.0;
    QTest::newRow("square") << 4 << 2.0 << 1.0;
    QTest::newRow("subsquare") << 6 << 1.0 / 12 << 1.0 / 24;
    QTest::newRow("extended square") << 8 << 1.0 / 120 << 1.0 / 240;
}

void MaidenheadEncoderTest::roundTripStaysInItsCell()
{
    QFETCH(int, precision);
    QFETCH(double, cellWidth);
    QFETCH(double, cellHeight);

    // Seeded, so a failure names a point that can be replayed.
    QRandomGenerator random(20240611u + precision);
    // generateDouble returns values in [0, 1), so latitudes fall in [-90, 90) and longitudes in
    // [-180, 180).
    for (int n = 0; n < 20000; ++n) {
        const GeoPoint point{random.generateDouble() * 180.0 - 90.0, random.generateDouble() * 360.0 - 180.0};
        const QString locator = MaidenheadEncoder::_latLngToMaidenhead(point, precision);
        const std::optional<GeoPoint> strict = GridConverter::gridToLatLon(locator);
        const std::optional<GeoPoint> lax = CoordinateUtils::maidenheadToLatLng(locator);
        const QString where =
            u"(%1, %2) -> %3"_s.arg(point.latitude, 0, 'g', 17).arg(point.longitude, 0, 'g', 17).arg(locator);
        QVERIFY2(strict && lax, qPrintable(where));
        QVERIFY2(*strict == *lax, qPrintable(where));
        // Back to the cell's centre: at most half a cell away.
        QVERIFY2(std::fabs(strict->longitude - point.longitude) <= cellWidth / 2 + 1e-9, qPrintable(where));
        QVERIFY2(std::fabs(strict->latitude - point.latitude) <= cellHeight / 2 + 1e-9, qPrintable(where));
        // And the centre names the same cell.
        QCOMPARE(MaidenheadEncoder::_latLngToMaidenhead(*strict, precision), locator);
    }
}

QTEST_APPLESS_MAIN(MaidenheadEncoderTest)
#include "MaidenheadEncoderTest.moc"
