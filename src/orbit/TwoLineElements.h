#pragma once

#include <QDateTime>
#include <QString>

// One element set as published in the two-line format, in the units of the
// format (degrees, revolutions per day), with its epoch as a point in UTC.
struct TwoLineElements {
    int catalogueNumber = 0;
    QString internationalDesignator;
    // Milliseconds since 1970-01-01 00:00 UTC, with the fraction the epoch
    // field carries (it resolves about a microsecond).
    double epochUnixMilliseconds = 0;
    double meanMotionDot = 0;  // rev/day², as printed (already halved)
    double meanMotionDDot = 0; // rev/day³, as printed (already divided by 6)
    double bstar = 0;          // 1/earth radii
    double inclinationDegrees = 0;
    double rightAscensionDegrees = 0;
    double eccentricity = 0;
    double argumentOfPerigeeDegrees = 0;
    double meanAnomalyDegrees = 0;
    double meanMotionRevolutionsPerDay = 0;
    int revolutionNumber = 0;
    int elementSetNumber = 0;

    QDateTime epoch() const;
    // Days from the epoch to `now`; negative for elements that lie ahead.
    double ageInDays(const QDateTime& now) const;
    // Days since 1949-12-31 00:00 UTC, the origin of the propagator's
    // lunar-solar and sidereal-time formulas.
    double epochDaysSince1950() const;
};
