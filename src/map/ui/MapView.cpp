/*
 * Shows the map in a widget: it holds the camera, asks the tile loader for the tiles that camera
 * covers, and paints tiles and numbered layers. Painting goes through two cached images.
 * _tilesPicture holds the tiles alone, _scene holds the tiles with the layers over them, and
 * _sceneStale collects the part of _scene to draw again. paintEvent rebuilds whichever image is
 * missing or has the wrong size or ratio, then copies _scene to the screen. Mouse, wheel, key and
 * gesture input each change a copy of the camera and pass it to setCamera; finished moves emit
 * moveEnded, and a single click waits out the double-click interval before it becomes tapped.
 */
#include "map/ui/MapView.h"

#include "map/LayerMotion.h"
#include "map/ui/MapPainter.h"
#include "platform/UrlLauncher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {
// A press that moves less than this is a click, not a drag.
constexpr double dragThreshold = 4.0;
// Screen pixels an arrow key moves the map, and degrees Shift with Left or Right turns it.
constexpr double keyPanPixels = 100.0;
constexpr double keyRotationDegrees = 15.0;
// One notch of a mouse wheel.
constexpr double wheelZoomPerNotch = 0.5;
// A wheel has no end event, so moveEnded waits this long after the last turn; each turn restarts
// the wait.
constexpr std::chrono::milliseconds wheelSettle{250};
constexpr std::chrono::milliseconds doubleClickZoomDuration{220};
// A fade frame, roughly sixty frames a second.
constexpr std::chrono::milliseconds fadeFrame{16};
}  // namespace

MapView::MapView(QWidget* parent) : MapView(TileLoader::Options{}, parent)
{}

MapView::MapView(const TileLoader::Options& tileOptions, QWidget* parent) : QWidget(parent), _tiles(tileOptions)
{
    // Strong focus lets the view take the arrow, zoom and N keys.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Map"));
    setAccessibleDescription(QStringLiteral(
        "Arrow keys move the map, Shift with Left or Right turns it, plus and minus zoom, N points north"));
    // Tracking sends moves without a pressed button, so the cursor can change over attribution
    // links.
    setMouseTracking(true);
    // paintEvent covers the whole widget with _scene, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Fade times in _arrivedAt are read from this clock.
    _clock.start();

    connect(&_tiles, &TileLoader::tileReady, this, &MapView::onTileReady);
    // A failed tile is drawn again so its placeholder shows.
    connect(&_tiles, &TileLoader::tileFailed, this, &MapView::redrawTiles);

    _tapTimer.setSingleShot(true);
    _tapTimer.setInterval(QApplication::doubleClickInterval());
    // Fires only when no second click came within the interval; the click is then a tap with its
    // map point and the top marker's id (empty when none).
    connect(&_tapTimer, &QTimer::timeout, this, [this] {
        if (!_pendingTap)
            return;
        const QPointF at = *_pendingTap;
        _pendingTap.reset();
        Q_EMIT tapped(_camera.screenToGeo(at), markerAt(at));
    });

    _wheelSettle.setSingleShot(true);
    _wheelSettle.setInterval(wheelSettle);
    connect(&_wheelSettle, &QTimer::timeout, this, &MapView::endOperatorMove);

    _zoomAnimation.setDuration(int(doubleClickZoomDuration.count()));
    _zoomAnimation.setEasingCurve(QEasingCurve::OutCubic);
    // Each step zooms the current camera around the anchor to the animated level; the end emits
    // doubleTapZoomEnded, not moveEnded.
    connect(&_zoomAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        MapCamera next = _camera;
        next.zoomAround(_zoomAnchor, value.toDouble());
        setCamera(next);
    });
    connect(&_zoomAnimation, &QVariantAnimation::finished, this, [this] { Q_EMIT doubleTapZoomEnded(_camera); });

    _fadeTimer.setInterval(fadeFrame);
    connect(&_fadeTimer, &QTimer::timeout, this, [this] {
        const qint64 now = _clock.elapsed();
        // Tiles whose fade is complete are dropped, and the timer stops when none are left; every
        // frame redraws the whole tile picture, since each fading tile's opacity changes with
        // time.
        _arrivedAt.removeIf([&](const auto& it) { return now - it.value() >= _fadeDuration.count(); });
        if (_arrivedAt.isEmpty())
            _fadeTimer.stop();
        redrawTiles();
    });
}

MapView::~MapView() = default;

void MapView::setTileSource(const TileSource& source)
{
    _tiles.setSource(source);
    // Fades and the tile picture belong to the old source; afterCameraChange requests the new
    // source's tiles even though the camera is unchanged.
    _arrivedAt.clear();
    _tilesPicture = QImage();
    _attribution.layout(source.attribution(), rect(), font());
    afterCameraChange();
}

void MapView::moveTo(GeoPoint center, double zoom)
{
    moveTo(center, zoom, _camera.rotation());
}

void MapView::moveTo(GeoPoint center, double zoom, double rotation)
{
    // A running double-click zoom would otherwise move the camera away on its next step.
    _zoomAnimation.stop();
    MapCamera next = _camera;
    next.setZoom(zoom);
    next.setCenter(center);
    next.setRotation(rotation);
    setCamera(next);
}

void MapView::setCamera(const MapCamera& camera)
{
    // An equal camera requests nothing and emits no cameraChanged.
    if (camera == _camera)
        return;
    _camera = camera;
    afterCameraChange();
    Q_EMIT cameraChanged(_camera);
}

void MapView::afterCameraChange()
{
    // Before the first resize the viewport is empty and no tiles are covered.
    if (_camera.viewport().isEmpty())
        return;
    _slots = TileCoverage::slots(_camera);
    _tiles.request(TileCoverage::tiles(_camera));
    redrawTiles();
}

void MapView::redrawTiles()
{
    // Dropping the picture makes the next paintEvent render the tiles again, and the whole scene
    // is drawn again over them.
    _tilesPicture = QImage();
    _sceneStale = rect();
    update();
}

void MapView::setLayer(int order, const MapLayer& layer)
{
    const auto shown = _layers.find(order);
    // When LayerMotion::movedLessThan holds for the shown and the new layer at the current zoom,
    // the new layer is dropped and the shown one stays as it was.
    if (shown != _layers.end() &&
        LayerMotion::movedLessThan(shown->second.geometry.layer(), layer, _camera.zoom(), 0.5))
        return;
    Layer& entry = _layers[order];
    // The region before the change is joined with the region after it, so the old place is cleared
    // and the new one drawn.
    QRegion changed = shownRegion(entry);
    entry.geometry.setLayer(layer);
    renderSprites(entry);
    changed += shownRegion(entry);
    repaintOnly(changed);
}

void MapView::clearLayer(int order)
{
    const auto shown = _layers.find(order);
    if (shown == _layers.end())
        return;
    const QRegion changed = shownRegion(shown->second);
    _layers.erase(shown);
    repaintOnly(changed);
}

QRegion MapView::shownRegion(Layer& layer)
{
    // The geometry is brought up to the current camera before its region is taken.
    layer.geometry.update(_camera);
    return MapPainter::layerRegion(_camera, layer.geometry);
}

void MapView::repaintOnly(const QRegion& changed)
{
    // A satellite's move repaints where it was and where it is, not the whole
    // map and every button and panel over it. A region of many pieces (fifty
    // footprints) costs more to clip to than the whole view to paint.
    if (changed.rectCount() > maxRepaintRects) {
        // Too many rectangles: the whole view is drawn again.
        _sceneStale = rect();
        update();
    } else if (!changed.isEmpty()) {
        _sceneStale += changed;
        // Changes gathered while nothing was painted (a hidden page) are
        // drawn again whole rather than piece by piece.
        if (_sceneStale.rectCount() > maxRepaintRects)
            _sceneStale = rect();
        // Qt is asked to repaint only the changed area; paintEvent draws _sceneStale into _scene.
        update(changed);
    }
}

MapLayer MapView::layer(int order) const
{
    const auto found = _layers.find(order);
    // An unknown order gives an empty default layer.
    return found == _layers.end() ? MapLayer{} : found->second.geometry.layer();
}

void MapView::renderSprites(Layer& layer)
{
    // Pictures of the markers set before, by look, while the pixel ratio holds.
    const qreal ratio = devicePixelRatioF();
    QHash<QString, QImage> painted;
    // Old pictures are reused only at the same pixel ratio; a marker with an empty look is always
    // drawn fresh.
    if (layer.spriteRatio == ratio) {
        for (qsizetype i = 0; i < layer.sprites.size(); ++i) {
            const QString& look = layer.spriteLooks[i];
            if (!look.isEmpty())
                painted.insert(look, layer.sprites[i]);
        }
    }
    layer.sprites.clear();
    layer.spriteLooks.clear();
    layer.spriteRatio = ratio;
    // sprites and spriteLooks run parallel to the layer's markers, index for index.
    for (const MapMarker& marker : layer.geometry.layer().markers) {
        const auto found = marker.look.isEmpty() ? painted.cend() : painted.constFind(marker.look);
        layer.sprites.append(found != painted.cend() ? *found : MapPainter::renderSprite(marker, ratio));
        layer.spriteLooks.append(marker.look);
    }
}

QString MapView::markerAt(QPointF point) const
{
    // Highest order and last place first, the reverse of drawing order, so the marker drawn on top
    // wins; markers with an empty id are never hit.
    for (auto it = _layers.rbegin(); it != _layers.rend(); ++it) {
        LayerGeometry& geometry = it->second.geometry;
        geometry.update(_camera);
        const QList<MapMarker>& markers = geometry.layer().markers;
        const QList<LayerGeometry::Place>& places = geometry.markers();
        for (auto place = places.crbegin(); place != places.crend(); ++place) {
            const MapMarker& marker = markers[place->source];
            if (!marker.id.isEmpty() && MapPainter::markerRect(_camera, marker, place->world).contains(point))
                return marker.id;
        }
    }
    return {};
}

void MapView::onTileReady(TileId tile)
{
    // A hidden view, or a zero fade duration, shows an arriving tile at once with no fade.
    if (_fadeDuration.count() > 0 && isVisible()) {
        _arrivedAt.insert(tile, _clock.elapsed());
        if (!_fadeTimer.isActive())
            _fadeTimer.start();
    }
    redrawTiles();
}

double MapView::tileOpacity(TileId tile) const
{
    const auto it = _arrivedAt.constFind(tile);
    if (it == _arrivedAt.cend() || _fadeDuration.count() <= 0)
        return 1.0;
    // With a 200 ms fade and a tile that arrived 50 ms ago, the opacity is 50 / 200 = 0.25.
    return std::clamp(double(_clock.elapsed() - it.value()) / double(_fadeDuration.count()), 0.0, 1.0);
}

void MapView::renderTilesPicture()
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: an 800 by 600 view at ratio 1.5 gives 1200 by 900.
    _tilesPicture = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    _tilesPicture.setDevicePixelRatio(ratio);
    QPainter painter(&_tilesPicture);
    MapPainter::paintTiles(painter, _camera, _slots, _tiles, [this](TileId tile) { return tileOpacity(tile); });
    ++_tileRenderCount;
}

void MapView::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    // A marker's move repaints the layers over the tiles as drawn before;
    // drawing the tiles again would cost as much as all the layers.
    if (_tilesPicture.isNull() || _tilesPicture.devicePixelRatio() != ratio ||
        _tilesPicture.deviceIndependentSize() != QSizeF(size())) {
        // The scene is built from the tile picture, so all of it is stale now.
        renderTilesPicture();
        _sceneStale = rect();
    }
    // A changed size or pixel ratio reallocates the scene, which must then be drawn whole.
    if (_scene.devicePixelRatio() != ratio || _scene.deviceIndependentSize() != QSizeF(size())) {
        _scene = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        _scene.setDevicePixelRatio(ratio);
        _sceneStale = rect();
    }
    if (!_sceneStale.isEmpty()) {
        renderScene(_sceneStale);
        _sceneStale = QRegion();
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0.0, 0.0), _scene);
    // The attribution is drawn on the widget, not into _scene, and only when the repainted area
    // touches it.
    if (_attribution.rect().intersects(QRectF(event->rect())))
        _attribution.paint(painter);
}

void MapView::renderScene(const QRegion& stale)
{
    QPainter painter(&_scene);
    // Source mode copies the tiles over the stale area, alpha included, so layers drawn there
    // before are wiped; layers are then blended over them.
    painter.setClipRegion(stale);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0.0, 0.0), _tilesPicture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The stale bounds let paintLayer pass over what lies outside.
    const QRectF bounds(stale.boundingRect());
    for (auto& [order, layer] : _layers) {
        layer.geometry.update(_camera);
        MapPainter::paintLayer(painter, _camera, layer.geometry, layer.sprites, bounds);
    }
}

void MapView::resizeEvent(QResizeEvent*)
{
    MapCamera next = _camera;
    // The viewport follows the widget size, and the attribution is laid out again for the new
    // rect.
    next.setViewport(size());
    _attribution.layout(_tiles.source().attribution(), rect(), font());
    setCamera(next);
    // Either show or resize may be the last step before the view can be ready, so both check.
    becomeReadyIfShown();
}

void MapView::changeEvent(QEvent* event)
{
    // The backdrop and the placeholders follow the theme.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        redrawTiles();
    QWidget::changeEvent(event);
}

void MapView::showEvent(QShowEvent*)
{
    // The pixel ratio is known for sure once the view is on a screen.
    for (auto& [order, layer] : _layers)
        renderSprites(layer);
    _sceneStale = rect();
    becomeReadyIfShown();
}

void MapView::becomeReadyIfShown()
{
    // ready is emitted once, and only for a visible, non-empty view.
    if (_ready || !isVisible() || size().isEmpty())
        return;
    _ready = true;
    // Queued, so that a page moving the map on "ready" does so outside the
    // resize or show that made the view ready.
    QMetaObject::invokeMethod(this, &MapView::ready, Qt::QueuedConnection);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    _pressAt = event->position();
    _lastPointer = event->position();
    // A left press is not a pan until it moves far enough; a right press rotates at once.
    if (event->button() == Qt::LeftButton)
        _drag = Drag::Pending;
    else if (event->button() == Qt::RightButton)
        _drag = Drag::Rotate;
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // Pan deltas run from the last pointer, so motion before the threshold is not applied:
    // pressing at x = 0 then moving to 3 and 5 pans by only 2 pixels.
    if (_drag == Drag::Pending && QLineF(_pressAt, at).length() >= dragThreshold)
        _drag = Drag::Pan;
    if (_drag == Drag::Pan) {
        MapCamera next = _camera;
        next.moveBy(at - _lastPointer);
        setCamera(next);
    } else if (_drag == Drag::Rotate) {
        // Turning follows the change of the pointer's angle about the widget centre; moving from
        // right of centre (0°) to above it (90°) gives -90, a counter-clockwise turn.
        const QPointF centre(width() / 2.0, height() / 2.0);
        const double before = QLineF(centre, _lastPointer).angle();
        const double after = QLineF(centre, at).angle();
        MapCamera next = _camera;
        // QLineF angles run counter-clockwise; the camera's rotation clockwise.
        next.rotateBy(before - after);
        setCamera(next);
    }
    _lastPointer = at;
    setCursor(_attribution.linkAt(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    // Every release clears the drag state.
    const Drag drag = std::exchange(_drag, Drag::None);
    // A right click that barely moved is not a move and ends in the next check, since it is not
    // Pending.
    if (drag == Drag::Pan || (drag == Drag::Rotate && QLineF(_pressAt, event->position()).length() >= dragThreshold)) {
        endOperatorMove();
        return;
    }
    if (drag != Drag::Pending || event->button() != Qt::LeftButton)
        return;
    // A click on an attribution link opens it instead of tapping.
    if (const std::optional<QUrl> link = _attribution.linkAt(event->position())) {
        UrlLauncher::open(*link);
        return;
    }
    // Wait whether a second click makes this a double-click.
    _pendingTap = event->position();
    _tapTimer.start();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click's waiting tap is dropped, so a double-click never also emits tapped.
    _tapTimer.stop();
    _pendingTap.reset();
    _drag = Drag::None;
    if (event->button() != Qt::LeftButton || _attribution.linkAt(event->position()))
        return;
    // Shift zooms out one level instead of in.
    const double step = event->modifiers().testFlag(Qt::ShiftModifier) ? -1.0 : 1.0;
    startZoomAnimation(event->position(), _camera.zoom() + step);
}

void MapView::startZoomAnimation(QPointF anchor, double targetZoom)
{
    _zoomAnimation.stop();
    _zoomAnchor = anchor;
    _zoomAnimation.setStartValue(_camera.zoom());
    // The target is kept within the camera's zoom limits.
    _zoomAnimation.setEndValue(std::clamp(targetZoom, MapCamera::minZoom, MapCamera::maxZoom));
    _zoomAnimation.start();
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // A mouse wheel reports notches of 120; a touchpad reports pixels.
    const double notches =
        event->pixelDelta().isNull() ? event->angleDelta().y() / 120.0 : event->pixelDelta().y() / 120.0;
    // A purely horizontal scroll leaves y at 0 and is ignored; one notch of 120 zooms by 0.5, and
    // a touchpad's 60 pixels by 0.25.
    if (notches == 0.0)
        return;
    MapCamera next = _camera;
    next.zoomAround(event->position(), _camera.zoom() + notches * wheelZoomPerNotch);
    setCamera(next);
    _wheelSettle.start();
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    MapCamera next = _camera;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    // Left moves the map 100 pixels to the right, bringing what lay left of the view into sight.
    case Qt::Key_Left: shift ? next.rotateBy(-keyRotationDegrees) : next.moveBy({keyPanPixels, 0}); break;
    case Qt::Key_Right: shift ? next.rotateBy(keyRotationDegrees) : next.moveBy({-keyPanPixels, 0}); break;
    case Qt::Key_Up: next.moveBy({0, keyPanPixels}); break;
    case Qt::Key_Down: next.moveBy({0, -keyPanPixels}); break;
    case Qt::Key_Plus:
    // Equal and Underscore also count, since plus and minus usually need Shift.
    case Qt::Key_Equal: next.zoomAround(centre, _camera.zoom() + 1.0); break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: next.zoomAround(centre, _camera.zoom() - 1.0); break;
    case Qt::Key_N: next.setRotation(0.0); break;
    // Unhandled keys go to QWidget and end no move.
    default: QWidget::keyPressEvent(event); return;
    }
    setCamera(next);
    // Each key press is a whole move, so moveEnded follows at once.
    endOperatorMove();
}

bool MapView::event(QEvent* event)
{
    if (event->type() != QEvent::NativeGesture)
        return QWidget::event(event);
    const auto* gesture = static_cast<QNativeGestureEvent*>(event);
    MapCamera next = _camera;
    switch (gesture->gestureType()) {
    case Qt::ZoomNativeGesture:
        // The gesture's value is the relative change of the pinch's scale.
        next.zoomAround(gesture->position(), _camera.zoom() + std::log2(1.0 + gesture->value()));
        break;
    case Qt::RotateNativeGesture: next.rotateBy(-gesture->value()); break;
    // The end of a native gesture ends the move without changing the camera.
    case Qt::EndNativeGesture: endOperatorMove(); return true;
    default: return QWidget::event(event);
    }
    setCamera(next);
    return true;
}

void MapView::endOperatorMove()
{
    // Stopping the settle timer keeps a wheel move from ending a second time later.
    _wheelSettle.stop();
    Q_EMIT moveEnded(_camera);
}
