#pragma once
// The common end of every benchmark program's main: runs what it registered.
#include <benchmark/benchmark.h>

// Runs the registered benchmarks with the command line's options (argc and argv may be
// consumed). 1, and nothing run, for an option the library does not know; else 0.
[[nodiscard]] inline int RunRegisteredBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
