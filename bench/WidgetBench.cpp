/*
 * Runs the registered benchmarks offscreen, letting Google Benchmark consume its own flags before
 * Qt sees the rest.
 */
#include "WidgetBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>

int runWidgetBenchmarks(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    // Arguments neither library recognises end the run with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
