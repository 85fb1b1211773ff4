// "Many Sats" gathers the answers of up to 50 satellites, each up to 30 days
// of passes, keeps those inside the window that meet the elevation filter,
// names them and sorts them by start. Goal: under 5 ms for 50 × 30 days.

#include "n2yo/RadioPassesParser.h"
#include "passes/PassMerge.h"
#include "passes/PassRequestWindow.h"

#include <benchmark/benchmark.h>

#include <QJsonObject>

namespace {

constexpr int satellites = 50;
constexpr int days = 30;
constexpr int passesPerDay = 6;
const QDateTime now = QDateTime::fromSecsSinceEpoch(1741338000, Qt::UTC).toLocalTime();

// Each satellite's answer as the client returns it: six passes a day, each
// satellite from its own offset, so the merged list interleaves.
QList<QList<PassRecord>> answers()
{
    QList<QList<PassRecord>> all;
    for (int s = 0; s < satellites; ++s) {
        QList<PassRecord> records;
        for (int i = 0; i < days * passesPerDay; ++i) {
            const qint64 aos = now.toSecsSinceEpoch() + 600 + s * 97 + qint64(i) * (86400 / passesPerDay);
            records.append(
                *RadioPassesParser::_transformN2YOPass(QJsonObject{{QStringLiteral("startAz"), 300.0},
                                                                   {QStringLiteral("startUTC"), aos},
                                                                   {QStringLiteral("maxAz"), 20.0},
                                                                   {QStringLiteral("maxEl"), 3.0 + (i * 7 + s) % 85},
                                                                   {QStringLiteral("maxUTC"), aos + 300},
                                                                   {QStringLiteral("endAz"), 110.0},
                                                                   {QStringLiteral("endUTC"), aos + 600}},
                                                       QStringLiteral("SAT")));
        }
        all.append(records);
    }
    return all;
}

void merge(benchmark::State& state, const PassRequestWindow& window, double minElevation)
{
    const QList<QList<PassRecord>> all = answers();
    qsizetype kept = 0;
    for (auto _ : state) {
        PassMerge merged(window, minElevation);
        for (int s = 0; s < satellites; ++s)
            merged.add(all.at(s), QStringLiteral("SAT-%1").arg(s));
        const QList<PassRecord> sorted = merged.sorted();
        kept = sorted.size();
        benchmark::DoNotOptimize(sorted.constData());
    }
    state.counters["passes"] = satellites * days * passesPerDay;
    state.counters["kept"] = double(kept);
}

// The longest window the page allows, at the far end of the 30 days.
void BM_ManySatsMerge72hWindow(benchmark::State& state)
{
    merge(state, PassRequestWindow(now.addDays(days - 3), 72, now), 10.0);
}
BENCHMARK(BM_ManySatsMerge72hWindow)->Unit(benchmark::kMillisecond);

// Everything kept: the most the sort can be given.
void BM_ManySatsMergeAllKept(benchmark::State& state)
{
    merge(state, PassRequestWindow(now, days * 24, now), 0.0);
}
BENCHMARK(BM_ManySatsMergeAllKept)->Unit(benchmark::kMillisecond);

}  // namespace
