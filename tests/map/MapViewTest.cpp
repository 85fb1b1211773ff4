// The map view driven as the operator drives it, drawing tiles from a local
// tile server; pictures of it with the grid land in test-output/map.

#include "FakeTileServer.h"

#include "core/GlobalData.h"
#include "geo/CoordinateUtils.h"
#include "kit/ThemeColors.h"
#include "map/GridOverlay.h"
#include "map/MercatorProjection.h"
#include "map/ui/MapPainter.h"
#include "map/ui/MapView.h"
#include "platform/UrlLauncher.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using namespace std::chrono_literals;

namespace {

// True when a and b differ by at most tolerance, bounds included; the tests compare projected
// screen points this way because a round trip through geo coordinates rarely gives exactly the
// same double.
bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// Builds a 20×20 marker painted as a filled circle with a white ring; the paint lambda captures
// the colour by value, so the marker keeps it after this returns. No look is set, so tests of
// picture reuse set one themselves.
MapMarker dot(const QString& id, GeoPoint at, QColor color)
{
    MapMarker marker;
    marker.id = id;
    marker.position = at;
    marker.size = {20, 20};
    marker.paint = [color](QPainter& painter, const QRectF& rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(color);
        painter.setPen(QPen(Qt::white, 2));
        // Inset by one pixel so that the 2 px white pen, centred on the ellipse's edge, stays
        // inside the marker's rectangle.
        painter.drawEllipse(rect.adjusted(1, 1, -1, -1));
    };
    return marker;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Both counters start empty and only grow; a test creates the counter after the paints it
    // wants to ignore and reads it after processing events.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    // Union of every paint event's region, so a test can bound how much of the widget was redrawn,
    // not just how often.
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // Returning false lets the widget still handle each paint event; the counter only watches.
        return false;
    }
};

// A snapshot of the grid for the camera at call time: its lines become polylines and its labels
// markers, with no polygons. After a later move it no longer matches the view, so callers build it
// after moveTo.
MapLayer gridLayer(const MapView& view)
{
    const GridOverlay overlay = GridOverlay::build(view.visibleBounds(), view.camera().zoom());
    MapLayer layer;
    layer.polylines = overlay.lines;
    for (const GridLabel& label : overlay.labels)
        layer.markers.append(label.toMarker());
    return layer;
}

}  // namespace

// init gives each slot a fresh tile server and cache folder; a slot calls showView to get _view.
// Each slot with a _data twin runs once per row that twin adds.
class MapViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void pictures_data();
    void pictures();
    void failedTilesShowPlaceholdersWithoutARequestStorm();
    void parentTileStandsInWhileChildrenLoad();
    void dragPans();
    void wheelZoomsAroundThePointer();
    void doubleClickZoomsIn();
    void keys_data();
    void keys();
    void rightDragRotates();
    void pageMovesAreNotMoveEnds();
    void tapsReportThePlaceAndTheMarker();
    void markerPictureReusedOnlyForItsLook_data();
    void markerPictureReusedOnlyForItsLook();
    void attributionOpensTheCopyrightPages_data();
    void attributionOpensTheCopyrightPages();
    void largeShapesLookDrawnWhole_data();
    void largeShapesLookDrawnWhole();
    void scaledPicturesLookDrawnWhole_data();
    void scaledPicturesLookDrawnWhole();
    void layersRepaintOnlyForMovesThatShow_data();
    void layersRepaintOnlyForMovesThatShow();
    void movedLayerRepaintsWhereItWasAndIs_data();
    void movedLayerRepaintsWhereItWasAndIs();

private:
    void showView(bool dark = false);
    void waitForTiles();

    // Serves tiles on a local port and counts requests per path, so tests can check how often a
    // tile was fetched.
    std::unique_ptr<FakeTileServer> _server;
    // Removed with its files when reset, so no test sees tiles another test cached.
    std::unique_ptr<QTemporaryDir> _cache;
    // Null until showView; reset first in cleanup.
    std::unique_ptr<MapView> _view;
};

// The global dark flag is reset before each slot because showView and the theme read it; the slot
// stops at once if the server cannot start.
void MapViewTest::init()
{
    isDarkMode = false;
    _server = std::make_unique<FakeTileServer>();
    QVERIFY(_server->start());
    _cache = std::make_unique<QTemporaryDir>();
}

void MapViewTest::cleanup()
{
    // The view goes first, while the server it fetches from still exists.
    _view.reset();
    _server.reset();
    isDarkMode = false;
    // Dropping the hook matters: the attribution test's hook captures a list local to that slot by
    // reference.
    UrlLauncher::setOpenHookForTesting({});
}

// Sets the global dark flag before the view is built, picks the theme's URL template from the
// server and waits for ready; the slot fails if the view never gets ready or its camera's viewport
// is not the 1200×800 widget size.
void MapViewTest::showView(bool dark)
{
    isDarkMode = dark;
    TileLoader::Options options;
    options.cacheFolder = _cache->path();
    _view = std::make_unique<MapView>(options);
    // With no fade, a tile is drawn at full opacity as soon as it arrives, so a grab right after
    // loading is not caught part way in.
    _view->setFadeDuration(0ms);
    _view->setTileSource(TileSource::forTheme(dark, dark ? _server->darkTemplate() : _server->lightTemplate()));
    _view->resize(1200, 800);
    // The spy is made before show so that a ready emitted during show is still counted.
    QSignalSpy ready(_view.get(), &MapView::ready);
    _view->show();
    QVERIFY(ready.wait());
    QVERIFY(_view->isReady());
    QCOMPARE(_view->camera().viewport(), QSizeF(1200, 800));
}

void MapViewTest::waitForTiles()
{
    // Polls until no tile request is outstanding, failing the slot after 20 s.
    QTRY_COMPARE_WITH_TIMEOUT(_view->tileLoader().pendingCount(), 0, 20000);
}

// Six rows: each theme at world, country and city scale; the fractional zooms draw tiles scaled
// between levels.
void MapViewTest::pictures_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<GeoPoint>("center");
    QTest::addColumn<double>("zoom");
    for (const bool dark : {false, true}) {
        const char* theme = dark ? "dark" : "light";
        QTest::addRow("%s world", theme) << dark << GeoPoint{20, 0} << 1.5;
        QTest::addRow("%s country", theme) << dark << GeoPoint{51, 10} << 5.5;
        QTest::addRow("%s city", theme) << dark << GeoPoint{52.52, 13.405} << 11.5;
    }
}

void MapViewTest::pictures()
{
    QFETCH(bool, dark);
    QFETCH(GeoPoint, center);
    QFETCH(double, zoom);
    showView(dark);
    _view->moveTo(center, zoom);
    // Built after the move so the grid covers the new bounds; grid and dot sit in separate layers
    // so either can be replaced alone.
    _view->setLayer(2, gridLayer(*_view));
    // The braces fill a MapLayer in order polygons, polylines, markers, here one translucent red
    // dot and nothing else.
    _view->setLayer(9, {{}, {}, {dot(QStringLiteral("qth"), {52.52, 13.405}, QColor(244, 67, 54, 178))}});
    waitForTiles();
    const QImage picture = _view->grab().toImage();
    QDir().mkpath(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map"));
    // A tag such as "dark city" becomes "dark_city", giving MapView_dark_city.png.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    QVERIFY(picture.save(QStringLiteral(ORBIQA_TEST_OUTPUT_DIR "/map/MapView_%1.png").arg(name)));

    // Tiles are drawn (not the bare backdrop) and every tile was asked for once.
    QVERIFY(picture.pixelColor(300, 420) != ThemeColors::mapBackgroundColor());
    // No path was fetched twice despite the move, the two layers and the grab.
    for (const QString& path : _server->requestedPaths())
        QCOMPARE(_server->requestCountFor(path), 1);
}

// In NotFound mode every tile request fails; failed tiles must not be asked for again on each move
// or paint, and they show the placeholder colour rather than the bare backdrop.
void MapViewTest::failedTilesShowPlaceholdersWithoutARequestStorm()
{
    _server->setMode(FakeTileServer::Mode::NotFound);
    showView();
    _view->moveTo({48, 11}, 6.0);
    waitForTiles();
    const int asked = _server->requestCount();
    QVERIFY(asked > 0);
    // Small moves and repaints keep the same tiles in view.
    for (int i = 0; i < 5; ++i) {
        _view->moveTo({48 + i * 0.01, 11}, 6.0);
        // grab renders the widget at once, so each step also paints and could trigger fetches.
        _view->grab();
    }
    waitForTiles();
    QCOMPARE(_server->requestCount(), asked);
    const QImage picture = _view->grab().toImage();
    // Compared by rgb only, so alpha does not matter.
    QCOMPARE(picture.pixelColor(600, 400).rgb(), ThemeColors::mapTilePlaceholderColor().rgb());
}

void MapViewTest::parentTileStandsInWhileChildrenLoad()
{
    showView();
    _view->moveTo({48, 11}, 4.0);
    waitForTiles();
    // From here the server never answers, so every zoom-5 request stays pending; the pendingCount
    // check proves the grab below comes before any child tile.
    _server->setMode(FakeTileServer::Mode::Never);
    _view->moveTo({48, 11}, 5.0);
    QVERIFY(_view->tileLoader().pendingCount() > 0);
    // No zoom-5 tile has come; the zoom-4 tiles fill the view, scaled up.
    const QImage picture = _view->grab().toImage();
    // Two opposite corners and the centre, so the whole view is covered by the scaled parents.
    for (const QPoint at : {QPoint(10, 10), QPoint(600, 400), QPoint(1190, 790)})
        QVERIFY(picture.pixelColor(at) != ThemeColors::mapBackgroundColor());
}

void MapViewTest::dragPans()
{
    showView();
    _view->moveTo({48, 11}, 6.0);
    // Copied before the drag so the grabbed point is found in the old camera.
    const MapCamera before = _view->camera();
    QSignalSpy ended(_view.get(), &MapView::moveEnded);
    QTest::mousePress(_view.get(), Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(_view.get(), QPoint(650, 420));
    QTest::mouseMove(_view.get(), QPoint(700, 450));
    // The gesture moves by (100, 50) pixels in two steps and must end in exactly one moveEnded,
    // not one per mouse move.
    QTest::mouseRelease(_view.get(), Qt::LeftButton, {}, QPoint(700, 450));
    // What was under the press is now under the release.
    const GeoPoint grabbed = before.screenToGeo({600, 400});
    const QPointF now = _view->camera().geoToScreen(grabbed);
    QVERIFY(near(now.x(), 700, 1e-6) && near(now.y(), 450, 1e-6));
    QCOMPARE(ended.size(), 1);
}

void MapViewTest::wheelZoomsAroundThePointer()
{
    showView();
    _view->moveTo({48, 11}, 6.0);
    const QPointF pointer(900, 200);
    const GeoPoint under = _view->camera().screenToGeo(pointer);
    QSignalSpy ended(_view.get(), &MapView::moveEnded);
    for (int notch = 0; notch < 2; ++notch) {
        // An angle delta of 120 is one standard wheel notch; two notches take zoom 6 to 7, so each
        // notch is half a level.
        QWheelEvent wheel(pointer, _view->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(_view.get(), &wheel);
    }
    // Exact comparison: two half steps must add up to 7.0 with no drift.
    QCOMPARE(_view->camera().zoom(), 7.0);
    const QPointF now = _view->camera().geoToScreen(under);
    QVERIFY(near(now.x(), pointer.x(), 1e-6) && near(now.y(), pointer.y(), 1e-6));
    // One move end once the wheel rests, not one per notch.
    QVERIFY(ended.wait());
    QCOMPARE(ended.size(), 1);
}

void MapViewTest::doubleClickZoomsIn()
{
    showView();
    _view->moveTo({48, 11}, 6.0);
    const QPoint pointer(300, 600);
    const GeoPoint under = _view->camera().screenToGeo(pointer);
    // The signal carries the final camera as its first argument; a double click goes up one whole
    // level and keeps the point under the pointer fixed.
    QSignalSpy ended(_view.get(), &MapView::doubleTapZoomEnded);
    QTest::mouseDClick(_view.get(), Qt::LeftButton, {}, pointer);
    QVERIFY(ended.wait());
    QCOMPARE(ended.first().first().value<MapCamera>().zoom(), 7.0);
    QCOMPARE(_view->camera().zoom(), 7.0);
    const QPointF now = _view->camera().geoToScreen(under);
    QVERIFY(near(now.x(), pointer.x(), 1e-6) && near(now.y(), pointer.y(), 1e-6));
}

void MapViewTest::keys_data()
{
    // Start is zoom 6 turned 30°: + and − step one level, N turns to 0°, Shift+Right adds 15°, Up
    // pans without changing zoom or rotation.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("rotation");
    // The pan columns hold the expected sign, −1, 0 or 1, of each change of the centre.
    QTest::addColumn<int>("longitudeChange");  // sign
    QTest::addColumn<int>("latitudeChange");
    QTest::newRow("+") << int(Qt::Key_Plus) << Qt::KeyboardModifiers() << 7.0 << 30.0 << 0 << 0;
    QTest::newRow("−") << int(Qt::Key_Minus) << Qt::KeyboardModifiers() << 5.0 << 30.0 << 0 << 0;
    QTest::newRow("N resets north") << int(Qt::Key_N) << Qt::KeyboardModifiers() << 6.0 << 0.0 << 0 << 0;
    QTest::newRow("Shift+Right turns") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 6.0 << 45.0
                                       << 0 << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 6.0 << 30.0 << -1 << 1;
}

void MapViewTest::keys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(double, zoom);
    QFETCH(double, rotation);
    QFETCH(int, longitudeChange);
    QFETCH(int, latitudeChange);
    showView();
    // Starting turned gives N something to reset and makes Up's pan change longitude as well as
    // latitude.
    _view->moveTo({48, 11}, 6.0, 30.0);
    const GeoPoint before = _view->camera().center();
    QSignalSpy ended(_view.get(), &MapView::moveEnded);
    QTest::keyClick(_view.get(), Qt::Key(key), modifiers);
    // Compared without waiting: each key's move end is already emitted when keyClick returns.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(_view->camera().zoom(), zoom);
    QCOMPARE(_view->camera().rotation(), rotation);
    const GeoPoint after = _view->camera().center();
    // Up looks further up the screen, which on a map turned clockwise by 30°
    // is north and a little west.
    const auto sign = [](double d) { return std::abs(d) < 1e-9 ? 0 : d > 0 ? 1 : -1; };
    QCOMPARE(sign(after.longitude - before.longitude), longitudeChange);
    QCOMPARE(sign(after.latitude - before.latitude), latitudeChange);
}

void MapViewTest::rightDragRotates()
{
    showView();
    _view->moveTo({48, 11}, 6.0);
    QSignalSpy ended(_view.get(), &MapView::moveEnded);
    // From right of the centre to above it: a quarter turn anticlockwise.
    QTest::mousePress(_view.get(), Qt::RightButton, {}, QPoint(900, 400));
    QTest::mouseMove(_view.get(), QPoint(600, 100));
    QTest::mouseRelease(_view.get(), Qt::RightButton, {}, QPoint(600, 100));
    QVERIFY(near(_view->camera().rotation(), 270.0, 1e-9));
    QCOMPARE(ended.size(), 1);
}

// Moves made by code emit cameraChanged each time but never moveEnded, which the other tests get
// only from operator input; the test expects 15.5 to end at zoom 15.
void MapViewTest::pageMovesAreNotMoveEnds()
{
    showView();
    QSignalSpy changed(_view.get(), &MapView::cameraChanged);
    QSignalSpy ended(_view.get(), &MapView::moveEnded);
    _view->moveTo({10, 20}, 14.5);
    _view->moveTo({10, 20}, 15.5);  // held at 15
    // Two changes although the second call's zoom was held.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(ended.size(), 0);
    QCOMPARE(_view->camera().zoom(), 15.0);
    QCOMPARE(_view->camera().center(), (GeoPoint{10, 20}));
}

void MapViewTest::tapsReportThePlaceAndTheMarker()
{
    showView();
    _view->moveTo({52.52, 13.405}, 10.0);
    const GeoPoint qth{52.52, 13.405};
    // Two markers on the same point in layers 5 and 9; markerAt must return the one in 9, so a
    // higher layer wins a hit.
    _view->setLayer(5, {{}, {}, {dot(QStringLiteral("below"), qth, Qt::blue)}});
    _view->setLayer(9, {{}, {}, {dot(QStringLiteral("qth"), qth, Qt::red)}});
    const QPointF onMarker = _view->camera().geoToScreen(qth);
    QCOMPARE(_view->markerAt(onMarker), QStringLiteral("qth"));
    // 30 px to the right is outside the 20 px marker, so no id.
    QCOMPARE(_view->markerAt(onMarker + QPointF(30, 0)), QString());

    QSignalSpy tapped(_view.get(), &MapView::tapped);
    // 3 px off the centre is still inside the 10 px radius.
    QTest::mouseClick(_view.get(), Qt::LeftButton, {}, onMarker.toPoint() + QPoint(3, 3));
    // Waited for because tapped is not emitted during mouseClick itself.
    QVERIFY(tapped.wait());
    QCOMPARE(tapped.last().at(1).toString(), QStringLiteral("qth"));
    const QPoint empty(100, 700);
    QTest::mouseClick(_view.get(), Qt::LeftButton, {}, empty);
    QVERIFY(tapped.wait());
    QCOMPARE(tapped.last().at(1).toString(), QString());
    // A tap carries the geo point first and the marker id second, empty when none is hit.
    const GeoPoint where = tapped.last().at(0).value<GeoPoint>();
    const GeoPoint expected = _view->camera().screenToGeo(empty);
    QVERIFY(near(where.latitude, expected.latitude, 1e-9) && near(where.longitude, expected.longitude, 1e-9));
    // Exactly two taps: no click was reported twice.
    QCOMPARE(tapped.size(), 2);
}

void MapViewTest::markerPictureReusedOnlyForItsLook_data()
{
    QTest::addColumn<QString>("firstLook");
    QTest::addColumn<QString>("secondLook");
    QTest::addColumn<bool>("reused");
    // Only an equal, non-empty look reuses the cached picture; an empty look is painted anew every
    // time.
    QTest::newRow("same look") << "ISS" << "ISS" << true;
    QTest::newRow("other look") << "ISS" << "ISS selected" << false;
    QTest::newRow("no look") << "" << "" << false;
}

// A moved satellite keeps its picture; any change of look paints it anew.
void MapViewTest::markerPictureReusedOnlyForItsLook()
{
    QFETCH(QString, firstLook);
    QFETCH(QString, secondLook);
    QFETCH(bool, reused);
    showView();
    _view->moveTo({52.52, 13.405}, 10.0);
    // The first marker is red, the second with the same id is blue and 0.01° further north; the
    // pixel at the new position shows red only if the old picture was reused, though the paint
    // function changed.
    MapMarker first = dot(QStringLiteral("sat"), {52.52, 13.405}, Qt::red);
    first.look = firstLook;
    _view->setLayer(9, {{}, {}, {first}});
    MapMarker second = dot(QStringLiteral("sat"), {52.53, 13.405}, Qt::blue);
    second.look = secondLook;
    _view->setLayer(9, {{}, {}, {second}});
    const QPoint centre = _view->camera().geoToScreen(second.position).toPoint();
    const QColor drawn = _view->grab().toImage().pixelColor(centre);
    QCOMPARE(drawn, reused ? QColor(Qt::red) : QColor(Qt::blue));
}

void MapViewTest::attributionOpensTheCopyrightPages_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("link");
    QTest::newRow("light: OpenStreetMap") << false << "https://www.openstreetmap.org/copyright";
    QTest::newRow("dark: CARTO at the right end") << true << "https://carto.com/attributions";
}

void MapViewTest::attributionOpensTheCopyrightPages()
{
    QFETCH(bool, dark);
    QFETCH(QString, link);
    showView(dark);
    QList<QUrl> opened;
    // Records each URL instead of opening it and reports success; the lambda holds opened by
    // reference.
    UrlLauncher::setOpenHookForTesting([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    QSignalSpy tapped(_view.get(), &MapView::tapped);
    // 10 px from the right and 6 px from the bottom lies on the attribution; the click must open
    // exactly that one link and emit no tap.
    QTest::mouseClick(_view.get(), Qt::LeftButton, {}, QPoint(_view->width() - 10, _view->height() - 6));
    QCOMPARE(opened, QList<QUrl>{QUrl(link)});
    QCOMPARE(tapped.size(), 0);
}

void MapViewTest::largeShapesLookDrawnWhole_data()
{
    // A positive lineWidth selects the track; otherwise a footprint whose border is none at 0, a
    // hairline below 1, or wide at 1 and above.
    QTest::addColumn<double>("pixelRatio");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("borderWidth");
    QTest::addColumn<double>("lineWidth");
    // A repaint of part of the view clips to a region of several rectangles.
    QTest::addColumn<bool>("partClipped");
    QTest::newRow("fill") << 1.0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("fill, rotated") << 1.0 << 30.0 << 0.0 << 0.0 << false;
    QTest::newRow("fill, pixel ratio 2") << 2.0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("fill, pixel ratio 1.25") << 1.25 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("fill and hairline") << 1.0 << 0.0 << 0.3 << 0.0 << false;
    QTest::newRow("fill and hairline, rotated") << 1.0 << 30.0 << 0.3 << 0.0 << false;
    QTest::newRow("fill and hairline, part clipped") << 1.0 << 0.0 << 0.3 << 0.0 << true;
    QTest::newRow("fill and hairline, part clipped, rotated") << 1.0 << 30.0 << 0.3 << 0.0 << true;
    QTest::newRow("fill and wide border") << 1.0 << 0.0 << 3.0 << 0.0 << false;
    // Not turned: there the whole border, cut by the view's edge, shows faint
    // single-pixel holes of Qt's stroker that the pieces do not have.
    QTest::newRow("fill and wide border, pixel ratio 1.25") << 1.25 << 0.0 << 3.0 << 0.0 << false;
    QTest::newRow("track") << 1.0 << 0.0 << 0.0 << 2.5 << false;
    QTest::newRow("track, rotated") << 1.0 << 30.0 << 0.0 << 2.5 << false;
    QTest::newRow("track, pixel ratio 1.25") << 1.25 << 0.0 << 0.0 << 2.5 << false;
    QTest::newRow("track, part clipped") << 1.0 << 0.0 << 0.0 << 2.5 << true;
    QTest::newRow("arrow, pixel ratio 2") << 2.0 << 0.0 << 0.0 << 4.0 << false;
    QTest::newRow("arrow, rotated") << 1.0 << 30.0 << 0.0 << 4.0 << false;
}

// Large translucent shapes are drawn in pieces for speed; the pieces must
// neither leave a gap nor cover a pixel twice: the picture equals one drawn
// in a single call (antialiased edges within a few levels).
void MapViewTest::largeShapesLookDrawnWhole()
{
    QFETCH(double, pixelRatio);
    QFETCH(double, rotation);
    QFETCH(double, borderWidth);
    QFETCH(double, lineWidth);
    QFETCH(bool, partClipped);
    MapLayer layer;
    MapPolygon footprint;
    MapPolyline track;
    if (lineWidth > 0) {
        // A ground track's shape, and a line back across it twice.
        for (int i = 0; i <= 120; ++i)
            track.points.append({30 + 25 * std::sin(i * 0.09), -30 + i * 0.5});
        track.points.append({42, 10});
        track.points.append({38, 40});
        track.points.append({20, 5});
        track.color = QColor(0, 0, 255, 178);
        track.width = lineWidth;
        layer.polylines = {track};
    } else {
        footprint.points = CoordinateUtils::generateSatelliteFootprint({30, 10}, 800);
        // The faint fill (alpha 40) makes any pixel covered twice visibly darker than its
        // neighbours.
        footprint.fillColor = QColor(255, 0, 0, 40);
        footprint.borderColor = QColor(0, 0, 255, 128);
        footprint.borderWidth = borderWidth;
        layer.polygons = {footprint};
    }
    // Zoom 3 with a 500×400 viewport; the geometry is projected for this camera, and update must
    // follow setLayer.
    const MapCamera camera({30, 10}, 3.0, QSizeF(500, 400), rotation);
    LayerGeometry geometry;
    geometry.setLayer(layer);
    geometry.update(camera);

    const auto blank = [&] {
        // Sized in device pixels, e.g. 625×500 at ratio 1.25, while painting still uses 500×400
        // logical coordinates.
        QImage image((QSizeF(500, 400) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::white);
        return image;
    };
    const auto clip = [&](QPainter& painter) {
        if (partClipped)
            painter.setClipRegion(QRegion(0, 0, 500, 150) + QRegion(100, 150, 300, 250));
    };
    QImage pieces = blank();
    {
        QPainter painter(&pieces);
        clip(painter);
        // The picture as the view draws it, pieces and all.
        MapPainter::paintLayer(painter, camera, geometry, {});
    }
    QImage whole = blank();
    {
        QPainter painter(&whole);
        clip(painter);
        // The reference: each shape drawn in one call through the camera's world-to-screen
        // transform.
        painter.setTransform(camera.worldToScreenTransform());
        if (lineWidth > 0) {
            // Lines are stroked in screen coordinates, where round joins and
            // caps are flattened to screen pixels.
            QCOMPARE(geometry.lines().size(), 1);
            const QTransform toScreen = painter.transform();
            // The square root of the determinant's magnitude is the transform's uniform scale,
            // unchanged by rotation: a scale s turned by any angle has determinant s², giving s.
            const double scale = std::sqrt(std::abs(toScreen.determinant()));
            painter.resetTransform();
            painter.setRenderHint(QPainter::Antialiasing);
            // The track's width is scaled with its points, so the reference pen is lineWidth times
            // that scale in screen pixels.
            painter.setPen(QPen(track.color, lineWidth * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(toScreen.map(geometry.lines().first().points));
        } else {
            QCOMPARE(geometry.areas().size(), 1);
            painter.setPen(Qt::NoPen);
            painter.setBrush(footprint.fillColor);
            painter.drawPolygon(geometry.areas().first().points);
        }
        // A wide border is stroked on points mapped to screen, with identity transform, so its
        // width stays borderWidth pixels.
        if (borderWidth >= 1) {
            // A wide border keeps its width in screen pixels.
            const QTransform toScreen = painter.transform();
            painter.resetTransform();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(footprint.borderColor, borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(toScreen.map(geometry.areas().first().points));
        } else if (borderWidth > 0) {
            // A hairline below 1 is a cosmetic one-pixel pen faded by its width, e.g. 0.3 turns
            // alpha 128 into about 38.
            QColor faded = footprint.borderColor;
            faded.setAlphaF(faded.alphaF() * float(borderWidth));
            QPen pen(faded, 0.0);
            pen.setCosmetic(true);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(geometry.areas().first().points);
        }
    }
    // Largest per-channel difference over all pixels; alpha is not compared, since both pictures
    // are opaque over their white fill.
    int worst = 0;
    for (int y = 0; y < whole.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(pieces.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        for (int x = 0; x < whole.width(); ++x) {
            worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x]))});
        }
    }
    // A pixel covered twice or left out differs by far more than these.
    const int tolerance = lineWidth > 0 || borderWidth >= 1 ? 6 : borderWidth > 0 ? 3 : 0;
    // On failure the message shows the worst difference found.
    QVERIFY2(worst <= tolerance, qPrintable(QString::number(worst)));
}

void MapViewTest::scaledPicturesLookDrawnWhole_data()
{
    QTest::addColumn<double>("pixelRatio");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QRectF>("source");
    QTest::addColumn<double>("opacity");
    const QRectF whole(0, 0, 256, 256);
    QTest::newRow("tile between zoom levels") << 1.0 << 0.0 << whole << 1.0;
    QTest::newRow("fading in") << 1.0 << 0.0 << whole << 0.4;
    // A 64×64 part of the tile, as drawn when a parent stands in for a child.
    QTest::newRow("a parent's quarter") << 1.0 << 0.0 << QRectF(128, 64, 64, 64) << 1.0;
    QTest::newRow("rotated") << 1.0 << 30.0 << whole << 1.0;
    QTest::newRow("pixel ratio 1.25") << 1.25 << 0.0 << whole << 1.0;
    QTest::newRow("pixel ratio 2") << 2.0 << 0.0 << whole << 1.0;
}

// Scaled tiles are drawn in bands of rows for speed; pixel for pixel the
// same as one call.
void MapViewTest::scaledPicturesLookDrawnWhole()
{
    QFETCH(double, pixelRatio);
    QFETCH(double, rotation);
    QFETCH(QRectF, source);
    QFETCH(double, opacity);
    // Red follows x, green follows y and blue is x·y mod 256, so a row or column drawn from the
    // wrong place changes pixels.
    QImage tile(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            tile.setPixel(x, y, qRgb(x, y, (x * y) % 256));
    // Fractional origin and a 362 px size, about 1.41 times 256, give a non-integer scale with
    // edges between pixels; the negative y puts the top above the image.
    const QRectF target(23.3, -40.6, 362.0, 362.0);
    const auto draw = [&](bool inBands) {
        QImage image((QSizeF(400, 300) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Turns about the centre of the 400×300 image.
        painter.translate(200, 150);
        painter.rotate(rotation);
        painter.translate(-200, -150);
        painter.setOpacity(opacity);
        if (inBands)
            MapPainter::drawImageInBands(painter, target, tile, source);
        else
            painter.drawImage(target, tile, source);
        return image;
    };
    // Unlike the shape test, no tolerance: the bands must match the single call bit for bit.
    QCOMPARE(draw(true), draw(false));
}

// The two slots defined below are still found: moc works from the class declaration above.
QTEST_MAIN(MapViewTest)
#include "MapViewTest.moc"

void MapViewTest::layersRepaintOnlyForMovesThatShow_data()
{
    // At zoom 2 a degree of longitude is 2.84 px, of latitude 2.84 · sec φ.
    QTest::addColumn<double>("zoom");
    QTest::addColumn<GeoPoint>("from");
    QTest::addColumn<GeoPoint>("to");
    QTest::addColumn<bool>("repainted");
    // The 2.84 is a 1024 px wide world over 360°, so 0.105° is 0.3 px and 0.21° is 0.6 px; the
    // rows expect a repaint only from about half a pixel up.
    QTest::addRow("world, 0.3 px east") << 2.0 << GeoPoint{0, 0} << GeoPoint{0, 0.105} << false;
    QTest::addRow("world, 0.6 px east") << 2.0 << GeoPoint{0, 0} << GeoPoint{0, 0.21} << true;
    // At 60° north the same 0.1° of latitude is twice as many pixels.
    QTest::addRow("world, 0.3 px north at the equator") << 2.0 << GeoPoint{0, 0} << GeoPoint{0.105, 0} << false;
    QTest::addRow("world, 0.6 px north at 60°") << 2.0 << GeoPoint{60, 0} << GeoPoint{60.105, 0} << true;
    // At zoom 14 a degree is about 11,650 px, so 0.0001° is over a pixel.
    QTest::addRow("street, a few metres") << 14.0 << GeoPoint{48, 11} << GeoPoint{48, 11.0001} << true;
}

void MapViewTest::layersRepaintOnlyForMovesThatShow()
{
    QFETCH(double, zoom);
    QFETCH(GeoPoint, from);
    QFETCH(GeoPoint, to);
    QFETCH(bool, repainted);
    showView();
    _view->moveTo(from, zoom);
    waitForTiles();
    // A marker with a look, so its picture is reused, plus a translucent triangle starting at the
    // marker.
    const auto layerAt = [](GeoPoint at) {
        MapMarker marker = dot(QStringLiteral("sat"), at, Qt::red);
        marker.look = QStringLiteral("sat");
        MapPolygon footprint;
        footprint.points = {at, {at.latitude + 5, at.longitude}, {at.latitude, at.longitude + 5}};
        footprint.fillColor = QColor(0, 0, 255, 60);
        return MapLayer{{footprint}, {}, {marker}};
    };
    _view->setLayer(9, layerAt(from));
    // Lets the first layer's paint happen before the counter is attached.
    QApplication::processEvents();
    PaintCounter paints(_view.get());
    const int tileRenders = _view->tileRenderCount();

    // Nothing moving: no repaint at all.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QCOMPARE(paints.count, 0);

    _view->setLayer(9, layerAt(to));
    QApplication::processEvents();
    QCOMPARE(paints.count > 0, repainted);
    // Even with no repaint, the layer holds the new position: what it would draw is within half a
    // pixel of the true point.
    const QPointF drawnAt = _view->camera().geoToScreen(_view->layer(9).markers.first().position);
    const QPointF trueAt = _view->camera().geoToScreen(to);
    QVERIFY(QLineF(drawnAt, trueAt).length() < 0.5);
    // The marker's move never draws the tiles again.
    QCOMPARE(_view->tileRenderCount(), tileRenders);
    // The camera's does.
    _view->moveTo(to, zoom + 0.5);
    QApplication::processEvents();
    QCOMPARE(_view->tileRenderCount(), tileRenders + 1);
}

void MapViewTest::movedLayerRepaintsWhereItWasAndIs_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addRow("north up") << 0.0;
    QTest::addRow("turned") << 30.0;
}

// What the screen shows after a layer moves and is cleared is what a whole
// repaint would show, though only the pixels where it was and where it is were
// painted.
void MapViewTest::movedLayerRepaintsWhereItWasAndIs()
{
    QFETCH(double, rotation);
    showView();
    // The turned row checks that the repainted areas follow the rotation.
    _view->moveTo({48, 11}, 6.0, rotation);
    waitForTiles();
    const auto layerAt = [](double longitude) {
        const GeoPoint at{48, longitude};
        MapPolygon footprint;
        footprint.points = {at, {at.latitude + 1, at.longitude}, {at.latitude, at.longitude + 1}};
        footprint.fillColor = QColor(0, 0, 255, 60);
        footprint.borderColor = Qt::blue;
        footprint.borderWidth = 3.0;
        MapPolyline track;
        track.points = {{47, longitude - 1}, {46.5, longitude + 1}};
        track.color = Qt::darkGreen;
        track.width = 4.0;
        return MapLayer{{footprint}, {track}, {dot(QStringLiteral("sat"), at, Qt::red)}};
    };
    _view->setLayer(9, layerAt(10.0));
    waitForTiles();
    QApplication::processEvents();
    // grabWindow takes what the screen shows, built from the partial repaints, unlike grab, which
    // renders the widget whole.
    const auto onScreen = [&] { return _view->screen()->grabWindow(_view->winId()).toImage(); };
    // The same view drawn whole by a view of its own.
    const auto drawnWhole = [&](std::optional<MapLayer> layer) {
        TileLoader::Options options;
        options.cacheFolder = _cache->path();
        MapView other(options);
        other.setFadeDuration(0ms);
        other.setTileSource(TileSource::forTheme(false, _server->lightTemplate()));
        other.resize(_view->size());
        QSignalSpy ready(&other, &MapView::ready);
        other.show();
        if (!ready.wait())
            return QImage();
        other.moveTo({48, 11}, 6.0, rotation);
        if (layer)
            other.setLayer(9, *layer);
        if (!QTest::qWaitFor([&] { return other.tileLoader().pendingCount() == 0; }, 20000))
            return QImage();
        return other.grab().toImage();
    };

    PaintCounter paints(_view.get());
    // Moves every shape 1.5° east.
    _view->setLayer(9, layerAt(11.5));
    QApplication::processEvents();
    QVERIFY(paints.count > 0);
    const QRect view = _view->rect();
    const QRect painted = paints.painted.boundingRect();
    // The box round all painted regions must stay under a quarter of the view, here 240,000 px² of
    // 1200×800.
    QVERIFY2(painted.width() * painted.height() < view.width() * view.height() / 4,
             qPrintable(u"painted %1 × %2"_qs.arg(painted.width()).arg(painted.height())));
    QCOMPARE(onScreen(), drawnWhole(layerAt(11.5)));

    // Clearing repaints only where the layer was; the screen must then equal a view with no layer.
    _view->clearLayer(9);
    QApplication::processEvents();
    QCOMPARE(onScreen(), drawnWhole(std::nullopt));
}
