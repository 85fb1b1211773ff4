#pragma once

#include "geo/GeoPoint.h"
#include "map/MapDetails.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class CameraController;
class MapView;
class NextPassWatch;
#include <QLabel>
class QWidget;
class SatelliteTracker;
class StationController;

// Satellite tracking on the map: the tracking loop, fed the station and
// paused while the tab is hidden or a page covers it; its markers,
// footprints, ground track and direction arrow, drawn from what it reports
// and again when the zoom changes; what the buttons and the details panel
// show of it; and the view that switching tracking off returns to.
class TrackingController : public QObject
{
    Q_OBJECT
public:
    // context: the screen on which the loop's request warnings may appear.
    TrackingController(QWidget* context, MapView* map, StationController* station, CameraController* camera,
                       QObject* parent = nullptr);
    // The footprint alert's look-ahead forgets the satellites seen here.
    ~TrackingController() override;

    SatelliteTracker* tracker() const { return _tracker; }
    // The line naming the next pass over the station, shown while tracking.
    const NextPassWatch* nextPass() const { return _nextPass; }
    const QLabel* nextPassLine() const { return _nextPassLine; }

    // The "toggle_iss" and "toggle_ground_track" buttons. Through N2YO,
    // tracking that would spend the rest of the day's requests in less than
    // a session asks first (computeHereText, trackAnywayText).

    void toggle();
    void toggleGroundTrack();
    // Whether the "Map" tab is the selected one; tracking pauses while not.
    void setTabVisible(bool visible);

    // What the buttons show, set from the loop as it goes.
    void setTracking(bool tracking);
    void setFetching(bool fetching);
    void setSatelliteSelected(bool selected);
    bool isTracking() const { return _isTracking; }
    bool isFetching() const { return _isFetching; }
    bool isSatelliteSelected() const { return _satelliteSelected; }
    bool showGroundTrack() const { return _showGroundTrack; }

    // What the panel reports: the selected satellite seen from the observer
    // (none without its position) and the footprint alert with its blink.
    void setSatelliteDetails(std::optional<MapDetails::Satellite> satellite, bool alertActive, bool alertBlink,
                             const QString& selectedSatellite);
    // Fills the panel's satellite part; the satellite only while tracking.
    void fillDetails(MapDetails::State& state) const;

    static const QString budgetTitle;
    static const QString computeHereText;
    static const QString trackAnywayText;

Q_SIGNALS:
    // What the buttons or the panel show changed.
    void changed();
    void messageRaised(const QString& text);

private:
    void _takeTracking(bool tracking);
    void _syncControls();
    void _onTrackingChanged(bool on);
    void _onLocated(GeoPoint position);
    void _onViewSettled(double previousZoom);
    void _syncObserver();
    void _drawLayers();
    void _takeSatelliteDetails();
    void _syncNextPass();
    void _showNextPass(const QString& text);
    QCoro::Task<> _askAboutBudget(QString text);

    QPointer<QWidget> _context;
    QPointer<MapView> _map;
    StationController* _station;
    CameraController* _camera;
    SatelliteTracker* _tracker;
    NextPassWatch* _nextPass;
    // Owned by the map, which may go first when the page closes.
    QPointer<QLabel> _nextPassLine;
    // Where switching tracking off returns to.
    GeoPoint _returnCenter{0.0, 0.0};
    double _returnZoom = 3.0;
    bool _isTracking = false;
    bool _isFetching = false;
    bool _satelliteSelected = false;
    bool _showGroundTrack = false;
    std::optional<MapDetails::Satellite> _satelliteDetails;
    bool _passAlertActive = false;
    bool _passAlertBlink = false;
    QString _selectedSatellite;
    // What the satellite markers and footprints were last made from: the
    // satellites' places and altitudes, the selection, zoom and scheme.
    // Making fifty footprints costs more than comparing them.
    QList<GeoPoint> _drawnPlaces;
    QList<double> _drawnAltitudes;
    QString _drawnLook;
    // Where the sun stood overhead when the night side was last drawn.
    std::optional<GeoPoint> _drawnSubSolarPoint;
};
