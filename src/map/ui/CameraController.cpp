/*
 * Keeps a copy of the map view's centre, zoom, visible bounds and grid square, filled by reading
 * the view's camera in _take. It turns button and locator requests into moves of the view. Every
 * move except showAt is followed by a settle: a zero-delay timer, a 200 ms coroutine sleep for
 * jumps, or the view's own move-ended signals. Each settle emits settled with the zoom stored
 * before the move. Button and locator requests made before the view reports ready are ignored.
 */
#include "map/ui/CameraController.h"

#include "core/Scheduler.h"
#include "map/MapCamera.h"
#include "map/MapDetails.h"
#include "map/StationController.h"
#include "map/ui/MapView.h"

#include <QTimer>

namespace {

constexpr std::chrono::milliseconds readyMoveDelay{100};
constexpr std::chrono::milliseconds jumpSettleDelay{200};
constexpr double zoomStep = 1.0;
constexpr double placeZoom = 10.0;

}  // namespace

CameraController::CameraController(MapView* map, const StationController* station, QObject* parent)
    : QObject(parent),
      _map(map),
      _station(station)
{
    connect(_map, &MapView::ready, this, &CameraController::_onReady);
    connect(_map, &MapView::moveEnded, this, &CameraController::_onMoveEnded);
    connect(_map, &MapView::doubleTapZoomEnded, this, &CameraController::_onMoveEnded);
}

double CameraController::rotation() const
{
    return _map->camera().rotation();
}

void CameraController::zoomIn()
{
    // Steps from the stored zoom of the last reading, not from the view's live zoom.
    if (_isReady && _zoom + zoomStep <= MapCamera::maxZoom)
        moveTo(_center, _zoom + zoomStep, rotation());
}

void CameraController::zoomOut()
{
    if (_isReady && _zoom - zoomStep >= MapCamera::minZoom)
        moveTo(_center, _zoom - zoomStep, rotation());
}

void CameraController::pointNorth()
{
    if (_isReady)
        moveTo(_center, _zoom, 0.0);
}

void CameraController::goTo(GeoPoint place)
{
    if (!_isReady)
        return;
    moveTo(place, placeZoom, rotation());
    Q_EMIT relocated();
}

void CameraController::moveTo(GeoPoint center, double zoom, double rotation)
{
    // _zoom is read before the move; _center and _zoom keep their old values until the settle's
    // refresh reads the camera.
    const double previousZoom = _zoom;
    _map->moveTo(center, zoom, rotation);
    _settleNextTurn(previousZoom);
}

void CameraController::returnTo(GeoPoint center, double zoom, double rotation)
{
    const double previousZoom = _zoom;
    _center = center;
    _zoom = zoom;
    _map->moveTo(center, zoom, rotation);
    _settleNextTurn(previousZoom);
    Q_EMIT relocated();
}

void CameraController::showAt(GeoPoint center, double zoom)
{
    _center = center;
    _zoom = zoom;
    _map->moveTo(center, zoom, 0.0);
}

void CameraController::jump(LocatorJump::View target)
{
    if (!_isReady)
        return;
    _map->moveTo(target.center, target.zoom);
    _settleJump(target);
    Q_EMIT relocated();
}

void CameraController::refresh()
{
    if (!_isReady)
        return;
    // A view with no size has no visible area yet, so the bounds are estimated around the stored
    // centre, unless that centre is still the initial 0,0. Nothing is emitted on this path.
    if (_map->camera().viewport().isEmpty()) {
        if (_center == GeoPoint{0.0, 0.0})
            return;
        _visibleBounds = MapCamera::boundsAround(_center, _zoom);
        return;
    }
    _take(_map->camera());
}

void CameraController::_onReady()
{
    _isReady = true;
    refresh();
    // The move to the device's position comes 100 ms after ready, at the same zoom, and the settle
    // reports the zoom from before it.
    QTimer::singleShot(readyMoveDelay, this, [this] {
        const double previousZoom = _zoom;
        if (const std::optional<GeoPoint> device = _station->currentLocation())
            _map->moveTo(*device, _zoom);
        refresh();
        Q_EMIT settled(previousZoom);
    });
}

void CameraController::_onMoveEnded(const MapCamera& camera)
{
    const double previousZoom = _zoom;
    _take(camera);
    Q_EMIT settled(previousZoom);
}

void CameraController::_take(const MapCamera& camera)
{
    _zoom = camera.zoom();
    _center = camera.center();
    _visibleBounds = camera.visibleBounds();
    _currentGrid = MapDetails::gridAt(_center, _zoom);
    Q_EMIT changed();
}

void CameraController::_settleNextTurn(double previousZoom)
{
    // A zero delay runs the refresh only after control returns to the event loop.
    QTimer::singleShot(0, this, [this, previousZoom] {
        refresh();
        Q_EMIT settled(previousZoom);
    });
}

QCoro::Task<> CameraController::_settleJump(LocatorJump::View target)
{
    // The controller can be destroyed during the sleep; the QPointer turns that into an early
    // return.
    QPointer<CameraController> self(this);
    co_await Scheduler::sleep(jumpSettleDelay);
    if (!self)
        co_return;
    const double previousZoom = _zoom;
    // refresh reads bounds and grid from the camera, then the target's centre and zoom overwrite
    // what it read, so the stored centre and zoom are exactly the jump's.
    refresh();
    _center = target.center;
    _zoom = target.zoom;
    Q_EMIT changed();
    Q_EMIT settled(previousZoom);
}
