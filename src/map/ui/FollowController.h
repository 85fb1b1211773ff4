#pragma once

#include "map/MapCamera.h"

#include <QObject>
#include <QPointer>

class CameraController;
class MapView;
class SatelliteTracker;

// The "follow_satellite" switch: while on, the view keeps the selected
// satellite in sight at the zoom the operator chose, moving only when it
// nears the view's edge (SatelliteFollow). The operator's own moves win: a
// drag, an arrow key or a button that takes the view elsewhere switches it
// off, and so do tracking ending and the selection emptying.
class FollowController : public QObject
{
    Q_OBJECT
public:
    FollowController(MapView* map, CameraController* camera, const SatelliteTracker* tracker,
                     QObject* parent = nullptr);

    bool isOn() const { return _isOn; }
    // Switches on only with a satellite selected while tracking.
    void toggle();

Q_SIGNALS:
    // On or off changed.
    void changed();

private:
    void _switchOff();
    void _follow();
    void _onCameraChanged(const MapCamera& camera);

    QPointer<MapView> _map;
    CameraController* _camera;
    const SatelliteTracker* _tracker;
    bool _isOn = false;
    // Set while the view moves for the satellite, so that the move is not
    // taken for the operator's.
    bool _isMoving = false;
    MapCamera _lastCamera;
};
