// The floor tiles' world for the tests that play them: maps 90 and 91 on plain ground, and a new
// play of the episode on the objects its scene set-up makes.
#pragma once

#include "data/scene_rows.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "game/scenes.h"
#include "game/world_rows.h"
#include "scripts/episodes/floor_tiles.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

// Maps 90 (`map90_h` tall) and 91 in the archive the harness builds.
inline void floor_tiles_maps(ArcBuilder& b, s32 map90_h) {
    const auto ground = world_ground;
    world_put_map(b, 90, 640, map90_h, ground, 600);
    world_put_map(b, 91, 640, 560, ground, 700);
}

// The scene set-up's objects and start, as a new play of the episode in the same run finds them
// (the puzzle's counters are left as they are), with the outcome cleared and the field running.
inline void floor_tiles_new_play() {
    const SceneDescriptor& d = scene_descriptor(SCENE_201);
    for (const SceneRows& part : d.objects)
        if (part.count != 0) world_rows_run(part.rows, part.count);
    change_map(90, 348, 401);
    player_record.story_flags[TILES_OUTCOME_FLAG] = 0;
    world_state.field_active = 1;
}
