#include "map/ui/TrackingController.h"

#include "map/LayerMotion.h"

#include "catalogue/SatelliteDefaultsData.h"
#include "core/Clock.h"
#include "kit/ConfirmDialog.h"
#include "kit/ThemeColors.h"
#include "kit/Navigator.h"
#include "kit/Page.h"
#include "map/DayNight.h"
#include "map/LayerMotion.h"
#include "map/StationController.h"
#include "map/ui/CameraController.h"
#include "map/ui/MapLayerOrder.h"
#include "map/ui/MapView.h"
#include "map/ui/SatelliteLayers.h"
#include "settings/SettingsForm.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsWriteReport.h"
#include "sources/DataSources.h"
#include "tracking/ISSTrajectoryPredictor.h"
#include "tracking/NextPassWatch.h"
#include "tracking/SatelliteTracker.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

constexpr double deviceZoom = 6.0;
constexpr int nextPassMargin = 12;

}  // namespace

const QString TrackingController::budgetTitle = QStringLiteral("N2YO Request Budget");
const QString TrackingController::computeHereText = QStringLiteral("Compute on this computer");
const QString TrackingController::trackAnywayText = QStringLiteral("Track Anyway");

TrackingController::TrackingController(QWidget* context, MapView* map, StationController* station,
                                       CameraController* camera, QObject* parent)
    : QObject(parent),
      _context(context),
      _map(map),
      _station(station),
      _camera(camera),
      // Shared with the pass tabs: one element store, one request per satellite in flight.
      _tracker(new SatelliteTracker(
          context, [sources = DataSources::shared()] { return sources->positions(); }, this)),
      _nextPass(new NextPassWatch([sources = DataSources::shared()] { return sources->passes(); }, context, this)),
      _nextPassLine(new QLabel(map))
{
    _nextPassLine->setObjectName(QStringLiteral("next_pass"));
    _nextPassLine->setAutoFillBackground(true);
    _nextPassLine->setContentsMargins(8, 4, 8, 4);
    _nextPassLine->hide();
    connect(_nextPass, &NextPassWatch::textChanged, this, &TrackingController::_showNextPass);
    connect(_tracker, &SatelliteTracker::trackingChanged, this, &TrackingController::_onTrackingChanged);
    connect(_tracker, &SatelliteTracker::fetchingChanged, this, &TrackingController::setFetching);
    connect(_tracker, &SatelliteTracker::featuresChanged, this, &TrackingController::_drawLayers);
    connect(_tracker, &SatelliteTracker::budgetShortfall, this, &TrackingController::_askAboutBudget);
    connect(&_tracker->passAlert(), &PassAlert::changed, this, &TrackingController::_takeSatelliteDetails);
    connect(_tracker, &SatelliteTracker::framingRequested, this,
            [this](SatelliteTracker::Framing framing) { _camera->moveTo(framing.centre, framing.zoom); });
    connect(_station, &StationController::changed, this, &TrackingController::_syncObserver);
    connect(_station, &StationController::located, this, &TrackingController::_onLocated);
    connect(_camera, &CameraController::settled, this, &TrackingController::_onViewSettled);
    // A page pushed over the shell covers the map; tracking waits beneath it.
    connect(&Navigator::instance(), &Navigator::pushed, this, [this] {
        _tracker->pause(SatelliteTracker::Pause::Covered);
        _syncControls();
    });
    connect(&Navigator::instance(), &Navigator::popped, this, [this] {
        if (Navigator::instance().depth() == 0)
            _tracker->resume(SatelliteTracker::Pause::Covered);
        _syncControls();
    });
}

QCoro::Task<> TrackingController::_askAboutBudget(QString text)
{
    QPointer<TrackingController> self(this);
    QStringList choices;  // not a braced list: g++ 12 cannot keep one in a coroutine
    choices << trackAnywayText << computeHereText;
    const int choice = co_await ConfirmDialog::choose(_context, budgetTitle, text, choices);
    if (!self || choice < 0)
        co_return;
    if (choice == 1) {
        // The same setting as the settings page's, so the pass tabs compute
        // here from now on too. The form holds the stored key only once the
        // keyring has answered.
        co_await SettingsStore::instance().waitForCredentials();
        if (!self)
            co_return;
        SettingsForm form = SettingsForm::load();
        form.computePassesLocally = true;
        const SettingsWriteReport::Saved saved = co_await SettingsWriteReport::save(form);
        if (!self)
            co_return;
        if (!saved.stored) {
            Q_EMIT messageRaised(saved.message);
            co_return;
        }
    }
    _tracker->startTracking();
}

TrackingController::~TrackingController()
{
    ISSTrajectoryPredictor::clear();
}

void TrackingController::toggle()
{
    if (!_tracker->isTracking()) {
        _returnCenter = _camera->center();
        _returnZoom = _camera->zoom();
        _syncObserver();
    }
    _tracker->toggleTracking();
    // The operator may have allowed location since the page asked; ask again.
    // Tracking does not wait for the answer (a source may take its whole
    // time-out): the station stands in until a position comes.
    if (_tracker->isTracking() && !_station->currentLocation())
        _station->locate();
}

void TrackingController::toggleGroundTrack()
{
    _tracker->setShowGroundTrack(!_tracker->showGroundTrack());
}

void TrackingController::setTabVisible(bool visible)
{
    if (visible)
        _tracker->resume(SatelliteTracker::Pause::Hidden);
    else
        _tracker->pause(SatelliteTracker::Pause::Hidden);
    _syncControls();
}

void TrackingController::setTracking(bool tracking)
{
    _takeTracking(tracking);
    Q_EMIT changed();
}

void TrackingController::setFetching(bool fetching)
{
    _isFetching = fetching;
    Q_EMIT changed();
}

void TrackingController::setSatelliteSelected(bool selected)
{
    _satelliteSelected = selected;
    Q_EMIT changed();
}

void TrackingController::setSatelliteDetails(std::optional<MapDetails::Satellite> satellite, bool alertActive,
                                             bool alertBlink, const QString& selectedSatellite)
{
    _satelliteDetails = std::move(satellite);
    _passAlertActive = alertActive;
    _passAlertBlink = alertBlink;
    _selectedSatellite = selectedSatellite;
    Q_EMIT changed();
}

void TrackingController::fillDetails(MapDetails::State& state) const
{
    state.satellite = _isTracking ? _satelliteDetails : std::nullopt;
    state.passAlertActive = _passAlertActive;
    state.passAlertBlink = _passAlertBlink;
    state.alertSatelliteName = _selectedSatellite;
    if (_isTracking)
        state.withoutData = _tracker->withoutData();
}

void TrackingController::_takeTracking(bool tracking)
{
    _isTracking = tracking;
    if (!tracking) {
        _showGroundTrack = false;
        // Tracking off ends the footprint alert with it.
        _passAlertActive = false;
    }
}

void TrackingController::_syncControls()
{
    _showGroundTrack = _tracker->showGroundTrack();
    _satelliteSelected = !_tracker->selectedSatellite().isEmpty();
    _takeTracking(_tracker->isTracking());
    Q_EMIT changed();
}

void TrackingController::_onTrackingChanged(bool on)
{
    _syncControls();
    _syncNextPass();
    if (on || !_camera->isReady())
        return;
    // Tracking ended: back to the view the operator had before.
    _camera->returnTo(_returnCenter, _returnZoom, 0.0);
}

void TrackingController::_onLocated(GeoPoint position)
{
    _returnCenter = position;
    _returnZoom = deviceZoom;
    // While tracking, the framing of station and satellite owns the view;
    // the device's view is where switching tracking off returns to.
    if (!_isTracking)
        _camera->showAt(position, deviceZoom);
}

void TrackingController::_onViewSettled(double previousZoom)
{
    // Marker sizes, label lines and border widths follow the zoom.
    if (_tracker->isTracking() && std::abs(_camera->zoom() - previousZoom) > 0.1)
        _drawLayers();
}

void TrackingController::_syncObserver()
{
    // Without a device position the station stands in, so elevations, the
    // arrow and the alert work on a desktop too.
    const std::optional<GeoPoint> device = _station->currentLocation();
    const std::optional<GeoPoint> point = device ? device : _station->qthLocation();
    _tracker->setStation(_station->qthText(), point, device ? _station->currentAltitude() / 1000.0 : 0.0);
    _syncNextPass();
}

void TrackingController::_syncNextPass()
{
    if (!_tracker->isTracking()) {
        _nextPass->stop();
        return;
    }
    const std::optional<GeoPoint> device = _station->currentLocation();
    _nextPass->start(device ? device : _station->qthLocation(), _tracker->enabledSatellites());
}

void TrackingController::_showNextPass(const QString& text)
{
    if (!_nextPassLine)
        return;
    // Opaque, so that the countdown repaints itself and not the map beneath.
    QColor background = ThemeColors::mapAttributionBackgroundColor();
    background.setAlpha(255);
    QPalette palette = _nextPassLine->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, ThemeColors::mapAttributionTextColor());
    // Set only when the scheme changed it: a new palette restyles the line,
    // which the countdown's every second does not need.
    if (palette != _nextPassLine->palette())
        _nextPassLine->setPalette(palette);
    _nextPassLine->setText(text);
    if (_nextPassLine->size() != _nextPassLine->sizeHint())
        _nextPassLine->adjustSize();
    // Bottom left: the details panel covers the top of the map, the
    // attribution and the location hint the bottom right and centre. Placed
    // at every second's text, so it follows a resized map.
    _nextPassLine->move(nextPassMargin, _map->height() - _nextPassLine->height() - nextPassMargin);
    _nextPassLine->setVisible(!text.isEmpty());
}

void TrackingController::_drawLayers()
{
    const QList<SatellitePosition>& positions = _tracker->positions();
    const QString& selected = _tracker->selectedSatellite();
    const double zoom = _camera->zoom();
    QList<GeoPoint> places;
    QList<double> altitudes;
    for (const SatellitePosition& p : positions) {
        places << p.position;
        altitudes << p.altitude;
    }
    // A footprint's size follows the altitude; a kilometre of it moves the
    // edge by a hundredth of a pixel at world zoom, a twentieth at zoom 5.
    const auto sameAltitudes = [&] {
        return std::equal(altitudes.begin(), altitudes.end(), _drawnAltitudes.begin(), _drawnAltitudes.end(),
                          [](double a, double b) { return std::abs(a - b) < 1.0; });
    };
    const QString look = selected + u'|' + QString::number(zoom) + (ThemeColors::darkScheme() ? u'D' : u'L');
    const bool newLook = look != _drawnLook;
    if (newLook || !LayerMotion::placesMovedLessThan(_drawnPlaces, places, zoom, 0.5) || !sameAltitudes()) {
        _map->setLayer(MapLayerOrder::satelliteMarkers, SatelliteLayers::markers(positions, selected, zoom));
        _map->setLayer(MapLayerOrder::footprints, SatelliteLayers::footprints(positions, zoom));
        _drawnPlaces = places;
        _drawnAltitudes = altitudes;
        _drawnLook = look;
    }
    _map->setLayer(
        MapLayerOrder::groundTrack,
        SatelliteLayers::groundTrack(_tracker->showGroundTrack() ? _tracker->groundTrack() : std::nullopt, selected));
    _map->setLayer(MapLayerOrder::directionArrow,
                   SatelliteLayers::directionArrow(_tracker->directionArrow(), _tracker->elevation()));
    _syncNextPass();
    // The night side moves a quarter of a degree a minute: it is made again
    // only when that shows.
    if (_tracker->isTracking()) {
        const GeoPoint sun = DayNight::subSolarPoint(Clock::now());
        if (!_drawnSubSolarPoint || newLook ||
            !LayerMotion::placesMovedLessThan({*_drawnSubSolarPoint}, {sun}, zoom, 0.5)) {
            MapPolygon night;
            night.points = DayNight::nightOutline(sun);
            night.fillColor = ThemeColors::mapNightShadeColor();
            _map->setLayer(MapLayerOrder::nightShade, MapLayer{{night}, {}, {}});
            _drawnSubSolarPoint = sun;
        }
    } else {
        _map->clearLayer(MapLayerOrder::nightShade);
        _drawnSubSolarPoint.reset();
    }
    _syncControls();
    _takeSatelliteDetails();
}

void TrackingController::_takeSatelliteDetails()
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
