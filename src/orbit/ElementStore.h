#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// Element sets kept on disk (one JSON file in the data folder) with the time
// each was fetched and the time of the last request for it, so that local
// prediction works offline and asks the service at most once a day per
// satellite. Every change is written at once, through a temporary file.
class ElementStore
{
public:
    struct Entry {
        QString line1;
        QString line2;
        QDateTime fetched;   // invalid: never fetched
        QDateTime requested; // last request, answered or not
    };

    // Elements older than this (since fetched) are asked for again...
    static constexpr std::chrono::hours refreshAge{24};
    // ...but a satellite is asked for at most this often, whatever came back.
    static constexpr std::chrono::hours requestGap{12};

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

    std::optional<Entry> entry(qint64 noradId) const;
    // Whether to ask the service now: no elements or old ones, and no
    // request for this satellite within the gap.
    bool shouldRequest(qint64 noradId, const QDateTime& now) const;

    // Both return false when the file could not be written (the change is
    // kept in memory for this session).
    bool storeFetched(qint64 noradId, const QString& line1, const QString& line2, const QDateTime& at);
    bool noteRequest(qint64 noradId, const QDateTime& at);

private:
    void load();
    bool save() const;

    QString _filePath;
    QHash<qint64, Entry> _entries;
};
