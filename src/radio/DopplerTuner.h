#pragma once

#include <QtGlobal>

#include <optional>

// Which links the Doppler correction applies to; the other is held at its
// listed frequency (plus the operator's offset).
enum class DopplerLinks { Both, UplinkOnly, DownlinkOnly };

// Keeps a radio on a satellite's Doppler-corrected frequencies without
// fighting the operator: a retune goes out when the correction has moved by
// more than a step since the last one sent, and not sooner than
// shortestGapMs after it; the frequency the radio reports back, when it
// differs from what was sent by more than a step, is the operator's hand on
// the knob and becomes the operator's offset within the passband. On a
// linear transponder the uplink follows that offset the other way, as the
// common inverting transponders need; on FM the uplink stays put.
class DopplerTuner
{
public:
    static constexpr qint64 shortestGapMs = 200;

    struct Plan {
        double downlinkHz = 0;           // as listed
        std::optional<double> uplinkHz;  // none: receive only
        double stepHz = 10;
        DopplerLinks links = DopplerLinks::Both;
        double calibrationHz = 0;  // added to the listed downlink
        bool linearTransponder = false;
    };

    // What to send: whole hertz, each link only when it moved.
    struct Retune {
        std::optional<qint64> downlinkHz;
        std::optional<qint64> uplinkHz;
    };

    explicit DopplerTuner(const Plan& plan) : _plan(plan) {}

    // The frequencies the radio should hold at this range rate (km/s,
    // positive receding), the operator's offset included.
    double downlinkHz(double rangeRateKmPerSecond) const;
    std::optional<double> uplinkHz(double rangeRateKmPerSecond) const;

    // What to send now, if anything.
    std::optional<Retune> update(qint64 nowMs, double rangeRateKmPerSecond);
    // The downlink frequency the radio holds, read back after the last
    // retune (or without one).
    void radioReported(double downlinkHz, double rangeRateKmPerSecond);
    // The radio did not take the last retune (or a new connection starts):
    // the next update sends both links again.
    void forgetSent();

    double operatorOffsetHz() const { return _operatorOffsetHz; }
    std::optional<qint64> sentDownlinkHz() const { return _sentDownlinkHz; }
    std::optional<qint64> sentUplinkHz() const { return _sentUplinkHz; }

private:
    Plan _plan;
    double _operatorOffsetHz = 0;
    std::optional<qint64> _sentDownlinkHz;
    std::optional<qint64> _sentUplinkHz;
    std::optional<qint64> _sentAtMs;
};
