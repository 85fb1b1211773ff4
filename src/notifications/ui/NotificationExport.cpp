/*
 * Turns a list of reminders into export texts: a CSV with a fixed header and a JSON array, each
 * with one record per reminder in list order, plus the file names, share texts and subjects around
 * them. The CSV and JSON builders read the same reminder fields in the same order, so a field
 * added to one needs its counterpart in the other. Both take the four radio fields from
 * radioDetails. Dates meant for people go through a fixed English locale.
 */
#include "notifications/ui/NotificationExport.h"

#include "catalogue/SatelliteDefaultsData.h"
#include "core/CountText.h"
#include "core/CsvWriter.h"
#include "notifications/JsonText.h"
#include "passes/PassQuality.h"

#include <QLocale>
#include <QStringList>

namespace {

// Filler used for each of the four radio fields when the satellite has no defaults entry.
const QString kNotAvailable = QStringLiteral("N/A");

// Fixed English (United States) locale, so shareText and headerDate give the same month names and
// digits whatever the system locale is.
QLocale english()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Converts to UTC before formatting. For example, 14:07 local at UTC+2 becomes "12:07:00", which
// the CSV and JSON use for the AOS UTC value.
QString utcText(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One decimal and a degree sign, so 12.34 gives "12.3°".
QString degrees(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral("°");
}

// tx, rx, mode and tone of the satellite, "N/A" each when it has none.
QStringList radioDetails(const QString& satelliteName)
{
    // A value that tests false means no defaults for this name. The order tx, rx, mode, tone in
    // both returns is what _generateJsonContent's radio[0] to radio[3] rely on.
    const auto d = SatelliteDefaultsData::getDefaults(satelliteName);
    if (!d)
        return {kNotAvailable, kNotAvailable, kNotAvailable, kNotAvailable};
    return {d->txFreq, d->rxFreq, d->mode, d->tone};
}

// Local time to the second, so two exports within one second get the same CSV and picture names.
QString timestamp(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

}  // namespace

QString NotificationExport::_generateCsvContent(const QList<ScheduledNotification>& reminders)
{
    // Thirteen columns: the nine fields built below plus the four radio fields appended after
    // them.
    QString csv = QStringLiteral("Satellite,AOS Local Time,AOS UTC Time,Duration,Max Elevation,AOS Azimuth,"
                                 "LOS Azimuth,Pass Quality,Alert Before,TX,RX,Mode,Tone\n");
    for (const ScheduledNotification& r : reminders) {
        QStringList fields{r.satelliteName,
                           r.formattedAosTime(),
                           utcText(r.aosTime),
                           r.duration,
                           degrees(r.maxElevation),
                           degrees(r.aosAzimuth),
                           degrees(r.losAzimuth),
                           PassQuality::classOf(r.maxElevation),
                           QString::number(r.minutesBefore) + QStringLiteral(" min")};
        // Brings each line to thirteen fields, matching the header.
        fields << radioDetails(r.satelliteName);
        CsvWriter::appendLine(csv, fields);
    }
    return csv;
}

// Elevation and azimuths become JSON numbers and alertBefore is written as bare digits. Every
// other value is a JSON string.
QString NotificationExport::_generateJsonContent(const QList<ScheduledNotification>& reminders)
{
    QStringList objects;
    for (const ScheduledNotification& r : reminders) {
        const QStringList radio = radioDetails(r.satelliteName);
        objects << JsonText::object({
            {QStringLiteral("satellite"), JsonText::string(r.satelliteName)},
            {QStringLiteral("aosLocalTime"), JsonText::string(r.formattedAosTime())},
            {QStringLiteral("aosUtcTime"), JsonText::string(utcText(r.aosTime))},
            {QStringLiteral("duration"), JsonText::string(r.duration)},
            {QStringLiteral("maxElevation"), JsonText::number(r.maxElevation)},
            {QStringLiteral("aosAzimuth"), JsonText::number(r.aosAzimuth)},
            {QStringLiteral("losAzimuth"), JsonText::number(r.losAzimuth)},
            {QStringLiteral("passQuality"), JsonText::string(PassQuality::classOf(r.maxElevation))},
            {QStringLiteral("alertBefore"), QString::number(r.minutesBefore)},
            {QStringLiteral("tx"), JsonText::string(radio[0])},
            {QStringLiteral("rx"), JsonText::string(radio[1])},
            {QStringLiteral("mode"), JsonText::string(radio[2])},
            {QStringLiteral("tone"), JsonText::string(radio[3])},
        });
    }
    // Joined without spaces or newlines. An empty list gives "[]".
    return u'[' + objects.join(u',') + u']';
}

QString NotificationExport::csvFileName(const QDateTime& now)
{
    return QStringLiteral("notifications_") + timestamp(now) + QStringLiteral(".csv");
}

QString NotificationExport::jsonFileName()
{
    return QStringLiteral("notifications.json");
}

QString NotificationExport::pictureFileName(const QDateTime& now)
{
    return QStringLiteral("Scheduled_Notifications_") + timestamp(now) + QStringLiteral(".png");
}

bool NotificationExport::isOwnTemporaryFile(const QString& fileName)
{
    // The prefix may appear anywhere in the name, and both tests must pass. A name from
    // csvFileName or pictureFileName matches, while notifications.json fails the extension test.
    const bool ours = fileName.contains(QLatin1String("Scheduled_Notifications_")) ||
                      fileName.contains(QLatin1String("notifications_"));
    return ours && (fileName.endsWith(QLatin1String(".png")) || fileName.endsWith(QLatin1String(".csv")));
}

QString NotificationExport::shareText(qsizetype count, const QDateTime& now)
{
    // The export date is local time through the English locale, unlike the CSV's UTC column.
    return QStringLiteral("Scheduled Satellite Pass Notifications\n\nTotal Notifications: ") + QString::number(count) +
           QStringLiteral("\nExport Date: ") + english().toString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString NotificationExport::emailText(qsizetype count, const QDateTime& now)
{
    // Starts with the shareText lines so the email body and other shares open alike.
    return shareText(count, now) + QStringLiteral("\n\nAttached files:\n- CSV format for spreadsheet applications\n"
                                                  "- JSON format for data processing");
}

QString NotificationExport::csvSubject(qsizetype count)
{
    // CountText picks between the singular and plural word given here, as the other two subjects
    // do.
    return QStringLiteral("Scheduled Notifications CSV - ") +
           CountText::of(count, QStringLiteral("Pass"), QStringLiteral("Passes"));
}

QString NotificationExport::jsonSubject(qsizetype count)
{
    return QStringLiteral("Scheduled Notifications JSON - ") +
           CountText::of(count, QStringLiteral("Pass"), QStringLiteral("Passes"));
}

QString NotificationExport::subject(qsizetype count)
{
    return QStringLiteral("Scheduled Notifications - ") +
           CountText::of(count, QStringLiteral("Pass"), QStringLiteral("Passes"));
}

QString NotificationExport::headerDate(const QDateTime& time)
{
    // Uses the English locale, so month abbreviations stay English on any device.
    return english().toString(time, QStringLiteral("MMM dd, yyyy HH:mm"));
}
