#pragma once

#include "n2yo/N2YOHttpClient.h"
#include "orbit/ElementStore.h"
#include "orbit/TwoLineElements.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

// Element sets for local prediction: the stored set while it is fresh, else
// a request to N2YO's tle endpoint (counted like every request, with the
// same key rules), falling back to the stored set, however old, when the
// service cannot give one.
class ElementSource
{
public:
    static constexpr std::chrono::seconds requestLimit{30};

    struct Result {
        std::optional<TwoLineElements> elements;
        // Why there are no elements, or why old ones are in use.
        QString message;
    };

    explicit ElementSource(ElementStore& store);

    // context: the caller's screen, for the request counter's warnings.
    QCoro::Task<Result> elementsFor(qint64 noradId, QObject* context);

private:
    std::optional<TwoLineElements> stored(qint64 noradId) const;

    ElementStore& _store;
    N2YOHttpClient _client;
};
