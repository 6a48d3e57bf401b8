// The set-up and tear-down of a benchmark's runs (Google Benchmark calls a benchmark's function
// once for every iteration count it tries; each call is a run). A run starts from nothing that an
// earlier run or another benchmark left and leaves nothing behind. `BenchGame`: the game started
// on the headless platform - its own working directory with the archive, the harness reset with
// budgets bounded by what the run may spend, the engine and the game's tables up, a new game's
// state, no input pending - and at its end the engine shut down, the scripts and calendar
// handlers it registered taken back, the hub's seams put back. `BenchEngine`: the same for a run
// that drives parts of the engine on their own.
#pragma once
#include "engine/types.h"
#include "platform/harness.h"

class ArcBuilder;

// The archives that runs start from. Each is written once per process, into a directory of the
// process's own (the placeholder content takes seconds to draw, the archive of about 170 MB most
// of a second to write), and linked into every run's working directory.
enum class BenchArchive {
    Content,        // the placeholder content
    ContentAndMaps, // and the placeholder maps
    FirstDay,       // and the glyphs of every character that the placeholder texts use
};

// What a run may spend on the virtual clock and in presents: its set-up's own play once, and each
// timed iteration's. The harness gets the whole for the run's iterations, so that a wait that
// never ends throws HarnessBudgetExceeded once it has spent it, instead of hanging.
struct BenchBudget {
    u64 setup_ms = 0;
    u64 setup_presents = 0;
    u64 iteration_ms = 0;
    u64 iteration_presents = 0;
};

struct BenchSetup {
    BenchArchive archive = BenchArchive::Content;
    u32 tick_step_ms = 0;  // how far the virtual clock moves on every tick read (0: the default)
    bool handlers = false; // the game's object scripts and calendar handlers, for the run alone
};

class BenchGame {
  public:
    BenchGame(const BenchSetup& setup, const BenchBudget& budget, u64 iterations);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

  private:
    HarnessTempDir dir_;
    bool handlers_ = false;
};

// A run that drives parts of the engine on their own, without the game: its own working
// directory, the harness reset (default budgets) and the shell down; at its end the engine shut
// down and the display layout and occlusion plane that the run chose put back.
class BenchEngine {
  public:
    BenchEngine();
    ~BenchEngine();
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

  private:
    HarnessTempDir dir_;
    s32 display_565_;
    u8* occlusion_plane_;
};

// The harness configuration of a run with `budget` over `iterations` timed iterations.
HarnessConfig bench_harness_config(const BenchBudget& budget, u64 iterations);

// Puts the glyphs of every character that the placeholder texts use (a few dozen), drawn from
// the real font, so that printed texts show ink as they do in play.
void bench_put_text_glyphs(ArcBuilder& b);
