/*
 * Builds the first path in a folder that names no existing file or link, numbering the base name
 * before its last suffix.
 */
#include "platform/UniqueFileName.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QString UniqueFileName::in(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    QString path = dir.filePath(fileName);
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // Only the last suffix is split off, so "archive.tar.gz" numbers as "archive.tar (1).gz".
    const QString base = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size() + 1);
    // The isSymLink test makes a dangling link count as taken, since exists() follows links. With
    // "pass.png" and "pass (1).png" present, n=1 is taken and n=2 gives "pass (2).png".
    for (int n = 1; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n) {
        const QString numbered = u"%1 (%2)"_s.arg(base).arg(n);
        path = dir.filePath(suffix.isEmpty() ? numbered : numbered + u'.' + suffix);
    }
    return path;
}
