/*
 * Keeps the dropped pin, the view to return to when it goes, and its distance from the device, and
 * shows the line between them on the map's distance-line layer. drop and remove each change the
 * state, redraw the line through _drawLine and only then emit changed, so listeners read the new
 * location and distance.
 */
#include "map/ui/PinController.h"

#include "geo/GreatCircle.h"
#include "kit/MapColors.h"
#include "map/StationController.h"
#include "map/ui/CameraController.h"
#include "map/ui/MapLayerOrder.h"
#include "map/ui/MapView.h"
#include "settings/ChangeNotifier.h"

#include <utility>

PinController::PinController(MapView* map, const StationController* station, CameraController* camera, QObject* parent)
    : QObject(parent),
      _map(map),
      _station(station),
      _camera(camera)
{
    // When the location settings change, only the distance is measured again; the line layer is
    // not redrawn here and changed is not emitted.
    connect(&LocationSettingsNotifier(), &ChangeNotifier::changed, this, &PinController::_measure);
}

void PinController::drop(GeoPoint point, bool rememberView)
{
    _location = point;
    if (rememberView)
        _viewBeforeJump = LocatorJump::View{_camera->center(), _camera->zoom()};
    _drawLine();
    Q_EMIT changed();
}

void PinController::remove()
{
    // With an unready camera the call is ignored and the pin stays.
    if (!_location || !_camera->isReady())
        return;
    _location.reset();
    // std::exchange reads and clears the kept view at once, so the return happens a single time;
    // the current rotation is kept.
    if (const std::optional<LocatorJump::View> view = std::exchange(_viewBeforeJump, std::nullopt))
        _camera->returnTo(view->center, view->zoom, _camera->rotation());
    _drawLine();
    Q_EMIT changed();
}

void PinController::_drawLine()
{
    const std::optional<GeoPoint> device = _station->currentLocation();
    // Without either end there is no line: the distance falls to 0 and the layer is cleared.
    if (!_location || !device) {
        _distance = 0.0;
        _map->clearLayer(MapLayerOrder::distanceLine);
        return;
    }
    _distance = GreatCircle::calculateDistanceWithDateLine(*device, *_location);
    MapLayer layer;
    MapPolyline line;
    line.points = {*device, *_location};
    line.color = ThemeColors::mapDistanceLineColor();
    line.width = 1.0;
    layer.polylines.append(line);
    _map->setLayer(MapLayerOrder::distanceLine, layer);
}

void PinController::_measure()
{
    const std::optional<GeoPoint> device = _station->currentLocation();
    if (_location && device)
        _distance = GreatCircle::calculateDistanceWithDateLine(*device, *_location);
}
