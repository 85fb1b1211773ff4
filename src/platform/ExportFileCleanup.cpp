/*
 * Sweeps one folder for old export files, leaving alone symbolic links, subfolders and names the
 * caller does not claim.
 */
#include "platform/ExportFileCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ExportFileCleanup::removeOldFiles(const QString& folder, const std::function<bool(const QString&)>& isOwn,
                                       const QDateTime& now)
{
    if (folder.isEmpty())
        return;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!isOwn(entry.fileName()))
            continue;
        const QDateTime modified = entry.lastModified();
        // Example: a file modified at 10:00 is kept when now is 10:59:59 and removed at 11:00. An
        // invalid or future modification time keeps the file.
        if (modified.isValid() && modified.secsTo(now) >= 3600)
            QFile::remove(entry.absoluteFilePath());
    }
}
