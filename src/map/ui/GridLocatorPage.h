#pragma once

#include "geo/GeoPoint.h"
#include "kit/Page.h"
#include "location/ObserverPosition.h"
#include "map/GeoBounds.h"
#include "map/GridOverlay.h"
#include "map/LocatorJump.h"
#include "map/MapDetails.h"
#include "map/TileLoader.h"

#include <QHash>
#include <QStringList>

#include <qcorotask.h>

#include <memory>
#include <optional>

class DataSources;
class GridHuntingLayers;
class LocationService;
class MapCamera;
class MapControlButton;
class MapDetailsPanel;
class MapView;
class QLabel;
class QStackedLayout;
class SatelliteTracker;
class Timer;

// The "Map" tab: the slippy map with the station (QTH), the device's own
// position, a dropped pin and the Maidenhead grid, and the column of round
// control buttons at the bottom right. Satellite layers are added by the
// tracking pieces through mapView() at the orders of MapLayerOrder; they hear
// the satellite buttons through the signals below.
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
    bool isMapReady() const { return _isMapReady; }
    GeoPoint center() const { return _center; }
    double zoom() const { return _zoom; }
    std::optional<GeoBounds> visibleBounds() const { return _visibleBounds; }
    QString currentGrid() const { return _currentGrid; }
    std::optional<GeoPoint> qthLocation() const { return _qthLocation; }
    std::optional<QString> qthText() const { return _qthText; }
    std::optional<GeoPoint> currentLocation() const { return _currentLocation; }
    double currentAltitude() const { return _currentAltitude; }
    std::optional<GeoPoint> pinnedLocation() const { return _pinnedLocation; }
    double pinDistance() const { return _pinDistance; }
    QStringList enabledSatellites() const { return _enabledSatellites; }
    bool showGrid() const { return _showGrid; }
    const GridOverlay& grid() const { return _grid; }
    // The device position, or the station standing in for it on desktops
    // without a location source.
    ObserverPosition observer() const;

    // The satellite tracking loop the satellite button switches.
    SatelliteTracker* tracker() const { return _tracker; }
    // The shell tells whether the "Map" tab is the selected one; tracking
    // pauses while it is not.
    void setTabVisible(bool visible);

    // Satellite tracking state, set by the tracking loop; the buttons follow.
    void setTracking(bool tracking);
    void setFetching(bool fetching);
    void setSatelliteSelected(bool selected);
    bool showGroundTrack() const { return _showGroundTrack; }

    // Drops the pin (a tap or a typed locator); with rememberView the view
    // before the jump is kept for "center_north" to return to (replacing one
    // kept before); without, a view kept before stays.
    void setPin(GeoPoint point, bool rememberView);

    // What the tracking loop reports for the details panel: the selected
    // satellite seen from the observer (none while not tracking or without
    // its position) and the footprint alert with its blink.
    void setSatelliteDetails(std::optional<MapDetails::Satellite> satellite, bool alertActive, bool alertBlink,
                             const QString& selectedSatellite);

    MapDetailsPanel* detailsPanel() const { return _details; }
    GridHuntingLayers* gridHunting() const { return _gridHunting; }

Q_SIGNALS:
    // "enter_grid": the typed-locator dialog has opened.
    void gridInputRequested();
    // A move of the view settled (by the operator or a button): satellite
    // features whose size depends on the zoom follow.
    void viewSettled(double previousZoom);
    // _initializeMap has run to its end (loading view gone).
    void initialized();

private:
    QCoro::Task<> _initializeMap();
    void _loadQthLocation();
    void _loadEnabledSatellites();
    QCoro::Task<> _getCurrentLocation();
    void _onLocationTick();
    void _onMapReady();
    void _onMapEvent(const MapCamera& camera);
    void _forceUpdateBoundsFromController();
    void _takeCamera(const MapCamera& camera);
    void _onLocationSettingsChanged();
    void _onGridHuntersSettingsChanged();
    void _toggleGrid();
    void _generateGridLines();
    void _centerToNorth();
    void _moveByButton(GeoPoint center, double zoom, double rotation = 0.0);
    void _afterMove(double previousZoom);
    void _updateDistanceLine();
    void _updateMarkers();
    void _updateControls();
    void _showSnackBar(const QString& text);
    void _updateDetails();
    void _onMapTap(GeoPoint position, const QString& markerId);
    void _toggleISS();
    void _onTrackingChanged(bool on);
    void _onViewSettled(double previousZoom);
    void _updateSatelliteLayers();
    void _updateSatelliteDetails();
    void _syncTrackingControls();
    void _syncObserver();
    void _showGridInputDialog();
    void _handleGridInput(const QString& text);
    QCoro::Task<> _settleJump(LocatorJump::View target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString _gridAtZoom(GeoPoint center, double zoom);

    std::unique_ptr<LocationService> _location;
    QStackedLayout* _stack;
    QWidget* _loadingView;
    QLabel* _loadingText;
    QWidget* _mapArea;
    MapView* _map;
    QWidget* _controls;
    QHash<QString, MapControlButton*> _buttons;
    MapDetailsPanel* _details;
    GridHuntingLayers* _gridHunting;
    Timer* _locationTimer;
    // Shared with the pass tabs: one element store, one request per satellite in flight.
    std::shared_ptr<DataSources> _sources;
    SatelliteTracker* _tracker;

    bool _isLoading = true;
    bool _isMapReady = false;
    bool _locating = false;
    GeoPoint _center{0.0, 0.0};
    double _zoom = 3.0;
    std::optional<GeoBounds> _visibleBounds;
    QString _currentGrid;
    GeoPoint _savedCenter{0.0, 0.0};
    double _savedZoom = 3.0;
    std::optional<GeoPoint> _qthLocation;
    std::optional<QString> _qthText;
    std::optional<GeoPoint> _currentLocation;
    double _currentAltitude = 0.0;
    std::optional<GeoPoint> _pinnedLocation;
    double _pinDistance = 0.0;
    std::optional<double> _zoomBeforeJump;
    std::optional<GeoPoint> _centerBeforeJump;
    bool _showGrid = false;
    GridOverlay _grid;
    bool _isTracking = false;
    bool _isFetching = false;
    bool _satelliteSelected = false;
    bool _showGroundTrack = false;
    QStringList _enabledSatellites;
    std::optional<MapDetails::Satellite> _satelliteDetails;
    bool _passAlertActive = false;
    bool _passAlertBlink = false;
    QString _selectedSatellite;
};
