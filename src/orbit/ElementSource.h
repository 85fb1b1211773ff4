#pragma once

#include "orbit/TwoLineElements.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

// Where the element sets for prediction on this computer come from: N2YO's
// tle endpoint (N2yoElementSource) or an element file the operator loaded
// (FileElementSource). Passes and positions computed here take their
// elements from one of these and never know which.
class ElementSource
{
public:
    struct Result {
        std::optional<TwoLineElements> elements;
        // For the operator: why there are none, or why old ones are in use.
        QString message;
    };

    virtual ~ElementSource() = default;

    // satelliteName names the satellite in messages; context is the caller's
    // screen, for the request counter's warnings.
    virtual QCoro::Task<Result> elementsFor(qint64 noradId, QString satelliteName, QObject* context) = 0;
    // The elements elementsFor would answer now without asking anyone; none
    // when none are held or new ones are due.
    virtual std::optional<TwoLineElements> atHand(qint64 noradId) const = 0;
};
