#pragma once

#include <QString>

// Why a file could not be replaced, in words an operator can act on. The old
// file is always left as it was when this is an error.
struct FileWriteError {
    enum class Kind {
        None,
        DiskFull,      // no space (or quota) left on the disk holding the file
        ReadOnly,      // the folder may not be written (permissions)
        ReadOnlyDisk,  // the whole file system is mounted read-only
        Other,         // anything else; `detail` holds the system's words
    };

    Kind kind = Kind::None;
    QString path{};
    QString detail{};

    bool isError() const { return kind != Kind::None; }
    // The reason alone, e.g. "the disk is full".
    QString reason() const;
    // A sentence naming the file and the reason, e.g.
    // "settings.json could not be saved: the disk is full."
    QString message() const;

    static FileWriteError fromErrno(const QString& path, int error);
};
