/*
 * Computes one year's statistics from the log in two passes. The first places every record by
 * getQsoDateTime to collect the years present and settle which year is shown. The second counts
 * that year's contacts, distinct callsigns and four-character squares, and tracks the furthest
 * distance. The year-stepping helpers search the year list for the nearest neighbours of a year.
 */
#include "qso/QsoStatistics.h"

#include "geo/FourCharGrid.h"
#include "geo/GeoError.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>

namespace {

int nearestYear(const QList<int>& ascendingYears, int requested)
{
    // forYear calls this only once the year list is non-empty, as first() requires; for example, a
    // request for 2022 with years 2020 and 2024 keeps 2020.
    int best = ascendingYears.first();
    for (int year : ascendingYears) {
        // Strictly nearer only: of two equally near years the earlier, met
        // first, stays.
        if (std::abs(year - requested) < std::abs(best - requested))
            best = year;
    }
    return best;
}

}  // namespace

QsoYearStatistics QsoStatistics::forYear(const QList<QsoRecord>& records, int requestedYear)
{
    QsoYearStatistics stats;
    stats.year = requestedYear;
    // An empty log keeps the requested year, zero counts and loaded false.
    if (records.isEmpty())
        return stats;

    QList<QsoDateTime> when;
    when.reserve(records.size());
    QSet<int> years;
    for (const QsoRecord& record : records) {
        // Each record's date is computed once here and reused by the second pass through the same
        // index.
        when.append(record.getQsoDateTime());
        years.insert(when.last().date().year());
    }
    stats.availableYears = QList<int>(years.begin(), years.end());
    std::sort(stats.availableYears.begin(), stats.availableYears.end());
    stats.year = years.contains(requestedYear) ? requestedYear : nearestYear(stats.availableYears, requestedYear);
    stats.loaded = true;

    QSet<QString> stations;
    QSet<QString> squares;
    bool haveFurthest = false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (when[i].date().year() != stats.year)
            continue;
        const QsoRecord& record = records[i];
        ++stats.total;
        ++stats.monthlyCounts[when[i].date().month() - 1];
        // Callsigns are counted case-insensitively by upper-casing them, and an empty callsign is
        // not a station.
        if (!record.callsign.isEmpty())
            stations.insert(record.callsign.toUpper());

        const QString grid = record.grid.trimmed().toUpper();
        // A grid shorter than four characters after trimming counts toward neither unique grids
        // nor the furthest distance; a longer one counts by its first four, so "fn31pr" counts as
        // FN31.
        if (grid.size() < 4)
            continue;
        squares.insert(grid.first(4));
        const QString myGrid = record.myGrid.trimmed().toUpper();
        if (myGrid.size() < 4)
            continue;
        double distance = 0.0;
        try {
            distance = FourCharGrid::_calculateGridDistance(myGrid, grid);
        } catch (const GeoError&) {
            // A GeoError skips only the distance; the record's square has already been counted.
            continue;
        }
        // The newest qualifying contact names the grid until a strictly
        // greater distance replaces it.
        if (!haveFurthest || distance > stats.furthestDistanceKm) {
            haveFurthest = true;
            stats.furthestGrid = grid.first(4);
            stats.furthestDistanceKm = distance;
        }
    }
    stats.uniqueStations = int(stations.size());
    stats.uniqueGrids = int(squares.size());
    return stats;
}

std::optional<int> QsoStatistics::_getPreviousAvailableYear(const QList<int>& availableYears, int year)
{
    std::optional<int> previous;
    for (int candidate : availableYears) {
        // The list need not be sorted for this to work; the answer is none when no year lies
        // below.
        if (candidate < year && (!previous || candidate > *previous))
            previous = candidate;
    }
    return previous;
}

std::optional<int> QsoStatistics::_getNextAvailableYear(const QList<int>& availableYears, int year)
{
    std::optional<int> next;
    for (int candidate : availableYears) {
        if (candidate > year && (!next || candidate < *next))
            next = candidate;
    }
    return next;
}
