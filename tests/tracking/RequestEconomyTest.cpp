#include "TempDataHome.h"
#include "fixtures/FullChecks.h"
#include "catalogue/SatelliteData.h"
#include "core/Clock.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/N2YOTestEnvironment.h"
#include "n2yo/SatellitePositionFetcher.h"
#include "passes/ManySatsFetch.h"
#include "sources/DataSources.h"
#include "passes/PassRequestWindow.h"
#include "settings/Settings.h"
#include "tracking/SatelliteTracker.h"

#include <QSignalSpy>
#include <QtTest>

// What a day of work costs with passes and positions computed here, against
// the fake N2YO service on the virtual clock: eight hours of map tracking of
// every satellite, with the ground track shown, and ten "Many Sats" searches
// of three days in between (two hours and three searches in the everyday run,
// which already ask for every satellite's elements from both the map and
// the pass tab; the whole day in the full run). The same day through N2YO's positions and
// radiopasses requests is worked out in docs/PERFORMANCE.md from the hour
// SatelliteTrackerTest measures.
class RequestEconomyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dayComputedHereCostsOneRequestPerSatellite()
    {
        const QDateTime start(QDate(2026, 6, 1), QTime(8, 0), QTimeZone::utc());
        const TempDataHome dataHome;
        N2YOTestEnvironment env;
        env.server.setNow(start);
        Clock::setForTesting(start);
        ApiHitCounter::instance().resetForTesting();
        SatellitePositionFetcher::dispose();

        const QStringList satellites = SatelliteData::satelliteNames();
        QCOMPARE(satellites.size(), 50);
        for (const QString& name : satellites) {
            QVERIFY(QCoro::waitFor(Settings::satellite(name).write(true)));
            env.server.serveElementSet(SatelliteData::getNoradId(name).value(), start.addDays(-1));
        }
        QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));

        QObject page;
        // The map and the pass tab share their sources, as the pages do.
        const std::shared_ptr<DataSources> sources = DataSources::shared();
        SatelliteTracker tracker(&page, [sources] { return sources->positions(); });
        tracker.setStation(QStringLiteral("JO62qm"), GeoPoint{52.52, 13.40});
        ManySatsFetch manySats([sources] { return sources->passes(); });
        QSignalSpy finished(&tracker, &SatelliteTracker::positionUpdateFinished);
        tracker.toggleTracking();
        QVERIFY(tracker.isTracking());
        if (tracker.isFetching())
            QVERIFY(finished.wait(10000));
        tracker.setShowGroundTrack(true);

        int searches = 0;
        int passes = 0;
        constexpr qint64 tick = 500;
        const int hours = fullChecks() ? 8 : 2;
        const qint64 day = hours * 3600 * 1000LL;
        for (qint64 done = 0; done < day; done += tick) {
            Clock::advanceForTesting(tick);
            if (tracker.isFetching())
                QVERIFY(finished.wait(10000));
            // A search every 48 minutes, the first after 24.
            if ((done + tick) % (48 * 60 * 1000) == 24 * 60 * 1000) {
                const QDateTime now = Clock::now().toLocalTime();
                const ManySatsForm form{QStringLiteral("JO62qm"), PassRequestWindow::formatDateForInput(now.date()),
                                        PassRequestWindow::formatTimeForInput(now.time()), 72};
                const ManySatsResult result = QCoro::waitFor(manySats.run(form, satellites, 0.0, &page));
                QVERIFY2(result.failedSatellites.isEmpty(), qPrintable(result.failedSatellites.join(u", ")));
                passes += int(result.passes.size());
                ++searches;
            }
        }

        QCOMPARE(searches, fullChecks() ? 10 : 3);
        QVERIFY(tracker.isTracking());
        QCOMPARE(tracker.positions().size(), 50);
        QVERIFY(tracker.groundTrack().has_value());
        const qint64 counted = QCoro::waitFor(ApiHitCounter::getCurrentCount());
        qInfo("%d h of tracking 50 satellites and %d Many Sats searches of 3 days (%d passes), computed here: "
              "%d requests, %lld counted",
              hours, searches, passes, env.server.requestCount(), counted);
        QCOMPARE(counted, qint64(env.server.requestCount()));
        QVERIFY(counted <= 50);
        for (const QByteArray& path : env.server.requestPaths())
            QVERIFY2(path.startsWith("/rest/v1/satellite/tle/"), path.constData());
    }
};

QTEST_GUILESS_MAIN(RequestEconomyTest)
#include "RequestEconomyTest.moc"
