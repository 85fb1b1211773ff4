#pragma once

#include "n2yo/PassRecord.h"
#include "orbit/PassFinder.h"
#include "orbit/TwoLineElements.h"

#include <QDateTime>

#include <optional>

// A computed pass as the record the N2YO answers give: times to the whole
// second (as the service sends them), the rise and set azimuths at
// elevation 0 in the sky samples, the culmination between them. Two keys
// only computed passes carry: the epoch of the elements they came from and
// the range rates at rise, culmination and set, which the service's answers
// cannot give (the cards show the elements' age, the details Doppler).
class LocalPassRecord
{
public:
    LocalPassRecord() = delete;

    static const QString elementsEpochKey;
    static const QString rangeRateKey;

    // km/s, positive while the satellite recedes.
    struct RangeRates {
        double aos = 0;
        double culmination = 0;
        double los = 0;
    };

    static PassRecord of(const PassFinder::Pass& pass, const QString& satelliteName, const TwoLineElements& elements);

    // None for a record from N2YO, or one whose values do not read.
    static std::optional<QDateTime> elementsEpoch(const PassRecord& record);
    static std::optional<RangeRates> rangeRates(const PassRecord& record);
};
