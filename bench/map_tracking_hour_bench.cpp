// One hour of satellite tracking on the "Map" tab, on virtual time: the page
// with its layers and details panel, 50 satellites from the fake N2YO server,
// a frame drawn after every tenth update. Memory must not grow with the updates, so
// the resident set is read after the first sixth of the run (buffers, caches
// and tiles at their working size) and again at its end.
//
// --tracking_minutes=N runs N minutes of virtual time instead of 60 (the test
// suite's single pass runs a few).

#include "EventLoopWait.h"
#include "FakeN2yoServer.h"
#include "FakeTileServer.h"
#include "TempSettings.h"

#include "catalogue/SatelliteData.h"
#include "core/Clock.h"
#include "location/LocationService.h"
#include "map/ui/GridLocatorPage.h"
#include "map/ui/MapControlButton.h"
#include "map/ui/MapView.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/SatellitePositionFetcher.h"
#include "settings/Settings.h"
#include "tracking/SatelliteTracker.h"

#include "WidgetBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QTemporaryDir>
#include <QTimeZone>

#include <qcorotask.h>

#include <cstdio>

namespace {

const QDateTime start(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());
int trackingMinutes = 60;

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

class TrackingHour
{
public:
    bool open()
    {
        if (!_tiles.start() || !_n2yo.start())
            return false;
        SettingsStore& store = _settings.openStore();
        bool ok = QCoro::waitFor(store.setString(Settings::n2yoBaseUrl.key(), _n2yo.baseUrl())) &&
                  QCoro::waitFor(store.setString(Settings::n2yoApiKey.key(), QStringLiteral("BENCH-KEY"))) &&
                  QCoro::waitFor(Settings::tileUrlLight.write(_tiles.lightTemplate())) &&
                  QCoro::waitFor(Settings::tileUrlDark.write(_tiles.darkTemplate())) &&
                  QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("JO62qm")));
        const QStringList names = SatelliteData::satelliteNames().mid(0, 50);
        for (const QString& name : SatelliteData::satelliteNames())
            ok = ok && QCoro::waitFor(Settings::satellite(name).write(names.contains(name)));
        if (!ok)
            return false;
        Clock::setForTesting(start);
        _n2yo.setNow(start);
        ApiHitCounter::instance().resetForTesting();
        SatellitePositionFetcher::dispose();

        TileLoader::Options tiles;
        tiles.cacheFolder = _tileCache.path();
        // A desktop without a location source: the station observes.
        _page = std::make_unique<GridLocatorPage>(
            std::make_unique<LocationService>(static_cast<QGeoPositionInfoSource*>(nullptr)), tiles);
        _page->mapView()->setFadeDuration(std::chrono::milliseconds(0));
        _page->resize(1000, 700);
        _page->show();
        if (!waitFor([this] { return _page->isMapReady() && !_page->isLoading(); }))
            return false;
        _page->controlButton(QStringLiteral("toggle_iss"))->click();
        return waitFor([this] { return !_page->tracker()->isFetching(); }) && _page->tracker()->isTracking();
    }

    // Position ticks of virtual time, each update awaited; a frame is drawn
    // after every tenth (drawing all 7 200 takes most of an hour on a busy
    // machine, and a frame keeps nothing of the ones before but the view's
    // caches, which every tenth frame exercises as well).
    bool run(qint64 ms)
    {
        for (qint64 done = 0; done < ms; done += 500) {
            _n2yo.setNow(Clock::now().addMSecs(500));
            Clock::advanceForTesting(500);
            if (!waitFor([this] { return !_page->tracker()->isFetching(); }))
                return false;
            if (++_ticks % 10 == 0)
                _page->mapView()->repaint();
        }
        return _page->tracker()->isTracking();
    }

    int requests() const { return _n2yo.requestCount(); }
    qsizetype serverLogBytes() const
    {
        qsizetype bytes = 0;
        for (const QByteArray& path : _n2yo.requestPaths())
            bytes += path.size();
        return bytes;
    }
    int satellites() const { return int(_page->tracker()->positions().size()); }

    ~TrackingHour()
    {
        _page.reset();
        SatellitePositionFetcher::dispose();
        Clock::resetForTesting();
    }

private:
    TempSettings _settings;
    FakeTileServer _tiles;
    FakeN2yoServer _n2yo;
    QTemporaryDir _tileCache;
    std::unique_ptr<GridLocatorPage> _page;
    qint64 _ticks = 0;
};

void BM_MapPageTrackingHour50Satellites(benchmark::State& state)
{
    for (auto _ : state) {
        TrackingHour hour;
        if (!hour.open()) {
            state.SkipWithError("the map page did not start tracking");
            return;
        }
        const qint64 atStart = residentKb();
        const qint64 total = qint64(trackingMinutes) * 60 * 1000;
        const qint64 warmUp = total / 6;
        if (!hour.run(warmUp)) {
            state.SkipWithError("tracking stopped in the first minutes");
            return;
        }
        const qint64 before = residentKb();
        const int requestsBefore = hour.requests();
        const qsizetype logBefore = hour.serverLogBytes();
        // The resident set along the way, to tell a steady growth from a step.
        for (int part = 1; part <= 5; ++part) {
            if (!hour.run(warmUp)) {
                state.SkipWithError("tracking stopped during the run");
                return;
            }
            std::fprintf(stderr, "after %.1f min of tracking: RSS %lld kB\n", double(part + 1) * double(warmUp) / 60000.0,
                         residentKb());
        }
        const qint64 after = residentKb();
        state.counters["minutes"] = trackingMinutes;
        state.counters["satellites"] = hour.satellites();
        state.counters["requests"] = hour.requests();
        state.counters["rss_start_MB"] = double(atStart) / 1024.0;
        state.counters["rss_warm_MB"] = double(before) / 1024.0;
        state.counters["rss_end_MB"] = double(after) / 1024.0;
        state.counters["growth_kB"] = double(after - before);
        state.counters["requests_after_warm_up"] = requestsBefore;
        // The fake server keeps every request's path; that part of the growth is the fixture's.
        state.counters["server_log_kB"] = double(hour.serverLogBytes() - logBefore) / 1024.0;
    }
}
BENCHMARK(BM_MapPageTrackingHour50Satellites)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // Our own flag first, so that the library sees only its own.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--tracking_minutes="))
            trackingMinutes = qMax(1, arg.mid(19).toInt());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return runWidgetBenchmarks(argc, argv);
}
