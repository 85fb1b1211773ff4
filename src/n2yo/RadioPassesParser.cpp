/*
 * Turns the body of N2YO's radiopasses answer into pass records: parseAnswer checks that the JSON
 * is readable, throws N2YOError for an error field, then hands each element of `passes` to
 * _transformN2YOPass. That method reads the times and angles with strict field readers and builds
 * a full record through passRecord, or a short fallback record through fallbackRecord when only
 * the start is usable. Times become ISO text in UTC, durations become day/second/microsecond maps
 * and each value is stored under every alias key that PassRecord lists.
 */
#include "n2yo/RadioPassesParser.h"

#include "n2yo/N2YOError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

// JSON integers stay integers in Qt (qint64), "5.0" becomes a double: only the
// former is a valid time.
std::optional<qint64> integerField(const QJsonObject& object, QLatin1StringView key)
{
    const QVariant value = object.value(key).toVariant();
    // A missing key gives an invalid QVariant, so absent, null, string and fractional fields all
    // fail this test alike.
    if (value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return value.toLongLong();
}

// Absent or null: the default. Present but not a number: no value.
std::optional<double> numberField(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // Because absence gives 0.0 rather than no value, a pass without startAz or maxEl still builds
    // a full record with that angle at zero; only a present non-number sends it to the fallback.
    if (value.isUndefined() || value.isNull())
        return 0.0;
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

// Four-digit years only, so that every reader can parse the text back.
std::optional<QDateTime> utcFromSeconds(qint64 seconds)
{
    constexpr qint64 firstSecond = -62135596800;  // 0001-01-01T00:00:00Z
    constexpr qint64 lastSecond = 253402300799;   // 9999-12-31T23:59:59Z
    if (seconds < firstSecond || seconds > lastSecond)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QString isoUtc(const QDateTime& time)
{
    // The milliseconds always appear, so a whole second reads as "...:ss.000Z"; QDateTime in UTC
    // gives the time with no offset applied.
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + u'Z';
}

qint64 truncatedSeconds(double value)
{
    // std::trunc rounds toward zero, so 59.9 gives 59 and -3.7 gives -3; clamping first keeps a
    // huge double from overflowing the cast.
    constexpr double limit = 9.2e18;  // inside qint64 on both sides
    return qint64(std::clamp(std::trunc(value), -limit, limit));
}

QVariantMap durationMap(qint64 seconds)
{
    // The seconds are not split into days: 90000 s stays as days 0, seconds 90000.
    return {{QStringLiteral("days"), 0}, {QStringLiteral("seconds"), seconds}, {QStringLiteral("microseconds"), 0}};
}

QVariantList azElPair(double azimuth, double elevation)
{
    return {azimuth, elevation};
}

void insertAll(PassRecord& record, const QStringList& keys, const QVariant& value)
{
    // Writes the same value under each alias key, so readers that use any one of the names find
    // it.
    for (const QString& key : keys)
        record.insert(key, value);
}

QString textOfErrorValue(const QJsonValue& value)
{
    // Integers print without a decimal part (a code of 5 reads "5", not "5.0"); objects and arrays
    // print as compact JSON.
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const QVariant number = value.toVariant();
        return number.typeId() == QMetaType::LongLong ? QString::number(number.toLongLong())
                                                      : QString::number(value.toDouble());
    }
    default: return QStringLiteral("null");
    }
}

}  // namespace

QList<PassRecord> RadioPassesParser::parseAnswer(const QByteArray& body, const QString& satelliteName)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw N2YOError(QStringLiteral("N2YO answer is not valid JSON: %1 at offset %2.")
                            .arg(parseError.errorString())
                            .arg(parseError.offset));
    if (!document.isObject())
        throw N2YOError(QStringLiteral("N2YO answer is not a JSON object."));
    const QJsonObject object = document.object();
    // Checked before `passes`, so an answer that carries both an error and passes still throws; a
    // present null error throws with the text "null".
    if (object.contains(QLatin1StringView("error")))
        throw N2YOError(QStringLiteral("N2YO API Error: ") +
                        textOfErrorValue(object.value(QLatin1StringView("error"))));

    QList<PassRecord> records;
    const QJsonValue passes = object.value(QLatin1StringView("passes"));
    // A missing or non-list `passes` gives an empty list, not an error.
    if (!passes.isArray())
        return records;
    const QJsonArray list = passes.toArray();
    records.reserve(list.size());
    for (const QJsonValue& pass : list) {
        // A non-object element becomes an empty object, which has no startUTC and is therefore
        // dropped.
        if (std::optional<PassRecord> record = _transformN2YOPass(pass.toObject(), satelliteName))
            records.append(std::move(*record));
    }
    return records;
}

std::optional<PassRecord> RadioPassesParser::_transformN2YOPass(const QJsonObject& pass, const QString& satelliteName)
{
    // Without a start there is no time to show the pass at: a record starting
    // "now" would be a pass that does not exist.
    const auto startUtc = integerField(pass, QLatin1StringView("startUTC"));
    const auto start = startUtc ? utcFromSeconds(*startUtc) : std::nullopt;
    if (!start)
        return std::nullopt;
    const auto endUtc = integerField(pass, QLatin1StringView("endUTC"));
    const auto end = endUtc ? utcFromSeconds(*endUtc) : std::nullopt;
    // An unreadable end does not drop the pass here; it only leads to the fallback below.
    if (end && *end <= *start)
        return std::nullopt;
    const auto maxUtc = integerField(pass, QLatin1StringView("maxUTC"));
    const auto startAz = numberField(pass, QLatin1StringView("startAz"));
    const auto maxAz = numberField(pass, QLatin1StringView("maxAz"));
    const auto endAz = numberField(pass, QLatin1StringView("endAz"));
    const auto maxEl = numberField(pass, QLatin1StringView("maxEl"));
    const auto duration = numberField(pass, QLatin1StringView("duration"));
    // maxUtc is only required to be a valid integer; its value never reaches the record.
    if (!end || !maxUtc || !startAz || !maxAz || !endAz || !maxEl || !duration)
        return fallbackRecord(*start, satelliteName);

    return passRecord(satelliteName, *start, *end, truncatedSeconds(*duration), *startAz, *maxAz, *maxEl, *endAz);
}

PassRecord RadioPassesParser::passRecord(const QString& satelliteName, const QDateTime& start, const QDateTime& end,
                                         qint64 durationSeconds, double startAzimuth, double maxAzimuth,
                                         double maxElevation, double endAzimuth)
{
    PassRecord record;
    insertAll(record, PassRecord::satelliteKeys, satelliteName);
    insertAll(record, PassRecord::startKeys, isoUtc(start));
    insertAll(record, PassRecord::endKeys, isoUtc(end));
    insertAll(record, PassRecord::durationKeys, durationMap(durationSeconds));
    insertAll(record, PassRecord::elevationKeys, maxElevation);
    // Three points: start and end azimuth at elevation 0 with the maximum in between, so the track
    // rises and sets at the horizon.
    record.insert(PassRecord::passKey,
                  QVariantMap{{PassRecord::azElTimeKey,
                               QVariantList{azElPair(startAzimuth, 0.0), azElPair(maxAzimuth, maxElevation),
                                            azElPair(endAzimuth, 0.0)}}});
    return record;
}

PassRecord RadioPassesParser::fallbackRecord(const QDateTime& start, const QString& satelliteName)
{
    PassRecord record;
    insertAll(record, PassRecord::satelliteKeys, satelliteName);
    // Unlike passRecord, only these single key names are written rather than each alias list, and
    // the track holds two zero points.
    record.insert(QStringLiteral("start"), isoUtc(start));
    record.insert(QStringLiteral("end"), isoUtc(start.addSecs(600)));
    record.insert(QStringLiteral("duration"), durationMap(600));
    record.insert(QStringLiteral("max_elevation"), 0.0);
    record.insert(PassRecord::passKey,
                  QVariantMap{{PassRecord::azElTimeKey, QVariantList{azElPair(0.0, 0.0), azElPair(0.0, 0.0)}}});
    return record;
}
