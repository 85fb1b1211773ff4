#pragma once

#include "n2yo/N2YOError.h"
#include "orbit/TwoLineElements.h"

#include <QByteArray>
#include <QString>

// The tle answer of N2YO ({"info": {...}, "tle": "line 1\r\nline 2"}) as an
// element set. Throws N2YOError with an English message for an `error`
// field, a body that is not a JSON object, an answer without elements (the
// service's way of saying it has none) or elements that do not read, or
// that belong to another satellite than the one asked for.
class TleAnswerParser
{
public:
    TleAnswerParser() = delete;

    // The service knows no elements for the satellite (it answers an empty set).
    class NoElements : public N2YOError
    {
    public:
        using N2YOError::N2YOError;
    };

    struct Answer {
        QString line1;
        QString line2;
        TwoLineElements elements;
    };

    static Answer parse(const QByteArray& body, qint64 noradId);
};
