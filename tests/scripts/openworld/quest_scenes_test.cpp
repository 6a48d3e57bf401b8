// The eventful common quests on the script harness, with their objects made by the open world's
// real rows: the practice spot's windows, its daily reset and the master's reward, a list without
// the practised piece, the catch spot's checks, the story of maps 110 and 206 whatever its fights
// return, the ambush that waits again after a retreat, the fight on map 71 and the schools'
// reconciliation.
#include "data/roster.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/openworld/day_end.h"
#include "scripts/openworld/quest_scenes.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Plays larger quest scenes by firing their objects with a timer or a click, then compares stages,
// object attributes, items, player values and the recorded texts and calls. The fixture puts the
// needed maps into the data and reset makes a new player and a route 2 world on day 10. A test
// then sets the stage, clock, map and queued results that its scene reads, and fires the object.
// Queued results and the roster outlive a reset, so rows queue just what they use and set roster
// values by hand.
constexpr s32 PRACTICE_OBJ = 2331;
constexpr s32 CATCH_OBJ = 2318;
constexpr s32 AMBUSH_OBJ = 2327;
constexpr s32 MAP110_OBJ = 2334;
constexpr s32 MAP206_OBJ = 2335;
constexpr s32 SENIOR_OBJ = 2342;
constexpr s32 FIGHTER_OBJ = 2304;

// A prefix test on each recorded call: "battle" collects lines such as "battle 102 -> 0" in the
// order they were fought.
Lines calls_of(const char* word) {
    Lines out;
    for (const std::string& c : sh_calls())
        if (c.rfind(word, 0) == 0) out.push_back(c);
    return out;
}
// Gives the live entry, so tests can both set and read the level through it. The piece has to be
// in the list already. If it isn't, the slot is -1: the check records a failure but can't leave a
// function that returns a value, and max turns the index into 0 so that the array isn't read
// before its start.
KnownEntry& piece_entry() {
    const s32 slot = practice_piece_slot();
    EXPECT_GE(slot, 0);
    return player_record.known[PIECE53_LIST][std::max(slot, 0)];
}
void clock_at(s32 hour, s32 minute) {
    world_state.hour = u8(hour);
    world_state.minute = u8(minute);
}

// Each entry is a map number with its width and height. Maps on which a scene ends are needed as
// well as those where it starts, such as 193 after the ambush, 52 after the reconciliation and 73
// after the fights.
constexpr WorldMapSize SCENE_MAPS[] = {
    {0, 640, 480},   {52, 640, 480},  {71, 1900, 700},  {73, 1700, 1700}, {75, 640, 480},
    {80, 800, 480},  {89, 800, 480},  {101, 800, 2100}, {103, 640, 480},  {110, 640, 480},
    {123, 640, 480}, {166, 640, 600}, {192, 1300, 480}, {193, 640, 480},  {206, 640, 480}};

class QuestScenes : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) { world_put_ground_maps(b, SCENE_MAPS); });
        sh_register_all();
        reset();
    }
    // Route 2: the fighter of map 89 stands only there.
    static void reset() {
        sh_new_player();
        sh_open_world(2);
        attr_set(2113, ATTR_ACTIVE, 0); // the route's opening scene has played
        // Day 10 lies past the master's early reward, so the one test that cares about it sets day
        // 5 or 6 itself.
        world_state.day = 10;
        sh_clear_lines();
        sh_clear_calls();
    }
    // The practice spot shown by the townsfolk and the player beside it on map 166.
    static void at_practice() {
        // Switched on by hand, because the tests start at the spot itself and skip the talk that
        // reveals it.
        attr_set(PRACTICE_OBJ, ATTR_ACTIVE, 1);
        sh_player(291, 484, 166);
        sh_clear_lines();
        sh_clear_calls();
    }
};

// ---- The practice spot ----------------------------------------------------------------------

TEST_F(QuestScenes, PracticeTakesOneMorningAndOneAfternoonWindowADay) {
    // The two refusals are kept apart: NOT_NOW is said outside a window or when the morning is
    // used up, DONE_TODAY once the stage is 3.
    constexpr s32 NOT_NOW = 27548, DONE_TODAY = 27547, FIRST = 27549;
    struct Case {
        s32 stage, hour, minute;
        s32 want_stage;
        bool practised;
        s32 line; // the player's line, 0: none
    };
    // The windows run from 7:00 to 8:59 and from 13:00 to 14:59, with both edges in the table. A
    // morning practice leads to stage 2, an afternoon one to 3 even if the morning was skipped.
    // Stage 2 at 8:00 is refused, but at 13:30 it goes on to 3. At stage 3 the hour no longer
    // matters.
    const Case cases[] = {
        {0, 10, 0, 1, true, FIRST}, // the first practice, at any hour
        {1, 7, 0, 2, true, 0},
        {1, 8, 59, 2, true, 0},
        {1, 9, 0, 1, false, NOT_NOW},
        {1, 12, 59, 1, false, NOT_NOW},
        {1, 13, 0, 3, true, 0},
        {1, 14, 59, 3, true, 0},
        {1, 15, 0, 1, false, NOT_NOW},
        {1, 6, 59, 1, false, NOT_NOW},
        {2, 8, 0, 2, false, NOT_NOW},
        {2, 13, 30, 3, true, 0},
        {2, 15, 0, 2, false, NOT_NOW},
        {3, 7, 30, 3, false, DONE_TODAY},
        {3, 13, 30, 3, false, DONE_TODAY},
    };
    for (const Case& c : cases) {
        reset();
        at_practice();
        script_set_stage(PRACTICE_OBJ, c.stage);
        clock_at(c.hour, c.minute);
        // A refused click starts no practice, so a result queued for it would be left over for a
        // later row.
        if (c.practised) {
            sh_results("art_practice", {0}); // a wrong pattern: no level, no reward
        }
        sh_fire(PRACTICE_OBJ, TRIG_CLICK);
        // The rows have no names, so the messages carry the stage and time, for example "1 at
        // 8:59".
        const std::string at = std::to_string(c.stage) + " at " + std::to_string(c.hour) + ":" +
                               std::to_string(c.minute);
        EXPECT_EQ(script_stage(PRACTICE_OBJ), c.want_stage) << at;
        // Checks both directions: a refused click may not start the practice, and an accepted one
        // starts it exactly once.
        EXPECT_EQ(calls_of("art_practice"), c.practised ? Lines{"art_practice 3"} : Lines{}) << at;
        EXPECT_EQ(sh_talk_lines(), c.line ? Lines{sh_box(3, 1000, c.line)} : Lines{}) << at;
        if (c.stage == 0) {
            EXPECT_TRUE(known_has(PIECE53_LIST, PIECE53_ID)) << "the first adds the piece";
        }
    }
}

TEST_F(QuestScenes, TheDayEndOpensThePracticeAgain) {
    at_practice();
    player_record.area = 0; // the night is spent in place
    clock_at(7, 30);
    // One result for each of the three practices before the night: the first, the morning and the
    // afternoon.
    sh_results("art_practice", {1, 1, 1});
    sh_fire(PRACTICE_OBJ, TRIG_CLICK); // the first: stage 1 directly
    // Still 7:30. The first practice doesn't use up the morning window, so this click is accepted
    // and moves the stage from 1 to 2.
    sh_fire(PRACTICE_OBJ, TRIG_CLICK); // the morning window
    EXPECT_EQ(script_stage(PRACTICE_OBJ), 2);
    clock_at(13, 0);
    sh_fire(PRACTICE_OBJ, TRIG_CLICK);
    EXPECT_EQ(script_stage(PRACTICE_OBJ), 3);
    EXPECT_EQ(calls_of("art_practice").size(), 3u);

    // The night takes the stage from 3 back to 1, not to 0, so the next click at 8:00 counts as an
    // ordinary morning practice.
    day_end();
    EXPECT_EQ(script_stage(PRACTICE_OBJ), 1);
    clock_at(8, 0);
    sh_clear_calls();
    sh_fire(PRACTICE_OBJ, TRIG_CLICK);
    EXPECT_EQ(script_stage(PRACTICE_OBJ), 2);
    EXPECT_EQ(calls_of("art_practice"), Lines{"art_practice 3"});

    // A stage of 0 has to survive the night: a reset to 1 would skip the first practice, which
    // adds the piece to the list.
    script_set_stage(PRACTICE_OBJ, 0);
    day_end();
    EXPECT_EQ(script_stage(PRACTICE_OBJ), 0) << "an unused spot stays new";
}

TEST_F(QuestScenes, ARightPracticeTrainsTheSkillAndRaisesThePieceByTheGrownSkill) {
    struct Case {
        const char* name;
        s32 skill, level, result;
        s32 want_level;
        bool trained;
    };
    // The gain depends on the skill: 9 levels in the first row (10 to 19) and 13 at skill 100 (98
    // to 111). The second row also shows that the level may pass 100. A wrong pattern changes
    // neither the level nor the skill.
    const Case cases[] = {
        // 300 experience carry 59 past 60: the level reads the skill after the growth.
        {"skill 59 grows past 60", 59, 10, 1, 19, true},
        {"skill 100: no experience, no cap", 100, 98, 1, 111, false},
        {"a wrong pattern", 59, 10, 0, 10, false},
    };
    for (const Case& c : cases) {
        reset();
        at_practice();
        // The piece has to be added before piece_entry is called, which expects to find it.
        known_add(PIECE53_LIST, PIECE53_ID);
        piece_entry().level = c.level;
        // Stage 1 at 13:00 lies in the afternoon window, so the click is sure to practise.
        script_set_stage(PRACTICE_OBJ, 1);
        clock_at(13, 0);
        player_record.skill[PIECE53_SKILL] = c.skill;
        // Starts the experience at zero, so that the rows without training can expect exactly 0
        // afterwards.
        player_record.skill_exp[PIECE53_SKILL] = 0;
        sh_results("art_practice", {c.result});
        sh_fire(PRACTICE_OBJ, TRIG_CLICK);
        EXPECT_EQ(piece_entry().level, c.want_level) << c.name;
        if (c.trained) {
            EXPECT_GE(player_record.skill[PIECE53_SKILL], 60) << c.name;
        } else {
            EXPECT_EQ(player_record.skill[PIECE53_SKILL], c.skill) << c.name;
            EXPECT_EQ(player_record.skill_exp[PIECE53_SKILL], 0) << c.name;
        }
    }
}

TEST_F(QuestScenes, TheMasterRewardsThePieceAtLevel100AndMoreBeforeDay6) {
    struct Case {
        s32 day;
        bool early;
    };
    for (const Case c : {Case{5, true}, Case{6, false}}) {
        reset();
        // The master's object is switched on first, so that finding it inactive later shows the
        // reward scene took it away.
        attr_set(2281, ATTR_ACTIVE, 1);
        at_practice();
        world_state.day = u8(c.day);
        known_add(PIECE53_LIST, PIECE53_ID);
        // At skill 100 a right practice adds 13, so 95 becomes 108 and passes 100 within this very
        // click.
        piece_entry().level = 95;
        player_record.skill[PIECE53_SKILL] = 100;
        script_set_stage(PRACTICE_OBJ, 1);
        clock_at(7, 0);
        sh_results("art_practice", {1});
        sh_fire(PRACTICE_OBJ, TRIG_CLICK);
        EXPECT_EQ(piece_entry().level, 108) << c.day;
        EXPECT_TRUE(inv_has(1704)) << c.day;
        EXPECT_EQ(inv_has(1422) != 0, c.early) << c.day;
        EXPECT_EQ(known_has(5, 51) != 0, c.early) << c.day;
        EXPECT_FALSE(active(PRACTICE_OBJ)) << c.day;
        EXPECT_FALSE(active(2281)) << c.day;
        const Lines said = sh_talk_lines();
        // front() and back() need at least one line, so the test stops here if the master said
        // nothing.
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), sh_box(2, 1139, 27573));
        EXPECT_EQ(said.back(), sh_box(2, 1139, 27546));
        EXPECT_EQ(std::count(said.begin(), said.end(), sh_box(2, 1139, 27544)), c.early ? 1 : 0);
    }

    // Below 100 after the click: no reward; a click on a piece at 100 already gives it.
    reset();
    at_practice();
    known_add(PIECE53_LIST, PIECE53_ID);
    piece_entry().level = 99;
    // At stage 3 no practice can run, so the level stays at the 99 set above and the click is
    // refused.
    script_set_stage(PRACTICE_OBJ, 3);
    sh_fire(PRACTICE_OBJ, TRIG_CLICK);
    EXPECT_FALSE(inv_has(1704));
    EXPECT_TRUE(active(PRACTICE_OBJ));
    // The level is raised by hand while the stage is still 3. The reward therefore comes from the
    // level found at the click and doesn't need a practice in it.
    piece_entry().level = 100;
    sh_fire(PRACTICE_OBJ, TRIG_CLICK);
    EXPECT_TRUE(inv_has(1704));
}

// A full list 20 takes no piece 53: the practice writes no level anywhere and gives no reward.
TEST_F(QuestScenes, AFullListWithoutThePieceRaisesNothingAndGivesNoReward) {
    // The spot is left at stage 0, so the click below runs the first practice, the one that tries
    // to add the piece.
    at_practice();
    for (s32 i = 0; i < KNOWN_SLOTS; ++i)
        player_record.known[PIECE53_LIST][i] = KnownEntry{100 + i, 0, 0};
    // The entry just before list 20: a write through the missing slot would land here.
    KnownEntry& before = player_record.known[PIECE53_LIST - 1][KNOWN_SLOTS - 1];
    // Level 100 is what the master rewards, so a read through the missing slot would show as item
    // 1704 and a write as a changed level.
    before = KnownEntry{77, 100, 0};
    player_record.skill[PIECE53_SKILL] = 100;
    // A right pattern at skill 100 would normally add 13 levels, so the missing piece is the only
    // reason why nothing rises.
    sh_results("art_practice", {1});
    sh_fire(PRACTICE_OBJ, TRIG_CLICK);
    EXPECT_EQ(calls_of("art_practice"), Lines{"art_practice 3"});
    EXPECT_EQ(practice_piece_slot(), -1);
    EXPECT_EQ(before.level, 100);
    EXPECT_EQ(before.id, 77);
    // The practice itself still counts: the stage goes to 1 and the first line is said as usual.
    EXPECT_EQ(script_stage(PRACTICE_OBJ), 1);
    EXPECT_EQ(sh_talk_lines(), Lines{sh_box(3, 1000, 27549)});
    EXPECT_FALSE(inv_has(1704));
    EXPECT_TRUE(active(PRACTICE_OBJ));
}

// ---- The catch spot -------------------------------------------------------------------------

TEST_F(QuestScenes, TheCatchSpotChecksToolThenBaitThenStamina) {
    struct Case {
        const char* name;
        std::vector<s32> items;
        s32 stamina;
        std::string refusal; // empty: the game runs
    };
    // Each refusal has its own label text and offset, so the text tells which check stopped the
    // click.
    const std::string no_tool = "label 0 10562 -112 -108 2000";
    const std::string no_bait = "label 0 10565 -88 -108 2000";
    const std::string tired = "label 0 10558 -80 -108 2000";
    // The order of the checks shows in rows that fail two of them: the tool without bait has a
    // stamina of 50 but is told about the bait. Item 2239 still counts as a tool and 2240 as bait,
    // so the two kinds meet between these numbers. A stamina of 100 is enough and 99 is not.
    const Case cases[] = {
        {"nothing", {}, 100, no_tool},
        {"bait without a tool", {2240, 1880}, 100, no_tool},
        {"a tool without bait", {2239}, 50, no_bait},
        {"item 1880 is bait", {2230, 1880}, 99, tired},
        {"bait of the range", {2235, 2249}, 99, tired},
        {"item 1880 at stamina 100", {2230, 1880}, 100, ""},
        {"bait of the range at stamina 100", {2230, 2240}, 100, ""},
    };
    for (const Case& c : cases) {
        reset();
        attr_set(CATCH_OBJ, ATTR_ACTIVE, 1);
        sh_player(624, 100, 80);
        for (const s32 item : c.items) inv_add(item, 1);
        player_record.stamina = c.stamina;
        sh_clear_lines();
        sh_fire(CATCH_OBJ, TRIG_CLICK);
        // When all checks pass the game is started once and no label is shown; a refusal shows its
        // label and starts nothing.
        if (c.refusal.empty()) {
            EXPECT_EQ(calls_of("bait_catch"), Lines{"bait_catch 9"}) << c.name;
            EXPECT_EQ(sh_talk_lines(), Lines{}) << c.name;
        } else {
            EXPECT_EQ(calls_of("bait_catch"), Lines{}) << c.name;
            EXPECT_EQ(sh_talk_lines(), Lines{c.refusal}) << c.name;
        }
    }
}

// ---- The story of maps 110 and 206 ----------------------------------------------------------

TEST_F(QuestScenes, TheStoryOfMaps110And206SetsItsFlagWhateverTheFightsReturn) {
    struct Case {
        s32 first, second; // the results of battles 102 and 103
        Lines fought;
    };
    // Battle 103 is fought only after a 0 in battle 102; the results 1 and 2 both skip it. The
    // last row gets 0 in both fights, and the story still has to end the same way.
    const Case cases[] = {
        {1, 1, {"battle 102 -> 1"}},
        {2, 1, {"battle 102 -> 2"}},
        {0, 1, {"battle 102 -> 0", "battle 103 -> 1"}},
        {0, 0, {"battle 102 -> 0", "battle 103 -> 0"}},
    };
    for (const Case& c : cases) {
        reset();
        attr_set(MAP110_OBJ, ATTR_ACTIVE, 1);
        // Fired once on the wrong map first: the object has to stay active and silent, or the
        // story would be lost before the player reaches map 110.
        sh_player(300, 300, 73);
        sh_fire(MAP110_OBJ, TRIG_TIMER);
        EXPECT_TRUE(active(MAP110_OBJ)) << "waits for map 110";
        EXPECT_EQ(sh_talk_lines(), Lines{});

        sh_player(300, 300, 110);
        sh_fire(MAP110_OBJ, TRIG_TIMER);
        EXPECT_FALSE(active(MAP110_OBJ));
        EXPECT_EQ(world_state.current_map, 0) << "the scene ends on map 0";
        EXPECT_EQ(attr_get(2332, ATTR_MAP), 0);
        EXPECT_EQ(attr_get(2333, ATTR_MAP), 206);
        // The scene on map 110 switches on the objects of the next one, including 2335, which is
        // fired below. The test doesn't activate it by hand, so the two scenes are checked as a
        // chain.
        for (s32 obj = 2335; obj <= 2339; ++obj) {
            EXPECT_TRUE(active(obj)) << obj;
        }
        EXPECT_EQ(attr_get(2227, ATTR_MAP), 206);
        EXPECT_EQ(attr_get(2227, ATTR_VAR_B), 1);
        const Lines map110 = sh_talk_lines();
        ASSERT_FALSE(map110.empty());
        EXPECT_EQ(map110.front(), sh_box(2, 1012, 27626));
        EXPECT_EQ(map110.back(), sh_box(3, 1000, 27652));

        // Cleared so that the first and last lines taken below belong to the scene on map 206.
        sh_clear_lines();
        sh_player(300, 300, 206);
        // Taken between the two scenes, so the difference of 100 is what the second one adds.
        const s32 fame = player_record.fame;
        if (c.first == 0) {
            sh_battle_results({c.first, c.second});
        } else {
            sh_battle_results({c.first}); // queued results outlive the case
        }
        sh_fire(MAP206_OBJ, TRIG_TIMER);
        EXPECT_EQ(calls_of("battle"), c.fought);
        EXPECT_EQ(player_record.story_flags[QUEST_STORY_FLAG], 1);
        EXPECT_EQ(player_record.fame - fame, 100);
        EXPECT_EQ(world_state.current_map, 73);
        EXPECT_EQ(world_state.player_sprite_set, 1u);
        // The same five objects are off again at the end, so the scene can't be started a second
        // time.
        for (s32 obj = 2335; obj <= 2339; ++obj) {
            EXPECT_FALSE(active(obj)) << obj;
        }
        EXPECT_FALSE(active(2333));
        EXPECT_FALSE(active(2410));
        EXPECT_EQ(attr_get(2332, ATTR_MAP), 75);
        EXPECT_EQ(script_stage(2332), 1);
        EXPECT_EQ(script_stage(2237), 1);
        EXPECT_EQ(script_stage(2238), 1);
        EXPECT_EQ(attr_get(2227, ATTR_CLICK), 1);
        EXPECT_EQ(attr_get(2227, ATTR_CURSOR), 13);
        const Lines map206 = sh_talk_lines();
        ASSERT_FALSE(map206.empty());
        EXPECT_EQ(map206.front(), sh_box(2, 1009, 27660));
        EXPECT_EQ(map206.back(), sh_box(3, 1000, 27711));
    }
}

// ---- The ambush on map 101 ------------------------------------------------------------------

TEST_F(QuestScenes, TheAmbushComesAgainAfterARetreatAndEndsWithAWin) {
    // Away from map 101 the timer starts no fight and leaves the ambush in place for the steps
    // below.
    sh_player(300, 300, 73);
    sh_fire(AMBUSH_OBJ, TRIG_TIMER);
    EXPECT_EQ(calls_of("battle"), Lines{}) << "waits for map 101";

    sh_player(247, 2026, 101);
    // A result of 0 is the retreat: the player is moved to map 193 in area 14 and gets no item,
    // while the object stays active with its timer at 5 to try again.
    sh_battle_results({0});
    sh_fire(AMBUSH_OBJ, TRIG_TIMER);
    EXPECT_EQ(calls_of("battle"), Lines{"battle 101 -> 0"});
    EXPECT_EQ(world_state.current_map, 193);
    EXPECT_EQ(player_record.area, 14);
    EXPECT_TRUE(active(AMBUSH_OBJ));
    EXPECT_EQ(attr_get(AMBUSH_OBJ, ATTR_TIMER), 5);
    EXPECT_FALSE(inv_has(2393));
    EXPECT_EQ(sh_talk_lines().front(), sh_bubble(2321, 27475));

    // Calls and lines add up over a test, so they are cleared to let the second fight be compared
    // alone.
    sh_clear_calls();
    sh_clear_lines();
    // The retreat moved the player to map 193, so the ambush needs the player put back on map 101
    // before it can start again.
    sh_player(247, 2026, 101);
    sh_battle_results({1});
    sh_fire(AMBUSH_OBJ, TRIG_TIMER);
    EXPECT_EQ(calls_of("battle"), Lines{"battle 101 -> 1"});
    // A win clears the whole group, and 2327 at its end is the ambush object itself, so it can't
    // fire again.
    for (s32 obj = 2321; obj <= 2327; ++obj) {
        EXPECT_FALSE(active(obj)) << obj;
    }
    EXPECT_TRUE(inv_has(2393));
    EXPECT_EQ(sh_talk_lines().back(), sh_box(2, 1000, 27487));
}

// ---- The fight on map 71 --------------------------------------------------------------------

TEST_F(QuestScenes, TheFightOnMap71WinsTwoFightersOverOrEndsTheGame) {
    // The scene takes two of these three items, which the pair of checks on the count proves: one
    // is left, but not two.
    inv_add(2399, 3);
    // Fame and chivalry are compared as differences, so the test doesn't depend on the values a
    // new player starts with.
    const s32 fame = player_record.fame;
    const s32 chivalry = player_record.chivalry;
    // A stage other than 0 is tried first and has to do nothing, which leaves the fighter usable
    // for the real scene right after.
    script_set_stage(FIGHTER_OBJ, 1);
    sh_player(682, 420, 89);
    sh_fire(FIGHTER_OBJ, TRIG_CLICK);
    EXPECT_EQ(sh_talk_lines(), Lines{}) << "only stage 0 talks";
    script_set_stage(FIGHTER_OBJ, 0);

    sh_battle_results({1});
    sh_fire(FIGHTER_OBJ, TRIG_CLICK);
    EXPECT_EQ(calls_of("battle"), Lines{"battle 140 -> 1"});
    EXPECT_FALSE(active(FIGHTER_OBJ));
    EXPECT_EQ(world_state.current_map, 73);
    EXPECT_EQ(world_state.player_sprite_set, 1u);
    EXPECT_EQ(player_record.fame - fame, 50);
    EXPECT_EQ(player_record.chivalry - chivalry, -5);
    // Both fighters leave their places in the roster once they are won over. The lost fight below
    // has to leave the first one present.
    EXPECT_EQ(roster[91].presence, 0);
    EXPECT_EQ(roster[93].presence, 0);
    EXPECT_TRUE(inv_has_count(2399, 1));
    EXPECT_FALSE(inv_has_count(2399, 2));
    const Lines said = sh_talk_lines();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), sh_box(3, 1000, 19456));
    EXPECT_EQ(said.back(), sh_box(3, 1091, 19473));

    reset();
    roster[91].presence = 1; // the roster outlives the new player
    sh_player(682, 420, 89);
    // A 0 ends the game here, unlike on maps 110 and 206, where the story goes on after a lost
    // fight.
    sh_battle_results({0});
    keep_pressing(10); // through the game-over screen
    const ShEnd end = sh_expect_end([] { sh_fire(FIGHTER_OBJ, TRIG_CLICK); });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 0);
    // The program ends before the fighters are won over, so the presence set above is still there.
    EXPECT_NE(roster[91].presence, 0);
}

// ---- The reconciliation of the schools ------------------------------------------------------

TEST_F(QuestScenes, TheReconciliationMovesTheSchoolsOnAndPutsTheSeniorBack) {
    // At stage 0 the senior gives one bubble and the schools stay as they are. This is also the
    // state the scene returns to at its end.
    sh_player(289, 330, 103);
    sh_fire(SENIOR_OBJ, TRIG_CLICK);
    EXPECT_EQ(sh_talk_lines(), Lines{sh_bubble(SENIOR_OBJ, 27875)});
    EXPECT_EQ(script_stage(2250), 0);

    sh_clear_lines();
    // The stage is set by hand in place of the earlier quest steps that would lead to it.
    script_set_stage(SENIOR_OBJ, 1);
    sh_fire(SENIOR_OBJ, TRIG_CLICK);
    // The player ends on map 52 while the senior is put back on map 103 with stage 0, so a later
    // click gives the plain bubble again and can't repeat the scene.
    EXPECT_EQ(world_state.current_map, 52);
    EXPECT_EQ(script_stage(SENIOR_OBJ), 0);
    EXPECT_EQ(attr_get(SENIOR_OBJ, ATTR_MAP), 103);
    EXPECT_EQ(attr_get(SENIOR_OBJ, ATTR_X), 289);
    EXPECT_EQ(attr_get(SENIOR_OBJ, ATTR_Y), 287);
    EXPECT_EQ(attr_get(SENIOR_OBJ, ATTR_FRAME), 38466);
    EXPECT_EQ(attr_get(SENIOR_OBJ, ATTR_LAYER), 2);
    EXPECT_EQ(attr_get(SENIOR_OBJ, ATTR_SHADOW), 0);
    struct Moved {
        s32 obj, map, x, y, stage;
    };
    // These two move to map 192 and are placed at stage 4, while 2250 and 2256 only have their
    // stages checked below.
    for (const Moved m : {Moved{2251, 192, 1108, 312, 4}, Moved{2257, 192, 1184, 264, 4}}) {
        EXPECT_EQ(attr_get(m.obj, ATTR_MAP), m.map) << m.obj;
        EXPECT_EQ(attr_get(m.obj, ATTR_X), m.x) << m.obj;
        EXPECT_EQ(attr_get(m.obj, ATTR_Y), m.y) << m.obj;
        EXPECT_EQ(script_stage(m.obj), m.stage) << m.obj;
    }
    EXPECT_EQ(attr_get(2257, ATTR_VAR_B), 2);
    EXPECT_EQ(script_stage(2250), 2);
    EXPECT_EQ(script_stage(2256), 2);
    EXPECT_TRUE(active(3000));
    const Lines said = sh_talk_lines();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), sh_box(3, 1000, 27877));
    EXPECT_EQ(said.back(), sh_box(2, 1000, 27941));
    // A line from the middle of the scene, which the checks on the first and last lines would not
    // miss. It has to be said exactly once.
    EXPECT_EQ(std::count(said.begin(), said.end(), sh_box(2, 1086, 27903)), 1);
}

TEST(QuestScenesPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(quest_scenes_frames);
    // An empty list would have no missing images either, so the count has to be above zero for the
    // next check to mean anything.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
