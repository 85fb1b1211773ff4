#pragma once

#include <QString>

// One satellite's default radio details, shown and stored as text exactly as
// listed; "N/A" stands where a value does not apply (no tone, no uplink).
// tx is the operator's uplink, rx the downlink; frequencies are in MHz.
struct SatelliteDefaults {
    QString mode;
    QString tone;
    QString txBand;
    QString txFreq;
    QString rxBand;
    QString rxFreq;

    bool operator==(const SatelliteDefaults&) const = default;
};
