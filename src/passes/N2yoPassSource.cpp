/*
 * Asks N2YO for one satellite's passes, first resetting the daily counter if due and then counting
 * the request; the context goes on as a QPointer.
 */
#include "passes/N2yoPassSource.h"

#include "n2yo/ApiHitCounter.h"

QCoro::Task<QList<PassRecord>> N2yoPassSource::radioPasses(Query query, QObject* context)
{
    QPointer<QObject> guard(context);
    co_await ApiHitCounter::checkAndResetIfNeeded();
    co_await ApiHitCounter::incrementAndCheck(guard);
    co_return co_await _client.fetchRadioPasses(query.days, query.latitude, query.longitude, query.minElevation,
                                                query.satellite);
}
