// The detour of maps 78 and 5 on the script harness, played from its scene set-up with scripted
// battles: when the person of map 78 stops the player, and the long scene to its end with the first
// battle won and lost.
#include "scripts/episodes/detour.h"

#include "data/hub_block.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "game/scenes.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/fakes.h"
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

// The calendar slot whose scene set-up `reset` plays through `scene_play_199`, and the slot the
// ending is checked against.
constexpr s32 SLOT = 199;
constexpr s32 PERSON = DETOUR_PERSON_OBJ;
constexpr s32 OBJECTS[] = {3758, 3759, 3760, 3761, 3762, 3763, 3764, 3765, 3766, 3767};

// Filters the harness's call log down to its battle entries, in the order fought. An entry reads
// "battle 96 -> 1": the encounter, then the scripted result.
Lines battles() {
    Lines out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle", 0) == 0) out.push_back(c);
    return out;
}
bool said(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Takes the field loop's place during set-up, so `scene_play_199` returns without running any
// field frames and the test fires the scripts itself.
void no_field_loop() {}

class Detour : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            world_put_map(b, 78, 800, 800, ground, 1);
            world_put_map(b, 5, 1400, 1000, ground, 200);
        });
        sh_register_all();
        reset();
    }
    // Both tests call this again for each case, so it must restore everything a played scene
    // changes. The order matters: the objects are cleared before the set-up places them, and the
    // snapshot and the cleared logs come last so that the set-up's own effects are not counted as
    // the script's.
    static void reset() {
        sh_new_player();
        sh_populate(OBJECTS); // cleared as a new game has them
        world_state.field_active = 0;
        world_state.current_map = 299;
        {
            const FakeSeam no_loop(scene_field_loop_seam, no_field_loop);
            scene_play_199();
        }
        // Switched on by hand because the long scene is expected to leave it at 0, which would
        // prove nothing if it started there.
        world_state.field_active = 1;
        sh_turn(DETOUR_TURN);
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    // Static because `reset` is static; each `reset` overwrites it with the outcomes as they stand
    // before the script runs.
    static inline std::vector<s32> before;
};

TEST_F(Detour, ThePersonStopsThePlayerWhoPassesHimOnTheTurnOrClicksHim) {
    const Lines stopped{sh_box(3, 1099, 17587), sh_box(1, 1000, 17588)};
    struct Case {
        const char* name;
        s32 dx; // the player's x past the person's
        s32 turn;
        s32 map;
        s32 trigger;
        bool stops;
    };
    // The timer cases change one condition at a time from the first row. The position test is
    // strict: 1 past the person stops the player, 0 does not. The click row fails both position
    // (-40) and turn, yet still stops him.
    const Case cases[] = {
        {"passed on the turn", 1, DETOUR_TURN, 78, TRIG_TIMER, true},
        {"level with him", 0, DETOUR_TURN, 78, TRIG_TIMER, false},
        {"another turn", 1, DETOUR_TURN - 1, 78, TRIG_TIMER, false},
        {"another map", 1, DETOUR_TURN, 5, TRIG_TIMER, false},
        {"clicked before passing", -40, DETOUR_TURN - 1, 78, TRIG_CLICK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        sh_turn(c.turn);
        change_map(c.map, attr_get(PERSON, ATTR_X) + c.dx, 565);
        // Zeroed so that the 1 expected below can only have been written by this run of the
        // script.
        attr_set(PERSON, ATTR_TIMER, 0);
        sh_fire(PERSON, c.trigger);
        EXPECT_EQ(attr_get(PERSON, ATTR_TIMER), 1) << "re-armed on every run";
        EXPECT_EQ(script_stage(PERSON), c.stops ? DETOUR_DUE : DETOUR_WAITING);
        EXPECT_EQ(sh_talk_lines(), c.stops ? stopped : Lines{});
        EXPECT_TRUE(battles().empty()) << "the scene waits for the next timer run";
    }
}

TEST_F(Detour, TheSceneEndsOnMap5AndALostFirstBattleAddsTheSecond) {
    for (const s32 first : {1, 0}) {
        SCOPED_TRACE(first);
        reset();
        // Starts from the stage that the stop leaves behind, so one timer run plays the whole
        // scene.
        script_set_stage(PERSON, DETOUR_DUE);
        change_map(78, 104, 565);
        bool player_shown_at_battle = false;
        // Samples the player's active state at the moment of the battle call. With two battles the
        // later sample stands, and with none the flag stays false and the check below fails.
        sh_on_call("battle", [&] { player_shown_at_battle = active(0); });
        // The second result is needed only when the first is 0; a first result of 1 must leave it
        // unused, as the battle list confirms.
        sh_battle_results({first, 0});
        sh_fire(PERSON, TRIG_TIMER);
        // Removes the hook before the local it captures by reference goes out of scope.
        sh_on_call("battle", {});
        const Lines talk = sh_talk_lines();
        if (first == 1) {
            EXPECT_EQ(battles(), Lines{"battle 96 -> 1"});
            EXPECT_FALSE(said(talk, sh_box(2, 1235, 17652)));
        } else {
            EXPECT_EQ(battles(), (Lines{"battle 96 -> 0", "battle 97 -> 0"}));
            EXPECT_TRUE(said(talk, sh_box(2, 1235, 17652)));
        }
        // The crowd's remarks float in order, then the second four replace them.
        EXPECT_TRUE(said(talk, "label 3762 17697 -112 -118 2500"));
        EXPECT_TRUE(said(talk, "label 3765 17704 -112 -108 2500"));
        EXPECT_TRUE(said(talk, "label 3760 17707 -38 -78 1500"));
        EXPECT_EQ(talk.front(), sh_box(0, 1072, 17589));
        EXPECT_EQ(talk.back(), sh_box(2, 1000, 17660));
        EXPECT_TRUE(player_shown_at_battle);
        EXPECT_TRUE(active(0));
        EXPECT_EQ(world_state.current_map, 5);
        EXPECT_EQ(attr_get(0, ATTR_Y), 738);
        EXPECT_EQ(obj_get_frame(0), 7126 + 2 * 24);
        EXPECT_EQ(obj_get_frame(3760), 7120);
        EXPECT_EQ(script_stage(PERSON), DETOUR_OVER);
        // The person ends inactive, but his map is still changed to 5.
        EXPECT_FALSE(active(PERSON));
        EXPECT_EQ(attr_get(PERSON, ATTR_MAP), 5);
        EXPECT_EQ(player_record.story_flags[DETOUR_OUTCOME_FLAG], DETOUR_DONE);
        EXPECT_EQ(world_state.field_active, 0);
        expect_episode_outcome(SLOT, before);
    }
}

TEST(DetourPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(detour_frames);
    // Without this, an empty frame table would pass, having nothing missing.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
