/*
 * Writes export files to the temporary folder, shares them through the process-wide sheet, and
 * removes them according to the outcome. writeFiles either answers every path or throws
 * ExportFailure after removing what it wrote. share awaits the sheet, then schedules deletion,
 * deletes at once, or keeps the files, and answers the page's message only while the page still
 * exists.
 */
#include "platform/ui/TemporaryShare.h"

#include "core/Timer.h"
#include "platform/KnownFolders.h"
#include "platform/ui/ShareSheet.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Writes one file and answers its path, or throws ExportFailure with the cause the file error
// points to.
QString writeFile(const QString& name, const QByteArray& content)
{
    using Cause = ExportFailure::Cause;
    const QString folder = KnownFolders::temporary();
    if (folder.isEmpty())
        throw ExportFailure(Cause::NoTemporaryFolder);
    const QString path = folder + u'/' + name;
    QFile file(path);
    // A short write counts as failure, as does a failed open or flush.
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size() && file.flush();
    // The error is read before close so it still names the step that failed.
    const QFileDevice::FileError error = file.error();
    file.close();
    if (!written) {
        // A partly written file is removed so no truncated export is left behind.
        QFile::remove(path);
        if (error == QFileDevice::PermissionsError)
            throw ExportFailure(Cause::PermissionDenied, name);
        if (error == QFileDevice::ResourceError)
            throw ExportFailure(Cause::NoSpace, name);
        throw ExportFailure(Cause::NotWritten, name);
    }
    const QFileInfo info(path);
    // Empty content always ends here as NotWritten, because the written file has size 0.
    if (!info.exists() || info.size() == 0)
        throw ExportFailure(Cause::NotWritten, name);
    return path;
}

}  // namespace

QStringList TemporaryShare::writeFiles(const QList<std::pair<QString, QByteArray>>& files)
{
    QStringList paths;
    try {
        for (const auto& [name, content] : files)
            paths << writeFile(name, content);
    } catch (const ExportFailure&) {
        // Files written before the failing one are removed before the exception goes on, so a
        // failure leaves none behind.
        removeFiles(paths);
        throw;
    }
    return paths;
}

QCoro::Task<std::optional<QString>> TemporaryShare::share(QStringList paths, QString text, QString subject,
                                                          Messages messages, std::chrono::milliseconds deleteDelay,
                                                          QPointer<QWidget> page, std::function<void()> beforeSharing)
{
    // The page is already gone, so nothing is shared and the files are removed at once.
    if (!page) {
        removeFiles(paths);
        co_return std::nullopt;
    }
    if (beforeSharing)
        beforeSharing();
    const ShareResult result = co_await ShareSheet::instance().share(paths, text, subject, page);
    switch (result) {
    case ShareResult::Shared: {
        // On the application's clock, so tests advance it instead of waiting.
        auto* deletion = new Timer(QCoreApplication::instance());
        deletion->setSingleShot(true);
        QObject::connect(deletion, &Timer::timeout, deletion, [deletion, paths] {
            removeFiles(paths);
            deletion->deleteLater();
        });
        deletion->start(deleteDelay);
        // The page may have closed while the sheet was open; the files are still scheduled for
        // deletion either way.
        if (page)
            co_return messages.shared;
        break;
    }
    case ShareResult::Dismissed:
        // Removed at once, whether or not the page still exists.
        removeFiles(paths);
        if (page)
            co_return messages.dismissed;
        break;
    case ShareResult::Unavailable:
        // The files are kept, and the message is followed by their paths joined with ", ".
        if (page && !messages.unavailable.isEmpty())
            co_return messages.unavailable + paths.join(QStringLiteral(", "));
        break;
    }
    co_return std::nullopt;
}

void TemporaryShare::removeFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        QFile::remove(path);
}
