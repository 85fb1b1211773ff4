#pragma once

#include "core/Timer.h"
#include "geo/GeoPoint.h"
#include "n2yo/GroundTrack.h"
#include "n2yo/SatellitePosition.h"
#include "tracking/ElevationFilter.h"
#include "tracking/PositionSource.h"
#include "tracking/PassAlert.h"
#include "tracking/TrackGeometry.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The map's satellite tracking loop: positions of the enabled satellites
// twice a second from the position source (N2YO's, or computed here);
// one selected satellite with its ground track at most every four minutes,
// its look angles and footprint alert, and the pauses while the map is
// hidden. The source is asked for at every update, so a change of the
// settings takes effect at the next tick. The map's TrackingController owns
// one, feeds it the station and draws what it holds.
class SatelliteTracker : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds positionInterval{500};
    static constexpr std::chrono::seconds groundTrackInterval{300};
    static constexpr qint64 groundTrackMinimumSeconds = 4 * 60;
    // A track switched on or a satellite picked waits this long before its
    // fetch, so quick toggles and taps cost no request.
    static constexpr std::chrono::milliseconds groundTrackDelay{300};
    static constexpr int toleratedFailures = 4;
    static const QString noSatellitesText;
    static const QString trackingFailedText;

    enum class Pause { Hidden, Covered };

    // The source of positions in use now (it follows the settings).
    using PositionSourceInUse = std::function<std::shared_ptr<PositionSource>()>;

    // context: the screen on which request-counter warnings may appear.
    SatelliteTracker(QObject* context, PositionSourceInUse positionSource, QObject* parent = nullptr);

    // The station as typed (the fetcher's observer) and as a point, with its
    // height; the point stands in for a device location on the desktop.
    void setStation(std::optional<QString> locator, std::optional<GeoPoint> location, double altitudeKm = 0.0);

    // Starts tracking, unless through N2YO the rest of the day's requests
    // would not last a session: then budgetShortfall() tells the numbers and
    // nothing starts.
    void toggleTracking();
    // Starts whatever the cost: the operator chose to track anyway.
    void startTracking();
    bool isTracking() const { return _isTracking; }
    bool isFetching() const { return _isFetching; }
    void setShowGroundTrack(bool show);
    bool showGroundTrack() const { return _showGroundTrack; }
    // A tap on a marker.
    void selectSatellite(const QString& name);
    void pause(Pause reason);
    void resume(Pause reason);
    // The satellites settings were saved (the notifier calls it).
    void onSatelliteSettingsChanged();

    const QList<SatellitePosition>& positions() const { return _satellitePositions; }
    std::optional<SatellitePosition> selectedPosition() const;
    const QString& selectedSatellite() const { return _selectedSatellite; }
    const QStringList& enabledSatellites() const { return _enabledSatellites; }
    // The enabled satellites the source has no data for now (N2YO answered
    // nothing for them or failed), as of the last update; none have a marker.
    const QStringList& withoutData() const { return _withoutData; }
    const std::optional<GroundTrack>& groundTrack() const { return _groundTrack; }
    double slantRange() const { return _slantRange; }
    double azimuth() const { return _azimuth; }
    double elevation() const { return _elevation; }
    const QList<GeoPolyline>& directionArrow() const { return _directionArrow; }
    const PassAlert& passAlert() const { return _passAlert; }
    int failureCount() const { return _failureCount; }
    int groundTrackRequests() const { return _groundTrackRequests; }

    using OrbitDetails = PositionSource::OrbitDetails;
    // None while the positions come from N2YO.
    const std::optional<OrbitDetails>& orbitDetails() const { return _orbitDetails; }

    // The fetcher asks again for a satellite while its 60 one-second samples
    // still reach 5 s ahead, so the marker never waits for the answer: every
    // 54 s, 67 requests a satellite in an hour, as measured against the fake
    // service.
    static constexpr int requestsPerSatelliteHour = 67;
    static int requestsPerHour(int satellites);
    struct Framing {
        GeoPoint centre;
        double zoom = 0.0;
    };
    static Framing initialFraming(GeoPoint device, const SatellitePosition& satellite);
    static double zoomForSpan(double spanKm);

Q_SIGNALS:
    void trackingChanged(bool on);
    // A position update is waiting for its answer, or it ended. An update
    // that ends within the turn of the event loop it started in is not told.
    void fetchingChanged(bool fetching);
    // Positions, selection, look angles or the track changed: redraw. The
    // alert's blink is told by passAlert() itself.
    void featuresChanged();
    // Once after tracking starts, when station and satellite are both known.
    void framingRequested(SatelliteTracker::Framing framing);
    void messageRaised(const QString& text);
    void budgetShortfall(const QString& text);
    void positionUpdateFinished();

private:
    void _startSatelliteTracking();
    void _stopSatelliteTracking();
    void _resetTrackingState();
    void _onTrackingTick();
    void _onGroundTrackTick();
    QCoro::Task<> _updateSatellitePositions();
    QCoro::Task<> _updateGroundTrack();
    void _updateOrbitDetails();
    void _setFetching(bool fetching);
    void _selectDefaultSatellite();
    bool _takeEnabledSatellites(const QStringList& enabled);
    void _updateSelectedSatelliteData();
    void _performInitialFraming();
    PositionSource::Observer _observer() const;

    QPointer<QObject> _context;
    std::optional<QString> _qthText;
    std::optional<GeoPoint> _currentLocation;
    double _altitudeKm = 0.0;

    Timer _trackingTimer;
    Timer _groundTrackTimer;
    Timer _groundTrackDelay;
    PassAlert _passAlert;
    ElevationFilter _elevationFilter;

    bool _isTracking = false;
    bool _isFetching = false;
    bool _fetchingTold = false;
    bool _showGroundTrack = false;
    bool _noSatellitesShown = false;
    bool _initialZoomPending = false;
    bool _wasTracking = false;
    bool _wasShowingGroundTrack = false;
    bool _pausedByHidden = false;
    bool _pausedByRoute = false;
    int _failureCount = 0;
    int _groundTrackRequests = 0;
    QStringList _enabledSatellites;
    QList<SatellitePosition> _satellitePositions;
    QStringList _withoutData;
    QString _selectedSatellite;
    std::optional<GroundTrack> _groundTrack;
    std::optional<QDateTime> _lastGroundTrackFetch;
    double _slantRange = 0.0;
    double _azimuth = 0.0;
    double _elevation = 0.0;
    QList<GeoPolyline> _directionArrow;
    std::optional<OrbitDetails> _orbitDetails;
    PositionSourceInUse _positionSource;
    // The source of the positions shown, for what only it can tell of them.
    std::shared_ptr<PositionSource> _shownFrom;
};

Q_DECLARE_METATYPE(SatelliteTracker::Framing)
