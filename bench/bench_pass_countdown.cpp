// The pass pages tick every second: each card's time-until text is brought
// to the current time and only the chips whose text changed are repainted.
// A 30-day ISS list (over 150 cards) must tick in under 2 ms, and so must the
// 1 000 cards a "Many Sats" scan of many satellites brings; building that
// list must not hold the window up.

#include "n2yo/PassRecord.h"
#include "n2yo/RadioPassesParser.h"
#include "passes/ui/PassCardList.h"
#include "passes/PassPageContext.h"

#include "WidgetBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QScrollBar>

namespace {

constexpr int passCount = 160;  // about 5.3 a day, as the ISS gives over mid latitudes
constexpr int manyPassCount = 1000;

// Passes of 5 to 11 minutes every 4.5 hours from one hour after `now`.
QList<PassRecord> thirtyDaysOfIss(const QDateTime& now, int passCount = passCount)
{
    QList<PassRecord> passes;
    const qint64 first = now.toSecsSinceEpoch() + 3600;
    for (int i = 0; i < passCount; ++i) {
        const qint64 aos = first + qint64(i) * 16200;
        const qint64 los = aos + 300 + (i % 7) * 60;
        passes.append(RadioPassesParser::_transformN2YOPass(QJsonObject{{QStringLiteral("startAz"), 200.0 + i % 150},
                                                                        {QStringLiteral("startUTC"), aos},
                                                                        {QStringLiteral("maxAz"), 120.0},
                                                                        {QStringLiteral("maxEl"), 5.0 + (i * 7) % 80},
                                                                        {QStringLiteral("maxUTC"), (aos + los) / 2},
                                                                        {QStringLiteral("endAz"), 40.0 + i % 90},
                                                                        {QStringLiteral("endUTC"), los}},
                                                            QStringLiteral("ISS"))
                          .value());
    }
    return passes;
}

// The list as the page shows it: in a window, with its first cards on screen.
// `scrolledThrough`: the operator has scrolled to the end, so every card is
// built, and looks at the last ones.
struct ShownList {
    explicit ShownList(int count = passCount, bool scrolledThrough = false)
    {
        list.resize(420, 800);
        list.setPasses(thirtyDaysOfIss(start, count), PassPageContext(PassPageKind::OneSat, QStringLiteral("ISS")),
                       start, {});
        list.show();
        QApplication::processEvents();
        while (scrolledThrough && list.cards().size() < count) {
            list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
            QApplication::processEvents();
        }
    }

    const QDateTime start = QDateTime::currentDateTime();
    PassCardList list;
};

// One tick per iteration, a second after the last: most texts stay the same.
void BM_CountdownTickEverySecond(benchmark::State& state)
{
    ShownList shown;
    QDateTime now = shown.start;
    int changed = 0;
    for (auto _ : state) {
        now = now.addSecs(1);
        changed += shown.list.tick(now);
        QApplication::processEvents();  // the repaints the tick asked for
    }
    state.counters["cards"] = double(shown.list.cards().size());
    state.counters["changed_per_tick"] = double(changed) / double(state.iterations());
}
BENCHMARK(BM_CountdownTickEverySecond)->Unit(benchmark::kMicrosecond);

// The worst tick: every card's text changes, as the clock swings between
// two times an hour and a minute apart.
void BM_CountdownTickAllChanged(benchmark::State& state)
{
    ShownList shown;
    const QDateTime later = shown.start.addSecs(3660);
    bool atLater = false;
    int changed = 0;
    for (auto _ : state) {
        atLater = !atLater;
        changed += shown.list.tick(atLater ? later : shown.start);
        QApplication::processEvents();
    }
    state.counters["cards"] = double(shown.list.cards().size());
    state.counters["changed_per_tick"] = double(changed) / double(state.iterations());
}
BENCHMARK(BM_CountdownTickAllChanged)->Unit(benchmark::kMicrosecond);

// A tick over 1 000 built cards, a second after the last.
void BM_CountdownTickEverySecond1000(benchmark::State& state)
{
    ShownList shown(manyPassCount, true);
    QDateTime now = shown.start;
    for (auto _ : state) {
        now = now.addSecs(1);
        shown.list.tick(now);
        QApplication::processEvents();
    }
    state.counters["cards"] = double(shown.list.cards().size());
}
BENCHMARK(BM_CountdownTickEverySecond1000)->Unit(benchmark::kMicrosecond);

// Every one of the 1 000 texts changes.
void BM_CountdownTickAllChanged1000(benchmark::State& state)
{
    ShownList shown(manyPassCount, true);
    const QDateTime later = shown.start.addSecs(3660);
    bool atLater = false;
    for (auto _ : state) {
        atLater = !atLater;
        shown.list.tick(atLater ? later : shown.start);
        QApplication::processEvents();
    }
    state.counters["cards"] = double(shown.list.cards().size());
}
BENCHMARK(BM_CountdownTickAllChanged1000)->Unit(benchmark::kMicrosecond);

// A new list of 1 000 cards in a shown list, up to its first painted frame:
// the time the window waits when a scan ends.
void BM_CardListBuild1000(benchmark::State& state)
{
    const QDateTime start = QDateTime::currentDateTime();
    const QList<PassRecord> passes = thirtyDaysOfIss(start, manyPassCount);
    const PassPageContext page(PassPageKind::ManySats);
    PassCardList list;
    list.resize(420, 800);
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.setPasses(passes, page, start, {});
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CardListBuild1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
