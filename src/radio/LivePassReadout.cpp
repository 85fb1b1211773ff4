/*
 * Tracks one satellite from one station for the live view: update stores the current position and
 * finds the pass under way or next, texts formats the readings and qsoEntry fills a log entry. All
 * of these read _nowMs and _state from the last update, so update must run first for current
 * values. The pass search runs again only when the pass has set, the clock went back, or ten
 * minutes after a search that found none.
 */
#include "radio/LivePassReadout.h"

#include "geo/MaidenheadEncoder.h"
#include "orbit/Doppler.h"
#include "orbit/DopplerText.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A pass under way began at most this long ago for the satellites offered
// (the longest low-orbit passes last under half an hour).
constexpr qint64 lookBehindMs = 2 * 3'600'000LL;
// Without a pass in the span, the search is repeated this often at most.
constexpr qint64 researchGapMs = 10 * 60'000LL;
// One point of the sky path every this many ms.
constexpr double pathStepMs = 10'000;

const QString notAvailable = u"N/A"_s;

// One decimal and a degree sign, e.g. 12.34 gives "12.3°".
QString degrees(double value)
{
    return QString::number(value, 'f', 1) + u'°';
}

QString signedNumber(double value, int decimals)
{
    // '+' for zero and positive values, e.g. 0.1234 with 3 decimals gives "+0.123"; negatives keep
    // their own '-'.
    return (value >= 0 ? u"+"_s : QString()) + QString::number(value, 'f', decimals);
}

}  // namespace

LivePassReadout::LivePassReadout(QString satelliteName, const TwoLineElements& elements, const Geodetic& station)
    : _satelliteName(std::move(satelliteName)),
      _satellite(elements, station)
{}

void LivePassReadout::update(qint64 nowMs)
{
    _nowMs = nowMs;
    _state = _satellite.at(double(nowMs));
    // A clock set back before the last search makes the found pass and path stale.
    const bool clockWentBack = _searchedAtMs && nowMs < *_searchedAtMs;
    const bool passEnded = _pass && nowMs >= qint64(_pass->set.unixMilliseconds);
    // With a pass in hand the search waits for its set; without one it repeats at most every ten
    // minutes.
    const bool searchDue = !_pass && (!_searchedAtMs || nowMs - *_searchedAtMs >= researchGapMs);
    if (clockWentBack || passEnded || searchDue)
        _findPass();
}

void LivePassReadout::_findPass()
{
    _searchedAtMs = _nowMs;
    _pass.reset();
    _path.clear();
    const PassFinder finder(_satellite.propagator(), _satellite.station());
    // Searching from two hours back finds a pass already under way; the loop keeps the first whose
    // set is still ahead, e.g. one that rose five minutes ago.
    const PassFinder::Result found = finder.find(double(_nowMs - lookBehindMs), double(_nowMs + searchSpanMs), 0);
    for (const PassFinder::Pass& pass : found.passes) {
        if (pass.set.unixMilliseconds > double(_nowMs)) {
            _pass = pass;
            // The sky path is sampled every 10 s from rise to set.
            _path = _satellite.path(pass.rise.unixMilliseconds, pass.set.unixMilliseconds, pathStepMs);
            return;
        }
    }
}

std::optional<double> LivePassReadout::downlinkHz() const
{
    // No radio entry, or listed text that megahertz cannot read, gives no frequency.
    const auto listed = _radio ? DopplerText::megahertz(_radio->rxFreq) : std::nullopt;
    if (!listed || !_state)
        return std::nullopt;
    return Doppler::downlink(*listed * 1e6, _state->look.rangeRateKmPerSecond);
}

std::optional<double> LivePassReadout::uplinkHz() const
{
    const auto listed = _radio ? DopplerText::megahertz(_radio->txFreq) : std::nullopt;
    if (!listed || !_state)
        return std::nullopt;
    return Doppler::uplink(*listed * 1e6, _state->look.rangeRateKmPerSecond);
}

LivePassReadout::Texts LivePassReadout::texts() const
{
    Texts t;
    // Before rise the countdown runs to AOS, then to LOS; once the set passes, update searches
    // again.
    if (_pass && _nowMs < qint64(_pass->rise.unixMilliseconds))
        t.nextEvent = u"AOS in "_s + countdown(qint64(_pass->rise.unixMilliseconds) - _nowMs);
    else if (_pass)
        t.nextEvent = u"LOS in "_s + countdown(qint64(_pass->set.unixMilliseconds) - _nowMs);
    else
        t.nextEvent = u"No pass in the next %1 hours"_s.arg(searchSpanMs / 3'600'000);
    // Without a position every reading shows N/A; the next-event text is still set.
    if (!_state) {
        for (QString* text : {&t.azimuth, &t.elevation, &t.range, &t.rangeRate, &t.downlink, &t.uplink, &t.pathLoss,
                              &t.delay, &t.locator, &t.altitude, &t.velocity})
            *text = notAvailable;
        return t;
    }
    const LookAngle& look = _state->look;
    t.azimuth = degrees(look.azimuth);
    t.elevation = degrees(look.elevation);
    t.range = QString::number(look.rangeKm, 'f', 0) + u" km"_s;
    t.rangeRate = signedNumber(look.rangeRateKmPerSecond, 3) + u" km/s"_s;
    const auto down = downlinkHz();
    const auto up = uplinkHz();
    t.downlink = down ? megahertz(*down) : notAvailable;
    t.uplink = up ? megahertz(*up) : notAvailable;
    // Path loss uses the Doppler-shifted downlink, so it needs a readable listed receive
    // frequency.
    t.pathLoss = down ? QString::number(pathLossDb(look.rangeKm, *down), 'f', 1) + u" dB"_s : notAvailable;
    // Range over the speed of light, in ms: e.g. 1500 km gives about 5 ms.
    t.delay = QString::number(look.rangeKm / Doppler::speedOfLightKmPerSecond * 1000.0, 'f', 2) + u" ms"_s;
    t.locator =
        MaidenheadEncoder::_latLngToMaidenhead(GeoPoint{_state->subPoint.latitude, _state->subPoint.longitude}, 6);
    t.altitude = QString::number(_state->subPoint.altitudeKm, 'f', 0) + u" km"_s;
    t.velocity = QString::number(_state->speedKmPerSecond, 'f', 2) + u" km/s"_s;
    return t;
}

QsoEntry LivePassReadout::qsoEntry(std::optional<qint64> radioDownlinkHz, std::optional<qint64> radioUplinkHz) const
{
    // Date and time are those of the last update, in UTC, not the moment of logging.
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(_nowMs, Qt::UTC);
    QsoEntry entry;
    entry.qsoDate = utc.toString(u"yyyyMMdd"_s);
    entry.timeOn = utc.toString(u"HH:mm:ss"_s);
    entry.satellite = _satelliteName;
    if (!_radio)
        return entry;
    entry.mode = _radio->mode;
    entry.txBand = _radio->txBand;
    entry.rxBand = _radio->rxBand;
    // A frequency read from the radio wins over the computed one, e.g. 145800123 Hz is logged as
    // "145.80012".
    const auto rx = radioDownlinkHz ? std::optional<double>(double(*radioDownlinkHz)) : downlinkHz();
    const auto tx = radioUplinkHz ? std::optional<double>(double(*radioUplinkHz)) : uplinkHz();
    // The listed text where nothing is computed ("N/A" for a receive-only satellite).
    entry.rxFreq = rx ? QString::number(*rx / 1e6, 'f', 5) : _radio->rxFreq;
    entry.txFreq = tx ? QString::number(*tx / 1e6, 'f', 5) : _radio->txFreq;
    return entry;
}

QString LivePassReadout::countdown(qint64 milliseconds)
{
    // Negative times count as zero and hours appear only when nonzero, e.g. 3725000 ms gives
    // "1:02:05" and 65000 ms gives "01:05".
    const qint64 seconds = std::max<qint64>(0, milliseconds) / 1000;
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds =
        u"%1:%2"_s.arg((seconds / 60) % 60, 2, 10, QChar(u'0')).arg(seconds % 60, 2, 10, QChar(u'0'));
    return hours > 0 ? QString::number(hours) + u':' + minutesAndSeconds : minutesAndSeconds;
}

QString LivePassReadout::megahertz(double hz)
{
    return QString::number(hz / 1e6, 'f', 5) + u" MHz"_s;
}

double LivePassReadout::pathLossDb(double rangeKm, double hz)
{
    // 20 log10(4π d / λ) with d in km and f in MHz.
    return 20 * std::log10(rangeKm) + 20 * std::log10(hz / 1e6) + 32.45;
}
