#pragma once

#include "core/FileWriteError.h"

#include <QByteArrayView>
#include <QString>

// The one way the stores replace a file (QSO log, settings, element sets,
// calendars). The bytes go to a temporary file beside the target, are
// written, synced and checked, and only then renamed over it: a full disk, a
// read-only folder or a crash at any moment leaves the old file byte for
// byte, and a failure removes the temporary file.
//
// QSaveFile is not enough: a small file fits Qt's write buffer, the buffer's
// flush fails at commit with "no space", and QSaveFile renames the short
// temporary file over the target all the same.
class FileReplacer
{
public:
    FileReplacer() = delete;

    enum class Access {
        Shared,     // the target's own permissions, or the umask's for a new file
        OwnerOnly,  // 0600 from the first byte (the file may hold credentials)
    };

    static FileWriteError replace(const QString& path, QByteArrayView bytes, Access access = Access::Shared);

    // Temporary files of ours that a crash left beside `path`, except those a
    // running instance is still writing (it holds a lock on them), are
    // removed; answers how many. Stores call it when they first open their file.
    static int removeLeftovers(const QString& path);
};
