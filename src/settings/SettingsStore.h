#pragma once

#include <QHash>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QCoroTask>

#include <optional>

// The per-user preference store: typed values, read once into memory, every
// write persisted at once (the file atomically, credentials in the keychain).
//
// Values keep the type they were written with; reading a key as another type
// answers "absent". Code reads settings through the table (Settings.h), not
// through these untyped keys. Credential keys (Settings::isCredential) live in the
// keychain; when no Secret Service answers they fall back to the file, which
// is then kept owner-only, and usesFileForCredentials() tells the settings
// page so.
class SettingsStore : public QObject
{
    Q_OBJECT
public:
    enum class Type { String, Bool, Int, Double, StringList };

    // One value to write, with the type it is stored with.
    struct Entry {
        QString key;
        Type type;
        QVariant data;
    };

    static SettingsStore& instance();

    // Points the single instance at another folder and keychain service and
    // forgets everything in memory. Tests call it before each case.
    static void resetForTesting(const QString& folder, const QString& keychainService);

    // Opens the store once; later calls return at once. Never throws: an
    // unreadable file is moved aside and the store starts empty.
    QCoro::Task<bool> open();
    bool isOpen() const { return _open; }

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    bool contains(const QString& key) const;

    // Writes complete when the values are persisted; false when they could
    // not be. The in-memory values change at once, as every reader shares
    // them, and go back to the old ones when persisting fails.
    QCoro::Task<bool> write(Entry entry);
    // Several values as one replacement of the file: all are persisted or none.
    QCoro::Task<bool> write(QList<Entry> entries);
    // Everything stored gives way to these values, as one replacement of the file.
    QCoro::Task<bool> replaceAll(QList<Entry> entries);
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> setBool(QString key, bool value);
    QCoro::Task<bool> setInt(QString key, qint64 value);
    QCoro::Task<bool> setDouble(QString key, double value);
    QCoro::Task<bool> setStringList(QString key, QStringList value);
    QCoro::Task<bool> remove(QString key);
    QCoro::Task<bool> clear();

    bool usesFileForCredentials() const { return _credentialsInFile; }
    QString filePath() const;
    // Where an unreadable settings file was kept at open (moved aside, or in
    // its place when it could not be moved: the store then writes nothing),
    // else empty. What could be read from it is in the store.
    QString setAsidePath() const { return _setAsidePath; }

    // Test hook: the next write fails as a disk or keychain failure would.
    void failNextWriteForTesting() { _failNextWrite = true; }

Q_SIGNALS:
    // The values are in memory; callers that asked while loading go on.
    void opened();
    // A value was persisted (in the order the writes complete).
    void written(const QString& key);

private:
    struct Value {
        Type type;
        QVariant data;
    };

    struct Snapshot {
        QHash<QString, Value> values;
        QSet<QString> plainCredentials;
        QHash<QString, QJsonValue> unreadable;
        QHash<QString, QHash<QString, QJsonValue>> listItems;
    };

    SettingsStore() = default;
    std::optional<Value> value(const QString& key, Type type) const;
    QCoro::Task<bool> persist(QList<Entry> entries, QStringList removedCredentials);
    void restore(const Snapshot& before, const QList<Entry>& entries);
    QCoro::Task<bool> writeCredential(QString key, Value value);
    QCoro::Task<> removeCredential(QString key);
    QCoro::Task<> loadCredentials();
    void load(const QString& key, const QJsonValue& entry);
    static QJsonDocument salvage(const QByteArray& text);
    void setAside();
    bool saveFile();

    QString _folder;
    QString _keychainService = QStringLiteral("Orbiqa");
    QHash<QString, Value> _values;
    // Entries of the file that could not be read, written back as they were
    // until their key is written anew.
    QHash<QString, QJsonValue> _unreadable;
    // Per list, its items that were no text, by the JSON text readers see.
    QHash<QString, QHash<QString, QJsonValue>> _listItems;
    // Credentials read from the file (left by an earlier run or written while
    // no keychain answered) that are not yet in the keychain.
    QSet<QString> _plainCredentials;
    bool _open = false;
    bool _loading = false;
    bool _credentialsInFile = false;
    bool _failNextWrite = false;
    mutable bool _warnedNotOpen = false;
    bool _readOnly = false;
    QString _setAsidePath;
};
