#pragma once

#include <QString>

#include <optional>

// Doppler-corrected frequencies as the pass details and the map panel show
// them, from the frequency texts of the satellites' radio defaults.
class DopplerText
{
public:
    DopplerText() = delete;

    // A radio default's frequency ("145.990", in MHz) as a number. None for
    // "N/A", an empty text or anything else that is not a positive number:
    // no Doppler line is better than one computed from a guess.
    static std::optional<double> megahertz(const QString& frequencyText);

    // "437.809": MHz with three decimals (1 kHz, the step FM radios tune
    // in). The range rate is positive while the satellite recedes, as
    // Doppler takes it: a downlink reads above nominal at AOS and below at
    // LOS, an uplink the other way round.
    static QString downlink(double megahertz, double rangeRateKmPerSecond);
    static QString uplink(double megahertz, double rangeRateKmPerSecond);
};
