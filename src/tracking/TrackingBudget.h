#pragma once

#include <QString>

#include <optional>

// What tracking through N2YO costs against what is left of the day's
// requests. Positions cost a request per satellite about once a minute, so
// the default selection spends a day's budget in a quarter of an hour; the
// operator hears so before tracking starts, not at 80 %.
class TrackingBudget
{
public:
    // An evening at the map: tracking that would spend the rest of the day's
    // requests sooner asks first.
    static constexpr int sessionMinutes = 120;

    struct Shortfall {
        int satellites = 0;
        int requestsPerHour = 0;
        qint64 remaining = 0;
        int minutesLeft = 0;
    };

    // Null when the remaining requests carry the satellites for a session.
    static std::optional<Shortfall> check(int satellites, qint64 remainingToday);
    static QString text(const Shortfall& shortfall);
};
