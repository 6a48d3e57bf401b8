// Finding a held block in the ring: `ring_find` with 10 blocks held and with 4,096 (the most the
// ring holds), against a plain linear search of the key table over the same blocks, timed in the
// same run. Each lookup asks for a held key, in a shuffled order, as the image and zone loaders do
// at every draw. The counters give the time per lookup of each, `ratio_held` = find with 4,096
// held / find with 10 held (1 when the cost does not grow with the blocks held), and
// `ratio_linear` = find / linear search, both with 4,096 held.
#include "bench/bench_game.h"
#include "bench/bench_run.h"
#include "engine/gisk.h"
#include "engine/ring.h"
#include "platform/harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr s32 LOOKUPS = 1 << 16;

// The search the key index replaces: the first block whose key matches, scanning from the start.
[[gnu::noinline]] u8* linear_find(s32 key) {
    for (s32 i = 0; i < ring_count; ++i)
        if (ring_keys[i] == key) return ring_blocks[i];
    return nullptr;
}

// Empties the ring and fills it with `held` image-sized blocks of image and zone keys; returns
// LOOKUPS of the held keys in a shuffled order.
std::vector<s32> fill_ring(s32 held, std::mt19937& rng) {
    ring_reset();
    std::vector<s32> keys;
    for (s32 i = 0; i < held; ++i) {
        const s32 key = (i % 2 ? ARC_ZONE_BASE : ARC_IMAGE_BASE) + 3 * i;
        ring_alloc(key, 64);
        keys.push_back(key);
    }
    std::vector<s32> order;
    while (order.size() < size_t(LOOKUPS)) order.insert(order.end(), keys.begin(), keys.end());
    order.resize(LOOKUPS);
    std::shuffle(order.begin(), order.end(), rng);
    return order;
}

template <typename Find> Clock::duration time_lookups(const std::vector<s32>& order, Find find) {
    const auto t0 = Clock::now();
    for (s32 key : order) benchmark::DoNotOptimize(find(key));
    return Clock::now() - t0;
}

void ring_find_run(benchmark::State& state) {
    const BenchEngine engine;
    HarnessConfig config;
    config.physical_memory = 16ull << 20;
    harness_reset(config);
    pool_init();
    std::mt19937 rng(7);
    Clock::duration few{}, many{}, linear{};
    for (auto _ : state) {
        const std::vector<s32> small = fill_ring(10, rng);
        few += time_lookups(small, ring_find);
        const std::vector<s32> full = fill_ring(RING_MAX_BLOCKS, rng);
        many += time_lookups(full, ring_find);
        linear += time_lookups(full, linear_find);
    }
    const double n = double(state.iterations()) * LOOKUPS;
    auto ns = [&](Clock::duration d) {
        return std::chrono::duration<double, std::nano>(d).count() / n;
    };
    state.counters["find_10_ns"] = ns(few);
    state.counters["find_4096_ns"] = ns(many);
    state.counters["linear_4096_ns"] = ns(linear);
    state.counters["ratio_held"] = ns(many) / ns(few);
    state.counters["ratio_linear"] = ns(many) / ns(linear);
}

void BM_RingFind(benchmark::State& state) {
    bench_run(state, [&] { ring_find_run(state); });
}

BENCHMARK(BM_RingFind)->Unit(benchmark::kMillisecond);

} // namespace
