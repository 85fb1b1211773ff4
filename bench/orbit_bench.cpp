// Local prediction propagates every enabled satellite many times a second
// (map) and over days of minutes (pass search); the model's step rate
// bounds both.

#include "orbit/Sgp4Propagator.h"
#include "orbit/TleReader.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

Sgp4Propagator propagatorFor(const char* line1, const char* line2)
{
    return Sgp4Propagator(TleReader::read(QString::fromLatin1(line1), QString::fromLatin1(line2)));
}

// One satellite, consecutive minutes: a pass search's inner loop.
void propagateSteps(benchmark::State& state, const Sgp4Propagator& propagator)
{
    double minutes = 0;
    double sink = 0;
    for (auto _ : state) {
        const auto result = propagator.propagate(minutes);
        sink += result.state.position.x;
        minutes += 1.0;
        if (minutes > 14400)
            minutes = 0;
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}

void BM_PropagateNearEarth(benchmark::State& state)
{
    static const Sgp4Propagator iss =
        propagatorFor("1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927",
                      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
    propagateSteps(state, iss);
}

void BM_PropagateDeepSpaceMolniya(benchmark::State& state)
{
    static const Sgp4Propagator molniya =
        propagatorFor("1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
                      "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656");
    propagateSteps(state, molniya);
}

void BM_ReadElementSet(benchmark::State& state)
{
    const QString line1 = QStringLiteral("1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927");
    const QString line2 = QStringLiteral("2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
    for (auto _ : state)
        benchmark::DoNotOptimize(TleReader::read(line1, line2));
}

} // namespace

BENCHMARK(BM_PropagateNearEarth);
BENCHMARK(BM_PropagateDeepSpaceMolniya);
BENCHMARK(BM_ReadElementSet);
