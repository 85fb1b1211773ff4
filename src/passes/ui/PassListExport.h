#pragma once

#include "passes/PassExportSource.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

// The two exports of a shown pass list, the CSV file and the picture: each
// is written to the temporary folder, handed to the share sheet with a text
// and a subject, and removed again by the outcome (at once when the sheet is
// dismissed, some seconds after sharing, kept when sharing is unavailable so
// the operator can find it).
//
// `page` is the page that exports; when it is gone on the way, the export
// stops silently and removes its file. Each operation answers the message
// the page shows, or nothing when the page is gone.
class PassListExport
{
public:
    PassListExport() = delete;

    // Long enough for the receiving program to have read the file.
    static constexpr std::chrono::seconds deleteAfterSharing{15};

    static QCoro::Task<std::optional<QString>> exportCsv(PassExportSource source, QPointer<QWidget> page);

    // `render` draws the export layout and answers its PNG bytes, empty when
    // nothing could be drawn.
    static QCoro::Task<std::optional<QString>> shareImage(PassExportSource source, std::function<QByteArray()> render,
                                                          QPointer<QWidget> page);

    // Removes list exports of either pass page that are an hour old or older.
    static void cleanupOldTempFiles();
};
