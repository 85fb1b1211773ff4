/*
 * Runs the "Many Sats" request as one coroutine: the form checks, storing the locator, then each
 * satellite in turn, computed locally or asked of the N2YO client, with the answers merged by
 * window and elevation. A generation counter is raised by each run, by cancel() and by the
 * destructor. Together with a QPointer to the fetch, it lets every resumption after an await see
 * that its run is stale and return a cancelled result without touching members. Progress fields
 * and the progressChanged signal change only through _setProgress.
 */
#include "passes/ManySatsFetch.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "geo/GridConverter.h"
#include "n2yo/ApiHitCounter.h"
#include "passes/PassFetchMessages.h"
#include "passes/PassMerge.h"
#include "settings/Settings.h"

#include <QPointer>

namespace {

// The station is remembered even when the request goes no further; a store
// that cannot be written costs the operator nothing here.
QCoro::Task<> storeLocator(QString locator)
{
    // A failed write is only logged; the caller awaits this and carries on either way.
    const bool written = co_await Settings::gridLocation.write(locator);
    if (!written)
        qCWarning(lcPasses) << "Many Sats: the station could not be stored as grid_location";
}

ManySatsResult cancelledResult()
{
    ManySatsResult result;
    result.cancelled = true;
    return result;
}

}  // namespace

ManySatsFetch::ManySatsFetch(QObject* parent) : QObject(parent)
{}

ManySatsFetch::~ManySatsFetch()
{
    // A run suspended at an await sees the raised generation when it resumes and touches nothing
    // else.
    ++_generation;
}

void ManySatsFetch::cancel()
{
    // This only makes the current run stale and clears the progress state. A request already out
    // is not aborted; its answer is dropped when the run resumes.
    ++_generation;
    _running = false;
    _asking.clear();
}

void ManySatsFetch::close()
{
    _client.close();
}

void ManySatsFetch::_setProgress(int answered, int total, const QString& asking)
{
    _answered = answered;
    _total = total;
    _asking = asking;
    Q_EMIT progressChanged(answered, total, asking);
}

QCoro::Task<ManySatsResult> ManySatsFetch::run(ManySatsForm form, QStringList enabledSatellites, double minElevation,
                                               QObject* warningContext)
{
    // A run still suspended from an earlier call becomes stale here and returns cancelled when it
    // next resumes.
    const quint64 generation = ++_generation;
    // Every staleness check reads `self` first, so the short-circuit keeps `_generation` from
    // being read after destruction.
    const QPointer<ManySatsFetch> self(this);
    const QPointer<QObject> context(warningContext);
    ManySatsResult result;

    const QString locator = form.locator.trimmed();
    // The first three checks return before anything is stored or emitted, leaving loadingStarted
    // false.
    if (locator.isEmpty()) {
        result.message = PassFetchMessages::emptyLocator();
        co_return result;
    }
    if (enabledSatellites.isEmpty()) {
        result.message = PassFetchMessages::noSatellitesEnabled();
        co_return result;
    }
    const std::optional<GeoPoint> station = GridConverter::parseLocation(locator);
    if (!station) {
        result.message = PassFetchMessages::invalidLocation();
        co_return result;
    }
    // The locator is stored before the date and time are checked, so the station is remembered
    // even when that check fails.
    co_await storeLocator(locator);
    if (!self || !_isCurrent(generation))
        co_return cancelledResult();
    const std::optional<QDateTime> start = PassRequestWindow::parseDateTime(form.date, form.time);
    if (!start) {
        result.message = PassFetchMessages::invalidDateTime();
        co_return result;
    }

    const PassRequestWindow window(*start, form.durationHours, Clock::now());
    result.loadingStarted = true;
    result.locator = locator;
    result.window = window;
    const int total = int(enabledSatellites.size());
    _running = true;
    _setProgress(0, total, QString());
    Q_EMIT loadingStarted();
    // loadingStarted has already been emitted and set, so the page shows this message in place of
    // a list.
    if (window.isTooFar()) {
        _running = false;
        result.message = PassFetchMessages::tooFar(window.daysFromNow());
        co_return result;
    }

    PassMerge merge(window, minElevation);
    // The request elevation is truncated, so 12.7 asks for 12, while the merge gets the unrounded
    // value.
    const int requestElevation = int(minElevation);
    const int days = window.daysToRequest();
    // Read once per run: changing the setting mid-run does not switch sources.
    const bool computeLocally = Settings::computePassesLocally.value();
    for (int i = 0; i < total; ++i) {
        const QString satellite = enabledSatellites.at(i);
        // Satellite i is announced with i answered. With three satellites progress goes 0/3 A, 1/3
        // B, 2/3 C, then 3/3 with no name.
        _setProgress(i, total, satellite);
        try {
            QList<PassRecord> records;
            if (computeLocally) {
                // The element request, when one is due, is counted where it is made.
                records = co_await _localPasses.fetchRadioPasses(days, station->latitude, station->longitude,
                                                                 requestElevation, satellite, context);
            } else {
                // The counter is reset if due and then incremented, with a staleness check after
                // each await, so a run cancelled meanwhile sends nothing.
                co_await ApiHitCounter::checkAndResetIfNeeded();
                if (!self || !_isCurrent(generation))
                    co_return cancelledResult();
                co_await ApiHitCounter::incrementAndCheck(context);
                // Cancelled while the request was counted: it is not sent.
                if (!self || !_isCurrent(generation))
                    co_return cancelledResult();
                records = co_await _client.fetchRadioPasses(days, station->latitude, station->longitude,
                                                            requestElevation, satellite);
            }
            // Checked before merging, so a stale run's answer never reaches `merge`.
            if (!self || !_isCurrent(generation))
                co_return cancelledResult();
            merge.add(std::move(records), satellite);
        } catch (const std::exception& error) {
            // A stale run reports cancelled rather than listing the satellite as failed.
            if (!self || !_isCurrent(generation))
                co_return cancelledResult();
            qCInfo(lcPasses) << "Many Sats: no passes from" << satellite << "-" << error.what();
            result.failedSatellites.append(satellite);
        }
    }
    _running = false;
    _setProgress(total, total, QString());

    result.passes = merge.sorted();
    // With no passes, the message says every satellite failed only when the failure count equals
    // the total. With passes and some failures, only a warning is set.
    if (result.passes.isEmpty()) {
        result.message = result.failedSatellites.size() == total
                             ? PassFetchMessages::allSatellitesFailed()
                             : PassFetchMessages::noPassesForAnySatellite(minElevation, window.daysFromNow());
    } else if (!result.failedSatellites.isEmpty()) {
        result.warning = PassFetchMessages::failedSatellitesWarning(result.failedSatellites);
    }
    co_return result;
}
