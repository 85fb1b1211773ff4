#pragma once

#include "qso/QsoRecord.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The statistics card's figures for one calendar year of the log.
struct QsoYearStatistics {
    int year = 0;  // the year shown
    int uniqueStations = 0;
    int uniqueGrids = 0;
    QString furthestGrid = QStringLiteral("N/A");
    double furthestDistanceKm = 0.0;
    std::array<int, 12> monthlyCounts{};  // January first
    int total = 0;
    QList<int> availableYears;  // every year with a contact, ascending
    bool loaded = false;        // false for an empty log, whose card is hidden
};

// Counts over the contacts of one year, each placed by getQsoDateTime.
class QsoStatistics
{
public:
    QsoStatistics() = delete;

    // `records` newest first, as loadQsos gives them. The year shown is the
    // requested one when it has contacts, else the nearest year that has
    // (the earlier of two equally near). The furthest grid compares each
    // record's own myGrid with its grid, square centre to square centre;
    // a record whose squares cannot be read is left out of it.
    static QsoYearStatistics forYear(const QList<QsoRecord>& records, int requestedYear);

    // The largest available year below `year` / the smallest above it.
    static std::optional<int> _getPreviousAvailableYear(const QList<int>& availableYears, int year);
    static std::optional<int> _getNextAvailableYear(const QList<int>& availableYears, int year);
};
