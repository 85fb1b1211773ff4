#pragma once

#include "catalogue/SatelliteDefaults.h"
#include "orbit/PassFinder.h"
#include "qso/QsoEntry.h"
#include "radio/LiveSatellite.h"

#include <QString>

#include <optional>

// What the live pass view shows of one satellite at one moment, computed on
// this computer from its element set whatever the pass source is: where it
// stands, the chosen transponder's Doppler-corrected frequencies, the path
// loss and delay, and the pass under way or the next one with its countdown.
// Kept out of the widgets so that it runs on the test clock alone.
class LivePassReadout
{
public:
    // How far ahead a next pass is looked for.
    static constexpr qint64 searchSpanMs = 2 * 86'400'000LL;

    struct Texts {
        QString azimuth;    // "123.4°"
        QString elevation;  // "-5.2°"
        QString range;      // "1234 km"
        QString rangeRate;  // "+3.215 km/s", positive receding
        QString downlink;   // "437.80912 MHz", corrected
        QString uplink;
        QString pathLoss;   // "148.3 dB", at the downlink frequency
        QString delay;      // "4.12 ms"
        QString locator;    // "JN58td", under the satellite
        QString altitude;   // "418 km"
        QString velocity;   // "7.66 km/s"
        QString nextEvent;  // "AOS in 04:12", "LOS in 07:30"
    };

    LivePassReadout(QString satelliteName, const TwoLineElements& elements, const Geodetic& station);

    // The transponder the frequencies are for; none: no frequency lines.
    void setRadio(const std::optional<SatelliteDefaults>& radio) { _radio = radio; }
    const std::optional<SatelliteDefaults>& radio() const { return _radio; }

    // Moves to `nowMs`; looks for a pass again once the known one has ended.
    void update(qint64 nowMs);

    qint64 now() const { return _nowMs; }
    // None where the model fails (a decayed orbit).
    const std::optional<LiveSatellite::State>& state() const { return _state; }
    // The pass under way, else the next within searchSpanMs.
    const std::optional<PassFinder::Pass>& pass() const { return _pass; }
    // That pass's path on the sky, AOS to LOS.
    const QList<Direction>& passPath() const { return _path; }
    const LiveSatellite& satellite() const { return _satellite; }

    // Corrected for the current range rate; none without the frequency.
    std::optional<double> downlinkHz() const;
    std::optional<double> uplinkHz() const;

    Texts texts() const;

    // The New QSO form's texts for a contact now: frequencies as the radio
    // reports them when it does, else the corrected ones; bands and mode
    // from the transponder. The operator fills in the station worked.
    QsoEntry qsoEntry(std::optional<qint64> radioDownlinkHz, std::optional<qint64> radioUplinkHz) const;

    // "04:12" under an hour, "1:04:12" from an hour; never negative.
    static QString countdown(qint64 milliseconds);
    static QString megahertz(double hz);
    // Free-space loss in dB over `rangeKm` at `hz`.
    static double pathLossDb(double rangeKm, double hz);

private:
    void _findPass();

    QString _satelliteName;
    LiveSatellite _satellite;
    std::optional<SatelliteDefaults> _radio;
    qint64 _nowMs = 0;
    std::optional<LiveSatellite::State> _state;
    std::optional<PassFinder::Pass> _pass;
    QList<Direction> _path;
    std::optional<qint64> _searchedAtMs;
};
