// Grid hunting on the map: reading the worked squares of a 20 000-contact
// log must stay within 30 ms (it runs on a worker, yet a refresh waits for
// it), and a 1920 × 1080 frame with 2 000 worked-square markers and both
// coverage rings within the map's 8-ms frame.

#include "map/GridHuntersManager.h"
#include "map/MapCamera.h"
#include "map/TileSource.h"
#include "map/ui/MapView.h"
#include "qso/QsoLogFile.h"
#include "qso/QsoStorageManager.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include "WidgetBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QCoroTask>
#include <QImage>
#include <QTemporaryDir>

namespace {

constexpr QSize frameSize(1920, 1080);

// Square number i of the 18 × 18 × 100 there are, spread over the world.
QString square(int i)
{
    const int field = i % 324;
    const int digits = (i / 324) % 100;
    return QString(QChar(u'A' + field % 18)) + QChar(u'A' + field / 18) + QChar(u'0' + digits % 10) +
           QChar(u'0' + digits / 10);
}

void BM_WorkedSquaresOf20000Contacts(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("qso_log.json"));
    QList<QsoRecord> records;
    for (int i = 0; i < 20000; ++i) {
        QsoRecord record;
        record.callsign = QStringLiteral("DL%1ABC").arg(i % 10);
        record.satellite = QStringLiteral("SO-50");
        record.qsoDate =
            QStringLiteral("2026%1%2").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
        record.timeOn = QStringLiteral("12:34:56");
        record.mode = QStringLiteral("FM");
        // About 2 000 squares, each worked about ten times, in lower case.
        record.grid = square((i * 7) % 2000).toLower() + QStringLiteral("ab");
        record.myGrid = QStringLiteral("JN58td");
        // As the New QSO page stores it: a log without timestamps would time
        // the clock read that stands in for each missing one.
        record.timestamp = QsoDateTime::fromDateTime(
            QDateTime(QDate(2016, 1, 1).addDays(i / 5), QTime(12, 0, 0, i % 1000)));
        records.append(record);
    }
    QsoLogFile::write(path, records);
    qsizetype squares = 0;
    for (auto _ : state) {
        const QStringList worked = GridHuntersManager::readWorkedSquares(path);
        squares = worked.size();
        benchmark::DoNotOptimize(worked.constData());
    }
    state.counters["squares"] = double(squares);
}

void BM_FrameWith2000WorkedSquaresAndRings(benchmark::State& state)
{
    QTemporaryDir settingsFolder;
    SettingsStore::resetForTesting(settingsFolder.path(), QStringLiteral("orbiqa-bench"));
    QCoro::waitFor(SettingsStore::instance().open());
    QCoro::waitFor(Settings::gridHuntingEnabled.write(true));
    QCoro::waitFor(Settings::placeWorkedGrids.write(true));
    QCoro::waitFor(Settings::placeCoverageCircles.write(true));
    QCoro::waitFor(Settings::defaultGridLocation.write(QStringLiteral("JN58td")));

    QTemporaryDir logFolder;
    QList<QsoRecord> records;
    for (int i = 0; i < 2000; ++i) {
        QsoRecord record;
        record.grid = square(i);
        records.append(record);
    }
    QsoLogFile::write(logFolder.filePath(QStringLiteral("qso_log.json")), records);
    QsoStorageManager::setFolderForTesting(logFolder.path());

    GridHuntersManager& manager = GridHuntersManager::instance();
    QCoro::waitFor(manager.refresh());
    const double zoom = double(state.range(0));
    // No tiles: the frame's cost here is the two layers alone, and nothing
    // leaves the machine (the port is closed) or lands in the real cache.
    QTemporaryDir cache;
    TileLoader::Options options;
    options.cacheFolder = cache.path();
    MapView view(options);
    view.setTileSource(TileSource::forTheme(false, QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png")));
    view.setFadeDuration({});
    view.resize(frameSize);
    view.show();
    view.moveTo({30.0, 11.0}, zoom);
    view.setLayer(3, MapLayer{manager.buildCoverageCircles(true, zoom), {}, {}});
    view.setLayer(8, MapLayer{{}, {}, manager.buildWorkedGridMarkers(true, zoom)});
    QImage frame(frameSize, QImage::Format_ARGB32_Premultiplied);
    double step = 0.0;
    for (auto _ : state) {
        // Panning moves the camera a little every frame.
        step = step > 0.5 ? 0.0 : step + 0.01;
        view.moveTo({30.0, 11.0 + step}, zoom);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["markers"] = double(manager.workedGrids().size());
    manager.clear();
    QsoStorageManager::setFolderForTesting({});
}

}  // namespace

// Zoom 2 shows the whole world (every marker and both rings whole); zoom 5 a
// region with both rings cut by the view.
BENCHMARK(BM_WorkedSquaresOf20000Contacts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWith2000WorkedSquaresAndRings)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
