#pragma once

#include "notifications/ScheduledNotification.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The files and texts of an exported reminder list: CSV and JSON contents,
// file names in the temporary folder, and what the share sheet is given.
class NotificationExport
{
public:
    NotificationExport() = delete;

    // A header and one line per reminder (CsvWriter), so that a radio detail
    // with a comma cannot shift the columns.
    static QString _generateCsvContent(const QList<ScheduledNotification>& reminders);
    // One compact line: an array of one object per reminder, keys in order.
    static QString _generateJsonContent(const QList<ScheduledNotification>& reminders);

    static QString csvFileName(const QDateTime& now);      // notifications_yyyyMMdd_HHmmss.csv
    static QString jsonFileName();                         // notifications.json, overwritten each time
    static QString pictureFileName(const QDateTime& now);  // Scheduled_Notifications_yyyyMMdd_HHmmss.png
    // A CSV or PNG this list exported earlier; the clean-up removes old ones.
    static bool isOwnTemporaryFile(const QString& fileName);

    static QString shareText(qsizetype count, const QDateTime& now);
    static QString emailText(qsizetype count, const QDateTime& now);
    static QString csvSubject(qsizetype count);
    static QString jsonSubject(qsizetype count);
    static QString subject(qsizetype count);

    // "Mar 05, 2025 14:07": the export picture's date, English month names.
    static QString headerDate(const QDateTime& time);
};
