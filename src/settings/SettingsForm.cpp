/*
 * Fills a SettingsForm from the open store and parses the numbers the operator types. load() reads
 * each field through its table entry, so an absent value arrives as the default and an
 * out-of-range one already brought into range. Ports, steps and rotator numbers are turned into
 * text because the form keeps those fields as typed. The two parsers are how the checks and the
 * save read such texts back.
 */
#include "settings/SettingsForm.h"

#include "catalogue/SatelliteData.h"

#include <QLocale>

#include <cmath>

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
    // Every catalogue satellite gets an explicit entry, so after a load the map does not depend on
    // the missing-means-enabled rule.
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
    form.rigHost = S::rigHost.value();
    form.rigPort = QString::number(S::rigPort.value());
    form.vfoArrangement = S::vfoArrangement.value();
    form.uplinkRigHost = S::uplinkRigHost.value();
    form.uplinkRigPort = QString::number(S::uplinkRigPort.value());
    form.dopplerLinks = S::dopplerLinks.value();
    form.dopplerStepLinearHz = QString::number(S::dopplerStepLinearHz.value());
    form.dopplerStepFmHz = QString::number(S::dopplerStepFmHz.value());
    form.rotatorHost = S::rotatorHost.value();
    form.rotatorPort = QString::number(S::rotatorPort.value());
    form.rotatorAzimuthMax = S::rotatorAzimuthMax.value();
    form.rotatorElevationMax = S::rotatorElevationMax.value();
    form.rotatorTolerance = QString::number(S::rotatorTolerance.value());
    form.rotatorParkAzimuth = QString::number(S::rotatorParkAzimuth.value());
    form.rotatorParkElevation = QString::number(S::rotatorParkElevation.value());
    return form;
}

std::optional<int> SettingsForm::wholeNumber(const QString& text)
{
    bool ok = false;
    // The C locale makes parsing independent of the user's language; " 4532 " gives 4532, while
    // "45x" gives none.
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> SettingsForm::decimalNumber(const QString& text)
{
    QString typed = text.trimmed();
    // Every comma becomes a point, so "5,5" reads as 5.5 but "1,234.5" turns into "1.234.5" and is
    // refused.
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(typed, &ok);
    // A parsed infinity is refused along with non-numbers, so no non-finite value reaches the
    // checks or the save.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}
