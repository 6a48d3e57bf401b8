// Route 1 as a player meets it, from the end of the calendar to the tournament's epilogue:
// headless on the placeholder archive, by real input, with the real calendar end, route start,
// field loop, clock, day end and scripts. The test gives what the home region would have given
// (story flag 29 from its contest, item 2390 and the three items of the hand-over) and puts the
// player once on each map a step needs; there he walks and clicks:
//   map 195  the companion's scene plays on arrival; person 1 takes item 2390 (story flag 30);
//   map 93   the scene of the townsfolk plays, which brings person 149 out on map 2;
//   map 2    person 149 takes the player on the journey, which ends on map 176;
//   map 176  person 149 takes the three items: the player ends on map 73, map 110's quest shown;
//   map 110  its scene plays; map 206: its scene plays (story flag 34);
//   map 192  both school masters are met, and a duel reaches 200 points (skills set just before);
//   map 142  person 164's skill challenge runs, its timed game scripted;
//   map 143  the person of map 143 gives his gift, which brings the person of map 213 out;
//   map 213  its opening plays; the person of map 213 is talked to (his stage 1);
//   map 200  the player walks onto the city gate's zone, which opens and shows map 198's timer;
//   map 198  its scene plays the fight (won: story flag 38).
// The companion's opening on map 2 plays before the first step. The clock is then set
// once to 14:59 of day 30; the day end plays the tournament ending, its series and final tournament
// answer through the battle seam, the epilogue's slides are clicked through and the game ends with
// exit code 99 and the hand-over.
#include "battle/battle.h"
#include "calendar/calendar_end.h"
#include "calendar/calendar_register.h"
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/open_world.h"
#include "game/player.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/day_end.h"
#include "scripts/openworld/decisions.h"
#include "scripts/openworld/quest_scenes.h"
#include "scripts/openworld/route1_endings.h"
#include "scripts/openworld/route1_epilogue.h"
#include "scripts/openworld/route1_story.h"
#include "scripts/openworld/schools.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/fakes.h"
#include "tests/support/map_walk.h"
#include "tests/support/scenario_game.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr s32 WATCHER = 4094; // a test object whose timer runs every frame on any map
constexpr s32 START_MAP = 2;
constexpr s32 OPENING_TIMER = 2102;
constexpr s32 MAP195_SCENE_TIMER = 2105; // off once its scene has played
constexpr s32 HOME_CONTEST_FLAG = 29;
constexpr s32 ERRAND_ITEM = 2390;
constexpr s32 HANDOVER_ITEMS[] = {2394, 1704, 1843};
constexpr s32 PERSON_1 = 2218, PERSON_149 = 2235, PERSON_164 = 2236;
constexpr s32 MAP93_SHOWS = PERSON_149;         // the map-93 scene brings him out on map 2
constexpr s32 MAP110_TIMER = 2334;              // shown by the hand-over's close
constexpr s32 MAP206_TIMER = 2335;              // shown by the scene of map 110
constexpr s32 MASTER_A = 2249, MASTER_B = 2255; // on map 192
constexpr s32 TAKE_THE_DUEL = 0;
constexpr s32 PERSON_143 = 2358, PERSON_213 = 2359;
constexpr s32 MAP213_OPENING_TIMER = 2347;
constexpr s32 GATE_ZONE = 1007, GATE_GUARD = 1002;
constexpr s32 MAP198_TIMER = 2360; // shown by the gate
constexpr s32 MAP198_ENCOUNTER = 107;

enum class Step {
    Opening,
    To195,
    Errand,
    To93,
    Map93Scene,
    To2,
    Journey,
    Handover,
    To110,
    Map110Scene,
    To206,
    Map206Scene,
    To192,
    MeetMasters,
    Duel,
    To142,
    Challenge,
    To143,
    Gift,
    To213,
    Map213Talk,
    To200,
    Gate,
    To198,
    Map198Fight,
    DayThirty,
};
Step step = Step::Opening;
MapWalk walker;
std::vector<s32> battles;
s32 challenges = 0;
s32 map_after_journey = -1, map_after_handover = -1;
bool map110_timer_shown = false;
s32 points_after_duel = -1;
s32 challenge_stage = -1;
s32 stage_213_at_gate = -1;
bool map198_timer_shown = false;

void next(Step s) {
    step = s;
    walker.new_step();
}

// The allowed direct write: the player put on a map at a point.
void put_on(s32 map, s32 x, s32 y, Step then) {
    change_map(map, x, y);
    world_state.current_map = u16(map);
    next(then);
}

// Every battle is won; those of the final tournament fell every opponent they are given.
s32 battle_won(s32 encounter) {
    battles.push_back(encounter);
    const EncounterRecord& e = encounters[encounter];
    // From the series on the game is out of the field for good: the player keeps pressing, for
    // the slides that wait for a press (in the field a press on him would open his menu).
    if (encounter == SERIES_FIRST_ENCOUNTER) keep_pressing(10);
    if (encounter == FINAL_ENCOUNTER)
        for (s32 k = LINEUP_FOE_FIRST; k < LINEUP_FIGHTERS; ++k)
            if (e.fighter[k] >= 0) roster[e.fighter[k]].hp = 0;
    return 1;
}

s32 timed_game_won(s32, s32, s32) {
    ++challenges;
    return 1;
}

void watch() {
    attr_set(WATCHER, ATTR_TIMER, 1);
    const s32 map = world_state.current_map;
    switch (step) {
    case Step::Opening: // the companion's opening on map 2 plays first
        if (attr_get(OPENING_TIMER, ATTR_ACTIVE) == 0) next(Step::To195);
        return;
    case Step::To195:
        return put_on(195, 564, 380, Step::Errand);
    case Step::Errand:
        if (attr_get(MAP195_SCENE_TIMER, ATTR_ACTIVE) == 1) return; // the scene plays first
        if (player_record.story_flags[DECISIONS_ERRAND_FLAG] == 1) return next(Step::To93);
        return walker.click_beside(PERSON_1);
    case Step::To93:
        return put_on(93, 2332, 1812, Step::Map93Scene);
    case Step::Map93Scene:
        if (attr_get(MAP93_SHOWS, ATTR_ACTIVE) == 1) next(Step::To2);
        return;
    case Step::To2:
        return put_on(2, 500, 299, Step::Journey);
    case Step::Journey:
        if (player_record.story_flags[DECISIONS_JOURNEY_FLAG] == 1) {
            map_after_journey = map;
            return next(Step::Handover);
        }
        return walker.click_beside(PERSON_149);
    case Step::Handover:
        if (player_record.story_flags[DECISIONS_CHAIN_FLAG] == 1) {
            map_after_handover = map;
            map110_timer_shown = attr_get(MAP110_TIMER, ATTR_ACTIVE) == 1;
            return next(Step::To110);
        }
        return walker.click_beside(PERSON_149);
    case Step::To110:
        return put_on(110, 380, 300, Step::Map110Scene);
    case Step::Map110Scene:
        if (attr_get(MAP206_TIMER, ATTR_ACTIVE) == 1) next(Step::To206);
        return;
    case Step::To206:
        return put_on(206, 480, 384, Step::Map206Scene);
    case Step::Map206Scene:
        if (player_record.story_flags[QUEST_STORY_FLAG] == 1) next(Step::To192);
        return;
    case Step::To192:
        return put_on(192, 1000, 400, Step::MeetMasters);
    case Step::MeetMasters:
        if (script_stage(MASTER_A) == 1 && script_stage(MASTER_B) == 1) {
            // Both masters met. The school skills as person 205 would have taught them, their
            // points set at the masters' mark just before the duel that reconciles them.
            known_add(5, 50);
            known_add(6, 50);
            player_record.skill[5] = 80;
            player_record.skill[6] = 80;
            player_record.attr[5] = 40;
            dialog_answers({TAKE_THE_DUEL});
            return next(Step::Duel);
        }
        return walker.click_beside(MASTER_A);
    case Step::Duel:
        if (player_record.story_flags[SCHOOLS_FLAG] == 1) {
            points_after_duel = schools_points();
            return next(Step::To142);
        }
        return walker.click_beside(MASTER_B);
    case Step::To142:
        return put_on(142, 842, 1423, Step::Challenge);
    case Step::Challenge:
        if (challenges > 0) {
            challenge_stage = script_stage(PERSON_164);
            return next(Step::To143);
        }
        return walker.click_beside(PERSON_164);
    case Step::To143:
        return put_on(143, 386, 470, Step::Gift);
    case Step::Gift:
        if (script_stage(PERSON_143) == 1) return next(Step::To213);
        return walker.click_beside(PERSON_143);
    case Step::To213:
        return put_on(213, 340, 430, Step::Map213Talk);
    case Step::Map213Talk:
        if (attr_get(MAP213_OPENING_TIMER, ATTR_ACTIVE) == 1) return; // the opening plays first
        if (script_stage(PERSON_213) == 1) return next(Step::To200);
        return walker.click_beside(PERSON_213);
    case Step::To200:
        return put_on(200, 2774, 2800, Step::Gate);
    case Step::Gate:
        if (attr_get(GATE_ZONE, ATTR_ACTIVE) == 0) {
            map198_timer_shown = attr_get(MAP198_TIMER, ATTR_ACTIVE) == 1;
            stage_213_at_gate = script_stage(PERSON_213);
            return next(Step::To198);
        }
        walker.toward(attr_get(GATE_ZONE, ATTR_X), attr_get(GATE_ZONE, ATTR_Y), 4);
        return;
    case Step::To198:
        return put_on(198, 590, 180, Step::Map198Fight);
    case Step::Map198Fight:
        if (player_record.story_flags[ROUTE1_MAP198_FLAG] != 0) {
            world_state.day = 30;
            world_state.hour = 14;
            world_state.minute = 59;
            return next(Step::DayThirty);
        }
        return;
    case Step::DayThirty:
        return;
    }
}

// The route start's field loop: the givens of the home region, then the test's watcher.
void field_loop_watched() {
    player_record.story_flags[HOME_CONTEST_FLAG] = 1;
    inv_add(ERRAND_ITEM, 1);
    for (const s32 item : HANDOVER_ITEMS) inv_add(item, 1);
    const s32 watcher = world_script(watch);
    world_place_object(WATCHER, START_MAP, 0, 0, 0, watcher, 0);
    world_arm_timer(WATCHER, 1, true);
    field_loop();
}

class Route1Scenario : public ::testing::Test {
  protected:
    void SetUp() override {
        scenario_new_game(4 * 60 * 60 * 1000, 60000);
        calendar_register_all();
        step = Step::Opening;
        walker.reset();
        battles.clear();
        challenges = 0;
        map_after_journey = map_after_handover = -1;
        map110_timer_shown = false;
        points_after_duel = challenge_stage = stage_213_at_gate = -1;
        map198_timer_shown = false;
        fake_seam(battle_run_seam, battle_won);
        fake_launch<timed_game_won>(GAME_TIMED_ACTION);
        fake_seam(open_world_field_loop_seam, field_loop_watched);
    }
    void TearDown() override {
        stop_pressing();
        scenario_end();
    }
    HarnessTempDir dir;
};

TEST_F(Route1Scenario, FromTheCalendarsEndThroughTheErrandsAndSchoolsToTheTournamentEpilogue) {
    // The feud ground's episode of the calendar ended so that the masters stay on map 192.
    player_record.story_flags[SCHOOLS_FEUD_FLAG] = 1;
    const ShEnd end = sh_expect_end([] { calendar_event_159(); });

    ASSERT_TRUE(end.ended) << "stopped at step " << int(step);
    EXPECT_EQ(step, Step::DayThirty);
    EXPECT_EQ(player_record.story_flags[STORY_ROUTE], 1);
    // The errand chain: person 1 took the item, the journey ended on map 176, the hand-over took
    // the three items and left the player on map 73 with map 110's quest shown.
    const std::vector<std::string> lines = dialog_lines();
    const auto said = [&lines](const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    };
    EXPECT_EQ(said("say 1 1001 27028"), 1) << "the companion's scene of map 195";
    EXPECT_EQ(player_record.story_flags[DECISIONS_ERRAND_FLAG], 1);
    EXPECT_FALSE(inv_has(ERRAND_ITEM));
    EXPECT_EQ(map_after_journey, 176);
    EXPECT_EQ(player_record.story_flags[DECISIONS_CHAIN_FLAG], 1);
    for (const s32 item : HANDOVER_ITEMS) EXPECT_FALSE(inv_has(item)) << item;
    EXPECT_EQ(map_after_handover, 73);
    EXPECT_TRUE(map110_timer_shown);
    EXPECT_EQ(player_record.story_flags[QUEST_STORY_FLAG], 1);
    // The schools: both masters met, the duel at the mark reconciled them and both went home.
    EXPECT_EQ(dialog_answers_left(), 0u) << "the duel was not offered";
    EXPECT_GE(points_after_duel, SCHOOLS_MASTERS_AT);
    EXPECT_EQ(player_record.story_flags[SCHOOLS_FLAG], 1);
    EXPECT_EQ(script_stage(MASTER_A), 2);
    EXPECT_EQ(script_stage(MASTER_B), 2);
    // The skill challenge ran once, its game scripted.
    EXPECT_EQ(challenges, 1);
    EXPECT_EQ(challenge_stage, 1);
    // The fight on map 198: the person of map 213 talked to, the gate opened with its lines and
    // showed the timer of map 198, whose scene fought the encounter once and was won.
    EXPECT_EQ(stage_213_at_gate, 1) << "the gate opened without the talk on map 213";
    EXPECT_EQ(said("say_at " + std::to_string(GATE_GUARD) + " 28165"), 1);
    EXPECT_EQ(said("say_at " + std::to_string(GATE_GUARD) + " 28167"), 1);
    EXPECT_EQ(attr_get(GATE_ZONE, ATTR_BLOCK), 1) << "the fight closes the way again";
    EXPECT_TRUE(map198_timer_shown);
    EXPECT_EQ(std::count(battles.begin(), battles.end(), MAP198_ENCOUNTER), 1);
    EXPECT_EQ(player_record.story_flags[ROUTE1_MAP198_FLAG], 1);

    // The day end of day 30 said the player's line and chose the tournament ending: its series
    // of single fights, all won, then the final tournament's bouts until no opponent is left.
    EXPECT_EQ(said("say 3 1000 " + std::to_string(DAY_END_LINE)), 1);
    const auto series = std::find(battles.begin(), battles.end(), SERIES_FIRST_ENCOUNTER);
    ASSERT_NE(series, battles.end()) << "the series never began: the trial ending was chosen";
    std::vector<s32> want;
    for (s32 i = 0; i < s32(std::size(SERIES_OPPONENTS)); ++i)
        want.push_back(SERIES_FIRST_ENCOUNTER + i);
    const auto bouts = std::count(battles.begin(), battles.end(), FINAL_ENCOUNTER);
    EXPECT_GT(bouts, 0);
    want.insert(want.end(), size_t(bouts), FINAL_ENCOUNTER);
    EXPECT_EQ(std::vector<s32>(series, battles.end()), want);
    EXPECT_EQ(player_record.story_flags[SERIES_WON_FLAG], 1);
    for (const s32 id : tournament_opponents) EXPECT_LE(roster[id].hp, 0) << id;
    EXPECT_EQ(std::find(battles.begin(), battles.end(), TRIAL_FIRST_ENCOUNTER), battles.end());
    EXPECT_GT(presses_made(), 0u);
    EXPECT_EQ(end.exit_code, 99);
    EXPECT_TRUE(end.hand_over);
}

} // namespace
