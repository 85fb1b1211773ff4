/*
 * Reads pass records whose values may come in several kinds. Each getter finds a value through
 * PassRecord's alias key lists and narrows it with the text, number, azimuth or elevation filter,
 * returning no value instead of failing. Times go through a fast reader for the fixed UTC
 * millisecond form before the general ISO parser. The sky samples under pass → az_el_time feed the
 * maximum elevation and the first and last azimuths.
 */
#include "n2yo/PassReader.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

// The form every record of the client holds, "2025-03-07T09:05:12.000Z", read
// without the general parser: lists of thousands of passes are read, merged
// and sorted by these times. Anything else is left to QDateTime::fromString.
std::optional<QDateTime> parseUtcMillisecondText(const QString& text)
{
    // Each 'd' must be an ASCII digit and every other character must match exactly: 24 characters,
    // 17 of them digits.
    constexpr const char* shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != 24)
        return std::nullopt;
    int digits[17];
    int d = 0;
    for (int i = 0; i < 24; ++i) {
        const char16_t c = text.at(i).unicode();
        if (shape[i] == 'd') {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            // The digits fill in order: year 0–3, month 4–5, day 6–7, hour 8–9, minute 10–11,
            // second 12–13 and milliseconds 14–16.
            digits[d++] = c - u'0';
        } else if (c != char16_t(shape[i])) {
            return std::nullopt;
        }
    }
    const auto number = [&digits](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + digits[i];
        return value;
    };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const int hour = number(8, 2);
    const int minute = number(10, 2);
    const int second = number(12, 2);
    // QDate rejects dates such as month 13 or 30 February, and a second of 60 is refused too. Such
    // text then falls through to QDateTime::fromString.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    constexpr qint64 unixEpochDay = 2440588;  // Julian day of 1970-01-01
    // For example, 1970-01-02T00:00:01.500Z is one day past the epoch, giving (86400 + 1) × 1000 +
    // 500 = 86401500 ms.
    const qint64 milliseconds =
        ((date.toJulianDay() - unixEpochDay) * 86400 + hour * 3600 + minute * 60 + second) * 1000 + number(14, 3);
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

// A number that cannot be a direction or an elevation (1e308, -5000, a
// non-finite value) says nothing true about the pass: it reads as absent,
// like a value that is no number at all.
std::optional<double> azimuthOf(const QVariant& value)
{
    const auto number = PassReader::numberOf(value);
    // The negated range test also rejects NaN, since every comparison with NaN is false.
    if (!number || !(*number >= 0.0 && *number <= 360.0))
        return std::nullopt;
    return number;
}

std::optional<double> elevationOf(const QVariant& value)
{
    const auto number = PassReader::numberOf(value);
    if (!number || !(*number >= -90.0 && *number <= 90.0))
        return std::nullopt;
    return number;
}

std::optional<QString> textOf(const QVariant& value)
{
    // Only a real string counts, so a number stored under a time key gives no text and no time.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

QString nameFromSatelliteKey(const PassRecord& record)
{
    const QVariant satellite = record.value(QStringLiteral("satellite"));
    if (satellite.typeId() == QMetaType::QVariantMap)
        return satellite.toMap().value(QStringLiteral("name")).toString();
    if (satellite.typeId() == QMetaType::QString)
        return satellite.toString();
    // The satellite_name fallback is used only when it is a string, and is reached only when
    // satellite is neither a map nor a string.
    return textOf(record.value(QStringLiteral("satellite_name"))).value_or(QString());
}

}  // namespace

QVariant PassReader::getPassValue(const PassRecord& record, const QStringList& keys)
{
    // Keys are tried in list order. contains treats a null value as absent, so a null under an
    // earlier alias does not hide a later one.
    for (const QString& key : keys) {
        if (record.contains(key))
            return record.value(key);
    }
    return {};
}

std::optional<QString> PassReader::getPassStartText(const PassRecord& record)
{
    return textOf(getPassValue(record, PassRecord::startKeys));
}

std::optional<QString> PassReader::getPassEndText(const PassRecord& record)
{
    return textOf(getPassValue(record, PassRecord::endKeys));
}

std::optional<QDateTime> PassReader::getPassStartTime(const PassRecord& record)
{
    return parseIsoDateTime(getPassValue(record, PassRecord::startKeys));
}

std::optional<QDateTime> PassReader::getPassEndTime(const PassRecord& record)
{
    return parseIsoDateTime(getPassValue(record, PassRecord::endKeys));
}

std::optional<QDateTime> PassReader::getCompassPassTime(const PassRecord& record)
{
    return parseIsoDateTime(getPassValue(record, PassRecord::compassTimeKeys));
}

QString PassReader::getSatelliteName(const PassRecord& record)
{
    return nameFromSatelliteKey(record);
}

QString PassReader::getSatelliteNameManySats(const PassRecord& record)
{
    const QVariant name = record.value(QStringLiteral("satellite_name"));
    // Any non-null value is converted with toString, unlike getSatelliteName, which requires a
    // string.
    if (!name.isNull())
        return name.toString();
    return nameFromSatelliteKey(record);
}

std::optional<double> PassReader::getMaxElevation(const PassRecord& record)
{
    if (const auto samples = getAzElTime(record)) {
        // Starting at 0.0 means negative elevations never win. When the sample list exists but no
        // elevation is above 0, the answer is no value, and the elevation keys are not consulted.
        double highest = 0.0;
        for (const SkyPoint& point : skyPoints(*samples)) {
            if (point.elevation)
                highest = std::max(highest, *point.elevation);
        }
        if (highest > 0.0)
            return highest;
        return std::nullopt;
    }
    return elevationOf(getPassValue(record, PassRecord::elevationKeys));
}

PassReader::Azimuths PassReader::getAosLosAzimuth(const PassRecord& record)
{
    const auto samples = getAzElTime(record);
    if (!samples || samples->isEmpty())
        return {};
    const auto azimuthOfSample = [](const QVariant& sample) -> std::optional<double> {
        // A sample that is not a non-empty list gives no azimuth for its end; the other end is
        // still read.
        if (sample.typeId() != QMetaType::QVariantList || sample.toList().isEmpty())
            return std::nullopt;
        return azimuthOf(sample.toList().first());
    };
    return {azimuthOfSample(samples->first()), azimuthOfSample(samples->last())};
}

std::optional<QVariantList> PassReader::getAzElTime(const PassRecord& record)
{
    const QVariant pass = record.value(PassRecord::passKey);
    if (pass.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant samples = pass.toMap().value(PassRecord::azElTimeKey);
    if (samples.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return samples.toList();
}

QList<PassReader::SkyPoint> PassReader::skyPoints(const QVariantList& samples)
{
    QList<SkyPoint> points;
    for (const QVariant& sample : samples) {
        if (sample.typeId() != QMetaType::QVariantList)
            continue;
        const QVariantList pair = sample.toList();
        // Entries past the first two are ignored; a shorter sample is dropped rather than giving
        // empty points.
        if (pair.size() < 2)
            continue;
        points.append({azimuthOf(pair.at(0)), elevationOf(pair.at(1))});
    }
    return points;
}

std::optional<double> PassReader::numberOf(const QVariant& value)
{
    // Only these six kinds count, so bool and numeric text give no value.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return value.toDouble();
    default: return std::nullopt;
    }
}

std::optional<QDateTime> PassReader::parseIsoDateTime(const QVariant& value)
{
    const auto text = textOf(value);
    if (!text)
        return std::nullopt;
    // The general parser also accepts offsets and text without a suffix; it runs only when the
    // fast form does not match.
    if (const auto utc = parseUtcMillisecondText(*text))
        return *utc;
    const QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}
