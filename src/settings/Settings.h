#pragma once

#include "settings/Setting.h"

#include <QString>
#include <QStringList>

#include <limits>

// The settings table: every key of the preference store with its type and
// the value a reader gets while it is absent. Code reads and writes settings
// only through these entries, e.g. Settings::darkModeEnabled.value() or
// co_await Settings::firstTimeLaunch.write(false); a new setting is one more
// line here.
namespace Settings {

// The operator's details.
// Text limits are generous for the field (a locator or a coordinate pair, a
// callsign with prefix and suffix, an address, an API key).
inline const Setting<QString> defaultGridLocation{QStringLiteral("default_grid_location"), QString(), 64};
inline const Setting<QString> defaultCallsign{QStringLiteral("default_callsign"), QString(), 32};
inline const Setting<QString> defaultEmail{QStringLiteral("default_email"), QString(), 254};
inline const Setting<QString> n2yoApiKey{QStringLiteral("n2yo_api_key"), QString(), 128};
inline const Setting<double> minPassAngle{QStringLiteral("min_pass_angle"), 0.0, 0.0, 90.0};
// Passes computed on this computer from element sets instead of asked of N2YO.
inline const Setting<bool> computePassesLocally{QStringLiteral("compute_passes_locally"), false};

// Pass reminders.
inline const Setting<bool> notifEnabled{QStringLiteral("notif_enabled"), false};
inline const Setting<bool> notifSoundEnabled{QStringLiteral("notif_sound_enabled"), true};
inline const Setting<bool> notifVibrationEnabled{QStringLiteral("notif_vibration_enabled"), true};
inline const Setting<int> notifMinutesBefore{QStringLiteral("notif_minutes_before"), 5, 1, 240};
inline const Setting<QStringList> scheduledNotifications{QStringLiteral("scheduled_notifications"), QStringList()};

// Map and look.
inline const Setting<bool> gridHuntingEnabled{QStringLiteral("grid_hunting_enabled"), false};
inline const Setting<bool> placeWorkedGrids{QStringLiteral("place_worked_grids"), false};
inline const Setting<bool> placeCoverageCircles{QStringLiteral("place_coverage_circles"), false};
inline const Setting<bool> placeGridLines{QStringLiteral("place_grid_lines"), false};
inline const Setting<bool> darkModeEnabled{QStringLiteral("dark_mode_enabled"), false};

// Operating a pass: hamlib's network daemons for the radio (rigctld) and
// the rotator (rotctld). The uplink radio is used only when the VFO
// arrangement is "two_radios".
inline const Setting<QString> rigHost{QStringLiteral("rig_host"), QStringLiteral("127.0.0.1"), 253};
inline const Setting<int> rigPort{QStringLiteral("rig_port"), 4532, 1, 65535};
inline const Setting<QString> uplinkRigHost{QStringLiteral("uplink_rig_host"), QStringLiteral("127.0.0.1"), 253};
inline const Setting<int> uplinkRigPort{QStringLiteral("uplink_rig_port"), 4534, 1, 65535};
// "split", "satellite_mode", "two_vfos" or "two_radios".
inline const Setting<QString> vfoArrangement{QStringLiteral("vfo_arrangement"), QStringLiteral("split"), 32};
// The radio is retuned when the correction has moved by more than this.
inline const Setting<int> dopplerStepLinearHz{QStringLiteral("doppler_step_linear_hz"), 10, 1, 10000};
inline const Setting<int> dopplerStepFmHz{QStringLiteral("doppler_step_fm_hz"), 100, 1, 10000};
// "both", "uplink" or "downlink".
inline const Setting<QString> dopplerLinks{QStringLiteral("doppler_links"), QStringLiteral("both"), 16};
inline const Setting<QString> rotatorHost{QStringLiteral("rotator_host"), QStringLiteral("127.0.0.1"), 253};
inline const Setting<int> rotatorPort{QStringLiteral("rotator_port"), 4533, 1, 65535};
// 360 or 450; 90 or 180.
inline const Setting<int> rotatorAzimuthMax{QStringLiteral("rotator_azimuth_max"), 360, 360, 450};
inline const Setting<int> rotatorElevationMax{QStringLiteral("rotator_elevation_max"), 90, 90, 180};
inline const Setting<double> rotatorTolerance{QStringLiteral("rotator_tolerance"), 5.0, 0.1, 45.0};
inline const Setting<double> rotatorParkAzimuth{QStringLiteral("rotator_park_azimuth"), 0.0, 0.0, 450.0};
inline const Setting<double> rotatorParkElevation{QStringLiteral("rotator_park_elevation"), 0.0, 0.0, 180.0};

// Small state kept between runs.
inline const Setting<bool> firstTimeLaunch{QStringLiteral("first_time_launch"), true};
inline const Setting<qint64> apiHitCounter{QStringLiteral("api_hit_counter"), 0, 0, std::numeric_limits<qint64>::max()};
inline const Setting<QString> lastResetDate{QStringLiteral("last_reset_date"), QString()};
inline const Setting<QString> lastApiKey{QStringLiteral("last_api_key"), QString()};
inline const Setting<QStringList> usedApiKeysToday{QStringLiteral("used_api_keys_today"), QStringList()};
inline const Setting<QString> gridLocation{QStringLiteral("grid_location"), QString()};

// Outside services: settings so that tests can point them at loopback
// servers; absent means the public services.
inline const Setting<QString> n2yoBaseUrl{QStringLiteral("n2yo_base_url"), QStringLiteral("https://api.n2yo.com")};
inline const Setting<QString> tileUrlLight{QStringLiteral("tile_url_light"),
                                           QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png")};
inline const Setting<QString> tileUrlDark{QStringLiteral("tile_url_dark"),
                                          QStringLiteral("https://{s}.basemaps.cartocdn.com/dark_all/{z}/{x}/{y}.png")};
inline const Setting<QString> supportEmail{QStringLiteral("support_email"), QStringLiteral("support@orbiqa.app")};

// Whether a catalogue satellite is offered: "sat_" + its name, enabled unless
// stored false.
Setting<bool> satellite(const QString& name);
// The enabled catalogue satellites, in catalogue order.
QStringList enabledSatellites();
// The operator's calibration of a satellite's downlink in one mode (Hz added
// to the listed frequency): "cal_" + name + "_" + mode.
Setting<double> calibrationHz(const QString& satelliteName, const QString& mode);

// Keys whose values are credentials: kept in the keychain, not the file.
bool isCredential(QStringView key);
QStringList credentialKeys();

}  // namespace Settings
