#pragma once

#include "n2yo/PassRecord.h"

#include <QList>
#include <QString>

#include <optional>

// The figures of the "Many Sats" summary block for the shown passes.
struct ManySatsSummary {
    int totalPasses = 0;
    int uniqueSatellites = 0;
    // The satellite with the most passes; among equal counts the one whose
    // first pass comes latest in the list. None when no pass has a name.
    std::optional<QString> mostActive;
    // "Enabled Satellites: 5/50" while fewer than ten satellites are enabled.
    std::optional<QString> enabledLine;

    static constexpr int enabledLineBelow = 10;

    static ManySatsSummary of(const QList<PassRecord>& passes, int enabledSatellites);

    static QString header();  // "<<<  Summary  >>>"
    QString totalPassesText() const;
    QString uniqueSatellitesText() const;
    std::optional<QString> mostActiveText() const;
};
