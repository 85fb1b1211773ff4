#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// A direction in degrees: for the satellite, azimuth 0 <= az < 360 and
// elevation above the horizon; for the rotator, its own axes' readings.
struct Direction {
    double azimuth = 0;
    double elevation = 0;

    bool operator==(const Direction&) const = default;
};

struct RotatorLimits {
    double azimuthMax = 360;   // 360 or 450
    double elevationMax = 90;  // 90 or 180
    double tolerance = 5;      // degrees the antenna may lag before it moves
    Direction park;
};

// How a rotator follows one pass, decided once from the whole path so that
// it never has to unwind through its end stop in the middle: the azimuth
// reading the path fits in without crossing a stop (a 450° rotator takes a
// pass across north above 360°), else "over the top" (a 180° elevation
// rotator points the other way and tips past the zenith), else the plain
// reading, which crosses the stop.
class RotatorPass
{
public:
    // path: the satellite's directions from AOS to LOS, in time order.
    static RotatorPass plan(const RotatorLimits& limits, const QList<Direction>& path);

    bool overTheTop() const { return _overTheTop; }
    // Neither way avoids the stop: the rotator unwinds once in the pass.
    bool crossesEndStop() const { return !_centre.has_value(); }

    // The rotator's reading that points at the satellite's direction.
    Direction pointing(const Direction& satellite) const;

private:
    RotatorLimits _limits;
    bool _overTheTop = false;
    // Middle of the path in the chosen azimuth reading.
    std::optional<double> _centre;
};

// What to command a rotator during one pass: the AOS direction before AOS,
// the satellite while it is up whenever it has moved away from the last
// command by more than the tolerance, the park position after LOS.
class RotatorPlanner
{
public:
    RotatorPlanner(const RotatorLimits& limits, const QList<Direction>& path, qint64 aosMs, qint64 losMs);

    // The rotator reading to command now, if it must move.
    std::optional<Direction> next(qint64 nowMs, const Direction& satellite);
    // A new connection: the rotator's place is unknown, command it again.
    void forgetCommanded() { _commanded.reset(); }

    const RotatorPass& pass() const { return _pass; }
    std::optional<Direction> commanded() const { return _commanded; }

private:
    RotatorLimits _limits;
    RotatorPass _pass;
    Direction _aos;
    qint64 _aosMs;
    qint64 _losMs;
    std::optional<Direction> _commanded;
};
