// Saving and loading a game against plain file I/O of the same bytes in the same directory, timed
// in the same run. `save_game` (the image and the index, each put in place whole and durably)
// against one synced plain write of the same 407,240 bytes (create or truncate, one fwrite, fflush,
// fsync: the least that a save which survives a crash has to do): `ratio` = save / synced write.
// `load_game` (read whole, checked, committed) against one fread of the 407,144 bytes of the
// image: `ratio` = load / read.
#include "bench/bench_game.h"
#include "bench/bench_run.h"
#include "game/game_run.h"
#include "game/game_start.h"
#include "game/save.h"
#include "game/state.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Neither presents nor waits: a run may spend next to nothing on the virtual clock.
constexpr BenchBudget BUDGET = {1000, 10, 100, 1};

// The engine on the placeholder archive and a new game, in a run's own game directory.
struct SaveGameRun {
    BenchGame game;
    explicit SaveGameRun(const benchmark::State& state)
        : game({}, BUDGET, u64(state.max_iterations)) {
        game_tables_init();
        game_new_world();
    }
};

void report(benchmark::State& state, Clock::duration game, Clock::duration plain) {
    const double n = double(state.iterations());
    const double game_us = std::chrono::duration<double, std::micro>(game).count() / n;
    const double plain_us = std::chrono::duration<double, std::micro>(plain).count() / n;
    state.counters["game_us"] = game_us;
    state.counters["plain_us"] = plain_us;
    state.counters["ratio"] = game_us / plain_us;
    state.SetBytesProcessed(s64(n * SAVE_IMAGE_SIZE));
}

// One synced plain write of `bytes`.
void write_synced(const std::vector<u8>& bytes) {
    std::FILE* f = std::fopen("plain.bin", "wb");
    benchmark::DoNotOptimize(std::fwrite(bytes.data(), 1, bytes.size(), f));
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
}

// The bytes a save of slot 3 writes: the image and then the index.
std::vector<u8> saved_bytes() {
    std::vector<u8> bytes;
    for (const char* name : {"QuorSave.300", SAVE_INDEX_NAME}) {
        std::FILE* f = std::fopen(name, "rb");
        u8 buffer[4096];
        for (size_t n; f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + n);
        if (f) std::fclose(f);
    }
    return bytes;
}

void save_game_run(benchmark::State& state) {
    const SaveGameRun run(state);
    if (save_game(3) != 1) return bench_fail(state, "save failed");
    const std::vector<u8> bytes = saved_bytes();
    if (bytes.size() != size_t(SAVE_IMAGE_SIZE) + sizeof game_run.save_index)
        return bench_fail(state, "saved files of the wrong size");
    write_synced(bytes);
    Clock::duration game{}, synced{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (save_game(3) != 1) {
            bench_fail(state, "save failed");
            break;
        }
        const auto t1 = Clock::now();
        write_synced(bytes);
        const auto t2 = Clock::now();
        game += t1 - t0;
        synced += t2 - t1;
    }
    report(state, game, synced);
}

void load_game_run(benchmark::State& state) {
    const SaveGameRun run(state);
    if (save_game(3) != 1) return bench_fail(state, "save failed");
    std::vector<u8> bytes(SAVE_IMAGE_SIZE);
    Clock::duration game{}, plain{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (load_game(3) != 1) {
            bench_fail(state, "load failed");
            break;
        }
        const auto t1 = Clock::now();
        std::FILE* f = std::fopen("QuorSave.300", "rb");
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        const auto t2 = Clock::now();
        game += t1 - t0;
        plain += t2 - t1;
        benchmark::ClobberMemory();
    }
    report(state, game, plain);
}

void BM_SaveGame(benchmark::State& state) {
    bench_run(state, [&] { save_game_run(state); });
}
void BM_LoadGame(benchmark::State& state) {
    bench_run(state, [&] { load_game_run(state); });
}

// Both wait on the disk (a save syncs its files), which CPU time does not count: the iterations
// are counted by wall time.
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
