#pragma once

#include "catalogue/UserSatellite.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The satellites the operator added beside the built-in ones, kept in one
// JSON file in the data folder. SatelliteData answers for both lists, so the
// rest of the application never asks here. Names are unique across both
// lists without regard to case, numbers too. Every change is written at
// once; one that cannot be written is undone and reported.
class UserCatalogue
{
public:
    // Reads `filePath`. An entry that does not read is reported with its
    // number and skipped, but kept in the file; a file that does not read at
    // all is set aside (renamed with ".unreadable") and the list starts empty.
    explicit UserCatalogue(QString filePath);

    // satellites.json in the application's data folder.
    static QString defaultPath();
    // The catalogue at defaultPath(), opened again when the data folder
    // changes (a test's own).
    static UserCatalogue& instance();

    const QString& filePath() const { return _filePath; }
    const QList<UserSatellite>& satellites() const { return _satellites; }
    // Exact name, as every other lookup of a satellite.
    const UserSatellite* find(QStringView name) const;
    // Case-insensitive, as the radio-defaults lookup.
    const UserSatellite* findIgnoringCase(QStringView name) const;
    // What did not read when the file was opened: "entry 3: …".
    const QStringList& problems() const { return _problems; }

    // Each answers why not in the operator's words, or none when done.
    std::optional<QString> add(const UserSatellite& satellite);
    std::optional<QString> replace(qint64 noradId, const UserSatellite& satellite);
    std::optional<QString> remove(qint64 noradId);

    // Satellites named in an element file, in file order, each with the line
    // its set starts on.
    struct Named {
        qint64 noradId;
        QString name;
        int line;
    };
    struct Added {
        int added = 0;
        int known = 0;         // numbers already in either list
        QStringList problems;  // "line 7: …"
        QString failure;       // the file could not be written: nothing added
    };
    // Adds every named satellite whose number is new, as one write.
    Added addAll(const QList<Named>& named);

private:
    // Why `satellite` cannot join the list, ignoring the entry of `replacing`.
    std::optional<QString> refusal(const UserSatellite& satellite, std::optional<qint64> replacing) const;
    void load();
    std::optional<QString> saveOrUndo(const QList<UserSatellite>& before);

    QString _filePath;
    QList<UserSatellite> _satellites;
    QStringList _problems;
    // Entries that did not read, written back as they were so that a repair
    // by hand loses nothing.
    QJsonArray _unread;
};
