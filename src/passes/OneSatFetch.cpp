/*
 * Fetches one satellite's passes from the source resolved at each run and keeps those beginning
 * inside the window. A thrown error is caught, logged and worded into the result, so the task
 * itself does not throw.
 */
#include "passes/OneSatFetch.h"

#include "core/Log.h"
#include "passes/PassFetchMessages.h"

OneSatFetch::OneSatFetch(PassSourceInUse source) : _source(std::move(source)) {}

QCoro::Task<OneSatResult> OneSatFetch::run(SinglePassRequest request, PassRequestWindow window, double minElevation,
                                           QObject* context)
{
    OneSatResult result;
    if (window.isTooFar()) {
        result.message = PassFetchMessages::tooFar(window.daysFromNow());
        co_return result;
    }
    // The query's elevation is truncated to an int, while the no-pass message gets the double.
    const PassSource::Query query{window.daysToRequest(), request.station.latitude, request.station.longitude,
                                  int(minElevation), request.satellite};
    try {
        // Resolved on every run, so a change of the pass-source setting applies from the next
        // request.
        const std::shared_ptr<PassSource> source = _source();
        const QList<PassRecord> records = co_await source->radioPasses(query, context);
        result.answered = true;
        result.passes = window.keepInside(records);
        // `answered` stays true when the window leaves nothing; the message then replaces the
        // list.
        if (result.passes.isEmpty())
            result.message =
                PassFetchMessages::noPassesForSatellite(request.satellite, minElevation, window.daysFromNow());
    } catch (const std::exception& error) {
        qCWarning(lcPasses) << "Passes of" << request.satellite << "not fetched:" << error.what();
        // `answered` stays false here, and the error is worded by PassFetchMessages::forFailure.
        result.message = PassFetchMessages::forFailure(error);
    }
    co_return result;
}
