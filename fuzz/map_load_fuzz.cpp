// Fuzz target for loading a game saved on a map (slots 0 and 1): arbitrary bytes go to the image
// check as they are, then a copy cut or padded with zeros to the image size takes the main path.
// An image that passes the check is written as the file of slot 0, or of slot 1 when its saved
// hour is odd, and loaded by `load_game`; the player is put back on the saved map and spot as the
// load menus do (`slot_place_after_load`: `change_map` to object 0's map, x and y), and the field
// loop runs a few frames over the loaded objects: the scene drawn with their images, the hover
// and touch tests, their countdowns, and the player walking to the clicks queued for the run (no
// object script is registered here, so a trigger runs the empty script). The field loop ends after
// a limited number of presents, as a script would end it; the engine, its archive (with the
// placeholder maps) and its budget are those of fuzz/load_fuzz_engine.h.
// No input may crash, read or write out of bounds or end in a fatal error; a spent budget is an
// acceptable end.
//
// Seeds: fuzz/seeds/map_load_fuzz_seeds.cpp.
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "fuzz/load_fuzz_engine.h"
#include "game/game_start.h"
#include "game/player.h"
#include "game/slot_list.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr u64 RUN_PRESENTS = 24;

bool engine_ready = false;
u64 run_first_present = 0;

void engine_restart() {
    load_fuzz::engine_restart("map load fuzz", [](u64 present) {
        // The run's frames are spent: the loop ends after this frame, as a script ends it.
        if (present - run_first_present >= RUN_PRESENTS) world_state.field_active = 0;
        if (present - run_first_present > 4 * RUN_PRESENTS)
            throw HarnessBudgetExceeded("map load fuzz: presents of one run");
    });
    engine_ready = true;
}

// Clicks over the run's frames: a walk to the left, a click near the middle, a right-button walk
// to the lower right.
void queue_clicks() {
    const u64 at = harness_presents();
    harness_click(120, 200, 1, at_present(at + 2));
    harness_click(330, 250, 1, at_present(at + 8));
    harness_button_down(2, at_present(at + 12));
    harness_move(560, 420, at_present(at + 13));
    harness_button_up(2, at_present(at + 20));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    load_fuzz::absolute_arguments(argc, argv);
    load_fuzz::prepare(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    load_fuzz::enter_game_dir();
    static bool tables_built = false;

    const std::vector<u8>* valid = load_fuzz::image_of(data, size);
    if (!valid) return 0;
    const std::vector<u8>& image = *valid;
    const s32 slot = image[SAVE_BLOCK_OFFSET[0] + offsetof(WorldState, hour)] & 1;

    try {
        // A fresh engine after a run that ended by a budget, or once half of the virtual-time
        // budget is spent.
        if (!engine_ready || harness_elapsed_ms() > load_fuzz::ENGINE_RESTART_MS) engine_restart();
        if (!tables_built) {
            game_tables_init(); // the tables that saved games do not carry
            tables_built = true;
        }
        load_fuzz::write_image(slot, image.data());
        if (load_game(slot) != 1) __builtin_trap(); // a valid image must load
        if (std::memcmp(image.data() + SAVE_BLOCK_OFFSET[1], object_table, sizeof(object_table)) !=
            0)
            __builtin_trap();
        const s32 map = attr_get(0, ATTR_MAP);
        const s32 x = attr_get(0, ATTR_X);
        const s32 y = attr_get(0, ATTR_Y);
        slot_place_after_load(slot);
        if (world_state.current_map != map || attr_get(0, ATTR_X) != x || attr_get(0, ATTR_Y) != y)
            __builtin_trap(); // back on the saved map and spot
        // Clicks a run leaves unused serve the next.
        if (harness_pending_input() == 0) queue_clicks();
        run_first_present = harness_presents();
        field_loop();
    } catch (const HarnessBudgetExceeded&) {
        engine_ready = false;
    }
    return 0;
}
