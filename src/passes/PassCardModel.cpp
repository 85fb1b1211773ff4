/*
 * Builds a pass card's display values once from a record, reading raw values through PassReader
 * and turning them into text through PassFormat. The start and the elements' epoch are also kept
 * as milliseconds since 1970 UTC, so the countdown and the element age can be worked out again
 * against a `now` from the caller without reading the record a second time. Radio details are
 * looked up only when the page gives the pass a satellite name.
 */
#include "passes/PassCardModel.h"

#include "catalogue/SatelliteDefaultsData.h"
#include "n2yo/PassReader.h"
#include "passes/LocalPassRecord.h"
#include "passes/PassFormat.h"
#include "passes/PassQuality.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A double, so the division below gives fractional days rather than whole ones.
constexpr double millisecondsPerDay = 86'400'000.0;

}  // namespace

PassCardModel PassCardModel::from(const PassRecord& record, int index, const PassPageContext& page)
{
    PassCardModel m;
    // `index` is zero-based, so index 2 reads "Pass #3".
    m.passNumber = u"Pass #"_s + QString::number(index + 1);
    m.satelliteName = page.satelliteName(record);

    const auto maxElevation = PassReader::getMaxElevation(record);
    // The chip stays empty when there is no elevation, but the quality is still classified from
    // the same optional value, which can give "Unknown".
    if (maxElevation)
        m.maxElevationChip = u"Max: "_s + PassFormat::formatElevation(maxElevation);
    m.quality = PassQuality::classOf(maxElevation);

    // When the start cannot be read, `startMsecs` stays empty and timeUntil shows "N/A".
    if (const auto start = PassReader::getPassStartTime(record))
        m.startMsecs = start->toMSecsSinceEpoch();

    const auto azimuths = PassReader::getAosLosAzimuth(record);
    m.aosAzimuth = azimuths.aos;
    m.losAzimuth = azimuths.los;
    const auto startText = PassReader::getPassStartText(record);
    const auto endText = PassReader::getPassEndText(record);
    m.aosTime = PassFormat::formatTime(startText);
    m.aosDirection = PassFormat::formatAzimuthWithDirection(azimuths.aos);
    m.losTime = PassFormat::formatTime(endText);
    m.losDirection = PassFormat::formatAzimuthWithDirection(azimuths.los);
    m.date = PassFormat::formatDate(startText);
    m.duration = PassFormat::getPassDuration(record);

    // An empty name skips the lookup, which leaves `radio` empty and radioTexts empty.
    if (!m.satelliteName.isEmpty())
        m.radio = SatelliteDefaultsData::getDefaults(m.satelliteName);
    if (const auto epoch = LocalPassRecord::elementsEpoch(record))
        m.elementsEpochMsecs = epoch->toMSecsSinceEpoch();
    return m;
}

QString PassCardModel::timeUntil(qint64 nowMsecs) const
{
    if (!startMsecs)
        return u"N/A"_s;
    // A start already in the past gives a negative value, which countdownText shows as "Started".
    return PassFormat::countdownText(*startMsecs - nowMsecs);
}

QStringList PassCardModel::radioTexts() const
{
    if (!radio)
        return {};
    return {u"TX: "_s + radio->txFreq, u"RX: "_s + radio->rxFreq, u"Mode: "_s + radio->mode, u"Tone: "_s + radio->tone};
}

std::optional<double> PassCardModel::elementAgeDays(qint64 nowMsecs) const
{
    if (!elementsEpochMsecs)
        return std::nullopt;
    // Example: an epoch 129,600,000 ms before now gives 1.5 days.
    return double(nowMsecs - *elementsEpochMsecs) / millisecondsPerDay;
}
