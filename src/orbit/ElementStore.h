#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "orbit/TwoLineElements.h"

#include <chrono>
#include <memory>
#include <optional>

// Element sets kept on disk (one JSON file in the data folder) with the time
// each was stored and where it came from, so that local prediction works
// offline and asks the service at most once a day per satellite. Every
// change is written at once, through a temporary file.
class ElementStore
{
public:
    enum class Origin {
        Service,  // fetched from N2YO, renewed once a day
        File,     // loaded by the operator from an element file; never asked for
    };

    struct Entry {
        QString line1;
        QString line2;
        QDateTime fetched;  // when stored; invalid: never
        Origin origin = Origin::Service;
    };

    // Elements from the service older than this (since fetched) are asked for again.
    static constexpr std::chrono::hours refreshAge{24};

    // Reads `filePath`; a file that does not read is set aside (renamed with
    // ".unreadable") so that nothing in it is overwritten, and the store
    // starts empty.
    explicit ElementStore(QString filePath);

    // elements.json in the application's data folder.
    static QString defaultPath();
    // The store at defaultPath() shared by everything open that predicts
    // (the pass tabs, the map), so that none overwrites what another
    // fetched. Opened by the first user and closed with the last, so that a
    // new data folder (a new run, a test's) gets its own file.
    static std::shared_ptr<ElementStore> shared();

    const QString& filePath() const { return _filePath; }
    std::optional<Entry> entry(qint64 noradId) const;
    // The stored set read, once per set of lines (the map asks at every
    // tick); none without an entry or when its lines do not read.
    std::optional<TwoLineElements> elements(qint64 noradId) const;
    // Whether elements from the service are due: none, or a day old. Never
    // for elements the operator loaded from a file.
    bool isDue(qint64 noradId, const QDateTime& now) const;

    // Returns false when the file could not be written (the change is kept
    // in memory for this session).
    bool store(qint64 noradId, const QString& line1, const QString& line2, const QDateTime& at, Origin origin);
    // Many at once, as one replacement of the file.
    struct Stored {
        qint64 noradId;
        QString line1;
        QString line2;
    };
    bool storeAll(const QList<Stored>& sets, const QDateTime& at, Origin origin);

private:
    void load();
    bool save() const;

    struct Read {
        QString lines;
        std::optional<TwoLineElements> elements;
    };

    QString _filePath;
    QHash<qint64, Entry> _entries;
    mutable QHash<qint64, Read> _read;
};
