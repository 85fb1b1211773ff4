/*
 * Runs the map's live satellite loop. A 500 ms timer asks the position source for every enabled
 * satellite and keeps the answer, its source and a failure count. A selected satellite, defaulting
 * to the ISS, gets look angles, a direction arrow, a pass alert and orbit details after each
 * update. A second timer and a short single-shot timer fetch its ground track, throttled to one
 * fetch in four minutes. Start, stop, pause and resume share one set of flags, and position
 * fetches never overlap.
 */
#include "tracking/SatelliteTracker.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "geo/GreatCircle.h"
#include "n2yo/ApiHitCounter.h"
#include "orbit/Station.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"
#include "tracking/FootprintPassCheck.h"
#include "tracking/ISSTrajectoryPredictor.h"
#include "tracking/LookAngles.h"
#include "tracking/TrackingBudget.h"

#include <cmath>

using namespace std::chrono_literals;

const QString SatelliteTracker::noSatellitesText =
    QStringLiteral("No satellites. Check Settings or Validate N2YO API key.");
const QString SatelliteTracker::trackingFailedText =
    QStringLiteral("Satellite tracking failed. Check ISS enablement or N2YO API key.");

SatelliteTracker::SatelliteTracker(QObject* context, PositionSourceInUse positionSource, QObject* parent)
    : QObject(parent), _context(context), _positionSource(std::move(positionSource))
{
    // The timers only get their intervals here; none runs until tracking starts.
    _trackingTimer.setInterval(positionInterval);
    _groundTrackTimer.setInterval(groundTrackInterval);
    _groundTrackDelay.setSingleShot(true);
    connect(&_trackingTimer, &Timer::timeout, this, &SatelliteTracker::_onTrackingTick);
    connect(&_groundTrackTimer, &Timer::timeout, this, &SatelliteTracker::_onGroundTrackTick);
    // The delay may fire after tracking or the track was switched off, so the flags are checked
    // again at that moment.
    connect(&_groundTrackDelay, &Timer::timeout, this, [this] {
        if (_isTracking && _showGroundTrack)
            _updateGroundTrack();
    });
    // A saved list or key is followed at once, not at the next tick.
    connect(&SatelliteSettingsNotifier(), &ChangeNotifier::changed, this,
            &SatelliteTracker::onSatelliteSettingsChanged);
}

void SatelliteTracker::setStation(std::optional<QString> locator, std::optional<GeoPoint> location, double altitudeKm)
{
    _qthText = std::move(locator);
    _currentLocation = location;
    _altitudeKm = altitudeKm;
}

void SatelliteTracker::toggleTracking()
{
    // A stop clears every per-session value, so the next start begins from an empty map rather
    // than stale markers.
    if (_isTracking) {
        _stopSatelliteTracking();
        _resetTrackingState();
        Q_EMIT trackingChanged(false);
        Q_EMIT featuresChanged();
        return;
    }
    // Only a source whose positions cost requests is checked against the day's budget; a shortfall
    // emits its text and leaves tracking off.
    if (_positionSource()->positionsCostRequests()) {
        const auto shortfall =
            TrackingBudget::check(int(Settings::enabledSatellites().size()), ApiHitCounter::remainingToday());
        if (shortfall) {
            Q_EMIT budgetShortfall(TrackingBudget::text(*shortfall));
            return;
        }
    }
    startTracking();
}

void SatelliteTracker::startTracking()
{
    // A second start is ignored, so a running session's satellite list and failure count are not
    // reset mid-flight.
    if (_isTracking)
        return;
    _enabledSatellites = Settings::enabledSatellites();
    _positionSource()->forget();
    _isTracking = true;
    _failureCount = 0;
    _noSatellitesShown = false;
    _elevationFilter.reset();
    _initialZoomPending = true;
    Q_EMIT trackingChanged(true);
    // The flags are set before the first update, because the update returns at once unless
    // tracking is on.
    _startSatelliteTracking();
}

void SatelliteTracker::_resetTrackingState()
{
    _isTracking = false;
    _satellitePositions.clear();
    _withoutData.clear();
    _selectedSatellite.clear();
    _groundTrack.reset();
    _showGroundTrack = false;
    _failureCount = 0;
    _slantRange = 0.0;
    _elevation = 0.0;
    _azimuth = 0.0;
    _directionArrow.clear();
    _passAlert.stop();
    _elevationFilter.reset();
    _initialZoomPending = false;
    _lastGroundTrackFetch.reset();
    _orbitDetails.reset();
    _shownFrom.reset();
}

void SatelliteTracker::_startSatelliteTracking()
{
    // Stopping first restarts both timers from now. The first update is fired here rather than
    // waiting half a second for the first tick.
    _trackingTimer.stop();
    _groundTrackTimer.stop();
    _updateSatellitePositions();
    _trackingTimer.start();
    _groundTrackTimer.start();
    if (_showGroundTrack && !_selectedSatellite.isEmpty())
        _groundTrackDelay.start(500ms);
}

void SatelliteTracker::_stopSatelliteTracking()
{
    _trackingTimer.stop();
    _groundTrackTimer.stop();
    _groundTrackDelay.stop();
    _passAlert.stop();
    _lastGroundTrackFetch.reset();
}

void SatelliteTracker::_onTrackingTick()
{
    // A tick that arrives after tracking ended stops its own timer.
    if (!_isTracking) {
        _trackingTimer.stop();
        return;
    }
    // Re-reading the settings on every tick picks up a changed satellite list even without a
    // notifier call.
    _takeEnabledSatellites(Settings::enabledSatellites());
    _updateSatellitePositions();
}

void SatelliteTracker::_onGroundTrackTick()
{
    // The ground-track timer is never stopped by switching the track off; its next tick stops it
    // here instead.
    if (!_isTracking || !_showGroundTrack || _selectedSatellite.isEmpty()) {
        _groundTrackTimer.stop();
        return;
    }
    _updateGroundTrack();
}

bool SatelliteTracker::_takeEnabledSatellites(const QStringList& enabled)
{
    // The return value tells whether the list changed. An unchanged list keeps the selection
    // untouched.
    if (enabled == _enabledSatellites)
        return false;
    _enabledSatellites = enabled;
    // A selection is replaced when it was dropped from the list or has no current position. An
    // empty selection is left for the next update to fill.
    if (!_selectedSatellite.isEmpty() && (!enabled.contains(_selectedSatellite) || !selectedPosition()))
        _selectDefaultSatellite();
    return true;
}

void SatelliteTracker::onSatelliteSettingsChanged()
{
    if (!_isTracking)
        return;
    // Settings saved while not tracking are picked up by startTracking instead.
    _positionSource()->forget();
    _takeEnabledSatellites(Settings::enabledSatellites());
    _updateSatellitePositions();
}

std::optional<SatellitePosition> SatelliteTracker::selectedPosition() const
{
    // Linear search by name; the first match wins, and an empty or unknown selection yields
    // nullopt.
    for (const SatellitePosition& p : _satellitePositions) {
        if (p.satelliteName == _selectedSatellite)
            return p;
    }
    return std::nullopt;
}

void SatelliteTracker::_selectDefaultSatellite()
{
    _selectedSatellite.clear();
    for (const SatellitePosition& p : _satellitePositions) {
        // The ISS is preferred; otherwise the first listed position wins. With no positions the
        // selection stays empty.
        if (p.satelliteName == u"ISS") {
            _selectedSatellite = p.satelliteName;
            return;
        }
    }
    if (!_satellitePositions.isEmpty())
        _selectedSatellite = _satellitePositions.first().satelliteName;
}

QCoro::Task<> SatelliteTracker::_updateSatellitePositions()
{
    // The busy flag keeps 500 ms ticks from stacking while a slow answer is awaited; such ticks
    // are simply dropped.
    if (!_isTracking || _isFetching)
        co_return;
    _setFetching(true);
    // The tracker may be destroyed during the await, so every member access after it is guarded by
    // this pointer.
    QPointer<SatelliteTracker> self(this);
    try {
        // Names and source are copied before the await, so a settings change while waiting cannot
        // alter this request.
        const QStringList names = _enabledSatellites;
        const std::shared_ptr<PositionSource> source = _positionSource();
        const PositionSource::Positions answer = co_await source->currentPositions(names, _observer(), _context);
        if (!self)
            co_return;
        _withoutData = answer.withoutData;
        // An answer that names satellites without data is one, even with no
        // position in it: their markers go rather than stand still as if live.
        if (!answer.positions.isEmpty() || !answer.withoutData.isEmpty()) {
            _failureCount = 0;
            for (const SatellitePosition& p : answer.positions)
                ISSTrajectoryPredictor::addPosition(p);
            _satellitePositions = answer.positions;
            // The source is remembered only on a usable answer, so orbit details always come from
            // the source that produced the markers shown.
            _shownFrom = source;
        } else {
            ++_failureCount;
            // Giving up needs three things: nothing has ever been shown, more than four
            // consecutive empty answers, and no earlier message this session. Five empty answers
            // at 500 ms is about 2.5 s.
            if (_satellitePositions.isEmpty() && _failureCount > toleratedFailures && !_noSatellitesShown) {
                _noSatellitesShown = true;
                Q_EMIT messageRaised(noSatellitesText);
                // Tracking is switched off without a reset, so the message shows over an emptied
                // but not cleared state.
                _isTracking = false;
                _stopSatelliteTracking();
                Q_EMIT trackingChanged(false);
            }
        }
        // The busy flag is lowered before the selection work below, so a later tick can fetch
        // again.
        _setFetching(false);
        if (!selectedPosition())
            _selectDefaultSatellite();
        // Selection data and framing are skipped when the branch above just gave up.
        if (_isTracking) {
            _updateSelectedSatelliteData();
            _performInitialFraming();
            Q_EMIT featuresChanged();
        }
    } catch (...) {
        qCWarning(lcTracking) << "Satellite positions not updated:" << currentExceptionText();
        if (!self)
            co_return;
        // Exceptions count toward the same limit as empty answers. On the fifth consecutive one,
        // toggleTracking stops tracking and resets the state.
        ++_failureCount;
        _setFetching(false);
        if (_failureCount > toleratedFailures) {
            Q_EMIT messageRaised(trackingFailedText);
            if (_isTracking)
                toggleTracking();
        }
    }
    // Emitted after both success and failure, but not when the tracker was destroyed during the
    // await.
    Q_EMIT positionUpdateFinished();
}

void SatelliteTracker::_setFetching(bool fetching)
{
    _isFetching = fetching;
    if (fetching) {
        // Told only once the update waits: positions computed here arrive
        // within the same turn of the event loop, and telling the buttons on
        // and off twice a second would repaint them for nothing.
        QTimer::singleShot(0, this, [this] {
            if (_isFetching && !_fetchingTold) {
                _fetchingTold = true;
                Q_EMIT fetchingChanged(true);
            }
        });
    } else if (_fetchingTold) {
        _fetchingTold = false;
        Q_EMIT fetchingChanged(false);
    }
}

void SatelliteTracker::_updateSelectedSatelliteData()
{
    _updateOrbitDetails();
    const std::optional<SatellitePosition> p = selectedPosition();
    // Without a selection or a station, range and angles read zero and the arrow is empty rather
    // than stale.
    if (!p || !_currentLocation) {
        _slantRange = _elevation = _azimuth = 0.0;
        _directionArrow.clear();
        return;
    }
    const GeoPoint device = *_currentLocation;
    _slantRange = LookAngles::distance(device, p->position, p->altitude, _altitudeKm).slantRange;
    _azimuth = GreatCircle::_calculateBearingWithDateLine(device, p->position);
    const std::optional<double> raw = LookAngles::elevation(device, p->position, p->altitude, _altitudeKm);
    // When no raw elevation is available, the filter's last value is shown instead of jumping to
    // zero.
    _elevation = raw ? _elevationFilter.apply(*raw) : _elevationFilter.lastElevation();
    _directionArrow = TrackGeometry::directionalArrow(device, p->position);

    // The check is given whether the alert is already running, and the switch only acts on the
    // start or stop it reports.
    switch (FootprintPassCheck::check(device, *p, _passAlert.isActive()).change) {
    case FootprintPassCheck::Change::Start: _passAlert.start(); break;
    case FootprintPassCheck::Change::Stop: _passAlert.stop(); break;
    case FootprintPassCheck::Change::None: break;
    }
}

void SatelliteTracker::_updateOrbitDetails()
{
    // Details are cleared when no source has answered yet or the selection has no position.
    if (!_shownFrom || !selectedPosition()) {
        _orbitDetails.reset();
        return;
    }
    _orbitDetails = _shownFrom->orbitDetails(_selectedSatellite, _observer().place, Clock::now());
}

PositionSource::Observer SatelliteTracker::_observer() const
{
    std::optional<Geodetic> place;
    // A place is only given when the station has a location; its height comes from setStation.
    if (_currentLocation)
        place = Geodetic{_currentLocation->latitude, _currentLocation->longitude, _altitudeKm};
    return {_qthText, place};
}

void SatelliteTracker::_performInitialFraming()
{
    const std::optional<SatellitePosition> p = selectedPosition();
    // The pending flag is cleared before the emit, so framing happens once per start, and only
    // once both the station and the selected position are known.
    if (!_initialZoomPending || !p || !_currentLocation)
        return;
    _initialZoomPending = false;
    Q_EMIT framingRequested(initialFraming(*_currentLocation, *p));
}

SatelliteTracker::Framing SatelliteTracker::initialFraming(GeoPoint device, const SatellitePosition& satellite)
{
    const GeoPoint centre{(device.latitude + satellite.position.latitude) / 2,
                          (device.longitude + satellite.position.longitude) / 2};
    const double distance = GreatCircle::calculateDistanceWithDateLine(device, satellite.position);
    // Example: 1000 km away with a footprint radius of 10 gives 2000 + 2220 = 4220, and
    // zoomForSpan gives 3.5.
    const double span = 2 * distance + satellite.footprintRadius * 111 * 2;
    return {centre, zoomForSpan(span)};
}

double SatelliteTracker::zoomForSpan(double spanKm)
{
    static constexpr std::pair<double, double> steps[] = {
        {15000, 1.5}, {12000, 2.0}, {8000, 2.5}, {6000, 3.0}, {4000, 3.5}, {3000, 4.0}, {2000, 4.5},
        {1500, 5.0},  {1000, 5.5},  {800, 6.0},  {600, 6.5},  {400, 7.0},  {200, 7.5}};
    // Thresholds run from largest to smallest, and the first one exceeded wins. Exactly 15000
    // gives 2.0, not 1.5, and 200 km or less gives 8.0.
    for (const auto& [above, zoom] : steps) {
        if (spanKm > above)
            return zoom;
    }
    return 8.0;
}

QCoro::Task<> SatelliteTracker::_updateGroundTrack()
{
    if (_selectedSatellite.isEmpty() || !_isTracking || !_showGroundTrack) {
        _groundTrack.reset();
        co_return;
    }
    // The 240 s limit counts from the last successful fetch. The 300 s timer always passes it,
    // while repeated delay-timer fetches within four minutes are skipped. A new selection clears
    // the stamp, so its first fetch goes through.
    if (_lastGroundTrackFetch && _lastGroundTrackFetch->secsTo(Clock::now()) < groundTrackMinimumSeconds)
        co_return;
    QPointer<SatelliteTracker> self(this);
    try {
        const QString name = _selectedSatellite;
        const std::shared_ptr<PositionSource> source = _positionSource();
        // The request is counted before the await, so a failed fetch still counts.
        if (source->positionsCostRequests())
            ++_groundTrackRequests;
        const std::optional<GroundTrack> track = co_await source->groundTrack(name, _observer(), _context);
        // An empty result keeps the old track and leaves the stamp unset, so the next attempt is
        // not throttled.
        if (!self || !track)
            co_return;
        _groundTrack = *track;
        _lastGroundTrackFetch = Clock::now();
        Q_EMIT featuresChanged();
    } catch (...) {
        qCWarning(lcTracking) << "Ground track not updated:" << currentExceptionText();
    }
}

void SatelliteTracker::setShowGroundTrack(bool show)
{
    _showGroundTrack = show;
    // Switching on while not tracking only sets the flag, which resume or the next start honours.
    if (show && _isTracking) {
        _groundTrackTimer.start();
        _groundTrackDelay.start(groundTrackDelay);
    } else if (!show) {
        _groundTrackDelay.stop();
        _groundTrack.reset();
    }
    Q_EMIT featuresChanged();
}

void SatelliteTracker::selectSatellite(const QString& name)
{
    // Per-satellite state is cleared so the new selection's elevation filter, track and throttle
    // start fresh.
    _selectedSatellite = name;
    _elevationFilter.reset();
    _groundTrack.reset();
    _lastGroundTrackFetch.reset();
    ISSTrajectoryPredictor::clear();
    _updateSelectedSatelliteData();
    if (_showGroundTrack && _isTracking)
        _groundTrackDelay.start(groundTrackDelay);
    Q_EMIT featuresChanged();
}

void SatelliteTracker::pause(Pause reason)
{
    // Nothing is saved when both are already off. A second pause while paused returns here, so
    // only the first reason is recorded and its resume restores everything.
    if (!_isTracking && !_showGroundTrack)
        return;
    _wasTracking = _isTracking;
    _wasShowingGroundTrack = _showGroundTrack;
    (reason == Pause::Hidden ? _pausedByHidden : _pausedByRoute) = true;
    _stopSatelliteTracking();
    _isTracking = false;
    _showGroundTrack = false;
}

void SatelliteTracker::resume(Pause reason)
{
    bool& paused = reason == Pause::Hidden ? _pausedByHidden : _pausedByRoute;
    if (!paused)
        return;
    paused = false;
    _isTracking = _wasTracking;
    _showGroundTrack = _wasShowingGroundTrack;
    // Timers restart only when tracking was on and there are satellites to ask for; otherwise only
    // the flags come back.
    if (_wasTracking && !_enabledSatellites.isEmpty())
        _startSatelliteTracking();
    Q_EMIT featuresChanged();
}

int SatelliteTracker::requestsPerHour(int satellites)
{
    // 3 satellites need 3 × 67 = 201 requests an hour.
    return satellites * requestsPerSatelliteHour;
}
