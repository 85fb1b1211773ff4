#include "settings/SettingsWriter.h"

#include "core/GlobalData.h"
#include "catalogue/SatelliteData.h"
#include "settings/ChangeNotifier.h"
#include "settings/SettingsStore.h"

#include <cmath>

namespace {

// The writes of a save, in their fixed order.
QList<SettingsStore::Entry> saveSequence(const SettingsForm& form)
{
    namespace S = Settings;
    QList<SettingsStore::Entry> writes{
        S::defaultEmail.entry(form.email.trimmed()),
        S::defaultGridLocation.entry(form.gridLocation.trimmed()),
        S::defaultCallsign.entry(form.callsign.trimmed().toUpper()),
        S::minPassAngle.entry(form.minPassAngle),
        S::n2yoApiKey.entry(form.apiKey.trimmed()),
    };
    for (const QString& name : SatelliteData::satelliteNames())
        writes.append(S::satellite(name).entry(form.satellitesEnabled.value(name, true)));
    writes.append({
        S::notifEnabled.entry(form.notificationsEnabled),
        S::notifSoundEnabled.entry(form.soundEnabled),
        S::notifVibrationEnabled.entry(form.vibrationEnabled),
        S::notifMinutesBefore.entry(int(std::trunc(form.minutesBefore))),
        S::gridHuntingEnabled.entry(form.gridHuntingEnabled),
        S::placeWorkedGrids.entry(form.placeWorkedGrids),
        S::placeCoverageCircles.entry(form.placeCoverageCircles),
        S::placeGridLines.entry(form.placeGridLines),
        S::darkModeEnabled.entry(form.darkMode),
    });
    return writes;
}

}  // namespace

QCoro::Task<bool> SettingsWriter::save(SettingsForm form)
{
    auto& store = SettingsStore::instance();
    const auto writes = saveSequence(form);
    for (const auto& entry : writes) {
        const bool written = co_await store.write(entry);
        if (!written)
            co_return false;
    }
    isDarkMode = form.darkMode;
    notifyAll();
    co_return true;
}

QCoro::Task<bool> SettingsWriter::reset()
{
    const bool cleared = co_await SettingsStore::instance().clear();
    if (!cleared)
        co_return false;
    // A fresh installation's values, written in the order of a save.
    co_return co_await save(SettingsForm{});
}

void SettingsWriter::notifyAll()
{
    SatelliteSettingsNotifier().notify();
    GridHuntersNotifier().notify();
    LocationSettingsNotifier().notify();
    ThemeNotifier().notify();
}
