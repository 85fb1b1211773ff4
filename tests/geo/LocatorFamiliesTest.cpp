/*
 * Runs seven spellings of one locator through five readers and checks that each lands on the point
 * its row names. The rows vary letter case and add blanks before and after, including tab and
 * newline. They cover both the six-character JN58td and the four-character JN58, so every reader
 * must ignore case and trim. The four-character reader is checked separately against the JN58
 * centre for every row.
 */
#include "geo/CoordinateUtils.h"
#include "geo/FourCharGrid.h"
#include "geo/GridConverter.h"

#include "GeoTestSupport.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The same locator through each of the three reading families: case and
// surrounding blanks must never move the point, and a four-character square
// means its centre everywhere.
class LocatorFamiliesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameLocatorSamePoint_data();
    void sameLocatorSamePoint();
};

// Each row holds the input text and the expected latitude and longitude; the Jn58 constants come
// from GeoTestSupport.
void LocatorFamiliesTest::sameLocatorSamePoint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    QTest::newRow("JN58TD") << u"JN58TD"_s << Jn58::tdLat << Jn58::tdLon;
    QTest::newRow("jn58td") << u"jn58td"_s << Jn58::tdLat << Jn58::tdLon;
    QTest::newRow("mixed case") << u"jN58tD"_s << Jn58::tdLat << Jn58::tdLon;
    QTest::newRow("surrounding blanks") << u"  JN58TD \t"_s << Jn58::tdLat << Jn58::tdLon;
    QTest::newRow("lower case with blanks") << u"\njn58td "_s << Jn58::tdLat << Jn58::tdLon;
    QTest::newRow("square JN58") << u"JN58"_s << Jn58::squareLat << Jn58::squareLon;
    QTest::newRow("square jn58 with blanks") << u" jn58 "_s << Jn58::squareLat << Jn58::squareLon;
}

void LocatorFamiliesTest::sameLocatorSamePoint()
{
    QFETCH(QString, text);
    QFETCH(double, latitude);
    QFETCH(double, longitude);

    QVERIFY(pointMatches(GridConverter::gridToLatLon(text), true, latitude, longitude));
    QVERIFY(pointMatches(GridConverter::parseLocation(text), true, latitude, longitude));
    QVERIFY(pointMatches(CoordinateUtils::maidenheadToLatLng(text), true, latitude, longitude));
    QVERIFY(pointMatches(CoordinateUtils::parseGridOrCoordinates(text), true, latitude, longitude));
    // The statistics' reader knows squares only.
    QVERIFY(pointMatches(FourCharGrid::_gridToLatLon(text), true, Jn58::squareLat, Jn58::squareLon));
}

// QTEST_APPLESS_MAIN builds no application object, so none of these readers may rely on one.
QTEST_APPLESS_MAIN(LocatorFamiliesTest)
#include "LocatorFamiliesTest.moc"
