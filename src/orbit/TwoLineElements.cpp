#include "orbit/TwoLineElements.h"

#include <cmath>

namespace {
constexpr double millisecondsPerDay = 86400000.0;
constexpr double julianDate1970 = 2440587.5;
constexpr double julianDate1950 = 2433281.5;
} // namespace

QDateTime TwoLineElements::epoch() const
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(epochUnixMilliseconds)), Qt::UTC);
}

double TwoLineElements::ageInDays(const QDateTime& now) const
{
    return (double(now.toMSecsSinceEpoch()) - epochUnixMilliseconds) / millisecondsPerDay;
}

double TwoLineElements::epochDaysSince1950() const
{
    // Through a Julian date held in one double, as the published element
    // sets' reference software carries the epoch: that rounds it to about
    // 40 µs, which moves a highly eccentric orbit's lunar-solar terms by
    // millimetres, so the rounding is part of the model.
    const double julianDate = julianDate1970 + epochUnixMilliseconds / millisecondsPerDay;
    return julianDate - julianDate1950;
}
