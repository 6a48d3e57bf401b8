// The one entry point of the benchmark executable; every other bench/*.cpp only registers
// benchmarks. The status is 1 when a run failed (see bench_run.h), so that a run of the whole
// program checks every benchmark.
#include "bench/bench_run.h"

#include <benchmark/benchmark.h>

#include <cstdio>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bench_failures() == 0) return 0;
    std::fprintf(stderr, "%d benchmark run(s) failed\n", bench_failures());
    return 1;
}
