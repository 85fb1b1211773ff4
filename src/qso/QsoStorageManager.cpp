/*
 * Carries out each log operation as read, change and write against the file. _readLog resolves the
 * path, clears the leftovers of interrupted saves once per path, reads strictly and sorts newest
 * first; every change then goes back through _writeLog. Each public operation first clears
 * _lastError, so the error seen afterwards belongs to that call. Edits and deletes check the
 * record at the given position against the one the operator saw, and imports drop duplicates by a
 * four-part key.
 */
#include "qso/QsoStorageManager.h"

#include "core/FileReplacer.h"
#include "core/Log.h"
#include "platform/KnownFolders.h"
#include "qso/QsoLogFile.h"

#include <algorithm>
#include <array>
#include <exception>
#include <set>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by every instance; when it is empty, the documents folder is used.
QString testFolder;

// Seconds never matter: 12:30:15, 12:30:59 and 12:30 are one time.
QString minuteOf(const QString& timeOn)
{
    // For example, "12:30:15" and "12:30" both give "12:30", while a shorter time such as "1230"
    // is kept whole and so never matches "12:30".
    return timeOn.size() >= 5 ? timeOn.first(5) : timeOn;
}

std::array<QString, 4> duplicateKey(const QsoRecord& record)
{
    // Keys compare exactly, so a difference in case or spacing in the callsign makes two records
    // distinct.
    return {record.callsign, record.qsoDate, minuteOf(record.timeOn), record.satellite};
}

}  // namespace

QsoStorageManager& QsoStorageManager::instance()
{
    static QsoStorageManager _instance;
    return _instance;
}

QString QsoStorageManager::_getQsoFile() const
{
    const QString folder = testFolder.isEmpty() ? KnownFolders::documents() : testFolder;
    // No documents folder gives an empty path, which _readLog reports as NoFolder.
    if (folder.isEmpty())
        return {};
    return folder + u"/qso_log.json"_s;
}

void QsoStorageManager::setFolderForTesting(const QString& folder)
{
    testFolder = folder;
}

void QsoStorageManager::setOnQsoSaved(std::function<void(const QsoRecord&)> listener)
{
    _onQsoSaved = std::move(listener);
}

void QsoStorageManager::sortNewestFirst(QList<QsoRecord>& records)
{
    // Each key is computed once: a comparison that parsed the dates again
    // would read them some 300 000 times for a 20 000-contact log. The
    // records are then put in place by following the permutation's cycles,
    // without a second list.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i)
        order.emplace_back(records[i].getQsoDateTime().localSortKey(), i);
    // stable_sort keeps records of equal key in file order, and descending keys put the newest
    // first.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // order[to].second names the record that belongs at position to, and each visited slot is
    // marked -1 so every cycle is walked once; with seconds [2,0,1], r0 is held, r2 moves to 0, r1
    // to 2, and r0 to 1.
    for (qsizetype start = 0; start < records.size(); ++start) {
        if (order[size_t(start)].second < 0)
            continue;
        QsoRecord held = std::move(records[start]);
        qsizetype to = start;
        for (;;) {
            const qsizetype from = std::exchange(order[size_t(to)].second, -1);
            if (from == start)
                break;
            records[to] = std::move(records[from]);
            to = from;
        }
        records[to] = std::move(held);
    }
}

std::optional<QList<QsoRecord>> QsoStorageManager::_readLog()
{
    const QString path = _getQsoFile();
    if (path.isEmpty()) {
        _lastError = {.kind = QsoLogError::Kind::NoFolder};
        qCWarning(lcQso) << "QSO log unavailable:" << _lastError.message();
        return std::nullopt;
    }
    // Leftovers are removed only on the first read of a path, and a changed test folder triggers
    // the check again.
    if (_leftoversCheckedFor != path) {
        _leftoversCheckedFor = path;
        if (const int removed = FileReplacer::removeLeftovers(path))
            qCInfo(lcQso) << "removed" << removed << "temporary copies of the QSO log left by an interrupted save";
    }
    QsoLogFile::Content content = QsoLogFile::read(path);
    // No write follows a failed read, which is how an unreadable log keeps its bytes.
    if (content.error.isError()) {
        _lastError = content.error;
        qCWarning(lcQso) << "QSO log not read:" << _lastError.message();
        return std::nullopt;
    }
    sortNewestFirst(content.records);
    return std::move(content.records);
}

bool QsoStorageManager::_writeLog(const QList<QsoRecord>& records)
{
    // The write's error, or kind None, becomes _lastError, so a success also clears it.
    _lastError = QsoLogFile::write(_getQsoFile(), records);
    return !_lastError.isError();
}

bool QsoStorageManager::_isStillAt(const QList<QsoRecord>& records, int index, const QsoRecord& shown)
{
    // The range check comes first, so records[index] is never read out of bounds; a negative or
    // too-large index also gives RecordNotFound.
    if (index >= 0 && index < records.size() && records[index].sameContact(shown))
        return true;
    _lastError = {.kind = QsoLogError::Kind::RecordNotFound, .path = _getQsoFile(), .element = index};
    qCInfo(lcQso) << "QSO log changed under an edit or delete at position" << index;
    return false;
}

QCoro::Task<QList<QsoRecord>> QsoStorageManager::loadQsos()
{
    _lastError = {};
    std::optional<QList<QsoRecord>> records = _readLog();
    // A failed read answers an empty list, and lastError() tells it apart from an empty log.
    co_return records ? QList<QsoRecord>(*records) : QList<QsoRecord>{};
}

QCoro::Task<bool> QsoStorageManager::saveQso(QsoRecord record)
{
    _lastError = {};
    std::optional<QList<QsoRecord>> records = _readLog();
    if (!records)
        co_return false;
    // The new record is prepended without a sort, so it stands first in the file whatever its
    // date, and the next read sorts it.
    records->prepend(record);
    if (!_writeLog(*records))
        co_return false;
    // The listener runs only after a successful write; only std::exception is caught, so any other
    // exception propagates.
    if (_onQsoSaved) {
        try {
            _onQsoSaved(record);
        } catch (const std::exception& e) {
            qCWarning(lcQso) << "QSO saved, but its listener failed:" << e.what();
        }
    }
    co_return true;
}

QCoro::Task<bool> QsoStorageManager::updateQso(int index, QsoRecord shown, QsoRecord record)
{
    _lastError = {};
    std::optional<QList<QsoRecord>> records = _readLog();
    if (!records || !_isStillAt(*records, index, shown))
        co_return false;
    (*records)[index] = record;
    co_return _writeLog(*records);
}

QCoro::Task<bool> QsoStorageManager::deleteQso(int index, QsoRecord shown)
{
    _lastError = {};
    std::optional<QList<QsoRecord>> records = _readLog();
    if (!records || !_isStillAt(*records, index, shown))
        co_return false;
    records->removeAt(index);
    co_return _writeLog(*records);
}

QCoro::Task<int> QsoStorageManager::importQsos(QList<QsoRecord> incoming)
{
    _lastError = {};
    std::optional<QList<QsoRecord>> records = _readLog();
    if (!records)
        co_return 0;
    // Keys of the existing log are seeded first, so insert refuses a record that matches the log
    // or an earlier incoming record alike.
    std::set<std::array<QString, 4>> seen;
    for (const QsoRecord& record : std::as_const(*records))
        seen.insert(duplicateKey(record));
    int added = 0;
    for (const QsoRecord& record : std::as_const(incoming)) {
        if (!seen.insert(duplicateKey(record)).second)
            continue;
        records->append(record);
        ++added;
    }
    // When nothing is new there is no write, and the answer is 0 with kind None.
    if (added == 0)
        co_return 0;
    sortNewestFirst(*records);
    // A failed write answers 0 even though records were added in memory, since none of them
    // reached the file.
    co_return _writeLog(*records) ? added : 0;
}
