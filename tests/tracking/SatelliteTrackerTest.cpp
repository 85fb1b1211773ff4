#include "TempDataHome.h"
#include "fixtures/FullChecks.h"
#include "sources/DataSources.h"
#include "catalogue/SatelliteData.h"
#include "core/Clock.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/N2YOTestEnvironment.h"
#include "n2yo/SatellitePositionFetcher.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "tracking/SatelliteTracker.h"

#include "geo/CoordinateUtils.h"
#include "geo/GreatCircle.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
const QDateTime start(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());
const GeoPoint station{48.1, 11.6};
}  // namespace

// The tracking loop against the fake N2YO server, on virtual time.
class SatelliteTrackerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataHome> _dataHome;
    std::unique_ptr<N2YOTestEnvironment> _env;
    std::unique_ptr<SatelliteTracker> _tracker;

    void enableOnly(const QStringList& names)
    {
        for (const QString& name : SatelliteData::satelliteNames())
            QVERIFY(QCoro::waitFor(Settings::satellite(name).write(names.contains(name))));
    }

    // Moves virtual time in position ticks; the model's sky moves along, and
    // every update that went to the network is awaited.
    void run(qint64 ms)
    {
        QSignalSpy finished(_tracker.get(), &SatelliteTracker::positionUpdateFinished);
        for (qint64 done = 0; done < ms; done += 500) {
            _env->server.setNow(Clock::now().addMSecs(500));
            Clock::advanceForTesting(500);
            if (_tracker->isFetching())
                QVERIFY(finished.wait(10000));
        }
    }

    void switchOn()
    {
        QSignalSpy finished(_tracker.get(), &SatelliteTracker::positionUpdateFinished);
        _tracker->startTracking();
        if (_tracker->isFetching())
            QVERIFY(finished.wait(10000));
    }

    // Resident memory in kB, for the report of a long run (never asserted).
    static qint64 residentKb()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return -1;
    }

    qint64 counted() { return QCoro::waitFor(ApiHitCounter::getCurrentCount()); }

    static qint64 noradOf(const QString& name) { return SatelliteData::getNoradId(name).value(); }

    // Positions computed here, from element sets of `epoch` that the fake
    // service gives for these satellites (and no other).
    void computeHere(const QStringList& withElements, const QDateTime& epoch = start.addDays(-1))
    {
        QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
        for (const QString& name : withElements)
            _env->server.serveElementSet(noradOf(name), epoch);
    }

    int requestsTo(const QByteArray& endpoint) const
    {
        const QByteArray prefix = "/rest/v1/satellite/" + endpoint + '/';
        int count = 0;
        for (const QByteArray& path : _env->server.requestPaths())
            count += path.startsWith(prefix);
        return count;
    }

private Q_SLOTS:
    void init()
    {
        SatellitePositionFetcher::dispose();
        _dataHome = std::make_unique<TempDataHome>();
        _env = std::make_unique<N2YOTestEnvironment>();
        _env->server.setNow(start);
        Clock::setForTesting(start);
        ApiHitCounter::instance().resetForTesting();
        _tracker = std::make_unique<SatelliteTracker>(this, [sources = DataSources::shared()] { return sources->positions(); });
        _tracker->setStation(QStringLiteral("48.1,11.6"), station);
    }
    void cleanup()
    {
        _tracker.reset();
        _env.reset();
        _dataHome.reset();
        SatellitePositionFetcher::dispose();
    }

    // Computed here: positions twice a second and the ground track without a
    // positions request; one element request per satellite, counted; a
    // satellite without elements left out like a failed one, and asked for
    // again after one and five minutes (the next try is at 21).
    void computedHereAsksOnlyForElements()
    {
        enableOnly({"SO-50", "ISS", "AO-91"});
        computeHere({"SO-50", "ISS"});
        switchOn();
        QCOMPARE(_tracker->selectedSatellite(), QStringLiteral("ISS"));
        const QList<SatellitePosition> first = _tracker->positions();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(0).satelliteName, QStringLiteral("ISS"));
        _tracker->setShowGroundTrack(true);
        run(10 * 60 * 1000);

        QCOMPARE(_env->server.requestCount(), 5);
        QCOMPARE(requestsTo("tle"), 5);
        QCOMPARE(counted(), qint64(5));
        QCOMPARE(_tracker->groundTrackRequests(), 0);
        QCOMPARE(_tracker->positions().size(), 2);

        const SatellitePosition iss = *_tracker->selectedPosition();
        QCOMPARE(iss.timestamp, Clock::now());
        QVERIFY2(iss.altitude > 395 && iss.altitude < 425, qPrintable(QString::number(iss.altitude)));
        QVERIFY2(iss.velocity > 7.5 && iss.velocity < 7.8, qPrintable(QString::number(iss.velocity)));
        // The radius the alert and the framing use is the one of the outline drawn.
        const GeoPoint edge = CoordinateUtils::generateSatelliteFootprint(iss.position, iss.altitude).first();
        const double edgeDegrees = GreatCircle::calculateDistanceWithDateLine(iss.position, edge) / 6371 * 180 / M_PI;
        QVERIFY2(std::abs(edgeDegrees - iss.footprintRadius) < 0.01, qPrintable(QString::number(edgeDegrees)));
        // Ten minutes at about 7 km/s over the ground.
        const double moved = GreatCircle::calculateDistanceWithDateLine(first.at(0).position, iss.position);
        QVERIFY2(moved > 3500 && moved < 4800, qPrintable(QString::number(moved)));

        // The service's track shape: 90 minutes, a point every 10 seconds, from here on.
        QVERIFY(_tracker->groundTrack().has_value());
        const QList<GroundTrackPoint>& track = _tracker->groundTrack()->points;
        QCOMPARE(track.size(), 540);
        run(500);
        QVERIFY(GreatCircle::calculateDistanceWithDateLine(track.first().position, iss.position) < 100);
        for (qsizetype i = 1; i < track.size(); ++i) {
            const double step = GreatCircle::calculateDistanceWithDateLine(track.at(i - 1).position, track.at(i).position);
            QVERIFY2(step > 50 && step < 90, qPrintable(QString::number(step)));
        }
    }

    // The setting is followed at the next tick, both ways.
    void switchesSourceLive()
    {
        enableOnly({"ISS"});
        computeHere({"ISS"});
        switchOn();
        run(60 * 1000);
        QCOMPARE(requestsTo("positions"), 0);
        QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(false)));
        run(500);
        QCOMPARE(requestsTo("positions"), 1);
        QVERIFY(_tracker->orbitDetails() == std::nullopt);
        QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
        run(5 * 60 * 1000);
        QCOMPARE(requestsTo("positions"), 1);
        QCOMPARE(requestsTo("tle"), 1);
        QCOMPARE(counted(), qint64(2));
    }

    void noElementsAtAllEndsTrackingOnce()
    {
        enableOnly({"SO-50", "ISS"});
        computeHere({});
        QSignalSpy messages(_tracker.get(), &SatelliteTracker::messageRaised);
        switchOn();
        run(5000);
        QVERIFY(!_tracker->isTracking());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(), SatelliteTracker::noSatellitesText);
        QCOMPARE(requestsTo("tle"), 2);  // not asked again within the day
    }

    // Element age and range rate of the selected satellite; the range rate
    // is positive while the distance grows.
    void orbitDetailsOfTheSelection()
    {
        enableOnly({"ISS"});
        computeHere({"ISS"}, start.addDays(-3).addSecs(-6 * 3600));
        switchOn();
        double previousRange = _tracker->slantRange();
        int agreeing = 0;
        for (int i = 0; i < 20; ++i) {
            run(30 * 1000);
            const auto details = _tracker->orbitDetails();
            QVERIFY(details && details->rangeRateKmPerSecond);
            QVERIFY(std::abs(*details->rangeRateKmPerSecond) < 8);
            const double range = _tracker->slantRange();
            agreeing += (range > previousRange) == (*details->rangeRateKmPerSecond > 0);
            previousRange = range;
        }
        QVERIFY2(agreeing >= 18, qPrintable(QString::number(agreeing)));
        QVERIFY(std::abs(_tracker->orbitDetails()->elementAgeDays - (3.25 + 600.0 / 86400)) < 1e-6);
    }

    void noEnabledSatelliteEndsTrackingOnce()
    {
        enableOnly({});
        QSignalSpy messages(_tracker.get(), &SatelliteTracker::messageRaised);
        switchOn();
        run(1500);
        QVERIFY(_tracker->isTracking());
        QCOMPARE(messages.count(), 0);
        run(500);  // the fifth empty update
        QVERIFY(!_tracker->isTracking());
        run(5000);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(), SatelliteTracker::noSatellitesText);
    }

    void selectsIssFramesOnceAndCountsEveryRequest()
    {
        enableOnly({"SO-50", "ISS", "AO-91"});
        QSignalSpy framing(_tracker.get(), &SatelliteTracker::framingRequested);
        switchOn();
        QCOMPARE(_tracker->positions().size(), 3);
        QCOMPARE(_tracker->selectedSatellite(), QStringLiteral("ISS"));
        run(3 * 60 * 1000);
        QCOMPARE(framing.count(), 1);
        const auto framed = framing.first().first().value<SatelliteTracker::Framing>();
        QVERIFY(framed.zoom >= 1.5 && framed.zoom <= 8.0);
        QVERIFY(_env->server.requestCount() >= 3 * 3);  // a request per satellite every 55 s
        QCOMPARE(counted(), qint64(_env->server.requestCount()));
        QVERIFY(_tracker->slantRange() > 0);
        QCOMPARE(_tracker->directionArrow().size(), 3);
    }

    void disablingTheSelectedSatellite_data()
    {
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ISS has a position") << QStringList{"SO-50", "ISS", "AO-91"} << "ISS";
        QTest::newRow("first with a position") << QStringList{"SO-50", "AO-91"} << "SO-50";
    }
    void disablingTheSelectedSatellite()
    {
        QFETCH(QStringList, enabled);
        QFETCH(QString, expected);
        enableOnly(enabled + QStringList{"PO-101"});
        switchOn();
        _tracker->selectSatellite(QStringLiteral("PO-101"));
        QCOMPARE(_tracker->selectedSatellite(), QStringLiteral("PO-101"));
        enableOnly(enabled);
        run(500);
        QCOMPARE(_tracker->selectedSatellite(), expected);
    }

    // A satellite the service stops answering for is named without data and
    // loses its marker rather than keep its last place, also when it is the
    // only one (tracking goes on); after its pause it is asked again and,
    // answering, comes back.
    void satelliteWithoutData_data()
    {
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("silent");
        QTest::newRow("one of three") << QStringList{"ISS", "SO-50", "AO-91"} << "SO-50";
        QTest::newRow("the only one") << QStringList{"ISS"} << "ISS";
    }
    void satelliteWithoutData()
    {
        QFETCH(QStringList, enabled);
        QFETCH(QString, silent);
        const auto shown = [this] {
            QStringList names;
            for (const SatellitePosition& p : _tracker->positions())
                names << p.satelliteName;
            return names;
        };
        enableOnly(enabled);
        switchOn();
        QCOMPARE(shown(), enabled);
        QVERIFY(_tracker->withoutData().isEmpty());

        _env->server.setAnswerFor(noradOf(silent), FakeN2yoServer::Answer::withBody(R"({"info":{"satid":0}})"));
        run(60 * 1000);  // past the next request of every satellite
        QCOMPARE(_tracker->withoutData(), QStringList{silent});
        QVERIFY(!shown().contains(silent));
        QCOMPARE(shown().size(), enabled.size() - 1);
        QVERIFY(_tracker->isTracking());
        QVERIFY(_tracker->selectedSatellite() != silent);

        _env->server.setAnswerFor(noradOf(silent), FakeN2yoServer::Answer::model());
        run(4 * 60 * 1000);
        QCOMPARE(_tracker->withoutData(), QStringList{silent});  // still resting
        run(60 * 1000);
        QVERIFY(_tracker->withoutData().isEmpty());
        QCOMPARE(shown(), enabled);
    }

    // A save of the satellite settings reaches a running loop without
    // waiting for a tick: the new list is asked for at once, with the key
    // read anew (the old one is refused from now on).
    void savedSatelliteSettingsApplyAtOnce()
    {
        enableOnly({"SO-50"});
        switchOn();
        QCOMPARE(_tracker->positions().size(), 1);
        const QString newKey = QStringLiteral("NEW-KEY-5678");
        _env->setApiKey(newKey);
        _env->server.setValidKey(newKey);
        enableOnly({"SO-50", "AO-91"});

        QSignalSpy finished(_tracker.get(), &SatelliteTracker::positionUpdateFinished);
        SatelliteSettingsNotifier().notify();
        QVERIFY2(_tracker->isFetching(), "no update started on the save");
        QVERIFY(finished.wait(10000));
        QCOMPARE(_tracker->enabledSatellites(), (QStringList{"SO-50", "AO-91"}));
        QStringList names;
        for (const SatellitePosition& p : _tracker->positions())
            names << p.satelliteName;
        QCOMPARE(names, (QStringList{"SO-50", "AO-91"}));
        QVERIFY(_env->server.lastRequestPath().contains(newKey.toLatin1()));

        // Not tracking: a save starts nothing.
        _tracker->toggleTracking();
        SatelliteSettingsNotifier().notify();
        QVERIFY(!_tracker->isFetching());
    }

    void groundTrackAtMostEveryFourMinutes()
    {
        enableOnly({"ISS"});
        switchOn();
        _tracker->setShowGroundTrack(true);
        run(500);
        QTRY_VERIFY(_tracker->groundTrack().has_value());
        QCOMPARE(_tracker->groundTrackRequests(), 1);
        _tracker->setShowGroundTrack(false);
        _tracker->setShowGroundTrack(true);  // within four minutes: the shown track stays
        run(299 * 1000);
        QCOMPARE(_tracker->groundTrackRequests(), 1);
        run(1000);  // the 300-s timer
        QCOMPARE(_tracker->groundTrackRequests(), 2);
        _tracker->selectSatellite(QStringLiteral("ISS"));  // a new selection forgets the fetch time
        run(500);
        QCOMPARE(_tracker->groundTrackRequests(), 3);
        QTRY_VERIFY(_tracker->groundTrack().has_value());
    }

    void groundTrackWaitsAfterSwitchOrTap_data()
    {
        QTest::addColumn<bool>("tap");
        QTest::newRow("track switched on") << false;
        QTest::newRow("satellite tapped with the track shown") << true;
    }
    void groundTrackWaitsAfterSwitchOrTap()
    {
        QFETCH(bool, tap);
        enableOnly({"SO-50", "ISS"});
        switchOn();
        if (tap) {
            _tracker->setShowGroundTrack(true);
            run(500);
            QTRY_VERIFY(_tracker->groundTrack().has_value());
        }
        const int before = _tracker->groundTrackRequests();
        if (tap)
            _tracker->selectSatellite(QStringLiteral("SO-50"));
        else
            _tracker->setShowGroundTrack(true);
        Clock::advanceForTesting(299);
        QCOMPARE(_tracker->groundTrackRequests(), before);
        Clock::advanceForTesting(1);
        QTRY_COMPARE(_tracker->groundTrackRequests(), before + 1);
        QTRY_VERIFY(_tracker->groundTrack().has_value());
    }

    void pauseAndResume_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("tab hidden") << int(SatelliteTracker::Pause::Hidden);
        QTest::newRow("page covered") << int(SatelliteTracker::Pause::Covered);
    }
    void pauseAndResume()
    {
        QFETCH(int, reason);
        const auto pause = SatelliteTracker::Pause(reason);
        enableOnly({"ISS"});
        switchOn();
        _tracker->setShowGroundTrack(true);
        run(500);
        QTRY_VERIFY(_tracker->groundTrack().has_value());
        run(1500);
        _tracker->pause(pause);
        QVERIFY(!_tracker->isTracking() && !_tracker->showGroundTrack());
        const int requests = _env->server.requestCount();
        run(20 * 1000);
        QCOMPARE(_env->server.requestCount(), requests);
        _tracker->resume(pause == SatelliteTracker::Pause::Hidden ? SatelliteTracker::Pause::Covered
                                                                  : SatelliteTracker::Pause::Hidden);
        QVERIFY(!_tracker->isTracking());  // the other pause was not taken
        _tracker->resume(pause);
        QVERIFY(_tracker->isTracking() && _tracker->showGroundTrack());
        QCOMPARE(_tracker->positions().size(), 1);  // kept: no forced refresh
        QCOMPARE(_tracker->selectedSatellite(), QStringLiteral("ISS"));
    }

    void alertStartsUnderTheFootprintAndStopsWithTracking()
    {
        enableOnly({"ISS"});
        switchOn();
        const GeoPoint under = _tracker->selectedPosition()->position;
        _tracker->setStation(QStringLiteral("%1,%2").arg(under.latitude).arg(under.longitude), under);
        run(500);
        QVERIFY(_tracker->passAlert().isActive());
        QVERIFY(_tracker->slantRange() < 450);  // nearly overhead
        _tracker->toggleTracking();
        QVERIFY(!_tracker->passAlert().isActive());
        QCOMPARE(_tracker->elevation(), 0.0);
        QVERIFY(_tracker->directionArrow().isEmpty());
    }

    void budgetBeforeTracking_data()
    {
        QTest::addColumn<int>("satellites");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("text");  // empty: no question, tracking starts
        QTest::newRow("1 of 1000") << 1 << qint64(1000) << QString();
        QTest::newRow("7 of 1000 last two hours") << 7 << qint64(1000) << QString();
        QTest::newRow("the default 50")
            << 50 << qint64(1000)
            << u"Tracking 50 satellites through N2YO costs about 3350 requests an hour; the 1000 left of today's "
               "1000 last about 17 minutes. Computed on this computer, tracking costs one request per satellite a day."_s;
        QTest::newRow("8 of 1000")
            << 8 << qint64(1000)
            << u"Tracking 8 satellites through N2YO costs about 536 requests an hour; the 1000 left of today's 1000 "
               "last about 111 minutes."_s;
        QTest::newRow("1 of 1")
            << 1 << qint64(1)
            << u"Tracking 1 satellite through N2YO costs about 67 requests an hour; the 1 left of today's 1000 lasts "
               "less than a minute."_s;
        QTest::newRow("3 of none")
            << 3 << qint64(0)
            << u"Tracking 3 satellites through N2YO costs about 201 requests an hour; none of today's 1000 is left."_s;
        QTest::newRow("over the budget")
            << 3 << qint64(-40)
            << u"Tracking 3 satellites through N2YO costs about 201 requests an hour; none of today's 1000 is left."_s;
    }
    void budgetBeforeTracking()
    {
        QFETCH(int, satellites);
        QFETCH(qint64, remaining);
        QFETCH(QString, text);
        enableOnly(SatelliteData::satelliteNames().mid(0, satellites));
        QCoro::waitFor(ApiHitCounter::checkAndResetIfNeeded());
        QVERIFY(QCoro::waitFor(Settings::apiHitCounter.write(ApiHitCounter::dailyLimit - remaining)));
        QSignalSpy asked(_tracker.get(), &SatelliteTracker::budgetShortfall);

        _tracker->toggleTracking();
        QCOMPARE(_tracker->isTracking(), text.isEmpty());
        if (text.isEmpty())
            return;
        QCOMPARE(asked.count(), 1);
        QVERIFY2(asked.first().first().toString().startsWith(text), qPrintable(asked.first().first().toString()));
        QCOMPARE(_env->server.requestCount(), 0);

        // Tracking anyway starts at once, and the question is not asked again.
        switchOn();
        QVERIFY(_tracker->isTracking());
        QCOMPARE(asked.count(), 1);
    }

    // A count of an earlier day is none of today's; computed here, tracking
    // costs no positions requests and asks nothing.
    void budgetOfANewDayOrComputedHere()
    {
        enableOnly(SatelliteData::satelliteNames().mid(0, 5));
        QCoro::waitFor(ApiHitCounter::checkAndResetIfNeeded());
        QVERIFY(QCoro::waitFor(Settings::apiHitCounter.write(990)));
        QSignalSpy asked(_tracker.get(), &SatelliteTracker::budgetShortfall);
        Clock::advanceForTesting(24 * 3600 * 1000);
        _env->server.setNow(Clock::now());
        _tracker->toggleTracking();
        QVERIFY(_tracker->isTracking());
        _tracker->toggleTracking();

        Clock::advanceForTesting(-24 * 3600 * 1000);
        enableOnly(SatelliteData::satelliteNames());
        QVERIFY(QCoro::waitFor(Settings::computePassesLocally.write(true)));
        _tracker->toggleTracking();
        QVERIFY(_tracker->isTracking());
        QCOMPARE(asked.count(), 0);
    }

    // The figures of docs/PERFORMANCE.md: what one hour of tracking costs.
    void requestsOfOneHour_data()
    {
        QTest::addColumn<int>("satellites");
        QTest::newRow("1") << 1;
        QTest::newRow("10") << 10;
        // Each satellite costs the same whatever their number (the 10 show
        // it); the hour of all 50, the default selection, is the full run's.
        if (fullChecks())
            QTest::newRow("50") << 50;
    }
    void requestsOfOneHour()
    {
        QFETCH(int, satellites);
        const QStringList names = SatelliteData::satelliteNames().mid(0, satellites);
        enableOnly(names);
        switchOn();
        run(60 * 1000);  // buffers, caches and the server's log at their working size
        const qint64 rssBefore = residentKb();
        run(3540 * 1000);
        const int requests = _env->server.requestCount();
        qInfo("one hour of tracking %d satellites: %d positions requests; RSS %lld kB after the first minute, "
              "%lld kB after the hour",
              int(names.size()), requests, rssBefore, residentKb());
        QCOMPARE(counted(), qint64(requests));
        // The warning quotes this figure; it must stay what tracking really costs.
        QCOMPARE(requests, SatelliteTracker::requestsPerHour(int(names.size())));
    }
};

QTEST_GUILESS_MAIN(SatelliteTrackerTest)
#include "SatelliteTrackerTest.moc"
