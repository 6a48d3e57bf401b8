// Writes the seed inputs of the map load fuzz target into the directory given as the first
// argument: images of games saved on a map, made by the game's own code from a new game: the
// player on the home map (loaded as slot 0) and on another map in the evening (slot 1), the
// player at the far corner of a map, the home map's residents with their countdowns due and
// their triggers armed, and two damaged variants (an object on a map past the last, cut short).
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "fuzz/memory_image.h"
#include "fuzz/seeds/seed_dir.h"
#include "game/game_start.h"
#include "game/player.h"
#include "game/save.h"
#include "game/state.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<u8>;

// Saved on a map, as the map episodes and the character screen's save do: the field loop runs.
void on_map(s32 map, s32 x, s32 y, s32 hour) {
    world_state.field_active = 1;
    world_state.current_map = u16(map);
    world_state.hour = u8(hour);
    attr_set(0, ATTR_MAP, map);
    attr_set(0, ATTR_X, x);
    attr_set(0, ATTR_Y, y);
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = seed_dir(argc, argv);
    if (dir.empty()) return 2;
    state_reset();
    game_tables_init();
    game_new_world();
    attr_set(0, ATTR_TIMER_ON, 0); // the new game's start countdown is over

    bool ok = true;
    on_map(10, 320, 1700, 8);
    const Bytes home = image_of_memory();
    ok = ok && seed_write(dir, "home_map_slot0", home);

    on_map(14, 500, 400, 19);
    world_state.month = 3;
    world_state.day = 14;
    player_record.area = 4;
    ok = ok && seed_write(dir, "other_map_slot1", image_of_memory());

    on_map(255, 16000, 16000, 2);
    ok = ok && seed_write(dir, "far_corner", image_of_memory());

    // The home map's objects with their countdowns due and every trigger armed, some mirrored.
    on_map(10, 320, 1700, 6);
    s32 armed = 0;
    for (s32 obj = 1; obj < OBJECT_COUNT && armed < 64; ++obj) {
        if (!attr_get(obj, ATTR_IN_USE) || attr_get(obj, ATTR_MAP) != 10) continue;
        attr_set(obj, ATTR_ACTIVE, 1);
        attr_set(obj, ATTR_TIMER_ON, 1);
        attr_set(obj, ATTR_TIMER, 1 + armed % 3);
        attr_set(obj, ATTR_TOUCH, 1);
        attr_set(obj, ATTR_CLICK, 1);
        attr_set(obj, ATTR_HOVER_CURSOR, 1);
        attr_set(obj, ATTR_CURSOR, armed % 16);
        attr_set(obj, ATTR_MIRROR, armed & 1);
        attr_set(obj, ATTR_Z, armed % 5);
        attr_set(obj, ATTR_PLANE, armed % 4);
        ++armed;
    }
    ok = ok && seed_write(dir, "home_map_armed", image_of_memory());

    Bytes far_object = home;
    {
        // Object 9 on map 300 (one past the last): refused by the check.
        ObjectRecord record;
        std::memcpy(&record, far_object.data() + SAVE_BLOCK_OFFSET[1] + sizeof(ObjectRecord) * 9,
                    sizeof(record));
        const ObjectRecord live = object_table[9];
        object_table[9] = record;
        attr_set(9, ATTR_MAP, 300);
        std::memcpy(far_object.data() + SAVE_BLOCK_OFFSET[1] + sizeof(ObjectRecord) * 9,
                    &object_table[9], sizeof(record));
        object_table[9] = live;
    }
    ok = ok && seed_write(dir, "object_map_past_the_last", far_object);
    Bytes cut = home;
    cut.resize(cut.size() / 2);
    ok = ok && seed_write(dir, "short", cut);

    if (!ok) {
        std::fprintf(stderr, "could not write the seeds into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
