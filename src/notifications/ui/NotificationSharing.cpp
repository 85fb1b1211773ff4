/*
 * Writes reminder exports to temporary files and hands them to TemporaryShare, returning the
 * message the page should show, or nothing. CSV, JSON and email all go through _shareFiles, which
 * differs only in which files it writes and which texts it passes. The picture path takes a render
 * callback and turns its failures into ExportFailure causes. Every share schedules deletion of its
 * files after deleteDelay, one value for the whole module that tests can change.
 */
#include "notifications/ui/NotificationSharing.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "notifications/ui/NotificationExport.h"
#include "platform/ExportFailureMessages.h"
#include "platform/ExportFileCleanup.h"
#include "platform/KnownFolders.h"
#include "platform/ui/TemporaryShare.h"

namespace {

const QString kNothingToExport = QStringLiteral("No notifications to export");

// Default of 15 seconds, read anew by each share call; setDeleteAfterSharingForTesting replaces it
// for all later calls.
std::chrono::milliseconds deleteDelay{15'000};

}  // namespace

std::chrono::milliseconds NotificationSharing::deleteAfterSharing()
{
    return deleteDelay;
}

void NotificationSharing::setDeleteAfterSharingForTesting(std::chrono::milliseconds delay)
{
    deleteDelay = delay;
}

QCoro::Task<std::optional<QString>> NotificationSharing::_shareFiles(QList<ScheduledNotification> reminders,
                                                                     Format format, QPointer<QWidget> page)
{
    // An empty list returns before any file is written or any text is built.
    if (reminders.isEmpty())
        co_return std::optional(kNothingToExport);
    const QDateTime now = Clock::now();
    const qsizetype count = reminders.size();
    QList<std::pair<QString, QByteArray>> files;
    // Csv writes only the CSV and Json only the JSON. Email passes both tests, so it writes the
    // CSV then the JSON.
    if (format != Format::Json)
        files.append(
            {NotificationExport::csvFileName(now), NotificationExport::_generateCsvContent(reminders).toUtf8()});
    if (format != Format::Csv)
        files.append(
            {NotificationExport::jsonFileName(), NotificationExport::_generateJsonContent(reminders).toUtf8()});

    // Email replaces this with emailText in the switch below; the other formats keep it.
    QString text = NotificationExport::shareText(count, now);
    QString subject;
    TemporaryShare::Messages messages;
    QString failurePrefix;
    switch (format) {
    case Format::Csv:
        subject = NotificationExport::csvSubject(count);
        messages.shared = QStringLiteral("CSV shared successfully");
        failurePrefix = QStringLiteral("Failed to share CSV: ");
        break;
    case Format::Json:
        subject = NotificationExport::jsonSubject(count);
        messages.shared = QStringLiteral("JSON shared successfully");
        failurePrefix = QStringLiteral("Failed to share JSON: ");
        break;
    case Format::Email:
        text = NotificationExport::emailText(count, now);
        subject = NotificationExport::subject(count);
        messages.shared = QStringLiteral("Files shared successfully");
        failurePrefix = QStringLiteral("Failed to share via email: ");
        break;
    }
    // The same dismissal text for all three formats.
    messages.dismissed = QStringLiteral("Share cancelled");

    QStringList paths;
    try {
        // A failure here means nothing is shared, and the message is the format's prefix followed
        // by the failure text.
        paths = TemporaryShare::writeFiles(files);
    } catch (const ExportFailure& failure) {
        qCWarning(lcNotifications) << "Reminder export not written:" << failure.text();
        // When the page is gone, the caller gets no message to show.
        co_return page ? std::optional(failurePrefix + failure.text()) : std::nullopt;
    }
    // The delay in force at this moment is the one passed on.
    co_return co_await TemporaryShare::share(std::move(paths), std::move(text), std::move(subject), std::move(messages),
                                             deleteDelay, page);
}

QCoro::Task<std::optional<QString>> NotificationSharing::_shareAsCsv(QList<ScheduledNotification> reminders,
                                                                     QPointer<QWidget> page)
{
    // The three public entries differ only in the Format they pass.
    return _shareFiles(std::move(reminders), Format::Csv, page);
}

QCoro::Task<std::optional<QString>> NotificationSharing::_shareAsJson(QList<ScheduledNotification> reminders,
                                                                      QPointer<QWidget> page)
{
    return _shareFiles(std::move(reminders), Format::Json, page);
}

QCoro::Task<std::optional<QString>> NotificationSharing::_shareViaEmail(QList<ScheduledNotification> reminders,
                                                                        QPointer<QWidget> page)
{
    return _shareFiles(std::move(reminders), Format::Email, page);
}

QCoro::Task<std::optional<QString>> NotificationSharing::shareImage(qsizetype count,
                                                                    std::function<std::optional<QByteArray>()> render,
                                                                    std::function<void()> beforeSharing,
                                                                    QPointer<QWidget> page)
{
    QStringList paths;
    try {
        // The render callback runs here, so the picture is taken now. A missing result is reported
        // as NoLayout and empty bytes as NoImage.
        const std::optional<QByteArray> png = render();
        if (!png)
            throw ExportFailure(ExportFailure::Cause::NoLayout);
        if (png->isEmpty())
            throw ExportFailure(ExportFailure::Cause::NoImage);
        // The file name uses the time of writing, not the time the export started.
        const QList<std::pair<QString, QByteArray>> files{{NotificationExport::pictureFileName(Clock::now()), *png}};
        paths = TemporaryShare::writeFiles(files);
    } catch (const ExportFailure& failure) {
        qCWarning(lcNotifications) << "Reminder picture not shared:" << failure.text();
        // beforeSharing is never called on this path, so the caller must clear its own busy state.
        co_return page ? std::optional(ExportFailureMessages::reminderPicture(failure.cause())) : std::nullopt;
    }
    QString text = NotificationExport::shareText(count, Clock::now());
    QString subject = NotificationExport::subject(count);
    // The third text is a prefix, presumably followed by the saved path when sharing is
    // unavailable.
    TemporaryShare::Messages messages{QStringLiteral("Notifications exported and shared successfully"),
                                      QStringLiteral("Export cancelled"),
                                      QStringLiteral("Sharing unavailable. Image saved to: ")};
    co_return co_await TemporaryShare::share(std::move(paths), std::move(text), std::move(subject), std::move(messages),
                                             deleteDelay, page, std::move(beforeSharing));
}

void NotificationSharing::_cleanupOldTempFiles()
{
    // Deletes old files in the temporary folder that isOwnTemporaryFile accepts, judged against
    // the current time. The JSON file has a .json extension and is never matched.
    ExportFileCleanup::removeOldFiles(KnownFolders::temporary(), &NotificationExport::isOwnTemporaryFile, Clock::now());
}
