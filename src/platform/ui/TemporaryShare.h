#pragma once

#include "platform/ExportFailure.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

// The files an export hands to the share sheet: written to the application's
// temporary folder, shared with a text and a subject, and removed again by
// the outcome: `deleteDelay` after sharing (long enough for the receiving
// program to have read them), at once when the sheet is dismissed, kept when
// sharing is unavailable so the operator can find them (the pages' clean-up
// takes them an hour later).
class TemporaryShare
{
public:
    TemporaryShare() = delete;

    // The page's message for each outcome of the sheet.
    struct Messages {
        QString shared;
        QString dismissed;
        // Followed by the kept file's path; no message when empty.
        QString unavailable;
    };

    // Writes each (name, content) into the temporary folder and answers the
    // paths. On a failure the files already written are removed and an
    // ExportFailure names the cause and the file.
    static QStringList writeFiles(const QList<std::pair<QString, QByteArray>>& files);

    // Shares the written `paths` from `page` and answers its message, or
    // nothing once the page is gone; gone before the sheet opens, the files
    // are removed and nothing is shared. `beforeSharing`, when set, runs just
    // before the sheet opens.
    static QCoro::Task<std::optional<QString>> share(QStringList paths, QString text, QString subject,
                                                     Messages messages, std::chrono::milliseconds deleteDelay,
                                                     QPointer<QWidget> page, std::function<void()> beforeSharing = {});

    static void removeFiles(const QStringList& paths);
};
