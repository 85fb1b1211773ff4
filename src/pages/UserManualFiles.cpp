/*
 * Copies one of the embedded PDF editions of the manual, chosen by the dark flag, out of the
 * resources into a known folder. copyToTemporary and saveToDownloads both build the target from a
 * folder and fileName and then call writeEdition. writeEdition reads the asset and hands its bytes
 * to FileReplacer. The two callers differ only in how they report a missing folder or a failed
 * write.
 */
#include "pages/UserManualFiles.h"

#include "core/FileReplacer.h"
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFile>

namespace {

// Writes the embedded edition to `path` in one step: a reader never sees a
// half-written manual, and an existing file is replaced only on success.
QString writeEdition(bool dark, const QString& path)
{
    QFile asset(UserManualFiles::assetPath(dark));
    if (!asset.open(QIODevice::ReadOnly))
        return QStringLiteral("the manual is missing from this build");
    // Both callers treat an empty reason as success.
    return FileReplacer::replace(path, asset.readAll()).reason();
}

}  // namespace

QString UserManualFiles::assetPath(bool dark)
{
    // The ":/" prefix addresses Qt's compiled-in resources.
    return QStringLiteral(":/manual/") + fileName(dark);
}

QString UserManualFiles::fileName(bool dark)
{
    return dark ? QStringLiteral("user_manual_dark.pdf") : QStringLiteral("user_manual.pdf");
}

QString UserManualFiles::copyToTemporary(bool dark)
{
    const QString folder = KnownFolders::temporary();
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(fileName(dark));
    // The error text is dropped here; the caller gets only the path or an empty text.
    return writeEdition(dark, path).isEmpty() ? path : QString();
}

UserManualFiles::Download UserManualFiles::saveToDownloads(bool dark)
{
    const QString folder = KnownFolders::downloads();
    // A missing Downloads folder is its own outcome, separate from a failed write.
    if (folder.isEmpty())
        return {Download::NoDownloadsFolder, {}, {}};
    const QString path = QDir(folder).filePath(fileName(dark));
    const QString error = writeEdition(dark, path);
    if (!error.isEmpty())
        return {Download::Failed, {}, error};
    return {Download::Saved, path, {}};
}
