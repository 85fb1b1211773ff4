/*
 * Turns an errno into a kind of write failure and words it for the operator: common causes get
 * fixed phrases, and any other cause keeps the system's own text.
 */
#include "core/FileWriteError.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

QString FileWriteError::reason() const
{
    switch (kind) {
    case Kind::None: return {};
    case Kind::DiskFull: return u"the disk is full"_s;
    case Kind::ReadOnly: return u"the folder is read-only"_s;
    case Kind::ReadOnlyDisk: return u"the disk is read-only"_s;
    case Kind::Other: return detail;
    }
    return {};
}

QString FileWriteError::message() const
{
    if (!isError())
        return {};
    return u"%1 could not be saved in %2: %3."_s.arg(QFileInfo(path).fileName(), QFileInfo(path).absolutePath(),
                                                     reason());
}

FileWriteError FileWriteError::fromErrno(const QString& path, int error)
{
    // ENOSPC and EDQUOT both read as a full disk, EACCES and EPERM both as a read-only folder; any
    // other number keeps strerror's text as detail.
    switch (error) {
    case ENOSPC:
    case EDQUOT: return {Kind::DiskFull, path, {}};
    case EACCES:
    case EPERM: return {Kind::ReadOnly, path, {}};
    case EROFS: return {Kind::ReadOnlyDisk, path, {}};
    default: return {Kind::Other, path, QString::fromLocal8Bit(std::strerror(error))};
    }
}
