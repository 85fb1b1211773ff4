#pragma once

#include "qso/QsoLogError.h"
#include "qso/QsoRecord.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The single owner of the QSO log "qso_log.json" in the documents folder.
// It keeps no copy: every operation reads the file afresh and every change
// rewrites it whole. Operations report by result (an empty list, false, 0);
// lastError() tells why. A log that exists but cannot be read is never
// replaced: every write answers false or 0 and leaves its bytes alone.
class QsoStorageManager
{
public:
    static QsoStorageManager& instance();

    // Newest first by getQsoDateTime; empty when the file is missing or
    // cannot be read.
    QCoro::Task<QList<QsoRecord>> loadQsos();

    // Puts the record first and writes; then tells the onQsoSaved listener.
    QCoro::Task<bool> saveQso(QsoRecord record);

    // Positions are those of the newest-first list. `shown` is the record the
    // operator saw at that position: when the log changed in between and
    // another record stands there now, nothing is written and the answer is
    // false (RecordNotFound), as for a position outside the list.
    QCoro::Task<bool> updateQso(int index, QsoRecord shown, QsoRecord record);
    QCoro::Task<bool> deleteQso(int index, QsoRecord shown);

    // Appends every record that is not a duplicate (same callsign, date,
    // satellite and time to the minute, compared exactly) of one already in
    // the log or earlier in `incoming`; writes only when one was added.
    // Answers how many were added, 0 on any failure.
    QCoro::Task<int> importQsos(QList<QsoRecord> incoming);

    // The log's path: the documents folder, "/", "qso_log.json"; empty when
    // there is no documents folder.
    QString _getQsoFile() const;

    // Why the latest operation failed; kind None after a success.
    QsoLogError lastError() const { return _lastError; }

    // The one listener of saved records (grid hunting on the map); setting it
    // again replaces it. It is called once the file is written, and only by
    // saveQso; a listener with slow work starts it and returns, since the
    // save does not wait for it. An exception from it is logged, and the
    // save still answers true.
    void setOnQsoSaved(std::function<void(const QsoRecord&)> listener);

    // The log lives in `folder` instead of the documents folder; an empty
    // folder returns to the documents folder.
    static void setFolderForTesting(const QString& folder);

    // Newest first by getQsoDateTime; records of equal time keep their order.
    static void sortNewestFirst(QList<QsoRecord>& records);

private:
    QsoStorageManager() = default;

    // The sorted log, or none (with _lastError set) when there is no folder
    // or the file cannot be read.
    std::optional<QList<QsoRecord>> _readLog();
    bool _writeLog(const QList<QsoRecord>& records);
    // Whether `shown` still stands at `index` of `records`.
    bool _isStillAt(const QList<QsoRecord>& records, int index, const QsoRecord& shown);

    std::function<void(const QsoRecord&)> _onQsoSaved;
    QsoLogError _lastError;
    // The log whose folder was last cleared of an interrupted save's leftovers.
    QString _leftoversCheckedFor;
};
