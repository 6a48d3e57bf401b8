// Route 1 of the episode of the two camps on the script harness, with the objects made by the
// route's real scene rows: the patrol and person 112's talk, the meeting's three branches (and a
// lost battle 44), the guide's stages with the player left on map 64 or already gone, and the two
// finales with their answers and battle results.
#include "scripts/episodes/camps_route1.h"

#include "data/roster.h"
#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "platform/harness.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr s32 PATROL = ROUTE1_PATROL;
constexpr s32 ZONE = ROUTE1_MEETING_ZONE;
constexpr s32 P112 = ROUTE1_PERSON_112;
constexpr s32 GUIDE = ROUTE1_GUIDE;
constexpr s32 FLAG = ROUTE1_OUTCOME_FLAG;

bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Reads the harness's call log back as encounter numbers in the order fought: "battle 44" passes
// the prefix test and the digits from offset 7 give 44. The log runs from the last sh_clear_calls,
// which set_up makes, so each case of a table sees its own battles alone.
std::vector<s32> battles() {
    std::vector<s32> out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle ", 0) == 0) out.push_back(std::stoi(c.substr(7)));
    return out;
}

// SetUp starts the harness once for a test; set_up rebuilds the player and the route's objects,
// and a test with a table calls it again for every row. State a row changes must therefore be put
// back in set_up, or it leaks into the next row.
class CampsRoute1 : public ScriptTest {
  protected:
    void SetUp() override {
        // The maps have to go in while the archive is being built, before the scripts are
        // registered and the scene rows run. These are the four maps the tests of this route place
        // the player on.
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            for (const s32 map : {63, 64, 65, 66}) world_put_map(b, map, 2048, 2048, ground, 400);
        });
        sh_register_all();
        set_up();
    }
    // The episode's objects as the route-1 set-up makes them, the player at its start on map 63.
    void set_up() {
        sh_new_player();
        const SceneDescriptor& d = scene_descriptor(SCENE_129_1);
        // Each object the rows name is zeroed before the rows run. On a second set_up in one test,
        // a stage, position or active value left by the row before would otherwise survive
        // wherever the scene rows do not write it.
        for (const SceneRows& part : d.objects) {
            for (size_t i = 0; i < part.count; ++i)
                std::memset(&object_table[part.rows[i].obj], 0, sizeof object_table[0]);
            world_rows_run(part.rows, part.count);
        }
        // These three stand in the line-ups or are healed in the tests below. They start at full
        // health, so a heal shows only where a test has lowered hp first.
        for (const s32 person : {112, 150, 200}) {
            roster[person].hp_max = 500;
            roster[person].hp = 500;
        }
        sh_player(1584, 1178, 63);
        // The tests read this as the sign that the episode is still running: an ending leaves it
        // 0, while the refusal at the meeting leaves it 1.
        world_state.field_active = 1;
        // Taken after the new player is made and before any script of the route runs, since it is
        // the base the outcome checks compare with. The logs are cleared last, so nothing the
        // set-up recorded is counted as the route's.
        before = episode_outcomes_now();
        sh_clear_calls();
        sh_clear_lines();
    }
    std::vector<s32> before; // the outcome flags of every episode at the start
};

// ---- Patrol and talk -------------------------------------------------------------------------

TEST_F(CampsRoute1, ThePatrolWalksItsTwoLegsOnItsTimer) {
    // Where each leg ends, indexed by the patrol's stage: leg 0 ends at (569, 717) and leg 1 at
    // (365, 778).
    const std::array<std::array<s32, 2>, 2> ends = {{{569, 717}, {365, 778}}};
    for (s32 leg = 0; leg < 2; ++leg) {
        ASSERT_EQ(attr_get(PATROL, ATTR_VAR_A), leg);
        // The stage changes on the run that reaches the end, so the position is checked right
        // after the loop. The bound of 200 runs turns a patrol that is stuck into a failed check
        // instead of an endless loop. The timer must be 3 after every run, the one that ends a leg
        // included, or the walk would stop there.
        for (s32 run = 0; run < 200 && attr_get(PATROL, ATTR_VAR_A) == leg; ++run) {
            sh_fire(PATROL, TRIG_TIMER);
            EXPECT_EQ(attr_get(PATROL, ATTR_TIMER), 3);
        }
        EXPECT_EQ(attr_get(PATROL, ATTR_X), ends[size_t(leg)][0]);
        EXPECT_EQ(attr_get(PATROL, ATTR_Y), ends[size_t(leg)][1]);
    }
    // The second leg hands back to stage 0, so the two legs repeat.
    EXPECT_EQ(attr_get(PATROL, ATTR_VAR_A), 0);
}

TEST_F(CampsRoute1, Person112AnswersByStageFromAnyDistanceAndThePatrolNotAtAll) {
    struct Case {
        s32 obj, stage;
        Lines said;
    };
    const Case cases[] = {
        {P112, 0, {sh_box(0, 1112, 61427), sh_box(3, 1000, 61428)}},
        {P112, 1, {sh_box(2, 1112, 61429)}},
        {PATROL, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.obj) + " stage " + std::to_string(c.stage));
        // The stage is written straight into the object, so each answer is tested without playing
        // the guide's part, which is what moves person 112 to stage 1 in the game. The click comes
        // from 900 away, far beyond the 150 at which the guide already declines to talk.
        attr_set(c.obj, ATTR_VAR_A, c.stage);
        EXPECT_EQ(sh_click(c.obj, {}, 900), c.said);
    }
}

// ---- The meeting -----------------------------------------------------------------------------

TEST_F(CampsRoute1, TheMeetingLeadsToTheJourneyOrToTheRefusal) {
    struct Case {
        const char* name;
        std::vector<s32> answers;
        s32 result; // of battle 44
        bool journey;
        // The first argument expected of the box with text 57405: 1 when the journey is accepted
        // at the first question, 0 when it takes the second. The refusal's -1 is not read, because
        // that case leaves the loop body earlier.
        s32 box_57405;
    };
    // Answer 1 to the first question accepts at once. Answer 0 brings a second question, where 0
    // accepts and 1 refuses, so {0, 1} is the only row without a battle.
    const Case cases[] = {
        {"journey at once", {1}, 1, true, 1},
        {"journey after the second question", {0, 0}, 1, true, 0},
        {"journey, battle 44 lost", {1}, 0, true, 1},
        {"refusal", {0, 1}, 1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up();
        // Set after set_up, which makes a new player. Person 150 is the companion looked for in
        // the line-up of battle 44.
        player_record.party[1] = 150;
        for (const s32 a : c.answers) sh_answers({a});
        sh_battle_results({c.result});
        sh_fire(ZONE, TRIG_STEP);
        const Lines said = sh_talk_lines();
        EXPECT_EQ(dialog_choice_kinds(), Lines(c.answers.size(), "plain"));

        EXPECT_EQ(active_value(ZONE), 0); // in every branch, a lost battle included
        EXPECT_EQ(has(said, sh_box(0, 1112, 57390)), c.answers.size() == 2);
        // A refusal is no ending: the outcome flag stays 0 and the field stays active, and the
        // barred way appears at (310, 778) to keep the player from going on.
        if (!c.journey) {
            EXPECT_EQ(battles(), std::vector<s32>{});
            EXPECT_EQ(active_value(ROUTE1_BARRED_WAY), 1);
            EXPECT_EQ(attr_get(ROUTE1_BARRED_WAY, ATTR_X), 310);
            EXPECT_EQ(attr_get(ROUTE1_BARRED_WAY, ATTR_Y), 778);
            EXPECT_TRUE(has(said, sh_box(3, 1000, 57511)));
            EXPECT_EQ(player_record.story_flags[FLAG], 0);
            EXPECT_EQ(world_state.field_active, 1);
            continue;
        }
        EXPECT_EQ(active_value(ROUTE1_BARRED_WAY), 0);
        EXPECT_TRUE(has(said, sh_box(c.box_57405, 1112, 57405)));
        EXPECT_EQ(battles(), std::vector<s32>{44});
        ASSERT_FALSE(sh_battle_fighters().empty());
        const std::vector<s32>& side = sh_battle_fighters().back();
        // The first six fighters are the player's side. The search ends at the sixth, so 150 among
        // the foes would not pass.
        EXPECT_NE(std::find(side.begin(), side.begin() + 6, 150), side.begin() + 6);
        EXPECT_EQ(attr_get(0, ATTR_MAP), 65);
        EXPECT_EQ(attr_get(P112, ATTR_MAP), 65);
        // Losing battle 44 ends the episode on map 65: the flag takes the lost value, the field
        // stops and the second finale stays off.
        if (c.result == 0) {
            EXPECT_EQ(player_record.story_flags[FLAG], ROUTE1_LOST);
            expect_episode_outcome(129, before);
            EXPECT_EQ(world_state.field_active, 0);
            EXPECT_EQ(active_value(ROUTE1_SECOND_FINALE), 0);
            continue;
        }
        // A win does not settle the outcome yet. The flag stays 0 and the second finale is
        // switched on to decide it.
        EXPECT_EQ(player_record.story_flags[FLAG], 0);
        EXPECT_EQ(active_value(P112), 0);
        EXPECT_EQ(active_value(ROUTE1_SECOND_FINALE), 1);
        EXPECT_EQ(obj_get_frame(3618), 6290);
        EXPECT_EQ(attr_get(ROUTE1_CROWD_STATE, ATTR_VAR_A), 2);
        EXPECT_EQ(attr_get(3568, ATTR_MAP), 66);
        EXPECT_EQ(obj_get_frame(3578), 6250);
        EXPECT_EQ(active_value(3578), 1);
        EXPECT_EQ(attr_get(3572, ATTR_MAP), 63); // not among the crowd that moves
        EXPECT_EQ(active_value(3613), 0);
    }
}

TEST_F(CampsRoute1, TheHealsOfBattle44TakeTheParty) {
    player_record.party[1] = 150;
    sh_answers({1});
    // The health is lowered from within the battle call, so what the checks find afterwards can
    // come only from the heals that follow the fight.
    sh_on_call("battle", [] {
        roster[150].hp = 1;
        roster[112].hp = 1;
    });
    sh_fire(ZONE, TRIG_STEP);
    // The companion must only have gained something, as the amount is not fixed here, while person
    // 112 must be back at exactly hp_max.
    EXPECT_GT(roster[150].hp, 1);
    EXPECT_EQ(roster[112].hp, roster[112].hp_max);
}

// ---- The guide -------------------------------------------------------------------------------

// Clicks the guide from beside him on map 64, then runs his timer until his stage leaves `from`.
void guide_until_past(s32 from) {
    // The loop stops at whatever stage follows `from`, so callers check for themselves which one
    // it is. With the guide already past `from` no timer runs at all. The timer must still be
    // armed to 2 after the run that changed the stage, or the next stage would not start.
    for (s32 run = 0; run < 400 && attr_get(GUIDE, ATTR_VAR_A) == from; ++run)
        sh_fire(GUIDE, TRIG_TIMER);
    EXPECT_EQ(attr_get(GUIDE, ATTR_TIMER), 2);
}

TEST_F(CampsRoute1, TheGuideTalksOnlyAtStage0AndFromNear) {
    // From 150 away the click gives only a label on the player and leaves the stage alone; from 60
    // away the talk plays. The limit lies between the two and is not pinned down.
    sh_player(155 + 150, 212, 64);
    EXPECT_EQ(sh_click(GUIDE, {}, 150), Lines{"label 0 10000 -112 -108 2000"});
    EXPECT_EQ(attr_get(GUIDE, ATTR_VAR_A), ROUTE1_GUIDE_WAITING);

    const Lines said = sh_click(GUIDE, {}, 60);
    // Only the first and the last line of the talk are fixed, so lines between them can change
    // without failing here.
    EXPECT_EQ(said.front(), sh_box(3, 1000, 57512));
    EXPECT_EQ(said.back(), sh_box(3, 1000, 57522));
    EXPECT_EQ(attr_get(GUIDE, ATTR_VAR_A), ROUTE1_GUIDE_LEAVING);
    // What the talk leaves on map 63 for the scenes to come: four objects shown, the patrol hidden
    // and person 112 moved to (420, 723).
    for (const s32 o : {3568, 3579, 3580, 3584}) EXPECT_EQ(active_value(o), 1) << o;
    EXPECT_EQ(active_value(PATROL), 0);
    EXPECT_EQ(attr_get(P112, ATTR_X), 420);
    EXPECT_EQ(attr_get(P112, ATTR_Y), 723);

    // Once he is leaving, a click from the same distance says nothing, so the talk cannot be
    // played twice.
    EXPECT_EQ(sh_click(GUIDE, {}, 60), Lines{});
}

TEST_F(CampsRoute1, TheGuideBringsThePlayerBackToMap63) {
    struct Case {
        const char* name;
        s32 map, x, y;
        bool corner; // walked through (549, 435) first
    };
    // The corner is skipped only when the player is past it in both directions: (700, 600) has x
    // above 549 and y above 435. Being short in either one, as at (700, 300) or (300, 600), sends
    // him through the corner first.
    const Case cases[] = {
        {"west and north of the corner", 64, 300, 300, true},
        {"north of it", 64, 700, 300, true},
        {"west of it", 64, 300, 600, true},
        {"east and south of it", 64, 700, 600, false},
        {"already on map 63", 63, 1000, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up();
        sh_player(200, 212, 64);
        sh_click(GUIDE, {}, 60);
        guide_until_past(ROUTE1_GUIDE_LEAVING);
        EXPECT_EQ(attr_get(GUIDE, ATTR_MAP), 63);
        EXPECT_EQ(attr_get(P112, ATTR_VAR_A), 1);

        // The player is placed only once the guide has reached map 63, because the click before it
        // sets up its own distance. This is the position the fetching starts from.
        sh_player(c.x, c.y, c.map);
        bool through_corner = false;
        // The corner is passed on the way and the change of map then moves the player on, so his
        // end position cannot show it. Every presented frame is looked at instead.
        harness_on_present([&](const u16*, u64) {
            if (attr_get(0, ATTR_X) == 549 && attr_get(0, ATTR_Y) == 435) through_corner = true;
        });
        sh_clear_lines();
        guide_until_past(ROUTE1_GUIDE_ON_63);
        // The hook holds references to locals of this loop body, so it has to be removed before
        // they go out of scope.
        harness_on_present({});
        EXPECT_EQ(attr_get(GUIDE, ATTR_VAR_A), ROUTE1_GUIDE_MEETING);
        EXPECT_EQ(attr_get(GUIDE, ATTR_X), 484);
        EXPECT_EQ(attr_get(GUIDE, ATTR_Y), 778);
        EXPECT_EQ(through_corner, c.corner);
        const bool left_behind = c.map == 64;
        EXPECT_EQ(has(sh_talk_lines(), sh_box(2, 1000, 57526)), left_behind);
        EXPECT_EQ(sh_only(sh_lines(), {"change_map"}),
                  left_behind ? Lines{"change_map 63 396 586"} : Lines{});
        EXPECT_EQ(attr_get(0, ATTR_MAP), 63);

        sh_clear_lines();
        // One timer run at the meeting stage plays the whole closing talk and hands over: the
        // guide goes and the first finale's zone is switched on.
        sh_fire(GUIDE, TRIG_TIMER);
        EXPECT_EQ(sh_talk_lines(),
                  (Lines{sh_box(0, 1200, 57523), sh_box(3, 1000, 57524), sh_box(0, 1200, 57525)}));
        EXPECT_EQ(attr_get(GUIDE, ATTR_VAR_A), ROUTE1_GUIDE_DONE);
        EXPECT_EQ(active_value(GUIDE), 0);
        EXPECT_EQ(active_value(ROUTE1_FIRST_FINALE), 1);
        EXPECT_EQ(active_value(ROUTE1_BARRED_WAY), 0);
    }
}

// ---- The finales -----------------------------------------------------------------------------

TEST_F(CampsRoute1, TheFirstFinaleByAnswerAndBattleResults) {
    struct Case {
        const char* name;
        s32 answer;
        std::vector<s32> results; // battles 45, 46, 47
        std::vector<s32> fought;
        s32 outcome, loyal, affection_200;
    };
    // Result 2 counts as a win. In the last row {1, 0} wins battle 45 and loses 46, so 47 is not
    // fought, the choice is not asked and person 200's affection stays at 0.
    const Case cases[] = {
        {"first answer", 0, {1, 1, 1}, {45, 46, 47}, 1, 0, 20},
        {"second answer", 2, {1, 1, 1}, {45, 46, 47}, 1, 1, 100},
        {"round limits go on", 2, {2, 2, 2}, {45, 46, 47}, 1, 1, 100},
        {"battle 46 lost", 0, {1, 0}, {45, 46}, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up();
        // Starting from 0 makes the expected value the whole gain, 20 or 100 by answer. Person 118
        // starts at 60 so that the drop to 10 shows, and a lost finale must leave the 60.
        player_record.affection[200] = 0;
        player_record.affection[118] = 60;
        player_record.party[0] = 150;
        for (const s32 r : c.results) sh_battle_results({r});
        sh_answers({c.answer});
        attr_set(ROUTE1_FIRST_FINALE, ATTR_ACTIVE, 1); // as the guide leaves it
        sh_fire(ROUTE1_FIRST_FINALE, TRIG_STEP);
        EXPECT_EQ(dialog_choice_kinds(), Lines(c.outcome == 1 ? 1 : 0, "plain"))
            << "asked once the battles are won";

        EXPECT_EQ(battles(), c.fought);
        ASSERT_GE(sh_battle_fighters().size(), c.fought.size());
        // Counted back from the end, so battles of earlier rows do not matter if they are still
        // listed: with six recorded and three fought, entries 3 to 5 are checked. The size check
        // above keeps the unsigned subtraction from wrapping.
        for (size_t i = sh_battle_fighters().size() - c.fought.size();
             i < sh_battle_fighters().size(); ++i) {
            const std::vector<s32>& side = sh_battle_fighters()[i];
            EXPECT_NE(std::find(side.begin(), side.begin() + 6, 200), side.begin() + 6);
        }
        EXPECT_EQ(player_record.story_flags[FLAG], c.outcome);
        expect_episode_outcome(129, before);
        EXPECT_EQ(player_record.story_flags[ROUTE1_LOYAL_FLAG], c.loyal);
        EXPECT_EQ(player_record.affection[200], c.affection_200);
        EXPECT_EQ(world_state.field_active, 0);
        const Lines said = sh_talk_lines();
        const bool won = c.outcome == ROUTE1_FIRST_END;
        EXPECT_EQ(player_record.affection[118], won ? 10 : 60);
        EXPECT_EQ(inv_has(1507), won ? 1 : 0);
        EXPECT_EQ(has(said, sh_box(1, 1200, 57580)), won && c.answer == 0);
        EXPECT_EQ(has(said, sh_box(1, 1200, 57590)), won && c.answer == 2);
        EXPECT_EQ(has(said, sh_box(2, 1163, 18155)), won);
        // Only a win switches the zone off. After a loss it stays on, and the stopped field is
        // what ends the scene.
        EXPECT_EQ(active_value(ROUTE1_FIRST_FINALE), won ? 0 : 1);
    }
}

TEST_F(CampsRoute1, TheSecondFinaleEndsWith3OrWith2WhenBattle48IsLost) {
    for (const s32 result : {1, 2, 0}) {
        SCOPED_TRACE("battle 48 -> " + std::to_string(result));
        set_up();
        sh_player(800, 500, 66);
        sh_battle_results({result});
        attr_set(ROUTE1_SECOND_FINALE, ATTR_ACTIVE, 1); // as battle 44 won leaves it
        sh_fire(ROUTE1_SECOND_FINALE, TRIG_STEP);
        EXPECT_EQ(battles(), std::vector<s32>{48});
        // Results 1 and 2 both win. The win brings the player and object 3539 to map 63, while a
        // loss leaves them on maps 66 and 61.
        const bool won = result != 0;
        EXPECT_EQ(player_record.story_flags[FLAG], won ? ROUTE1_SECOND_END : ROUTE1_LOST);
        expect_episode_outcome(129, before);
        EXPECT_EQ(player_record.story_flags[ROUTE1_LOYAL_FLAG], 0);
        EXPECT_EQ(world_state.field_active, 0);
        EXPECT_EQ(attr_get(0, ATTR_MAP), won ? 63 : 66);
        EXPECT_EQ(attr_get(3539, ATTR_MAP), won ? 63 : 61);
        EXPECT_EQ(inv_has(1507), won ? 1 : 0);
        EXPECT_EQ(active_value(ROUTE1_SECOND_FINALE), won ? 0 : 1);
    }
}

// Every frame route 1 shows is among those the camps' own file supplies pictures for (the
// crowd's still frames, person 233 arriving, the camps' men and person 200 turned).
TEST(CampsRoute1Placeholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(camps_route1_frames);
    // Without this an empty list of frames would pass, as nothing shown means nothing missing.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
