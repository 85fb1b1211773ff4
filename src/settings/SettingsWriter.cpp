#include "settings/SettingsWriter.h"

#include "app/GlobalData.h"
#include "catalogue/SatelliteData.h"
#include "settings/ChangeNotifier.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

#include <cmath>

namespace K = SettingsKeys;

QCoro::Task<bool> SettingsWriter::save(SettingsForm form)
{
    auto& s = SettingsStore::instance();
    if (!co_await s.open()) co_return false;
    if (!co_await s.setString(K::defaultEmail, form.email.trimmed())) co_return false;
    if (!co_await s.setString(K::defaultGridLocation, form.gridLocation.trimmed())) co_return false;
    if (!co_await s.setString(K::defaultCallsign, form.callsign.trimmed().toUpper())) co_return false;
    if (!co_await s.setDouble(K::minPassAngle, form.minPassAngle)) co_return false;
    if (!co_await s.setString(K::n2yoApiKey, form.apiKey.trimmed())) co_return false;
    for (const QString& name : SatelliteData::satelliteNames()) {
        if (!co_await s.setBool(K::satellitePrefix + name, form.satellitesEnabled.value(name, true)))
            co_return false;
    }
    if (!co_await s.setBool(K::notifEnabled, form.notificationsEnabled)) co_return false;
    if (!co_await s.setBool(K::notifSoundEnabled, form.soundEnabled)) co_return false;
    if (!co_await s.setBool(K::notifVibrationEnabled, form.vibrationEnabled)) co_return false;
    if (!co_await s.setInt(K::notifMinutesBefore, qint64(std::trunc(form.minutesBefore)))) co_return false;
    if (!co_await s.setBool(K::gridHuntingEnabled, form.gridHuntingEnabled)) co_return false;
    if (!co_await s.setBool(K::placeWorkedGrids, form.placeWorkedGrids)) co_return false;
    if (!co_await s.setBool(K::placeCoverageCircles, form.placeCoverageCircles)) co_return false;
    if (!co_await s.setBool(K::placeGridLines, form.placeGridLines)) co_return false;
    if (!co_await s.setBool(K::darkModeEnabled, form.darkMode)) co_return false;
    isDarkMode = form.darkMode;
    notifyAll();
    co_return true;
}

QCoro::Task<bool> SettingsWriter::reset()
{
    auto& s = SettingsStore::instance();
    if (!co_await s.open()) co_return false;
    if (!co_await s.clear()) co_return false;
    // A fresh installation's values, written in the order of a save.
    SettingsForm defaults;
    for (const QString& name : SatelliteData::satelliteNames())
        defaults.satellitesEnabled.insert(name, true);
    co_return co_await save(defaults);
}

void SettingsWriter::notifyAll()
{
    SatelliteSettingsNotifier().notify();
    GridHuntersNotifier().notify();
    LocationSettingsNotifier().notify();
    ThemeNotifier().notify();
}
