/*
 * Type-specific bodies of Setting's read and write. Each stored() asks the shared store for the
 * value under the setting's key with the matching type, then brings numbers into the optional
 * lowest and highest bounds and texts down to the maximum length. Each entry() pairs the key with
 * the store type for the value; write() and joint writes hand that entry to the store.
 */
#include "settings/Setting.h"

#include <algorithm>
#include <cmath>

namespace {
SettingsStore& store()
{
    return SettingsStore::instance();
}

// A hand-edited or damaged file may hold any number; an out-of-range value
// would otherwise overflow a later conversion (1e308 degrees as an int).
template <typename N>
N inRange(N value, const std::optional<N>& lowest, const std::optional<N>& highest)
{
    // Each bound applies only when set; with lowest 1 and highest 240, a stored 0 reads as 1 and a
    // stored 500 as 240.
    if (lowest && value < *lowest)
        return *lowest;
    if (highest && value > *highest)
        return *highest;
    return value;
}
}  // namespace

template <>
std::optional<bool> Setting<bool>::stored() const
{
    return store().getBool(_key);
}

template <>
std::optional<int> Setting<int>::stored() const
{
    const auto v = store().getInt(_key);
    if (!v)
        return std::nullopt;
    // Within int before the conversion.
    const qint64 lowest = _lowest.value_or(std::numeric_limits<int>::min());
    // Unset bounds fall back to int's own limits, so a stored 5000000000 with no highest reads as
    // 2147483647 instead of wrapping in the int conversion.
    const qint64 highest = _highest.value_or(std::numeric_limits<int>::max());
    return int(std::clamp(*v, lowest, highest));
}

template <>
std::optional<qint64> Setting<qint64>::stored() const
{
    const auto v = store().getInt(_key);
    if (!v)
        return std::nullopt;
    return inRange(*v, _lowest, _highest);
}

template <>
std::optional<double> Setting<double>::stored() const
{
    const auto v = store().getDouble(_key);
    // NaN fails every comparison and would pass inRange unchanged, so it counts as absent and the
    // reader gets the default.
    if (!v || std::isnan(*v))
        return std::nullopt;
    return inRange(*v, _lowest, _highest);
}

template <>
std::optional<QString> Setting<QString>::stored() const
{
    auto v = store().getString(_key);
    // A negative maximum means any length; a stored 300-character email against a maximum of 254
    // reads as its first 254 characters.
    if (v && _maxLength >= 0 && v->size() > _maxLength)
        v->truncate(_maxLength);
    return v;
}

template <>
std::optional<QStringList> Setting<QStringList>::stored() const
{
    return store().getStringList(_key);
}

template <>
SettingsStore::Entry Setting<bool>::entry(const bool& value) const
{
    return {_key, SettingsStore::Type::Bool, value};
}

template <>
SettingsStore::Entry Setting<int>::entry(const int& value) const
{
    // The store keeps every integer as qint64 under Type::Int, so an int setting is widened before
    // it goes into the entry.
    return {_key, SettingsStore::Type::Int, qint64(value)};
}

template <>
SettingsStore::Entry Setting<qint64>::entry(const qint64& value) const
{
    return {_key, SettingsStore::Type::Int, value};
}

template <>
SettingsStore::Entry Setting<double>::entry(const double& value) const
{
    return {_key, SettingsStore::Type::Double, value};
}

template <>
SettingsStore::Entry Setting<QString>::entry(const QString& value) const
{
    return {_key, SettingsStore::Type::String, value};
}

template <>
SettingsStore::Entry Setting<QStringList>::entry(const QStringList& value) const
{
    return {_key, SettingsStore::Type::StringList, value};
}
