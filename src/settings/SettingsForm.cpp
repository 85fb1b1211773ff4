#include "settings/SettingsForm.h"

#include "catalogue/SatelliteData.h"

SettingsForm SettingsForm::load()
{
    namespace S = Settings;
    SettingsForm form;
    form.email = S::defaultEmail.value();
    form.gridLocation = S::defaultGridLocation.value();
    form.callsign = S::defaultCallsign.value();
    form.minPassAngle = S::minPassAngle.value();
    form.computePassesLocally = S::computePassesLocally.value();
    form.apiKey = S::n2yoApiKey.value();
    for (const QString& name : SatelliteData::satelliteNames())
        form.satellitesEnabled.insert(name, S::satellite(name).value());
    form.notificationsEnabled = S::notifEnabled.value();
    form.soundEnabled = S::notifSoundEnabled.value();
    form.vibrationEnabled = S::notifVibrationEnabled.value();
    form.minutesBefore = S::notifMinutesBefore.value();
    form.gridHuntingEnabled = S::gridHuntingEnabled.value();
    form.placeWorkedGrids = S::placeWorkedGrids.value();
    form.placeCoverageCircles = S::placeCoverageCircles.value();
    form.placeGridLines = S::placeGridLines.value();
    form.darkMode = S::darkModeEnabled.value();
    return form;
}
