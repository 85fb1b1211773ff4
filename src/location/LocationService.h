#pragma once

#include "location/LocationFix.h"

#include <QObject>
#include <QPointer>

#include <qcorotask.h>

#include <chrono>
#include <memory>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

// The device's position from a Qt Positioning source: the desktop's default
// (GeoClue2 on Linux) or one handed in (tests use a source they drive).
// Without a source the location service counts as switched off.
class LocationService : public QObject
{
    Q_OBJECT
public:
    // The desktop's default source, if it has one. Loading it talks to the
    // desktop's location service, so that waits for the first request.
    explicit LocationService(QObject* parent = nullptr);
    // Takes ownership of source; null means the desktop has none.
    explicit LocationService(QGeoPositionInfoSource* source, QObject* parent = nullptr);
    ~LocationService() override;

    // What the last answer of the source said; ServiceOff without a source.
    LocationAccess access() const { return _access; }

    // Asks the source once. After the first position the source keeps
    // reporting, each report an answered().
    QCoro::Task<LocationFix> currentPosition();

    static constexpr std::chrono::milliseconds requestTimeout{10000};

Q_SIGNALS:
    void answered(const LocationFix& fix);

private:
    void _adopt(QGeoPositionInfoSource* source);
    void _onPosition(const QGeoPositionInfo& info);
    void _onError(int error);

    QGeoPositionInfoSource* _source = nullptr;
    LocationAccess _access = LocationAccess::Granted;
    bool _updating = false;
    bool _defaultPending = false;
};
