#pragma once

#include "qso/QsoStatistics.h"

#include <QDate>
#include <QList>

// One column of the statistics card's monthly chart.
struct QsoMonthlyBar {
    int month = 1;  // 1 to 12
    int count = 0;
    double height = 0.0;       // in layout units, 2 to 50
    bool showsCount = false;   // the number above the bar; else an empty gap
    bool placeholder = false;  // the month after the current one: grey, its name in normal weight

    friend bool operator==(const QsoMonthlyBar&, const QsoMonthlyBar&) = default;
};

// The chart's columns as numbers, so the page only paints them.
class QsoMonthlyChart
{
public:
    QsoMonthlyChart() = delete;

    static constexpr double maxBarHeight = 50.0;
    static constexpr double minBarHeight = 2.0;

    // In the current year (of `today`, the local date) January up to the
    // month after the current one, which stands as a placeholder; in any
    // other year all twelve. Heights scale to the largest count shown.
    static QList<QsoMonthlyBar> bars(const QsoYearStatistics& statistics, QDate today);
};
