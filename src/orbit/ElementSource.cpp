/*
 * Answers elements for a satellite from the store and asks N2YO only when the store says a request
 * is due and an API key is set. A failed or refused request leaves any stored elements in the
 * result, with the reason in the message.
 */
#include "orbit/ElementSource.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "n2yo/ApiHitCounter.h"
#include "n2yo/N2YOError.h"
#include "n2yo/N2YORequestPath.h"
#include "n2yo/N2YOService.h"
#include "orbit/TleAnswerParser.h"
#include "orbit/TleError.h"
#include "orbit/TleReader.h"
#include "settings/Settings.h"

#include <QPointer>

ElementSource::ElementSource(ElementStore& store) : _store(store) {}

std::optional<TwoLineElements> ElementSource::stored(qint64 noradId) const
{
    const auto entry = _store.entry(noradId);
    if (!entry || entry->line1.isEmpty())
        return std::nullopt;
    try {
        // Lines that do not read are logged and treated as none, so a fetch is tried whenever one
        // is due.
        return TleReader::read(entry->line1, entry->line2);
    } catch (const TleError& error) {
        qCWarning(lcN2yo) << "stored elements of" << noradId << "do not read:" << error.what();
        return std::nullopt;
    }
}

QCoro::Task<ElementSource::Result> ElementSource::elementsFor(qint64 noradId, QObject* context)
{
    Result result;
    result.elements = stored(noradId);
    const QDateTime now = Clock::now();
    if (result.elements && !_store.shouldRequest(noradId, now))
        co_return result;
    // With nothing stored and no request due, the operator gets a message to wait rather than no
    // answer at all.
    if (!result.elements && !_store.shouldRequest(noradId, now)) {
        result.message = QStringLiteral("No orbital elements for NORAD ID %1 yet; N2YO is asked again later.").arg(noradId);
        co_return result;
    }

    // Waits for a keyring that has not answered yet; after a refusal the key is absent.
    co_await SettingsStore::instance().waitForCredentials();
    const std::optional<QString> apiKey = Settings::n2yoApiKey.stored();
    if (!apiKey || apiKey->isEmpty()) {
        result.message = QStringLiteral("N2YO API key not configured. Please add your API key in Settings.");
        co_return result;
    }
    // The guard turns null if the caller's object is destroyed during the awaits below.
    QPointer<QObject> guard(context);
    try {
        // The request is noted before the counter and HTTP calls, so it counts even when those
        // throw.
        _store.noteRequest(noradId, now);
        co_await ApiHitCounter::checkAndResetIfNeeded();
        co_await ApiHitCounter::incrementAndCheck(guard);
        const N2YOHttpAnswer answer = co_await _client.get(N2YORequestPath::tle(noradId, *apiKey), requestLimit);
        // A non-200 answer becomes an N2YOError and is caught below with the others.
        if (answer.status != 200)
            throw N2YOError(N2YOService::errorMessageForStatus(answer.status, answer.reasonPhrase));
        const TleAnswerParser::Answer fetched = TleAnswerParser::parse(answer.body, noradId);
        _store.storeFetched(noradId, fetched.line1, fetched.line2, now);
        result.elements = fetched.elements;
        result.message.clear();
    } catch (const N2YOError& error) {
        qCInfo(lcN2yo) << "elements of" << noradId << "not fetched:" << error.message();
        result.message = error.message();
    }
    co_return result;
}
