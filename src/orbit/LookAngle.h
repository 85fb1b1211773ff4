#pragma once

// Where a satellite stands as seen from a station.
struct LookAngle {
    double azimuth = 0;   // degrees from north through east, 0 <= az < 360
    double elevation = 0; // degrees above the horizon
    double rangeKm = 0;
    double rangeRateKmPerSecond = 0; // positive while the satellite recedes
};
