// The crossing of maps 130-139 on the script harness, with the episode's objects made by the real
// scene set-up and the world population: the fights on the way as one table of wins and losses,
// the outpost's second battle, the passage by its stages, the chests, the meeting with person 193
// and the final with and without him.
#include "scripts/episodes/crossing.h"

#include "data/battle_tables.h"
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

// The world population's objects that the episode uses.
constexpr s32 WORLD_OBJECTS[] = {163, 374, 375, 381, 382, 383, 384, 385, 386, 387, 388, 391, 392};
// A plain nonzero sum, so that the three money results can be told apart: kept (1234), taken whole
// (0) and raised by CROSSING_PRIZE after the won final.
constexpr s32 MONEY = 1234;
constexpr s32 LAUNCHER = 44; // the crossing's slot of the calendar

// Gives a reference into the player's record, so a test can also write through it, as the final's
// test does to CROSSING_ALLY_FLAG. The index is not checked.
s32& flag(s32 n) {
    return player_record.story_flags[n];
}
// Compares whole lines and ignores their place; tests that care about order compare front(),
// back() or the full list instead.
bool said(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// The lines of the battle fake, in order.
Lines battles() {
    Lines out;
    // rfind with start position 0 can match at the very beginning and nowhere else, so a call that
    // merely contains "battle" further on is left out.
    for (const std::string& c : sh_calls())
        if (c.rfind("battle", 0) == 0) out.push_back(c);
    return out;
}

// Takes the place of the scene's field loop while reset() runs the scene, so that scene_play_044
// returns once its set-up is done instead of playing.
void no_field_loop() {}

// SetUp builds the archive and registers the scripts once per test, then calls reset(). A test
// with several cases calls reset() again itself, because an ending or a won fight leaves flags,
// money and objects changed.
class Crossing : public ScriptTest {
  protected:
    void SetUp() override {
        // The maps the cases stand on or are sent to: 139 for the start, 130 behind the passage,
        // 138 and 131 for the ally before and after he joins, and 10 for the winner.
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            world_put_map(b, 139, 2800, 2400, ground, 1);
            world_put_map(b, 130, 1800, 2600, ground, 200);
            world_put_map(b, 131, 640, 480, ground, 420);
            world_put_map(b, 138, 800, 480, ground, 430);
            world_put_map(b, 10, 3400, 1200, ground, 440);
        });
        sh_register_all();
        reset();
    }
    // A new game's player and the episode's objects as the scene and the population make them,
    // the player at his start on map 139 with some money; `outcomes` holds the outcome flags then.
    void reset() {
        sh_new_player();
        sh_populate(WORLD_OBJECTS);
        // Off during the set-up and back on at the end of it. The tests then read 0 here as the
        // sign that the episode has ended.
        world_state.field_active = 0;
        world_state.current_map = 299; // off every map of the scene, as the launcher leaves it
        {
            // The block keeps the substitute loop to this one call of the scene.
            const FakeSeam no_loop(scene_field_loop_seam, no_field_loop);
            scene_play_044();
        }
        // Must follow the scene, which starts from map 299. The opening's test expects the
        // companion to end up at this same point, 153, 2137.
        change_map(139, 153, 2137);
        player_record.money = MONEY;
        world_state.field_active = 1;
        // Drops what the set-up itself wrote, so that tests can compare complete logs with their
        // own steps.
        sh_clear_lines();
        sh_clear_calls();
        // Taken last, so that anything the set-up does to the outcome flags belongs to the
        // starting state and expect_end() sees the episode's own change alone.
        outcomes = episode_outcomes_now();
    }
    // An ending: the outcome flag holds `value` and the episode's protocol allows it.
    void expect_end(s32 value) const {
        EXPECT_EQ(flag(CROSSING_OUTCOME_FLAG), value);
        EXPECT_EQ(world_state.field_active, 0);
        expect_episode_outcome(LAUNCHER, outcomes);
    }
    // The starting state for expect_end(), renewed by reset(). A second ending in the same test
    // needs a reset() before it, or it would be compared with a stale state.
    std::vector<s32> outcomes;
};

TEST_F(Crossing, TheOpeningTimerShowsTheWayAndTheCompanionJoinsThePlayer) {
    EXPECT_TRUE(active(CROSSING_COMPANION_OBJ));
    // Nothing is stepped on or clicked here: the opening has to start from a timer and finish its
    // four lines within these frames.
    sh_frames(4);
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_box(0, 1203, 24100), sh_box(0, 1203, 24101),
                                      sh_box(1, 1000, 24102), sh_box(0, 1203, 24103)}));
    EXPECT_FALSE(active(348));
    EXPECT_FALSE(active(CROSSING_COMPANION_OBJ));
    EXPECT_EQ(attr_get(CROSSING_COMPANION_OBJ, ATTR_X), 153);
    EXPECT_EQ(attr_get(CROSSING_COMPANION_OBJ, ATTR_Y), 2137);
}

// ---- The fights on the way
// -----------------------------------------------------------------------

struct WayCase {
    // The zone that is stepped on to start the fight, and that must be off afterwards whatever the
    // result.
    s32 zone;
    s32 encounter;
    std::vector<s32> group;
    // The object the first bubble stands over and the number of its text.
    s32 challenger, challenge;
    // The object the closing bubble 11500 stands over after a defeat. In the first two rows it is
    // the challenger, in the last three the zone itself.
    s32 defeat_over;
    std::vector<s32> part, full; // hp 201 after a partial heal, hp_max after a full one
    // Fame gained when the fight is not lost; the row of zone 350 alone expects a point.
    s32 fame;
};
const WayCase WAY_CASES[] = {
    {350, 66, {337, 338, 339}, 339, 24104, 339, {203}, {250, 251, 252}, 1},
    {351, 66, {340, 341, 342}, 340, 24105, 340, {203}, {250, 251, 252}, 0},
    {371, 70, {360, 361, 362, 363, 364}, 364, 24153, 371, {203}, {250, 251, 252}, 0},
    {372, 70, {367, 368}, 367, 24154, 372, {203}, {250, 251, 252}, 0},
    {373, 71, {369, 370}, 369, 24155, 373, {203}, {253, 254}, 0},
};

TEST_F(Crossing, EachFightOnTheWayHealsItsListsAndTakesItsGroupOrAllTheMoney) {
    for (const WayCase& c : WAY_CASES) {
        // Results 1 and 2 share one set of expectations: the group goes and the money stays. Only
        // 0 counts as a defeat.
        for (const s32 result : {1, 2, 0}) {
            SCOPED_TRACE("zone " + std::to_string(c.zone) + " result " + std::to_string(result));
            reset();
            const s32 fame = player_record.fame;
            // Runs at the battle call and lowers hp to 1, so a heal made before the battle would
            // be wiped out and the checks below measure the one after it: 1 + 200 = 201 for the
            // partial list, 5000 for the full one. The high hp_max keeps the partial heal from
            // being cut off and taken for a full one.
            sh_on_call("battle", [&c] {
                for (const auto* ids : {&c.part, &c.full}) {
                    for (const s32 id : *ids) {
                        roster[id].hp_max = 5000;
                        roster[id].hp = 1;
                    }
                }
            });
            sh_battle_results({result});
            sh_step_on(c.zone);
            sh_on_call("battle", {});
            EXPECT_FALSE(active(c.zone));
            EXPECT_EQ(battles(), Lines{"battle " + std::to_string(c.encounter) + " -> " +
                                       std::to_string(result)});
            // Checked before the split by result, so the heals are expected after a defeat too.
            for (const s32 id : c.part) EXPECT_EQ(roster[id].hp, 201) << id;
            for (const s32 id : c.full) EXPECT_EQ(roster[id].hp, 5000) << id;
            const Lines talk = sh_talk_lines();
            // front() and back() on an empty vector are undefined, hence a check that stops the
            // test.
            ASSERT_FALSE(talk.empty());
            EXPECT_EQ(talk.front(), sh_bubble(c.challenger, c.challenge));
            if (result == 0) {
                EXPECT_EQ(talk.back(), sh_bubble(c.defeat_over, 11500));
                EXPECT_EQ(player_record.money, 0);
                expect_end(CROSSING_LOST);
                for (const s32 obj : c.group) EXPECT_TRUE(active(obj)) << obj;
            } else {
                EXPECT_EQ(player_record.money, MONEY);
                EXPECT_EQ(flag(CROSSING_OUTCOME_FLAG), 0);
                EXPECT_EQ(world_state.field_active, 1);
                EXPECT_EQ(player_record.fame, fame + c.fame);
                for (const s32 obj : c.group) EXPECT_FALSE(active(obj)) << obj;
            }
            // Winning at zone 373 also switches object 375 on; after a defeat it has to stay off.
            if (c.zone == 373) {
                EXPECT_EQ(active(375), result != 0) << "the way to the side caves";
            }
        }
    }
}

// ---- The outpost
// ---------------------------------------------------------------------------------

TEST_F(Crossing, TheOutpostLostOnceGoesOnToTheSecondBattleAndRestoresBothCompanions) {
    // The hook runs at both battles, so the values checked below come from what happens after the
    // second one, not from a sum over two rounds.
    sh_on_call("battle", [] {
        for (const s32 id : {203, 171}) {
            roster[id].hp_max = 5000;
            roster[id].hp = 1;
            roster[id].mp_max = 900;
            roster[id].mp = 0;
        }
    });
    // One step uses both results: losing battle 67 leads straight into battle 68 instead of ending
    // the episode.
    sh_battle_results({0, 1});
    sh_step_on(352);
    EXPECT_EQ(battles(), (Lines{"battle 67 -> 0", "battle 68 -> 1"}));
    EXPECT_EQ(roster[203].hp, 1 + 200 + 300); // the partial heal, then 300
    // 0 + 200 from the partial heal, then a third of 900: 500 in all. Person 171 gets other
    // shares, 1 + 600 = 601 hp and half of 900, 450 mp.
    EXPECT_EQ(roster[203].mp, 200 + 900 / 3);
    EXPECT_EQ(roster[171].hp, 1 + 600);
    EXPECT_EQ(roster[171].mp, 900 / 2);
    const Lines talk = sh_talk_lines();
    EXPECT_TRUE(said(talk, sh_box(3, 1203, 11502)));
    EXPECT_TRUE(said(talk, sh_box(1, 1000, 24113)));
    EXPECT_EQ(player_record.money, MONEY);
    EXPECT_EQ(world_state.field_active, 1);
    EXPECT_FALSE(active(CROSSING_COMPANION_OBJ));
    EXPECT_EQ(attr_get(345, ATTR_X), 1634);
}

TEST_F(Crossing, TheOutpostLostTwiceOrTheLeaderLostTakesAllTheMoney) {
    struct Case {
        s32 zone;
        std::vector<s32> results;
    };
    // Zone 352 allows one defeat and so needs two to end; zone 353 ends on its first. Both close
    // with the same box.
    for (const Case& c : {Case{352, {0, 0}}, Case{353, {0}}}) {
        SCOPED_TRACE(c.zone);
        reset();
        for (const s32 r : c.results) sh_battle_results({r});
        sh_step_on(c.zone);
        EXPECT_EQ(sh_talk_lines().back(), sh_box(2, 1172, 11503));
        EXPECT_EQ(player_record.money, 0);
        expect_end(CROSSING_LOST);
    }
}

// ---- The talk at zone 358 and the passage
// --------------------------------------------------------

TEST_F(Crossing, ThePassageGoesByItsStagesAndTheItemOfTheTalkTakesThePlayerToMap130) {
    const Lines first = sh_click(CROSSING_PASSAGE_OBJ);
    EXPECT_EQ(first.front(), sh_box(2, 1203, 24121));
    EXPECT_EQ(first.back(), sh_box(2, 1203, 24125));
    EXPECT_EQ(script_stage(CROSSING_PASSAGE_OBJ), PASSAGE_TALKED);
    EXPECT_FALSE(active(CROSSING_COMPANION_OBJ));

    // Clicking again before the item is held gives this one reminder line and not the first talk
    // over again.
    EXPECT_EQ(sh_click(CROSSING_PASSAGE_OBJ), Lines{sh_box(3, 1000, 24124)});

    sh_clear_lines();
    sh_step_on(358);
    // Each effect sounds once; a looping one would keep its id from sounding again.
    EXPECT_EQ(sh_only(sh_lines(), {"sound 693", "sound 694"}),
              (Lines{"sound 693 1", "sound 694 1"}));
    EXPECT_FALSE(active(358));
    EXPECT_FALSE(active(357));
    EXPECT_TRUE(inv_has(CROSSING_PASSAGE_ITEM));
    EXPECT_EQ(script_stage(CROSSING_PASSAGE_OBJ), PASSAGE_ITEM_HELD);

    // The item is what opens the way: this click uses it up, switches the passage object off and
    // moves the player to map 130.
    const Lines through = sh_click(CROSSING_PASSAGE_OBJ);
    EXPECT_TRUE(said(through, sh_bubble(CROSSING_PASSAGE_OBJ, 24150)));
    EXPECT_EQ(sh_only(sh_lines(), {"sound 661", "sound 678"}),
              (Lines{"sound 661 1", "sound 678 1"}));
    EXPECT_FALSE(inv_has(CROSSING_PASSAGE_ITEM));
    EXPECT_FALSE(active(CROSSING_PASSAGE_OBJ));
    EXPECT_EQ(world_state.current_map, 130);
    EXPECT_EQ(attr_get(0, ATTR_X), 455);
    EXPECT_EQ(attr_get(0, ATTR_Y), 2445);
    // Object 0 is the player, who must be switched on again once he has arrived.
    EXPECT_TRUE(active(0));
}

TEST_F(Crossing, ThePassageClickedFromTooFarOnlySaysSo) {
    sh_beside(CROSSING_PASSAGE_OBJ, 600);
    // The trigger is fired directly to keep the distance of 600. sh_click would get past it, as in
    // the chests' test, where it opens what sh_fire from 400 could not.
    sh_fire(CROSSING_PASSAGE_OBJ, TRIG_CLICK);
    EXPECT_EQ(sh_talk_lines(), Lines{"label 0 10000 -112 -108 2000"});
    EXPECT_EQ(script_stage(CROSSING_PASSAGE_OBJ), PASSAGE_FIRST_TALK);
}

// ---- The chests
// ----------------------------------------------------------------------------------

TEST_F(Crossing, EachChestOpensOnceAndGivesItsItems) {
    struct Case {
        // The chest is the object clicked and switched off; the picture is a second object, which
        // the opening puts on layer 1.
        s32 chest, picture;
        std::vector<std::pair<s32, s32>> items;
    };
    const Case cases[] = {
        {381, 382, {{903, 1}}},
        {383, 384, {{2200, 300}, {2001, 1}, {2323, 1}}},
        {385, 386, {{2005, 1}, {2067, 1}}},
        {387, 388, {{1903, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chest);
        sh_beside(c.chest, 400);
        sh_fire(c.chest, TRIG_CLICK);
        EXPECT_TRUE(active(c.chest)) << "too far";
        sh_click(c.chest);
        EXPECT_FALSE(active(c.chest));
        EXPECT_EQ(attr_get(c.picture, ATTR_LAYER), 1);
        for (const auto& [item, count] : c.items) {
            // Holding the count but not one more pins the exact number: for item 2200, 300 is
            // there and 301 is not.
            EXPECT_TRUE(inv_has_count(item, count)) << item;
            EXPECT_FALSE(inv_has_count(item, count + 1)) << item;
        }
    }
}

// ---- Person 193 and the final
// --------------------------------------------------------------------

TEST_F(Crossing, PersonJoinsOnTheFirstAnswerAndStaysBehindOnTheSecond) {
    for (const s32 answer : {0, 1}) {
        SCOPED_TRACE(answer);
        reset();
        sh_answers({answer});
        sh_step_on(389);
        EXPECT_EQ(dialog_choice_kinds(), Lines{"menu"}) << "his offer is a menu";
        const bool joined = answer == 0;
        EXPECT_FALSE(active(389));
        EXPECT_FALSE(active(CROSSING_COMPANION_OBJ));
        // Joining clears the block of object 391 and takes the ally's object off the map;
        // declining leaves both as they were.
        EXPECT_EQ(attr_get(391, ATTR_BLOCK), joined ? 0 : 1);
        EXPECT_EQ(active(CROSSING_ALLY_OBJ), !joined);
        EXPECT_EQ(flag(CROSSING_ALLY_FLAG), joined ? 1 : 0);
        if (joined) {
            EXPECT_EQ(player_record.party[0], 203);
            EXPECT_EQ(player_record.party[1], 193);
            EXPECT_EQ(player_record.party[2], -1);
            EXPECT_TRUE(said(sh_talk_lines(), sh_box(2, 1193, 47023)));
        }
    }
}

TEST_F(Crossing, TheFinalFightsWithPersonOnlyWhenHeJoinedAndSendsTheWinnerHome) {
    const s32 before = encounters[CROSSING_FINAL_ENCOUNTER].fighter[2];
    // If 193 already stood in this slot, the record would look the same with and without him and
    // the comparisons below would prove nothing.
    ASSERT_NE(before, 193);

    // Declined: he stays on map 138 and the record keeps its fighter.
    sh_battle_results({1});
    sh_step_on(398);
    ASSERT_EQ(sh_battle_fighters().size(), 1u);
    EXPECT_EQ(sh_battle_fighters().back()[2], before);
    EXPECT_EQ(attr_get(CROSSING_ALLY_OBJ, ATTR_MAP), 138);
    EXPECT_EQ(player_record.money, MONEY + CROSSING_PRIZE);
    EXPECT_EQ(world_state.current_map, 10);
    expect_end(CROSSING_WON);
    const Lines visit = sh_talk_lines();
    // The visit closes the log, after the lines of the final itself, so just the last seven are
    // compared.
    const Lines tail(visit.end() - 7, visit.end());
    EXPECT_EQ(tail, (Lines{sh_box(2, 1163, 18148), sh_box(3, 1000, 18149), sh_box(2, 1163, 18150),
                           sh_box(3, 1000, 18151), sh_box(2, 1163, 18152), sh_box(2, 1163, 18153),
                           sh_box(3, 1000, 18154)}));
    EXPECT_FALSE(active(999));
    EXPECT_TRUE(active(399));

    // Joined: he fights as fighter 2; a lost final costs no money.
    reset();
    // Sets up by hand the state that the first answer at zone 389 leaves: the flag at 1 and the
    // ally's object off.
    flag(CROSSING_ALLY_FLAG) = 1;
    attr_set(CROSSING_ALLY_OBJ, ATTR_ACTIVE, 0);
    sh_battle_results({0});
    sh_step_on(398);
    // reset() does not empty this record of battles, so the second final is entry two and back()
    // reads it.
    ASSERT_EQ(sh_battle_fighters().size(), 2u);
    EXPECT_EQ(sh_battle_fighters().back()[2], 193);
    EXPECT_EQ(attr_get(CROSSING_ALLY_OBJ, ATTR_MAP), 131);
    EXPECT_EQ(player_record.money, MONEY);
    expect_end(CROSSING_LOST);
}

TEST(CrossingPlaceholders, EveryFrameAndPictureHasAnImage) {
    // The count is checked as well, because an empty list of frames would have nothing missing and
    // pass.
    const FramesShown shown = frames_shown(crossing_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
