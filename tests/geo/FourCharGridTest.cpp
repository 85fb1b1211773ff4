/*
 * Tests FourCharGrid, which reads only the first four locator characters. The rows expect the
 * centre of the square, (0, 0) for text shorter than four characters, and no check on field
 * letters. A GeoError must be thrown when either square character is not an ASCII digit, from the
 * point reader and from the distance function whichever argument holds the bad text. Distances
 * must be within half a kilometre of spherical values on a 6371 km radius.
 */
#include "geo/FourCharGrid.h"
#include "geo/GeoError.h"

#include "GeoTestSupport.h"

#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

class FourCharGridTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridToLatLon_data();
    void gridToLatLon();
    void nonDigitSquareThrows_data();
    void nonDigitSquareThrows();
    void gridDistance_data();
    void gridDistance();
};

void FourCharGridTest::gridToLatLon_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    // Worked case: longitude -180 + 9*20 + 5*2 + 1 = 11, latitude -90 + 13*10 + 8 + 0.5 = 48.5.
    QTest::newRow("JN58") << u"JN58"_s << 48.5 << 11.0;
    QTest::newRow("JN58TD is its square") << u"JN58TD"_s << 48.5 << 11.0;
    QTest::newRow("finer characters are ignored, even bad ones") << u"JN58??"_s << 48.5 << 11.0;
    QTest::newRow("AA00") << u"AA00"_s << -89.5 << -179.0;
    QTest::newRow("RR99") << u"RR99"_s << 89.5 << 179.0;
    QTest::newRow("JN5: too short") << u"JN5"_s << 0.0 << 0.0;
    QTest::newRow("empty") << QString() << 0.0 << 0.0;
    // Field letters are not checked; the result is simply off the map.
    QTest::newRow("field beyond R") << u"ZZ00"_s << 160.5 << 321.0;
}

void FourCharGridTest::gridToLatLon()
{
    QFETCH(QString, text);
    QFETCH(double, latitude);
    QFETCH(double, longitude);

    // Valid is always true here, because short text yields the point (0, 0) rather than no result.
    QVERIFY(pointMatches(FourCharGrid::_gridToLatLon(text), true, latitude, longitude, 0.0));
}

void FourCharGridTest::nonDigitSquareThrows_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("letter third") << u"JNA8"_s;
    QTest::newRow("letter fourth") << u"JN5A"_s;
    QTest::newRow("blank inside") << u"JN 8"_s;
    QTest::newRow("sign") << u"JN+8"_s;
    // Unicode digits outside ASCII 0-9 are refused too.
    QTest::newRow("Arabic-Indic digit") << u"JN\u06658"_s;
}

void FourCharGridTest::nonDigitSquareThrows()
{
    QFETCH(QString, text);

    QVERIFY_THROWS_EXCEPTION(GeoError, FourCharGrid::_gridToLatLon(text));
    QVERIFY_THROWS_EXCEPTION(GeoError, FourCharGrid::_calculateGridDistance(u"JN58", text));
    QVERIFY_THROWS_EXCEPTION(GeoError, FourCharGrid::_calculateGridDistance(text, u"JN58"));
}

void FourCharGridTest::gridDistance_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("expectedKm");

    // Only the first four characters count, so the differing subsquares do not matter.
    QTest::newRow("same square") << u"JN58td"_s << u"JN58AA"_s << 0.0;
    // One degree of latitude: pi/180 * 6371 km, about 111.19 km.
    QTest::newRow("one square north") << u"JN58"_s << u"JN59"_s << M_PI / 180 * 6371.0;
    // Square centres that are exact antipodes: the longest distance there
    // is, where a rounded haversine above 1 would give NaN.
    QTest::newRow("antipodal squares") << u"JJ00"_s << u"AI09"_s << M_PI * 6371.0;
    // JN5 counts as (0, 0) and JJ00's centre is (0.5, 1), which is sqrt(0.25 + 1) = 0.5*sqrt(5)
    // degrees away, close enough to flat at this size.
    QTest::newRow("too short counts as (0, 0)") << u"JN5"_s << u"JJ00"_s << 0.5 * std::sqrt(5.0) * M_PI / 180 * 6371.0;
}

void FourCharGridTest::gridDistance()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, expectedKm);

    const double distance = FourCharGrid::_calculateGridDistance(from, to);
    QVERIFY2(std::fabs(distance - expectedKm) < 0.5, qPrintable(QString::number(distance, 'f', 6)));
}

QTEST_APPLESS_MAIN(FourCharGridTest)
#include "FourCharGridTest.moc"
