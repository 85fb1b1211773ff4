// During a pass the live view ticks several times a second: the satellite's
// place, the Doppler tuner's and the rotator planner's decisions and the
// commands they make. A tick must stay far below the tick period, and a
// whole pass must send no more commands than the step rule asks for.

#include "orbit/Doppler.h"
#include "orbit/PassFinder.h"
#include "orbit/TleReader.h"
#include "radio/DopplerTuner.h"
#include "radio/LiveSatellite.h"
#include "radio/RigCommands.h"
#include "radio/RotatorPlanner.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cmath>

namespace {

const TwoLineElements& iss()
{
    static const TwoLineElements elements =
        TleReader::read(QStringLiteral("1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927"),
                        QStringLiteral("2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"));
    return elements;
}

// The highest pass of the first day over Munich.
PassFinder::Pass highPass(const LiveSatellite& satellite)
{
    const PassFinder finder(satellite.propagator(), satellite.station());
    const auto passes = finder.find(iss().epochUnixMilliseconds, iss().epochUnixMilliseconds + 86'400'000.0, 0).passes;
    PassFinder::Pass best = passes.first();
    for (const auto& pass : passes) {
        if (pass.culmination.look.elevation > best.culmination.look.elevation)
            best = pass;
    }
    return best;
}

DopplerTuner::Plan linearPlan()
{
    return {435'640'000, 145'965'000, 10, DopplerLinks::Both, 0, true};
}

constexpr qint64 tickMs = 200;  // 5 updates a second

// One tick: position, Doppler, the rig's and the rotator's decisions and the
// commands they send, cycling through the pass.
void BM_ControlTick(benchmark::State& state)
{
    const LiveSatellite satellite(iss(), {48.14, 11.58, 0.52});
    const PassFinder::Pass pass = highPass(satellite);
    const double aos = pass.rise.unixMilliseconds;
    const double los = pass.set.unixMilliseconds;
    const RotatorPlanner planner({450, 180, 2, {0, 0}}, satellite.path(aos, los, 10'000), qint64(aos), qint64(los));
    DopplerTuner tuner(linearPlan());
    RotatorPlanner rotator = planner;
    double t = aos;
    qsizetype commands = 0;
    for (auto _ : state) {
        const auto now = satellite.at(t);
        if (const auto retune = tuner.update(qint64(t), now->look.rangeRateKmPerSecond))
            commands +=
                RigCommands::retune(VfoArrangement::Split, retune->downlinkHz, retune->uplinkHz).downlinkRadio.size();
        if (rotator.next(qint64(t), {now->look.azimuth, now->look.elevation}))
            ++commands;
        t += tickMs;
        if (t > los) {
            t = aos;
            tuner = DopplerTuner(linearPlan());
            rotator = planner;
        }
    }
    benchmark::DoNotOptimize(commands);
}

// A whole pass at 5 ticks a second, counting the commands. Every retune of a
// link follows a move of more than a step since the last, so the step rule
// allows at most the link's whole Doppler swing divided by the step
// (`*_step_bound`); the 200 ms gap allows fewer still where the correction
// moves fast.
void BM_WholePassCommands(benchmark::State& state)
{
    const LiveSatellite satellite(iss(), {48.14, 11.58, 0.52});
    const PassFinder::Pass pass = highPass(satellite);
    const double aos = pass.rise.unixMilliseconds;
    const double los = pass.set.unixMilliseconds;
    const DopplerTuner::Plan plan = linearPlan();
    double downRetunes = 0, upRetunes = 0, rotatorMoves = 0, downSwing = 0, upSwing = 0, ticks = 0;
    for (auto _ : state) {
        DopplerTuner tuner(plan);
        RotatorPlanner rotator({450, 180, 2, {0, 0}}, satellite.path(aos, los, 10'000), qint64(aos), qint64(los));
        downRetunes = upRetunes = rotatorMoves = downSwing = upSwing = ticks = 0;
        std::optional<double> lastRr;
        for (double t = aos - 60'000; t <= los + 60'000; t += tickMs) {
            const auto now = satellite.at(t);
            const double rr = now->look.rangeRateKmPerSecond;
            if (lastRr) {
                downSwing +=
                    std::abs(Doppler::downlink(plan.downlinkHz, rr) - Doppler::downlink(plan.downlinkHz, *lastRr));
                upSwing += std::abs(Doppler::uplink(*plan.uplinkHz, rr) - Doppler::uplink(*plan.uplinkHz, *lastRr));
            }
            lastRr = rr;
            if (const auto retune = tuner.update(qint64(t), rr)) {
                downRetunes += retune->downlinkHz ? 1 : 0;
                upRetunes += retune->uplinkHz ? 1 : 0;
            }
            if (rotator.next(qint64(t), {now->look.azimuth, now->look.elevation}))
                ++rotatorMoves;
            ++ticks;
        }
    }
    state.counters["ticks"] = ticks;
    state.counters["downlink_retunes"] = downRetunes;
    state.counters["downlink_step_bound"] = std::floor(downSwing / plan.stepHz) + 1;
    state.counters["uplink_retunes"] = upRetunes;
    state.counters["uplink_step_bound"] = std::floor(upSwing / plan.stepHz) + 1;
    state.counters["rotator_moves"] = rotatorMoves;
}

}  // namespace

BENCHMARK(BM_ControlTick);
BENCHMARK(BM_WholePassCommands)->Unit(benchmark::kMillisecond);
