#pragma once

#include <QString>

// The folders the application reads and writes outside its settings. Each
// accessor answers an existing folder, creating it when needed, or an empty
// string when none can be had; callers must not write anywhere then.
class KnownFolders
{
public:
    KnownFolders() = delete;

    static QString documents();
    static QString downloads();
    static QString pictures();

    // A folder of our own under the system temporary folder, readable only by
    // this user. Export files go here, so clean-ups that delete old files in
    // it never touch another program's files.
    static QString temporary();

    // Puts all four folders under `root` (Documents, Downloads, Pictures,
    // tmp); an empty root returns to the real ones.
    static void setRootForTesting(const QString& root);
};
