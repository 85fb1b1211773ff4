/*
 * Keeps every preference in memory, read once from a JSON file and rewritten whole after each
 * change, while the three credential keys live in the system keychain. open() loads the file,
 * salvaging entries and setting a damaged file aside, then starts loadCredentials, which moves
 * plain credentials to the keychain, finishes pending deletions and reads the rest. Each write,
 * replaceAll or remove snapshots the maps, changes them in memory, then persist() calls the
 * keychain and saveFile(); on failure the snapshot is restored. A generation counter lets a reset
 * abandon a credential load in flight.
 */
#include "settings/SettingsStore.h"

#include "core/Clock.h"
#include "core/FileReplacer.h"
#include "core/Log.h"
#include "settings/Settings.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kFileName = QStringLiteral("settings.json");
// The file's entry that lists credentials still to be deleted from the keychain.
const QString kPendingRemovals = QStringLiteral("pending_keyring_removals");
// The D-Bus name of the Secret Service; secretServiceMissing checks it for an owner or for
// on-demand activation when the keychain fails.
const QString kSecretService = QStringLiteral("org.freedesktop.secrets");

// The file stores each value with its type, so a double 0.0 comes back as a
// double and a 64-bit integer as an integer.
QString typeName(SettingsStore::Type type)
{
    // These names are written into the file; changing one makes every stored entry of that type
    // unreadable on the next start.
    switch (type) {
    case SettingsStore::Type::String: return QStringLiteral("string");
    case SettingsStore::Type::Bool: return QStringLiteral("bool");
    case SettingsStore::Type::Int: return QStringLiteral("int");
    case SettingsStore::Type::Double: return QStringLiteral("double");
    case SettingsStore::Type::StringList: return QStringLiteral("stringList");
    }
    return {};
}

std::optional<SettingsStore::Type> typeFromName(const QString& name)
{
    // A linear search over the five types; an unknown or missing name gives no type, and load()
    // then keeps the entry as unreadable.
    for (auto t : {SettingsStore::Type::String, SettingsStore::Type::Bool, SettingsStore::Type::Int,
                   SettingsStore::Type::Double, SettingsStore::Type::StringList}) {
        if (typeName(t) == name)
            return t;
    }
    return std::nullopt;
}

QJsonValue toJson(SettingsStore::Type type, const QVariant& data)
{
    switch (type) {
    case SettingsStore::Type::String: return data.toString();
    case SettingsStore::Type::Bool: return data.toBool();
    // Integers as text: a JSON number is a double and would round above 2^53.
    case SettingsStore::Type::Int: return QString::number(data.toLongLong());
    case SettingsStore::Type::Double: return data.toDouble();
    case SettingsStore::Type::StringList: return QJsonArray::fromStringList(data.toStringList());
    }
    return {};
}

QString itemText(const QJsonValue& item)
{
    // Serialises the item inside a one-element array, then strips the brackets to get the item's
    // compact JSON: 3 becomes "3", null becomes "null".
    return QString::fromUtf8(QJsonDocument(QJsonArray{item}).toJson(QJsonDocument::Compact).chopped(1).mid(1));
}

std::optional<QVariant> fromJson(SettingsStore::Type type, const QJsonValue& v)
{
    switch (type) {
    case SettingsStore::Type::String:
        if (v.isString())
            return QVariant(v.toString());
        break;
    case SettingsStore::Type::Bool:
        if (v.isBool())
            return QVariant(v.toBool());
        break;
    case SettingsStore::Type::Int: {
        // Written as text, but a hand-edited file may hold a plain number;
        // one that is whole and exact as a double is as good.
        if (v.isDouble()) {
            const double d = v.toDouble();
            // Above 2^53 not every integer is a double, so a larger number may already have been
            // rounded when the file was parsed; such numbers and fractional ones are refused.
            constexpr double exact = 9007199254740992.0;  // 2^53
            if (std::trunc(d) == d && std::abs(d) <= exact)
                return QVariant(qint64(d));
            break;
        }
        bool ok = false;
        // The text must be a whole decimal number within qint64's range; "12" gives 12, while
        // "12.0" is refused.
        const qint64 n = v.toString().toLongLong(&ok);
        if (ok)
            return QVariant(n);
        break;
    }
    case SettingsStore::Type::Double:
        // Every JSON number is a double, so an integer-looking number such as 5 is accepted too;
        // only non-numbers are refused.
        if (v.isDouble())
            return QVariant(v.toDouble());
        break;
    case SettingsStore::Type::StringList:
        if (v.isArray()) {
            // An item that is no text is kept as its JSON text, so one damaged
            // item costs the readers of the list none of the others.
            QStringList list;
            // For example, the array ["a", 3] reads as the list "a", "3".
            for (const auto& item : v.toArray())
                list << (item.isString() ? item.toString() : itemText(item));
            return QVariant(list);
        }
        break;
    }
    return std::nullopt;
}

// Credentials go to the keychain as one text each; a list as its JSON form.
QString credentialText(SettingsStore::Type type, const QVariant& data)
{
    // A list such as a and b goes to the keychain as the text ["a","b"], which takeCredential
    // parses back.
    if (type == SettingsStore::Type::StringList)
        return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(data.toStringList())).toJson(QJsonDocument::Compact));
    // The other credential settings are Type::String in the table, so toString gives their text
    // directly.
    return data.toString();
}

// Only a missing Secret Service lets credentials fall back to the file; a
// keyring that is there but refuses (locked, prompt cancelled) must not.
// QtKeychain's libsecret backend reports a missing service as OtherError, as
// it does a refusal, so the session bus decides: is the service's name owned,
// or can the bus start it?
bool secretServiceMissing(QKeychain::Error error)
{
    // These two errors mean no keychain backend exists at all, so the bus is not asked.
    if (error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented)
        return true;
    if (error != QKeychain::OtherError)
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing can host the service, so it counts as missing.
    if (!bus.isConnected() || !bus.interface())
        return true;
    // An owned name means the service is running, so OtherError was a refusal.
    if (bus.interface()->isServiceRegistered(kSecretService).value())
        return false;
    // The service is missing only if it is neither running nor startable on demand.
    return !bus.interface()->activatableServiceNames().value().contains(kSecretService);
}

// A locked keyring whose unlock prompt was cancelled (or could not be shown)
// answers a read with "not found", as if no key had ever been stored. The
// default collection, where QtKeychain keeps its entries, tells which it was.
bool defaultCollectionLocked()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = kSecretService;
    // ReadAlias("default") asks the service for the object path of the default collection; each of
    // the two calls waits at most 2000 ms.
    QDBusMessage alias = QDBusMessage::createMethodCall(service, u"/org/freedesktop/secrets"_s,
                                                        u"org.freedesktop.Secret.Service"_s, u"ReadAlias"_s);
    alias << u"default"_s;
    const QDBusMessage path = bus.call(alias, QDBus::Block, 2000);
    // Any failure to learn the state answers "not locked", so the caller keeps the plain not-found
    // result.
    if (path.type() != QDBusMessage::ReplyMessage || path.arguments().isEmpty())
        return false;
    const QString collection = path.arguments().constFirst().value<QDBusObjectPath>().path();
    // The Secret Service answers "/" for an alias that names no collection.
    if (collection.isEmpty() || collection == u"/"_s)
        return false;
    QDBusMessage get =
        QDBusMessage::createMethodCall(service, collection, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << u"org.freedesktop.Secret.Collection"_s << u"Locked"_s;
    const QDBusMessage locked = bus.call(get, QDBus::Block, 2000);
    if (locked.type() != QDBusMessage::ReplyMessage || locked.arguments().isEmpty())
        return false;
    return locked.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

}  // namespace

SettingsStore& SettingsStore::instance()
{
    // One store per process: every manager, setting and form reads the same maps.
    static SettingsStore store;
    return store;
}

// Points the store at another folder and keychain service and drops all state, so the next open()
// reads afresh. Raising the generation makes any credential load still waiting on the keychain
// stop without touching the new state.
void SettingsStore::resetForTesting(const QString& folder, const QString& keychainService)
{
    auto& s = instance();
    s._folder = folder;
    s._keychainService = keychainService;
    s._values.clear();
    s._unreadable.clear();
    s._listItems.clear();
    s._plainCredentials.clear();
    s._pendingRemovals.clear();
    s._open = false;
    s._credentials = Credentials::Loading;
    ++s._generation;
    s._failNextWrite = false;
    s._warnedNotOpen = false;
    s._readOnly = false;
    s._setAsidePath.clear();
    s._skippedEntries = 0;
    s._lastWriteError = {};
}

QString SettingsStore::filePath() const
{
    // An empty folder means the platform's per-application config location; the file name is the
    // same in either case.
    const QString folder =
        _folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) : _folder;
    return QDir(folder).filePath(kFileName);
}

QCoro::Task<bool> SettingsStore::open()
{
    // Opening happens once; later calls return at once, even while credentials are still loading.
    if (_open)
        co_return true;

    if (const int removed = FileReplacer::removeLeftovers(filePath()))
        qCInfo(lcSettings) << "removed" << removed << "temporary settings files left by an interrupted save";
    QFile file(filePath());
    bool salvaged = false;
    if (file.exists()) {
        QJsonParseError error{};
        QByteArray text;
        if (file.open(QIODevice::ReadOnly))
            text = file.readAll();
        // A read failure is reported in place of the parse error, which for a file that could not
        // be read would only describe empty text.
        const QString readError = file.error() != QFileDevice::NoError ? file.errorString() : QString();
        file.close();
        // A byte-order mark, as some editors write before UTF-8, is no part of the JSON.
        if (text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        // A file that parses but holds an array or a bare value counts as damaged too.
        if (!doc.isObject()) {
            qCWarning(lcSettings) << "settings file" << filePath()
                                  << "could not be read:" << (readError.isEmpty() ? error.errorString() : readError);
            // Salvage reads the text before the file is moved and sets _skippedEntries; setAside
            // may leave the store read-only, which stops the rewrite below.
            doc = salvage(text);
            setAside();
            salvaged = true;
        }
        const QJsonObject root = doc.object();
        // Each top-level key is loaded on its own, so one bad entry leaves the others readable.
        for (auto it = root.begin(); it != root.end(); ++it)
            load(it.key(), it.value());
    }
    _open = true;
    // What was salvaged is written at once: the next start must not find no
    // file and take itself for a first run.
    if (salvaged && !_readOnly && !saveFile())
        qCWarning(lcSettings) << "salvaged settings could not be written:" << _lastWriteError.message();
    // In the background: a locked keyring may not answer for a long time.
    loadCredentials();
    co_return true;
}

QCoro::Task<> SettingsStore::waitForCredentials()
{
    co_await open();
    // Waits only while Loading; Keyring, File and Refused are final for this load, and the caller
    // goes on with whatever credentials are in memory.
    if (_credentials == Credentials::Loading)
        co_await qCoro(this, &SettingsStore::credentialsLoaded);
}

QCoro::Task<> SettingsStore::askForCredentialsAgain()
{
    co_await open();
    // Only a refusal is retried; a keychain that answered, or one found absent, is not asked
    // again.
    if (_credentials != Credentials::Refused)
        co_return;
    // Setting Loading first makes writers of credentials wait in waitForCredentials for this new
    // load.
    setCredentials(Credentials::Loading);
    co_await loadCredentials();
}

bool SettingsStore::credentialUnread(const QString& key) const
{
    // A credential already in memory, from the file or from a write, counts as read even before
    // the keychain has answered.
    return (_credentials == Credentials::Loading || _credentials == Credentials::Refused) && !_values.contains(key);
}

void SettingsStore::load(const QString& key, const QJsonValue& entryValue)
{
    const QJsonObject entry = entryValue.toObject();
    // The pending-removals entry is bookkeeping, not a setting: only names that are credential
    // keys are taken, and it never enters _values.
    if (key == kPendingRemovals) {
        for (const auto& item : entry.value(QStringLiteral("value")).toArray()) {
            if (Settings::isCredential(item.toString()))
                _pendingRemovals.insert(item.toString());
        }
        return;
    }
    const auto type = typeFromName(entry.value(QStringLiteral("type")).toString());
    const QJsonValue stored = entry.value(QStringLiteral("value"));
    // An unknown type name gives no data without looking at the value.
    const auto data = type ? fromJson(*type, stored) : std::nullopt;
    if (!data) {
        // Kept in the file as it is until the key is written anew.
        qCWarning(lcSettings) << "stored setting" << key << "is unreadable and is left as it is";
        // The whole entry, type and value, is kept so saveFile can write it back exactly as it was
        // read.
        _unreadable.insert(key, entryValue);
        return;
    }
    _values.insert(key, Value{*type, *data});
    // List items that were not text are remembered by their JSON text, so saveFile can put the
    // original JSON back in their place.
    if (*type == Type::StringList) {
        for (const auto& item : stored.toArray()) {
            if (!item.isString())
                _listItems[key].insert(itemText(item), item);
        }
    }
    // A credential found in the file is held there in plain text; loadCredentials tries to move it
    // to the keychain.
    if (Settings::isCredential(key))
        _plainCredentials.insert(key);
}

QJsonDocument SettingsStore::salvage(const QByteArray& text)
{
    // A file cut short (a full disk, a crash of an older version) or holding
    // one value JSON cannot carry (1e999) still holds its other entries
    // whole: each top-level entry, found at the commas between them, is read
    // on its own, and one that does not read is skipped.
    QList<qsizetype> starts;
    QList<qsizetype> ends;
    int depth = 0;
    bool inString = false;
    // One scan tracks string state and nesting depth: at depth 1 each comma ends one entry and
    // starts the next, and the bracket that returns to depth 0 ends the scan. With
    // {"a":1,"b":[2,3]} the spans are "a":1 and "b":[2,3]; the comma inside the array is at depth
    // 2 and is passed over.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Only the outermost opening bracket starts an entry; a top-level array is scanned the
            // same way, and its items then fail to parse as entries.
            if (++depth == 1)
                starts.append(i + 1);
        } else if (c == '}' || c == ']') {
            if (--depth == 0) {
                ends.append(i);
                break;
            }
        } else if (c == ',' && depth == 1) {
            ends.append(i);
            starts.append(i + 1);
        }
    }
    // Text cut short never returns to depth 0, so the last span runs to the end; a file cut right
    // after "b":2 still yields b.
    if (ends.size() < starts.size())
        ends.append(text.size());
    QJsonObject root;
    _skippedEntries = 0;
    for (qsizetype n = 0; n < starts.size(); ++n) {
        const QByteArray entry = text.mid(starts[n], ends[n] - starts[n]);
        // Blank spans, such as those from a trailing comma or an empty object, are neither kept
        // nor counted as skipped.
        if (entry.trimmed().isEmpty())
            continue;
        // Each span is wrapped in braces and parsed alone; a key that appears in several spans
        // keeps the value from the last one.
        const QJsonDocument doc = QJsonDocument::fromJson('{' + entry + '}');
        if (!doc.isObject()) {
            ++_skippedEntries;
            continue;
        }
        const QJsonObject one = doc.object();
        for (auto it = one.begin(); it != one.end(); ++it)
            root.insert(it.key(), it.value());
    }
    qCInfo(lcSettings) << "salvaged" << root.size() << "settings from the unreadable file," << _skippedEntries
                       << "entries skipped";
    return QJsonDocument(root);
}

void SettingsStore::setAside()
{
    // Kept for the operator under a free name; if it cannot be moved, the
    // store stays read-only rather than write over it.
    const QString stem =
        filePath() + QStringLiteral(".unreadable-") + Clock::now().toUTC().toString(QStringLiteral("yyyyMMddHHmmss"));
    // Names are tried as the stem, then stem-1 up to stem-99, skipping names that exist; the stem
    // carries the UTC time to the second, so two failures within one second get distinct names.
    for (int n = 0; n < 100; ++n) {
        const QString candidate = n == 0 ? stem : stem + u'-' + QString::number(n);
        if (QFile::exists(candidate))
            continue;
        if (QFile::rename(filePath(), candidate)) {
            _setAsidePath = candidate;
            qCWarning(lcSettings) << "unreadable settings file set aside as" << candidate;
            return;
        }
        // The first rename that fails ends the search, and the store then goes read-only.
        break;
    }
    _readOnly = true;
    // With the file left in place, _setAsidePath names the original path instead of a copy.
    _setAsidePath = filePath();
    qCWarning(lcSettings) << "unreadable settings file could not be set aside; settings stay unsaved";
}

QCoro::Task<> SettingsStore::loadCredentials()
{
    // The generation at the start of the load; after every keychain answer a changed value means a
    // reset happened meanwhile, and the load stops without writing into the reset store.
    const quint64 generation = _generation;
    // Stays Keyring unless a call fails; on failure it takes that answer's where, which is File or
    // Refused.
    Credentials found = Credentials::Keyring;
    bool fileChanged = false;
    const QString noText;
    // Keys are handled one at a time in credentialKeys order, each by exactly one of move, delete
    // or read.
    for (const QString& key : Settings::credentialKeys()) {
        KeychainAnswer answer;
        // A plain copy takes precedence over a pending removal: when the move succeeds both marks
        // go, and the file no longer needs the plain value.
        if (_plainCredentials.contains(key)) {
            // The plain copy was written after whatever the keychain holds.
            const Value plain = _values.value(key);
            const QString text = credentialText(plain.type, plain.data);
            answer = co_await keychain(KeychainCall::Write, key, text);
            if (generation != _generation)
                co_return;
            if (answer.ok) {
                _plainCredentials.remove(key);
                _pendingRemovals.remove(key);
                fileChanged = true;
            }
        } else if (_pendingRemovals.contains(key)) {
            answer = co_await keychain(KeychainCall::Delete, key, noText);
            if (generation != _generation)
                co_return;
            // Not found means there was nothing to delete, which is as good as done.
            if (answer.ok || answer.notFound) {
                answer.ok = true;
                _pendingRemovals.remove(key);
                fileChanged = true;
            }
        } else {
            answer = co_await keychain(KeychainCall::Read, key, noText);
            if (generation != _generation)
                co_return;
            // keychain() has already turned a locked keyring's not-found into a refusal, so only a
            // real absence counts as success here and leaves the key at its default.
            if (answer.ok)
                takeCredential(key, answer.text);
            answer.ok = answer.ok || answer.notFound;
        }
        if (!answer.ok) {
            // One refusal is enough: asking on would raise a prompt per key.
            found = answer.where;
            break;
        }
    }
    // Saved once at the end, so moved credentials leave the file and finished removals leave its
    // pending list.
    if (fileChanged)
        saveFile();
    // The state is set before the signal, so a waitForCredentials resumed by it sees the final
    // state.
    setCredentials(found);
    Q_EMIT credentialsLoaded();
}

void SettingsStore::takeCredential(const QString& key, const QString& text)
{
    // The list credential arrives as its JSON text; text that is not a JSON array reads as an
    // empty list.
    if (key == Settings::usedApiKeysToday.key()) {
        const auto data = fromJson(Type::StringList, QJsonDocument::fromJson(text.toUtf8()).array());
        _values.insert(key, Value{Type::StringList, data.value_or(QVariant(QStringList{}))});
    } else {
        _values.insert(key, Value{Type::String, text});
    }
}

QCoro::Task<SettingsStore::KeychainAnswer> SettingsStore::keychain(KeychainCall call, QString key, QString text)
{
    std::unique_ptr<QKeychain::Job> job;
    switch (call) {
    case KeychainCall::Read: job = std::make_unique<QKeychain::ReadPasswordJob>(_keychainService); break;
    case KeychainCall::Write: {
        auto write = std::make_unique<QKeychain::WritePasswordJob>(_keychainService);
        write->setTextData(text);
        job = std::move(write);
        break;
    }
    case KeychainCall::Delete: job = std::make_unique<QKeychain::DeletePasswordJob>(_keychainService); break;
    }
    // The unique_ptr owns the job, so auto-delete is off; the job lives until this coroutine ends,
    // after finished has fired.
    job->setAutoDelete(false);
    job->setKey(key);
    job->start();
    // Resumes on the job's finished signal; its error and text are read afterwards, while the job
    // still exists.
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    KeychainAnswer answer;
    answer.ok = job->error() == QKeychain::NoError;
    answer.notFound = job->error() == QKeychain::EntryNotFound;
    if (answer.ok && call == KeychainCall::Read)
        answer.text = static_cast<QKeychain::ReadPasswordJob*>(job.get())->textData();
    // A read that finds nothing while the default collection is locked is reported as Refused
    // rather than absent, so loadCredentials stops instead of leaving the key empty.
    if (answer.notFound && call == KeychainCall::Read && defaultCollectionLocked()) {
        qCWarning(lcSettings) << "keychain read of" << key << "found the keyring locked";
        answer.notFound = false;
        answer.where = Credentials::Refused;
        co_return answer;
    }
    if (!answer.ok && !answer.notFound) {
        // The job's text never holds the secret, only the key's name.
        qCWarning(lcSettings) << "keychain call on" << key << "failed (error" << job->error() << "):" << job->errorString();
        // On failure, where is File only when no Secret Service is present; any other failure is a
        // refusal.
        answer.where = secretServiceMissing(job->error()) ? Credentials::File : Credentials::Refused;
    }
    co_return answer;
}

void SettingsStore::setCredentials(Credentials credentials)
{
    // The signal fires only on a real change; exchange hands back the old state for the
    // comparison.
    if (std::exchange(_credentials, credentials) != credentials)
        Q_EMIT credentialsChanged(credentials);
}

std::optional<SettingsStore::Value> SettingsStore::value(const QString& key, Type type) const
{
    // A read before open() is answered from the empty maps; the warning is given once, until a
    // test reset clears _warnedNotOpen.
    if (!_open && !std::exchange(_warnedNotOpen, true))
        qCWarning(lcSettings) << "setting" << key << "read before the store was opened";
    const auto it = _values.constFind(key);
    // A key stored with another type reads as absent; a Double read through getInt gives none.
    if (it == _values.constEnd() || it->type != type)
        return std::nullopt;
    return *it;
}

std::optional<QString> SettingsStore::getString(const QString& key) const
{
    if (auto v = value(key, Type::String))
        return v->data.toString();
    return std::nullopt;
}

std::optional<bool> SettingsStore::getBool(const QString& key) const
{
    if (auto v = value(key, Type::Bool))
        return v->data.toBool();
    return std::nullopt;
}

std::optional<qint64> SettingsStore::getInt(const QString& key) const
{
    if (auto v = value(key, Type::Int))
        return v->data.toLongLong();
    return std::nullopt;
}

std::optional<double> SettingsStore::getDouble(const QString& key) const
{
    if (auto v = value(key, Type::Double))
        return v->data.toDouble();
    return std::nullopt;
}

std::optional<QStringList> SettingsStore::getStringList(const QString& key) const
{
    if (auto v = value(key, Type::StringList))
        return v->data.toStringList();
    return std::nullopt;
}

bool SettingsStore::contains(const QString& key) const
{
    // An unreadable entry still counts as present, even though every typed getter answers none for
    // it.
    return _values.contains(key) || _unreadable.contains(key);
}

QCoro::Task<bool> SettingsStore::setString(QString key, QString v)
{
    return write(Entry{std::move(key), Type::String, v});
}

QCoro::Task<bool> SettingsStore::setBool(QString key, bool v)
{
    return write(Entry{std::move(key), Type::Bool, v});
}

QCoro::Task<bool> SettingsStore::setInt(QString key, qint64 v)
{
    return write(Entry{std::move(key), Type::Int, v});
}

QCoro::Task<bool> SettingsStore::setDouble(QString key, double v)
{
    return write(Entry{std::move(key), Type::Double, v});
}

QCoro::Task<bool> SettingsStore::setStringList(QString key, QStringList v)
{
    return write(Entry{std::move(key), Type::StringList, v});
}

QCoro::Task<bool> SettingsStore::write(Entry entry)
{
    return write(QList<Entry>{std::move(entry)});
}

QCoro::Task<bool> SettingsStore::write(QList<Entry> entries)
{
    co_await open();
    const bool credential =
        std::any_of(entries.cbegin(), entries.cend(), [](const Entry& e) { return Settings::isCredential(e.key); });
    // A credential written before the keychain has answered would be
    // overwritten by the older value the answer brings.
    if (credential)
        co_await waitForCredentials();
    // The snapshot is taken after the credential wait, so values brought in by a load that
    // finishes during the wait are not undone by a later restore.
    const Snapshot before = snapshot();
    for (const Entry& entry : entries) {
        _values.insert(entry.key, Value{entry.type, entry.data});
        // Writing a key replaces any unreadable entry kept under it.
        _unreadable.remove(entry.key);
    }
    const QStringList noRemovals;
    const bool persisted = co_await persist(entries, noRemovals);
    if (!persisted) {
        // The written keys get their old values back, while the credential and unreadable
        // bookkeeping returns whole to the snapshot.
        restore(before, entries);
        co_return false;
    }
    // Signals go out only after the file is written, one per key, in the order given.
    for (const Entry& entry : entries)
        Q_EMIT written(entry.key);
    co_return true;
}

QCoro::Task<bool> SettingsStore::replaceAll(QList<Entry> entries)
{
    co_await open();
    // Always waits for the keychain, since every credential key is either deleted or rewritten.
    co_await waitForCredentials();
    const Snapshot before = snapshot();
    // Every credential goes, also those the keychain would not let us read.
    QStringList removedCredentials = Settings::credentialKeys();
    // Everything except the pending removals is dropped; persist updates _pendingRemovals for each
    // key it deletes.
    _values.clear();
    _unreadable.clear();
    _listItems.clear();
    _plainCredentials.clear();
    for (const Entry& entry : entries) {
        _values.insert(entry.key, Value{entry.type, entry.data});
        // A credential given among the entries is rewritten rather than deleted.
        removedCredentials.removeAll(entry.key);
    }
    const bool persisted = co_await persist(entries, removedCredentials);
    if (!persisted) {
        // Unlike write(), the whole snapshot comes back, since every key was touched.
        restoreAll(before);
        co_return false;
    }
    for (const Entry& entry : entries)
        Q_EMIT written(entry.key);
    co_return true;
}

SettingsStore::Snapshot SettingsStore::snapshot() const
{
    // Qt's containers share their data until one is changed, so a snapshot costs little.
    return Snapshot{_values, _plainCredentials, _pendingRemovals, _unreadable, _listItems};
}

void SettingsStore::restore(const Snapshot& before, const QList<Entry>& entries)
{
    for (const Entry& entry : entries) {
        const auto old = before.values.constFind(entry.key);
        if (old == before.values.constEnd())
            _values.remove(entry.key);
        else
            _values.insert(entry.key, *old);
    }
    _plainCredentials = before.plainCredentials;
    _pendingRemovals = before.pendingRemovals;
    _unreadable = before.unreadable;
}

void SettingsStore::restoreAll(const Snapshot& before)
{
    _values = before.values;
    _plainCredentials = before.plainCredentials;
    _pendingRemovals = before.pendingRemovals;
    _unreadable = before.unreadable;
    _listItems = before.listItems;
}

QCoro::Task<bool> SettingsStore::persist(QList<Entry> entries, QStringList removedCredentials)
{
    _lastWriteError = {};
    // A test can make exactly one persist fail, before anything reaches the keychain or the file.
    if (std::exchange(_failNextWrite, false)) {
        _lastWriteError = {FileWriteError::Kind::Other, filePath(), u"a test made it fail"_s};
        co_return false;
    }
    // The keychain is asked every time, so a Secret Service that appears (or
    // is unlocked) later takes the credentials from then on.
    for (const Entry& entry : entries) {
        if (!Settings::isCredential(entry.key))
            continue;
        const QString text = credentialText(entry.type, entry.data);
        const KeychainAnswer answer = co_await keychain(KeychainCall::Write, entry.key, text);
        setCredentials(answer.where);
        if (answer.ok) {
            _plainCredentials.remove(entry.key);  // the file save below drops the plain copy
            _pendingRemovals.remove(entry.key);
        } else if (answer.where == Credentials::File) {
            _plainCredentials.insert(entry.key);  // kept in the owner-only file
        } else {
            co_return false;  // refused: never in clear instead
        }
    }
    const QString noText;
    // Deletions that fail are kept in _pendingRemovals and written to the file, so loadCredentials
    // retries them on a later start.
    for (const QString& key : removedCredentials) {
        const KeychainAnswer answer = co_await keychain(KeychainCall::Delete, key, noText);
        setCredentials(answer.where);
        if (answer.ok || answer.notFound)
            _pendingRemovals.remove(key);
        else
            _pendingRemovals.insert(key);
    }
    // The file is written even when a deletion failed; only a refused credential write stops
    // before it.
    co_return saveFile();
}

QCoro::Task<bool> SettingsStore::remove(QString key)
{
    co_await open();
    const bool credential = Settings::isCredential(key);
    if (credential)
        co_await waitForCredentials();
    const Snapshot before = snapshot();
    _values.remove(key);
    _unreadable.remove(key);
    _listItems.remove(key);
    _plainCredentials.remove(key);
    // Only a credential key is deleted from the keychain; any other key just leaves the file.
    const QStringList removed = credential ? QStringList{key} : QStringList{};
    const QList<Entry> noEntries;
    const bool persisted = co_await persist(noEntries, removed);
    if (!persisted) {
        restoreAll(before);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> SettingsStore::clear()
{
    // Clearing is replaceAll with no entries: every setting goes, and every credential is deleted
    // from the keychain.
    return replaceAll({});
}

bool SettingsStore::saveFile()
{
    // While an unreadable file could not be set aside, nothing is written over it, and so every
    // persist fails.
    if (_readOnly) {
        _lastWriteError = {FileWriteError::Kind::Other, filePath(), u"the unreadable file there is kept as it is"_s};
        qCWarning(lcSettings) << "settings not written:" << _lastWriteError.message();
        return false;
    }
    QJsonObject root;
    for (auto it = _values.cbegin(); it != _values.cend(); ++it) {
        // A credential is written only while it is marked plain; one held by the keychain stays
        // out of the file.
        if (Settings::isCredential(it.key()) && !_plainCredentials.contains(it.key()))
            continue;
        QJsonValue value = toJson(it->type, it->data);
        if (const auto items = _listItems.constFind(it.key()); items != _listItems.constEnd()) {
            // Items that were no text go back as they were.
            QJsonArray array;
            for (const QString& text : it->data.toStringList())
                array.append(items->value(text, text));
            value = array;
        }
        root.insert(it.key(),
                    QJsonObject{{QStringLiteral("type"), typeName(it->type)}, {QStringLiteral("value"), value}});
    }
    for (auto it = _unreadable.cbegin(); it != _unreadable.cend(); ++it) {
        // Unreadable entries are kept unless a readable value now holds the key, in which case the
        // new value wins.
        if (!root.contains(it.key()))
            root.insert(it.key(), *it);
    }
    if (!_pendingRemovals.isEmpty()) {
        QStringList pending(_pendingRemovals.cbegin(), _pendingRemovals.cend());
        // Sorted so the pending list is written in the same order each time.
        pending.sort();
        root.insert(kPendingRemovals, QJsonObject{{QStringLiteral("type"), typeName(Type::StringList)},
                                                  {QStringLiteral("value"), QJsonArray::fromStringList(pending)}});
    }
    // Owner-only from the first byte: the file may hold credentials when no
    // keychain answers.
    _lastWriteError = FileReplacer::replace(filePath(), QJsonDocument(root).toJson(QJsonDocument::Indented),
                                            FileReplacer::Access::OwnerOnly);
    // On failure _lastWriteError keeps the reason, while memory already holds the new values; the
    // calling write, replaceAll or remove restores its snapshot.
    if (_lastWriteError.isError()) {
        qCWarning(lcSettings) << "settings not written:" << _lastWriteError.message();
        return false;
    }
    return true;
}
