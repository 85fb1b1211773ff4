#include "settings/SettingsWriter.h"

#include "core/GlobalData.h"
#include "catalogue/SatelliteData.h"
#include "settings/ChangeNotifier.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace {

// The checks before a save let only numbers through; a form saved without
// them (a reset's, a test's) keeps the setting's default for any other text.
SettingsStore::Entry wholeEntry(const Setting<int>& setting, const QString& text)
{
    return setting.entry(SettingsForm::wholeNumber(text).value_or(setting.absent()));
}

SettingsStore::Entry decimalEntry(const Setting<double>& setting, const QString& text)
{
    return setting.entry(SettingsForm::decimalNumber(text).value_or(setting.absent()));
}

// The writes of a save, in their fixed order.
QList<SettingsStore::Entry> saveSequence(const SettingsForm& form)
{
    namespace S = Settings;
    QList<SettingsStore::Entry> writes{
        S::defaultEmail.entry(form.email.trimmed()),
        S::defaultGridLocation.entry(form.gridLocation.trimmed()),
        S::defaultCallsign.entry(form.callsign.trimmed().toUpper()),
        S::minPassAngle.entry(form.minPassAngle),
    };
    // A key the keyring would not let us read showed as an empty field; an
    // empty field then says nothing about it, and must not overwrite it.
    const QString apiKey = form.apiKey.trimmed();
    if (!apiKey.isEmpty() || !SettingsStore::instance().credentialUnread(S::n2yoApiKey.key()))
        writes.append(S::n2yoApiKey.entry(apiKey));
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
        S::computePassesLocally.entry(form.computePassesLocally),
        S::rigHost.entry(form.rigHost.trimmed()),
        wholeEntry(S::rigPort, form.rigPort),
        S::vfoArrangement.entry(form.vfoArrangement),
        S::uplinkRigHost.entry(form.uplinkRigHost.trimmed()),
        wholeEntry(S::uplinkRigPort, form.uplinkRigPort),
        S::dopplerLinks.entry(form.dopplerLinks),
        wholeEntry(S::dopplerStepLinearHz, form.dopplerStepLinearHz),
        wholeEntry(S::dopplerStepFmHz, form.dopplerStepFmHz),
        S::rotatorHost.entry(form.rotatorHost.trimmed()),
        wholeEntry(S::rotatorPort, form.rotatorPort),
        S::rotatorAzimuthMax.entry(form.rotatorAzimuthMax),
        S::rotatorElevationMax.entry(form.rotatorElevationMax),
        decimalEntry(S::rotatorTolerance, form.rotatorTolerance),
        decimalEntry(S::rotatorParkAzimuth, form.rotatorParkAzimuth),
        decimalEntry(S::rotatorParkElevation, form.rotatorParkElevation),
    });
    return writes;
}

}  // namespace

QCoro::Task<SettingsWriter::Outcome> SettingsWriter::save(SettingsForm form)
{
    QList<SettingsStore::Entry> writes = saveSequence(form);
    SettingsStore& store = SettingsStore::instance();
    if (co_await store.write(writes)) {
        announce(form.darkMode);
        co_return Outcome::Saved;
    }
    // A keyring that refuses the key is no reason to lose the operator's
    // other changes: they are stored without it.
    const QString keyName = Settings::n2yoApiKey.key();
    const bool hadKey = std::any_of(writes.cbegin(), writes.cend(), [&](const auto& e) { return e.key == keyName; });
    if (!hadKey || store.credentials() != SettingsStore::Credentials::Refused)
        co_return Outcome::NotSaved;
    writes.removeIf([&](const SettingsStore::Entry& e) { return e.key == keyName; });
    if (!co_await store.write(writes))
        co_return Outcome::NotSaved;
    announce(form.darkMode);
    co_return Outcome::SavedWithoutKey;
}

QCoro::Task<bool> SettingsWriter::reset()
{
    // A fresh installation's values in place of everything stored.
    const SettingsForm fresh;
    const QList<SettingsStore::Entry> writes = saveSequence(fresh);
    const bool written = co_await SettingsStore::instance().replaceAll(writes);
    if (!written)
        co_return false;
    announce(fresh.darkMode);
    co_return true;
}

void SettingsWriter::announce(bool darkMode)
{
    isDarkMode = darkMode;
    SatelliteSettingsNotifier().notify();
    GridHuntersNotifier().notify();
    LocationSettingsNotifier().notify();
    ThemeNotifier().notify();
}
