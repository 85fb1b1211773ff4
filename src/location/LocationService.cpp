/*
 * Turns a Qt Positioning source into awaitable position fixes. currentPosition asks the source for
 * one update and suspends until answered is emitted. _onPosition and _onError emit it and keep the
 * last access state in _access. The default constructor leaves creating the desktop's source to
 * the first request; the other constructor adopts the source handed in at once. After the first
 * valid position the source switches to continuous updates, each emitting answered.
 */
#include "location/LocationService.h"

#include "core/Log.h"

#include <QGeoPositionInfoSource>

#include <qcorosignal.h>

#include <cmath>

LocationService::LocationService(QObject* parent) : QObject(parent), _defaultPending(true)
{}

LocationService::LocationService(QGeoPositionInfoSource* source, QObject* parent) : QObject(parent)
{
    _adopt(source);
}

// A null source marks the service as switched off and connects nothing. Every later request then
// returns ServiceOff without asking.
void LocationService::_adopt(QGeoPositionInfoSource* source)
{
    _source = source;
    if (!_source) {
        _access = LocationAccess::ServiceOff;
        qCInfo(lcMap) << "no location source on this desktop";
        return;
    }
    _source->setParent(this);
    connect(_source, &QGeoPositionInfoSource::positionUpdated, this, &LocationService::_onPosition);
    connect(_source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) { _onError(error); });
}

LocationService::~LocationService() = default;

QCoro::Task<LocationFix> LocationService::currentPosition()
{
    // _defaultPending is set only by the default constructor and cleared here, so the default
    // source is created at most once.
    if (_defaultPending) {
        _defaultPending = false;
        _adopt(QGeoPositionInfoSource::createDefaultSource(nullptr));
    }
    if (!_source)
        co_return LocationFix{LocationAccess::ServiceOff, std::nullopt, 0.0};
    // Asked from the event loop, so an answer given at once still finds the
    // awaiting coroutine connected.
    QMetaObject::invokeMethod(
        _source,
        [source = QPointer(_source)] {
            if (source)
                source->requestUpdate(int(requestTimeout.count()));
        },
        Qt::QueuedConnection);
    // The next answered emission resumes this call, whatever triggered it.
    const LocationFix fix = co_await qCoro(this, &LocationService::answered);
    co_return fix;
}

void LocationService::_onPosition(const QGeoPositionInfo& info)
{
    const QGeoCoordinate c = info.coordinate();
    // An invalid coordinate emits nothing, so the awaiting caller waits for a later report or an
    // error.
    if (!c.isValid())
        return;
    _access = LocationAccess::Granted;
    if (!_updating) {
        _updating = true;
        _source->startUpdates();
    }
    Q_EMIT answered(LocationFix{LocationAccess::Granted, GeoPoint{c.latitude(), c.longitude()},
                                std::isnan(c.altitude()) ? 0.0 : c.altitude()});
}

void LocationService::_onError(int error)
{
    switch (error) {
    case QGeoPositionInfoSource::AccessError: _access = LocationAccess::RefusedForGood; break;
    case QGeoPositionInfoSource::ClosedError: _access = LocationAccess::ServiceOff; break;
    default:
        // A time-out or a source that lost its signal: reachable and not
        // refusing (any longer), but without a position.
        _access = LocationAccess::Granted;
        break;
    }
    qCInfo(lcMap) << "location source error" << error;
    // Continuous updates stop only on a refusal or a closed source. A time-out leaves them
    // running.
    if (_access != LocationAccess::Granted && _updating) {
        _updating = false;
        _source->stopUpdates();
    }
    Q_EMIT answered(LocationFix{_access, std::nullopt, 0.0});
}
