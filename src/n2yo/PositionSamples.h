#pragma once

#include "n2yo/SatellitePosition.h"

#include <QDateTime>
#include <QList>

#include <optional>

// The place of a satellite at a moment, from the service's one-second
// samples (in time order). Between two samples it lies on the straight line
// between them (a low satellite moves 7 km in a second, so the chord is
// metres from the orbit), which lets a marker move smoothly instead of
// jumping once a second; outside the samples it is the nearest one within
// `windowMs`.
class PositionSamples
{
public:
    // Samples further apart (unusable ones were left out between them) are
    // not joined: the line would cut across the orbit.
    static constexpr qint64 maximumGapMs = 5000;

    static std::optional<SatellitePosition> at(const QList<SatellitePosition>& samples, const QDateTime& moment,
                                               qint64 windowMs);
};
