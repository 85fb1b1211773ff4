/*
 * Fills the compass dialog's record of one pass by reading each field of the pass record through
 * PassReader and taking the display name from the page.
 */
#include "passes/CompassPassData.h"

#include "n2yo/PassReader.h"

CompassPassData CompassPassData::fromPass(const PassRecord& record, const PassPageContext& page,
                                          const QString& locatorField)
{
    const auto azimuths = PassReader::getAosLosAzimuth(record);
    CompassPassData data;
    data.aosAzimuth = azimuths.aos;
    data.losAzimuth = azimuths.los;
    data.maxElevation = PassReader::getMaxElevation(record);
    data.azElTime = PassReader::getAzElTime(record);
    data.satelliteName = page.displayName(record);
    // With no compass time the pass time stays empty; otherwise it is kept in local time.
    if (const auto time = PassReader::getCompassPassTime(record))
        data.passTime = time->toLocalTime();
    data.gridLocation = locatorField.trimmed();
    return data;
}
