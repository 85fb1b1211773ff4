#pragma once

#include "notifications/ScheduledNotification.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

// The reminder list's exports: each writes its files to the application's
// temporary folder, hands them to the share sheet and removes them again by
// the outcome: some seconds after sharing, at once when the sheet is
// dismissed, never when sharing is unavailable (the operator may want them;
// the list's clean-up takes them an hour later).
//
// `page` is the list page; once it is gone nothing more is reported, though
// files are still removed. Each operation answers the message the page shows,
// or nothing.
class NotificationSharing
{
public:
    NotificationSharing() = delete;

    static QCoro::Task<std::optional<QString>> _shareAsCsv(QList<ScheduledNotification> reminders,
                                                           QPointer<QWidget> page);
    static QCoro::Task<std::optional<QString>> _shareAsJson(QList<ScheduledNotification> reminders,
                                                            QPointer<QWidget> page);
    // Both files in one sheet, CSV first; the sheet offers the mail program.
    static QCoro::Task<std::optional<QString>> _shareViaEmail(QList<ScheduledNotification> reminders,
                                                              QPointer<QWidget> page);

    // The picture export once its layout is in place. `render` answers no
    // bytes when the layout is gone, empty bytes when it drew nothing;
    // `beforeSharing` runs when the file is written and the page still shown.
    static QCoro::Task<std::optional<QString>> shareImage(qsizetype count,
                                                          std::function<std::optional<QByteArray>()> render,
                                                          std::function<void()> beforeSharing, QPointer<QWidget> page);

    // Deletes this list's CSV and PNG files an hour old or older.
    static void _cleanupOldTempFiles();

    static std::chrono::milliseconds deleteAfterSharing();
    static void setDeleteAfterSharingForTesting(std::chrono::milliseconds delay);

private:
    enum class Format { Csv, Json, Email };
    static QCoro::Task<std::optional<QString>> _shareFiles(QList<ScheduledNotification> reminders, Format format,
                                                           QPointer<QWidget> page);
};
