/*
 * Failures a body reports and exceptions it throws both end up in one process-wide count.
 */
#include "bench/bench_run.h"

#include <exception>

namespace {

int failures = 0;

} // namespace

void bench_fail(benchmark::State& state, const std::string& why) {
    ++failures;
    // Does not leave the body: the caller must return or break itself.
    state.SkipWithError(why.c_str());
}

void bench_run(benchmark::State& state, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        bench_fail(state, std::string("stopped by an exception: ") + e.what());
    }
}

int bench_failures() {
    return failures;
}
