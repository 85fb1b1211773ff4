#pragma once

#include <QString>

// How old an element set is, in the words the pass cards and the map panel
// use. Past a fortnight the SGP4 model drifts by tens of kilometres for a
// low satellite, enough to move AOS and LOS by a minute or more, so older
// sets are flagged as stale rather than hidden.
class ElementAge
{
public:
    ElementAge() = delete;

    static constexpr double staleAfterDays = 14;

    // Days from the element set's epoch to now (TwoLineElements::ageInDays)
    // as "Elements 1.4 days old", with " (stale)" added past staleAfterDays.
    // A set dated after now (a computer clock set behind) reads
    // "Elements dated 0.3 days ahead".
    static QString text(double days);
    static bool isStale(double days);
};
