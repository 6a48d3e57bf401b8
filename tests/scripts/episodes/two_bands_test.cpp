// The two bands of maps 100 and 101 on the script harness, with the episode's objects made by the
// real scene set-up: the opening's fight lost and won, the final lost and won with its gifts, and
// the affection losses for the persons the player has met only.
#include "scripts/episodes/two_bands.h"

#include "data/roster.h"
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

constexpr s32 SLOT = 194;
constexpr s32 FIRST_BAND[] = {2033, 2035, 2036, 2043, 2046};
constexpr s32 SECOND_BAND[] = {2037, 2042, 2048, 3003, 3004};

// Returns a reference into the player's record, so a test reads the flag as it stands at that
// moment.
s32& flag(s32 n) {
    return player_record.story_flags[n];
}
// Number and result stay together in each entry, so the lists compared below check which fights
// ran, in what order and how they ended.
Lines battles() {
    Lines out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle", 0) == 0) out.push_back(c);
    return out;
}
bool album_has(s32 id) {
    return std::find(std::begin(player_record.album), std::end(player_record.album), id) !=
           std::end(player_record.album);
}

// Takes the place of the field loop, so that scene_play_194 returns once its set-up is done and
// the test runs the frames itself.
void no_field_loop() {}

class TwoBands : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            world_put_map(b, 100, 2000, 2200, ground, 1);
            world_put_map(b, 101, 1600, 1400, ground, 200);
        });
        sh_register_all();
        reset();
    }
    static void reset() {
        sh_new_player();
        world_state.field_active = 0;
        world_state.current_map = 299;
        {
            // The inner block limits the replacement to the scene call; it ends when no_loop goes
            // out of scope.
            const FakeSeam no_loop(scene_field_loop_seam, no_field_loop);
            scene_play_194();
        }
        // Set by hand after the scene, as the tests read a 0 here as the end of the episode.
        world_state.field_active = 1;
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    static inline std::vector<s32> before;
};

TEST_F(TwoBands, TheOpeningFightLostEndsTheEpisodeWithTheBandStanding) {
    // A queued 0 loses the next fight, which the opening starts by itself within four frames.
    sh_battle_results({0});
    sh_frames(4);
    EXPECT_FALSE(active(TWO_BANDS_OPENING_OBJ));
    EXPECT_EQ(battles(), Lines{"battle 64 -> 0"});
    EXPECT_EQ(sh_battle_fighters().size(), 1u);
    EXPECT_EQ(flag(TWO_BANDS_OUTCOME_FLAG), TWO_BANDS_LOST);
    EXPECT_EQ(world_state.field_active, 0);
    for (const s32 obj : FIRST_BAND) EXPECT_TRUE(active(obj)) << obj;
    EXPECT_TRUE(active(TWO_BANDS_MATE_OBJ));
    EXPECT_EQ(sh_talk_lines().back(), sh_box(3, 1084, 59663));
    expect_episode_outcome(SLOT, before);
}

// No result is queued here and both fights are won, so a win is what the harness gives by default.
TEST_F(TwoBands, BothFightsWonGiveTheGiftsAfterTheFieldLoopIsToldToStop) {
    // The persons of both bands: the first two of each list met, the others not.
    for (const s32 p : {81, 87}) acquaint_add(p, 50);
    // All four start at 50, met or not, so a loss shows against the same number: 81 and 87, who
    // are met, drop, while 33 and 167 stay.
    for (const s32 p : {81, 33, 87, 167}) player_record.affection[p] = 50;
    const s32 mate_affection = player_record.affection[204];

    sh_frames(4);
    EXPECT_EQ(flag(TWO_BANDS_OUTCOME_FLAG), 0);
    EXPECT_EQ(world_state.field_active, 1);
    for (const s32 obj : FIRST_BAND) EXPECT_FALSE(active(obj)) << obj;
    EXPECT_FALSE(active(TWO_BANDS_MATE_OBJ));
    EXPECT_EQ(attr_get(TWO_BANDS_MATE_OBJ, ATTR_X), attr_get(0, ATTR_X));
    Lines talk = sh_talk_lines();
    // The count and the check of the last line go together: the line must come once, and nothing
    // may be said after it.
    EXPECT_EQ(std::count(talk.begin(), talk.end(), sh_box(2, 1204, 59654)), 1)
        << "one line, after the four persons";
    EXPECT_EQ(talk.back(), sh_box(2, 1204, 59654));
    EXPECT_LT(player_record.affection[81], 50);
    EXPECT_EQ(player_record.affection[33], 50);

    sh_clear_lines();
    sh_step_on(TWO_BANDS_FINAL_OBJ);
    // The opening's fight is still in this list, because sh_clear_lines empties the transcript and
    // not the calls.
    EXPECT_EQ(battles(), (Lines{"battle 64 -> 1", "battle 65 -> 1"}));
    EXPECT_FALSE(active(TWO_BANDS_FINAL_OBJ));
    for (const s32 obj : SECOND_BAND) EXPECT_FALSE(active(obj)) << obj;
    EXPECT_FALSE(active(TWO_BANDS_MATE_OBJ));
    EXPECT_EQ(attr_get(TWO_BANDS_MATE_OBJ, ATTR_X), 942);
    EXPECT_EQ(flag(TWO_BANDS_OUTCOME_FLAG), TWO_BANDS_WON);
    EXPECT_EQ(world_state.field_active, 0);
    EXPECT_TRUE(album_has(9));
    EXPECT_TRUE(inv_has(1418));
    EXPECT_TRUE(inv_has(1442));
    EXPECT_GT(player_record.affection[204], mate_affection);
    EXPECT_LT(player_record.affection[87], 50);
    EXPECT_EQ(player_record.affection[167], 50);
    talk = sh_talk_lines();
    EXPECT_EQ(talk.front(), sh_box(2, 1108, 59666));
    EXPECT_EQ(talk.back(), sh_box(3, 1000, 59695));
    expect_episode_outcome(SLOT, before);
}

TEST_F(TwoBands, TheFinalLostEndsTheEpisodeWithoutGifts) {
    sh_frames(4);
    // Queued after the opening's frames, so the opening is won by default and the 0 goes to the
    // final. Set earlier, it would lose the opening and the episode would end there.
    sh_battle_results({0});
    sh_step_on(TWO_BANDS_FINAL_OBJ);
    EXPECT_EQ(flag(TWO_BANDS_OUTCOME_FLAG), TWO_BANDS_LOST);
    EXPECT_EQ(world_state.field_active, 0);
    for (const s32 obj : SECOND_BAND) EXPECT_TRUE(active(obj)) << obj;
    EXPECT_FALSE(album_has(9));
    EXPECT_FALSE(inv_has(1418));
    EXPECT_EQ(sh_talk_lines().back(), sh_box(2, 1051, 59669));
    expect_episode_outcome(SLOT, before);
}

TEST_F(TwoBands, TheCompanionClickedInPlayOnlyPans) {
    const Lines talk = sh_click(TWO_BANDS_MATE_OBJ);
    // The click leaves no talk and the companion stays on, so clicking does not use it up.
    EXPECT_EQ(talk, Lines{});
    EXPECT_TRUE(active(TWO_BANDS_MATE_OBJ));
}

TEST(TwoBandsPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(two_bands_frames);
    // Guards the next check: an empty frame list would have nothing missing.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
