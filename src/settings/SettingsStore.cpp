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

std::optional<QVariant> fromJson(SettingsStore::Type type, const QJsonValue& v)
{
    switch (type) {
    case SettingsStore::Type::String:
        if (v.isString()) return QVariant(v.toString());
        break;
    case SettingsStore::Type::Bool:
        if (v.isBool()) return QVariant(v.toBool());
        break;
    case SettingsStore::Type::Int: {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        if (ok) return QVariant(n);
        break;
    }
    case SettingsStore::Type::Double:
        if (v.isDouble()) return QVariant(v.toDouble());
        break;
    case SettingsStore::Type::StringList:
        if (v.isArray()) {
            QStringList list;
            for (const auto& item : v.toArray()) {
                if (!item.isString()) return std::nullopt;
                list << item.toString();
            }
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
        return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(data.toStringList()))
                                     .toJson(QJsonDocument::Compact));
    return data.toString();
}

bool backendMissing(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
           || error == QKeychain::AccessDenied || error == QKeychain::AccessDeniedByUser
           || error == QKeychain::OtherError;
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
    s._plainCredentials.clear();
    s._open = false;
    s._loading = false;
    s._credentialsInFile = false;
    s._failNextWrite = false;
    s._warnedNotOpen = false;
    s._setAsidePath.clear();
}

QString SettingsStore::filePath() const
{
    const QString folder = _folder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                               : _folder;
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
        QJsonDocument doc;
        if (file.open(QIODevice::ReadOnly))
            doc = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (!doc.isObject()) {
            // Keep what could not be read for the operator; start from defaults.
            _setAsidePath = filePath() + QStringLiteral(".unreadable-")
                            + Clock::now().toUTC().toString(QStringLiteral("yyyyMMddHHmmss"));
            qCWarning(lcSettings) << "settings file" << filePath() << "could not be read:"
                                  << (file.error() != QFileDevice::NoError ? file.errorString() : error.errorString())
                                  << "- set aside as" << _setAsidePath;
            if (!QFile::rename(filePath(), _setAsidePath))
                qCWarning(lcSettings) << "setting aside" << filePath() << "failed";
        } else {
            const QJsonObject root = doc.object();
            for (auto it = root.begin(); it != root.end(); ++it) {
                const QJsonObject entry = it.value().toObject();
                const auto type = typeFromName(entry.value(QStringLiteral("type")).toString());
                const auto data = type ? fromJson(*type, entry.value(QStringLiteral("value"))) : std::nullopt;
                if (!data) {
                    qCWarning(lcSettings) << "stored setting" << it.key() << "is unreadable and was skipped";
                    continue;
                }
                _values.insert(it.key(), Value{*type, *data});
                if (Settings::isCredential(it.key()))
                    _plainCredentials.insert(it.key());
            }
        }
    }
    co_await loadCredentials();
    _loading = false;
    _open = true;
    Q_EMIT opened();
    co_return true;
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
    if (auto v = value(key, Type::String)) return v->data.toString();
    return std::nullopt;
}

std::optional<bool> SettingsStore::getBool(const QString& key) const
{
    if (auto v = value(key, Type::Bool)) return v->data.toBool();
    return std::nullopt;
}

std::optional<qint64> SettingsStore::getInt(const QString& key) const
{
    if (auto v = value(key, Type::Int)) return v->data.toLongLong();
    return std::nullopt;
}

std::optional<double> SettingsStore::getDouble(const QString& key) const
{
    if (auto v = value(key, Type::Double)) return v->data.toDouble();
    return std::nullopt;
}

std::optional<QStringList> SettingsStore::getStringList(const QString& key) const
{
    if (auto v = value(key, Type::StringList)) return v->data.toStringList();
    return std::nullopt;
}

bool SettingsStore::contains(const QString& key) const
{
    return _values.contains(key);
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
    const Snapshot before{_values, _plainCredentials};
    for (const Entry& entry : entries)
        _values.insert(entry.key, Value{entry.type, entry.data});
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
    const Snapshot before{_values, _plainCredentials};
    QStringList removedCredentials;
    for (const QString& key : _values.keys()) {
        if (Settings::isCredential(key))
            removedCredentials << key;
    }
    _values.clear();
    _plainCredentials.clear();
    for (const Entry& entry : entries) {
        _values.insert(entry.key, Value{entry.type, entry.data});
        removedCredentials.removeAll(entry.key);
    }
    const bool persisted = co_await persist(entries, removedCredentials);
    if (!persisted) {
        _values = before.values;
        _plainCredentials = before.plainCredentials;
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
    QJsonObject root;
    for (auto it = _values.cbegin(); it != _values.cend(); ++it) {
        const bool credential = Settings::isCredential(it.key());
        if (credential && !_credentialsInFile && !_plainCredentials.contains(it.key()))
            continue;
        root.insert(it.key(), QJsonObject{{QStringLiteral("type"), typeName(it->type)},
                                          {QStringLiteral("value"), toJson(it->type, it->data)}});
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
