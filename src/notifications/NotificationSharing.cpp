/*
 * Writes reminder exports (CSV, JSON, both, or a rendered PNG) into the temporary folder and hands
 * them to the platform share sheet. Each call returns a message for the page, or nullopt. The
 * export routines build the file list and texts; _shareFiles writes each file through
 * writeTemporaryFile, which throws ExportFailure on any failed step, and then maps the
 * ShareResult. Shared files are removed after deleteDelay and dismissed ones at once. The page is
 * held as a QPointer; once it is gone, messages meant for it become nullopt. imageFailureMessage
 * turns failure texts into user wording by their key words.
 */
#include "notifications/NotificationSharing.h"

#include "n2yo/Clock.h"
#include "notifications/NotificationExport.h"
#include "passes/ExportFileCleanup.h"
#include "platform/KnownFolders.h"
#include "platform/ShareSheet.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <exception>

namespace {

const QString kNothingToExport = QStringLiteral("No notifications to export");

// Not const: setDeleteAfterSharingForTesting replaces it, and removeFilesLater reads the current
// value each time it schedules.
std::chrono::milliseconds deleteDelay{15'000};

// A failed step of an export; the text carries the word the page looks for.
class ExportFailure : public std::exception
{
public:
    explicit ExportFailure(QString text) : _text(std::move(text)) {}
    const QString& text() const { return _text; }
    // what() is a fixed text; the descriptive message lives in text().
    const char* what() const noexcept override { return "export failed"; }

private:
    QString _text;
};

void removeFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        QFile::remove(path);
}

void removeFilesLater(const QStringList& paths)
{
    // The paths are captured by value and the application is the timer's context, so the removal
    // still happens after the page is gone.
    QTimer::singleShot(deleteDelay, QCoreApplication::instance(), [paths] { removeFiles(paths); });
}

QString writeTemporaryFile(const QString& name, const QByteArray& content)
{
    const QString folder = KnownFolders::temporary();
    if (folder.isEmpty())
        throw ExportFailure(QStringLiteral("no temporary folder (file_creation)"));
    const QString path = folder + u'/' + name;
    QFile file(path);
    // A failed open, a short write or a failed flush all count as a failure; the later steps run
    // only if the earlier ones succeed.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content) == content.size() && file.flush();
    const QFileDevice::FileError error = file.error();
    file.close();
    if (!written) {
        // The partial file is removed so no half-written export stays behind.
        QFile::remove(path);
        // The texts carry the words imageFailureMessage looks for: "permission", "storage",
        // "space" and "file_creation".
        if (error == QFileDevice::PermissionsError)
            throw ExportFailure(QStringLiteral("permission denied writing ") + name);
        if (error == QFileDevice::ResourceError)
            throw ExportFailure(QStringLiteral("not enough storage space for ") + name);
        throw ExportFailure(QStringLiteral("could not write ") + name + QStringLiteral(" (file_creation)"));
    }
    const QFileInfo info(path);
    // A file that is missing or empty after a reported success still counts as a failure.
    if (!info.exists() || info.size() == 0)
        throw ExportFailure(QStringLiteral("could not write ") + name + QStringLiteral(" (file_creation)"));
    return path;
}

}  // namespace

std::chrono::milliseconds NotificationSharing::deleteAfterSharing()
{
    return deleteDelay;
}

void NotificationSharing::setDeleteAfterSharingForTesting(std::chrono::milliseconds delay)
{
    deleteDelay = delay;
}

QCoro::Task<std::optional<QString>> NotificationSharing::_shareFiles(QList<std::pair<QString, QByteArray>> files,
                                                                     QString text, QString subject,
                                                                     QString sharedMessage, QString failurePrefix,
                                                                     QPointer<QWidget> page)
{
    QStringList paths;
    std::optional<QString> failed;
    try {
        for (const auto& [name, content] : files)
            paths << writeTemporaryFile(name, content);
    } catch (const ExportFailure& failure) {
        removeFiles(paths);
        // Gives, for example, "Failed to share CSV: permission denied writing <name>".
        failed = failurePrefix + failure.text();
    }
    if (failed)
        co_return page ? failed : std::nullopt;
    const ShareResult result = co_await ShareSheet::instance().share(paths, text, subject, page);
    switch (result) {
    case ShareResult::Shared:
        removeFilesLater(paths);
        // The page is checked again because it may close while the share sheet is open.
        co_return page ? std::optional(sharedMessage) : std::nullopt;
    case ShareResult::Dismissed:
        removeFiles(paths);
        co_return page ? std::optional(QStringLiteral("Share cancelled")) : std::nullopt;
    case ShareResult::Unavailable:
        // Unavailable falls through to nullopt, whether or not the page exists.
        break;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> NotificationSharing::_shareAsCsv(QList<ScheduledNotification> reminders,
                                                                     QPointer<QWidget> page)
{
    // An empty list returns this message even without a page, and no file is written.
    if (reminders.isEmpty())
        co_return std::optional(kNothingToExport);
    const QDateTime now = Clock::now();
    QList<std::pair<QString, QByteArray>> files;
    // The same now stamps the CSV file name and the share text.
    files.append({NotificationExport::csvFileName(now), NotificationExport::_generateCsvContent(reminders).toUtf8()});
    co_return co_await _shareFiles(
        files, NotificationExport::shareText(reminders.size(), now), NotificationExport::csvSubject(reminders.size()),
        QStringLiteral("CSV shared successfully"), QStringLiteral("Failed to share CSV: "), page);
}

QCoro::Task<std::optional<QString>> NotificationSharing::_shareAsJson(QList<ScheduledNotification> reminders,
                                                                      QPointer<QWidget> page)
{
    if (reminders.isEmpty())
        co_return std::optional(kNothingToExport);
    const QDateTime now = Clock::now();
    QList<std::pair<QString, QByteArray>> files;
    files.append({NotificationExport::jsonFileName(), NotificationExport::_generateJsonContent(reminders).toUtf8()});
    co_return co_await _shareFiles(
        files, NotificationExport::shareText(reminders.size(), now), NotificationExport::jsonSubject(reminders.size()),
        QStringLiteral("JSON shared successfully"), QStringLiteral("Failed to share JSON: "), page);
}

QCoro::Task<std::optional<QString>> NotificationSharing::_shareViaEmail(QList<ScheduledNotification> reminders,
                                                                        QPointer<QWidget> page)
{
    if (reminders.isEmpty())
        co_return std::optional(kNothingToExport);
    const QDateTime now = Clock::now();
    // The email share attaches both the CSV and the JSON in one sheet.
    QList<std::pair<QString, QByteArray>> files;
    files.append({NotificationExport::csvFileName(now), NotificationExport::_generateCsvContent(reminders).toUtf8()});
    files.append({NotificationExport::jsonFileName(), NotificationExport::_generateJsonContent(reminders).toUtf8()});
    co_return co_await _shareFiles(
        files, NotificationExport::emailText(reminders.size(), now), NotificationExport::subject(reminders.size()),
        QStringLiteral("Files shared successfully"), QStringLiteral("Failed to share via email: "), page);
}

QCoro::Task<std::optional<QString>> NotificationSharing::shareImage(qsizetype count,
                                                                    std::function<std::optional<QByteArray>()> render,
                                                                    std::function<void()> beforeSharing,
                                                                    QPointer<QWidget> page)
{
    QString path;
    std::optional<QString> failed;
    try {
        // A missing result and an empty one are told apart: they become the render_context and
        // image_conversion failures.
        const std::optional<QByteArray> png = render();
        if (!png)
            throw ExportFailure(QStringLiteral("render_context"));
        if (png->isEmpty())
            throw ExportFailure(QStringLiteral("image_conversion"));
        path = writeTemporaryFile(NotificationExport::pictureFileName(Clock::now()), *png);
    } catch (const ExportFailure& failure) {
        failed = imageFailureMessage(failure.text());
    }
    if (failed)
        co_return page ? failed : std::nullopt;
    // If the page closed while rendering, the written image is removed and nothing is shared.
    if (!page) {
        QFile::remove(path);
        co_return std::nullopt;
    }
    // beforeSharing runs only once the image is written and the page exists, just before the sheet
    // opens.
    beforeSharing();
    const QStringList files{path};
    const ShareResult result = co_await ShareSheet::instance().share(
        files, NotificationExport::shareText(count, Clock::now()), NotificationExport::subject(count), page);
    switch (result) {
    case ShareResult::Shared:
        removeFilesLater(files);
        co_return page ? std::optional(QStringLiteral("Notifications exported and shared successfully"))
                       : std::nullopt;
    case ShareResult::Dismissed:
        removeFiles(files);
        co_return page ? std::optional(QStringLiteral("Export cancelled")) : std::nullopt;
    case ShareResult::Unavailable:
        break;
    }
    // Unlike _shareFiles, an unavailable sheet keeps the image and reports its path.
    co_return page ? std::optional(QStringLiteral("Sharing unavailable. Image saved to: ") + path) : std::nullopt;
}

QString NotificationSharing::imageFailureMessage(const QString& failure)
{
    // Checked in order, and the first match wins. "could not write x (file_creation)" gives the
    // save message, and "not enough storage space for x" gives the space message.
    if (failure.contains(QLatin1String("render_context")))
        return QStringLiteral("Unable to generate image. Please try again");
    if (failure.contains(QLatin1String("image_conversion")))
        return QStringLiteral("Failed to create image. Please try again");
    if (failure.contains(QLatin1String("file_creation")))
        return QStringLiteral("Unable to save image file. Please check storage permissions");
    if (failure.contains(QLatin1String("permission")))
        return QStringLiteral("Storage permission denied. Please enable storage access in Settings");
    if (failure.contains(QLatin1String("space")) || failure.contains(QLatin1String("storage")))
        return QStringLiteral("Not enough storage space. Please free up some space and try again");
    return QStringLiteral("Export failed. Please try again later");
}

void NotificationSharing::_cleanupOldTempFiles()
{
    // Removes the files in the temporary folder that isOwnTemporaryFile accepts, judged against
    // the current time; the age rule lives in ExportFileCleanup.
    ExportFileCleanup::removeOldFiles(KnownFolders::temporary(), &NotificationExport::isOwnTemporaryFile,
                                      QDateTime::currentDateTime());
}
