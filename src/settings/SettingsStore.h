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

#include "core/FileWriteError.h"

#include <optional>

// The per-user preference store: typed values, read once into memory, every
// write persisted at once (the file atomically, credentials in the keychain).
//
// Values keep the type they were written with; reading a key as another type
// answers "absent". Code reads settings through the table (Settings.h), not
// through these untyped keys. Credential keys (Settings::isCredential) live in the
// keychain; only when there is no Secret Service at all do they fall back to
// the file, which is always owner-only. A keychain that refuses (a cancelled
// unlock prompt) fails the write instead: nothing goes to the file in clear.
//
// Opening reads the file only; the keychain is read in the background, as a
// locked keyring may hold its answer until the operator unlocks it. Whoever
// needs a credential awaits waitForCredentials() first.
class SettingsStore : public QObject
{
    Q_OBJECT
public:
    enum class Type { String, Bool, Int, Double, StringList };

    // Where the credentials are, as the last keychain call found it.
    enum class Credentials {
        Loading,   // the keychain has not answered yet
        Keyring,   // in the keychain
        File,      // no Secret Service: in the owner-only file
        Refused,   // the keychain refused (locked, cancelled prompt): not available
    };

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
    // unreadable file is moved aside and the store starts empty. Starts the
    // keychain reads and does not wait for them.
    QCoro::Task<bool> open();
    bool isOpen() const { return _open; }
    // Opens the store and completes once the keychain has answered (or
    // refused); the credential keys then read what is stored.
    QCoro::Task<> waitForCredentials();
    Credentials credentials() const { return _credentials; }
    // A credential the keychain did not let us read: its value is unknown,
    // which is not the same as empty.
    bool credentialUnread(const QString& key) const;
    // After a refusal: reads the credentials once more (the keyring may raise
    // its unlock prompt); completes when it has answered.
    QCoro::Task<> askForCredentialsAgain();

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

    bool usesFileForCredentials() const { return _credentials == Credentials::File; }
    QString filePath() const;
    // Where an unreadable settings file was kept at open (moved aside, or in
    // its place when it could not be moved: the store then writes nothing),
    // else empty. What could be read from it is in the store.
    QString setAsidePath() const { return _setAsidePath; }
    // Entries of that file that could not be read even on their own, and
    // were dropped from what is in use.
    int skippedEntries() const { return _skippedEntries; }
    // Why the latest write did not reach the file (no error when it did, or
    // when the keychain refused a credential).
    FileWriteError lastWriteError() const { return _lastWriteError; }

    // Test hook: the next write fails as a disk or keychain failure would.
    void failNextWriteForTesting() { _failNextWrite = true; }

Q_SIGNALS:
    // The keychain reads are done (whatever their outcome).
    void credentialsLoaded();
    // A keychain call changed where the credentials are.
    void credentialsChanged(SettingsStore::Credentials credentials);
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
        QSet<QString> pendingRemovals;
        QHash<QString, QJsonValue> unreadable;
        QHash<QString, QHash<QString, QJsonValue>> listItems;
    };

    enum class KeychainCall { Read, Write, Delete };
    struct KeychainAnswer {
        bool ok = false;
        bool notFound = false;
        Credentials where = Credentials::Keyring;
        QString text;
    };

    SettingsStore() = default;
    std::optional<Value> value(const QString& key, Type type) const;
    QCoro::Task<bool> persist(QList<Entry> entries, QStringList removedCredentials);
    // Puts back what a failed write of these entries changed, and only that:
    // other keys may have been written meanwhile.
    void restore(const Snapshot& before, const QList<Entry>& entries);
    // Puts back everything, after a failed reset or removal.
    void restoreAll(const Snapshot& before);
    Snapshot snapshot() const;
    QCoro::Task<KeychainAnswer> keychain(KeychainCall call, QString key, QString text);
    void setCredentials(Credentials credentials);
    QCoro::Task<> loadCredentials();
    void takeCredential(const QString& key, const QString& text);
    void load(const QString& key, const QJsonValue& entry);
    QJsonDocument salvage(const QByteArray& text);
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
    // Credentials kept in the file (left by an earlier installation or written
    // while there was no Secret Service): newer than anything the keychain
    // holds, they move there at the next open that finds one.
    QSet<QString> _plainCredentials;
    // Credentials removed (by a reset) while the keychain could not be
    // reached: deleted from it at the next open, so old keys never come back.
    QSet<QString> _pendingRemovals;
    bool _open = false;
    Credentials _credentials = Credentials::Loading;
    // Tells a keychain read of an earlier test run from the current one.
    quint64 _generation = 0;
    bool _failNextWrite = false;
    mutable bool _warnedNotOpen = false;
    bool _readOnly = false;
    QString _setAsidePath;
    int _skippedEntries = 0;
    FileWriteError _lastWriteError;
};
