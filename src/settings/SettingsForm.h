#pragma once

#include <QHash>
#include <QString>

// What the settings page hands over to be saved, already validated.
struct SettingsForm {
    QString email;
    QString gridLocation;
    QString callsign;
    double minPassAngle = 0.0;
    QString apiKey;
    QHash<QString, bool> satellitesEnabled;  // by catalogue name; missing = enabled
    bool notificationsEnabled = false;
    bool soundEnabled = true;
    bool vibrationEnabled = true;
    double minutesBefore = 5;
    bool gridHuntingEnabled = false;
    bool placeWorkedGrids = false;
    bool placeCoverageCircles = false;
    bool placeGridLines = false;
    bool darkMode = false;
};
