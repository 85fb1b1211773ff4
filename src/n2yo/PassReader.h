#pragma once

#include "n2yo/PassRecord.h"

#include <QDateTime>

#include <optional>

// The readers every pass view and export uses on a PassRecord. None fails: a
// value that is missing or of another kind gives no value (or the empty text),
// and so does an azimuth outside 0 … 360 or an elevation outside -90 … 90.
class PassReader
{
public:
    struct Azimuths {
        std::optional<double> aos;
        std::optional<double> los;
    };

    // The value of the first key in the list that is present, else a null QVariant.
    static QVariant getPassValue(const PassRecord& record, const QStringList& keys);

    // The stored start and end texts, for the formatters that show a text they
    // cannot parse as it stands; empty when absent or not text.
    static std::optional<QString> getPassStartText(const PassRecord& record);
    static std::optional<QString> getPassEndText(const PassRecord& record);

    // Start and end parsed as ISO-8601 (a "Z" suffix is UTC, none is local time).
    static std::optional<QDateTime> getPassStartTime(const PassRecord& record);
    static std::optional<QDateTime> getPassEndTime(const PassRecord& record);
    // The compass dialog's pass time: "startUTC", "start_utc", "aos", "start".
    static std::optional<QDateTime> getCompassPassTime(const PassRecord& record);

    // "One Sat": `satellite` first (a map: its `name`; a string: itself), then
    // `satellite_name` when it is a string, else the empty text.
    static QString getSatelliteName(const PassRecord& record);
    // "Many Sats" and the timeline: `satellite_name` (any value, as text) first,
    // then as getSatelliteName.
    static QString getSatelliteNameManySats(const PassRecord& record);

    // The largest elevation of `pass` → `az_el_time` when that list exists,
    // answered only above 0.0; without such a list, the first elevation key.
    static std::optional<double> getMaxElevation(const PassRecord& record);
    // Element [0] of the first and of the last entry of `pass` → `az_el_time`.
    static Azimuths getAosLosAzimuth(const PassRecord& record);
    // The `pass` → `az_el_time` list, when `pass` is a map and it is a list.
    static std::optional<QVariantList> getAzElTime(const PassRecord& record);

    // Azimuth and elevation of one `az_el_time` sample; an entry that is no
    // number stays empty.
    struct SkyPoint {
        std::optional<double> azimuth;
        std::optional<double> elevation;
    };
    // The points of the samples that are lists of at least [azimuth,
    // elevation]; other samples are skipped.
    static QList<SkyPoint> skyPoints(const QVariantList& samples);

    // A number of any numeric kind (not a bool, not a text).
    static std::optional<double> numberOf(const QVariant& value);
    static std::optional<QDateTime> parseIsoDateTime(const QVariant& value);
};
