/*
 * Names every preference-store key as a compile-time Latin-1 string, together with the default
 * addresses of the outside services and the test of which keys hold credentials. Callers pass
 * these views wherever the store takes a QString, so each spelling must match what settings files
 * already hold. A renamed key reads as absent in files written under its old name, and its old
 * entry stays in the file.
 */
#pragma once

#include <QLatin1StringView>

// Every key of the preference store, spelled as stored.
namespace SettingsKeys {
inline constexpr QLatin1StringView defaultGridLocation{"default_grid_location"};
inline constexpr QLatin1StringView defaultCallsign{"default_callsign"};
inline constexpr QLatin1StringView defaultEmail{"default_email"};
inline constexpr QLatin1StringView n2yoApiKey{"n2yo_api_key"};
inline constexpr QLatin1StringView minPassAngle{"min_pass_angle"};
// Only a prefix: a satellite's key is this followed by its catalogue name, so "ISS" is stored
// under "sat_ISS".
inline constexpr QLatin1StringView satellitePrefix{"sat_"};
inline constexpr QLatin1StringView notifEnabled{"notif_enabled"};
inline constexpr QLatin1StringView notifSoundEnabled{"notif_sound_enabled"};
inline constexpr QLatin1StringView notifVibrationEnabled{"notif_vibration_enabled"};
inline constexpr QLatin1StringView notifMinutesBefore{"notif_minutes_before"};
inline constexpr QLatin1StringView gridHuntingEnabled{"grid_hunting_enabled"};
inline constexpr QLatin1StringView placeWorkedGrids{"place_worked_grids"};
inline constexpr QLatin1StringView placeCoverageCircles{"place_coverage_circles"};
inline constexpr QLatin1StringView placeGridLines{"place_grid_lines"};
inline constexpr QLatin1StringView darkModeEnabled{"dark_mode_enabled"};
inline constexpr QLatin1StringView firstTimeLaunch{"first_time_launch"};
inline constexpr QLatin1StringView apiHitCounter{"api_hit_counter"};
inline constexpr QLatin1StringView lastResetDate{"last_reset_date"};
inline constexpr QLatin1StringView lastApiKey{"last_api_key"};
inline constexpr QLatin1StringView usedApiKeysToday{"used_api_keys_today"};
inline constexpr QLatin1StringView scheduledNotifications{"scheduled_notifications"};
inline constexpr QLatin1StringView gridLocation{"grid_location"};

// Outside services. Preferences so that tests can point them at loopback
// servers; the defaults are the public services.
inline constexpr QLatin1StringView n2yoBaseUrl{"n2yo_base_url"};
inline constexpr QLatin1StringView tileUrlLight{"tile_url_light"};
inline constexpr QLatin1StringView tileUrlDark{"tile_url_dark"};
inline constexpr QLatin1StringView supportEmail{"support_email"};
inline constexpr QLatin1StringView defaultN2yoBaseUrl{"https://api.n2yo.com"};
inline constexpr QLatin1StringView defaultTileUrlLight{"https://tile.openstreetmap.org/{z}/{x}/{y}.png"};
inline constexpr QLatin1StringView defaultTileUrlDark{
    "https://{s}.basemaps.cartocdn.com/dark_all/{z}/{x}/{y}.png"};
inline constexpr QLatin1StringView defaultSupportEmail{"support@orbiqa.app"};

// Keys whose values are credentials: kept in the keychain, not the file.
inline bool isCredential(QStringView key)
{
    // An exact, case-sensitive match against three keys: satellite and calibration keys never
    // count, and neither would "N2YO_API_KEY".
    return key == n2yoApiKey || key == lastApiKey || key == usedApiKeysToday;
}
}  // namespace SettingsKeys
