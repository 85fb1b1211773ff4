/*
 * Tests GridConverter's strict locator reader and parseLocation, which takes either a locator or a
 * latitude,longitude pair. gridToLatLon rows accept only even lengths from 2 to 10. Each character
 * must fit its level: fields A to R, squares digits, subsquares and fifth pairs A to X. The result
 * must be the centre of the finest cell given. parseLocation trims blanks and accepts lower case,
 * and text containing a comma is never read as a locator.
 */
#include "geo/GridConverter.h"

#include "GeoTestSupport.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class GridConverterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridToLatLon_data();
    void gridToLatLon();
    void parseLocation_data();
    void parseLocation();
};

void GridConverterTest::gridToLatLon_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    QTest::newRow("field") << u"JN"_s << true << 45.0 << 10.0;
    QTest::newRow("square") << u"JN58"_s << true << Jn58::squareLat << Jn58::squareLon;
    QTest::newRow("subsquare") << u"JN58TD"_s << true << Jn58::tdLat << Jn58::tdLon;
    QTest::newRow("extended square") << u"JN58td25"_s << true << 48.0 + 3.0 / 24 + 5.0 / 240 + 1.0 / 480
                                     << 10.0 + 19.0 / 12 + 2.0 / 120 + 1.0 / 240;
    // Worked case: fifth-pair cells are 1/2880 degree of longitude by 1/5760 of latitude. A adds
    // no longitude and B adds one latitude cell. Half a cell, 1/5760 by 1/11520, then gives the
    // centre.
    QTest::newRow("fifth pair") << u"JN58TD25AB"_s << true << 48.0 + 3.0 / 24 + 5.0 / 240 + 1.0 / 5760 + 1.0 / 11520
                                << 10.0 + 19.0 / 12 + 2.0 / 120 + 0.0 / 2880 + 1.0 / 5760;
    // Every character is the lowest at its level, so the cell touches (-90, -180), and the centre
    // lies half the finest cell inside it.
    QTest::newRow("south-west-most") << u"AA00AA00AA"_s << true << -90.0 + 1.0 / 11520 << -180.0 + 1.0 / 5760;
    // R, 9 and X are the highest values at each level, so the cell touches (90, 180).
    QTest::newRow("north-east-most") << u"RR99XX99XX"_s << true << 90.0 - 1.0 / 11520 << 180.0 - 1.0 / 5760;

    QTest::newRow("empty") << QString() << false << 0.0 << 0.0;
    QTest::newRow("blanks only") << u"   "_s << false << 0.0 << 0.0;
    QTest::newRow("odd length JN5") << u"JN5"_s << false << 0.0 << 0.0;
    QTest::newRow("one character") << u"J"_s << false << 0.0 << 0.0;
    // Nothing is accepted beyond the fifth pair.
    QTest::newRow("12 characters") << u"JN58TD25AB12"_s << false << 0.0 << 0.0;
    QTest::newRow("field letter beyond R") << u"SN58"_s << false << 0.0 << 0.0;
    QTest::newRow("field latitude beyond R") << u"JS58"_s << false << 0.0 << 0.0;
    QTest::newRow("digit in field") << u"1N58"_s << false << 0.0 << 0.0;
    QTest::newRow("letter in digit position JN5A") << u"JN5A"_s << false << 0.0 << 0.0;
    // Subsquare letters stop at X, index 23.
    QTest::newRow("subsquare Y beyond X") << u"JN58TY"_s << false << 0.0 << 0.0;
    QTest::newRow("digit in subsquare") << u"JN5812"_s << false << 0.0 << 0.0;
    QTest::newRow("letter in extended square") << u"JN58TD2A"_s << false << 0.0 << 0.0;
    QTest::newRow("fifth pair Y beyond X") << u"JN58TD25AY"_s << false << 0.0 << 0.0;
    QTest::newRow("blank inside") << u"JN 58T"_s << false << 0.0 << 0.0;
    // Only ASCII letters count; a Latin letter with an accent is refused.
    QTest::newRow("accented letter") << u"J\u00D158"_s << false << 0.0 << 0.0;
    // gridToLatLon does not fall back to reading coordinates.
    QTest::newRow("coordinates") << u"48.1,11.6"_s << false << 0.0 << 0.0;
}

void GridConverterTest::gridToLatLon()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);

    QVERIFY(pointMatches(GridConverter::gridToLatLon(text), valid, latitude, longitude));
}

void GridConverterTest::parseLocation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    QTest::newRow("locator") << u"JN58TD"_s << true << Jn58::tdLat << Jn58::tdLon;
    // Blanks, including a tab, are trimmed and lower case is accepted before the locator is read.
    QTest::newRow("locator with blanks, lower case") << u"  jn58td\t"_s << true << Jn58::tdLat << Jn58::tdLon;
    QTest::newRow("coordinates") << u"48.1,11.6"_s << true << 48.1 << 11.6;
    QTest::newRow("coordinates with blanks") << u" 40.7128, -74.0060 "_s << true << 40.7128 << -74.006;
    QTest::newRow("longitude 200") << u"48.1,200"_s << false << 0.0 << 0.0;
    QTest::newRow("latitude NaN") << u"NaN,11.6"_s << false << 0.0 << 0.0;
    QTest::newRow("three numbers") << u"48.1,11.6,3"_s << false << 0.0 << 0.0;
    // Unlike CoordinateUtils::parseGridOrCoordinates, which gives JN58's corner here, this reader
    // refuses the text once the pair reading fails.
    QTest::newRow("locator with a comma is not read as a locator") << u"JN58,"_s << false << 0.0 << 0.0;
    QTest::newRow("bad locator") << u"JN5A"_s << false << 0.0 << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0 << 0.0;
    QTest::newRow("blanks only") << u"  "_s << false << 0.0 << 0.0;
}

void GridConverterTest::parseLocation()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);

    // The default tolerance of 1e-9 degrees applies.
    QVERIFY(pointMatches(GridConverter::parseLocation(text), valid, latitude, longitude));
}

QTEST_APPLESS_MAIN(GridConverterTest)
#include "GridConverterTest.moc"
