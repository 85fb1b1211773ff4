/*
 * Builds the pass details dialog: a title, then five fixed rows read through PassReader and
 * formatted by PassFormat. Radio rows follow when SatelliteDefaultsData knows the pass's display
 * name. Doppler rows are added only when the record also carries range rates from LocalPassRecord.
 * Without radio details, a single "Frequency" row says no data is available.
 */
#include "passes/PassDetailsModel.h"

#include "catalogue/SatelliteDefaultsData.h"
#include "n2yo/PassReader.h"
#include "orbit/DopplerText.h"
#include "passes/LocalPassRecord.h"
#include "passes/PassFormat.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Shift = QString (*)(double megahertz, double rangeRateKmPerSecond);

// "AOS 437.809 | Max 437.800 | LOS 437.791 MHz", or none when the radio
// default is not a frequency.
std::optional<QString> dopplerLine(const QString& frequencyText, const LocalPassRecord::RangeRates& rates, Shift shift)
{
    // DopplerText::megahertz reads the radio default as a frequency. When it is not a number, the
    // whole Doppler row is left out.
    const std::optional<double> nominal = DopplerText::megahertz(frequencyText);
    if (!nominal)
        return std::nullopt;
    // The same nominal frequency is shifted by three range rates: at AOS, at culmination and at
    // LOS. `shift` decides whether the shift is applied as an uplink or a downlink.
    return u"AOS "_s + shift(*nominal, rates.aos) + u" | Max "_s + shift(*nominal, rates.culmination) + u" | LOS "_s +
           shift(*nominal, rates.los) + u" MHz"_s;
}

}  // namespace

PassDetailsModel PassDetailsModel::from(const PassRecord& record, int index, const PassPageContext& page)
{
    // The display name serves both the title and the radio lookup below.
    const QString name = page.displayName(record);
    const auto startText = PassReader::getPassStartText(record);
    const auto endText = PassReader::getPassEndText(record);
    const auto azimuths = PassReader::getAosLosAzimuth(record);

    PassDetailsModel m;
    // Example: index 0 with name "X" gives "Pass #1 - X".
    m.title = u"Pass #"_s + QString::number(index + 1) + u" - "_s + name;
    m.rows = {
        {u"Date"_s, PassFormat::formatDate(startText)},
        {u"Max Elev"_s, PassFormat::formatElevation(PassReader::getMaxElevation(record))},
        {u"Duration"_s, PassFormat::getPassDuration(record)},
        {u"AOS"_s, PassFormat::formatTime(startText) + u" | "_s + PassFormat::formatAzimuthWithDirection(azimuths.aos)},
        {u"LOS"_s, PassFormat::formatTime(endText) + u" | "_s + PassFormat::formatAzimuthWithDirection(azimuths.los)},
    };
    if (const auto radio = SatelliteDefaultsData::getDefaults(name)) {
        m.rows += {
            {u"Mode"_s, radio->mode},
            {u"Tone"_s, radio->tone},
            {u"TX"_s, radio->txFreq + u" MHz ("_s + radio->txBand + u')'},
            {u"RX"_s, radio->rxFreq + u" MHz ("_s + radio->rxBand + u')'},
        };
        // Only passes computed here know how fast the satellite comes and goes.
        if (const auto rates = LocalPassRecord::rangeRates(record)) {
            // TX is shifted as an uplink and RX as a downlink. Each row is skipped on its own when
            // its frequency text is not a number.
            if (const auto line = dopplerLine(radio->txFreq, *rates, &DopplerText::uplink))
                m.rows += {u"TX Doppler"_s, *line};
            if (const auto line = dopplerLine(radio->rxFreq, *rates, &DopplerText::downlink))
                m.rows += {u"RX Doppler"_s, *line};
        }
    } else {
        // Passes without a radio row get no Doppler rows either, even when range rates exist.
        m.rows += {u"Frequency"_s, u"No data available"_s};
    }
    return m;
}
