#pragma once

#include "settings/Settings.h"

#include <QHash>
#include <QString>

// Everything the settings page edits. A default-built form holds the values
// of a fresh installation (what a reset writes); load() reads the stored
// values, field for field what SettingsWriter::save() writes.
struct SettingsForm {
    QString email = Settings::defaultEmail.absent();
    QString gridLocation = Settings::defaultGridLocation.absent();
    QString callsign = Settings::defaultCallsign.absent();
    double minPassAngle = Settings::minPassAngle.absent();
    bool computePassesLocally = Settings::computePassesLocally.absent();
    QString apiKey = Settings::n2yoApiKey.absent();
    QHash<QString, bool> satellitesEnabled;  // by catalogue name; missing = enabled
    bool notificationsEnabled = Settings::notifEnabled.absent();
    bool soundEnabled = Settings::notifSoundEnabled.absent();
    bool vibrationEnabled = Settings::notifVibrationEnabled.absent();
    double minutesBefore = Settings::notifMinutesBefore.absent();
    bool gridHuntingEnabled = Settings::gridHuntingEnabled.absent();
    bool placeWorkedGrids = Settings::placeWorkedGrids.absent();
    bool placeCoverageCircles = Settings::placeCoverageCircles.absent();
    bool placeGridLines = Settings::placeGridLines.absent();
    bool darkMode = Settings::darkModeEnabled.absent();

    // Needs an open store.
    static SettingsForm load();
};
