/*
 * Turns a plan's listed frequencies into what the radio should hold, adding calibration and the
 * operator's offset before Doppler; update decides what to send and radioReported folds a knob
 * turn back into the offset. The sent frequencies and their time are the shared state, and
 * forgetSent clears them so the next update sends both links.
 */
#include "radio/DopplerTuner.h"

#include "orbit/Doppler.h"

#include <cmath>

namespace {

bool moved(std::optional<qint64> sent, double wanted, double step)
{
    // Nothing sent yet always counts as moved; otherwise the gap must exceed a step, e.g. with a
    // 10 Hz step 14 Hz moves and 10 Hz does not.
    return !sent || std::abs(wanted - double(*sent)) > step;
}

}  // namespace

double DopplerTuner::downlinkHz(double rangeRate) const
{
    const double atSatellite = _plan.downlinkHz + _plan.calibrationHz + _operatorOffsetHz;
    return _plan.links == DopplerLinks::UplinkOnly ? atSatellite : Doppler::downlink(atSatellite, rangeRate);
}

std::optional<double> DopplerTuner::uplinkHz(double rangeRate) const
{
    if (!_plan.uplinkHz)
        return std::nullopt;
    // Subtracted: on a linear transponder +100 Hz of offset on the downlink moves the uplink by
    // -100 Hz; on FM the offset is ignored.
    const double atSatellite = *_plan.uplinkHz - (_plan.linearTransponder ? _operatorOffsetHz : 0);
    return _plan.links == DopplerLinks::DownlinkOnly ? atSatellite : Doppler::uplink(atSatellite, rangeRate);
}

std::optional<DopplerTuner::Retune> DopplerTuner::update(qint64 nowMs, double rangeRate)
{
    // Within 200 ms of the last send nothing goes out, however far the correction moved.
    if (_sentAtMs && nowMs - *_sentAtMs < shortestGapMs)
        return std::nullopt;
    Retune retune;
    const double down = downlinkHz(rangeRate);
    if (moved(_sentDownlinkHz, down, _plan.stepHz))
        retune.downlinkHz = std::llround(down);
    if (const auto up = uplinkHz(rangeRate); up && moved(_sentUplinkHz, *up, _plan.stepHz))
        retune.uplinkHz = std::llround(*up);
    // Sent values are recorded only when something goes out, so small drifts add up against the
    // last sent frequency until they pass a step.
    if (!retune.downlinkHz && !retune.uplinkHz)
        return std::nullopt;
    if (retune.downlinkHz)
        _sentDownlinkHz = retune.downlinkHz;
    if (retune.uplinkHz)
        _sentUplinkHz = retune.uplinkHz;
    _sentAtMs = nowMs;
    return retune;
}

void DopplerTuner::radioReported(double reportedHz, double rangeRate)
{
    if (!_sentDownlinkHz)
        return;
    const double turned = reportedHz - double(*_sentDownlinkHz);
    if (std::abs(turned) <= _plan.stepHz)
        return;
    // The knob moved the radio's frequency; at the satellite that is a
    // slightly different amount.
    const double scale = _plan.links == DopplerLinks::UplinkOnly ? 1.0 : Doppler::downlink(1.0, rangeRate);
    // Dividing by the Doppler factor turns the change at the radio into the change at the
    // satellite, which downlinkHz adds back.
    _operatorOffsetHz += turned / scale;
    // The report becomes the sent frequency, so the same turn is not counted again on the next
    // report.
    _sentDownlinkHz = std::llround(reportedHz);
}

void DopplerTuner::forgetSent()
{
    _sentDownlinkHz.reset();
    _sentUplinkHz.reset();
    _sentAtMs.reset();
}
