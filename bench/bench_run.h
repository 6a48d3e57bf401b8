// Every benchmark's body runs through `bench_run`: whatever ends a run early - a harness budget
// spent (a wait that never ends), a fatal error of the engine, any other exception - or a result
// that the benchmark refuses (`bench_fail`) makes the run's error, and the program goes on with
// the next benchmark and ends with a failure status (bench_main.cpp).
#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

void bench_run(benchmark::State& state, const std::function<void()>& body);
// Ends the run with an error (the timed loop stops at its next turn).
void bench_fail(benchmark::State& state, const std::string& why);
// Runs that failed since the program started.
int bench_failures();
