/*
 * Sends the planner's targets to rotctld as P commands. When nothing needs sending, it polls the
 * position with p at most once per readGapMs. A tick does nothing while a command is unanswered. A
 * failed command, or a new connection, clears the planner's last command so that it is sent again.
 */
#include "radio/RotatorController.h"

#include "settings/Settings.h"

RotatorController::RotatorController(QObject* parent)
    : QObject(parent),
      _rotator(QStringLiteral("rotator"), QStringLiteral("rotctld"))
{
    connect(&_rotator, &HamlibConnection::stateChanged, this, &RotatorController::changed);
    connect(&_rotator, &HamlibConnection::problemChanged, this, &RotatorController::changed);
    connect(&_rotator, &HamlibConnection::connected, this, [this] {
        if (_planner)
            _planner->forgetCommanded();
    });
}

RotatorLimits RotatorController::limitsFromSettings()
{
    RotatorLimits limits;
    // Each axis has two limits. An azimuth setting of 450 or more means 450, anything less 360;
    // likewise 180 or 90 for elevation. Park is capped to these, so a park azimuth of 400 on a 360
    // rotator becomes 360.
    limits.azimuthMax = Settings::rotatorAzimuthMax.value() >= 450 ? 450 : 360;
    limits.elevationMax = Settings::rotatorElevationMax.value() >= 180 ? 180 : 90;
    limits.tolerance = Settings::rotatorTolerance.value();
    limits.park = {std::min(Settings::rotatorParkAzimuth.value(), limits.azimuthMax),
                   std::min(Settings::rotatorParkElevation.value(), limits.elevationMax)};
    return limits;
}

void RotatorController::engage(const QString& host, quint16 port, const RotatorPlanner& planner)
{
    // The previous reported position is dropped until the new link answers a read.
    _planner.emplace(planner);
    _reported.reset();
    _rotator.engage(host, port);
    Q_EMIT changed();
}

void RotatorController::disengage()
{
    _rotator.disengage();
    _planner.reset();
    Q_EMIT changed();
}

void RotatorController::tick(qint64 nowMs, const Direction& satellite)
{
    if (!_planner || !_rotator.isIdle())
        return;
    if (const auto target = _planner->next(nowMs, satellite)) {
        // Degrees go out with two decimals, e.g. P 123.40 45.00.
        _rotator.send(QStringLiteral("P %1 %2").arg(target->azimuth, 0, 'f', 2).arg(target->elevation, 0, 'f', 2),
                      [this](const HamlibReply& reply) {
                          if (!reply.ok() && _planner)
                              _planner->forgetCommanded();
                      });
        Q_EMIT changed();
    } else if (nowMs - _lastReadMs >= readGapMs) {
        _lastReadMs = nowMs;
        _rotator.send(QStringLiteral("p"), [this](const HamlibReply& reply) {
            bool azOk = false;
            bool elOk = false;
            const double az = reply.value(QStringLiteral("Azimuth")).toDouble(&azOk);
            const double el = reply.value(QStringLiteral("Elevation")).toDouble(&elOk);
            if (reply.ok() && azOk && elOk) {
                _reported = Direction{az, el};
                Q_EMIT changed();
            }
        });
    }
}
