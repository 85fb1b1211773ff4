/*
 * Holds the station position read from the locator setting and the device position from a
 * LocationService, and emits changed() whenever either is read. locate() asks the service once and
 * can be awaited. The running source's reports reach _onAnswer, which takes them only after
 * startFollowing().
 */
#include "map/StationController.h"

#include "core/Log.h"
#include "geo/CoordinateUtils.h"
#include "location/LocationService.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"

#include <QPointer>
#include <QScopeGuard>

StationController::StationController(std::unique_ptr<LocationService> location, QObject* parent)
    : QObject(parent),
      _location(std::move(location))
{
    connect(_location.get(), &LocationService::answered, this, &StationController::_onAnswer);
    connect(&LocationSettingsNotifier(), &ChangeNotifier::changed, this, &StationController::loadStation);
}

StationController::~StationController() = default;

ObserverPosition StationController::observer() const
{
    return ObserverPosition::choose(_currentLocation, _currentAltitude, _qthLocation);
}

void StationController::loadStation()
{
    try {
        const QString text = Settings::defaultGridLocation.value();
        if (!text.isEmpty()) {
            if (const std::optional<GeoPoint> point = CoordinateUtils::parseGridOrCoordinates(text)) {
                _qthLocation = point;
                _qthText = text;
            } else {
                qCInfo(lcMap) << "station locator not understood; no QTH marker";
            }
        }
    } catch (...) {
        const QString error = currentExceptionText();
        qCWarning(lcMap) << "QTH not loaded:" << error;
        Q_EMIT messageRaised(QStringLiteral("Error loading QTH location: ") + error);
    }
    // Emitted even when the locator was empty, not understood or threw, so listeners redraw with
    // whatever station there was.
    Q_EMIT changed();
}

QCoro::Task<> StationController::locate()
{
    if (_locating)
        co_return;
    _locating = true;
    // The controller may be destroyed while the request is awaited; the guarded pointer tells, and
    // the scope guard clears the flag on every return.
    QPointer<StationController> self(this);
    const auto done = qScopeGuard([self] {
        if (self)
            self->_locating = false;
    });
    const LocationFix fix = co_await _location->currentPosition();
    if (!self)
        co_return;
    if (fix.access != LocationAccess::Granted) {
        Q_EMIT messageRaised(locationAccessMessage(fix.access));
        co_return;
    }
    if (!fix.position) {
        // No position is not a position at (0, 0): no "You" marker there.
        _currentAltitude = 0.0;
        co_return;
    }
    _currentLocation = fix.position;
    _currentAltitude = fix.altitude;
    Q_EMIT changed();
    Q_EMIT located(*fix.position);
}

void StationController::startFollowing()
{
    _following = true;
}

void StationController::_onAnswer(const LocationFix& fix)
{
    // Reports that come before startFollowing(), without access or without a position are ignored.
    if (!_following || fix.access != LocationAccess::Granted || !fix.position)
        return;
    _currentLocation = fix.position;
    _currentAltitude = fix.altitude;
    Q_EMIT changed();
}
