#pragma once

#include "geo/GeoPoint.h"
#include "kit/Page.h"
#include "location/ObserverPosition.h"
#include "map/GeoBounds.h"
#include "map/GridOverlay.h"
#include "map/MapDetails.h"
#include "map/StationController.h"
#include "map/TileLoader.h"
#include "map/ui/CameraController.h"
#include "map/ui/FollowController.h"
#include "map/ui/GridController.h"
#include "map/ui/PinController.h"
#include "map/ui/TrackingController.h"

#include <QHash>

#include <qcorotask.h>

#include <memory>
#include <optional>

class GridHuntingLayers;
class LocationService;
class MapControlButton;
class MapDetailsPanel;
class MapView;
class QLabel;
class QStackedLayout;
class SatelliteTracker;
class StationMarkersLayer;

// The "Map" tab: the slippy map with the station (QTH), the device's own
// position, a dropped pin and the Maidenhead grid, the satellites tracked
// over it, the details panel at the top and the column of round control
// buttons at the bottom right. The page lays these out and hands the buttons
// to the controllers beside it, which own what is drawn on the map and keep
// it current; the accessors below read them.
class GridLocatorPage : public Page
{
    Q_OBJECT
public:
    explicit GridLocatorPage(QWidget* parent = nullptr);
    // Tests hand in the location service and point the tile cache elsewhere.
    GridLocatorPage(std::unique_ptr<LocationService> location, const TileLoader::Options& tiles,
                    QWidget* parent = nullptr);
    ~GridLocatorPage() override;

    void rebuild() override;

    MapView* mapView() const { return _map; }
    MapControlButton* controlButton(const QString& identifier) const;

    bool isLoading() const { return _isLoading; }
    bool isMapReady() const { return _camera->isReady(); }
    GeoPoint center() const { return _camera->center(); }
    double zoom() const { return _camera->zoom(); }
    std::optional<GeoBounds> visibleBounds() const { return _camera->visibleBounds(); }
    QString currentGrid() const { return _camera->currentGrid(); }
    std::optional<GeoPoint> qthLocation() const { return _station->qthLocation(); }
    std::optional<QString> qthText() const { return _station->qthText(); }
    std::optional<GeoPoint> currentLocation() const { return _station->currentLocation(); }
    double currentAltitude() const { return _station->currentAltitude(); }
    std::optional<GeoPoint> pinnedLocation() const { return _pin->location(); }
    double pinDistance() const { return _pin->distance(); }
    bool showGrid() const { return _grid->isShown(); }
    const GridOverlay& grid() const { return _grid->overlay(); }
    // The device position, or the station standing in for it on desktops
    // without a location source.
    ObserverPosition observer() const { return _station->observer(); }

    // The satellite tracking loop the satellite button switches.
    SatelliteTracker* tracker() const { return _tracking->tracker(); }
    // The shell tells whether the "Map" tab is the selected one; tracking
    // pauses while it is not.
    void setTabVisible(bool visible) { _tracking->setTabVisible(visible); }

    // Satellite tracking state, set by the tracking loop; the buttons follow.
    void setTracking(bool tracking) { _tracking->setTracking(tracking); }
    void setFetching(bool fetching) { _tracking->setFetching(fetching); }
    void setSatelliteSelected(bool selected) { _tracking->setSatelliteSelected(selected); }
    bool showGroundTrack() const { return _tracking->showGroundTrack(); }
    // Whether the view keeps the selected satellite in sight.
    bool isFollowing() const { return _follow->isOn(); }

    // Drops the pin (a tap or a typed locator); with rememberView the view
    // before the jump is kept for "center_north" to return to (replacing one
    // kept before); without, a view kept before stays.
    void setPin(GeoPoint point, bool rememberView) { _pin->drop(point, rememberView); }

    // What the tracking loop reports for the details panel: the selected
    // satellite seen from the observer (none while not tracking or without
    // its position) and the footprint alert with its blink.
    void setSatelliteDetails(std::optional<MapDetails::Satellite> satellite, bool alertActive, bool alertBlink,
                             const QString& selectedSatellite)
    {
        _tracking->setSatelliteDetails(std::move(satellite), alertActive, alertBlink, selectedSatellite);
    }

    MapDetailsPanel* detailsPanel() const { return _details; }
    GridHuntingLayers* gridHunting() const { return _grid->hunting(); }

Q_SIGNALS:
    // "enter_grid": the typed-locator dialog has opened.
    void gridInputRequested();
    // _initializeMap has run to its end (loading view gone).
    void initialized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _addButtons();
    void _connectButtons();
    QCoro::Task<> _initializeMap();
    void _onMapTap(GeoPoint position, const QString& markerId);
    void _showGridInputDialog();
    void _handleGridInput(const QString& text);
    // The buttons and the panel show what every controller holds.
    void _showState();
    void _updateControls();
    void _updateDetails();
    void _showSnackBar(const QString& text);

    QStackedLayout* _stack;
    QWidget* _loadingView;
    QLabel* _loadingText;
    QWidget* _mapArea;
    MapView* _map;
    QWidget* _controls;
    QHash<QString, MapControlButton*> _buttons;
    MapDetailsPanel* _details;
    StationController* _station;
    CameraController* _camera;
    GridController* _grid;
    PinController* _pin;
    StationMarkersLayer* _markers;
    TrackingController* _tracking;
    FollowController* _follow;
    bool _isLoading = true;
};
