#include "radio/RotatorPlanner.h"

#include <QTest>

// A pass as the satellite's directions: azimuths along the way (elevation
// rising to `peak` in the middle).
static QList<Direction> pathThrough(const QList<double>& azimuths, double peak)
{
    QList<Direction> path;
    const qsizetype last = azimuths.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const double fromMiddle = std::abs(double(i) - last / 2.0) / (last / 2.0);
        path.append({azimuths[i], peak * (1 - fromMiddle)});
    }
    return path;
}

class RotatorPlannerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choosesTheWayOnce_data()
    {
        QTest::addColumn<double>("azimuthMax");
        QTest::addColumn<double>("elevationMax");
        QTest::addColumn<QList<double>>("azimuths");
        QTest::addColumn<bool>("overTheTop");
        QTest::addColumn<bool>("crossesStop");
        // Where each path point is commanded, in order.
        QTest::addColumn<QList<double>>("readings");

        const QList<double> eastward{300, 330, 0, 30, 60};
        const QList<double> westward{60, 30, 0, 330, 300};
        const QList<double> south{100, 140, 180, 220, 260};
        QTest::newRow("south, plain") << 360.0 << 90.0 << south << false << false << south;
        QTest::newRow("eastward across north, 450")
            << 450.0 << 90.0 << eastward << false << false << QList<double>{300, 330, 360, 390, 420};
        QTest::newRow("westward across north, 450")
            << 450.0 << 90.0 << westward << false << false << QList<double>{420, 390, 360, 330, 300};
        QTest::newRow("across north, over the top")
            << 360.0 << 180.0 << eastward << true << false << QList<double>{120, 150, 180, 210, 240};
        QTest::newRow("across north, no way round")
            << 360.0 << 90.0 << eastward << false << true << QList<double>{300, 330, 0, 30, 60};
        // A 450 rotator does not need to tip over even when it could.
        QTest::newRow("across north, 450 and 180")
            << 450.0 << 180.0 << eastward << false << false << QList<double>{300, 330, 360, 390, 420};
        // Starting just east of north and swinging through it: the low reading wins.
        QTest::newRow("near north, 450") << 450.0 << 90.0 << QList<double>{10, 350, 280} << false << false
                                         << QList<double>{370, 350, 280};
    }
    void choosesTheWayOnce()
    {
        QFETCH(double, azimuthMax);
        QFETCH(double, elevationMax);
        QFETCH(QList<double>, azimuths);
        QFETCH(bool, overTheTop);
        QFETCH(bool, crossesStop);
        QFETCH(QList<double>, readings);

        const RotatorLimits limits{azimuthMax, elevationMax, 5, {}};
        const QList<Direction> path = pathThrough(azimuths, 80);
        const RotatorPass pass = RotatorPass::plan(limits, path);
        QCOMPARE(pass.overTheTop(), overTheTop);
        QCOMPARE(pass.crossesEndStop(), crossesStop);
        for (qsizetype i = 0; i < path.size(); ++i) {
            const Direction reading = pass.pointing(path[i]);
            QCOMPARE(reading.azimuth, readings[i]);
            QCOMPARE(reading.elevation, overTheTop ? 180 - path[i].elevation : path[i].elevation);
        }
    }

    // Before AOS the AOS direction, then the satellite whenever it has moved
    // past the tolerance, then the park position, once.
    void followsThePass()
    {
        const RotatorLimits limits{450, 90, 5, {180, 10}};
        const QList<Direction> path = pathThrough({340, 0, 20}, 40);
        RotatorPlanner planner(limits, path, 1000, 5000);

        QCOMPARE(planner.next(0, {200, -10}), std::optional<Direction>(Direction{340, 0}));
        QVERIFY(!planner.next(500, {205, -8}));
        QVERIFY(!planner.next(1000, {343, 2}));  // within 5°
        QCOMPARE(planner.next(1500, {346, 6}), std::optional<Direction>(Direction{346, 6}));
        QCOMPARE(planner.next(3000, {2, 40}), std::optional<Direction>(Direction{362, 40}));
        QCOMPARE(planner.next(4900, {19, 1}), std::optional<Direction>(Direction{379, 1}));
        QCOMPARE(planner.next(5001, {20, -1}), std::optional<Direction>(Direction{180, 10}));
        QVERIFY(!planner.next(6000, {30, -5}));

        // After a reconnection the rotator's place is unknown: park again.
        planner.forgetCommanded();
        QCOMPARE(planner.next(7000, {40, -9}), std::optional<Direction>(Direction{180, 10}));
    }
};

QTEST_GUILESS_MAIN(RotatorPlannerTest)
#include "RotatorPlannerTest.moc"
