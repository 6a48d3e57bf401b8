// The floor tiles of maps 90 and 91 on the objects their scene set-up makes: the steps against
// the sign, ten misses, the fight on map 91 and a second play in the same run.
#include "scripts/episodes/floor_tiles.h"

#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "game/scenes.h"
#include "game/world_rows.h"
#include "scripts/scripts_run.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/floor_tiles_fixture.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr s32 PERSON_146 = 3720, ATTACKER_A = 3721;

size_t count_of(const Lines& lines, const std::string& line) {
    return size_t(std::count(lines.begin(), lines.end(), line));
}
s32 flag() {
    return player_record.story_flags[TILES_OUTCOME_FLAG];
}

class FloorTiles : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) { floor_tiles_maps(b, 560); });
        sh_register_all();
        sh_new_player();
        play();
    }
    // The scene set-up's objects and start, as a new play of the episode in the same run finds
    // them (the puzzle's counters are left as they are).
    void play() {
        floor_tiles_new_play();
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    // A step on tile 0..3 with the next draw of the right tile.
    static void step(s32 tile, s32 draw) {
        sh_rand({draw});
        attr_set(0, ATTR_X, attr_get(TILES_FIRST + tile, ATTR_X));
        attr_set(0, ATTR_Y, attr_get(TILES_FIRST + tile, ATTR_Y));
        sh_fire(TILES_FIRST + tile, TRIG_STEP);
    }
    // Ten wrong steps from a fresh play (the right tile stays tile 0).
    static void ten_misses() {
        for (int i = 0; i < TILES_MISSES_MAX; i++) step(1, 0);
    }
    std::vector<s32> before;
};

TEST_F(FloorTiles, EachStepCountsDrawsTheNextTileAndStartsTheStageAgain) {
    EXPECT_EQ(obj_get_frame(TILES_SIGN), 6949); // the set-up's sign until the first step
    struct Case {
        s32 tile, draw;
        s32 stage, misses, target, sign, x, y;
    };
    const Case cases[] = {
        {1, 2, 0, 1, 2, 6967, 156, 359},  // wrong at stage 0: the stage stays 0, a miss counts
        {2, 3, 1, 1, 7, 6968, 246, 406},  // right
        {3, 0, 2, 1, 8, 6976, 348, 413},  // right
        {1, 1, 1, 2, 5, 6969, 246, 406},  // wrong: one stage back
        {1, 1, 2, 2, 9, 6974, 348, 413},  // the same tile right twice in a row
        {1, 3, 3, 2, 15, 6973, 445, 370}, // right
        {0, 2, 2, 3, 10, 6978, 348, 413}, // wrong
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile) + " " + std::to_string(c.target));
        step(c.tile, c.draw);
        EXPECT_EQ(sh_rand_left(), 0u);
        EXPECT_EQ(scripts_run.ep90_stage, c.stage);
        EXPECT_EQ(scripts_run.ep90_misses, c.misses);
        EXPECT_EQ(scripts_run.ep90_target, c.target);
        EXPECT_EQ(obj_get_frame(TILES_SIGN), c.sign);
        EXPECT_TRUE(active_nonzero(TILES_SIGN));
        EXPECT_EQ(attr_get(0, ATTR_X), c.x);
        EXPECT_EQ(attr_get(0, ATTR_Y), c.y);
        EXPECT_EQ(world_state.current_map, 90);
        EXPECT_EQ(world_state.field_active, 1);
    }
    for (s32 t = 0; t < TILES_COUNT; t++) EXPECT_TRUE(active_nonzero(TILES_FIRST + t)) << t;
    EXPECT_EQ(sh_talk_lines(), Lines{});
}

TEST_F(FloorTiles, TenMissesEndThePlayWithFive) {
    for (int i = 0; i < TILES_MISSES_MAX - 1; i++) step(1, 0);
    EXPECT_EQ(world_state.field_active, 1);
    step(1, 0);
    EXPECT_EQ(flag(), TILES_TOO_MANY_MISSES);
    EXPECT_EQ(world_state.field_active, 0);
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_box(2, 1000, 56644)}));
    expect_episode_outcome(201, before);
}

TEST_F(FloorTiles, TheFightOnMap91DecidesTheOutcome) {
    struct Case {
        const char* what;
        s32 result;
        s32 answer; // -1: no menu
        s32 misses; // carried in before the last step
        s32 outcome;
    };
    const Case cases[] = {
        {"won, first answer", 1, 0, 0, TILES_WON_FIRST_ANSWER},
        {"won, second answer", 1, 1, 0, TILES_WON_SECOND_ANSWER},
        {"lost", 0, -1, 0, TILES_FIGHT_NOT_WON},
        {"round limit", 2, -1, 0, TILES_FIGHT_NOT_WON},
        // Ten misses and a fourth right step at once: the fight's value is written last.
        {"ten misses, then won", 1, 0, TILES_MISSES_MAX, TILES_WON_FIRST_ANSWER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        scripts_run.ep90_stage = TILES_STAGES - 1;
        scripts_run.ep90_target = 4 * scripts_run.ep90_stage + 2;
        scripts_run.ep90_misses = c.misses;
        const size_t battles = sh_battle_fighters().size();
        sh_battle_results({c.result});
        if (c.answer >= 0) sh_answers({c.answer});
        step(2, 1);
        const Lines lines = sh_talk_lines();
        EXPECT_EQ(dialog_choice_kinds(), Lines(c.answer >= 0 ? 1 : 0, "plain"));
        EXPECT_EQ(count_of(lines, sh_box(2, 1000, 56644)), c.misses > 0 ? 1u : 0u);
        EXPECT_EQ(world_state.current_map, 91);
        EXPECT_EQ(count_of(lines, sh_bubble(TILES_FIRST + 2, 56662)), 1u);
        EXPECT_EQ(sh_battle_fighters().size(), battles + 1);
        EXPECT_EQ(flag(), c.outcome);
        EXPECT_EQ(world_state.field_active, 0);
        expect_episode_outcome(201, before);
        const bool won = c.result == 1;
        EXPECT_EQ(active_nonzero(ATTACKER_A), !won);
        EXPECT_EQ(count_of(lines, sh_box(1, 1146, 56673)), won ? 1u : 0u);
        EXPECT_EQ(count_of(lines, sh_box(1, 1146, 56684)), c.outcome == 2 ? 1u : 0u);
        EXPECT_EQ(count_of(lines, sh_box(2, 1146, 56702)), c.outcome == 3 ? 1u : 0u);
        if (won) {
            EXPECT_EQ(attr_get(0, ATTR_X), 328);
            EXPECT_EQ(attr_get(0, ATTR_Y), 266);
        }
        EXPECT_TRUE(active_nonzero(PERSON_146));
    }
}

TEST_F(FloorTiles, ASecondPlayInTheSameRunStartsFresh) {
    struct Case {
        const char* what;
        void (*first_play)();
    };
    const Case cases[] = {
        {"after ten misses", [] { ten_misses(); }},
        {"after the fight",
         [] {
             sh_answers({0});
             for (int i = 0; i < TILES_STAGES; i++) step(0, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        c.first_play();
        ASSERT_EQ(world_state.field_active, 0);
        play();
        // The right tile is tile 0 again, the stage and the misses start from nothing.
        step(0, 3);
        EXPECT_EQ(scripts_run.ep90_stage, 1);
        EXPECT_EQ(scripts_run.ep90_misses, 0);
        EXPECT_EQ(scripts_run.ep90_target, 7);
        step(1, 0);
        EXPECT_EQ(scripts_run.ep90_stage, 0);
        EXPECT_EQ(scripts_run.ep90_misses, 1);
        EXPECT_EQ(flag(), 0);
        EXPECT_EQ(world_state.field_active, 1);
        EXPECT_EQ(world_state.current_map, 90);
    }
}

TEST(FloorTilesPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(floor_tiles_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
