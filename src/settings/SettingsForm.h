#pragma once

#include "settings/Settings.h"

#include <QHash>
#include <QString>

#include <optional>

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
    // hamlib's daemons and the rotator. Numbers the operator types are kept
    // as typed, so that a refused one stays in its input to be corrected.
    QString rigHost = Settings::rigHost.absent();
    QString rigPort = QString::number(Settings::rigPort.absent());
    QString vfoArrangement = Settings::vfoArrangement.absent();
    QString uplinkRigHost = Settings::uplinkRigHost.absent();
    QString uplinkRigPort = QString::number(Settings::uplinkRigPort.absent());
    QString dopplerLinks = Settings::dopplerLinks.absent();
    QString dopplerStepLinearHz = QString::number(Settings::dopplerStepLinearHz.absent());
    QString dopplerStepFmHz = QString::number(Settings::dopplerStepFmHz.absent());
    QString rotatorHost = Settings::rotatorHost.absent();
    QString rotatorPort = QString::number(Settings::rotatorPort.absent());
    int rotatorAzimuthMax = Settings::rotatorAzimuthMax.absent();
    int rotatorElevationMax = Settings::rotatorElevationMax.absent();
    QString rotatorTolerance = QString::number(Settings::rotatorTolerance.absent());
    QString rotatorParkAzimuth = QString::number(Settings::rotatorParkAzimuth.absent());
    QString rotatorParkElevation = QString::number(Settings::rotatorParkElevation.absent());

    // Needs an open store.
    static SettingsForm load();

    // A typed number as the checks and the save read it: blanks around it
    // ignored, a point or a comma before the decimals; none when it is not one.
    static std::optional<int> wholeNumber(const QString& text);
    static std::optional<double> decimalNumber(const QString& text);
};
