#pragma once

#include "geo/GeoPoint.h"
#include "n2yo/SatellitePosition.h"

#include <QList>

// Whether the selected satellite's footprint is about to reach the station:
// the footprint's edge distance now and over the next five minutes in steps
// of 15 s, on the predictor's sinusoid.
class FootprintPassCheck
{
public:
    FootprintPassCheck() = delete;

    static constexpr double kmPerDegree = 111.0;
    static constexpr double alertAlways = 30.0;  // km; within this, alert whatever the heading
    static constexpr double alertWhenApproaching = 80.0;
    static constexpr double keepWhileApproaching = 200.0;

    enum class Change { None, Start, Stop };

    struct Result {
        double edgeNow = 0.0;     // km; negative inside the footprint
        QList<double> edgeAhead;  // km at 15, 30, ... 300 s
        double minimumAhead = 0.0;
        bool approaching = false;
        Change change = Change::None;
    };

    // Feeds the sample to the predictor first, as every check does.
    static Result check(GeoPoint device, const SatellitePosition& sample, bool alertActive);
    // The start and stop rule alone: an active alert stays on while the
    // satellite approaches within 200 km of its edge.
    static Change decide(double minimumAhead, double edgeNow, bool approaching, bool alertActive);
};
