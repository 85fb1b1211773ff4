// The pass timeline of the longest window with every satellite: 72 hours ×
// 50 satellites, a canvas of 22 100 × 2 100 logical pixels. Panning paints
// only the part in view (goal: under 8 ms a frame); the export draws the
// whole canvas at the largest ratio the picture limits allow.

#include "passes/PassTimeline.h"
#include "passes/ui/TimelinePainter.h"
#include "passes/ui/TimelinePicture.h"

#include "WidgetBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

const QDateTime start = QDateTime::fromSecsSinceEpoch(1741338000, Qt::UTC).toLocalTime();

// 50 satellites with a ten-minute pass every 97 minutes: about 2 200 bars.
QList<PassRecord> passes()
{
    QList<PassRecord> records;
    for (int s = 0; s < 50; ++s) {
        for (qint64 t = 60LL * (7 * s % 90); t < 72 * 3600LL; t += 97 * 60) {
            const QDateTime aos = start.addSecs(t);
            PassRecord record;
            record.insert(QStringLiteral("satellite_name"), QStringLiteral("SAT-%1").arg(s));
            record.insert(QStringLiteral("start"), aos.toUTC().toString(Qt::ISODateWithMs));
            record.insert(QStringLiteral("end"), aos.addSecs(600).toUTC().toString(Qt::ISODateWithMs));
            record.insert(QStringLiteral("max_elevation"), double(5 + (t / 60 + 11 * s) % 80));
            records.append(record);
        }
    }
    return records;
}

const PassTimeline& timeline()
{
    static const PassTimeline chart(passes(), start, start.addSecs(72 * 3600));
    return chart;
}

// One frame of a 1280 × 800 view, the view moving 240 px right each frame
// and 100 px down every tenth, as a drag across the chart does.
void paintView(benchmark::State& state, double zoom)
{
    const TimelinePainter painter(timeline());
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    const QSizeF canvas = timeline().canvasSize();
    const QSizeF view(frame.width() / zoom, frame.height() / zoom);
    int step = 0;
    for (auto _ : state) {
        const double x = std::fmod(240.0 * step, canvas.width() - view.width());
        const double y = std::fmod(100.0 * (step / 10), canvas.height() - view.height());
        ++step;
        QPainter p(&frame);
        p.scale(zoom, zoom);
        p.translate(-x, -y);
        const QRectF exposed(QPointF(x, y), view);
        p.setClipRect(exposed);
        painter.paint(p, exposed);
    }
}

void BM_TimelineViewFrame(benchmark::State& state)
{
    paintView(state, 1.0);
}
BENCHMARK(BM_TimelineViewFrame)->Unit(benchmark::kMillisecond);

// Zoomed out to the least the view allows: four times the area in view.
void BM_TimelineViewFrameZoomedOut(benchmark::State& state)
{
    paintView(state, 0.5);
}
BENCHMARK(BM_TimelineViewFrameZoomedOut)->Unit(benchmark::kMillisecond);

void BM_TimelineLayout(benchmark::State& state)
{
    const QList<PassRecord> records = passes();
    for (auto _ : state)
        benchmark::DoNotOptimize(PassTimeline(records, start, start.addSecs(72 * 3600)).rows().size());
    state.counters["passes"] = double(records.size());
}
BENCHMARK(BM_TimelineLayout)->Unit(benchmark::kMillisecond);

void BM_TimelineExport72h50(benchmark::State& state)
{
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = TimelinePicture::renderPng(timeline()).size();
    const QSize size = timeline().exportPixelSize();
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
    state.counters["png_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_TimelineExport72h50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
