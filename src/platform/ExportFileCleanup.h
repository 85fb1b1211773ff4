#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Removes export files that a page left in the temporary folder (a share
// sheet that was unavailable, a run that ended before the delayed deletion).
class ExportFileCleanup
{
public:
    ExportFileCleanup() = delete;

    // Deletes the plain files directly in `folder` that `isOwn` accepts by
    // name and that were last modified at least one hour before `now`.
    // Failures for one file, or to list the folder, are ignored.
    static void removeOldFiles(const QString& folder, const std::function<bool(const QString&)>& isOwn,
                               const QDateTime& now);
};
