#pragma once

#include "geo/GeoPoint.h"
#include "map/GeoBounds.h"
#include "map/LocatorJump.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include <optional>

class MapCamera;
class MapView;
class StationController;

// Where the map page's view looks, as the pieces drawn over it read it: the
// centre, zoom and visible area the view last settled on and the grid square
// under its centre, and the moves of the buttons, the typed locator and the
// tracking framing. Every move ends in settled() for what follows the view.
class CameraController : public QObject
{
    Q_OBJECT
public:
    // The view opens on the device's position when the station knows one.
    CameraController(MapView* map, const StationController* station, QObject* parent = nullptr);

    bool isReady() const { return _isReady; }
    GeoPoint center() const { return _center; }
    double zoom() const { return _zoom; }
    double rotation() const;
    std::optional<GeoBounds> visibleBounds() const { return _visibleBounds; }
    QString currentGrid() const { return _currentGrid; }

    // The buttons: each does nothing before the map is ready or past the
    // zoom limits.
    void zoomIn();
    void zoomOut();
    void pointNorth();
    void goTo(GeoPoint place);

    // Moves the view; it settles on the next turn of the event loop.
    void moveTo(GeoPoint center, double zoom, double rotation = 0.0);
    // The same, taking the place as the current one at once (a view kept
    // from before, returned to).
    void returnTo(GeoPoint center, double zoom, double rotation);
    // Turns the view there without a settle.
    void showAt(GeoPoint center, double zoom);
    // A typed locator's view, which settles once the move has drawn.
    void jump(LocatorJump::View target);

    // Reads the view's camera now; before the view has a size, only the area
    // a view of the current zoom would show around the centre.
    void refresh();

Q_SIGNALS:
    // The centre, zoom, area or grid square were read from the view.
    void changed();
    // A move of the view came to rest (by the operator or a button): what
    // depends on the area or on the zoom follows.
    void settled(double previousZoom);
    // The view is taken to another place (a button, the typed locator, a
    // view returned to): what keeps the view somewhere lets go.
    void relocated();

private:
    void _onReady();
    void _onMoveEnded(const MapCamera& camera);
    void _take(const MapCamera& camera);
    void _settleNextTurn(double previousZoom);
    QCoro::Task<> _settleJump(LocatorJump::View target);

    QPointer<MapView> _map;
    const StationController* _station;
    bool _isReady = false;
    GeoPoint _center{0.0, 0.0};
    double _zoom = 3.0;
    std::optional<GeoBounds> _visibleBounds;
    QString _currentGrid;
};
