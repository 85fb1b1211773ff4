/*
 * Parses frequency texts into megahertz and formats Doppler-corrected frequencies to three
 * decimals through Doppler.
 */
#include "orbit/DopplerText.h"

#include "orbit/Doppler.h"

#include <cmath>

std::optional<double> DopplerText::megahertz(const QString& frequencyText)
{
    bool ok = false;
    const double value = frequencyText.trimmed().toDouble(&ok);
    // A failed parse, NaN, infinity, zero or a negative value all give none.
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

QString DopplerText::downlink(double megahertz, double rangeRateKmPerSecond)
{
    return QString::number(Doppler::downlink(megahertz, rangeRateKmPerSecond), 'f', 3);
}

QString DopplerText::uplink(double megahertz, double rangeRateKmPerSecond)
{
    return QString::number(Doppler::uplink(megahertz, rangeRateKmPerSecond), 'f', 3);
}
