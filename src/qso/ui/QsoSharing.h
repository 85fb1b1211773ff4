#pragma once

#include "qso/QsoRecord.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// The QSO list's exports of the shown records: each writes its files to the
// application's temporary folder, hands them to the share sheet and removes
// them again by the outcome: 15 seconds after sharing, at once when the
// sheet is dismissed, never when sharing is unavailable (the list's clean-up
// takes them an hour later).
//
// `page` is the list page; once it is gone nothing more is reported, though
// files are still removed. Each operation answers the message the page shows,
// or nothing.
class QsoSharing
{
public:
    QsoSharing() = delete;

    static QCoro::Task<std::optional<QString>> _shareAsCsv(QList<QsoRecord> records, QPointer<QWidget> page);
    static QCoro::Task<std::optional<QString>> _shareAsJson(QList<QsoRecord> records, QPointer<QWidget> page);
    // Both files in one sheet, CSV first; the sheet offers the mail program.
    static QCoro::Task<std::optional<QString>> _shareViaEmail(QList<QsoRecord> records, QPointer<QWidget> page);
    // The ADIF file, with the writer's notes (what was transliterated or
    // left out) in the share text and, shortened, in the message.
    static QCoro::Task<std::optional<QString>> _shareAsAdif(QList<QsoRecord> records, QPointer<QWidget> page);

    // The picture once its sheet is in place. `render` answers no bytes when
    // the sheet is gone, empty bytes when it drew nothing; `beforeSharing`
    // runs when the file is written and the page still shown.
    static QCoro::Task<std::optional<QString>> shareImage(qsizetype count,
                                                          std::function<std::optional<QByteArray>()> render,
                                                          std::function<void()> beforeSharing, QPointer<QWidget> page);

    // Deletes the list's CSV, ADIF and PNG files an hour old or older.
    static void _cleanupOldTempFiles();

private:
    enum class Format { Csv, Json, Email, Adif };
    static QCoro::Task<std::optional<QString>> _shareFiles(QList<QsoRecord> records, Format format,
                                                           QPointer<QWidget> page);
};
