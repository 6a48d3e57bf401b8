// The episode of the guarded valley on maps 185-189, on the objects its scene set-up makes: the
// guards and the gate, the wanderer, the meeting with the adversary and the three branches of the
// main scene on map 188.
#include "scripts/episodes/valley.h"

#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The branch lives in ATTR_VAR_B of its own object, not in a story flag. It can still be read once
// that object is switched off, and the tests below rely on this when they check both.
s32 branch() {
    return attr_get(VALLEY_BRANCH_OBJ, ATTR_VAR_B);
}
// Stays 0 while the episode is still open. The tests expect a nonzero value only after a lost gate
// fight or a main scene played to its end.
s32 outcome() {
    return player_record.story_flags[VALLEY_OUTCOME_FLAG];
}
// A separate flag from the outcome: it is 1 after a main scene whose fight was won and still 0
// after one whose fight was lost, so the two are checked side by side.
s32 side() {
    return player_record.story_flags[VALLEY_SIDE_FLAG];
}
// The encounters fought, in order.
std::vector<std::string> battles() {
    std::vector<std::string> out;
    // Each entry is cut before " ->", which leaves the encounter number without its result, so
    // "battle 24 -> ..." compares as "battle 24". An entry with no arrow is kept whole, since find
    // then gives npos.
    for (const std::string& c : sh_calls())
        if (c.rfind("battle ", 0) == 0) out.push_back(c.substr(0, c.find(" ->")));
    return out;
}
// Compares whole lines, so a text number that appears with another speaker or box does not count.
bool said(const Lines& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

constexpr s32 WANDERER = 1817;
constexpr s32 GATE = 1814;
// This guard is switched off together with the gate. The tests therefore check the pair wherever
// the way opens.
constexpr s32 GATE_GUARD = 1803;
constexpr s32 MAIN_ZONE = 1815;
constexpr s32 MEETING_ZONE = 1816;

// Builds the whole episode world anew for each test. The static helpers work on the global world,
// so a test that runs several cases has to call restart() between them.
class Valley : public ScriptTest {
  protected:
    void SetUp() override {
        // The episode's maps share the harness map's grid.
        sh_start([](ArcBuilder& b) {
            for (const s32 map : {185, 187, 188, 189})
                b.alias(u32(ARC_MAP_BASE + map), u32(ARC_MAP_BASE + SH_MAP));
        });
        sh_register_all();
        sh_new_player();
        sh_player(454, 400, 187);
        const SceneDescriptor& d = scene_descriptor(SCENE_203);
        // The scene's objects come from its data rows, part by part, and empty parts are skipped.
        // The object numbers used in the tests exist only after this loop.
        for (const SceneRows& part : d.objects)
            if (part.count != 0) world_rows_run(part.rows, part.count);
        // Set to 1 so that a script that ends the episode shows as a change to 0.
        world_state.field_active = 1;
        // Taken after the set-up and before any script of the test runs. expect_episode_outcome
        // later compares against this snapshot, so taking it earlier would mix in what the set-up
        // itself did.
        before = episode_outcomes_now();
        // Several tests compare the complete list of lines or battles, so anything logged during
        // set-up has to be dropped first.
        sh_clear_lines();
        sh_clear_calls();
    }
    // gtest runs SetUp and TearDown once per test, not once per case. Going through both here
    // keeps them paired, and the final TearDown by gtest closes the last round.
    void restart() {
        TearDown();
        SetUp();
    }
    // The player is put on the zone's own map and point, so one helper serves zones on different
    // maps. Only this zone's step script is fired.
    static void step_on(s32 zone) {
        sh_player(attr_get(zone, ATTR_X), attr_get(zone, ATTR_Y), attr_get(zone, ATTR_MAP));
        sh_fire(zone, TRIG_STEP);
    }
    // The wanderer caught at his first place with the choice c and the battle results queued;
    // the lines are the catch's. The choice is a plain `choose`.
    static void catch_wanderer(s32 choice, std::initializer_list<s32> results) {
        sh_clear_lines();
        // Results and answer are queued before the click, because the whole catch, with its choice
        // and its fight, runs inside sh_fire.
        sh_battle_results(results);
        sh_answers({choice});
        sh_beside(WANDERER);
        // Keeps the coordinates that sh_beside has just given the player and sets the map to 185.
        sh_player(attr_get(0, ATTR_X), attr_get(0, ATTR_Y), 185);
        sh_fire(WANDERER, TRIG_CLICK);
        // Exactly one choice is expected. None, or a second one, fails here for every test that
        // uses the helper.
        EXPECT_EQ(dialog_choice_kinds(), Lines{"plain"});
    }
    std::vector<s32> before;
};

// ---- Guards and the gate
// -------------------------------------------------------------------------

TEST_F(Valley, GuardsRefuseTurnedAndGoBackToTheirOwnFrame) {
    for (const s32 guard : {1800, 1801, 1802, 1803, 1805, 1806}) {
        SCOPED_TRACE(guard);
        // Each guard has its own resting frame, so it is read before the click instead of being
        // compared with one constant.
        const s32 own = obj_get_frame(guard);
        sh_clear_lines();
        EXPECT_EQ(sh_click(guard), (Lines{sh_bubble(guard, 25610)}));
        EXPECT_EQ(obj_get_frame(guard), own);
    }
    // From far away only the remark over the player.
    sh_player(attr_get(1800, ATTR_X) + 600, attr_get(1800, ATTR_Y), 185);
    sh_clear_lines();
    sh_fire(1800, TRIG_CLICK);
    // Only the absence of the guard's refusal is checked; the remark over the player is not
    // compared.
    EXPECT_FALSE(said(sh_talk_lines(), sh_bubble(1800, 25610)));
}

TEST_F(Valley, ClosedGateRepeatsItsRefusalOnEveryStepAndStays) {
    // Three steps in a row must give three equal refusals, which shows that a refusal does not
    // move the gate on to another stage.
    for (int i = 0; i < 3; ++i) step_on(GATE);
    EXPECT_EQ(sh_talk_lines(),
              (Lines{sh_bubble(GATE, 25610), sh_bubble(GATE, 25610), sh_bubble(GATE, 25610)}));
    EXPECT_TRUE(active_nonzero(GATE));
    EXPECT_EQ(attr_get(GATE, ATTR_BLOCK), 1);
    EXPECT_TRUE(battles().empty());
}

TEST_F(Valley, GateFightOpensTheWayOrEndsTheEpisode) {
    struct Case {
        s32 result;
        bool open;
        s32 outcome;
    };
    // Results 1 and 2 both count as a win and open the way; only 0 loses and ends the episode.
    for (const Case c : {Case{1, true, 0}, Case{2, true, 0}, Case{0, false, VALLEY_LOST}}) {
        SCOPED_TRACE(c.result);
        restart();
        // Stage 1 with the block off is the state that a won fight with the wanderer leaves at the
        // gate. It is set by hand here to reach the gate fight without playing the catch.
        script_set_stage(GATE, 1);
        attr_set(GATE, ATTR_BLOCK, 0);
        // Read after restart(), which makes a new player, so the gain of 3 is measured from this
        // case's own start.
        const s32 fame = player_record.fame;
        sh_battle_results({c.result});
        step_on(GATE);
        EXPECT_EQ(battles(), (Lines{"battle 23"}));
        EXPECT_EQ(sh_talk_lines(), (Lines{sh_bubble(GATE, 25612)}));
        EXPECT_EQ(active_nonzero(GATE), !c.open);
        EXPECT_EQ(active_nonzero(GATE_GUARD), !c.open);
        EXPECT_EQ(player_record.fame, fame + (c.open ? 3 : 0));
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(world_state.field_active, c.open ? 1 : 0);
    }
}

// ---- The wanderer
// ----------------------------------------------------------------------------------

TEST_F(Valley, WandererRunsHisFramesThenRestsAtTheNextPlace) {
    const auto places = valley_wanderer_places();
    // One frame short of the end: a single timer run must advance to the last frame and re-arm
    // with the short delay of 5.
    obj_set_frame(WANDERER, places[0].last - 1);
    sh_fire(WANDERER, TRIG_TIMER);
    EXPECT_EQ(obj_get_frame(WANDERER), places[0].last);
    EXPECT_EQ(attr_get(WANDERER, ATTR_TIMER), 5);
    for (s32 p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // The places form a ring: 0 leads to 1, 1 to 2, and 2 back to 0.
        const s32 next = (p + 1) % 3;
        // Frame and stage are set as a pair. The stage names the place, and the move happens on a
        // run that starts from that place's last frame.
        obj_set_frame(WANDERER, places[p].last);
        script_set_stage(WANDERER, p);
        // The queued draw sets the rest at the new place: 299 must give a timer of 399, which is
        // 100 more than the draw.
        sh_rand({299});
        sh_fire(WANDERER, TRIG_TIMER);
        EXPECT_EQ(script_stage(WANDERER), next);
        EXPECT_EQ(obj_get_frame(WANDERER), places[next].first);
        EXPECT_EQ(attr_get(WANDERER, ATTR_X), places[next].x);
        EXPECT_EQ(attr_get(WANDERER, ATTR_Y), places[next].y);
        EXPECT_EQ(attr_get(WANDERER, ATTR_TIMER), 399);
    }
}

TEST_F(Valley, CatchingTheWandererPaysExperienceByHisPlace) {
    struct Case {
        s32 place;
        s32 level, pool; // attribute 25 from level 90 (350 a level) and an empty pool
    };
    // At 350 a level, place 1 pays 1000: two levels use 700 and leave 300 in the pool, so 90
    // becomes 92. Place 2 pays 500: one level and 150 left. Place 0 pays nothing.
    for (const Case c : {Case{0, 90, 0}, Case{1, 92, 300}, Case{2, 91, 150}}) {
        SCOPED_TRACE(c.place);
        restart();
        // Level and pool are both written after restart(), because the expected split depends on
        // starting from exactly 90 and an empty pool.
        growth_value(25) = 90;
        growth_pool(25) = 0;
        script_set_stage(WANDERER, c.place);
        // Clicked from 3000 away at most.
        sh_player(attr_get(WANDERER, ATTR_X) + 3000, attr_get(WANDERER, ATTR_Y), 185);
        sh_answers({1});
        sh_fire(WANDERER, TRIG_CLICK);
        EXPECT_EQ(dialog_choice_kinds(), Lines{"plain"});
        EXPECT_EQ(growth_value(25), c.level);
        EXPECT_EQ(growth_pool(25), c.pool);
        EXPECT_FALSE(active_nonzero(WANDERER));
    }
    restart();
    // 500 beyond the reach tested above. The wanderer must stay where he is, with no answer queued
    // because no choice should come up.
    sh_player(attr_get(WANDERER, ATTR_X) + 3500, attr_get(WANDERER, ATTR_Y), 185);
    sh_fire(WANDERER, TRIG_CLICK);
    EXPECT_TRUE(active_nonzero(WANDERER));
    // Allows a single remark or silence, but no talk.
    EXPECT_TRUE(sh_talk_lines().size() <= 1u);
}

TEST_F(Valley, TheWanderersThreeOutcomesPrepareTheirBranch) {
    struct Case {
        const char* what;
        s32 choice;
        s32 result;
        s32 branch;
        bool gate_open_for_fight;
        bool way_open;    // the gate and its guard off
        s32 closing_last; // the last line of the scene
    };
    // Only the won fight prepares the gate fight and the meeting zone. Both lost fights open the
    // way at once by switching off the gate and its guard.
    const Case cases[] = {
        {"fight won", 0, 1, BRANCH_FIGHT_WON, true, false, 56810},
        {"fight lost", 0, 0, BRANCH_FIGHT_LOST, false, true, 56920},
        {"talk, spar lost", 1, 0, BRANCH_TALKED, false, true, 56929},
    };
    // The first case uses the world that gtest has already set up; only later cases need a
    // restart.
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) restart();
        fresh = false;
        catch_wanderer(c.choice, {c.result});
        EXPECT_EQ(battles(), (Lines{c.choice == 0 ? "battle 27" : "battle 28"}));
        EXPECT_EQ(branch(), c.branch);
        EXPECT_FALSE(active_nonzero(VALLEY_BRANCH_OBJ));
        EXPECT_FALSE(active_nonzero(1810));
        EXPECT_EQ(script_stage(GATE), c.gate_open_for_fight ? 1 : 0);
        // The block attribute stays 1 in the two cases that open the way, because there the gate
        // is switched off instead of being unblocked.
        EXPECT_EQ(attr_get(GATE, ATTR_BLOCK), c.gate_open_for_fight ? 0 : 1);
        EXPECT_EQ(active_nonzero(MEETING_ZONE), c.gate_open_for_fight);
        EXPECT_EQ(active_nonzero(GATE), !c.way_open);
        EXPECT_EQ(active_nonzero(GATE_GUARD), !c.way_open);
        const Lines lines = sh_talk_lines();
        // An assertion that stops the test, since lines.back() on an empty list would be
        // undefined.
        ASSERT_FALSE(lines.empty());
        // Looks for the text number anywhere in the last line, so neither speaker nor box is fixed
        // here.
        EXPECT_NE(lines.back().find(std::to_string(c.closing_last)), std::string::npos);
        EXPECT_EQ(outcome(), 0);
        EXPECT_EQ(world_state.field_active, 1);
    }
}

// ---- The meeting with the adversary
// --------------------------------------------------------------

TEST_F(Valley, AdversaryWonLeavesBranchOneAndLostTurnsItToTwo) {
    for (const s32 result : {1, 0}) {
        SCOPED_TRACE(result);
        restart();
        // The meeting zone is switched on only by a won fight with the wanderer, so both rounds
        // start with that win.
        catch_wanderer(0, {1});
        ASSERT_EQ(branch(), BRANCH_FIGHT_WON);
        // Drops the wanderer's fight from the log; otherwise battles() would also list "battle
        // 27".
        sh_clear_calls();
        const s32 fame = player_record.fame;
        sh_battle_results({result});
        step_on(MEETING_ZONE);
        EXPECT_EQ(battles(), (Lines{"battle 26"}));
        // A win keeps the branch as the catch set it. A loss rewrites it, so the main scene then
        // plays as if the wanderer's fight had been lost.
        EXPECT_EQ(branch(), result == 1 ? BRANCH_FIGHT_WON : BRANCH_FIGHT_LOST);
        EXPECT_EQ(player_record.fame, fame + (result == 1 ? 12 : 0));
        EXPECT_FALSE(active_nonzero(MEETING_ZONE));
        EXPECT_FALSE(active_nonzero(VALLEY_BRANCH_OBJ));
        // The closing talk after a loss leaves the adversary on map 189 and opens the way.
        EXPECT_EQ(active_nonzero(1812), result == 0);
        // After a win the adversary is switched off but keeps map 185; only the loss moves him.
        EXPECT_EQ(attr_get(1812, ATTR_MAP), result == 1 ? 185 : 189);
        EXPECT_EQ(active_nonzero(GATE), result == 1);
        EXPECT_EQ(outcome(), 0);
        EXPECT_EQ(world_state.field_active, 1);
    }
}

// ---- The main scene
// --------------------------------------------------------------------------------

TEST_F(Valley, MainSceneBeforeTheWandererWasCaughtDoesNothing) {
    step_on(MAIN_ZONE);
    EXPECT_TRUE(sh_talk_lines().empty());
    EXPECT_TRUE(battles().empty());
    EXPECT_EQ(world_state.field_active, 1);
    // The zone must stay on, so that it can still start the scene once a branch has been set.
    EXPECT_TRUE(active_nonzero(MAIN_ZONE));
}

TEST_F(Valley, MainSceneBranchesEndTheEpisode) {
    struct Case {
        const char* what;
        s32 branch;
        // -1 marks a branch that offers no choice: no answer is queued and no choice may be
        // logged.
        s32 choice; // branch 1's second choice
        const char* battle;
        s32 outcome;
        s32 affection_71; // change
        s32 chivalry;
        s32 fame;
        bool visit;
        s32 player_map;
    };
    const Case cases[] = {
        {"1, escort", BRANCH_FIGHT_WON, 0, "battle 24", VALLEY_WON, -15, 10, 40, true, 187},
        {"1, part", BRANCH_FIGHT_WON, 1, "battle 24", VALLEY_OTHER_END, -50, -30, 10, false, 188},
        {"2", BRANCH_FIGHT_LOST, -1, "battle 24", VALLEY_WON, -20, 10, 40, true, 188},
        {"3", BRANCH_TALKED, -1, "battle 25", VALLEY_WON, 20, 20, 39, true, 188},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) restart();
        fresh = false;
        // Sets the branch directly in place of playing the catch. No battle result is queued, and
        // the scene goes on as after a won fight.
        attr_set(VALLEY_BRANCH_OBJ, ATTR_VAR_B, c.branch);
        // Away from every clamp, and no aptitude bonus.
        player_record.social_aptitude = 0;
        player_record.affection[71] = 50;
        player_record.affection[146] = 40;
        player_record.chivalry = 50;
        player_record.fame = 100;
        if (c.choice >= 0) sh_answers({c.choice});
        step_on(MAIN_ZONE);
        // The count constructor gives a list of one "plain" or an empty list, so an unexpected
        // choice fails too.
        EXPECT_EQ(dialog_choice_kinds(), Lines(c.choice >= 0 ? 1 : 0, "plain"));
        EXPECT_EQ(battles(), (Lines{c.battle}));
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(side(), 1);
        EXPECT_EQ(world_state.field_active, 0);
        EXPECT_EQ(player_record.affection[71], 50 + c.affection_71);
        // The same rise of 50, from 40 to 90, in all four endings, so it has no column in the
        // table.
        EXPECT_EQ(player_record.affection[146], 90);
        EXPECT_EQ(player_record.chivalry, 50 + c.chivalry);
        EXPECT_EQ(player_record.fame, 100 + c.fame);
        EXPECT_EQ(attr_get(0, ATTR_MAP), c.player_map);
        EXPECT_FALSE(active_nonzero(1808));
        // Only the ending where they part leaves this entry known to the player.
        EXPECT_EQ(known_has(0, 51) != 0, c.outcome == VALLEY_OTHER_END);
        const Lines lines = sh_talk_lines();
        // The visit's opening line stands for the whole visit: it must be missing in the ending
        // that has none.
        EXPECT_EQ(said(lines, sh_box(3, 1000, 18169)), c.visit);
        if (c.visit) {
            // Person 163 says the even lines, the player the odd ones, and leaves.
            const Lines tail(lines.end() - 8, lines.end());
            EXPECT_EQ(tail,
                      (Lines{sh_box(3, 1000, 18169), sh_box(2, 1163, 18170), sh_box(3, 1000, 18171),
                             sh_box(2, 1163, 18172), sh_box(3, 1000, 18173), sh_box(2, 1163, 18174),
                             sh_box(3, 1000, 18175), sh_box(2, 1163, 18176)}));
            EXPECT_EQ(attr_get(999, ATTR_MAP), 188);
            EXPECT_FALSE(active_nonzero(999));
        }
        expect_episode_outcome(203, before);
    }
}

TEST_F(Valley, LeaderFightsLostEndTheEpisodeAtOnce) {
    struct Case {
        s32 branch;
        const char* battle;
    };
    for (const Case c : {Case{BRANCH_FIGHT_WON, "battle 24"}, Case{BRANCH_FIGHT_LOST, "battle 24"},
                         Case{BRANCH_TALKED, "battle 25"}}) {
        SCOPED_TRACE(c.branch);
        restart();
        attr_set(VALLEY_BRANCH_OBJ, ATTR_VAR_B, c.branch);
        const s32 fame = player_record.fame;
        // The loss has to be queued explicitly, as the previous test gets past the same fights
        // without a queued result.
        sh_battle_results({0});
        step_on(MAIN_ZONE);
        EXPECT_EQ(battles(), (Lines{c.battle}));
        EXPECT_EQ(outcome(), VALLEY_LOST);
        EXPECT_EQ(side(), 0);
        EXPECT_EQ(world_state.field_active, 0);
        EXPECT_EQ(player_record.fame, fame);
        // Still on after a loss, whereas each ending of the previous test switches this object
        // off.
        EXPECT_TRUE(active_nonzero(1808));
        EXPECT_FALSE(said(sh_talk_lines(), sh_box(2, 1068, 56997)));
        expect_episode_outcome(203, before);
    }
}

TEST(ValleyPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(valley_frames);
    // Without this check an empty list of frames would pass, having nothing missing.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
