// The map draws a frame on every step of a pan and rebuilds the grid overlay
// at every move end: one 1920 × 1080 frame with tiles in memory, the grid
// with its labels and three markers must stay within 8 ms, and a grid
// build within 1 ms at any zoom.

#include "map/GridOverlay.h"
#include "map/MapCamera.h"
#include "map/TileCoverage.h"
#include "map/TileDiskCache.h"
#include "map/TileSource.h"
#include "map/ui/MapLayerOrder.h"
#include "map/ui/MapView.h"
#include "map/ui/SatelliteLayers.h"
#include "geo/GreatCircle.h"
#include "tracking/TrackGeometry.h"

#include "WidgetBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

constexpr QSize frameSize(1920, 1080);

QByteArray generatedTile(TileId tile)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xEF, 0xE9));
    QPainter painter(&image);
    painter.setPen(QColor(0xAA, 0xD3, 0xDF));
    for (int i = 0; i < 256; i += 16 + tile.x % 7)
        painter.drawLine(0, i, 255, 255 - i);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

MapMarker stationMarker(const QString& id, GeoPoint at, QColor color)
{
    MapMarker marker;
    marker.id = id;
    marker.position = at;
    marker.size = {25, 35};
    marker.paint = [color](QPainter& painter, const QRectF& rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(color);
        painter.setPen(QPen(QColor(255, 255, 255, 128), 2));
        painter.drawEllipse(QRectF(rect.center() - QPointF(10, 10), QSizeF(20, 20)));
    };
    return marker;
}

MapLayer gridLayer(const MapCamera& camera)
{
    const GridOverlay overlay = GridOverlay::build(camera.visibleBounds(), camera.zoom());
    MapLayer layer;
    layer.polylines = overlay.lines;
    for (const GridLabel& label : overlay.labels)
        layer.markers.append(label.toMarker());
    return layer;
}

// A 1920 × 1080 view showing `camera` with its tiles decoded in memory: they
// were on disk already, fresh, so the view never reaches the (closed) port.
std::unique_ptr<MapView> viewWithTiles(const QTemporaryDir& cache, const MapCamera& camera)
{
    const TileSource source = TileSource::forTheme(false, QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
    {
        TileDiskCache disk(cache.path());
        for (const TileId tile : TileCoverage::tiles(camera))
            disk.store(source.url(tile), generatedTile(tile), {{"Cache-Control", "max-age=86400"}},
                       QDateTime::currentDateTimeUtc());
    }
    TileLoader::Options options;
    options.cacheFolder = cache.path();
    auto view = std::make_unique<MapView>(options);
    view->setFadeDuration({});
    view->setTileSource(source);
    view->resize(frameSize);
    view->show();
    view->moveTo(camera.center(), camera.zoom());
    QElapsedTimer waited;
    waited.start();
    while (view->tileLoader().pendingCount() > 0 && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return view;
}

void BM_MapFrame1920x1080Zoom5(benchmark::State& state)
{
    QTemporaryDir cache;
    const MapCamera camera({50.0, 10.0}, 5.0, frameSize);
    const std::unique_ptr<MapView> view = viewWithTiles(cache, camera);
    const MapLayer grid = gridLayer(view->camera());
    view->setLayer(2, grid);
    view->setLayer(9, {{},
                       {},
                       {stationMarker(QStringLiteral("qth"), {50.1, 8.7}, QColor(244, 67, 54, 178)),
                        stationMarker(QStringLiteral("pin"), {48.1, 11.6}, QColor(255, 152, 0, 178)),
                        stationMarker(QStringLiteral("you"), {52.5, 13.4}, QColor(0x36, 0x65, 0xF4, 178))}});
    QImage frame(frameSize, QImage::Format_ARGB32_Premultiplied);
    int drawnTiles = 0;
    for (const TileId tile : TileCoverage::tiles(view->camera()))
        drawnTiles += view->tileLoader().image(tile) ? 1 : 0;
    // Panning moves the camera a little every frame.
    double step = 0.0;
    for (auto _ : state) {
        step = step > 0.5 ? 0.0 : step + 0.01;
        view->moveTo({50.0, 10.0 + step}, 5.0);
        view->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["tiles"] = drawnTiles;
    state.counters["labels"] = double(grid.markers.size());
    state.counters["lines"] = double(grid.polylines.size());
}

void BM_GridOverlayBuild(benchmark::State& state)
{
    const double zoom = double(state.range(0)) / 2.0;
    const MapCamera camera({50.0, 10.0}, zoom, frameSize);
    const GeoBounds bounds = camera.visibleBounds();
    qsizetype labels = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        const GridOverlay overlay = GridOverlay::build(bounds, zoom);
        labels = overlay.labels.size();
        lines = overlay.lines.size();
        benchmark::DoNotOptimize(overlay.lines.constData());
    }
    state.counters["labels"] = double(labels);
    state.counters["lines"] = double(lines);
}

// Fifty satellites spread over the world, moved along a little per update.
QList<SatellitePosition> fiftySatellites(double step)
{
    QList<SatellitePosition> positions;
    for (int i = 0; i < 50; ++i) {
        SatellitePosition p;
        p.satelliteName = i == 0 ? QStringLiteral("ISS") : QStringLiteral("SAT-%1 (S%1)").arg(i);
        p.position = {-60.0 + (i % 10) * 13.0, GreatCircle::wrapLongitude(-175.0 + (i / 10) * 72.0 + i + step)};
        p.altitude = 400.0 + 10 * i;
        p.velocity = 7.6;
        p.footprintRadius = 20.0;
        p.timestamp = QDateTime::currentDateTimeUtc();
        positions.append(p);
    }
    return positions;
}

GroundTrack issTrack()
{
    GroundTrack track;
    for (int i = 0; i < 90; ++i)
        track.points.append(
            GroundTrackPoint{{51.6 * std::sin(i * 0.07), GreatCircle::wrapLongitude(-175.0 + i * 4.0)}});
    return track;
}

// One position update as the page makes it: the four satellite layers built
// and handed to the view (which projects them and draws the marker sprites).
void setSatelliteLayers(MapView& view, const QList<SatellitePosition>& positions, double zoom)
{
    const GeoPoint station{52.5, 13.4};
    view.setLayer(MapLayerOrder::satelliteMarkers, SatelliteLayers::markers(positions, QStringLiteral("ISS"), zoom));
    view.setLayer(MapLayerOrder::footprints, SatelliteLayers::footprints(positions, zoom));
    view.setLayer(MapLayerOrder::groundTrack, SatelliteLayers::groundTrack(issTrack(), QStringLiteral("ISS")));
    view.setLayer(
        MapLayerOrder::directionArrow,
        SatelliteLayers::directionArrow(TrackGeometry::directionalArrow(station, positions[0].position), 12.0));
}

void BM_TrackingUpdate50Satellites(benchmark::State& state)
{
    MapView view(TileLoader::Options{});
    view.setTileSource(TileSource::forTheme(false, QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png")));
    view.resize(frameSize);
    view.show();
    view.moveTo({30.0, 10.0}, 3.0);
    double step = 0.0;
    for (auto _ : state) {
        step += 0.05;
        setSatelliteLayers(view, fiftySatellites(step), 3.0);
    }
}

// A 1920 × 1080 view at zoom 3 with its tiles in memory, the grid and the
// fifty satellites' layers.
std::unique_ptr<MapView> trackingView(const QTemporaryDir& cache)
{
    auto view = viewWithTiles(cache, MapCamera({30.0, 10.0}, 3.0, frameSize));
    view->setLayer(MapLayerOrder::gridLines, gridLayer(view->camera()));
    setSatelliteLayers(*view, fiftySatellites(0.0), 3.0);
    return view;
}

// Renders the tracking view once per iteration, after change(view).
template <typename Change>
void renderTrackingFrames(benchmark::State& state, const Change& change)
{
    QTemporaryDir cache;
    const std::unique_ptr<MapView> view = trackingView(cache);
    QImage frame(frameSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        change(*view);
        view->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_TrackingFrame1920x1080With50Satellites(benchmark::State& state)
{
    double step = 0.0;
    renderTrackingFrames(state, [&](MapView& view) {
        step = step > 0.5 ? 0.0 : step + 0.01;
        view.moveTo({30.0, 10.0 + step}, 3.0);
    });
}

// What the operator waits for after each position update: the layers rebuilt
// and the first frame drawn with them (outlines projected and simplified anew).
void BM_TrackingUpdateThenFrame50Satellites(benchmark::State& state)
{
    double step = 0.0;
    renderTrackingFrames(state, [&](MapView& view) {
        step += 0.05;
        setSatelliteLayers(view, fiftySatellites(step), 3.0);
    });
}

}  // namespace

BENCHMARK(BM_TrackingUpdate50Satellites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackingFrame1920x1080With50Satellites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackingUpdateThenFrame50Satellites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFrame1920x1080Zoom5)->Unit(benchmark::kMillisecond);
// Zoom 0.5 to 15 in steps of 0.5 (range is twice the zoom), the level boundaries included.
BENCHMARK(BM_GridOverlayBuild)->DenseRange(1, 30, 1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
