/*
 * Converts a pass reminder to and from its stored JSON text and gives small helpers for display
 * and for matching passes. The writer builds the object by hand through JsonText in a fixed key
 * order. The reader parses with QJsonDocument, then checks each key's type through the stringAt,
 * numberAt, integerAt and dateTimeAt helpers, and refuses the whole record if any check fails.
 * Times are written as local ISO text without a zone and are read back as local QDateTime values.
 */
#include "notifications/ScheduledNotification.h"

#include "notifications/JsonText.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const QString kId = QStringLiteral("id");
const QString kSatelliteName = QStringLiteral("satelliteName");
const QString kAosTime = QStringLiteral("aosTime");
const QString kNotificationTime = QStringLiteral("notificationTime");
const QString kMaxElevation = QStringLiteral("maxElevation");
const QString kAosAzimuth = QStringLiteral("aosAzimuth");
const QString kLosAzimuth = QStringLiteral("losAzimuth");
const QString kDuration = QStringLiteral("duration");
const QString kMinutesBefore = QStringLiteral("minutesBefore");
const QString kDelivered = QStringLiteral("delivered");

std::optional<QString> stringAt(const QJsonObject& json, const QString& key)
{
    const QJsonValue v = json.value(key);
    // A missing key reads as undefined and JSON null is not a string, so both give no value, the
    // same as a wrong type.
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<double> numberAt(const QJsonObject& json, const QString& key)
{
    const QJsonValue v = json.value(key);
    // isDouble is Qt's test for any JSON number, with or without a fraction.
    if (!v.isDouble())
        return std::nullopt;
    return v.toDouble();
}

// A JSON number without fraction. (Qt's reader keeps no difference between
// 5 and 5.0, so the written form cannot be checked.)
std::optional<int> integerAt(const QJsonObject& json, const QString& key)
{
    const auto n = numberAt(json, key);
    // Fractions and values outside int are refused: 5 gives 5, while 5.5 and 3e10 give nothing.
    if (!n || *n != std::trunc(*n) || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

std::optional<QDateTime> dateTimeAt(const QJsonObject& json, const QString& key)
{
    const auto text = stringAt(json, key);
    if (!text)
        return std::nullopt;
    // Without a zone designator Qt reads local time; with one, convert.
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // A text carrying an offset, such as one ending in Z, becomes the same instant in local time,
    // the zone every stored time uses.
    return time.toLocalTime();
}

}  // namespace

QString ScheduledNotification::formattedAosTime() const
{
    const QDateTime local = aosTime.toLocalTime();
    const QDate d = local.date();
    // Day and month are zero-padded to two digits by arg's width and fill character; the year is
    // not padded.
    return QStringLiteral("%1-%2-%3 %4")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year())
        .arg(local.time().toString(QStringLiteral("HH:mm")));
}

bool ScheduledNotification::isForPass(const QString& name, const QDateTime& aos) const
{
    // An invalid time on either side never matches. The window is inclusive, so starts 60000 ms
    // apart match and 60001 ms apart do not.
    return name == satelliteName && aos.isValid() && aosTime.isValid() &&
           std::abs(aos.msecsTo(aosTime)) <= kSamePassSeconds * 1000;
}

QString ScheduledNotification::isoLocal(const QDateTime& time)
{
    // Millisecond precision matches Qt::ISODateWithMs in dateTimeAt, so a time written here reads
    // back exact to the millisecond.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString ScheduledNotification::toJson() const
{
    // minutesBefore is written as a bare integer so integerAt accepts it. Every other value goes
    // through JsonText for quoting or number form.
    QList<QPair<QString, QString>> members{
        {kId, JsonText::string(id)},
        {kSatelliteName, JsonText::string(satelliteName)},
        {kAosTime, JsonText::string(isoLocal(aosTime))},
        {kNotificationTime, JsonText::string(isoLocal(notificationTime))},
        {kMaxElevation, JsonText::number(maxElevation)},
        {kAosAzimuth, JsonText::number(aosAzimuth)},
        {kLosAzimuth, JsonText::number(losAzimuth)},
        {kDuration, JsonText::string(duration)},
        {kMinutesBefore, QString::number(minutesBefore)},
    };
    // When the record has not been shown, the key is left out rather than written as false;
    // fromJson reads a missing key as false.
    if (delivered)
        members.append({kDelivered, QStringLiteral("true")});
    return JsonText::object(members);
}

std::optional<ScheduledNotification> ScheduledNotification::fromJson(const QJsonObject& json)
{
    const auto id = stringAt(json, kId);
    const auto name = stringAt(json, kSatelliteName);
    const auto aos = dateTimeAt(json, kAosTime);
    const auto notification = dateTimeAt(json, kNotificationTime);
    const auto maxElevation = numberAt(json, kMaxElevation);
    const auto aosAzimuth = numberAt(json, kAosAzimuth);
    const auto losAzimuth = numberAt(json, kLosAzimuth);
    const auto duration = stringAt(json, kDuration);
    const auto minutes = integerAt(json, kMinutesBefore);
    const QJsonValue delivered = json.value(kDelivered);
    // Any missing or mistyped key, or a "delivered" that is present but not a bool, rejects the
    // whole record. Extra keys are ignored.
    if (!id || !name || !aos || !notification || !maxElevation || !aosAzimuth || !losAzimuth || !duration || !minutes ||
        !(delivered.isUndefined() || delivered.isBool()))
        return std::nullopt;
    return ScheduledNotification{*id,         *name,       *aos,      *notification, *maxElevation,
                                 *aosAzimuth, *losAzimuth, *duration, *minutes,      delivered.toBool()};
}

std::optional<ScheduledNotification> ScheduledNotification::fromJsonText(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Valid JSON that is not an object, such as an array or a bare string, is refused as well.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return fromJson(doc.object());
}
