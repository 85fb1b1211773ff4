#pragma once

#include <cstdlib>

// How often a benchmark that reports its fastest run is repeated. The test
// suite's single pass of each benchmark (ORBIQA_BENCH_ONCE) only proves it
// runs, so there it runs once; scripts/bench repeats it.
inline int repetitions(int wanted)
{
    return std::getenv("ORBIQA_BENCH_ONCE") ? 1 : wanted;
}
