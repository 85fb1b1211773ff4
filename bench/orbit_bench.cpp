// Local prediction propagates every enabled satellite many times a second
// (map) and over days of minutes (pass search); the model's step rate
// bounds both.

#include "orbit/PassFinder.h"
#include "orbit/Sgp4Propagator.h"
#include "orbit/TleReader.h"
#include "tracking/LocalPositionSource.h"

#include <QList>

#include <benchmark/benchmark.h>

#include <QString>

#include <optional>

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

// Fifty low orbits of the amateur kind: 97 to 105 minutes, inclinations
// from 51 to 99 degrees, node and phase spread around the globe.
QList<Sgp4Propagator> fiftySatellites()
{
    QList<Sgp4Propagator> satellites;
    for (int i = 0; i < 50; ++i) {
        TwoLineElements e;
        e.catalogueNumber = 40000 + i;
        e.epochUnixMilliseconds = 1796083200000.0; // 2026-12-01
        e.bstar = 1e-4;
        e.inclinationDegrees = 51.6 + (i % 10) * 4.8;
        e.rightAscensionDegrees = i * 7.3;
        e.eccentricity = 0.0005 + (i % 7) * 0.002;
        e.argumentOfPerigeeDegrees = i * 13.1;
        e.meanAnomalyDegrees = i * 29.7;
        e.meanMotionRevolutionsPerDay = 13.7 + (i % 13) * 0.15;
        satellites.append(Sgp4Propagator(e));
    }
    return satellites;
}

// "Many Sats" over ten days for one station, every pass above 0 degrees.
void BM_PassesOfFiftySatellitesTenDays(benchmark::State& state)
{
    const QList<Sgp4Propagator> satellites = fiftySatellites();
    const Station station({48.14, 11.58, 0.52});
    const double from = 1796083200000.0 + 86400000.0;
    qsizetype passes = 0;
    for (auto _ : state) {
        passes = 0;
        for (const Sgp4Propagator& satellite : satellites)
            passes += PassFinder(satellite, station).find(from, from + 10 * 86400000.0, 0).passes.size();
    }
    state.counters["passes"] = double(passes);
}

// One map update computed here: every satellite's sample (sub-point,
// altitude, speed, footprint radius) as the tracking loop makes it.
void BM_MapTickFiftySatellites(benchmark::State& state)
{
    const QList<Sgp4Propagator> satellites = fiftySatellites();
    const QString name = QStringLiteral("ISS");
    double t = 1796083200000.0 + 86400000.0;
    double sink = 0;
    for (auto _ : state) {
        for (const Sgp4Propagator& satellite : satellites) {
            const std::optional<SatellitePosition> sample = LocalPositionSource::positionAt(name, satellite, t);
            sink += sample->position.latitude + sample->position.longitude + sample->footprintRadius;
        }
        t += 500;
    }
    benchmark::DoNotOptimize(sink);
}

} // namespace

BENCHMARK(BM_PassesOfFiftySatellitesTenDays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapTickFiftySatellites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropagateNearEarth);
BENCHMARK(BM_PropagateDeepSpaceMolniya);
BENCHMARK(BM_ReadElementSet);
