// The episode of the house on maps 69 and 70 on the objects its scene set-up makes: the four ways
// to the end, every lost battle, the watching of the first step and the fight the player leaves
// to the others.
#include "scripts/episodes/house.h"

#include "data/roster.h"
#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/scenes.h"
#include "game/world_rows.h"
#include "tests/support/episode_protocol.h"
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

// Objects of the scene set-up that the tests address by number. 3649 and 3650 stand outside the
// house, 3652 and 3653 inside it: each visitor exists once at either place, and the episode moves
// him by showing one object and hiding the other.
constexpr s32 OWNER = 3648;
constexpr s32 OUT_77 = 3649, OUT_55 = 3650;
constexpr s32 IN_77 = 3652, IN_55 = 3653;
constexpr s32 RECEIVER = 3657;
// The start value is above 0, so that a rise and a fall can both be told from it.
constexpr s32 AFFECTION = 50; // person 55's before the episode

// The encounters the battle fake was called with, in order.
std::vector<s32> encounters_fought() {
    std::vector<s32> out;
    // A recorded call reads like "battle 51 -> 1". The test at position 0 keeps battles only,
    // substr(7) drops "battle " and stoi stops at the blank after the number, which leaves 51.
    for (const std::string& c : sh_calls())
        if (c.rfind("battle ", 0) == 0) out.push_back(std::stoi(c.substr(7)));
    return out;
}

// A step on a zone with the answers of its menus.
struct Step {
    s32 zone;
    // Empty for a step that opens no menu; step_on then expects that no choice was shown.
    std::vector<s32> answers{};
};

// Sets up a fresh world for a test. The tables that play several cases also call TearDown and
// SetUp by hand between them, so SetUp has to restore whatever a played episode changes.
class House : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            // The player starts on map 69, outside; the fight at once leaves him on map 70, so
            // both maps have to be in the archive.
            world_put_map(b, 69, 1500, 1800, ground, 600);
            world_put_map(b, 70, 640, 560, ground, 700);
        });
        sh_register_all();
        sh_new_player();
        const SceneDescriptor& d = scene_descriptor(SCENE_191);
        // The descriptor holds its object rows in parts, and a part may be empty; those with count
        // 0 are skipped.
        for (const SceneRows& part : d.objects)
            if (part.count != 0) world_rows_run(part.rows, part.count);
        change_map(69, 644, 1629);
        player_record.affection[55] = AFFECTION;
        world_state.field_active = 1;
        // Taken after the set-up and before any step, so the later comparison sees what the
        // episode itself changed.
        before = episode_outcomes_now();
        fame = player_record.fame;
        // Cleared last: encounters_fought reads the calls from here on, and the set-up must not
        // add to them.
        sh_clear_lines();
        sh_clear_calls();
    }
    // The player on the zone's map and place, then its step; the lines are this step's. Every
    // choice of the episode is a plain `choose`: each answered choice is checked for it.
    static void step_on(const Step& s) {
        // The lines are dropped at each step but the calls are not, so the battles of several
        // steps add up in one list.
        sh_clear_lines();
        // The answers have to be waiting before the step, because the menus open while it runs.
        for (const s32 a : s.answers) sh_answers({a});
        sh_step_on(s.zone);
        // One "plain" is expected for each answer: {1, 0} needs exactly two plain choices. A menu
        // too many, one too few or one of another kind fails here.
        EXPECT_EQ(dialog_choice_kinds(), Lines(s.answers.size(), "plain"));
    }
    static void steps(const std::vector<Step>& all) {
        for (const Step& s : all) step_on(s);
    }
    std::vector<s32> before;
    s32 fame = 0;
};

// Both answer the first menu of the approach zone. After WATCH the same zone shows a different
// menu, so a following {HOUSE_APPROACH_ZONE, {0}} no longer means the fight at once but siding
// with person 68.
const Step WATCH{HOUSE_APPROACH_ZONE, {1}};
const Step AT_ONCE{HOUSE_APPROACH_ZONE, {0}};
const Step DOOR{HOUSE_DOOR_ZONE};
const Step HAND_OVER{HOUSE_HANDOVER_ZONE};

// No battle result is scripted, so the battle fake reports wins and each way runs through to its
// end.
TEST_F(House, TheFourWaysEndWithTheirOutcomes) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<s32> battles;
        s32 outcome;
        // The gain over the fame at set-up, not the total.
        s32 fame;
        bool warmer; // person 55's affection rose (else it fell)
    };
    // Siding with 68 fights 53 and 51 within the second step. Siding with the visitors fights 54
    // and then opens another menu, whose answer 0 leaves the item with person 55 and whose answer
    // 1 leads to battle 57. Answer 2 of the three ways leads to 58 and then 55.
    const Case cases[] = {
        {"fight at once", {AT_ONCE, DOOR, HAND_OVER}, {51, 52}, HOUSE_HANDED_OVER, 39, false},
        {"side with 68",
         {WATCH, {HOUSE_APPROACH_ZONE, {0}}, HAND_OVER},
         {53, 51},
         HOUSE_HANDED_OVER,
         44,
         false},
        {"side with the visitors, 55 keeps it",
         {WATCH, {HOUSE_APPROACH_ZONE, {1, 0}}},
         {54},
         HOUSE_SIDED_55,
         0,
         true},
        {"side with the visitors, then fight 55",
         {WATCH, {HOUSE_APPROACH_ZONE, {1, 1}}, HAND_OVER},
         {54, 57},
         HOUSE_HANDED_OVER,
         30,
         false},
        {"let them fight",
         {WATCH, {HOUSE_APPROACH_ZONE, {2}}, HAND_OVER},
         {58, 55},
         HOUSE_HANDED_OVER,
         30,
         false},
    };
    // The first case uses the SetUp that the test framework has already run; later cases tear down
    // and set up again, or the flags, objects and calls of the case before would still be there.
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) {
            TearDown();
            SetUp();
        }
        fresh = false;
        steps(c.steps);
        EXPECT_EQ(encounters_fought(), c.battles);
        EXPECT_EQ(player_record.story_flags[HOUSE_OUTCOME_FLAG], c.outcome);
        expect_episode_outcome(191, before);
        EXPECT_EQ(world_state.field_active, 0);
        EXPECT_EQ(player_record.fame - fame, c.fame);
        // The comparison is strict, so an affection still at 50 would count as not warmer.
        EXPECT_EQ(player_record.affection[55] > AFFECTION, c.warmer);
        EXPECT_FALSE(inv_has(HOUSE_ITEM));
        EXPECT_FALSE(active_nonzero(HOUSE_APPROACH_ZONE));
        if (c.outcome == HOUSE_HANDED_OVER) {
            // The hand-over zone ends the episode without hiding itself.
            EXPECT_TRUE(active_nonzero(HOUSE_HANDOVER_ZONE));
            EXPECT_TRUE(active_nonzero(RECEIVER));
            EXPECT_EQ(obj_get_frame(RECEIVER), 10864);
            // The receiver is placed relative to the player, 100 to the left and 60 up, so his
            // place is checked against the player's and not against fixed numbers.
            EXPECT_EQ(attr_get(RECEIVER, ATTR_X), attr_get(0, ATTR_X) - 100);
            EXPECT_EQ(attr_get(RECEIVER, ATTR_Y), attr_get(0, ATTR_Y) - 60);
            EXPECT_EQ(player_record.album[0], 16);
            const Lines lines = sh_talk_lines();
            // Stops the test here on a short list, since end() - 6 below would lie before its
            // beginning.
            ASSERT_GE(lines.size(), 6u);
            // Only the tail is compared. It belongs to the hand-over step, as step_on has dropped
            // the lines of the steps before.
            EXPECT_EQ(
                Lines(lines.end() - 6, lines.end()),
                (Lines{sh_box(1, 1003, 61346), sh_box(3, 1000, 61347), sh_box(0, 1003, 61348),
                       sh_box(3, 1000, 61349), sh_box(3, 1000, 61356), sh_box(0, 1003, 61357)}));
        } else {
            EXPECT_FALSE(active_nonzero(HOUSE_HANDOVER_ZONE));
        }
    }
}

// Each row ends with the step in which the fatal battle is fought. The list of battles is compared
// whole, so a battle started after the defeat would show: with 53 lost beside person 68, battle 51
// must not follow.
TEST_F(House, EveryLostBattleEndsAtOnceWithItsValue) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // One result for each battle in order: {1, 0} wins the first and loses the second.
        std::vector<s32> results;
        std::vector<s32> battles;
        s32 outcome;
    };
    const Case cases[] = {
        {"51 at once", {AT_ONCE}, {0}, {51}, HOUSE_LOST_OWNER},
        {"52 at the door", {AT_ONCE, DOOR}, {1, 0}, {51, 52}, HOUSE_LOST_VISITORS},
        {"53 beside 68", {WATCH, {HOUSE_APPROACH_ZONE, {0}}}, {0}, {53}, HOUSE_LOST_VISITORS},
        {"51 after 53", {WATCH, {HOUSE_APPROACH_ZONE, {0}}}, {1, 0}, {53, 51}, HOUSE_LOST_OWNER},
        {"54 beside the visitors",
         {WATCH, {HOUSE_APPROACH_ZONE, {1}}},
         {0},
         {54},
         HOUSE_LOST_OWNER},
        {"57 against 55",
         {WATCH, {HOUSE_APPROACH_ZONE, {1, 1}}},
         {1, 0},
         {54, 57},
         HOUSE_LOST_VISITORS},
        // Battle 58's result is not read: its 0 goes on to battle 55.
        {"55 outside", {WATCH, {HOUSE_APPROACH_ZONE, {2}}}, {0, 0}, {58, 55}, HOUSE_LOST_VISITORS},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) {
            TearDown();
            SetUp();
        }
        fresh = false;
        // Queued before the steps, because a single step can fight two battles.
        for (const s32 r : c.results) sh_results("battle", {r});
        steps(c.steps);
        EXPECT_EQ(encounters_fought(), c.battles);
        EXPECT_EQ(player_record.story_flags[HOUSE_OUTCOME_FLAG], c.outcome);
        expect_episode_outcome(191, before);
        EXPECT_EQ(world_state.field_active, 0);
        // Nobody is left holding the item, and nothing opens the next step.
        EXPECT_FALSE(inv_has(HOUSE_ITEM));
        EXPECT_FALSE(active_nonzero(HOUSE_HANDOVER_ZONE));
    }
}

TEST_F(House, WatchingPlaysOnceAndTheZoneThenOffersTheThreeWays) {
    step_on(WATCH);
    EXPECT_EQ(encounters_fought(), std::vector<s32>{});
    EXPECT_EQ(script_stage(HOUSE_APPROACH_ZONE), APPROACH_WATCHED);
    // The zone has to stay active, or the player could not step on it again for the three ways.
    EXPECT_TRUE(active_nonzero(HOUSE_APPROACH_ZONE));
    // The visitors have gone into the house and stay there; the player is back outside.
    for (const s32 obj : {IN_77, IN_55}) EXPECT_TRUE(active_nonzero(obj)) << obj;
    for (const s32 obj : {OUT_77, OUT_55}) EXPECT_FALSE(active_nonzero(obj)) << obj;
    EXPECT_EQ(attr_get(IN_55, ATTR_X), 476);
    EXPECT_EQ(obj_get_frame(IN_55), 10272);
    EXPECT_TRUE(active_nonzero(0));
    EXPECT_EQ(world_state.current_map, 69);
    // The watching puts the player at a new place on map 69; the set-up had left him at 644, 1629.
    EXPECT_EQ(attr_get(0, ATTR_X), 1138);
    EXPECT_EQ(attr_get(0, ATTR_Y), 485);
    EXPECT_EQ(world_state.field_active, 1);
    const Lines first = sh_talk_lines();
    // Guards the fixed indexes 0 and 3 below.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0], sh_box(2, 1068, 61330));
    EXPECT_EQ(first[3], sh_box(2, 1068, 61329));
    EXPECT_EQ(first.back(), sh_box(1, 1068, 61343));

    // The second step never repeats the watching: it offers the three ways.
    sh_battle_results({0});
    // The result 0 queued above loses battle 53, which ends the step there; a win would go on to
    // battle 51.
    step_on({HOUSE_APPROACH_ZONE, {0}});
    const Lines second = sh_talk_lines();
    ASSERT_FALSE(second.empty());
    // Only the beginning of the recorded choice is compared, whatever follows the text numbers.
    EXPECT_EQ(second[0].rfind("choose 2 1000 61344 61345 61325", 0), 0u) << second[0];
    // A recorded box line also holds its place and speaker, so each text is counted in the three
    // forms and the sum has to be 0.
    for (const s32 watched : {61330, 61328, 61343})
        EXPECT_EQ(std::count(second.begin(), second.end(), sh_box(2, 1068, watched)) +
                      std::count(second.begin(), second.end(), sh_box(1, 1068, watched)) +
                      std::count(second.begin(), second.end(), sh_box(1, 1000, watched)),
                  0)
            << watched;
    EXPECT_EQ(encounters_fought(), std::vector<s32>{53});
}

TEST_F(House, PersonSixtyEightFightsTheVisitorsWithAThirdOfHisHitPoints) {
    // 1001 does not divide by 3: the whole-number quotient is 333, while rounding to the nearest
    // would give 334.
    roster[68].hp_max = 1001;
    roster[68].hp = 1001;
    std::vector<s32> hp_at_battle;
    // The hit points are read at the moment the battle is called; a look after the step could not
    // tell what he fought with.
    sh_on_call("battle", [&] { hp_at_battle.push_back(roster[68].hp); });
    steps({WATCH, {HOUSE_APPROACH_ZONE, {2}}});
    // Battles 58 and 55 are both fought in this step, and the check protects the index 0 used
    // below.
    ASSERT_EQ(sh_battle_fighters().size(), 2u);
    EXPECT_EQ(hp_at_battle[0], 333);
    // Battle 58: persons 77 and 55 against 68, without the player.
    const std::vector<s32>& f = sh_battle_fighters()[0];
    EXPECT_EQ(std::count(f.begin(), f.end(), 0), 0);
    EXPECT_EQ(std::count(f.begin(), f.end(), 68), 1);
    // Person 68 runs off over map 69; the visitors wait for the player outside.
    EXPECT_FALSE(active_nonzero(OWNER));
    EXPECT_EQ(attr_get(OWNER, ATTR_MAP), 69);
    EXPECT_EQ(attr_get(OWNER, ATTR_X), 938);
    EXPECT_EQ(obj_get_frame(OUT_77), -10602);
    EXPECT_EQ(obj_get_frame(OUT_55), -10252);
}

// The fake returns 2, neither the 0 of a defeat nor the 1 of a win, and the episode has to
// continue as after a won battle 51.
TEST_F(House, ARoundLimitResultGoesOnAsAWin) {
    sh_battle_results({2});
    step_on(AT_ONCE);
    // 0 means that no end has been recorded yet.
    EXPECT_EQ(player_record.story_flags[HOUSE_OUTCOME_FLAG], 0);
    EXPECT_EQ(world_state.field_active, 1);
    EXPECT_TRUE(inv_has(HOUSE_ITEM));
    EXPECT_FALSE(active_nonzero(OWNER));
    // The door zone is the next step of this way, so it has to be open while the approach zone is
    // closed.
    EXPECT_TRUE(active_nonzero(HOUSE_DOOR_ZONE));
    EXPECT_FALSE(active_nonzero(HOUSE_APPROACH_ZONE));
    EXPECT_EQ(world_state.current_map, 70);
    EXPECT_EQ(sh_talk_lines().back(), sh_box(2, 1000, 61318));
}

TEST(HousePlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(house_frames);
    // Without this an empty frame table would pass, as nothing could be missing from it.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
