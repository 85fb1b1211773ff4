#include "passes/PassDetailsModel.h"

#include "catalogue/SatelliteDefaultsData.h"
#include "n2yo/PassReader.h"
#include "passes/PassFormat.h"

using namespace Qt::Literals::StringLiterals;

PassDetailsModel PassDetailsModel::from(const PassRecord& record, int index, const PassPageContext& page)
{
    const QString name = page.displayName(record);
    const auto startText = PassReader::getPassStartText(record);
    const auto endText = PassReader::getPassEndText(record);
    const auto azimuths = PassReader::getAosLosAzimuth(record);

    PassDetailsModel m;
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
    } else {
        m.rows += {u"Frequency"_s, u"No data available"_s};
    }
    return m;
}
