#include "settings/Setting.h"

namespace {
SettingsStore& store()
{
    return SettingsStore::instance();
}
}  // namespace

template <> std::optional<bool> Setting<bool>::stored() const
{
    return store().getBool(_key);
}

template <> std::optional<int> Setting<int>::stored() const
{
    const auto v = store().getInt(_key);
    if (!v)
        return std::nullopt;
    return int(*v);
}

template <> std::optional<qint64> Setting<qint64>::stored() const
{
    return store().getInt(_key);
}

template <> std::optional<double> Setting<double>::stored() const
{
    return store().getDouble(_key);
}

template <> std::optional<QString> Setting<QString>::stored() const
{
    return store().getString(_key);
}

template <> std::optional<QStringList> Setting<QStringList>::stored() const
{
    return store().getStringList(_key);
}

template <> SettingsStore::Entry Setting<bool>::entry(const bool& value) const
{
    return {_key, SettingsStore::Type::Bool, value};
}

template <> SettingsStore::Entry Setting<int>::entry(const int& value) const
{
    return {_key, SettingsStore::Type::Int, qint64(value)};
}

template <> SettingsStore::Entry Setting<qint64>::entry(const qint64& value) const
{
    return {_key, SettingsStore::Type::Int, value};
}

template <> SettingsStore::Entry Setting<double>::entry(const double& value) const
{
    return {_key, SettingsStore::Type::Double, value};
}

template <> SettingsStore::Entry Setting<QString>::entry(const QString& value) const
{
    return {_key, SettingsStore::Type::String, value};
}

template <> SettingsStore::Entry Setting<QStringList>::entry(const QStringList& value) const
{
    return {_key, SettingsStore::Type::StringList, value};
}
