#include "passes/LocalPassSource.h"

#include "catalogue/SatelliteData.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "orbit/PassFinder.h"
#include "orbit/Sgp4Propagator.h"
#include "orbit/Station.h"
#include "passes/LocalPassError.h"
#include "passes/LocalPassRecord.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr double millisecondsPerDay = 86'400'000.0;

}  // namespace

LocalPassSource::LocalPassSource(ElementSource& elements) : _elements(elements) {}

QCoro::Task<QList<PassRecord>> LocalPassSource::radioPasses(Query query, QObject* context)
{
    const QString satelliteName = query.satellite;
    const std::optional<qint64> noradId = SatelliteData::getNoradId(satelliteName);
    if (!noradId)
        throw LocalPassError(QStringLiteral("NORAD ID not found for satellite: ") + satelliteName);

    const ElementSource::Result found = co_await _elements.elementsFor(*noradId, satelliteName, context);
    if (!found.elements)
        throw LocalPassError(found.message);
    if (!found.message.isEmpty())
        qCInfo(lcPasses) << "passes of" << satelliteName << "from stored elements:" << found.message;
    const int days = query.days;
    const double latitude = query.latitude;
    const double longitude = query.longitude;
    const int minElevation = query.minElevation;

    // Ten days of passes take milliseconds per satellite, fifty satellites a
    // visible pause: the search runs on a worker, with a propagator of its
    // own (a resonant orbit's keeps its last integration step), over the
    // window read here from the application's clock. Nothing of this object
    // is touched once the worker is awaited: its page may be gone by then.
    const double from = double(Clock::now().toMSecsSinceEpoch());
    const double to = from + days * millisecondsPerDay;
    QFuture<PassFinder::Result> search =
        QtConcurrent::run([elements = *found.elements, latitude, longitude, from, to] {
            const Sgp4Propagator propagator(elements);
            const Station station(Geodetic{latitude, longitude, 0});
            // Rise and set at the horizon, as the service gives them; the
            // minimum elevation only decides which passes count.
            return PassFinder(propagator, station).find(from, to, 0);
        });
    const PassFinder::Result computed = co_await search;

    QList<PassRecord> records;
    for (const PassFinder::Pass& pass : computed.passes) {
        if (pass.culmination.look.elevation >= minElevation)
            records.append(LocalPassRecord::of(pass, satelliteName, *found.elements));
    }
    if (computed.error != PropagationError::None) {
        const QString reason = propagationErrorText(computed.error);
        qCWarning(lcPasses) << "passes of" << satelliteName << "end at"
                            << QDateTime::fromMSecsSinceEpoch(qint64(computed.errorUnixMilliseconds), Qt::UTC)
                            << "-" << reason;
        // Passes before the model failed stand; with none, the failure is the answer.
        if (records.isEmpty())
            throw LocalPassError(QStringLiteral("Orbital elements of %1 cannot be used: %2").arg(satelliteName, reason));
    }
    co_return records;
}
