/*
 * Builds the settings whose keys carry a catalogue name, and gathers the credential keys from the
 * table's own entries so their spelling is defined once.
 */
#include "settings/Settings.h"

#include "catalogue/SatelliteData.h"

namespace Settings {

Setting<bool> satellite(const QString& name)
{
    return Setting<bool>(QStringLiteral("sat_") + name, true);
}

Setting<double> calibrationHz(const QString& satelliteName, const QString& mode)
{
    // For satellite "AO-91" in mode "FM" the key is "cal_AO-91_FM"; reads are held within plus or
    // minus 1 MHz.
    return Setting<double>(QStringLiteral("cal_") + satelliteName + u'_' + mode, 0.0, -1e6, 1e6);
}

QStringList enabledSatellites()
{
    QStringList enabled;
    for (const QString& name : SatelliteData::satelliteNames()) {
        if (satellite(name).value())
            enabled << name;
    }
    return enabled;
}

QStringList credentialKeys()
{
    return {n2yoApiKey.key(), lastApiKey.key(), usedApiKeysToday.key()};
}

bool isCredential(QStringView key)
{
    return key == n2yoApiKey.key() || key == lastApiKey.key() || key == usedApiKeysToday.key();
}

}  // namespace Settings
