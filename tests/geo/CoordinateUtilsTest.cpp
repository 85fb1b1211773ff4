/*
 * Tests CoordinateUtils' Maidenhead reader, its combined grid-or-coordinates reader, longitude
 * smoothing between samples, and the circle outlines drawn around a point. The geometry slots
 * check the outlines against independent computations. The satellite footprint is measured back
 * with GreatCircle distance. generateGeodesicBoundary is compared point by point with
 * referenceBoundaryPoint. Locator rows pin down the reader's lenient behaviour, such as odd
 * lengths giving a cell corner and characters not being validated one by one, so any change to
 * that leniency shows up here.
 */
#include "geo/CoordinateUtils.h"
#include "geo/GeoConstants.h"
#include "geo/GreatCircle.h"

#include "GeoTestSupport.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace GeoConstants;

namespace {

// Non-finite inputs for the normalizeLongitude rows.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The outline step written straight from its formula with the C library's
// functions, to hold the optimised one against.
GeoPoint referenceBoundaryPoint(GeoPoint centre, double radiusMeters, int index)
{
    const double lat1 = toRadians(centre.latitude);
    const double lon1 = toRadians(centre.longitude);
    // Angular radius in radians: the arc length divided by the equatorial Earth radius.
    const double delta = radiusMeters / equatorialEarthRadiusM;
    // Twelve points per degree of bearing, so index 1080 gives 90 degrees (due east) and 2160
    // gives due south.
    const double bearing = toRadians(index / 12.0);
    // Destination-point formula: sin lat2 = sin lat1 cos d + cos lat1 sin d cos bearing.
    const double sinLat = std::sin(lat1) * std::cos(delta) + std::cos(lat1) * std::sin(delta) * std::cos(bearing);
    // The clamp matters because rounding can push the sine just past 1 at the pole, where asin
    // would return NaN.
    const double lat = std::asin(std::clamp(sinLat, -1.0, 1.0));
    // The longitude is not wrapped into [-180, 180], so outlines near the date line run past 180.
    const double lon = lon1 + std::atan2(std::sin(bearing) * std::sin(delta) * std::cos(lat1),
                                         std::cos(delta) - std::sin(lat1) * std::sin(lat));
    return {toDegrees(lat), toDegrees(lon)};
}

}  // namespace

class CoordinateUtilsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void maidenheadToLatLng_data();
    void maidenheadToLatLng();
    void parseGridOrCoordinates_data();
    void parseGridOrCoordinates();
    void normalizeLongitude_data();
    void normalizeLongitude();
    void issFootprint();
    void footprintOverTheDateLineIsNotWrapped();
    void boundaryMatchesItsFormula_data();
    void boundaryMatchesItsFormula();
    void boundaryThroughThePoleReachesNinety();
};

void CoordinateUtilsTest::maidenheadToLatLng_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    // Worked case: J is letter index 9 and a field is 20 degrees wide, so the longitude is -180 +
    // 9*20 + 10 = 10. N is index 13 and a field is 10 degrees high, so the latitude is -90 + 13*10
    // + 5 = 45.
    QTest::newRow("field centre") << u"JN"_s << true << 45.0 << 10.0;
    QTest::newRow("square centre") << u"JN58"_s << true << Jn58::squareLat << Jn58::squareLon;
    QTest::newRow("subsquare centre") << u"JN58TD"_s << true << Jn58::tdLat << Jn58::tdLon;
    // The square digits 5 and 8 reach (48, 10). Subsquare T adds 19/12 of longitude and D adds
    // 3/24 of latitude. The extended digits add 2/120 and 5/240. Half of the extended cell, 1/240
    // by 1/480, gives the centre.
    QTest::newRow("extended square centre")
        << u"JN58TD25"_s << true << 48.0 + 3.0 / 24 + 5.0 / 240 + 1.0 / 480 << 10.0 + 19.0 / 12 + 2.0 / 120 + 1.0 / 240;
    // Odd lengths and lengths past eight give a corner, not a centre.
    QTest::newRow("JN5: field corner") << u"JN5"_s << true << 40.0 << 0.0;
    QTest::newRow("JN58T: square corner") << u"JN58T"_s << true << 48.0 << 10.0;
    QTest::newRow("JN58TD2: subsquare corner") << u"JN58TD2"_s << true << 48.0 + 3.0 / 24 << 10.0 + 19.0 / 12;
    QTest::newRow("JN58TD25X: extended corner")
        << u"JN58TD25X"_s << true << 48.0 + 3.0 / 24 + 5.0 / 240 << 10.0 + 19.0 / 12 + 2.0 / 120;
    QTest::newRow("JN58TD25XX: eight characters read")
        << u"JN58TD25XX"_s << true << 48.0 + 3.0 / 24 + 5.0 / 240 << 10.0 + 19.0 / 12 + 2.0 / 120;
    // ':' follows '9' in ASCII and so counts as digit 10. Latitude: 40 + 10 + 0.5 = 50.5.
    // Longitude: 0 + 5*2 + 1 = 11.
    QTest::newRow("characters are not checked one by one") << u"JN5:"_s << true << 50.5 << 11.0;
    // Y is letter index 24, and 24/24 adds a whole degree, landing on the next square's edge
    // before the half-cell 1/48 is added.
    QTest::newRow("Y subsquare is accepted") << u"JN58TY"_s << true << 48.0 + 24.0 / 24 + 1.0 / 48 << Jn58::tdLon;

    QTest::newRow("12AB: out of range") << u"12AB"_s << false << 0.0 << 0.0;
    // Worked case: S is index 18, so -180 + 18*20 + 10 = 190, which is past 180 and refused.
    QTest::newRow("field S: longitude 190") << u"SN"_s << false << 0.0 << 0.0;
    QTest::newRow("one character") << u"J"_s << false << 0.0 << 0.0;
    QTest::newRow("blank-padded one character") << u" J "_s << false << 0.0 << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0 << 0.0;
}

void CoordinateUtilsTest::maidenheadToLatLng()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);

    QVERIFY(pointMatches(CoordinateUtils::maidenheadToLatLng(text), valid, latitude, longitude));
}

void CoordinateUtilsTest::parseGridOrCoordinates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    QTest::newRow("coordinates") << u"48.1,11.6"_s << true << 48.1 << 11.6;
    QTest::newRow("coordinates with blanks") << u"  -33.9, 151.2 "_s << true << -33.9 << 151.2;
    // Surrounding blanks are trimmed and lower-case letters accepted.
    QTest::newRow("locator") << u" jn58td "_s << true << Jn58::tdLat << Jn58::tdLon;
    QTest::newRow("JN5") << u"JN5"_s << true << 40.0 << 0.0;
    // A comma with unreadable numbers hands the whole text to the locator
    // reader, which mostly finds nothing but does read a locator with a
    // stray comma.
    QTest::newRow("longitude 200") << u"48.1,200"_s << false << 0.0 << 0.0;
    QTest::newRow("latitude NaN") << u"NaN,11.6"_s << false << 0.0 << 0.0;
    QTest::newRow("three numbers") << u"1,2,3"_s << false << 0.0 << 0.0;
    // The five characters are an odd length, so the result is the JN58 square's corner (48, 10)
    // and the comma is never read.
    QTest::newRow("locator with a stray comma") << u"JN58,"_s << true << 48.0 << 10.0;
    QTest::newRow("12AB") << u"12AB"_s << false << 0.0 << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0 << 0.0;
}

void CoordinateUtilsTest::parseGridOrCoordinates()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);

    QVERIFY(pointMatches(CoordinateUtils::parseGridOrCoordinates(text), valid, latitude, longitude));
}

void CoordinateUtilsTest::normalizeLongitude_data()
{
    QTest::addColumn<bool>("hasPrevious");
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("newLongitude");
    QTest::addColumn<double>("expected");

    // Values are clamped into [-180, 180], not wrapped: 190 gives 180, not -170.
    QTest::newRow("clamped to 180") << true << 10.0 << 190.0 << 180.0;
    QTest::newRow("ordinary jump") << true << 170.0 << -100.0 << -100.0;
    // A non-finite new value falls back to the previous one, or 0 when there is none.
    QTest::newRow("NaN without previous") << false << 0.0 << notANumber << 0.0;
    QTest::newRow("NaN keeps previous") << true << 12.5 << notANumber << 12.5;
    QTest::newRow("infinity keeps previous") << true << -3.0 << infinity << -3.0;
    QTest::newRow("first sample") << false << 0.0 << -45.25 << -45.25;
    QTest::newRow("first sample clamped") << false << 0.0 << -200.0 << -180.0;
    // A non-finite previous value counts as no previous value.
    QTest::newRow("non-finite previous") << true << notANumber << 20.0 << 20.0;
    QTest::newRow("NaN after a NaN previous") << true << notANumber << notANumber << 0.0;
    // The kept previous value is clamped as well: 250 becomes 180.
    QTest::newRow("NaN keeps previous, clamped") << true << 250.0 << notANumber << 180.0;
    // A date-line crossing between two samples: the new position is the
    // true one and must not stick on the far side.
    QTest::newRow("crossing eastwards") << true << 179.9 << -179.9 << -179.9;
    QTest::newRow("crossing westwards") << true << -179.9 << 179.9 << 179.9;
    QTest::newRow("after a crossing") << true << -179.9 << -179.5 << -179.5;
    // A jump of 370 degrees is not unwrapped; 200 is simply clamped to 180.
    QTest::newRow("jump past 300 beyond range") << true << -170.0 << 200.0 << 180.0;
}

void CoordinateUtilsTest::normalizeLongitude()
{
    QFETCH(bool, hasPrevious);
    QFETCH(double, previous);
    QFETCH(double, newLongitude);
    QFETCH(double, expected);

    // When hasPrevious is false, the previous column is ignored and nullopt is passed.
    const std::optional<double> previousLongitude = hasPrevious ? std::optional(previous) : std::nullopt;
    QCOMPARE(CoordinateUtils::normalizeLongitude(previousLongitude, newLongitude), expected);
}

void CoordinateUtilsTest::issFootprint()
{
    const GeoPoint centre{51.5, -0.1};
    // Altitude 408 km. The expected half-angle 19.97 degrees matches acos(6371 / (6371 + 408)).
    const QList<GeoPoint> outline = CoordinateUtils::generateSatelliteFootprint(centre, 408.0);

    // 4320 bearing steps of a twelfth of a degree, 1080 per quarter turn, plus the first point
    // repeated to close the ring.
    QCOMPARE(outline.size(), 4321);
    QCOMPARE(outline.first(), outline.last());
    // Every point lies on the horizon circle: half-angle about 19.97 degrees,
    // a ground radius of about 2223 km.
    for (const GeoPoint& point : outline) {
        // The angle in radians is the great-circle distance divided by the mean radius.
        const double angle = GreatCircle::calculateDistanceWithDateLine(centre, point) / meanEarthRadiusKm;
        QVERIFY2(std::fabs(toDegrees(angle) - 19.97) < 0.005, qPrintable(QString::number(toDegrees(angle), 'f', 6)));
        // The ground radius uses the equatorial radius, not the mean radius the angle was divided
        // by.
        QVERIFY(std::fabs(angle * equatorialEarthRadiusKm - 2223.0) < 1.0);
    }
    // Bearings run clockwise from north: north, east, south, west.
    QVERIFY(std::fabs(outline[0].latitude - (51.5 + 19.97)) < 0.01);
    // Going due north leaves the longitude exactly unchanged, so this comparison is exact.
    QCOMPARE(outline[0].longitude, -0.1);
    QVERIFY(outline[1080].longitude > 20.0);
    QVERIFY(std::fabs(outline[2160].latitude - (51.5 - 19.97)) < 0.01);
    QVERIFY(outline[3240].longitude < -20.0);
}

void CoordinateUtilsTest::footprintOverTheDateLineIsNotWrapped()
{
    const QList<GeoPoint> outline = CoordinateUtils::generateSatelliteFootprint({0.0, 175.0}, 408.0);

    // Worked case: east of 175 the outline reaches 175 + 19.97 = 194.97 rather than wrapping to
    // -165.03.
    QVERIFY(std::fabs(outline[1080].longitude - (175.0 + 19.97)) < 0.01);
    QVERIFY(std::fabs(outline[3240].longitude - (175.0 - 19.97)) < 0.01);
}

void CoordinateUtilsTest::boundaryMatchesItsFormula_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("radiusMeters");

    // About the same ground radius as the ISS horizon in issFootprint.
    QTest::newRow("equator, ISS horizon") << 0.0 << 0.0 << 2223.1e3;
    QTest::newRow("mid latitude, coverage circle") << 48.1 << 11.6 << 6.0e6;
    QTest::newRow("southern, near the date line") << -60.0 << 179.0 << 3.0e6;
    QTest::newRow("near the north pole") << 89.9 << 10.0 << 2.0e6;
    QTest::newRow("far south") << -89.0 << 0.0 << 1.0e6;
    QTest::newRow("covering the antipode") << 10.0 << -70.0 << 19.0e6;
    // 10 m is an angle of about 1.6e-6 radians, which tests precision when d is tiny.
    QTest::newRow("tiny circle") << 30.0 << 30.0 << 10.0;
}

void CoordinateUtilsTest::boundaryMatchesItsFormula()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, radiusMeters);

    const GeoPoint centre{latitude, longitude};
    const QList<GeoPoint> outline = CoordinateUtils::generateGeodesicBoundary(centre, radiusMeters);

    // The comparison is against boundaryPointCount, and the first and last points must be
    // identical.
    QCOMPARE(outline.size(), CoordinateUtils::boundaryPointCount);
    QCOMPARE(outline.first(), outline.last());
    // The last point is the closing copy checked above, so the loop stops before it.
    for (int i = 0; i < outline.size() - 1; ++i) {
        const GeoPoint expected = referenceBoundaryPoint(centre, radiusMeters, i);
        // Where a point sits on the pole its longitude has no meaning.
        const bool onPole = std::fabs(std::fabs(expected.latitude) - 90.0) < 1e-9;
        // The tolerance is 1e-9 degrees on each coordinate.
        if (std::fabs(outline[i].latitude - expected.latitude) > 1e-9 ||
            (!onPole && std::fabs(outline[i].longitude - expected.longitude) > 1e-9))
            QFAIL(qPrintable(u"point %1: (%2, %3), formula (%4, %5)"_s.arg(i)
                                 .arg(outline[i].latitude, 0, 'f', 12)
                                 .arg(outline[i].longitude, 0, 'f', 12)
                                 .arg(expected.latitude, 0, 'f', 12)
                                 .arg(expected.longitude, 0, 'f', 12)));
    }
}

void CoordinateUtilsTest::boundaryThroughThePoleReachesNinety()
{
    // A circle of 20 degrees around latitude 70 touches the pole at bearing
    // 0, where the rounded sine of the latitude can exceed 1.
    const QList<GeoPoint> outline =
        CoordinateUtils::generateGeodesicBoundary({70.0, 0.0}, toRadians(20.0) * equatorialEarthRadiusM);

    // The outline must reach latitude 90 within 1e-6 instead of turning NaN.
    QVERIFY(std::fabs(outline[0].latitude - 90.0) < 1e-6);
    for (const GeoPoint& point : outline)
        QVERIFY(std::isfinite(point.latitude) && std::isfinite(point.longitude));
}

QTEST_APPLESS_MAIN(CoordinateUtilsTest)
#include "CoordinateUtilsTest.moc"
