#include "settings/SettingsWriter.h"

#include "core/GlobalData.h"
#include "catalogue/SatelliteData.h"
#include "settings/ChangeNotifier.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

#include <cmath>

namespace K = SettingsKeys;

namespace {

// One write of the save sequence, typed by the value it carries.
QCoro::Task<bool> writeValue(QString key, QVariant value)
{
    auto& s = SettingsStore::instance();
    switch (value.typeId()) {
    case QMetaType::Bool: co_return co_await s.setBool(key, value.toBool());
    case QMetaType::LongLong: co_return co_await s.setInt(key, value.toLongLong());
    case QMetaType::Double: co_return co_await s.setDouble(key, value.toDouble());
    default: co_return co_await s.setString(key, value.toString());
    }
}

QList<QPair<QString, QVariant>> saveSequence(const SettingsForm& form)
{
    QList<QPair<QString, QVariant>> writes{
        {K::defaultEmail, form.email.trimmed()},
        {K::defaultGridLocation, form.gridLocation.trimmed()},
        {K::defaultCallsign, form.callsign.trimmed().toUpper()},
        {K::minPassAngle, form.minPassAngle},
        {K::n2yoApiKey, form.apiKey.trimmed()},
    };
    for (const QString& name : SatelliteData::satelliteNames())
        writes.append({K::satellitePrefix + name, form.satellitesEnabled.value(name, true)});
    writes.append({
        {K::notifEnabled, form.notificationsEnabled},
        {K::notifSoundEnabled, form.soundEnabled},
        {K::notifVibrationEnabled, form.vibrationEnabled},
        {K::notifMinutesBefore, qint64(std::trunc(form.minutesBefore))},
        {K::gridHuntingEnabled, form.gridHuntingEnabled},
        {K::placeWorkedGrids, form.placeWorkedGrids},
        {K::placeCoverageCircles, form.placeCoverageCircles},
        {K::placeGridLines, form.placeGridLines},
        {K::darkModeEnabled, form.darkMode},
    });
    return writes;
}

}  // namespace

QCoro::Task<bool> SettingsWriter::save(SettingsForm form)
{
    const bool opened = co_await SettingsStore::instance().open();
    if (!opened)
        co_return false;
    const auto writes = saveSequence(form);
    for (const auto& [key, value] : writes) {
        const bool written = co_await writeValue(key, value);
        if (!written)
            co_return false;
    }
    isDarkMode = form.darkMode;
    notifyAll();
    co_return true;
}

QCoro::Task<bool> SettingsWriter::reset()
{
    auto& s = SettingsStore::instance();
    const bool opened = co_await s.open();
    if (!opened)
        co_return false;
    const bool cleared = co_await s.clear();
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
