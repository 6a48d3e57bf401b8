// The field frame: one `field_frame` on the first day's map 10 as the day sets it up (the arrival
// scene over, the player among its onlookers, the residents about their routines and floating
// their remarks), with a label of our own over every figure on screen besides, against a plain copy
// of the frame just shown (640 x 480 16-bit pixels, in the cache), timed in the same run. The
// frames' presents hand the back buffer over as the field loop's do (engine/world/field.h).
// Counters: `frame_ns` and `copy_ns`, the medians of the iterations' frames and copies, `ratio` =
// frame / copy, `drawn` the figures on screen (each with its label) as the timing starts. The
// medians keep an iteration that the machine interrupted out of the figures; the run is repeated,
// and the repetitions' median is the figure to read.
#include "bench/bench_run.h"
#include "bench/first_day_walk.h"
#include "engine/labels.h"
#include "engine/screen.h"
#include "engine/world/field.h"
#include "engine/world/scene.h"
#include "engine/world_state.h"
#include "platform/harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr s32 LABEL_TEXT = 20501; // a resident's remark on map 10
constexpr s32 LABEL_MS = 65535 * LABEL_FRAME_MS;

// The walk to the arrival's end spends about 66,000 virtual ms and 1,150 presents, a field frame
// 20 to 35 ms and one present; about twice that is the budget.
constexpr BenchBudget BUDGET = {150'000, 2'500, 100, 2};

double median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Every run walks the day to the arrival's end afresh, so that each one measures the same frames.
void field_frame_run(benchmark::State& state) {
    BenchGame game(FIRST_DAY_SETUP, BUDGET, u64(state.max_iterations));
    first_day_start();
    const FirstDayRun run = first_day_walk(FirstDayEnd::AfterArrival);
    if (!run.finished || world_state.current_map != 10)
        return bench_fail(state, "the walk did not reach the arrival's end: " + run.stopped);
    // A label over every figure on screen, the player's included.
    label_clear();
    for (s32 i = 0; i < draw_count && i < LABEL_COUNT; ++i)
        label_add(s32(draw_list[i] & DRAW_KEY_OBJECT_MASK), LABEL_TEXT, -30, -90, LABEL_MS);
    const s32 drawn = draw_count;

    std::vector<u16> frame(static_cast<size_t>(SCREEN_PIXELS));
    // The copy's target escapes, so that the compiler keeps the copy (nothing else reads it).
    benchmark::DoNotOptimize(frame.data());
    // The frames hand the back buffer over at their presents, as in the field loop.
    const FieldHandOver hand_over;
    using Clock = std::chrono::steady_clock;
    std::vector<double> field, copy;
    field.reserve(size_t(state.max_iterations));
    copy.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        for (FloatingLabel& l : label_table)
            if (l.countdown != 0) l.countdown = u16(LABEL_MS / LABEL_FRAME_MS);
        auto t0 = Clock::now();
        if (field_frame() == 0) {
            bench_fail(state, "the field loop ended");
            break;
        }
        auto t1 = Clock::now();
        std::memcpy(frame.data(), harness_screen(), size_t(SCREEN_PIXELS) * 2);
        auto t2 = Clock::now();
        benchmark::ClobberMemory();
        field.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        copy.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    if (field.empty()) return;
    const double frame_ns = median(field);
    const double copy_ns = median(copy);
    state.counters["frame_ns"] = frame_ns;
    state.counters["copy_ns"] = copy_ns;
    state.counters["ratio"] = frame_ns / copy_ns;
    state.counters["drawn"] = drawn;
}

void BM_FieldFrame(benchmark::State& state) {
    bench_run(state, [&] { field_frame_run(state); });
}

BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
