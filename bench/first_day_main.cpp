// The whole first day of a new game, headless, walked by a simple player (bench/first_day_walk.h):
// prints the wall time of the hub's turn 0 and the field frames it ran per second. Not a Google
// benchmark: one run of the day is the measure (build it in release, run it on a quiet machine).
#include "bench/first_day_walk.h"
#include "platform/harness.h"

#include <chrono>
#include <cstdio>

int main() {
    // The day spends about 15,700,000 virtual ms and 461,000 presents: with half as much again the
    // walk stops where it hangs instead of waiting for ever.
    BenchGame game(FIRST_DAY_SETUP, {24'000'000, 700'000, 0, 0}, 0);
    first_day_start();
    const auto t0 = std::chrono::steady_clock::now();
    const FirstDayRun run = first_day_walk(FirstDayEnd::WholeDay);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!run.finished) {
        std::fprintf(stderr, "first day: the walk stopped (%s)\n", run.stopped.c_str());
        return 1;
    }
    std::printf("first day: %.2f s wall, %llu field frames (%llu presents), %.0f field frames/s\n",
                wall, static_cast<unsigned long long>(run.field_frames),
                static_cast<unsigned long long>(run.presents), double(run.field_frames) / wall);
    return 0;
}
