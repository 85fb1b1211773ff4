/*
 * Tests the elevation smoothing filter, the look-angle geometry and its altitude guards, the
 * short-term trajectory predictor, the footprint alert rule and the blinking pass alert.
 * ISSTrajectoryPredictor keeps per-satellite position history as static state, so init clears it
 * before every test function. cleanup puts back the virtual clock that some tests move. Each
 * data-driven test pairs a *_data function, whose rows hold inputs and expected results, with the
 * function of the same name that fetches them.
 */
#include "core/Clock.h"
#include "tracking/ElevationFilter.h"
#include "tracking/FootprintPassCheck.h"
#include "tracking/ISSTrajectoryPredictor.h"
#include "tracking/LookAngles.h"
#include "tracking/PassAlert.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

// Needed so these types can be QTest columns and be read back with QFETCH.
Q_DECLARE_METATYPE(GeoPoint)
Q_DECLARE_METATYPE(SatellitePosition)

namespace {
// Fixed origin: every sample's timestamp is an offset in seconds from it.
const QDateTime t0(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());

// Altitude 420 and velocity 7.66 are fixed; the 7.66 reappears as the expected speed in the
// date-line row.
SatellitePosition sample(QString name, double lat, double lng, int second, double footprintRadius = 22.0)
{
    SatellitePosition p;
    p.satelliteName = std::move(name);
    p.position = {lat, lng};
    p.altitude = 420;
    p.timestamp = t0.addSecs(second);
    p.velocity = 7.66;
    p.footprintRadius = footprintRadius;
    return p;
}
}  // namespace

// Elevation, the short-term predictor and the footprint alert of the selected
// satellite.
class ElevationAlertTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The predictor's history is static and shared across tests, so positions from one test would
    // otherwise change the next test's results.
    void init() { ISSTrajectoryPredictor::clear(); }
    void cleanup() { Clock::resetForTesting(); }

    void filter_data()
    {
        QTest::addColumn<QList<double>>("raw");
        QTest::addColumn<double>("last");
        // 70 jumps 60 > 45 from 10 and becomes 22: 0.9 × 22 + 0.1 × 14.
        QTest::newRow("jump cut, then smoothed") << QList<double>{10, 10, 70} << 21.2;
        // With only two values the raw 50 comes through unchanged; its jump of 40 is also under
        // the cut of 45.
        QTest::newRow("two values, no smoothing") << QList<double>{10, 50} << 50.0;
        // A NaN input returns the last kept value, 20, instead of propagating.
        QTest::newRow("not finite keeps the last")
            << QList<double>{10, 20, std::numeric_limits<double>::quiet_NaN()} << 20.0;
        // Each 0 after 90 is cut toward the last kept value; the 90 has left the mean.
        QTest::newRow("history of five") << QList<double>{90, 0, 0, 0, 0, 0, 0} << 2.81088;
    }
    // Feeds every raw value in turn and keeps only the final output. It then checks that the
    // history stays bounded and that reset clears both the last value and the history.
    void filter()
    {
        QFETCH(QList<double>, raw);
        QFETCH(double, last);
        ElevationFilter filter;
        double out = 0;
        for (double x : raw)
            out = filter.apply(x);
        QVERIFY2(std::abs(out - last) < 1e-9, qPrintable(QString::number(out)));
        QCOMPARE(filter.lastElevation(), out);
        QVERIFY(filter.history().size() <= ElevationFilter::historySize);
        filter.reset();
        QCOMPARE(filter.lastElevation(), 0.0);
        QVERIFY(filter.history().isEmpty());
    }

    void altitudeGuards_data()
    {
        QTest::addColumn<double>("satellite");
        QTest::addColumn<double>("observer");
        QTest::addColumn<double>("usedSatellite");
        QTest::addColumn<double>("usedObserver");
        // Only the altitude that the row changes is replaced: a 12 km observer is treated as 0,
        // while 0.2 and -1 pass through unchanged.
        QTest::newRow("observer at 12 km") << 420.0 << 12.0 << 420.0 << 0.0;
        // Both 2500 and 0 km satellites are replaced by 408 km.
        QTest::newRow("satellite at 2500 km") << 2500.0 << 0.2 << 408.0 << 0.2;
        QTest::newRow("satellite at 0") << 0.0 << -1.0 << 408.0 << -1.0;
        QTest::newRow("not finite") << std::nan("") << std::nan("") << 408.0 << 0.0;
    }
    void altitudeGuards()
    {
        QFETCH(double, satellite);
        QFETCH(double, observer);
        QFETCH(double, usedSatellite);
        QFETCH(double, usedObserver);
        // Straight above, the slant range is the difference of the altitudes used.
        const GeoPoint here{48, 11};
        // Both ends are the same point, so the ground track is 0 and the slant range is the
        // altitude difference, e.g. 420 - 0.
        const auto d = LookAngles::distance(here, here, satellite, observer);
        QVERIFY(std::abs(d.slantRange - (usedSatellite - usedObserver)) < 1e-6);
        QCOMPARE(d.groundTrack, 0.0);
    }

    void elevation_data()
    {
        QTest::addColumn<GeoPoint>("satellite");
        QTest::addColumn<double>("satelliteAltitude");
        QTest::addColumn<double>("observerAltitude");
        QTest::addColumn<double>("expected");
        QTest::newRow("overhead") << GeoPoint{48, 11} << 420.0 << 0.0 << 90.0;
        // Satellite and observer at the same place and height give 89, not the 90 of a true
        // overhead pass.
        QTest::newRow("closer than 100 m") << GeoPoint{48, 11} << 5.0 << 5.0 << 89.0;
        // Far side of the Earth: below the horizon.
        QTest::newRow("antipode") << GeoPoint{-48, -169} << 420.0 << 0.0 << -90.0;
    }
    void elevation()
    {
        QFETCH(GeoPoint, satellite);
        QFETCH(double, satelliteAltitude);
        QFETCH(double, observerAltitude);
        QFETCH(double, expected);
        const auto e = LookAngles::elevation({48, 11}, satellite, satelliteAltitude, observerAltitude);
        // elevation returns an optional, and every row here must produce a value.
        QVERIFY(e.has_value());
        QVERIFY2(std::abs(*e - expected) < 1e-3, qPrintable(QString::number(*e)));
    }

    void horizonAtTheFootprintEdge()
    {
        // 20.3 degrees of arc from a 420 km satellite is about its radio horizon.
        const auto e = LookAngles::elevation({0, 0}, {0, 20.3}, 420, 0);
        // Within half a degree of the horizon.
        QVERIFY(e && std::abs(*e) < 0.5);
    }

    void velocityVector_data()
    {
        QTest::addColumn<QList<SatellitePosition>>("samples");
        QTest::addColumn<double>("latChange");
        QTest::addColumn<double>("lngChange");
        QTest::addColumn<double>("speed");
        // With fewer than three samples the fallback is used: no latitude change, 0.1 degrees of
        // longitude, speed 7.67.
        QTest::newRow("none") << QList<SatellitePosition>{} << 0.0 << 0.1 << 7.67;
        QTest::newRow("two") << QList<SatellitePosition>{sample("ISS", 0, 0, 0), sample("ISS", 1, 1, 10)} << 0.0 << 0.1
                             << 7.67;
        // Two samples in the same second also give the fallback values.
        QTest::newRow("same whole second")
            << QList<SatellitePosition>{sample("ISS", 0, 0, 0), sample("ISS", 1, 1, 10), sample("ISS", 2, 2, 10)} << 0.0
            << 0.1 << 7.67;
        // The rates average the two intervals once -179 is unwrapped past 179. Latitude gives
        // -0.5/10 and -1/20, both -0.05. Longitude gives 2/10 = 0.2 and 2/20 = 0.1, which average
        // to 0.15.
        QTest::newRow("over the date line")
            << QList<SatellitePosition>{sample("ISS", 0, 179, 0), sample("ISS", -0.5, -179, 10),
                                        sample("ISS", -1.5, -177, 30)}
            << -0.05 << 0.15 << 7.66;
    }
    void velocityVector()
    {
        QFETCH(QList<SatellitePosition>, samples);
        QFETCH(double, latChange);
        QFETCH(double, lngChange);
        QFETCH(double, speed);
        for (const auto& s : samples)
            ISSTrajectoryPredictor::addPosition(s);
        const auto v = ISSTrajectoryPredictor::calculateVelocityVector(QStringLiteral("ISS"));
        QVERIFY(std::abs(v.latChange - latChange) < 1e-9);
        QVERIFY(std::abs(v.lngChange - lngChange) < 1e-9);
        // Speed is compared exactly, since it comes straight from the samples or from the
        // fallback.
        QCOMPARE(v.speed, speed);
    }

    void keepsTenPositions()
    {
        // Twelve samples at longitudes 0 to 11.
        for (int i = 0; i < 12; ++i)
            ISSTrajectoryPredictor::addPosition(sample("ISS", 0, i, i));
        QCOMPARE(ISSTrajectoryPredictor::recentPositions(QStringLiteral("ISS")).size(), 10);
        // Only the ten newest are kept, so the oldest left is longitude 2.
        QCOMPARE(ISSTrajectoryPredictor::recentPositions(QStringLiteral("ISS")).first().position.longitude, 2.0);
    }

    // The loop feeds every enabled satellite in turn, and the selected one
    // once more at its footprint check: neither may bend its velocity.
    void velocityOfOneSatelliteOnly()
    {
        for (int i = 0; i < 3; ++i) {
            ISSTrajectoryPredictor::addPosition(sample("ISS", i, 10 * i, 10 * i));
            ISSTrajectoryPredictor::addPosition(sample("SO-50", -40, 100 - i, 10 * i));
            // A second ISS sample with the same timestamp is not stored, so three remain, not six.
            ISSTrajectoryPredictor::addPosition(sample("ISS", i, 10 * i, 10 * i));
        }
        const auto v = ISSTrajectoryPredictor::calculateVelocityVector(QStringLiteral("ISS"));
        // 1 degree of latitude and 10 of longitude per 10 s give 0.1 and 1.0 per second; the SO-50
        // samples fed in between leave these untouched.
        QVERIFY(std::abs(v.latChange - 0.1) < 1e-9);
        QVERIFY(std::abs(v.lngChange - 1.0) < 1e-9);
        QCOMPARE(ISSTrajectoryPredictor::recentPositions(QStringLiteral("ISS")).size(), 3);
    }

    void prediction_data()
    {
        QTest::addColumn<SatellitePosition>("from");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<GeoPoint>("expected");
        QTest::newRow("at the inclination: the top") << sample("ISS", 51.6, 10, 0) << 0 << GeoPoint{51.6, 10};
        // 6 degrees inclination, sample at 10: treated as the top of the sinusoid.
        QTest::newRow("above a low inclination") << sample("IO-86", 10, 0, 0) << 0 << GeoPoint{6, 0};
        // A quarter period on from the equator heading north: the top, a quarter turn east.
        QTest::newRow("quarter orbit") << sample("ISS", 0, 170, 0) << int(92.68 * 15) << GeoPoint{51.6, -100};
    }
    void prediction()
    {
        QFETCH(SatellitePosition, from);
        QFETCH(int, seconds);
        QFETCH(GeoPoint, expected);
        const GeoPoint p = ISSTrajectoryPredictor::predictPosition(from, seconds);
        // Latitude must be within 0.01 degrees and longitude within 0.1 degrees.
        QVERIFY2(std::abs(p.latitude - expected.latitude) < 0.01, qPrintable(QString::number(p.latitude)));
        QVERIFY2(std::abs(p.longitude - expected.longitude) < 0.1, qPrintable(QString::number(p.longitude)));
    }

    void alertRule_data()
    {
        QTest::addColumn<double>("minimumAhead");
        QTest::addColumn<double>("edgeNow");
        QTest::addColumn<bool>("approaching");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("change");
        // Cast to int because the column type is int.
        const int none = int(FootprintPassCheck::Change::None);
        const int start = int(FootprintPassCheck::Change::Start);
        const int stop = int(FootprintPassCheck::Change::Stop);
        // While off, a minimum of 25 km ahead starts the alert even when receding; 70 km starts it
        // only when approaching.
        QTest::newRow("25 km receding starts") << 25.0 << 40.0 << false << false << start;
        QTest::newRow("70 km approaching starts") << 70.0 << 150.0 << true << false << start;
        QTest::newRow("70 km receding stays off") << 70.0 << 150.0 << false << false << none;
        QTest::newRow("wanted and on: nothing") << 10.0 << 20.0 << true << true << none;
        // While on, an approaching pass keeps the alert at an edge distance of 190 km and drops it
        // at 210 km; receding stops it.
        QTest::newRow("approaching within 200 km stays on") << 120.0 << 190.0 << true << true << none;
        QTest::newRow("approaching beyond 200 km stops") << 120.0 << 210.0 << true << true << stop;
        QTest::newRow("receding stops") << 120.0 << 100.0 << false << true << stop;
    }
    void alertRule()
    {
        QFETCH(double, minimumAhead);
        QFETCH(double, edgeNow);
        QFETCH(bool, approaching);
        QFETCH(bool, active);
        QFETCH(int, change);
        QCOMPARE(int(FootprintPassCheck::decide(minimumAhead, edgeNow, approaching, active)), change);
    }

    void checkFeedsThePredictorAndStartsInsideTheFootprint()
    {
        // Station at the origin, satellite 5 degrees west with the default 22-degree footprint, so
        // the station starts inside it.
        const auto r = FootprintPassCheck::check({0, 0}, sample("ISS", 0, -5, 0), false);
        QCOMPARE(ISSTrajectoryPredictor::recentPositions(QStringLiteral("ISS")).size(), 1);
        // Besides deciding, check stores the sample in the predictor and returns 20 edge distances
        // ahead.
        QCOMPARE(r.edgeAhead.size(), 20);
        // Negative means the station is already inside the footprint.
        QVERIFY(r.edgeNow < 0);
        QVERIFY(r.approaching);  // default heading east, toward the station
        QCOMPARE(r.change, FootprintPassCheck::Change::Start);
    }

    void checkFarAwayStaysOff()
    {
        // 150 degrees away, the edge never comes within 1000 km, so nothing starts.
        const auto r = FootprintPassCheck::check({0, 0}, sample("ISS", 0, 150, 0), false);
        QVERIFY(r.minimumAhead > 1000);
        QCOMPARE(r.change, FootprintPassCheck::Change::None);
    }

    void blinkRunsOnTheVirtualClock()
    {
        Clock::setForTesting(t0);
        PassAlert alert;
        alert.start();
        QVERIFY(alert.isActive() && alert.blink());
        QList<bool> seen;
        for (int i = 0; i < 4; ++i) {
            // Each 500 ms step of the virtual clock flips the blink, starting from on.
            Clock::advanceForTesting(500);
            seen << alert.blink();
        }
        QCOMPARE(seen, (QList<bool>{false, true, false, true}));
        alert.stop();
        QVERIFY(!alert.isActive() && !alert.blink());
        QSignalSpy changed(&alert, &PassAlert::changed);
        // After stop, moving the clock on emits no change, so the blinking has stopped along with
        // the alert.
        Clock::advanceForTesting(2000);
        QCOMPARE(changed.count(), 0);
    }
};

// Runs with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(ElevationAlertTest)
#include "ElevationAlertTest.moc"
