#include "map/ui/GridLocatorPage.h"

#include "catalogue/SatelliteDefaultsData.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/Timer.h"
#include "geo/CoordinateUtils.h"
#include "geo/GreatCircle.h"
#include "geo/MaidenheadEncoder.h"
#include "kit/BusyIndicator.h"
#include "kit/FontConstants.h"
#include "kit/Navigator.h"
#include "kit/ThemeColors.h"
#include "location/LocationService.h"
#include "map/MapCamera.h"
#include "map/TileSource.h"
#include "map/ui/GridHuntingLayers.h"
#include "map/ui/GridInputDialog.h"
#include "map/ui/MapControlButton.h"
#include "map/ui/MapDetailsPanel.h"
#include "map/ui/MapLayerOrder.h"
#include "map/ui/MapView.h"
#include "map/ui/SatelliteLayers.h"
#include "platform/ui/MessageBar.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "sources/DataSources.h"
#include "tracking/ISSTrajectoryPredictor.h"
#include "tracking/SatelliteTracker.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using ThemeColors::MapControl;

namespace {

constexpr std::chrono::milliseconds locationPeriod{1000};
constexpr std::chrono::milliseconds readyMoveDelay{100};
constexpr int snackSeconds = 3;
constexpr double zoomStep = 1.0;
constexpr double deviceZoom = 6.0;
constexpr double jumpZoom = 10.0;

// The QTH and "You" markers: a labelled disc with a soft shadow.
MapMarker stationMarker(const QString& id, GeoPoint at, QColor fill, const QString& text)
{
    MapMarker marker;
    marker.id = id;
    marker.position = at;
    marker.size = QSizeF(25, 35);
    marker.paint = [fill, text](QPainter& painter, const QRectF& rect) {
        const QRectF disc(rect.center() - QPointF(10, 10), QSizeF(20, 20));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 3; i >= 1; --i) {
            painter.setBrush(ThemeColors::shadowColor(18));
            painter.drawEllipse(disc.translated(0, 1.5).adjusted(-i, -i, i, i));
        }
        painter.setBrush(fill);
        painter.setPen(QPen(ThemeColors::mapMarkerBorderColor(0.5), 2.0));
        painter.drawEllipse(disc);
        QFont font = painter.font();
        font.setPixelSize(6);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(ThemeColors::mapMarkerTextColor());
        painter.drawText(disc, Qt::AlignCenter, text);
    };
    return marker;
}

MapMarker pinMarker(GeoPoint at)
{
    MapMarker marker;
    marker.id = QStringLiteral("pin");
    marker.position = at;
    marker.size = QSizeF(20, 20);
    marker.paint = [](QPainter& painter, const QRectF& rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(ThemeColors::mapPinMarkerColor());
        painter.setPen(QPen(ThemeColors::mapMarkerBorderColor(0.5), 1.0));
        painter.drawEllipse(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        FontConstants::loadApplicationFonts();
        QFont font(FontConstants::iconFontFamily());
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(ThemeColors::mapMarkerTextColor());
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("location_on"));
    };
    return marker;
}

}  // namespace

GridLocatorPage::GridLocatorPage(QWidget* parent)
    : GridLocatorPage(std::make_unique<LocationService>(), TileLoader::Options{}, parent)
{}

GridLocatorPage::GridLocatorPage(std::unique_ptr<LocationService> location, const TileLoader::Options& tiles,
                                 QWidget* parent)
    : Page(parent),
      _location(std::move(location)),
      _stack(new QStackedLayout(this)),
      _loadingView(new QWidget(this)),
      _loadingText(new QLabel(_loadingView)),
      _mapArea(new QWidget(this)),
      _map(new MapView(tiles, _mapArea)),
      _controls(new QWidget(_mapArea)),
      _details(new MapDetailsPanel(_mapArea)),
      _gridHunting(new GridHuntingLayers(_map, MapLayerOrder::gridHunterCoverage, MapLayerOrder::workedGrids, this)),
      _locationTimer(new Timer(this)),
      _sources(DataSources::shared()),
      _tracker(new SatelliteTracker(
          this, [sources = _sources] { return sources->positions(); }, this))
{
    auto* loading = new QVBoxLayout(_loadingView);
    loading->addStretch(1);
    auto* spinner = new BusyIndicator(36, ThemeColors::mapLoadingIndicatorColor(), _loadingView);
    loading->addWidget(spinner, 0, Qt::AlignHCenter);
    loading->addSpacing(8);
    _loadingText->setAlignment(Qt::AlignCenter);
    loading->addWidget(_loadingText, 0, Qt::AlignHCenter);
    loading->addStretch(1);

    // The control column floats over the map's bottom-right corner.
    auto* mapLayout = new QGridLayout(_mapArea);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->addWidget(_map, 0, 0);
    mapLayout->addWidget(_controls, 0, 0, Qt::AlignRight | Qt::AlignBottom);

    auto* column = new QVBoxLayout(_controls);
    column->setContentsMargins(0, 0, 10, 20);
    column->setSpacing(0);
    // Top to bottom, which is also the Tab order; each with the name a screen
    // reader says and a tooltip shows.
    const std::pair<QString, QString> order[] = {
        {QStringLiteral("toggle_iss"), QStringLiteral("Satellite tracking")},
        {QStringLiteral("toggle_ground_track"), QStringLiteral("Ground track")},
        {QStringLiteral("live_pass"), QStringLiteral("Live pass view")},
        {QStringLiteral("toggle_grid"), QStringLiteral("Grid")},
        {QStringLiteral("enter_grid"), QStringLiteral("Enter Grid Location")},
        {QStringLiteral("zoom_in"), QStringLiteral("Zoom in")},
        {QStringLiteral("zoom_out"), QStringLiteral("Zoom out")},
        {QStringLiteral("point_north"), QStringLiteral("Point north")},
        {QStringLiteral("center_north"), QStringLiteral("Remove pin")},
        {QStringLiteral("go_to_qth"), QStringLiteral("Go to QTH")},
        {QStringLiteral("go_to_current"), QStringLiteral("Go to my location")},
    };
    for (const auto& [id, name] : order) {
        auto* button = new MapControlButton(id, name, _controls);
        if (!_buttons.isEmpty())
            column->addSpacing(_buttons.size() == 1 ? 2 : 4);
        column->addWidget(button);
        _buttons.insert(id, button);
    }

    _stack->addWidget(_loadingView);
    _stack->addWidget(_mapArea);
    _map->setTileSource(TileSource::fromSettings(ThemeColors::darkScheme()));

    connect(_buttons[QStringLiteral("toggle_iss")], &QAbstractButton::clicked, this, &GridLocatorPage::_toggleISS);
    connect(_buttons[QStringLiteral("toggle_ground_track")], &QAbstractButton::clicked, this,
            [this] { _tracker->setShowGroundTrack(!_tracker->showGroundTrack()); });
    connect(_buttons[QStringLiteral("live_pass")], &QAbstractButton::clicked, this, [this] {
        if (!_selectedSatellite.isEmpty())
            Navigator::instance().open(Navigator::Destination::LivePass, _selectedSatellite);
    });
    connect(_buttons[QStringLiteral("toggle_grid")], &QAbstractButton::clicked, this, &GridLocatorPage::_toggleGrid);
    connect(_buttons[QStringLiteral("enter_grid")], &QAbstractButton::clicked, this,
            &GridLocatorPage::_showGridInputDialog);
    connect(_buttons[QStringLiteral("zoom_in")], &QAbstractButton::clicked, this, [this] {
        if (_isMapReady && _zoom + zoomStep <= MapCamera::maxZoom)
            _moveByButton(_center, _zoom + zoomStep, _map->camera().rotation());
    });
    connect(_buttons[QStringLiteral("zoom_out")], &QAbstractButton::clicked, this, [this] {
        if (_isMapReady && _zoom - zoomStep >= MapCamera::minZoom)
            _moveByButton(_center, _zoom - zoomStep, _map->camera().rotation());
    });
    connect(_buttons[QStringLiteral("point_north")], &QAbstractButton::clicked, this, [this] {
        if (_isMapReady)
            _moveByButton(_center, _zoom, 0.0);
    });
    connect(_buttons[QStringLiteral("center_north")], &QAbstractButton::clicked, this,
            &GridLocatorPage::_centerToNorth);
    connect(_buttons[QStringLiteral("go_to_qth")], &QAbstractButton::clicked, this, [this] {
        if (_isMapReady && _qthLocation)
            _moveByButton(*_qthLocation, jumpZoom, _map->camera().rotation());
    });
    connect(_buttons[QStringLiteral("go_to_current")], &QAbstractButton::clicked, this, [this] {
        if (_isMapReady && _currentLocation)
            _moveByButton(*_currentLocation, jumpZoom, _map->camera().rotation());
    });

    connect(_map, &MapView::ready, this, &GridLocatorPage::_onMapReady);
    connect(_map, &MapView::tapped, this, &GridLocatorPage::_onMapTap);
    connect(_gridHunting, &GridHuntingLayers::changed, this, &GridLocatorPage::_updateDetails);
    // The panel floats over the map's top edge, its shadow reaching past it.
    _mapArea->installEventFilter(this);
    _details->raise();
    connect(_map, &MapView::moveEnded, this, &GridLocatorPage::_onMapEvent);
    connect(_map, &MapView::doubleTapZoomEnded, this, &GridLocatorPage::_onMapEvent);
    connect(&LocationSettingsNotifier(), &ChangeNotifier::changed, this, &GridLocatorPage::_onLocationSettingsChanged);
    connect(&GridHuntersNotifier(), &ChangeNotifier::changed, this, &GridLocatorPage::_onGridHuntersSettingsChanged);

    _locationTimer->setInterval(locationPeriod);
    connect(_locationTimer, &Timer::timeout, this, &GridLocatorPage::_onLocationTick);

    connect(_tracker, &SatelliteTracker::trackingChanged, this, &GridLocatorPage::_onTrackingChanged);
    connect(_tracker, &SatelliteTracker::fetchingChanged, this, &GridLocatorPage::setFetching);
    connect(_tracker, &SatelliteTracker::featuresChanged, this, &GridLocatorPage::_updateSatelliteLayers);
    connect(&_tracker->passAlert(), &PassAlert::changed, this, &GridLocatorPage::_updateSatelliteDetails);
    connect(_tracker, &SatelliteTracker::messageRaised, this, &GridLocatorPage::_showSnackBar);
    connect(_tracker, &SatelliteTracker::framingRequested, this,
            [this](SatelliteTracker::Framing framing) { _moveByButton(framing.centre, framing.zoom); });
    connect(this, &GridLocatorPage::viewSettled, this, &GridLocatorPage::_onViewSettled);
    // A page pushed over the shell covers the map; tracking waits beneath it.
    connect(&Navigator::instance(), &Navigator::pushed, this, [this] {
        _tracker->pause(SatelliteTracker::Pause::Covered);
        _syncTrackingControls();
    });
    connect(&Navigator::instance(), &Navigator::popped, this, [this] {
        if (Navigator::instance().depth() == 0)
            _tracker->resume(SatelliteTracker::Pause::Covered);
        _syncTrackingControls();
    });

    rebuild();
    // Started from the event loop: the loading view reaches the screen before
    // the desktop's location service is asked anything.
    QTimer::singleShot(0, this, [this] { _initializeMap(); });
}

GridLocatorPage::~GridLocatorPage()
{
    ISSTrajectoryPredictor::clear();
}

MapControlButton* GridLocatorPage::controlButton(const QString& identifier) const
{
    return _buttons.value(identifier);
}

ObserverPosition GridLocatorPage::observer() const
{
    return ObserverPosition::choose(_currentLocation, _currentAltitude, _qthLocation);
}

void GridLocatorPage::rebuild()
{
    _loadingText->setText(QStringLiteral("Loading map…"));
    QFont font = _loadingText->font();
    font.setPixelSize(12);
    _loadingText->setFont(font);
    QPalette palette = _loadingText->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::mapLoadingTextColor());
    _loadingText->setPalette(palette);
    const TileSource source = TileSource::fromSettings(ThemeColors::darkScheme());
    if (!(source == _map->tileSource()))
        _map->setTileSource(source);
    _updateMarkers();
    _updateControls();
    update();
}

QCoro::Task<> GridLocatorPage::_initializeMap()
{
    QPointer<GridLocatorPage> self(this);
    _isLoading = true;
    _stack->setCurrentWidget(_loadingView);
    _loadQthLocation();
    _syncObserver();
    _loadEnabledSatellites();
    // The map does not wait for the location service: most desktops have
    // none, and a source that never answers would hold "Loading map…" for
    // its whole time-out. A position that comes later moves the map there.
    QTimer::singleShot(0, this, [this] {
        _isLoading = false;
        _stack->setCurrentWidget(_mapArea);
        _updateMarkers();
        _updateControls();
    });
    try {
        co_await _getCurrentLocation();
        if (!self)
            co_return;
        co_await _gridHunting->load();
        if (!self)
            co_return;
        _locationTimer->start();
    } catch (...) {
        const QString error = currentExceptionText();
        qCWarning(lcMap) << "map initialisation failed:" << error;
        if (!self)
            co_return;
        _showSnackBar(QStringLiteral("Error initializing map: ") + error);
    }
    _updateMarkers();
    _updateControls();
    Q_EMIT initialized();
}

void GridLocatorPage::_loadQthLocation()
{
    try {
        const QString text = Settings::defaultGridLocation.value();
        if (text.isEmpty())
            return;
        const std::optional<GeoPoint> point = CoordinateUtils::parseGridOrCoordinates(text);
        if (!point) {
            qCInfo(lcMap) << "station locator not understood; no QTH marker";
            return;
        }
        _qthLocation = point;
        _qthText = text;
    } catch (...) {
        const QString error = currentExceptionText();
        qCWarning(lcMap) << "QTH not loaded:" << error;
        _showSnackBar(QStringLiteral("Error loading QTH location: ") + error);
    }
}

void GridLocatorPage::_loadEnabledSatellites()
{
    try {
        _enabledSatellites = Settings::enabledSatellites();
    } catch (...) {
        const QString error = currentExceptionText();
        qCWarning(lcMap) << "enabled satellites not loaded:" << error;
        _showSnackBar(QStringLiteral("Error loading enabled satellites: ") + error);
    }
}

QCoro::Task<> GridLocatorPage::_getCurrentLocation()
{
    // One request at a time: two awaiting the same answer would show its
    // message twice.
    if (_locating)
        co_return;
    _locating = true;
    QPointer<GridLocatorPage> self(this);
    const auto done = qScopeGuard([self] {
        if (self)
            self->_locating = false;
    });
    const LocationFix fix = co_await _location->currentPosition();
    if (!self)
        co_return;
    if (fix.access != LocationAccess::Granted) {
        _showSnackBar(locationAccessMessage(fix.access));
        co_return;
    }
    if (fix.position) {
        _currentLocation = fix.position;
        _currentAltitude = fix.altitude;
        _savedCenter = *fix.position;
        _savedZoom = deviceZoom;
        _syncObserver();
        _updateMarkers();
        _updateControls();
        // While tracking, the framing of station and satellite owns the view;
        // the device's view is where switching tracking off returns to.
        if (!_isTracking) {
            _center = *fix.position;
            _zoom = deviceZoom;
            _map->moveTo(_center, _zoom, 0.0);
        }
    } else {
        // No position is not a position at (0, 0): no "You" marker there.
        // The view stays where the map opened (or the operator took it).
        _currentAltitude = 0.0;
    }
}

void GridLocatorPage::_onLocationTick()
{
    // The running source keeps the newest position; reading it asks nothing.
    const LocationFix fix = _location->lastFix();
    if (fix.access != LocationAccess::Granted || !fix.position)
        return;
    const bool appeared = !_currentLocation;
    _currentLocation = fix.position;
    _currentAltitude = fix.altitude;
    _syncObserver();
    _updateMarkers();
    if (appeared)
        _updateControls();
}

void GridLocatorPage::_onMapReady()
{
    _isMapReady = true;
    _forceUpdateBoundsFromController();
    QTimer::singleShot(readyMoveDelay, this, [this] {
        if (_currentLocation)
            _map->moveTo(*_currentLocation, _zoom);
        _forceUpdateBoundsFromController();
        if (_showGrid)
            _generateGridLines();
    });
}

QString GridLocatorPage::_gridAtZoom(GeoPoint center, double zoom)
{
    const int precision = zoom >= 12 ? 8 : zoom >= 8.5 ? 6 : zoom >= 4.5 ? 4 : 2;
    return MaidenheadEncoder::_latLngToMaidenhead(center, precision);
}

void GridLocatorPage::_takeCamera(const MapCamera& camera)
{
    _zoom = camera.zoom();
    _center = camera.center();
    _visibleBounds = camera.visibleBounds();
    _currentGrid = _gridAtZoom(_center, _zoom);
    _gridHunting->show(_showGrid, _zoom);
    _updateDetails();
}

void GridLocatorPage::_forceUpdateBoundsFromController()
{
    if (!_isMapReady)
        return;
    if (_map->camera().viewport().isEmpty()) {
        // No size yet: the area a view of this zoom would show around the centre.
        if (_center == GeoPoint{0.0, 0.0})
            return;
        const double halfHeight = 180.0 / std::pow(2.0, _zoom) / 2.0;
        const double halfWidth = 360.0 / std::pow(2.0, _zoom) / 2.0;
        _visibleBounds = GeoBounds{_center.latitude + halfHeight, _center.latitude - halfHeight,
                                   _center.longitude + halfWidth, _center.longitude - halfWidth};
        return;
    }
    _takeCamera(_map->camera());
}

void GridLocatorPage::_onMapEvent(const MapCamera& camera)
{
    const double previousZoom = _zoom;
    _takeCamera(camera);
    if (_showGrid)
        _generateGridLines();
    Q_EMIT viewSettled(previousZoom);
}

void GridLocatorPage::_moveByButton(GeoPoint center, double zoom, double rotation)
{
    const double previousZoom = _zoom;
    _map->moveTo(center, zoom, rotation);
    QTimer::singleShot(0, this, [this, previousZoom] { _afterMove(previousZoom); });
}

void GridLocatorPage::_afterMove(double previousZoom)
{
    _forceUpdateBoundsFromController();
    if (_showGrid)
        _generateGridLines();
    if (_isTracking)
        Q_EMIT viewSettled(previousZoom);
}

void GridLocatorPage::_onLocationSettingsChanged()
{
    _loadQthLocation();
    _syncObserver();
    _updateMarkers();
    _updateControls();
    if (_showGrid)
        _generateGridLines();
    if (_pinnedLocation && _currentLocation)
        _pinDistance = GreatCircle::calculateDistanceWithDateLine(*_currentLocation, *_pinnedLocation);
}

void GridLocatorPage::_onGridHuntersSettingsChanged()
{
    if (_showGrid)
        _generateGridLines();
}

void GridLocatorPage::_toggleGrid()
{
    _showGrid = !_showGrid;
    _updateControls();
    _gridHunting->show(_showGrid, _zoom);
    _updateDetails();
    if (!_showGrid) {
        _grid = GridOverlay{};
        _map->clearLayer(MapLayerOrder::gridLines);
        _map->clearLayer(MapLayerOrder::gridLabels);
        return;
    }
    _forceUpdateBoundsFromController();
    if (_visibleBounds) {
        _generateGridLines();
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (!_showGrid)
            return;
        _forceUpdateBoundsFromController();
        _generateGridLines();
    });
}

void GridLocatorPage::_generateGridLines()
{
    const bool wanted = _isMapReady && _visibleBounds && _showGrid && Settings::placeGridLines.value();
    _grid = wanted ? GridOverlay::build(_visibleBounds, _zoom) : GridOverlay{};
    MapLayer lines;
    lines.polylines = _grid.lines;
    MapLayer labels;
    for (const GridLabel& label : std::as_const(_grid.labels))
        labels.markers.append(label.toMarker());
    _map->setLayer(MapLayerOrder::gridLines, lines);
    _map->setLayer(MapLayerOrder::gridLabels, labels);
}

void GridLocatorPage::setPin(GeoPoint point, bool rememberView)
{
    _pinnedLocation = point;
    if (rememberView) {
        _zoomBeforeJump = _zoom;
        _centerBeforeJump = _center;
    }
    _updateDistanceLine();
    _updateMarkers();
    _updateControls();
}

void GridLocatorPage::_centerToNorth()
{
    if (!_pinnedLocation || !_isMapReady)
        return;
    if (!_zoomBeforeJump || !_centerBeforeJump) {
        _pinnedLocation.reset();
        _updateDistanceLine();
        _updateMarkers();
        _updateControls();
        return;
    }
    const double previousZoom = _zoom;
    _center = *_centerBeforeJump;
    _zoom = *_zoomBeforeJump;
    _map->moveTo(_center, _zoom);
    _pinnedLocation.reset();
    _zoomBeforeJump.reset();
    _centerBeforeJump.reset();
    _updateDistanceLine();
    _updateMarkers();
    _updateControls();
    QTimer::singleShot(0, this, [this, previousZoom] { _afterMove(previousZoom); });
}

void GridLocatorPage::_updateDistanceLine()
{
    if (!_pinnedLocation || !_currentLocation) {
        _pinDistance = 0.0;
        _map->clearLayer(MapLayerOrder::distanceLine);
        return;
    }
    _pinDistance = GreatCircle::calculateDistanceWithDateLine(*_currentLocation, *_pinnedLocation);
    MapLayer layer;
    MapPolyline line;
    line.points = {*_currentLocation, *_pinnedLocation};
    line.color = ThemeColors::mapDistanceLineColor();
    line.width = 1.0;
    layer.polylines.append(line);
    _map->setLayer(MapLayerOrder::distanceLine, layer);
}

void GridLocatorPage::_updateMarkers()
{
    MapLayer layer;
    if (_qthLocation)
        layer.markers.append(stationMarker(QStringLiteral("qth"), *_qthLocation, ThemeColors::mapStationMarkerColor(),
                                           QStringLiteral("QTH")));
    if (_pinnedLocation)
        layer.markers.append(pinMarker(*_pinnedLocation));
    if (_currentLocation)
        layer.markers.append(stationMarker(QStringLiteral("you"), *_currentLocation,
                                           ThemeColors::mapDeviceMarkerColor(), QStringLiteral("You")));
    _map->setLayer(MapLayerOrder::stationMarkers, layer);
    _updateDetails();
}

void GridLocatorPage::setSatelliteDetails(std::optional<MapDetails::Satellite> satellite, bool alertActive,
                                          bool alertBlink, const QString& selectedSatellite)
{
    _satelliteDetails = std::move(satellite);
    _passAlertActive = alertActive;
    _passAlertBlink = alertBlink;
    _selectedSatellite = selectedSatellite;
    _updateDetails();
}

void GridLocatorPage::_updateDetails()
{
    MapDetails::State state;
    state.currentGrid = _currentGrid;
    state.zoom = _zoom;
    state.device = _currentLocation;
    if (!_currentLocation)
        state.stationStandIn = _qthLocation;
    state.station = _qthLocation;
    state.workedSquares = _gridHunting->shownWorkedSquares();
    state.pin = _pinnedLocation;
    state.pinDistance = _pinDistance;
    state.satellite = _isTracking ? _satelliteDetails : std::nullopt;
    state.passAlertActive = _passAlertActive;
    state.passAlertBlink = _passAlertBlink;
    state.alertSatelliteName = _selectedSatellite;
    _details->setState(state);
}

bool GridLocatorPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _mapArea && event->type() == QEvent::Resize)
        _details->placeIn(_mapArea->rect());
    return Page::eventFilter(watched, event);
}

void GridLocatorPage::_onMapTap(GeoPoint position, const QString& markerId)
{
    // A satellite marker selects its satellite; a tap anywhere else, on the
    // station, "You" or pin marker too, drops the pin where it landed.
    if (const std::optional<QString> satellite = SatelliteLayers::satelliteFromMarker(markerId)) {
        _tracker->selectSatellite(*satellite);
        return;
    }
    setPin(position, false);
}

void GridLocatorPage::_toggleISS()
{
    if (!_tracker->isTracking()) {
        _savedCenter = _center;
        _savedZoom = _zoom;
        _syncObserver();
    }
    _tracker->toggleTracking();
    // The operator may have allowed location since the page asked; ask again.
    // Tracking does not wait for the answer (a source may take its whole
    // time-out): the station stands in until a position comes.
    if (_tracker->isTracking() && !_currentLocation)
        _getCurrentLocation();
}

void GridLocatorPage::_onTrackingChanged(bool on)
{
    _syncTrackingControls();
    if (on || !_isMapReady)
        return;
    // Tracking ended: back to the view the operator had before.
    _center = _savedCenter;
    _zoom = _savedZoom;
    _moveByButton(_savedCenter, _savedZoom, 0.0);
}

void GridLocatorPage::_syncTrackingControls()
{
    _showGroundTrack = _tracker->showGroundTrack();
    setSatelliteSelected(!_tracker->selectedSatellite().isEmpty());
    setTracking(_tracker->isTracking());
}

void GridLocatorPage::_onViewSettled(double previousZoom)
{
    // Marker sizes, label lines and border widths follow the zoom.
    if (_tracker->isTracking() && std::abs(_zoom - previousZoom) > 0.1)
        _updateSatelliteLayers();
}

void GridLocatorPage::_syncObserver()
{
    // Without a device position the station stands in, so elevations, the
    // arrow and the alert work on a desktop too.
    const std::optional<GeoPoint> point = _currentLocation ? _currentLocation : _qthLocation;
    _tracker->setStation(_qthText, point, _currentLocation ? _currentAltitude / 1000.0 : 0.0);
}

void GridLocatorPage::_updateSatelliteLayers()
{
    const QList<SatellitePosition>& positions = _tracker->positions();
    const QString& selected = _tracker->selectedSatellite();
    _map->setLayer(MapLayerOrder::satelliteMarkers, SatelliteLayers::markers(positions, selected, _zoom));
    _map->setLayer(MapLayerOrder::footprints, SatelliteLayers::footprints(positions, _zoom));
    _map->setLayer(
        MapLayerOrder::groundTrack,
        SatelliteLayers::groundTrack(_tracker->showGroundTrack() ? _tracker->groundTrack() : std::nullopt, selected));
    _map->setLayer(MapLayerOrder::directionArrow,
                   SatelliteLayers::directionArrow(_tracker->directionArrow(), _tracker->elevation()));
    _syncTrackingControls();
    _updateSatelliteDetails();
}

void GridLocatorPage::_updateSatelliteDetails()
{
    std::optional<MapDetails::Satellite> satellite;
    if (_tracker->selectedPosition()) {
        const QString& name = _tracker->selectedSatellite();
        satellite = MapDetails::Satellite{.name = name,
                                          .slantRange = _tracker->slantRange(),
                                          .elevation = _tracker->elevation(),
                                          .azimuth = _tracker->azimuth()};
        if (const std::optional<SatelliteTracker::OrbitDetails>& orbit = _tracker->orbitDetails()) {
            satellite->elementAgeDays = orbit->elementAgeDays;
            satellite->rangeRateKmPerSecond = orbit->rangeRateKmPerSecond;
            if (const std::optional<SatelliteDefaults> radio = SatelliteDefaultsData::getDefaults(name)) {
                satellite->downlinkFrequency = radio->rxFreq;
                satellite->uplinkFrequency = radio->txFreq;
            }
        }
    }
    setSatelliteDetails(satellite, _tracker->passAlert().isActive(), _tracker->passAlert().blink(),
                        _tracker->selectedSatellite());
}

void GridLocatorPage::setTabVisible(bool visible)
{
    if (visible)
        _tracker->resume(SatelliteTracker::Pause::Hidden);
    else
        _tracker->pause(SatelliteTracker::Pause::Hidden);
    _syncTrackingControls();
}

void GridLocatorPage::_showGridInputDialog()
{
    GridInputDialog* dialog = GridInputDialog::present(this);
    connect(dialog, &GridInputDialog::submitted, this, &GridLocatorPage::_handleGridInput);
    Q_EMIT gridInputRequested();
}

void GridLocatorPage::_handleGridInput(const QString& text)
{
    const LocatorJump::Reading reading = LocatorJump::read(text);
    if (std::holds_alternative<LocatorJump::Ignored>(reading))
        return;
    if (std::holds_alternative<LocatorJump::Rejected>(reading)) {
        _showSnackBar(LocatorJump::invalidText);
        return;
    }
    const GeoPoint point = std::get<GeoPoint>(reading);
    setPin(point, true);
    if (!_isMapReady)
        return;
    const LocatorJump::View target = LocatorJump::frame(point, _currentLocation, _zoom);
    _map->moveTo(target.center, target.zoom);
    _settleJump(target);
}

QCoro::Task<> GridLocatorPage::_settleJump(LocatorJump::View target)
{
    QPointer<GridLocatorPage> self(this);
    co_await Scheduler::sleep(std::chrono::milliseconds(200));
    if (!self)
        co_return;
    const double previousZoom = _zoom;
    _forceUpdateBoundsFromController();
    _center = target.center;
    _zoom = target.zoom;
    if (_showGrid)
        _generateGridLines();
    _updateDetails();
    if (_isTracking)
        Q_EMIT viewSettled(previousZoom);
}

void GridLocatorPage::_updateControls()
{
    using GlyphIcon::Style;
    auto set = [this](const QString& id, const QString& glyph, MapControl fill, bool shown,
                      Style style = Style::Filled) {
        MapControlButton* button = _buttons.value(id);
        button->setLook(glyph, fill, style);
        button->setVisible(shown);
    };
    set(QStringLiteral("toggle_iss"), QStringLiteral("satellite_alt"),
        _isTracking ? MapControl::Tracking : MapControl::Off, true, _isTracking ? Style::Filled : Style::Outlined);
    _buttons[QStringLiteral("toggle_iss")]->setEnabled(!_isFetching);
    _buttons[QStringLiteral("toggle_iss")]->setBusyDot(_isTracking && _isFetching);
    set(QStringLiteral("toggle_ground_track"), QStringLiteral("timeline"),
        _showGroundTrack ? MapControl::GroundTrack : MapControl::Off, _isTracking && _satelliteSelected,
        _showGroundTrack ? Style::Filled : Style::Outlined);
    set(QStringLiteral("live_pass"), QStringLiteral("settings_input_antenna"), MapControl::Tracking,
        _isTracking && _satelliteSelected);
    set(QStringLiteral("toggle_grid"), _showGrid ? QStringLiteral("grid_on") : QStringLiteral("grid_off"),
        _showGrid ? MapControl::Grid : MapControl::Off, true);
    set(QStringLiteral("enter_grid"), QStringLiteral("edit_location"), MapControl::EnterGrid, true);
    set(QStringLiteral("zoom_in"), QStringLiteral("zoom_in"), MapControl::Zoom, true);
    set(QStringLiteral("zoom_out"), QStringLiteral("zoom_out"), MapControl::Zoom, true);
    set(QStringLiteral("point_north"), QStringLiteral("navigation"), MapControl::North, true);
    const bool jumped = _zoomBeforeJump && _centerBeforeJump;
    set(QStringLiteral("center_north"), jumped ? QStringLiteral("undo") : QStringLiteral("close"), MapControl::Pin,
        _pinnedLocation.has_value());
    _buttons[QStringLiteral("center_north")]->setName(jumped ? QStringLiteral("Return to previous view")
                                                             : QStringLiteral("Remove pin"));
    set(QStringLiteral("go_to_qth"), QStringLiteral("home"), MapControl::Station, _qthLocation.has_value());
    set(QStringLiteral("go_to_current"), QStringLiteral("my_location"), MapControl::Device,
        _currentLocation.has_value());
}

void GridLocatorPage::setTracking(bool tracking)
{
    _isTracking = tracking;
    if (!tracking) {
        _showGroundTrack = false;
        // Tracking off ends the footprint alert with it.
        _passAlertActive = false;
    }
    _updateControls();
    _updateDetails();
}

void GridLocatorPage::setFetching(bool fetching)
{
    _isFetching = fetching;
    _updateControls();
}

void GridLocatorPage::setSatelliteSelected(bool selected)
{
    _satelliteSelected = selected;
    _updateControls();
}

void GridLocatorPage::_showSnackBar(const QString& text)
{
    MessageBar::showMessage(this, text, snackSeconds);
}
