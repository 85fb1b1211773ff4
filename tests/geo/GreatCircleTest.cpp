/*
 * Tests GreatCircle's longitude difference, distance and initial bearing, with rows around the
 * date line, the poles and antipodes. Distance rows carry their own tolerance, and each is run in
 * both directions, which must agree exactly. Bearing results must lie in [0, 360) and within 0.1
 * degree of the expected course.
 */
#include "geo/GreatCircle.h"

#include <QTest>

#include <cmath>

class GreatCircleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortestLongitudeDifference_data();
    void shortestLongitudeDifference();
    void distance_data();
    void distance();
    void bearing_data();
    void bearing();
};

void GreatCircleTest::shortestLongitudeDifference_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");

    QTest::newRow("east") << 10.0 << 30.0 << 20.0;
    QTest::newRow("west") << 30.0 << 10.0 << -20.0;
    QTest::newRow("east over the date line") << 179.0 << -179.0 << 2.0;
    QTest::newRow("west over the date line") << -179.0 << 179.0 << -2.0;
    // Exactly 180 apart keeps the sign of b - a: -90 to 90 gives +180, and the reverse gives -180.
    QTest::newRow("exactly half round stays") << -90.0 << 90.0 << 180.0;
    QTest::newRow("exactly half round, other way") << 90.0 << -90.0 << -180.0;
    // Only beyond 180 is the other way round taken: 180.5 becomes -179.5.
    QTest::newRow("just past half round") << -90.0 << 90.5 << -179.5;
}

void GreatCircleTest::shortestLongitudeDifference()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);

    // Exact comparison: the result must carry no rounding.
    QCOMPARE(GreatCircle::_calculateShortestLongitudeDifference(a, b), expected);
}

void GreatCircleTest::distance_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("expectedKm");
    QTest::addColumn<double>("toleranceKm");

    // Half the circumference of a 6371 km sphere, about 20015.09 km.
    const double halfRound = M_PI * 6371.0;
    // Two degrees along the equator over the date line: 2 * pi/180 * 6371 = 222.39 km.
    QTest::newRow("over the date line") << 0.0 << 179.0 << 0.0 << -179.0 << 222.39 << 0.01;
    QTest::newRow("same point") << 48.1 << 11.6 << 48.1 << 11.6 << 0.0 << 0.0;
    QTest::newRow("one degree of latitude") << 0.0 << 0.0 << 1.0 << 0.0 << 111.195 << 0.001;
    QTest::newRow("Munich to New York") << 48.1351 << 11.582 << 40.7128 << -74.006 << 6488.65 << 0.01;
    // Antipodal rows are where a rounded haversine term can exceed 1; the 1e-6 km tolerance
    // demands the exact half round.
    QTest::newRow("pole to pole") << 90.0 << 0.0 << -90.0 << 0.0 << halfRound << 1e-6;
    QTest::newRow("antipodes on the equator") << 0.0 << 0.0 << 0.0 << 180.0 << halfRound << 1e-6;
    // The longitudes differ by exactly 180 and the latitudes are opposite, so the points are
    // antipodes off the equator.
    QTest::newRow("antipodes off the equator") << 0.5 << 1.0 << -0.5 << -179.0 << halfRound << 1e-6;
}

void GreatCircleTest::distance()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, expectedKm);
    QFETCH(double, toleranceKm);

    const double there = GreatCircle::calculateDistanceWithDateLine({lat1, lon1}, {lat2, lon2});
    const double back = GreatCircle::calculateDistanceWithDateLine({lat2, lon2}, {lat1, lon1});
    QVERIFY2(std::fabs(there - expectedKm) <= toleranceKm, qPrintable(QString::number(there, 'f', 6)));
    // Swapping the points must give the identical value, not just a close one.
    QCOMPARE(back, there);
}

void GreatCircleTest::bearing_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("expected");

    // From 179 to -179 the short way is 2 degrees east over the date line, so the bearing is 90,
    // not 270.
    QTest::newRow("east over the date line") << 0.0 << 179.0 << 0.0 << -179.0 << 90.0;
    QTest::newRow("west over the date line") << 0.0 << -179.0 << 0.0 << 179.0 << 270.0;
    QTest::newRow("north") << 10.0 << 20.0 << 30.0 << 20.0 << 0.0;
    QTest::newRow("south") << 10.0 << 20.0 << -30.0 << 20.0 << 180.0;
    QTest::newRow("north-east on the equator") << 0.0 << 0.0 << 1.0 << 1.0 << 44.9956;
    QTest::newRow("Munich to New York") << 48.1351 << 11.582 << 40.7128 << -74.006 << 297.41;
}

void GreatCircleTest::bearing()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, expected);

    const double bearing = GreatCircle::_calculateBearingWithDateLine({lat1, lon1}, {lat2, lon2});
    // North must come out as 0, never 360.
    QVERIFY(bearing >= 0.0 && bearing < 360.0);
    QVERIFY2(std::fabs(bearing - expected) < 0.1, qPrintable(QString::number(bearing, 'f', 6)));
}

QTEST_APPLESS_MAIN(GreatCircleTest)
#include "GreatCircleTest.moc"
