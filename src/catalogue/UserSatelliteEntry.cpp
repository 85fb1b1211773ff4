/*
 * Checks what the operator typed for one satellite and turns it into a UserSatellite, and turns a
 * stored one back into texts for editing. Radio values that were not given are stored as "N/A",
 * and of() shows them again as empty texts.
 */
#include "catalogue/UserSatelliteEntry.h"

#include "catalogue/AdifBands.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString notApplicable = u"N/A"_s;

bool isMegahertz(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && value > 0;
}

// An empty frequency has no band. Otherwise AdifBands chooses the band, upper-cased, and a
// frequency it does not place also gives "N/A".
QString bandOf(const QString& megahertz)
{
    if (megahertz.isEmpty())
        return notApplicable;
    return AdifBands::ofFrequency(megahertz.toDouble()).value_or(notApplicable).toUpper();
}

QString orNotApplicable(const QString& text)
{
    return text.isEmpty() ? notApplicable : text;
}

QString shown(const QString& stored)
{
    return stored == notApplicable ? QString() : stored;
}

}  // namespace

UserSatelliteEntry::Read UserSatelliteEntry::read() const
{
    const QString number = noradId.trimmed();
    // Allowing digits only refuses signs, inner spaces and decimals, such as "+25544" or
    // "25544.0", before toLongLong sees them; a number beyond qint64 fails toLongLong and so
    // clears ok.
    bool ok = !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
    const qint64 id = ok ? number.toLongLong(&ok) : 0;
    if (!ok || id < 1 || id > highestNumber)
        return {std::nullopt, u"The NORAD number is a whole number from 1 to %1"_s.arg(highestNumber)};
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        return {std::nullopt, u"The satellite needs a name"_s};
    if (trimmedName.size() > longestName)
        return {std::nullopt, u"The name is longer than %1 characters"_s.arg(longestName)};

    const QString up = uplink.trimmed();
    const QString down = downlink.trimmed();
    const QString beat = beacon.trimmed();
    const QString hertz = tone.trimmed();
    for (const auto& [text, what] :
         {std::pair{up, u"The uplink"_s}, std::pair{down, u"The downlink"_s}, std::pair{beat, u"The beacon"_s}}) {
        if (!text.isEmpty() && !isMegahertz(text))
            return {std::nullopt, what + u" is a frequency in MHz, e.g. 437.800"_s};
    }
    // "N/A" in any case counts as no tone; any other tone text must be a positive number, read by
    // the same parse as the frequencies.
    if (!hertz.isEmpty() && hertz.compare(notApplicable, Qt::CaseInsensitive) != 0 && !isMegahertz(hertz))
        return {std::nullopt, u"The tone is in Hz, e.g. 67.0"_s};

    UserSatellite satellite{id, trimmedName, std::nullopt, beat};
    const QString trimmedMode = mode.trimmed().toUpper();
    const QString toneText = hertz.compare(notApplicable, Qt::CaseInsensitive) == 0 ? QString() : hertz;
    // Radio details are kept only when the mode, uplink, downlink or tone was given; a beacon
    // alone leaves radio empty. With only uplink "145.990", mode, tone, rxBand and rxFreq are all
    // "N/A".
    if (!trimmedMode.isEmpty() || !up.isEmpty() || !down.isEmpty() || !toneText.isEmpty()) {
        satellite.radio = SatelliteDefaults{
            orNotApplicable(trimmedMode), orNotApplicable(toneText), bandOf(up), orNotApplicable(up), bandOf(down),
            orNotApplicable(down)};
    }
    return {satellite, {}};
}

UserSatelliteEntry UserSatelliteEntry::of(const UserSatellite& satellite)
{
    UserSatelliteEntry entry{QString::number(satellite.noradId), satellite.name, {}, {}, {}, {}, satellite.beacon};
    if (satellite.radio) {
        entry.mode = shown(satellite.radio->mode);
        entry.uplink = shown(satellite.radio->txFreq);
        entry.downlink = shown(satellite.radio->rxFreq);
        entry.tone = shown(satellite.radio->tone);
    }
    return entry;
}
