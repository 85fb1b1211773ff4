#pragma once

#include "catalogue/SatelliteDefaults.h"
#include "n2yo/PassRecord.h"
#include "passes/PassPageContext.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Everything a pass card shows, read once from its record. Only the
// time-until text changes while the card is shown; it is computed from
// `startMsecs` on every tick.
struct PassCardModel {
    QString passNumber;                       // "Pass #3"
    QString satelliteName;                    // the page's reader; may be empty
    std::optional<QString> maxElevationChip;  // "Max: 45.3°"
    QString quality;                          // "Excellent" … "Unknown"
    std::optional<qint64> startMsecs;         // AOS since 1970 UTC, none when unreadable

    std::optional<double> aosAzimuth;
    std::optional<double> losAzimuth;
    QString aosTime;       // local HH:MM:SS
    QString aosDirection;  // "123.4° SE"
    QString losTime;
    QString losDirection;
    QString date;      // local date of the start
    QString duration;  // "9m 41s"

    // Radio details of the named satellite; none without a name or a row.
    std::optional<SatelliteDefaults> radio;

    // Epoch of the elements a pass computed on this computer came from;
    // none for passes from N2YO.
    std::optional<qint64> elementsEpochMsecs;

    static PassCardModel from(const PassRecord& record, int index, const PassPageContext& page);

    QString timeUntil(qint64 nowMsecs) const;
    // "TX: …", "RX: …", "Mode: …", "Tone: …"; empty without radio details.
    QStringList radioTexts() const;
    // Days from the elements' epoch to now; none without an elements epoch.
    std::optional<double> elementAgeDays(qint64 nowMsecs) const;
};
