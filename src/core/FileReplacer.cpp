#include "core/FileReplacer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// ".qso_log.json.orbiqa-XXXXXX": hidden, and never mistaken for a file of the
// operator's, so that a leftover can be removed without asking.
QString temporaryPrefix(const QString& path)
{
    const QFileInfo info(path);
    return u"."_s + info.fileName() + u".orbiqa-"_s;
}

mode_t umaskMode()
{
    // Reading the umask through umask() would change it for every thread
    // for a moment; the kernel also reports it here.
    QFile status(u"/proc/self/status"_s);
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    return 022;
}

mode_t modeFor(const QString& path, FileReplacer::Access access)
{
    if (access == FileReplacer::Access::OwnerOnly)
        return 0600;
    struct stat existing {};
    if (::stat(QFile::encodeName(path).constData(), &existing) == 0)
        return existing.st_mode & 07777;
    return 0666 & ~umaskMode();
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

FileWriteError FileReplacer::replace(const QString& path, QByteArrayView bytes, Access access)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    QByteArray temporary = QFile::encodeName(info.absolutePath() + u'/' + temporaryPrefix(path) + u"XXXXXX"_s);
    // mkostemp creates the file 0600, so nothing is readable by others even
    // before the mode below is set.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return FileWriteError::fromErrno(path, errno);
    // The lock tells another instance's start-up that this file is in use,
    // not a crash's leftover.
    ::flock(fd, LOCK_EX);

    int failure = 0;
    if (::fchmod(fd, modeFor(path, access)) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.constData());
        return FileWriteError::fromErrno(path, failure);
    }
    // The rename itself reaches the disk with the folder's entries.
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

int FileReplacer::removeLeftovers(const QString& path)
{
    int removed = 0;
    const QFileInfo info(path);
    const QString prefix = temporaryPrefix(path);
    const QDir folder(info.absolutePath());
    const QStringList names =
        folder.entryList({prefix + u"??????"_s}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QByteArray leftover = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(leftover.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(leftover.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}
