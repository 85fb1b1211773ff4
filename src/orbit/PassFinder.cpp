#include "orbit/PassFinder.h"

#include "orbit/EarthFixedState.h"
#include "orbit/SiderealTime.h"
#include "orbit/Wgs72.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degrees = pi / 180;
constexpr double earthRotation = 7.292115146706979e-5; // rad/s
constexpr double polarRadiusKm = 6356.752;
// Crossings to 50 ms (the records keep whole seconds); culminations to
// 5 ms, as at a zenith the elevation falls away from its peak at about a
// degree a second for a low orbit.
constexpr double crossingTolerance = 50;
constexpr double culminationTolerance = 5;
// The orbit's plane turns under the station with the earth, plus the
// node's drift (under 10 degrees a day); its short-period wobble stays
// well inside 0.2 degrees.
constexpr double planeTurnRate = earthRotation * 1.05 / 1000.0 + 2e-9; // rad per ms
constexpr double planeWobble = 0.2 * degrees;
// How long a pass that is up at the end of the span is followed.
constexpr double followLimit = 2 * 86400000.0;

} // namespace

PassFinder::PassFinder(const Sgp4Propagator& propagator, const Station& station)
    : _propagator(propagator), _station(station)
{
    const Vector3 s = station.place().toEarthFixed();
    _stationUnit = (1 / s.norm()) * s;

    const TwoLineElements& e = propagator.elements();
    const double n = e.meanMotionRevolutionsPerDay * 2 * pi / 86400.0; // rad/s
    const double a = std::cbrt(Wgs72::mu / (n * n));
    const double ecc = std::min(e.eccentricity, 0.999);
    // Generous on purpose: short-period terms move the radius by tens of
    // km, and a wider bound only costs a few more samples.
    const double apogee = a * (1 + ecc) * 1.02 + 50;
    const double perigee = std::max(a * (1 - ecc) * 0.98 - 50, polarRadiusKm);
    const double stationHeight = std::max(station.place().altitudeKm, 0.0);
    _visibleAngle = std::acos(polarRadiusKm / apogee) + std::acos(polarRadiusKm / (polarRadiusKm + stationHeight)) +
                    0.5 * degrees;
    const double angularMomentum = std::sqrt(Wgs72::mu * a * (1 - ecc * ecc));
    _maxAngularRate = (angularMomentum / (perigee * perigee) + earthRotation) * 1.05 / 1000.0;
    // Samples a 50th of a revolution apart (110 s for the ISS), within
    // 10 s ... 2 min: the elevation has at most one peak between two
    // samples, and the sine's rate at both tells whether it has one.
    const double period = 2 * pi / n * 1000.0;
    _step = std::clamp(period / 50.0, 10000.0, 120000.0);

    // How fast the elevation can climb while it is below `level`: the
    // fastest earth-fixed speed over the shortest range at that elevation.
    const double stationRadius = 6378.137 + stationHeight;
    const double speed = (angularMomentum / perigee + earthRotation * apogee) * 1.05;
    _speedBound = speed;
    _stationRadius = stationRadius;
    _perigeeBound = perigee;
}

double PassFinder::fallRateBound() const
{
    const double range = _perigeeBound - _stationRadius;
    if (range < 1)
        return std::numeric_limits<double>::infinity();
    return _speedBound / range / degrees / 1000.0;
}

double PassFinder::elevationRateBound(double level) const
{
    // Slant range at elevation `level` to a satellite at the lowest perigee.
    const double s = std::sin(level * degrees);
    const double c = std::cos(level * degrees);
    const double under = _perigeeBound * _perigeeBound - _stationRadius * _stationRadius * c * c;
    const double range = under > 0 ? std::sqrt(under) - _stationRadius * s : 0;
    if (range < 1)
        return std::numeric_limits<double>::infinity();
    return _speedBound / range / degrees / 1000.0; // degrees per ms
}

std::optional<PassFinder::Sample> PassFinder::sampleAt(double t, PropagationError& error) const
{
    const auto result = _propagator.propagateToUnixMilliseconds(t);
    if (!result.ok()) {
        error = result.error;
        return std::nullopt;
    }
    Sample s;
    s.t = t;
    s.state = EarthFixedState::fromTeme(result.state, SiderealTime::julianDateFromUnixMilliseconds(t));
    const Station::ElevationSine sine = _station.elevationSine(s.state);
    s.sine = sine.value;
    s.rate = sine.rate / 1000.0;
    s.el = std::asin(std::clamp(sine.value, -1.0, 1.0)) / degrees;
    return s;
}

double PassFinder::waitBeforeVisible(const EarthFixedState& satellite) const
{
    const Vector3& r = satellite.position;
    const double radius = r.norm();
    const double angle = std::acos(std::clamp(dot(r, _stationUnit) / radius, -1.0, 1.0));
    if (angle <= _visibleAngle)
        return 0;
    // The satellite must first come round to the station...
    const double alongOrbit = (angle - _visibleAngle) / _maxAngularRate;
    // ...and the earth must first turn the station near the orbit's plane
    // (its normal from the inertial velocity, seen in the earth-fixed frame).
    const Vector3 inertial = satellite.velocity + Vector3{-earthRotation * r.y, earthRotation * r.x, 0};
    const Vector3 normal{r.y * inertial.z - r.z * inertial.y, r.z * inertial.x - r.x * inertial.z,
                         r.x * inertial.y - r.y * inertial.x};
    const double normalLength = normal.norm();
    const double offPlane = std::asin(std::min(std::fabs(dot(normal, _stationUnit)) / normalLength, 1.0));
    const double acrossPlane = (offPlane - _visibleAngle - planeWobble) / planeTurnRate;
    // ...and, going forward along the orbit, come within the visible angle
    // of where the station stands over the plane now. A satellite that has
    // just gone by has almost a revolution to go, where the central angle
    // alone would allow only a short jump. Any point within the visible
    // angle of the station in a wait w lies within the visible angle plus the
    // earth's turn in w of where the station is now, and no point of the
    // plane is nearer to it along the plane than across the sphere; hence
    // the earth's rate beside the satellite's in _maxAngularRate.
    const Vector3 ahead{normal.y * r.z - normal.z * r.y, normal.z * r.x - normal.x * r.z,
                        normal.x * r.y - normal.y * r.x};
    double forward = std::atan2(dot(ahead, _stationUnit) / normalLength, dot(r, _stationUnit));
    if (forward < 0)
        forward += 2 * pi;
    const double untilNear = (forward - _visibleAngle - planeWobble) / _maxAngularRate;
    return std::max({alongOrbit, acrossPlane, untilNear});
}

PassFinder::SkyPoint PassFinder::skyPoint(const Sample& sample) const
{
    return {sample.t, _station.look(sample.state)};
}

PassFinder::Sample PassFinder::crossing(Sample a, Sample b, double sineLevel, PropagationError& error) const
{
    // Newton steps on the elevation's sine, whose rate every sample carries,
    // kept inside the bracket (regula falsi where a step would leave it).
    // Each step aims a little into the pass, so that the sample it lands on
    // is up and the search ends there.
    if (a.t > b.t)
        std::swap(a, b);
    const double into = a.sine >= sineLevel ? -1 : 1; // towards the side that is up
    double fa = a.sine - sineLevel;
    double fb = b.sine - sineLevel;
    double t = (a.t * fb - b.t * fa) / (fb - fa);
    for (int i = 0; i < 60 && b.t - a.t > crossingTolerance; ++i) {
        const auto s = sampleAt(t, error);
        if (!s)
            break;
        const double f = s->sine - sineLevel;
        const double newton = s->rate != 0 ? -f / s->rate : std::numeric_limits<double>::infinity();
        if (f >= 0 && std::fabs(newton) < crossingTolerance)
            return *s;
        if ((f >= 0) == (fb >= 0)) {
            b = *s;
            fb = f;
        } else {
            a = *s;
            fa = f;
        }
        t = s->t + newton + into * crossingTolerance / 4;
        if (!(t > a.t && t < b.t))
            t = (a.t * fb - b.t * fa) / (fb - fa);
    }
    // The side that is up, so the reported rise and set lie inside the pass.
    return fa >= 0 ? a : b;
}

PassFinder::Sample PassFinder::highest(Sample a, Sample b, double level, double climb, PropagationError& error) const
{
    // Where the sine's rate falls through zero, by regula falsi with the
    // Illinois step (halving the weight of a side that stays put): near a
    // peak the rate is almost a straight line, so few steps are needed.
    const auto higher = [](const Sample& x, const Sample& y) { return x.sine >= y.sine ? x : y; };
    if (!(a.rate > 0 && b.rate <= 0))
        return higher(a, b);
    int side = 0;
    double ga = a.rate;
    double gb = b.rate;
    for (int i = 0; i < 60 && b.t - a.t > culminationTolerance; ++i) {
        // Below the level at both ends and unable to climb to it between.
        if ((a.el + b.el + climb * (b.t - a.t)) / 2 < level)
            break;
        const double t = (a.t * gb - b.t * ga) / (gb - ga);
        const auto s = sampleAt(t, error);
        if (!s)
            break;
        // Close enough when the secant puts the peak within the tolerance.
        if (std::fabs(s->rate * (b.t - a.t) / (gb - ga)) < culminationTolerance)
            return higher(*s, higher(a, b));
        if (s->rate > 0) {
            a = *s;
            ga = s->rate;
            if (side == 1)
                gb /= 2;
            side = 1;
        } else {
            b = *s;
            gb = s->rate;
            if (side == -1)
                ga /= 2;
            side = -1;
        }
    }
    return higher(a, b);
}

PassFinder::Result PassFinder::find(double from, double to, double minimumElevation) const
{
    Result result;
    PropagationError error = PropagationError::None;
    const double level = std::max(minimumElevation, 0.0);
    const double sineLevel = std::sin(level * degrees);
    const double climb = elevationRateBound(level);
    const double fall = fallRateBound();

    std::optional<Sample> previous; // one step back; a jump clears it
    bool up = false;
    bool skipping = false; // through a pass already up at `from`
    // The pass being followed: its rise, its highest point so far and the
    // points either side of that one, which bracket the culmination.
    Sample rise, last, best, beforeBest, afterBest;
    bool afterBestSeen = false;
    double t = from;

    const auto fail = [&](double at) {
        result.error = error;
        result.errorUnixMilliseconds = at;
        return result;
    };
    // Jumps land a step early, so the first sample after one is still
    // below the level and a peak right after it has a sample either side.
    const auto jump = [&](double wait) {
        if (wait <= 2 * _step)
            return false;
        t += wait - _step;
        previous.reset();
        return true;
    };
    const auto follow = [&](const Sample& point) {
        if (point.sine > best.sine) {
            beforeBest = last;
            best = point;
            afterBestSeen = false;
        } else if (!afterBestSeen) {
            afterBest = point;
            afterBestSeen = true;
        }
        last = point;
    };

    while (up ? t < to + followLimit : t < to) {
        const auto sample = sampleAt(t, error);
        if (!sample)
            return fail(t);
        const Sample& s = *sample;
        if (!up && !skipping && jump(waitBeforeVisible(s.state)))
            continue;
        if (!up && !skipping && s.el < level && jump((level - s.el) / climb))
            continue;
        const bool above = s.sine >= sineLevel;

        if (t == from && above) {
            skipping = true;
        } else if (skipping) {
            skipping = above;
            if (skipping && jump((s.el - level) / fall))
                continue;
        } else if (!up && above) {
            // Up on the first sample after a jump: the bounds did not hold
            // (the model gives no orderly orbit for such elements), so the
            // pass is taken to rise here rather than reported out of order.
            rise = previous ? crossing(*previous, s, sineLevel, error) : s;
            last = best = beforeBest = rise;
            afterBestSeen = false;
            follow(s);
            up = true;
        } else if (up && above) {
            follow(s);
        } else if (up) {
            const Sample set = crossing(*previous, s, sineLevel, error);
            follow(set);
            const Sample top = best.rate > 0 ? highest(best, afterBestSeen ? afterBest : best, level, climb, error)
                                             : highest(beforeBest, best, level, climb, error);
            if (error != PropagationError::None)
                return fail(t);
            result.passes.append({skyPoint(rise), skyPoint(top), skyPoint(set)});
            up = false;
        } else if (previous && previous->rate > 0 && s.rate <= 0) {
            // A peak between samples that may reach the level only briefly.
            const Sample top = highest(*previous, s, level, climb, error);
            if (error != PropagationError::None)
                return fail(t);
            if (top.sine >= sineLevel && top.t < to) {
                const Sample riseAt = crossing(*previous, top, sineLevel, error);
                const Sample setAt = crossing(top, s, sineLevel, error);
                result.passes.append({skyPoint(riseAt), skyPoint(top), skyPoint(setAt)});
            }
        }
        if (error != PropagationError::None)
            return fail(t);
        previous = s;
        t += _step;
    }
    return result;
}
