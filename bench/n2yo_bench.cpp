// Parsing of the two largest N2YO answers the application asks for: a
// 5400-sample positions answer (the ground track) and a 30-day radiopasses
// answer. The bodies are written here in the service's shape, so the
// benchmark needs no server.

#include "n2yo/PositionsParser.h"
#include "n2yo/RadioPassesParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Base Unix time in seconds for every sample and pass; the parsers see only offsets from it, so
// one shared value keeps both bodies self-consistent.
constexpr qint64 start = 1700000000;

// One sample per requested second. Latitude swings as a sine of amplitude 51.6 over a 5560-sample
// period, and longitude advances 0.0667 degrees per sample. The 5400-sample body covers nearly one
// such period.
QByteArray positionsBody(int seconds)
{
    QJsonArray positions;
    for (int i = 0; i < seconds; ++i) {
        // Phase in radians. For example, i = 1390 gives a quarter period, pi/2, so latitude peaks
        // at 51.6.
        const double phase = 2.0 * M_PI * i / 5560.0;
        // std::remainder keeps longitude within -180 to 180: at i = 5000, -100 + 333.5 = 233.5
        // becomes -126.5. This exercises the wrap the ground track must handle.
        positions.append(QJsonObject{{QStringLiteral("satlatitude"), 51.6 * std::sin(phase)},
                                     {QStringLiteral("satlongitude"), std::remainder(-100.0 + i * 0.0667, 360.0)},
                                     {QStringLiteral("sataltitude"), 417.3 + std::cos(phase)},
                                     {QStringLiteral("azimuth"), 123.45},
                                     {QStringLiteral("elevation"), -42.1},
                                     {QStringLiteral("ra"), 250.1},
                                     {QStringLiteral("dec"), -12.3},
                                     {QStringLiteral("timestamp"), start + i},
                                     {QStringLiteral("eclipsed"), false}});
    }
    // The info block sits beside the positions array, as in the service's answers.
    const QJsonObject info{{QStringLiteral("satid"), 25544},
                           {QStringLiteral("satname"), QStringLiteral("SPACE STATION")},
                           {QStringLiteral("transactionscount"), 4}};
    // Compact output carries no indentation, so the reported byte count is that of the dense body
    // the parser actually reads.
    return QJsonDocument(QJsonObject{{QStringLiteral("info"), info}, {QStringLiteral("positions"), positions}})
        .toJson(QJsonDocument::Compact);
}

// About six passes a day of a low satellite over a mid-latitude station.
QByteArray radioPassesBody(int days)
{
    // Six passes per day, as the comment above says; 30 days gives the 180 passes counted below.
    QJsonArray passes;
    for (int i = 0; i < days * 6; ++i) {
        // Passes start 14400 s (four hours) apart, so six of them fill each day.
        const qint64 aos = start + i * 14400;
        // maxEl cycles through 10 to 79 degrees. Culmination comes 300 s after the start, and the
        // pass ends 581 s after it.
        passes.append(QJsonObject{{QStringLiteral("startAz"), 310.55},
                                  {QStringLiteral("startAzCompass"), "NW"},
                                  {QStringLiteral("startUTC"), aos},
                                  {QStringLiteral("maxAz"), 40.2},
                                  {QStringLiteral("maxAzCompass"), "NE"},
                                  {QStringLiteral("maxEl"), 10.0 + i % 70},
                                  {QStringLiteral("maxUTC"), aos + 300},
                                  {QStringLiteral("endAz"), 120.9},
                                  {QStringLiteral("endAzCompass"), "ESE"},
                                  {QStringLiteral("endUTC"), aos + 581}});
    }
    // passescount always equals the array's length.
    return QJsonDocument(
               QJsonObject{{QStringLiteral("info"), QJsonObject{{QStringLiteral("passescount"), passes.size()}}},
                           {QStringLiteral("passes"), passes}})
        .toJson(QJsonDocument::Compact);
}

// The body is built once before the timed loop, so only parsing is measured.
void BM_ParsePositions5400(benchmark::State& state)
{
    const QByteArray body = positionsBody(5400);
    for (auto _ : state)
        benchmark::DoNotOptimize(PositionsParser::parsePositions(body, QStringLiteral("ISS"), std::nullopt));
    // Body size is reported so that parse time can be read per byte.
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParsePositions5400)->Unit(benchmark::kMillisecond);

// The same 5400-sample body, read through the ground-track path instead of the position one.
void BM_ParseGroundTrack5400(benchmark::State& state)
{
    const QByteArray body = positionsBody(5400);
    for (auto _ : state)
        benchmark::DoNotOptimize(PositionsParser::parseGroundTrack(body));
}
BENCHMARK(BM_ParseGroundTrack5400)->Unit(benchmark::kMillisecond);

// A one-minute answer, about the size of a routine position request.
void BM_ParsePositions60(benchmark::State& state)
{
    const QByteArray body = positionsBody(60);
    for (auto _ : state)
        benchmark::DoNotOptimize(PositionsParser::parsePositions(body, QStringLiteral("ISS"), std::nullopt));
}
BENCHMARK(BM_ParsePositions60)->Unit(benchmark::kMicrosecond);

void BM_ParseRadioPasses30Days(benchmark::State& state)
{
    const QByteArray body = radioPassesBody(30);
    for (auto _ : state)
        benchmark::DoNotOptimize(RadioPassesParser::parseAnswer(body, QStringLiteral("ISS")));
    // Hard-coded to match radioPassesBody(30): 30 × 6 = 180.
    state.counters["passes"] = 180;
}
BENCHMARK(BM_ParseRadioPasses30Days)->Unit(benchmark::kMicrosecond);

// A hostile answer the client still accepts: 20 000 passes, about 4 MB.
void BM_ParseRadioPasses20000(benchmark::State& state)
{
    // 20000 / 6 + 1 = 3334 days, giving 20004 passes: the first multiple of six at or above 20
    // 000.
    const QByteArray body = radioPassesBody(20000 / 6 + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(RadioPassesParser::parseAnswer(body, QStringLiteral("ISS")));
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParseRadioPasses20000)->Unit(benchmark::kMillisecond);

}  // namespace
