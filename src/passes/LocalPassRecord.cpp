/*
 * Turns a computed pass into the same key-value record the N2YO radiopasses answers use, and reads
 * back the two keys that only computed passes carry. `of` rounds rise and set to whole seconds and
 * leaves the common fields to RadioPassesParser::passRecord. The two readers return none when a
 * key is absent, holds the wrong type or does not parse, so a record from the service reads as
 * none.
 */
#include "passes/LocalPassRecord.h"

#include "n2yo/RadioPassesParser.h"

#include <QVariantMap>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

const QString LocalPassRecord::elementsEpochKey = u"elements_epoch"_s;
const QString LocalPassRecord::rangeRateKey = u"range_rate"_s;

namespace {

const QString aosKey = u"aos"_s;
const QString culminationKey = u"max"_s;
const QString losKey = u"los"_s;

// None when the variant does not convert to a double, or converts to NaN or infinity; a missing
// map entry is an invalid QVariant and fails the conversion.
std::optional<double> finiteNumber(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

}  // namespace

PassRecord LocalPassRecord::of(const PassFinder::Pass& pass, const QString& satelliteName,
                               const TwoLineElements& elements)
{
    // Rounded to the nearest second, so a rise at 1 000 500 ms becomes 1001 s. The end is kept at
    // least one second after the start: a rise at 1000.2 s and a set at 1000.4 s both round to
    // 1000, so the end becomes 1001 and the duration 1.
    const qint64 start = std::llround(pass.rise.unixMilliseconds / 1000.0);
    const qint64 end = std::max(std::llround(pass.set.unixMilliseconds / 1000.0), start + 1);
    PassRecord record = RadioPassesParser::passRecord(
        satelliteName, QDateTime::fromSecsSinceEpoch(start, Qt::UTC), QDateTime::fromSecsSinceEpoch(end, Qt::UTC),
        end - start, pass.rise.look.azimuth, pass.culmination.look.azimuth, pass.culmination.look.elevation,
        pass.set.look.azimuth);
    // Written as ISO text with milliseconds, the same format elementsEpoch parses it back with.
    record.insert(elementsEpochKey, elements.epoch().toString(Qt::ISODateWithMs));
    // The three rates sit nested in one map under rangeRateKey, keyed aos, max and los.
    record.insert(rangeRateKey, QVariantMap{{aosKey, pass.rise.look.rangeRateKmPerSecond},
                                            {culminationKey, pass.culmination.look.rangeRateKmPerSecond},
                                            {losKey, pass.set.look.rangeRateKmPerSecond}});
    return record;
}

std::optional<QDateTime> LocalPassRecord::elementsEpoch(const PassRecord& record)
{
    const QVariant value = record.value(elementsEpochKey);
    // Only a string is accepted; a value of any other type reads as none rather than being
    // converted.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QDateTime epoch = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!epoch.isValid())
        return std::nullopt;
    return epoch;
}

std::optional<LocalPassRecord::RangeRates> LocalPassRecord::rangeRates(const PassRecord& record)
{
    const QVariant value = record.value(rangeRateKey);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap rates = value.toMap();
    const auto aos = finiteNumber(rates.value(aosKey));
    const auto culmination = finiteNumber(rates.value(culminationKey));
    const auto los = finiteNumber(rates.value(losKey));
    // All three rates must be finite numbers, or the whole reading is none.
    if (!aos || !culmination || !los)
        return std::nullopt;
    return RangeRates{*aos, *culmination, *los};
}
