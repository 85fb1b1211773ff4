/*
 * Computes radio passes on this machine: it looks up the satellite's NORAD number, gets orbital
 * elements from a shared element store, propagates them with SGP4 over the requested days and
 * keeps the passes that rise high enough. Failures are thrown as N2YOError. Passes found before a
 * propagation failure are still returned.
 */
#include "passes/LocalPassPredictor.h"

#include "catalogue/SatelliteData.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "n2yo/N2YOError.h"
#include "orbit/LocalPassRecord.h"
#include "orbit/PassFinder.h"
#include "orbit/Sgp4Propagator.h"
#include "orbit/Station.h"

namespace {

constexpr double millisecondsPerDay = 86'400'000.0;

}  // namespace

QCoro::Task<QList<PassRecord>> LocalPassPredictor::fetchRadioPasses(int days, double latitude, double longitude,
                                                                    int minElevation, QString satelliteName,
                                                                    QObject* context)
{
    const std::optional<qint64> noradId = SatelliteData::getNoradId(satelliteName);
    if (!noradId)
        throw N2YOError(QStringLiteral("NORAD ID not found for satellite: ") + satelliteName);

    // The store and the source built on it are made on the first call and kept for later calls;
    // _store holds the store for as long as _source uses it.
    if (!_source) {
        _store = ElementStore::shared();
        _source.emplace(*_store);
    }
    const ElementSource::Result found = co_await _source->elementsFor(*noradId, context);
    // With no elements, the source's message becomes the error text.
    if (!found.elements)
        throw N2YOError(found.message);
    // A message that comes with elements is only logged.
    if (!found.message.isEmpty())
        qCInfo(lcPasses) << "passes of" << satelliteName << "from stored elements:" << found.message;

    const Sgp4Propagator propagator(*found.elements);
    const Station station(Geodetic{latitude, longitude, 0});
    const PassFinder finder(propagator, station);
    // The window is in Unix milliseconds: with days = 2 it ends 172,800,000 ms after now.
    const double from = double(Clock::now().toMSecsSinceEpoch());
    // Rise and set at the horizon, as the service gives them; the minimum
    // elevation only decides which passes count.
    const PassFinder::Result computed = finder.find(from, from + days * millisecondsPerDay, 0);

    QList<PassRecord> records;
    for (const PassFinder::Pass& pass : computed.passes) {
        // With a minElevation of 10, a pass culminating at 12° is kept and one culminating at 8°
        // is dropped.
        if (pass.culmination.look.elevation >= minElevation)
            records.append(LocalPassRecord::of(pass, satelliteName));
    }
    if (computed.error != PropagationError::None) {
        const QString reason = propagationErrorText(computed.error);
        qCWarning(lcPasses) << "passes of" << satelliteName << "end at"
                            << QDateTime::fromMSecsSinceEpoch(qint64(computed.errorUnixMilliseconds), Qt::UTC)
                            << "-" << reason;
        // Passes before the model failed stand; with none, the failure is the answer.
        if (records.isEmpty())
            throw N2YOError(QStringLiteral("Orbital elements of %1 cannot be used: %2").arg(satelliteName, reason));
    }
    co_return records;
}
