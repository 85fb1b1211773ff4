/*
 * Stores a pass as a list of key–value pairs searched linearly, and defines the alias key lists
 * that the readers try in order. insert keeps each key once, so keys() lists distinct keys in
 * first-insertion order. Because the defaulted equality compares the lists, the same entries in a
 * different order are unequal.
 */
#include "n2yo/PassRecord.h"

const QStringList PassRecord::satelliteKeys{QStringLiteral("satellite"), QStringLiteral("satellite_name")};
const QStringList PassRecord::startKeys{QStringLiteral("start"), QStringLiteral("start_time"),
                                        QStringLiteral("aos_time"), QStringLiteral("aos"), QStringLiteral("time")};
const QStringList PassRecord::endKeys{QStringLiteral("end"), QStringLiteral("end_time"), QStringLiteral("los_time"),
                                      QStringLiteral("los")};
const QStringList PassRecord::durationKeys{QStringLiteral("duration"), QStringLiteral("pass_duration"),
                                           QStringLiteral("length")};
const QStringList PassRecord::elevationKeys{QStringLiteral("max_elevation"), QStringLiteral("elevation"),
                                            QStringLiteral("max_el"), QStringLiteral("peak_elevation")};
const QStringList PassRecord::compassTimeKeys{QStringLiteral("startUTC"), QStringLiteral("start_utc"),
                                              QStringLiteral("aos"), QStringLiteral("start")};
const QString PassRecord::passKey = QStringLiteral("pass");
const QString PassRecord::azElTimeKey = QStringLiteral("az_el_time");

void PassRecord::insert(const QString& key, const QVariant& value)
{
    for (auto& entry : _entries) {
        if (entry.first == key) {
            // Replacing in place keeps the key's original position in keys() and in comparisons.
            entry.second = value;
            return;
        }
    }
    _entries.append({key, value});
}

bool PassRecord::contains(const QString& key) const
{
    // A key stored with a null QVariant counts as absent here, though keys() and size() still
    // include it.
    return !value(key).isNull();
}

QVariant PassRecord::value(const QString& key) const
{
    for (const auto& entry : _entries) {
        if (entry.first == key)
            return entry.second;
    }
    // A missing key and a key stored as null both give a null QVariant.
    return {};
}

QStringList PassRecord::keys() const
{
    QStringList result;
    result.reserve(_entries.size());
    for (const auto& entry : _entries)
        result.append(entry.first);
    return result;
}
