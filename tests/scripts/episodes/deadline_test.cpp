// The episode of maps 186 and 173-175 on the script harness, with the episode's objects made by the
// real scene set-up: the 11:00 watch, the recruiting, the final battle's line-up and the good end,
// the three answers of the confrontation, the zones by their stages and person 28's pose.
#include "scripts/episodes/deadline.h"

#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/scenes.h"
#include "scripts/scripts_run.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/fakes.h"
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

// The episode's slot for expect_episode_outcome(); the scene that reset() plays has the same
// number.
constexpr s32 LAUNCHER = 193;
// The shown persons of slot 1218 (3642 waits hidden, its timer still).
constexpr s32 WATCHERS[] = {3595, 3596, 3597, 3598, 3599, 3600, 3601, 3602, 3603,
                            3604, 3605, 3606, 3607, 3624, 3626, 3627, 3628};

// A reference into the player's record, so that a flag can be read or written in place; the index
// is not checked.
s32& flag(s32 n) {
    return player_record.story_flags[n];
}
// Counts equal lines, which lets a test tell a line spoken once from one repeated by several
// objects.
s32 count(const Lines& lines, const std::string& line) {
    return s32(std::count(lines.begin(), lines.end(), line));
}
// Picks the calls that begin with "battle", with encounter and result in the text, such as "battle
// 59 -> 1".
Lines battles() {
    Lines out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle", 0) == 0) out.push_back(c);
    return out;
}

using Party = std::array<s32, 5>;
// Overwrites all five slots of the player's party; -1 stands for an empty one.
void set_party(const Party& p) {
    std::copy(p.begin(), p.end(), player_record.party);
}
// Returns a copy, so that a test can compare the five slots at once, the empty ones included.
Party party() {
    Party p{};
    std::copy(player_record.party, player_record.party + 5, p.begin());
    return p;
}

// Stands in for the field loop while the scene runs, so that scene_play_193 comes back after
// making its objects.
void no_field_loop() {}

// SetUp makes the archive and calls reset() once. Tests that loop over cases call reset() again
// before the later ones, since stages, flags and the party would otherwise carry over.
class Deadline : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            world_put_map(b, 186, 1600, 1800, ground, 1);
            world_put_map(b, 173, 640, 480, ground, 200);
            world_put_map(b, 174, 640, 480, ground, 220);
            world_put_map(b, 175, 640, 480, ground, 240);
        });
        sh_register_all();
        reset();
    }
    // A new game's player and the episode's objects as the scene makes them (cleared first, so
    // that no stage of an earlier case stays), the player at his start on map 186, 10:00 with the
    // clock stopped.
    static void reset() {
        sh_new_player();
        // Both ends are included: 3594, the gathering's object, through 3644.
        for (s32 obj = 3594; obj <= 3644; ++obj)
            std::memset(&object_table[obj], 0, sizeof object_table[obj]);
        world_state.field_active = 0;
        world_state.current_map = 299;
        {
            const FakeSeam no_loop(scene_field_loop_seam, no_field_loop);
            scene_play_193();
        }
        change_map(186, 36, 1662);
        // An hour before the watch's 11:00, so that running a few frames in another test does not
        // set it off.
        sh_clock(10, 0, 0);
        world_state.field_active = 1;
        sh_clear_lines();
        sh_clear_calls();
    }
    // The player on obj's map and place, then obj's step.
    static void at_stage(s32 zone, s32 stage) {
        // Sets the stage and switches the zone on, nothing more: the player is not moved and the
        // zone does not run until the test calls sh_step_on(). Switching on matters because a zone
        // may be off after the scene.
        script_set_stage(zone, stage);
        attr_set(zone, ATTR_ACTIVE, 1);
    }
};

// ---- The opening and the clock -----------------------------------------------------------------

TEST_F(Deadline, TheOpeningDispersesTheGatheringAndGivesTheClockTwoHours) {
    // An odd minute shows that the hour alone is set back: 10:17 becomes 9:17, not 9:00.
    world_state.minute = 17;
    sh_step_on(3608);
    EXPECT_EQ(world_state.hour, 9);
    EXPECT_EQ(world_state.minute, 17);
    EXPECT_FALSE(active(3608));
    EXPECT_FALSE(active(3594));
    EXPECT_EQ(attr_get(3596, ATTR_X), 1498);
    EXPECT_EQ(attr_get(3596, ATTR_Y), 1147);
    EXPECT_EQ(obj_get_frame(3596), -64308);
    // Contrast with 3596 above, which gets both a new place and a new frame.
    EXPECT_EQ(obj_get_frame(3595), 64322) << "a dispersed place without a frame keeps it";
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_box(1, 1027, 59530), sh_box(2, 1000, 59523)}));
}

// The three firing cases are 11:00 on maps of the episode. The others each miss by one condition:
// a foreign map, a minute too late, or an hour too early.
TEST_F(Deadline, TheWatchEndsTheEpisodeOnceOnTheFirstFrameOfElevenOnItsMaps) {
    struct Case {
        s32 hour, minute, map;
        bool fires;
    };
    const Case cases[] = {
        {11, 0, 186, true}, {11, 0, 173, true},  {11, 0, 175, true},
        {11, 0, 10, false}, {11, 1, 186, false}, {10, 0, 186, false},
    };
    // SetUp has already prepared the first case, so reset() is skipped for that one only.
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << " map " << c.map);
        if (!fresh) reset();
        fresh = false;
        // Has to come after reset() and before the frames run, as expect_episode_outcome()
        // compares against it.
        const std::vector<s32> before = episode_outcomes_now();
        // Far from the 100 hp and 80 poison expected at the battle, so the check proves that the
        // script set them.
        roster[28].hp = roster[28].hp_max = 503;
        roster[28].poison = 3;
        // Values the script would not leave, so the checks fail if no battle is called.
        s32 hp_at_battle = -1, poison_at_battle = -1;
        // Read at the moment of the battle, because the scene goes on afterwards and may change
        // person 28 again.
        sh_on_call("battle", [&] {
            hp_at_battle = roster[28].hp;
            poison_at_battle = roster[28].poison;
        });
        // Written directly instead of through change_map(), so the case of map 10 works although
        // the archive holds no such map.
        world_state.current_map = c.map;
        sh_clock(c.hour, c.minute, 0);
        // More than one frame, so that the other watchers' timers come round too and a second
        // scene would show.
        sh_frames(6);
        const Lines lines = sh_talk_lines();
        if (!c.fires) {
            EXPECT_EQ(lines, Lines{});
            EXPECT_EQ(world_state.minute, c.minute);
            EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), 0);
            // A miss must not disarm the watch: each watcher still has its timer at 1.
            for (const s32 w : WATCHERS) EXPECT_EQ(attr_get(w, ATTR_TIMER), 1) << w;
            continue;
        }
        // One scene, over the first person of the slot; the others saw minute 1.
        EXPECT_EQ(world_state.minute, 1);
        EXPECT_EQ(battles(), Lines{"battle 59 -> 1"});
        EXPECT_EQ(count(lines, sh_box(1, 1000, 59599)), 1);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), sh_box(1, 1000, 59599));
        // 3595 comes first in WATCHERS; the scene runs over that object, which is then switched
        // off.
        EXPECT_EQ(count(lines, sh_bubble(3595, 59610)), 1);
        EXPECT_EQ(lines.back(), sh_box(2, 1033, 59626));
        EXPECT_EQ(hp_at_battle, 100);
        EXPECT_EQ(poison_at_battle, 80);
        EXPECT_FALSE(active(3595));
        EXPECT_TRUE(active(3594));
        // Wherever the watch fired, the defeat plays out on map 186, and the figures are brought
        // there.
        EXPECT_EQ(world_state.current_map, 186);
        EXPECT_EQ(attr_get(3638, ATTR_MAP), 186);
        EXPECT_EQ(attr_get(3599, ATTR_X), 530);
        EXPECT_EQ(obj_get_frame(3599), -64666);
        EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), DEADLINE_DEFEAT);
        expect_episode_outcome(LAUNCHER, before);
    }
}

TEST_F(Deadline, TheManOfMap175EndsItOnHisFirstAnswerOnly) {
    change_map(175, 232, 300);
    // Answer 1 leaves the outcome at 0 and the man in place, so the same test can click him again
    // and give answer 0.
    EXPECT_EQ(sh_click(3628, {1}),
              (Lines{sh_bubble(3628, 59627), "choose 2 1000 59628 59629 -> 1"}));
    EXPECT_EQ(dialog_choice_kinds(), Lines{"plain"});
    EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), 0);
    sh_clear_lines();
    sh_click(3628, {0});
    EXPECT_EQ(dialog_choice_kinds(), Lines{"plain"});
    EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), DEADLINE_DEFEAT);
    EXPECT_EQ(world_state.field_active, 0);
    EXPECT_FALSE(active(3628));
}

// ---- Recruiting --------------------------------------------------------------------------------

TEST_F(Deadline, RecruitsJoinAtAffection65WhileTheFinalWaitsAndSlot4IsFree) {
    struct Case {
        // agree_portrait is the box number of the line of consent: 1000 in the first two rows,
        // 1000 plus the person in the others, as 121 gives 1121.
        s32 obj, person, ask, agree_portrait;
    };
    const Case cases[] = {
        {3595, 81, 14061, 1000},
        {3597, 87, 14062, 1000},
        {3598, 121, 14063, 1121},
        {3602, 71, 14065, 1071},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obj);
        reset();
        at_stage(DEADLINE_FINAL_ZONE, FINAL_BATTLE);
        // Slots 1, 3 and 4 are free. The recruit must take the first of them and leave the 5 in
        // slot 2 alone.
        set_party(Party{28, -1, 5, -1, -1});
        // One below the threshold: the request is refused under the person's own portrait, 1081
        // for person 81, and he stays on the map.
        player_record.affection[c.person] = 64;
        EXPECT_EQ(sh_click(c.obj),
                  (Lines{sh_box(3, 1000, c.ask), sh_box(0, 1000 + c.person, 14067)}));
        EXPECT_TRUE(active(c.obj));

        // The same object is asked again without a reset, so a refusal is not final and 65 is
        // enough by itself.
        player_record.affection[c.person] = 65;
        sh_clear_lines();
        EXPECT_EQ(sh_click(c.obj),
                  (Lines{sh_box(3, 1000, c.ask), sh_box(3, c.agree_portrait, 14066)}));
        EXPECT_EQ(party(), (Party{28, c.person, 5, -1, -1}));
        EXPECT_FALSE(active(c.obj));
    }
    // A full party, or the final not yet waiting: the ordinary lines.
    for (const bool full : {true, false}) {
        reset();
        // Each run breaks one condition. With a full party the stage is right; with slot 4 free
        // the stage is still FINAL_26_WAITS. Affection 90 rules itself out as the reason.
        at_stage(DEADLINE_FINAL_ZONE, full ? FINAL_BATTLE : FINAL_26_WAITS);
        player_record.affection[87] = 90;
        set_party(Party{28, 1, 2, 3, full ? 4 : -1});
        EXPECT_EQ(sh_click(3597), Lines{sh_box(0, 1087, 59540)}) << full;
        EXPECT_TRUE(active(3597));
    }
}

// ---- The final battle --------------------------------------------------------------------------

TEST_F(Deadline, TheFinalFightsWithThePartyAndWinsTheGoodEnd) {
    const std::vector<s32> before = episode_outcomes_now();
    at_stage(DEADLINE_FINAL_ZONE, FINAL_BATTLE);
    // Party slot n goes to fighter n + 1: 81 from slot 1 to fighter 2, and 121 from slot 3 to
    // fighter 4. The empty slots 2 and 4 match fighters 3 and 5.
    set_party(Party{28, 81, -1, 121, -1});
    // Marks put in beforehand, so that a -1 copied from an empty slot would show.
    encounters[DEADLINE_FINAL_ENCOUNTER].fighter[3] = 77;
    encounters[DEADLINE_FINAL_ENCOUNTER].fighter[5] = 78;
    sh_step_on(DEADLINE_FINAL_ZONE);

    ASSERT_EQ(sh_battle_fighters().size(), 1u);
    const std::vector<s32>& f = sh_battle_fighters()[0];
    EXPECT_EQ(f[2], 81);
    EXPECT_EQ(f[3], 77) << "an empty party slot leaves the fighter as it was";
    EXPECT_EQ(f[4], 121);
    EXPECT_EQ(f[5], 78);
    // The script writes into the shared encounter table and does not restore it, so a later battle
    // with this record starts from the edited line-up.
    EXPECT_EQ(encounters[DEADLINE_FINAL_ENCOUNTER].fighter[2], 81) << "the edit stays";

    EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), DEADLINE_WON);
    expect_episode_outcome(LAUNCHER, before);
    for (const s32 item : {1057, 1159, 1270}) EXPECT_TRUE(inv_has(item)) << item;
    EXPECT_FALSE(active(DEADLINE_FINAL_ZONE));
    EXPECT_TRUE(active(3594));
    EXPECT_EQ(attr_get(3594, ATTR_X), 386);
    const Lines lines = sh_talk_lines();
    // The same text is spoken once by each of two portraits, so both boxes are counted.
    EXPECT_EQ(count(lines, sh_box(0, 1078, 59642)), 1);
    EXPECT_EQ(count(lines, sh_box(1, 1011, 59642)), 1);
    // Guards the iterators below: end() - 5 needs at least five lines.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(Lines(lines.end() - 5, lines.end()),
              (Lines{sh_box(2, 1163, 18143), sh_box(3, 1000, 18144), sh_box(2, 1163, 18145),
                     sh_box(2, 1163, 18146), sh_box(3, 1000, 18147)}));
    EXPECT_EQ(attr_get(999, ATTR_X), 228);
    EXPECT_FALSE(active(999));
}

// The party is left as reset() made it; the result alone decides. Unlike the win, a defeat gives
// no item, which 1057 stands for here.
TEST_F(Deadline, TheFinalLostEndsWithThreeAfterTheFiguresLeave) {
    at_stage(DEADLINE_FINAL_ZONE, FINAL_BATTLE);
    sh_battle_results({0});
    sh_step_on(DEADLINE_FINAL_ZONE);
    EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), DEADLINE_LOST);
    EXPECT_EQ(world_state.field_active, 0);
    EXPECT_TRUE(active(3594));
    EXPECT_FALSE(active(3630));
    EXPECT_FALSE(active(3631));
    EXPECT_FALSE(inv_has(1057));
}

// ---- The confrontation -------------------------------------------------------------------------

TEST_F(Deadline, TheThreeAnswersOfTheConfrontation) {
    // After the answer: the stages of the final zone, of map 173's zone and of the barring zone,
    // and person 28's pose.
    struct Stages {
        // The defaults mean "not touched", so a row with an empty Stages still checks that the
        // answer changed none of the four.
        s32 final_zone = 0, zone_173 = 0, bar = 0, pose = POSE_28_CREATED;
    };
    struct Case {
        const char* what;
        // The first answer chooses between fighting (0), 28 first (1) and giving up (2). A second
        // is asked only once the fight has been survived.
        std::vector<s32> answers;
        s32 battle_result;
        s32 outcome, flag_27;
        std::vector<s32> on, off;
        Stages stages;
    };
    // Result 2 in the second row counts as survived, like 1, since the second question still
    // follows; result 0 in the third ends the episode after a single question.
    const Case cases[] = {
        {"to 173", {0, 0}, 1, 0, 0, {3643, 3644, 3641}, {3629, 3627, 3637}, Stages{0, 4, 0, 1}},
        {"after 238", {0, 1}, 2, 0, 0, {3633, 3629, 3627}, {3641, 3637}, Stages{}},
        {"fight lost", {0}, 0, DEADLINE_LOST, 0, {3629}, {3633, 3641, 3637}, Stages{}},
        {"28 first", {1}, 1, 0, 0, {3637}, {3633}, Stages{FINAL_SEE_28_FIRST, 0, 1, 3}},
        {"give up", {2}, 1, 0, 1, {3637}, {3633}, Stages{FINAL_GAVE_UP, 0, 0, 0}},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) reset();
        fresh = false;
        if (c.answers.size() == 1)
            sh_answers({c.answers[0]});
        else
            sh_answers({c.answers[0], c.answers[1]});
        sh_battle_results({c.battle_result});
        sh_step_on(3632);
        // One menu per answer given: the lost fight and the two ways without a fight must not ask
        // a second time.
        EXPECT_EQ(dialog_choice_kinds(), Lines(c.answers.size(), "plain"));
        EXPECT_FALSE(active(3632));
        EXPECT_FALSE(active(3631));
        // Only answer 0 leads to a battle. The result queued for the last two rows is not used.
        EXPECT_EQ(battles().size(), c.answers[0] == 0 ? 1u : 0u);
        EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), c.outcome);
        EXPECT_EQ(flag(DEADLINE_GAVE_UP_FLAG), c.flag_27);
        for (const s32 o : c.on) EXPECT_TRUE(active(o)) << o;
        for (const s32 o : c.off) EXPECT_FALSE(active(o)) << o;
        EXPECT_EQ(script_stage(DEADLINE_FINAL_ZONE), c.stages.final_zone);
        EXPECT_EQ(script_stage(DEADLINE_ZONE_173), c.stages.zone_173);
        EXPECT_EQ(script_stage(DEADLINE_BAR_ZONE), c.stages.bar);
        EXPECT_EQ(attr_get(DEADLINE_PERSON_28, ATTR_VAR_B), c.stages.pose);
    }
}

// ---- The zones by their stages -----------------------------------------------------------------

TEST_F(Deadline, TheFinalZoneByItsStage) {
    struct Case {
        // The stage set before the step, then whether the zone is still on after it. A zone that
        // stays can be stepped on again.
        s32 stage;
        bool stays;
        s32 player_x, player_y; // 0: not walked back
        std::string first_line;
    };
    const Case cases[] = {
        {FINAL_UNUSED, false, 0, 0, sh_box(2, 1000, 59482)},
        {FINAL_SEE_28_FIRST, true, 378, 650, sh_box(2, 1000, 59499)},
        {FINAL_26_WAITS, false, 0, 0, sh_box(3, 1000, 59519)},
        {FINAL_GAVE_UP, true, 378, 650, sh_box(2, 1000, 59643)},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        if (!fresh) reset();
        fresh = false;
        at_stage(DEADLINE_FINAL_ZONE, c.stage);
        sh_step_on(DEADLINE_FINAL_ZONE);
        const Lines lines = sh_talk_lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.first_line);
        EXPECT_EQ(active(DEADLINE_FINAL_ZONE), c.stays);
        // The two stages that keep the zone also walk the player back to 378, 650.
        if (c.player_x != 0) {
            EXPECT_EQ(attr_get(0, ATTR_X), c.player_x);
            EXPECT_EQ(attr_get(0, ATTR_Y), c.player_y);
        }
        EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), 0);
        // This is the stage with a fight in it; winning hands the episode on to the zone of map
        // 173.
        if (c.stage == FINAL_26_WAITS) {
            // Person 26 beaten: map 173 waits at stage 2 and person 28 loops.
            EXPECT_EQ(battles(), Lines{"battle 60 -> 1"});
            EXPECT_TRUE(active(DEADLINE_ZONE_173));
            EXPECT_EQ(script_stage(DEADLINE_ZONE_173), 2);
            EXPECT_FALSE(active(3627));
            EXPECT_EQ(attr_get(DEADLINE_PERSON_28, ATTR_VAR_B), POSE_28_LOOP);
        }
    }
}

// Stages 0 and 2 must act alike and both lead to 3. Stage 1 opens the final zone at
// FINAL_26_WAITS, stage 3 ends in defeat, and stage 4 leads to the final battle.
TEST_F(Deadline, TheZoneOnMap173ByItsStage) {
    struct Case {
        s32 stage;
        s32 stage_after;
        std::vector<s32> on, off;
        s32 outcome;
    };
    const Case cases[] = {
        {0, 3, {3642, DEADLINE_ZONE_173}, {3638}, 0},
        {1, 1, {}, {DEADLINE_ZONE_173, 3630}, 0},
        {2, 3, {3642, DEADLINE_ZONE_173}, {3638}, 0},
        {3, 3, {3594}, {DEADLINE_ZONE_173}, DEADLINE_DEFEAT},
        {4, 4, {DEADLINE_FINAL_ZONE}, {DEADLINE_ZONE_173, 3638, 3643, 3644}, 0},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        if (!fresh) reset();
        fresh = false;
        at_stage(DEADLINE_ZONE_173, c.stage);
        // A full party without person 28, so that the change after stage 4 to 28 and four empty
        // slots is plain to see.
        set_party(Party{5, 6, 7, 8, 9});
        sh_step_on(DEADLINE_ZONE_173);
        EXPECT_EQ(script_stage(DEADLINE_ZONE_173), c.stage_after);
        for (const s32 o : c.on) EXPECT_TRUE(active(o)) << o;
        for (const s32 o : c.off) EXPECT_FALSE(active(o)) << o;
        EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), c.outcome);
        if (c.stage == 1) {
            EXPECT_EQ(script_stage(DEADLINE_FINAL_ZONE), FINAL_26_WAITS);
            EXPECT_EQ(attr_get(3630, ATTR_X), 410);
        }
        if (c.stage == 3) {
            // The version of map 173: person 27 speaks before battle 59 and the player closes.
            const Lines lines = sh_talk_lines();
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), sh_box(0, 1027, 59646));
            EXPECT_EQ(count(lines, sh_box(0, 1027, 59610)), 1);
            EXPECT_EQ(lines.back(), sh_box(2, 1000, 59647));
            // Where object 3594 is put after this defeat; the good end uses the same x, 386.
            EXPECT_EQ(attr_get(3594, ATTR_X), 386);
            EXPECT_EQ(attr_get(3594, ATTR_Y), 1404);
        }
        // Winning battle 63 empties the party down to person 28 and sets the final zone to
        // FINAL_BATTLE, the stage at which recruits will join.
        if (c.stage == 4) {
            EXPECT_EQ(battles(), Lines{"battle 63 -> 1"});
            EXPECT_EQ(party(), (Party{28, -1, -1, -1, -1}));
            EXPECT_EQ(script_stage(DEADLINE_FINAL_ZONE), FINAL_BATTLE);
        }
    }
}

TEST_F(Deadline, TheBarringZoneSendsBackUntilItLetsThePlayerThroughOnce) {
    // At stage 0 the zone speaks, moves the player back to 330, 231 and stays on, so it goes on
    // barring the way.
    sh_step_on(DEADLINE_BAR_ZONE);
    EXPECT_EQ(sh_talk_lines(), Lines{sh_bubble(DEADLINE_BAR_ZONE, 59565)});
    EXPECT_EQ(attr_get(0, ATTR_X), 330);
    EXPECT_EQ(attr_get(0, ATTR_Y), 231);
    EXPECT_TRUE(active(DEADLINE_BAR_ZONE));

    // Stage 1 is what the answer "28 first" sets. Letting the player through switches the zone off
    // and moves both map 173's zone and object 3627 to stage 1.
    script_set_stage(DEADLINE_BAR_ZONE, 1);
    sh_clear_lines();
    sh_step_on(DEADLINE_BAR_ZONE);
    EXPECT_FALSE(active(DEADLINE_BAR_ZONE));
    EXPECT_TRUE(active(DEADLINE_ZONE_173));
    EXPECT_EQ(script_stage(DEADLINE_ZONE_173), 1);
    EXPECT_EQ(script_stage(3627), 1);
    sh_clear_lines();
    // Shows the effect of the stage just checked: 3627 now answers with this single bubble.
    EXPECT_EQ(sh_click(3627), Lines{sh_bubble(3627, 59526)});
}

TEST_F(Deadline, AFightLostAnywhereEndsWithThree) {
    struct Case {
        s32 zone, stage;
    };
    // Three fights begun from different zones and stages, which must share one way of ending.
    const Case cases[] = {{3634, 0}, {DEADLINE_FINAL_ZONE, FINAL_26_WAITS}, {DEADLINE_ZONE_173, 4}};
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        if (!fresh) reset();
        fresh = false;
        at_stage(c.zone, c.stage);
        set_party(Party{5, 6, 7, 8, 9});
        sh_battle_results({0});
        sh_step_on(c.zone);
        EXPECT_EQ(flag(DEADLINE_OUTCOME_FLAG), DEADLINE_LOST);
        EXPECT_EQ(world_state.field_active, 0);
        // The party stays as it was after a defeat; clearing it belongs to winning battle 63.
        EXPECT_EQ(player_record.party[1], 6);
    }
}

// ---- Person 28's pose --------------------------------------------------------------------------

TEST_F(Deadline, Person28PosesOnEveryRunAndSpeaksOnlyInPose3) {
    const s32 p = DEADLINE_PERSON_28;
    // In this pose a click brings no line but still runs the script, which sets the timer to 10
    // and the frame to 10802.
    attr_set(p, ATTR_VAR_B, POSE_28_CREATED);
    EXPECT_EQ(sh_click(p), Lines{});
    EXPECT_EQ(attr_get(p, ATTR_TIMER), 10);
    EXPECT_EQ(obj_get_frame(p), 10802);

    attr_set(p, ATTR_VAR_B, POSE_28_LOOP);
    // Each run of the timer swaps the two frames, so three runs give 10936, 10938 and 10936 again.
    for (const s32 f : {10936, 10938, 10936}) {
        sh_fire(p, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(p), f);
    }
    // Holds the frame for the next run, not the one on show: 10936 is visible while 10938 waits.
    EXPECT_EQ(scripts_run.ep173_loop_frame, 10938);

    // The pose with a line to speak: the click sets its frame and shows one box.
    attr_set(p, ATTR_VAR_B, POSE_28_WAITING);
    sh_clear_lines();
    EXPECT_EQ(sh_click(p), Lines{sh_box(2, 1028, 59516)});
    EXPECT_EQ(obj_get_frame(p), 10822);
}

TEST(DeadlinePlaceholders, EveryFrameAndPictureHasAnImage) {
    // A list that came back empty would have no missing image either, so the number of frames
    // shown is checked first.
    const FramesShown shown = frames_shown(deadline_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
