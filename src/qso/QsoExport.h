#pragma once

#include "qso/QsoRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The files and texts of the QSO list's exports: CSV, summary, file names in
// the temporary folder, and what the share sheet is given.
class QsoExport
{
public:
    QsoExport() = delete;

    // A header and one line per record (CsvWriter), so that a mode or a
    // frequency with a comma cannot shift the columns.
    static QString _generateCsvContent(const QList<QsoRecord>& records);
    // "QSOs by Satellite:" and a line per satellite in order of first
    // appearance, or "No QSOs found".
    static QString _generateSummary(const QList<QsoRecord>& records);

    static QString csvFileName(const QDateTime& now);      // qso_log_yyyyMMdd_HHmmss.csv
    static QString jsonFileName();                         // qso_log.json, overwritten each time
    static QString adifFileName(const QDateTime& now);     // qso_log_yyyyMMdd_HHmmss.adi
    static QString pictureFileName(const QDateTime& now);  // qso_log_yyyyMMdd_HHmmss.png
    // A CSV, ADIF or PNG file the list exported earlier; the clean-up removes
    // old ones.
    static bool isOwnTemporaryFile(const QString& fileName);

    static QString shareText(qsizetype count, const QDateTime& now);
    static QString emailText(const QList<QsoRecord>& records);
    static QString csvSubject(qsizetype count);
    static QString jsonSubject(qsizetype count);
    static QString adifSubject(qsizetype count);
    static QString subject(qsizetype count);

    // "1 QSO", "2 QSOs".
    static QString countText(qsizetype count);
    // "Mar 05, 2025 14:07": the picture's export date, English month names.
    static QString headerDate(const QDateTime& time);
};
