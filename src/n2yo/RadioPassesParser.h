#pragma once

#include "n2yo/PassRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The radiopasses answer of N2YO turned into pass records. Kept apart from the
// network code so that it can be tested and fuzzed on its own.
class RadioPassesParser
{
public:
    // The body of a 200 answer; throws N2YOError for an `error` field, a body
    // that is not JSON or not a JSON object. Without a `passes` list: none.
    static QList<PassRecord> parseAnswer(const QByteArray& body, const QString& satelliteName);

    // One element of `passes` as a record. An element whose start time is
    // readable but whose other fields are not gives the fallback record at
    // that start (600 s long, no maximum elevation); an element without a
    // readable start, or whose end is not after its start, gives none.
    static std::optional<PassRecord> _transformN2YOPass(const QJsonObject& pass, const QString& satelliteName);

    // A pass in the answer's shape, whatever computed it: the records of
    // every source are read by the same cards, exports and reminders.
    static PassRecord passRecord(const QString& satelliteName, const QDateTime& start, const QDateTime& end,
                                 qint64 durationSeconds, double startAzimuth, double maxAzimuth, double maxElevation,
                                 double endAzimuth);

private:
    static PassRecord fallbackRecord(const QDateTime& start, const QString& satelliteName);
};
