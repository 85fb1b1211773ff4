/*
 * Supplies a satellite's element set. elementsFor answers from the store while the set is not due,
 * answers with a waiting message while a failure's pause runs, or joins a request that is already
 * out. Otherwise it runs request, which counts the hit, fetches the tle endpoint, stores the
 * parsed lines and clears the failure record. The store, the in-flight futures and the failure
 * records are shared by every caller. After a failure the answer still carries the stored set,
 * whatever its age.
 */
#include "n2yo/N2yoElementSource.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/N2YOError.h"
#include "n2yo/N2YORequestPath.h"
#include "n2yo/N2YOService.h"
#include "n2yo/TleAnswerParser.h"
#include "settings/Settings.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPromise>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

N2yoElementSource::N2yoElementSource(ElementStore& store) : _store(store) {}

std::optional<TwoLineElements> N2yoElementSource::atHand(qint64 noradId) const
{
    // atHand never starts a request: a due set reads as absent even though the store may still
    // hold it.
    if (_store.isDue(noradId, Clock::now()))
        return std::nullopt;
    return _store.elements(noradId);
}

QString N2yoElementSource::waitingText(const Failure& failure, const QDateTime& now)
{
    // The wait is at least one second, so a pause that has just run out still shows a wait. It is
    // rounded up to whole minutes: 61 seconds gives "2 minutes" and 60 gives "1 minute".
    const qint64 seconds = std::max<qint64>(now.secsTo(failure.nextTry), 1);
    const qint64 minutes = (seconds + 59) / 60;
    return failure.cause + u"; next try in %1 %2"_s.arg(minutes).arg(minutes == 1 ? u"minute"_s : u"minutes"_s);
}

QCoro::Task<ElementSource::Result> N2yoElementSource::elementsFor(qint64 noradId, QString satelliteName,
                                                                   QObject* context)
{
    const QDateTime now = Clock::now();
    if (!_store.isDue(noradId, now)) {
        if (std::optional<TwoLineElements> fresh = _store.elements(noradId))
            co_return Result{std::move(fresh), {}};
    }
    // While a pause runs no request is made; the stored set, which may be absent, comes back with
    // the waiting text.
    if (const auto failure = _failures.constFind(noradId); failure != _failures.cend() && now < failure->nextTry)
        co_return Result{_store.elements(noradId), waitingText(*failure, now)};

    // Whoever asks while a request is out waits for its answer.
    if (const auto pending = _inFlight.constFind(noradId); pending != _inFlight.cend()) {
        const QFuture<Result> answer = *pending;
        co_return co_await answer;
    }
    // The future is registered before the first suspension. A caller that arrives while request is
    // awaiting therefore finds it and waits for it, rather than sending its own request.
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    _inFlight.insert(noradId, promise->future());
    Result result = co_await request(noradId, satelliteName, context);
    // The entry is removed before the result is published. A caller after this point goes through
    // the store and failure checks again instead of joining.
    _inFlight.remove(noradId);
    promise->addResult(result);
    promise->finish();
    co_return result;
}

QCoro::Task<ElementSource::Result> N2yoElementSource::request(qint64 noradId, QString satelliteName,
                                                               QObject* context)
{
    // The stored set is loaded first, so every failure path returns it as the fallback.
    Result result{_store.elements(noradId), {}};
    // Waits for a keyring that has not answered yet; after a refusal the key is absent.
    co_await SettingsStore::instance().waitForCredentials();
    const std::optional<QString> apiKey = Settings::n2yoApiKey.stored();
    if (!apiKey || apiKey->isEmpty()) {
        result.message = u"N2YO API key not configured. Please add your API key in Settings."_s;
        co_return result;
    }
    const QDateTime now = Clock::now();
    QPointer<QObject> guard(context);
    QString cause;
    try {
        co_await ApiHitCounter::checkAndResetIfNeeded();
        co_await ApiHitCounter::incrementAndCheck(guard);
        const N2YOHttpAnswer answer = co_await _client.get(N2YORequestPath::tle(noradId, *apiKey), requestLimit);
        if (answer.status != 200)
            throw N2YOError(N2YOService::errorMessageForStatus(answer.status, answer.reasonPhrase));
        const TleAnswerParser::Answer fetched = TleAnswerParser::parse(answer.body, noradId);
        _store.store(noradId, fetched.line1, fetched.line2, now, ElementStore::Origin::Service);
        // A success forgets the failure count, so the next failure starts again at the first
        // pause.
        _failures.remove(noradId);
        co_return Result{fetched.elements, {}};
    } catch (const TleAnswerParser::NoElements&) {
        cause = u"N2YO has no orbital elements for %1"_s.arg(satelliteName);
    } catch (const N2YOError& error) {
        cause = u"Elements for %1 could not be fetched (%2)"_s.arg(satelliteName, error.message());
    }
    Failure& failure = _failures[noradId];
    // The pause is chosen before the count grows. A count of 0 gives 1 minute and 2 gives 15
    // minutes, while 5 is clamped to the last index and gives 60 minutes.
    const auto pause = retryPauses[size_t(std::min<int>(failure.count, int(retryPauses.size()) - 1))];
    ++failure.count;
    // The pause is measured from when the failure is recorded, not from when the request began.
    failure.nextTry = Clock::now().addSecs(std::chrono::duration_cast<std::chrono::seconds>(pause).count());
    failure.cause = cause;
    qCInfo(lcN2yo) << "elements of" << noradId << "not fetched:" << cause;
    result.message = waitingText(failure, Clock::now());
    co_return result;
}
