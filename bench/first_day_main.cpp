// The whole first day of a new game, headless, walked by a simple player (bench/first_day_walk.h):
// prints the wall time of the hub's turn 0, the field frames it ran per second, and the CPU time
// per field frame, also as a multiple of one plain copy of a 640 x 480 16-bit frame timed in the
// same run. Not a Google benchmark: one run of the day is the measure (build it in release, run
// it on a quiet machine). It takes no option but --help; MORVANTA_CHECK_ARGS set in the
// environment only checks the command line.
#include "bench/first_day_walk.h"
#include "engine/screen.h"
#include "platform/harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The CPU time of one frame copy: the median of batches of copies between two buffers kept hot.
double frame_copy_seconds() {
    constexpr int BATCHES = 31;
    constexpr int COPIES = 64;
    std::vector<u16> from(size_t(SCREEN_PIXELS), 1);
    std::vector<u16> to(static_cast<size_t>(SCREEN_PIXELS));
    // The copies' target escapes through this volatile pointer, so that none is left out.
    u16* volatile sink = to.data();
    std::vector<double> batches;
    for (int b = 0; b < BATCHES; ++b) {
        const double t0 = cpu_seconds();
        for (int i = 0; i < COPIES; ++i) {
            from[size_t(i)] = u16(i);
            std::memcpy(sink, from.data(), size_t(SCREEN_PIXELS) * 2);
        }
        batches.push_back((cpu_seconds() - t0) / COPIES);
    }
    std::nth_element(batches.begin(), batches.begin() + BATCHES / 2, batches.end());
    return batches[BATCHES / 2];
}

constexpr const char* USAGE =
    "usage: morvanta_first_day\n"
    "  plays a whole first day headless and prints its wall time, field frames per second and\n"
    "  CPU time per field frame (also as a multiple of one frame copy)\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
    }
    if (argc > 1) {
        std::fprintf(stderr, "morvanta_first_day: unknown option '%s'\n%s", argv[1], USAGE);
        return 2;
    }
    if (const char* check = std::getenv("MORVANTA_CHECK_ARGS"); check && *check) return 0;
    // The day spends about 15,700,000 virtual ms and 461,000 presents: with half as much again the
    // walk stops where it hangs instead of waiting for ever.
    BenchGame game(FIRST_DAY_SETUP, {24'000'000, 700'000, 0, 0}, 0);
    first_day_start();
    const double copy_before = frame_copy_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = cpu_seconds();
    const FirstDayRun run = first_day_walk(FirstDayEnd::WholeDay);
    const double cpu = cpu_seconds() - cpu0;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double copy = std::min(copy_before, frame_copy_seconds());
    if (!run.finished) {
        std::fprintf(stderr, "first day: the walk stopped (%s)\n", run.stopped.c_str());
        return 1;
    }
    const double frames = double(run.field_frames);
    std::printf("first day: %.2f s wall, %llu field frames (%llu presents), %.0f field frames/s\n",
                wall, static_cast<unsigned long long>(run.field_frames),
                static_cast<unsigned long long>(run.presents), frames / wall);
    std::printf("first day: %.1f us CPU per field frame, %.2f frame copies (one copy %.1f us)\n",
                cpu / frames * 1e6, cpu / frames / copy, copy * 1e6);
    return 0;
}
