/*
 * Keeps the map centred on the selected satellite while following is on. Following turns off when
 * tracking stops, the camera is relocated, or the operator pans. _follow runs on every tracker
 * feature change and moves the view through CameraController. _isMoving marks the moves made
 * inside _follow, so a camera change emitted during that call is not counted as a pan.
 */
#include "map/ui/FollowController.h"

#include "map/SatelliteFollow.h"
#include "map/ui/CameraController.h"
#include "map/ui/MapView.h"
#include "tracking/SatelliteTracker.h"

FollowController::FollowController(MapView* map, CameraController* camera, const SatelliteTracker* tracker,
                                   QObject* parent)
    : QObject(parent),
      _map(map),
      _camera(camera),
      _tracker(tracker),
      _lastCamera(map->camera())
{
    connect(_map, &MapView::cameraChanged, this, &FollowController::_onCameraChanged);
    connect(_camera, &CameraController::relocated, this, &FollowController::_switchOff);
    connect(_tracker, &SatelliteTracker::featuresChanged, this, &FollowController::_follow);
    connect(_tracker, &SatelliteTracker::trackingChanged, this, [this](bool on) {
        if (!on)
            _switchOff();
    });
}

void FollowController::toggle()
{
    if (_isOn) {
        _switchOff();
        return;
    }
    // Following cannot start unless tracking is on and a satellite is selected.
    if (!_tracker->isTracking() || _tracker->selectedSatellite().isEmpty())
        return;
    _isOn = true;
    Q_EMIT changed();
    _follow();
}

void FollowController::_switchOff()
{
    if (!_isOn)
        return;
    _isOn = false;
    Q_EMIT changed();
}

void FollowController::_follow()
{
    if (!_isOn)
        return;
    if (_tracker->selectedSatellite().isEmpty()) {
        _switchOff();
        return;
    }
    // A selected satellite without a position now waits where it is.
    const std::optional<SatellitePosition> satellite = _tracker->selectedPosition();
    const MapCamera view = _map->camera();
    if (!satellite || !_camera->isReady() || view.viewport().isEmpty())
        return;
    // An empty result leaves the view where it is.
    const std::optional<GeoPoint> centre = SatelliteFollow::recentre(view.visibleBounds(), satellite->position);
    if (!centre)
        return;
    // The flag holds only for the duration of this call.
    _isMoving = true;
    _camera->moveTo(*centre, view.zoom(), view.rotation());
    _isMoving = false;
}

void FollowController::_onCameraChanged(const MapCamera& camera)
{
    // A change of zoom or rotation (the wheel, a pinch, the zoom and north
    // buttons) keeps following; the centre moving alone is the operator
    // dragging or pressing arrows.
    const bool pannedByOperator = !_isMoving && camera.zoom() == _lastCamera.zoom() &&
                                  camera.rotation() == _lastCamera.rotation() &&
                                  camera.center() != _lastCamera.center();
    // The camera is stored on every change, so each comparison is with the change just before it.
    _lastCamera = camera;
    if (pannedByOperator)
        _switchOff();
}
