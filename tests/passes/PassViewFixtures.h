/*
 * Builds PassRecords in three shapes for the pass view tests: a radio-pass record, a locally
 * computed pass made through LocalPassRecord::of, and the client's fallback record for an
 * unreadable pass. ThemeScope sets isDarkMode for one block and puts the previous value back.
 */
#pragma once

#include "core/GlobalData.h"
#include "n2yo/PassRecord.h"
#include "passes/LocalPassRecord.h"

#include <QDateTime>
#include <QVariantList>

// Pass records as the radio-pass client builds them, for the view tests.
namespace PassViewFixtures {

inline PassRecord radioPass(const QString& satellite, const QDateTime& startUtc, int seconds, double startAz,
                            double maxAz, double maxEl, double endAz)
{
    const QString start = startUtc.toUTC().toString(Qt::ISODateWithMs);
    const QString end = startUtc.toUTC().addSecs(seconds).toString(Qt::ISODateWithMs);
    PassRecord r;
    // The name and the times are written under every alternative key, so a reader looking up any
    // of them finds the same value.
    for (const char* key : {"satellite", "satellite_name"})
        r.insert(QString::fromLatin1(key), satellite);
    for (const char* key : {"start", "start_time", "aos_time", "aos", "time"})
        r.insert(QString::fromLatin1(key), start);
    for (const char* key : {"end", "end_time", "los_time", "los"})
        r.insert(QString::fromLatin1(key), end);
    r.insert(QStringLiteral("max_elevation"), maxEl);
    // Samples are [azimuth, elevation]: 0° at start and end, and maxEl at maxAz.
    r.insert(QStringLiteral("pass"), QVariantMap{{QStringLiteral("az_el_time"),
                                                  QVariantList{QVariantList{startAz, 0.0}, QVariantList{maxAz, maxEl},
                                                               QVariantList{endAz, 0.0}}}});
    return r;
}

// The same pass computed on this computer from elements of `epoch`, with
// range rates (km/s, positive receding) at AOS, culmination and LOS.
inline PassRecord localPass(const QString& satellite, const QDateTime& startUtc, int seconds, double startAz,
                            double maxAz, double maxEl, double endAz, const QDateTime& epoch,
                            const QList<double>& rangeRates = {-6, 0, 6})
{
    // Times are milliseconds since 1970. Culmination sits halfway through the pass (seconds·500
    // ms) and set sits at the end (seconds·1000 ms). rangeRates must hold at least three entries,
    // one for each of these points.
    const double start = double(startUtc.toMSecsSinceEpoch());
    PassFinder::Pass pass;
    pass.rise = {start, {startAz, 0, 2500, rangeRates.at(0)}};
    pass.culmination = {start + seconds * 500.0, {maxAz, maxEl, 600, rangeRates.at(1)}};
    pass.set = {start + seconds * 1000.0, {endAz, 0, 2500, rangeRates.at(2)}};
    TwoLineElements elements;
    // Only the epoch of the elements is filled in.
    elements.epochUnixMilliseconds = double(epoch.toMSecsSinceEpoch());
    return LocalPassRecord::of(pass, satellite, elements);
}

// The record the client makes of a pass it cannot read.
inline PassRecord fallbackPass(const QString& satellite, const QDateTime& nowLocal)
{
    PassRecord r;
    r.insert(QStringLiteral("satellite"), satellite);
    r.insert(QStringLiteral("satellite_name"), satellite);
    // Unlike the other helpers, this one keeps times in local time rather than UTC. The pass lasts
    // ten minutes at zero elevation, with two all-zero samples.
    r.insert(QStringLiteral("start"), nowLocal.toString(Qt::ISODateWithMs));
    r.insert(QStringLiteral("end"), nowLocal.addSecs(600).toString(Qt::ISODateWithMs));
    r.insert(QStringLiteral("max_elevation"), 0.0);
    r.insert(QStringLiteral("pass"),
             QVariantMap{{QStringLiteral("az_el_time"), QVariantList{QVariantList{0.0, 0.0}, QVariantList{0.0, 0.0}}}});
    return r;
}

// Sets the theme flag for one scope.
class ThemeScope
{
public:
    // Saves the flag before changing it, and the destructor restores it however the scope is left.
    explicit ThemeScope(bool dark) : _previous(isDarkMode) { isDarkMode = dark; }
    ~ThemeScope() { isDarkMode = _previous; }

private:
    bool _previous;
};

}  // namespace PassViewFixtures
