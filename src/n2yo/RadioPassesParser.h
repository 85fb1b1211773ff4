#pragma once

#include "n2yo/PassRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The radiopasses answer of N2YO turned into pass records. Kept apart from the
// network code so that it can be tested and fuzzed on its own.
class RadioPassesParser
{
public:
    // The body of a 200 answer; throws N2YOError for an `error` field, a body
    // that is not JSON or not a JSON object. Without a `passes` list: none.
    static QList<PassRecord> parseAnswer(const QByteArray& body, const QString& satelliteName);

    // One element of `passes` as a record, or the fallback record (starting
    // now, 600 s long, no maximum elevation) when the element is unusable.
    static PassRecord _transformN2YOPass(const QJsonObject& pass, const QString& satelliteName);

private:
    static PassRecord fallbackRecord(const QString& satelliteName);
};
