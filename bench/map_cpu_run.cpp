// The "Map" tab as the operator leaves it running, on the wall clock, for
// bench/map-cpu-vs-gpredict.sh to read its CPU time from /proc: a 1200 × 800
// window showing the whole world, either tracking six satellites whose
// positions are computed here (element sets from the fake N2YO service on
// 127.0.0.1) or idle (the map shown, not tracking). It prints "measuring"
// once the view has settled (with its process id) and quits a little after the
// given seconds.
//
//   orbiqa_map_cpu_run tracking|idle seconds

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
#include "settings/Settings.h"
#include "tracking/SatelliteTracker.h"

#include <QApplication>
#include <QGeoPositionInfoSource>
#include <QTemporaryDir>
#include <QTimer>

#include <qcorotask.h>

#include <cstdio>

namespace {

int fail(const char* what)
{
    std::fprintf(stderr, "map-cpu-run: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"tracking" && args[1] != u"idle"))
        return fail("usage: orbiqa_map_cpu_run tracking|idle seconds");
    const bool tracking = args[1] == u"tracking";
    const int seconds = args[2].toInt();

    TempSettings settings;
    FakeTileServer tiles;
    FakeN2yoServer n2yo;
    QTemporaryDir tileCache;
    if (!tiles.start() || !n2yo.start())
        return fail("the loopback servers did not start");
    SettingsStore& store = settings.openStore();
    bool ok = QCoro::waitFor(store.setString(Settings::n2yoBaseUrl.key(), n2yo.baseUrl())) &&
              QCoro::waitFor(store.setString(Settings::n2yoApiKey.key(), QStringLiteral("BENCH-KEY"))) &&
              QCoro::waitFor(Settings::tileUrlLight.write(tiles.lightTemplate())) &&
              QCoro::waitFor(Settings::tileUrlDark.write(tiles.darkTemplate())) &&
              QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("JO62qm"))) &&
              QCoro::waitFor(Settings::computePassesLocally.write(true));
    const QStringList names = SatelliteData::satelliteNames().mid(0, 6);
    for (const QString& name : SatelliteData::satelliteNames())
        ok = ok && QCoro::waitFor(Settings::satellite(name).write(names.contains(name)));
    if (!ok)
        return fail("the settings could not be written");
    // Low orbits spread over the globe, as the six of a default module are.
    for (const QString& name : names)
        n2yo.serveElementSet(*SatelliteData::getNoradId(name), Clock::now().addDays(-1));

    TileLoader::Options tileOptions;
    tileOptions.cacheFolder = tileCache.path();
    GridLocatorPage page(std::make_unique<LocationService>(static_cast<QGeoPositionInfoSource*>(nullptr)), tileOptions);
    page.resize(1200, 800);
    page.show();
    if (!waitFor([&] { return page.isMapReady() && !page.isLoading(); }))
        return fail("the map did not open");
    if (tracking) {
        page.controlButton(QStringLiteral("toggle_iss"))->click();
        if (!waitFor(
                [&] { return page.tracker()->isTracking() && page.tracker()->positions().size() == names.size(); }))
            return fail("tracking did not start");
    }
    // The whole world across the window, as Gpredict's map shows it.
    waitFor([] { return false; }, 2000);
    page.mapView()->moveTo({20.0, 0.0}, 2.2);
    waitFor([&] { return page.mapView()->tileLoader().pendingCount() == 0; });
    waitFor([] { return false; }, 2000);
    std::printf("measuring %lld\n", QCoreApplication::applicationPid());
    std::fflush(stdout);
    // A little longer than the measurement, which the script times itself.
    QTimer::singleShot((seconds + 3) * 1000, &app, &QApplication::quit);
    return app.exec();
}
