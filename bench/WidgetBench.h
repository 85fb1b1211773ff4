#pragma once

// Runs the registered benchmarks inside an offscreen QApplication that is
// destroyed before this returns, hence before the static destructors run:
// torn down among them, it reached into Qt's already destroyed thread storage
// and the process died on exit. Call it from main.
int runWidgetBenchmarks(int argc, char** argv);
