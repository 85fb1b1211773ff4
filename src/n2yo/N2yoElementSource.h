#pragma once

#include "n2yo/N2YOHttpClient.h"
#include "orbit/ElementSource.h"
#include "orbit/ElementStore.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>

#include <array>
#include <chrono>

// Element sets from N2YO's tle endpoint: the stored set while it is less
// than a day old, else one request (counted like every request, with the
// same key rules), falling back to the stored set, however old, when the
// service cannot give one. One request per satellite is in flight at a time,
// whoever asks; a failed one is tried again after a growing pause, never
// held back for a day.
class N2yoElementSource : public ElementSource
{
public:
    static constexpr std::chrono::seconds requestLimit{30};
    // The pauses after one, two, three and four or more failures in a row.
    static constexpr std::array<std::chrono::minutes, 4> retryPauses{
        std::chrono::minutes(1), std::chrono::minutes(5), std::chrono::minutes(15), std::chrono::minutes(60)};

    explicit N2yoElementSource(ElementStore& store);

    QCoro::Task<Result> elementsFor(qint64 noradId, QString satelliteName, QObject* context) override;
    std::optional<TwoLineElements> atHand(qint64 noradId) const override;

private:
    struct Failure {
        int count = 0;
        QDateTime nextTry;
        QString cause;  // in the operator's words, with the satellite's name
    };

    QCoro::Task<Result> request(qint64 noradId, QString satelliteName, QObject* context);
    // What to say while a failure's pause runs.
    static QString waitingText(const Failure& failure, const QDateTime& now);

    ElementStore& _store;
    N2YOHttpClient _client;
    QHash<qint64, QFuture<Result>> _inFlight;
    QHash<qint64, Failure> _failures;
};
