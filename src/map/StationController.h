#pragma once

#include "geo/GeoPoint.h"
#include "location/LocationFix.h"
#include "location/ObserverPosition.h"

#include <QObject>
#include <QString>

#include <qcorotask.h>

#include <memory>
#include <optional>

class LocationService;

// Where the map's operator is: the station (QTH) from its locator in the
// settings, read again whenever the location settings are saved, and the
// device's own position, asked for once and then taken from each report of
// the running source.
class StationController : public QObject
{
    Q_OBJECT
public:
    explicit StationController(std::unique_ptr<LocationService> location, QObject* parent = nullptr);
    ~StationController() override;

    // Reads the station's locator; one that is empty or not understood keeps
    // the station there was.
    void loadStation();
    // Asks the location service once; a request already waiting is not
    // asked again, so that its message is not shown twice.
    QCoro::Task<> locate();
    // Takes each device position the source reports from now on. The source
    // reports as the device moves, so nothing wakes the map while it stands.
    void startFollowing();

    std::optional<GeoPoint> qthLocation() const { return _qthLocation; }
    std::optional<QString> qthText() const { return _qthText; }
    std::optional<GeoPoint> currentLocation() const { return _currentLocation; }
    // Metres.
    double currentAltitude() const { return _currentAltitude; }
    // The device position, or the station standing in for it on desktops
    // without a location source.
    ObserverPosition observer() const;

Q_SIGNALS:
    // The station or the device position was read (possibly unchanged).
    void changed();
    // An asked-for device position came (after changed()).
    void located(GeoPoint position);
    void messageRaised(const QString& text);

private:
    void _onAnswer(const LocationFix& fix);

    std::unique_ptr<LocationService> _location;
    bool _following = false;
    bool _locating = false;
    std::optional<GeoPoint> _qthLocation;
    std::optional<QString> _qthText;
    std::optional<GeoPoint> _currentLocation;
    double _currentAltitude = 0.0;
};
