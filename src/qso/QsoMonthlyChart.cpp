/*
 * Builds the monthly chart's columns from one year's counts: it chooses how many months appear,
 * scales every height to the largest count among them and flags the placeholder month.
 */
#include "qso/QsoMonthlyChart.h"

#include <algorithm>

QList<QsoMonthlyBar> QsoMonthlyChart::bars(const QsoYearStatistics& statistics, QDate today)
{
    const bool currentYear = statistics.year == today.year();
    const int placeholderMonth = currentYear ? today.month() + 1 : 0;  // 13 in December: none
    const int shown = currentYear ? std::min(today.month() + 1, 12) : 12;

    int scale = 0;
    for (int month = 1; month <= shown; ++month)
        scale = std::max(scale, statistics.monthlyCounts[month - 1]);
    // A year whose shown months all count zero still divides by 1, so each of its bars gets
    // minBarHeight.
    scale = std::max(scale, 1);

    QList<QsoMonthlyBar> bars;
    for (int month = 1; month <= shown; ++month) {
        const int count = statistics.monthlyCounts[month - 1];
        const bool placeholder = month == placeholderMonth;
        bars.append({month, count, std::clamp(double(count) / scale * maxBarHeight, minBarHeight, maxBarHeight),
                     count > 0 || placeholder, placeholder});
    }
    return bars;
}
