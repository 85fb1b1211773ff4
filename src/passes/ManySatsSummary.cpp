/*
 * Derives the summary figures from the shown passes by grouping them per satellite in the Many
 * Sats page context, and formats each figure as its display line.
 */
#include "passes/ManySatsSummary.h"

#include "catalogue/SatelliteData.h"
#include "passes/PassPageContext.h"
#include "passes/SatellitePassGroups.h"

ManySatsSummary ManySatsSummary::of(const QList<PassRecord>& passes, int enabledSatellites)
{
    ManySatsSummary summary;
    summary.totalPasses = int(passes.size());
    const SatellitePassGroups grouped(passes, PassPageContext(PassPageKind::ManySats));
    summary.uniqueSatellites = int(grouped.groups().size());
    // Counts in first-pass order A=2, B=3, C=3 make C most active. With no groups, mostActive
    // stays none.
    qsizetype highest = 0;
    // Groups come in the order of their first pass, so ">=" lets the later
    // of two equal counts win.
    for (const SatellitePassGroups::Group& group : grouped.groups()) {
        if (group.passes.size() >= highest) {
            highest = group.passes.size();
            summary.mostActive = group.name;
        }
    }
    // Only below enabledLineBelow (10): five enabled gives "Enabled Satellites: 5/N", where N is
    // the catalogue's satellite count.
    if (enabledSatellites < enabledLineBelow)
        summary.enabledLine = QStringLiteral("Enabled Satellites: %1/%2")
                                  .arg(enabledSatellites)
                                  .arg(SatelliteData::satelliteNames().size());
    return summary;
}

QString ManySatsSummary::header()
{
    return QStringLiteral("<<<  Summary  >>>");
}

QString ManySatsSummary::totalPassesText() const
{
    return QStringLiteral("Total Passes: ") + QString::number(totalPasses);
}

QString ManySatsSummary::uniqueSatellitesText() const
{
    return QStringLiteral("Unique Satellites: ") + QString::number(uniqueSatellites);
}

std::optional<QString> ManySatsSummary::mostActiveText() const
{
    if (!mostActive)
        return std::nullopt;
    return QStringLiteral("Most Active: ") + *mostActive;
}
