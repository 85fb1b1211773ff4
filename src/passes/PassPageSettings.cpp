#include "passes/PassPageSettings.h"

#include "catalogue/SatelliteData.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsManager.h"
#include "settings/SettingsStore.h"

QCoro::Task<std::optional<PassPageSettings>> PassPageSettings::load()
{
    SettingsStore& store = SettingsStore::instance();
    const bool opened = co_await store.open();
    if (!opened)
        co_return std::nullopt;
    PassPageSettings settings;
    settings.locator = store.getString(SettingsKeys::defaultGridLocation).value_or(QString());
    settings.minElevation = store.getDouble(SettingsKeys::minPassAngle).value_or(0.0);
    for (const QString& name : SatelliteData::satelliteNames()) {
        if (SettingsManager::isSatelliteEnabled(name))
            settings.enabledSatellites.append(name);
    }
    co_return settings;
}
