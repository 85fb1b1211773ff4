#pragma once

#include "settings/SettingsStore.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

// One entry of the settings table: the key as spelled in the store, the type
// it is stored with (given by T), the value a reader gets while the key is
// absent and the range a stored value is brought into when read (numbers:
// lowest and highest; texts: the highest length). Reads are synchronous
// lookups in the store, which start-up opens; writes complete when the value
// is persisted.
template <typename T>
class Setting
{
public:
    Setting(QString key, T absent) : _key(std::move(key)), _absent(std::move(absent)) {}
    Setting(QString key, T absent, T lowest, T highest)
        : _key(std::move(key)),
          _absent(std::move(absent)),
          _lowest(lowest),
          _highest(highest)
    {}
    Setting(QString key, T absent, qsizetype maxLength)
        : _key(std::move(key)),
          _absent(std::move(absent)),
          _maxLength(maxLength)
    {}

    const QString& key() const { return _key; }
    const T& absent() const { return _absent; }
    std::optional<T> lowest() const { return _lowest; }
    std::optional<T> highest() const { return _highest; }
    // Texts only: the longest kept, or -1 for any length.
    qsizetype maxLength() const { return _maxLength; }

    // The stored value, brought into range; no value when the key is absent
    // or was stored with another type. The file keeps what was stored.
    std::optional<T> stored() const;
    T value() const { return stored().value_or(_absent); }

    // The store entry that writes this value, for writes made together.
    SettingsStore::Entry entry(const T& value) const;
    QCoro::Task<bool> write(const T& value) const { return SettingsStore::instance().write(entry(value)); }

private:
    QString _key;
    T _absent;
    std::optional<T> _lowest;
    std::optional<T> _highest;
    qsizetype _maxLength = -1;
};

template <>
std::optional<bool> Setting<bool>::stored() const;
template <>
std::optional<int> Setting<int>::stored() const;
template <>
std::optional<qint64> Setting<qint64>::stored() const;
template <>
std::optional<double> Setting<double>::stored() const;
template <>
std::optional<QString> Setting<QString>::stored() const;
template <>
std::optional<QStringList> Setting<QStringList>::stored() const;

template <>
SettingsStore::Entry Setting<bool>::entry(const bool& value) const;
template <>
SettingsStore::Entry Setting<int>::entry(const int& value) const;
template <>
SettingsStore::Entry Setting<qint64>::entry(const qint64& value) const;
template <>
SettingsStore::Entry Setting<double>::entry(const double& value) const;
template <>
SettingsStore::Entry Setting<QString>::entry(const QString& value) const;
template <>
SettingsStore::Entry Setting<QStringList>::entry(const QStringList& value) const;
