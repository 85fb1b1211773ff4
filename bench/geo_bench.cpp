// The map rebuilds every tracked satellite's footprint on each position
// update, twice a second; 50 outlines must fit well inside that budget.

#include "Repetitions.h"
#include "geo/CoordinateUtils.h"
#include "geo/GridConverter.h"
#include "geo/MaidenheadEncoder.h"

#include <benchmark/benchmark.h>

#include <QList>

#include <algorithm>
#include <vector>

namespace {

constexpr int satelliteCount = 50;

struct Sample {
    GeoPoint position;
    double altitudeKm;
};

// Spread over all latitudes and longitudes (the date line and polar caps
// included) and over low to medium orbits.
QList<Sample> fiftySatellites()
{
    QList<Sample> samples;
    for (int i = 0; i < satelliteCount; ++i)
        samples.append({{-85.0 + i * 3.4, -179.0 + i * 7.3}, 350.0 + i * 30.0});
    return samples;
}

void BM_FootprintsOfFiftySatellites(benchmark::State& state)
{
    const QList<Sample> satellites = fiftySatellites();
    for (auto _ : state) {
        for (const Sample& sample : satellites) {
            QList<GeoPoint> outline = CoordinateUtils::generateSatelliteFootprint(sample.position, sample.altitudeKm);
            benchmark::DoNotOptimize(outline.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * satelliteCount * CoordinateUtils::boundaryPointCount);
}
// Repeated, with the fastest run reported beside mean and median: on a
// shared machine the minimum is the figure least bent by other work.
BENCHMARK(BM_FootprintsOfFiftySatellites)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(10))
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); });

void BM_StrictLocatorParse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GridConverter::parseLocation(u" jn58td25 "));
}
BENCHMARK(BM_StrictLocatorParse);

void BM_EncodeExtendedSquare(benchmark::State& state)
{
    const GeoPoint point{48.1458, 11.6247};
    for (auto _ : state)
        benchmark::DoNotOptimize(MaidenheadEncoder::_latLngToMaidenhead(point, 8));
}
BENCHMARK(BM_EncodeExtendedSquare);

}  // namespace
