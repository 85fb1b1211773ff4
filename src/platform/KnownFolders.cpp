#include "platform/KnownFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString testRoot;

constexpr QFile::Permissions ownerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

QString existingFolder(const QString& path)
{
    if (path.isEmpty() || !QDir().mkpath(path))
        return {};
    return QDir(path).absolutePath();
}

QString standardFolder(QStandardPaths::StandardLocation location, const QString& testName)
{
    if (!testRoot.isEmpty())
        return existingFolder(testRoot + u'/' + testName);
    return existingFolder(QStandardPaths::writableLocation(location));
}

// The temporary folder has a predictable name in a folder every user can
// write to, so an existing one is used only when it is a real folder owned
// by us; anything else (a planted symbolic link, another user's folder) makes
// it unavailable rather than shared.
QString ownedPrivateFolder(const QString& parent, const QString& name)
{
    QDir parentDir(parent);
    if (!parentDir.exists())
        return {};
    const QString path = parentDir.absoluteFilePath(name);
    if (!parentDir.mkdir(name, ownerOnly)) {
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
            return {};
        if (info.permissions() != ownerOnly && !QFile::setPermissions(path, ownerOnly))
            return {};
    }
    return path;
}

}  // namespace

QString KnownFolders::documents()
{
    return standardFolder(QStandardPaths::DocumentsLocation, u"Documents"_s);
}

QString KnownFolders::downloads()
{
    return standardFolder(QStandardPaths::DownloadLocation, u"Downloads"_s);
}

QString KnownFolders::pictures()
{
    return standardFolder(QStandardPaths::PicturesLocation, u"Pictures"_s);
}

QString KnownFolders::temporary()
{
    if (!testRoot.isEmpty())
        return ownedPrivateFolder(testRoot, u"tmp"_s);
    return ownedPrivateFolder(QDir::tempPath(), u"orbiqa-%1"_s.arg(::getuid()));
}

void KnownFolders::setRootForTesting(const QString& root)
{
    testRoot = root;
}
