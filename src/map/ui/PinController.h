#pragma once

#include "geo/GeoPoint.h"
#include "map/LocatorJump.h"

#include <QObject>
#include <QPointer>

#include <optional>

class CameraController;
class MapView;
class StationController;

// The dropped pin: where it is, the line from the device to it with its
// length, and, after a typed locator jumped there, the view it jumped from,
// which removing the pin returns to.
class PinController : public QObject
{
    Q_OBJECT
public:
    PinController(MapView* map, const StationController* station, CameraController* camera, QObject* parent = nullptr);

    // Drops the pin (a tap or a typed locator); with rememberView the view
    // before the jump is kept (replacing one kept before); without, a view
    // kept before stays.
    void drop(GeoPoint point, bool rememberView);
    // The "center_north" button: removes the pin and returns to the view
    // kept, if any.
    void remove();

    std::optional<GeoPoint> location() const { return _location; }
    // Kilometres from the device, 0 without either.
    double distance() const { return _distance; }
    // Whether removing the pin returns to a view kept at the jump.
    bool returnsToView() const { return _viewBeforeJump.has_value(); }

Q_SIGNALS:
    void changed();

private:
    void _drawLine();
    void _measure();

    QPointer<MapView> _map;
    const StationController* _station;
    CameraController* _camera;
    std::optional<GeoPoint> _location;
    double _distance = 0.0;
    std::optional<LocatorJump::View> _viewBeforeJump;
};
