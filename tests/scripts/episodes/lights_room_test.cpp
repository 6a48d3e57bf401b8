// The lights room of maps 71, 72 and 163 on the script harness, played from its scene set-up with
// scripted battles and puzzle: the whole way to the win, the two approaches of the first scene,
// the puzzle given up and solved, the room's reward, and each fight lost.
#include "scripts/episodes/lights_room.h"

#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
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

// The number under which the outcome of this episode is compared.
constexpr s32 SLOT = 195;
// Objects put into the world before the scene runs its own set-up.
constexpr s32 WORLD_OBJECTS[] = {LIGHTS_PORTAL_OBJ, 3029};
// An amount other than 0, so that the reward shows as an addition and not as an overwritten total.
constexpr s32 MONEY = 500;

s32 flag(s32 n) {
    return player_record.story_flags[n];
}
// The calls of the fakes that start with `word`, in order.
Lines calls(const std::string& word) {
    Lines out;
    // The word is matched at the start of the call only, so "battle" finds "battle 74 -> 1" with
    // its number and result still in the line.
    for (const std::string& c : sh_calls())
        if (c.rfind(word, 0) == 0) out.push_back(c);
    return out;
}
bool album_has(s32 id) {
    return std::find(std::begin(player_record.album), std::end(player_record.album), id) !=
           std::end(player_record.album);
}

// Takes the place of the field loop, so that scene_play_195 returns to the test once its set-up is
// done.
void no_field_loop() {}

class LightsRoom : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            world_put_map(b, 71, 2000, 1600, ground, 1);
            world_put_map(b, 72, 1400, 2200, ground, 200);
            world_put_map(b, 163, 800, 700, ground, 420);
        });
        sh_register_all();
        reset();
    }
    // Plays the real scene set-up on a new player. The tests that loop over cases call it again
    // for each one, because a played case leaves zones hidden and flags set.
    static void reset() {
        sh_new_player();
        sh_populate(WORLD_OBJECTS);
        world_state.field_active = 0;
        // The scene begins from a map that is none of the three of the episode.
        world_state.current_map = 299;
        {
            // The replacement lasts for this block only; the scene has to be played inside it.
            const FakeSeam no_loop(scene_field_loop_seam, no_field_loop);
            scene_play_195();
        }
        world_state.field_active = 1;
        // Set after the scene has run, so the sum does not depend on what the set-up does to the
        // player.
        player_record.money = MONEY;
        before = episode_outcomes_now();
        // The set-up may leave lines and calls of its own; the tests compare whole lists and need
        // them empty.
        sh_clear_lines();
        sh_clear_calls();
    }
    // Static, because the static reset fills it.
    static inline std::vector<s32> before;
};

// One run through the episode in its order: the first fight leads to map 72, the solved puzzle
// opens the portal and the room's zone, the room opens the last zone, and the last fight closes
// the episode.
TEST_F(LightsRoom, TheEpisodePlaysFromTheFirstFightThroughThePuzzleAndTheRoomToTheWin) {
    sh_step_on(3013);
    EXPECT_EQ(calls("battle"), Lines{"battle 74 -> 1"});
    EXPECT_EQ(calls("save"), Lines{"save 0"});
    EXPECT_EQ(player_record.area, 12);
    EXPECT_FALSE(active(3012));
    // One step hides both approach zones, so the first fight cannot be started again from the
    // other side.
    EXPECT_FALSE(active(3013));
    for (const s32 obj : {3015, 3016, 3018, 3023, LIGHTS_GUIDE_OBJ}) EXPECT_FALSE(active(obj));
    EXPECT_EQ(attr_get(LIGHTS_GUIDE_OBJ, ATTR_MAP), 72);
    EXPECT_EQ(world_state.current_map, 72);
    EXPECT_EQ(attr_get(0, ATTR_X), 600);
    EXPECT_EQ(attr_get(0, ATTR_Y), 1850);
    EXPECT_EQ(flag(LIGHTS_ROOM_OUTCOME_FLAG), 0);
    EXPECT_EQ(world_state.field_active, 1);

    // Given up once, then solved: the count of give-ups stays, the portal opens.
    sh_results("light_puzzle", {0, 1});
    sh_click(LIGHTS_STAND_OBJ);
    // ATTR_VAR_A counts the give-ups and ATTR_VAR_B holds the solved state, so giving up changes
    // only the first.
    EXPECT_EQ(attr_get(LIGHTS_STAND_OBJ, ATTR_VAR_A), 1);
    EXPECT_EQ(attr_get(LIGHTS_STAND_OBJ, ATTR_VAR_B), 0);
    EXPECT_FALSE(active(LIGHTS_PORTAL_OBJ));
    // The cursor stays at 3 while the puzzle can still be tried and becomes 0 once it is solved.
    EXPECT_EQ(attr_get(LIGHTS_STAND_OBJ, ATTR_CURSOR), 3);
    sh_click(LIGHTS_STAND_OBJ);
    EXPECT_EQ(attr_get(LIGHTS_STAND_OBJ, ATTR_VAR_B), LIGHTS_STAND_SOLVED);
    EXPECT_EQ(attr_get(LIGHTS_STAND_OBJ, ATTR_CURSOR), 0);
    EXPECT_TRUE(active(LIGHTS_PORTAL_OBJ));
    EXPECT_TRUE(active(LIGHTS_ROOM_ZONE_OBJ));
    // Solved, the stand only shows its lit frame.
    sh_click(LIGHTS_STAND_OBJ);
    // Still the two calls from before: the third click has not opened the puzzle again.
    EXPECT_EQ(calls("light_puzzle").size(), 2u);
    EXPECT_EQ(obj_get_frame(LIGHTS_STAND_OBJ), 1416);

    sh_step_on(LIGHTS_ROOM_ZONE_OBJ);
    EXPECT_EQ(sh_talk_lines().back(), "label 0 59816 -112 -108 2000");
    EXPECT_FALSE(active(LIGHTS_ROOM_ZONE_OBJ));
    for (const s32 obj : {3024, 3026, 3027, LIGHTS_LAST_ZONE_OBJ}) EXPECT_TRUE(active(obj)) << obj;
    EXPECT_FALSE(active(3025));
    for (const s32 item : {1453, 1056, 1157, 1409}) EXPECT_TRUE(inv_has(item)) << item;
    EXPECT_EQ(player_record.money, MONEY + LIGHTS_ROOM_MONEY);

    // Read just before the last step, so that the 20 is the gain of that step alone.
    const s32 fame = player_record.fame;
    sh_clear_lines();
    sh_step_on(LIGHTS_LAST_ZONE_OBJ);
    // The calls were not cleared on the way, so the list holds both fights, each of them once.
    EXPECT_EQ(calls("battle"), (Lines{"battle 74 -> 1", "battle 75 -> 1"}));
    EXPECT_TRUE(active(LIGHTS_GUIDE_OBJ));
    EXPECT_EQ(attr_get(3014, ATTR_MAP), 72);
    for (const s32 obj : {LIGHTS_LAST_ZONE_OBJ, 3024, 3026, 3027}) EXPECT_FALSE(active(obj)) << obj;
    EXPECT_EQ(flag(LIGHTS_ROOM_OUTCOME_FLAG), LIGHTS_ROOM_WON);
    EXPECT_EQ(world_state.field_active, 0);
    EXPECT_EQ(player_record.fame, fame + 20);
    EXPECT_TRUE(album_has(15));
    EXPECT_EQ(sh_talk_lines().back(), sh_box(2, 1000, 59853));
    // Still the single save of the first fight; the last fight adds none.
    EXPECT_EQ(calls("save"), Lines{"save 0"});
    expect_episode_outcome(SLOT, before);
}

TEST_F(LightsRoom, EitherApproachHidesBothZonesAndEndsAtTheGroup) {
    // At or above y 780 the player comes from the north, below it from the south.
    for (const s32 y : {780, 781}) {
        SCOPED_TRACE(y);
        reset();
        // If the battle were never called, the -1 would stay and fail the checks below.
        s32 x_at_fight = -1, y_at_fight = -1;
        // The place is read when the battle begins, because the episode moves the player on to map
        // 72 after the win.
        sh_on_call("battle", [&] {
            x_at_fight = attr_get(0, ATTR_X);
            y_at_fight = attr_get(0, ATTR_Y);
        });
        attr_set(0, ATTR_X, 1176);
        attr_set(0, ATTR_Y, y);
        // Fired directly, so that the player stays at the x and y just set and the approach is
        // chosen from them.
        sh_fire(y <= 780 ? 3013 : 3012, TRIG_STEP);
        // Removes the hook, which refers to variables that end with this pass of the loop.
        sh_on_call("battle", {});
        EXPECT_EQ(x_at_fight, 1564);
        EXPECT_EQ(y_at_fight, 580);
        EXPECT_FALSE(active(3012));
        EXPECT_FALSE(active(3013));
        for (const s32 obj : {3018, 3021, 3023}) EXPECT_FALSE(active(obj)) << "beaten";
    }
}

TEST_F(LightsRoom, EitherFightLostEndsTheEpisodeLost) {
    struct Case {
        s32 zone;
        s32 encounter;
    };
    for (const Case& c : {Case{3012, 74}, Case{LIGHTS_LAST_ZONE_OBJ, 75}}) {
        SCOPED_TRACE(c.encounter);
        reset();
        // This case skips the room, whose zone otherwise makes the last zone active, so it is
        // switched on by hand.
        if (c.zone == LIGHTS_LAST_ZONE_OBJ) attr_set(c.zone, ATTR_ACTIVE, 1);
        sh_battle_results({0});
        sh_step_on(c.zone);
        EXPECT_EQ(calls("battle"), Lines{"battle " + std::to_string(c.encounter) + " -> 0"});
        EXPECT_EQ(flag(LIGHTS_ROOM_OUTCOME_FLAG), LIGHTS_ROOM_LOST);
        EXPECT_EQ(world_state.field_active, 0);
        // A lost fight must not save, and the album entry of the win must be missing too.
        EXPECT_EQ(calls("save"), Lines{});
        EXPECT_FALSE(album_has(15));
        expect_episode_outcome(SLOT, before);
    }
}

TEST(LightsRoomPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(lights_room_frames);
    // An empty frame table would otherwise pass without a single check.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
