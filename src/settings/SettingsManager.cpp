/*
 * Gives pages shared read access to the store through coroutines that first make sure it is open,
 * throwing SettingsError when it cannot be opened. Text getters fall back to an empty string.
 * Satellite flags go through isSatelliteEnabled's rule, used both by the coroutine wrapper and,
 * one name at a time, by the enabled list.
 */
#include "settings/SettingsManager.h"

#include "catalogue/SatelliteData.h"
#include "settings/SettingsError.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

SettingsManager& SettingsManager::instance()
{
    static SettingsManager manager;
    return manager;
}

QCoro::Task<> SettingsManager::ensureOpen()
{
    const bool opened = co_await SettingsStore::instance().open();
    if (!opened)
        throw SettingsError("The settings could not be opened");
}

QCoro::Task<QString> SettingsManager::stringOrEmpty(QString key)
{
    co_await ensureOpen();
    co_return SettingsStore::instance().getString(key).value_or(QString());
}

QCoro::Task<QString> SettingsManager::getDefaultGridLocation()
{
    return stringOrEmpty(SettingsKeys::defaultGridLocation);
}

QCoro::Task<QString> SettingsManager::getDefaultCallsign()
{
    return stringOrEmpty(SettingsKeys::defaultCallsign);
}

QCoro::Task<QString> SettingsManager::getDefaultEmail()
{
    return stringOrEmpty(SettingsKeys::defaultEmail);
}

bool SettingsManager::isSatelliteEnabled(const QString& name)
{
    // Only a stored Bool false disables a satellite: an absent key, or one stored with another
    // type, counts as enabled.
    return SettingsStore::instance().getBool(QString(SettingsKeys::satellitePrefix + name)).value_or(true);
}

QCoro::Task<bool> SettingsManager::getSatelliteEnabled(QString name)
{
    co_await ensureOpen();
    co_return isSatelliteEnabled(name);
}

QCoro::Task<QStringList> SettingsManager::getEnabledSatellites()
{
    QStringList enabled;
    for (const QString& name : SatelliteData::satelliteNames()) {
        // Each name awaits its own open check; after the first the store is already open, so the
        // check answers at once.
        const bool isEnabled = co_await getSatelliteEnabled(name);
        if (isEnabled)
            enabled << name;
    }
    co_return enabled;
}
