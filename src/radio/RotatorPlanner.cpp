/*
 * Plans once per pass how the rotator's azimuth reading should run. The path's azimuths are
 * unwound into one continuous span, and that span is shifted by whole turns to fit the rotator's
 * azimuth range. The plain pointing is tried first, then, on a 180° elevation rotator, the
 * reversed over-the-top pointing. The planner maps each satellite direction through that plan and
 * commands it only when it differs from the last command by more than the tolerance, or when the
 * AOS or LOS rules apply.
 */
#include "radio/RotatorPlanner.h"

#include <algorithm>
#include <cmath>

namespace {

// The path's azimuths as one continuous reading from the first: no jump at north.
struct Span {
    double low = 0;
    double high = 0;
};

Span unwrappedSpan(const QList<Direction>& path, bool overTheTop)
{
    Span span;
    double previous = 0;
    double reading = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const double azimuth = std::fmod(path[i].azimuth + (overTheTop ? 180.0 : 0.0), 360.0);
        if (i == 0) {
            reading = azimuth;
            span = {azimuth, azimuth};
        } else {
            // The step is the signed shortest turn, in -180 to 180, so crossing north adds a small
            // step. For example, 350 then 10 gives fmod(200, 360) - 180 = 20, and the reading
            // becomes 370.
            double step = std::fmod(azimuth - previous + 540.0, 360.0) - 180.0;
            reading += step;
            span.low = std::min(span.low, reading);
            span.high = std::max(span.high, reading);
        }
        previous = azimuth;
    }
    return span;
}

// The middle of the span moved by whole turns into [0, azimuthMax], if the
// whole span fits there.
std::optional<double> fittedCentre(const Span& span, double azimuthMax)
{
    // shift is the whole turns that lift low to 0 or above. A span of 350 to 370 needs no shift:
    // it fits 450 with centre 360, but not 360.
    const double shift = 360.0 * std::ceil(-span.low / 360.0);
    if (span.high + shift > azimuthMax + 1e-9)
        return std::nullopt;
    return (span.low + span.high) / 2 + shift;
}

double farther(const Direction& a, const Direction& b)
{
    // The larger of the two axis differences, measured against the tolerance.
    return std::max(std::abs(a.azimuth - b.azimuth), std::abs(a.elevation - b.elevation));
}

}  // namespace

RotatorPass RotatorPass::plan(const RotatorLimits& limits, const QList<Direction>& path)
{
    RotatorPass pass;
    pass._limits = limits;
    if (path.isEmpty())
        return pass;
    pass._centre = fittedCentre(unwrappedSpan(path, false), limits.azimuthMax);
    // Over the top is only tried when the plain reading does not fit and the elevation reaches
    // 180. If neither fits, _centre stays empty and the plain reading is used.
    if (!pass._centre && limits.elevationMax >= 180) {
        pass._centre = fittedCentre(unwrappedSpan(path, true), limits.azimuthMax);
        pass._overTheTop = pass._centre.has_value();
    }
    return pass;
}

Direction RotatorPass::pointing(const Direction& satellite) const
{
    const double elevation = std::clamp(satellite.elevation, 0.0, 90.0);
    double azimuth = std::fmod(satellite.azimuth + (_overTheTop ? 180.0 : 0.0), 360.0);
    // With a centre, the azimuth moves by the whole turns that bring it nearest the centre, e.g.
    // 10 with centre 360 becomes 370. The result is then clamped to the rotator's range.
    if (_centre)
        azimuth += 360.0 * std::round((*_centre - azimuth) / 360.0);
    // Over the top mirrors the elevation, so 30 becomes 150. A negative elevation is first held at
    // 0.
    return {std::clamp(azimuth, 0.0, _limits.azimuthMax), _overTheTop ? 180.0 - elevation : elevation};
}

RotatorPlanner::RotatorPlanner(const RotatorLimits& limits, const QList<Direction>& path, qint64 aosMs, qint64 losMs)
    : _limits(limits),
      _pass(RotatorPass::plan(limits, path)),
      _aos(path.isEmpty() ? Direction{} : path.first()),
      _aosMs(aosMs),
      _losMs(losMs)
{}

std::optional<Direction> RotatorPlanner::next(qint64 nowMs, const Direction& satellite)
{
    // Park is sent once after LOS. Before AOS the AOS direction is held, so the antenna waits
    // where the satellite rises.
    if (nowMs > _losMs) {
        if (_commanded == _limits.park)
            return std::nullopt;
        _commanded = _limits.park;
        return _commanded;
    }
    const Direction wanted = _pass.pointing(nowMs < _aosMs ? _aos : satellite);
    if (_commanded && farther(wanted, *_commanded) <= _limits.tolerance)
        return std::nullopt;
    _commanded = wanted;
    return wanted;
}
