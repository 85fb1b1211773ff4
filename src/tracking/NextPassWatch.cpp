/*
 * A one-second timer drives _onTick. Each tick drops rises that have started and shows the
 * countdown to the first one left. When none is left and asking is allowed, the tick starts
 * _refresh. _refresh asks the pass source about each satellite in turn and collects and sorts the
 * start times. A generation counter, raised by start and stop, makes a refresh still in flight
 * discard its answers.
 */
#include "tracking/NextPassWatch.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "n2yo/PassReader.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

NextPassWatch::NextPassWatch(PassSourceInUse source, QObject* context, QObject* parent)
    : QObject(parent),
      _source(std::move(source)),
      _context(context),
      _tick(this)
{
    _tick.setInterval(1s);
    connect(&_tick, &Timer::timeout, this, &NextPassWatch::_onTick);
}

void NextPassWatch::start(std::optional<GeoPoint> station, const QStringList& satellites)
{
    // Calling start again while running, with the same station and satellites, keeps the kept
    // rises and the text.
    if (_tick.isActive() && station == _station && satellites == _satellites)
        return;
    _station = station;
    _satellites = satellites;
    _rises.clear();
    _askAgainAt = QDateTime();
    // Raising the generation makes any refresh in flight drop its result. Clearing _asking lets a
    // new one start at the next tick.
    ++_generation;
    _asking = false;
    // The first search waits for the first tick, so that tracking's first
    // positions are asked before it.
    _tick.start();
    _setText({});
}

void NextPassWatch::stop()
{
    _tick.stop();
    ++_generation;
    _asking = false;
    _rises.clear();
    _setText({});
}

// Hours appear only from 3600 s on, and then minutes are padded to two digits. 2772 s gives
// "46:12"; 7510 s gives 2 hours and (7510 / 60) % 60 = 5 minutes, so "2:05:10". Negative values
// show "0:00".
QString NextPassWatch::countdown(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2")
            .arg(hours > 0 ? (seconds / 60) % 60 : seconds / 60, hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}

void NextPassWatch::_onTick()
{
    const QDateTime now = Clock::now();
    // A pass that has started is no longer the next one.
    while (!_rises.isEmpty() && _rises.first().start <= now)
        _rises.removeFirst();
    if (_rises.isEmpty()) {
        _setText({});
        // A new search needs no search under way, a station, at least one satellite, and either no
        // retry time or that time reached.
        if (!_asking && _station && !_satellites.isEmpty() && (!_askAgainAt.isValid() || now >= _askAgainAt))
            _refresh();
        return;
    }
    const Rise& next = _rises.first();
    _setText(QStringLiteral("Next: %1 in %2").arg(next.satellite, countdown(now.secsTo(next.start))));
}

QCoro::Task<> NextPassWatch::_refresh()
{
    QPointer<NextPassWatch> self(this);
    // The generation and the inputs are copied because start or stop may change the members during
    // the awaits.
    const quint64 generation = _generation;
    _asking = true;
    const GeoPoint station = *_station;
    const QStringList satellites = _satellites;
    // Rounding up keeps the minimum at or above the setting: 10.2 becomes 11.
    const int minElevation = int(std::ceil(Settings::minPassAngle.value()));
    QList<Rise> rises;
    for (const QString& satellite : satellites) {
        // The source in use is fetched per satellite, so a change of source takes effect within
        // the loop.
        std::shared_ptr<PassSource> source = _source();
        // Every search is counted, including those that fail.
        ++_searches;
        // A named query, not a braced temporary: g++ 12 destroys temporaries
        // of a co_await's operand twice.
        PassSource::Query query;
        query.days = 1;
        query.latitude = station.latitude;
        query.longitude = station.longitude;
        query.minElevation = minElevation;
        query.satellite = satellite;
        try {
            const QList<PassRecord> passes = co_await source->radioPasses(query, _context);
            // After each await, stop if the watch is gone or a later start or stop superseded this
            // search.
            if (!self || generation != _generation)
                co_return;
            for (const PassRecord& pass : passes) {
                if (const std::optional<QDateTime> start = PassReader::getPassStartTime(pass))
                    rises.append({satellite, *start});
            }
        } catch (...) {
            if (!self || generation != _generation)
                co_return;
            qCWarning(lcTracking) << "Next pass of" << satellite << "not found:" << currentExceptionText();
        }
    }
    // The stable sort keeps the order of asking for passes with equal start times.
    std::stable_sort(rises.begin(), rises.end(), [](const Rise& a, const Rise& b) { return a.start < b.start; });
    _rises = rises;
    _asking = false;
    // This time is read only when no rise is left, so a day without passes is asked again after an
    // hour.
    _askAgainAt = Clock::now().addSecs(3600);
    // Shows the first countdown at once instead of waiting for the next tick.
    _onTick();
}

void NextPassWatch::_setText(const QString& text)
{
    // textChanged is emitted only on a real change, not on every tick.
    if (text == _text)
        return;
    _text = text;
    Q_EMIT textChanged(_text);
}
