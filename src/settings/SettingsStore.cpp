#include "settings/SettingsStore.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "settings/Settings.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const QString kFileName = QStringLiteral("settings.json");

// The file stores each value with its type, so a double 0.0 comes back as a
// double and a 64-bit integer as an integer.
QString typeName(SettingsStore::Type type)
{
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
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        if (ok)
            return QVariant(n);
        break;
    }
    case SettingsStore::Type::Double:
        if (v.isDouble())
            return QVariant(v.toDouble());
        break;
    case SettingsStore::Type::StringList:
        if (v.isArray()) {
            // An item that is no text is kept as its JSON text, so one damaged
            // item costs the readers of the list none of the others.
            QStringList list;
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
    if (type == SettingsStore::Type::StringList)
        return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(data.toStringList())).toJson(QJsonDocument::Compact));
    return data.toString();
}

bool backendMissing(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::AccessDenied || error == QKeychain::AccessDeniedByUser || error == QKeychain::OtherError;
}

}  // namespace

SettingsStore& SettingsStore::instance()
{
    static SettingsStore store;
    return store;
}

void SettingsStore::resetForTesting(const QString& folder, const QString& keychainService)
{
    auto& s = instance();
    s._folder = folder;
    s._keychainService = keychainService;
    s._values.clear();
    s._unreadable.clear();
    s._listItems.clear();
    s._plainCredentials.clear();
    s._open = false;
    s._loading = false;
    s._credentialsInFile = false;
    s._failNextWrite = false;
    s._warnedNotOpen = false;
    s._readOnly = false;
    s._setAsidePath.clear();
}

QString SettingsStore::filePath() const
{
    const QString folder =
        _folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) : _folder;
    return QDir(folder).filePath(kFileName);
}

QCoro::Task<bool> SettingsStore::open()
{
    if (_open)
        co_return true;
    if (_loading) {
        // Another caller is reading the keychain: answer when it is done.
        co_await qCoro(this, &SettingsStore::opened);
        co_return true;
    }
    _loading = true;

    QFile file(filePath());
    if (file.exists()) {
        QJsonParseError error{};
        QByteArray text;
        if (file.open(QIODevice::ReadOnly))
            text = file.readAll();
        const QString readError = file.error() != QFileDevice::NoError ? file.errorString() : QString();
        file.close();
        QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        if (!doc.isObject()) {
            qCWarning(lcSettings) << "settings file" << filePath()
                                  << "could not be read:" << (readError.isEmpty() ? error.errorString() : readError);
            doc = salvage(text);
            setAside();
        }
        const QJsonObject root = doc.object();
        for (auto it = root.begin(); it != root.end(); ++it)
            load(it.key(), it.value());
    }
    co_await loadCredentials();
    _loading = false;
    _open = true;
    Q_EMIT opened();
    co_return true;
}

void SettingsStore::load(const QString& key, const QJsonValue& entryValue)
{
    const QJsonObject entry = entryValue.toObject();
    const auto type = typeFromName(entry.value(QStringLiteral("type")).toString());
    const QJsonValue stored = entry.value(QStringLiteral("value"));
    const auto data = type ? fromJson(*type, stored) : std::nullopt;
    if (!data) {
        // Kept in the file as it is until the key is written anew.
        qCWarning(lcSettings) << "stored setting" << key << "is unreadable and is left as it is";
        _unreadable.insert(key, entryValue);
        return;
    }
    _values.insert(key, Value{*type, *data});
    if (*type == Type::StringList) {
        for (const auto& item : stored.toArray()) {
            if (!item.isString())
                _listItems[key].insert(itemText(item), item);
        }
    }
    if (Settings::isCredential(key))
        _plainCredentials.insert(key);
}

QJsonDocument SettingsStore::salvage(const QByteArray& text)
{
    // A file cut short (a full disk, a crash of an older version) still holds
    // its first entries whole: keep the longest run of complete top-level
    // entries, found at the commas between them.
    QList<qsizetype> cuts;
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            cuts.append(i);
        }
    }
    for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.left(*cut) + '}');
        if (doc.isObject()) {
            qCInfo(lcSettings) << "salvaged" << doc.object().size() << "settings from the unreadable file";
            return doc;
        }
    }
    return {};
}

void SettingsStore::setAside()
{
    // Kept for the operator under a free name; if it cannot be moved, the
    // store stays read-only rather than write over it.
    const QString stem =
        filePath() + QStringLiteral(".unreadable-") + Clock::now().toUTC().toString(QStringLiteral("yyyyMMddHHmmss"));
    for (int n = 0; n < 100; ++n) {
        const QString candidate = n == 0 ? stem : stem + u'-' + QString::number(n);
        if (QFile::exists(candidate))
            continue;
        if (QFile::rename(filePath(), candidate)) {
            _setAsidePath = candidate;
            qCWarning(lcSettings) << "unreadable settings file set aside as" << candidate;
            return;
        }
        break;
    }
    _readOnly = true;
    _setAsidePath = filePath();
    qCWarning(lcSettings) << "unreadable settings file could not be set aside; settings stay unsaved";
}

QCoro::Task<> SettingsStore::loadCredentials()
{
    for (const QString& key : Settings::credentialKeys()) {
        auto job = std::make_unique<QKeychain::ReadPasswordJob>(_keychainService);
        job->setAutoDelete(false);
        job->setKey(key);
        job->start();
        co_await qCoro(job.get(), &QKeychain::Job::finished);
        if (job->error() == QKeychain::NoError) {
            const QString text = job->textData();
            if (key == Settings::usedApiKeysToday.key()) {
                const auto data = fromJson(Type::StringList, QJsonDocument::fromJson(text.toUtf8()).array());
                _values.insert(key, Value{Type::StringList, data.value_or(QVariant(QStringList{}))});
            } else {
                _values.insert(key, Value{Type::String, text});
            }
            _plainCredentials.remove(key);
        } else if (job->error() != QKeychain::EntryNotFound) {
            qCWarning(lcSettings) << "reading" << key << "from the keychain failed:" << job->errorString();
            if (backendMissing(job->error())) {
                _credentialsInFile = true;
                co_return;
            }
        }
    }
}

std::optional<SettingsStore::Value> SettingsStore::value(const QString& key, Type type) const
{
    if (!_open && !std::exchange(_warnedNotOpen, true))
        qCWarning(lcSettings) << "setting" << key << "read before the store was opened";
    const auto it = _values.constFind(key);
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
    const Snapshot before{_values, _plainCredentials, _unreadable, _listItems};
    for (const Entry& entry : entries) {
        _values.insert(entry.key, Value{entry.type, entry.data});
        _unreadable.remove(entry.key);
    }
    const QStringList noRemovals;
    const bool persisted = co_await persist(entries, noRemovals);
    if (!persisted) {
        restore(before, entries);
        co_return false;
    }
    for (const Entry& entry : entries)
        Q_EMIT written(entry.key);
    co_return true;
}

QCoro::Task<bool> SettingsStore::replaceAll(QList<Entry> entries)
{
    co_await open();
    const Snapshot before{_values, _plainCredentials, _unreadable, _listItems};
    QStringList removedCredentials;
    for (const QString& key : _values.keys()) {
        if (Settings::isCredential(key))
            removedCredentials << key;
    }
    _values.clear();
    _unreadable.clear();
    _listItems.clear();
    _plainCredentials.clear();
    for (const Entry& entry : entries) {
        _values.insert(entry.key, Value{entry.type, entry.data});
        removedCredentials.removeAll(entry.key);
    }
    const bool persisted = co_await persist(entries, removedCredentials);
    if (!persisted) {
        _values = before.values;
        _plainCredentials = before.plainCredentials;
        _unreadable = before.unreadable;
        _listItems = before.listItems;
        co_return false;
    }
    for (const Entry& entry : entries)
        Q_EMIT written(entry.key);
    co_return true;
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
    _unreadable = before.unreadable;
}

QCoro::Task<bool> SettingsStore::persist(QList<Entry> entries, QStringList removedCredentials)
{
    if (std::exchange(_failNextWrite, false))
        co_return false;
    for (const Entry& entry : entries) {
        if (!Settings::isCredential(entry.key) || _credentialsInFile)
            continue;
        const Value value{entry.type, entry.data};
        const bool inKeychain = co_await writeCredential(entry.key, value);
        if (inKeychain)
            _plainCredentials.remove(entry.key);  // the file save below drops the plain copy
        else if (!_credentialsInFile)
            co_return false;
    }
    for (const QString& key : removedCredentials)
        co_await removeCredential(key);
    co_return saveFile();
}

QCoro::Task<bool> SettingsStore::writeCredential(QString key, Value value)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(_keychainService);
    job->setAutoDelete(false);
    job->setKey(key);
    job->setTextData(credentialText(value.type, value.data));
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError)
        co_return true;
    qCWarning(lcSettings) << "writing" << key << "to the keychain failed:" << job->errorString();
    if (backendMissing(job->error()))
        _credentialsInFile = true;  // the caller then keeps it in the owner-only file
    co_return false;
}

QCoro::Task<> SettingsStore::removeCredential(QString key)
{
    if (_credentialsInFile)
        co_return;
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(_keychainService);
    job->setAutoDelete(false);
    job->setKey(key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        qCWarning(lcSettings) << "removing" << key << "from the keychain failed:" << job->errorString();
}

QCoro::Task<bool> SettingsStore::remove(QString key)
{
    co_await open();
    _values.remove(key);
    _unreadable.remove(key);
    _listItems.remove(key);
    _plainCredentials.remove(key);
    if (Settings::isCredential(key))
        co_await removeCredential(key);
    co_return saveFile();
}

QCoro::Task<bool> SettingsStore::clear()
{
    return replaceAll({});
}

bool SettingsStore::saveFile()
{
    if (_readOnly) {
        qCWarning(lcSettings) << "settings not written: the unreadable file" << filePath() << "is kept as it is";
        return false;
    }
    QJsonObject root;
    for (auto it = _values.cbegin(); it != _values.cend(); ++it) {
        const bool credential = Settings::isCredential(it.key());
        if (credential && !_credentialsInFile && !_plainCredentials.contains(it.key()))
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
        if (!root.contains(it.key()))
            root.insert(it.key(), *it);
    }
    QDir().mkpath(QFileInfo(filePath()).absolutePath());
    QSaveFile file(filePath());
    // Owner-only before the first byte: the file may hold credentials when
    // no keychain answers, and a new file would otherwise appear with the
    // umask's permissions until a later chmod.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qCWarning(lcSettings) << "settings file" << filePath() << "could not be written:" << file.errorString();
        return false;
    }
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        qCWarning(lcSettings) << "settings file" << filePath() << "could not be written:" << file.errorString();
        return false;
    }
    return true;
}
