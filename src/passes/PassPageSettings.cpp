/*
 * Copies the locator, minimum pass angle and enabled satellites from Settings. The shown load
 * always yields a value.
 */
#include "passes/PassPageSettings.h"

#include "settings/Settings.h"

QCoro::Task<std::optional<PassPageSettings>> PassPageSettings::load()
{
    PassPageSettings settings;
    settings.locator = Settings::defaultGridLocation.value();
    settings.minElevation = Settings::minPassAngle.value();
    settings.enabledSatellites = Settings::enabledSatellites();
    co_return settings;
}
