// Fuzz target for loading saved games on the hub's path: arbitrary bytes go to the image check as
// they are, then a copy cut or padded with zeros to the image size takes the main path. An image
// that passes the check is written as the file of slot 3 and loaded by `load_game`, and the code
// that indexes tables with saved values runs on what it holds: the menu availability, the
// dashboard, and one pass of the hub with a click on the rest button (the top bar's button 7).
// Each run may present a limited number of frames; the engine, its archive and its budget are
// those of fuzz/load_fuzz_engine.h (the placeholder content is made before the first input).
// No input may crash, read or write out of bounds or end in a fatal error; a spent budget is an
// acceptable end. The map saves' path (slots 0 and 1) is map_load_fuzz's.
//
// Seeds: fuzz/seeds/load_fuzz_seeds.cpp.
#include "fuzz/load_fuzz_engine.h"
#include "game/game_start.h"
#include "game/hub.h"
#include "game/player.h"

#include <cstring>
#include <vector>

namespace {

// Rest button of the top bar: x 77 x 7 + 14 .. 77 x 7 + 87, y 347..465.
constexpr s32 REST_X = 77 * 7 + 50;
constexpr s32 REST_Y = 400;
constexpr s32 FUZZ_SLOT = 3;

constexpr u64 RUN_PRESENTS = 60;

bool engine_ready = false;
u64 run_first_present = 0;

void engine_restart() {
    load_fuzz::engine_restart("load fuzz", [](u64 present) {
        if (present - run_first_present > RUN_PRESENTS)
            throw HarnessBudgetExceeded("load fuzz: presents of one run");
    });
    engine_ready = true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    load_fuzz::absolute_arguments(argc, argv);
    load_fuzz::prepare(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    load_fuzz::enter_game_dir();
    static bool tables_built = false;

    const std::vector<u8>* valid = load_fuzz::image_of(data, size);
    if (!valid) return 0;
    const std::vector<u8>& image = *valid;

    try {
        // A fresh engine after a run that ended by a budget, or once half of the virtual-time
        // budget is spent.
        if (!engine_ready || harness_elapsed_ms() > load_fuzz::ENGINE_RESTART_MS) engine_restart();
        run_first_present = harness_presents();
        if (!tables_built) {
            game_tables_init(); // the tables that saved games do not carry
            tables_built = true;
        }
        load_fuzz::write_image(FUZZ_SLOT, image.data());
        if (load_game(FUZZ_SLOT) != 1) __builtin_trap(); // a valid image must load
        if (std::memcmp(image.data() + SAVE_BLOCK_OFFSET[2], &player_record,
                        sizeof(player_record)) != 0)
            __builtin_trap();
        hub_menu_update();
        hub_draw();
        // Clicks that handlers or the dashboard's own clearing may swallow, the one on rest, and
        // the one that ends rest's wait for a button; clicks a run leaves unused serve the next.
        if (harness_pending_input() == 0)
            for (s32 i = 0; i < 4; ++i) harness_click(REST_X, REST_Y);
        hub_pass();
    } catch (const HarnessBudgetExceeded&) {
        engine_ready = false;
    }
    return 0;
}
