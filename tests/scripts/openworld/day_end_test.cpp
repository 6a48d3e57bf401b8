// The open world's clock and day end: the clock object's work on every frame, the night at the
// area's home (and the guard of an area outside the table), the unfaded last night, the daily
// resets, the schools' gatherings of days 25 and 26 on the route-1 objects of the real rows, and
// what the morning of route 2's day 16 and of day 31 does before the story takes over.
#include "data/roster.h"
#include "engine/gisk.h"
#include "engine/world/events.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/open_world.h"
#include "game/player.h"
#include "platform/harness.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/day_end.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/fakes.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr s32 ROUTE_NONE = 0; // no story follows the night
constexpr s32 PLACE_X = 500, PLACE_Y = 600;
constexpr s32 STANDING = SH_FIGURE_FIRST + 3;
constexpr s32 FADE_PRESENTS = 32; // two fades of sixteen steps

class DayEnd : public ScriptTest {
  protected:
    void SetUp() override {
        // Every other map (the homes, the route starts) shares the harness map's grid.
        sh_start([](ArcBuilder& b) {
            for (s32 map = 0; map < 256; ++map)
                if (map != SH_MAP) b.alias(u32(ARC_MAP_BASE + map), u32(ARC_MAP_BASE + SH_MAP));
        });
        sh_register_all();
        sh_new_player();
    }
    // The player at a place of the harness map on `day` of `route`, in `area`.
    static void evening(s32 route, s32 day, s32 area) {
        sh_player(PLACE_X, PLACE_Y);
        obj_set_frame(0, STANDING);
        world_state.player_sprite_set = 0;
        player_record.story_flags[STORY_ROUTE] = route;
        player_record.area = area;
        world_state.day = u8(day);
        world_state.hour = DAY_END_HOUR;
        world_state.minute = 12;
        sh_clear_lines();
    }
};

std::vector<std::string> map_changes() {
    return sh_only(sh_lines(), {"change_map"});
}

// The clock object as the route starts make it: a timer on the travel map that fires anywhere.
void make_clock() {
    sh_object(CLOCK_OBJECT, {.map = TRAVEL_MAP,
                             .x = 0,
                             .y = 0,
                             .frame = 0,
                             .slot = 1309,
                             .layer = 3,
                             .var_a = 0,
                             .var_b = 0,
                             .timer = 5});
}

// ---- The night --------------------------------------------------------------------------------

// Each area's night by its row: sent home (the travel map takes the second sprite set, frame 678
// and area 21), or left in place with frame, sprite set and area untouched; an area outside the
// table is left in place as well. Every night empties the body's needs and starts the next day at
// 7:00; the nights before the last day fade, in place too (the rows on the last day save the
// fades' time).
TEST_F(DayEnd, TheNightIsSpentAtTheAreasHome) {
    struct Case {
        s32 area;
        bool faded;
        std::vector<std::string> change; // empty: in place
        s32 frame, sprite_set, area_after;
    };
    const Case cases[] = {
        {1, true, {"change_map 26 250 315"}, 422, 0, 1},
        {2, false, {"change_map 1 305 292"}, 422, 0, 2},
        {4, false, {"change_map 210 407 353"}, 422, 0, 4},
        {14, false, {"change_map 193 321 311"}, 422, 0, 14},
        {3, true, {"change_map 73 1750 1087"}, 678, 1, AREA_TRAVEL},
        {26, false, {"change_map 73 948 1117"}, 678, 1, AREA_TRAVEL},
        {9, true, {}, STANDING, 1, 9},
        {AREA_TRAVEL, false, {}, STANDING, 1, AREA_TRAVEL},
        {22, false, {}, STANDING, 1, 22},
        {0, false, {}, STANDING, 1, 0},
        {27, true, {}, STANDING, 1, 27},
        {-4, false, {}, STANDING, 1, -4},
        {1 << 20, false, {}, STANDING, 1, 1 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area));
        const s32 day = c.faded ? 12 : LAST_DAY;
        evening(ROUTE_NONE, day, c.area);
        // In place, the sprite set is left as it stands: give it the one a night at home drops.
        if (c.change.empty()) world_state.player_sprite_set = 1;
        player_record.fatigue = 300;
        player_record.fullness = 40;
        player_record.sleep_need = 500;
        const u64 presents = harness_presents();
        day_end();
        EXPECT_EQ(map_changes(), c.change);
        if (c.faded) {
            EXPECT_GE(harness_presents() - presents, u64(FADE_PRESENTS)) << "the night fades";
        }
        EXPECT_EQ(attr_get(0, ATTR_FRAME), c.frame);
        EXPECT_EQ(s32(world_state.player_sprite_set), c.sprite_set);
        EXPECT_EQ(player_record.area, c.area_after);
        if (c.change.empty()) {
            EXPECT_EQ(attr_get(0, ATTR_MAP), SH_MAP);
            EXPECT_EQ(attr_get(0, ATTR_X), PLACE_X);
            EXPECT_EQ(attr_get(0, ATTR_Y), PLACE_Y);
        } else {
            EXPECT_EQ(s32(world_state.current_map), attr_get(0, ATTR_MAP));
        }
        EXPECT_EQ(world_state.day, day + 1);
        EXPECT_EQ(world_state.hour, DAY_START_HOUR);
        EXPECT_EQ(world_state.minute, 0);
        EXPECT_EQ(player_record.fatigue, 0);
        EXPECT_EQ(player_record.fullness, 0);
        EXPECT_EQ(player_record.sleep_need, 0);
    }
}

// A service's pose goes no farther than its place: sent home for the night, the player first
// leaves the bath as leaving it does (standing, his own script, rested before the night empties
// his needs); left in place for the night, he stays in it.
TEST_F(DayEnd, TheNightTakesThePlayerOutOfAServiceOnlyWhenItSendsHimHome) {
    for (const s32 area : {1, 9}) {
        SCOPED_TRACE("area " + std::to_string(area));
        const bool sent_home = area == 1;
        evening(ROUTE_NONE, 12, area);
        pose_enter({.x = PLACE_X, .y = PLACE_Y, .frame = 2648, .slot = 41, .on_top = true});
        player_record.fatigue = 600;
        player_record.stamina = 300;
        day_end();
        EXPECT_EQ(attr_get(0, ATTR_TIMER_ON), sent_home ? 0 : 1);
        EXPECT_EQ(attr_get(0, ATTR_EVENT), sent_home ? 0 : 41);
        EXPECT_EQ(attr_get(0, ATTR_LAYER), sent_home ? 3 : 2);
        EXPECT_EQ(attr_get(0, ATTR_SHADOW), sent_home ? 1 : 0);
        EXPECT_EQ(attr_get(0, ATTR_FRAME), sent_home ? HOME_FRAME : 2648);
        EXPECT_EQ(player_record.stamina, sent_home ? 500 : 300);
        EXPECT_EQ(player_record.fatigue, 0);
    }
}

// The night after the last day has no fades (an ending follows); the one before it has.
TEST_F(DayEnd, OnlyTheNightAfterTheLastDayIsNotFaded) {
    for (const s32 day : {LAST_DAY - 1, LAST_DAY}) {
        SCOPED_TRACE("day " + std::to_string(day));
        evening(ROUTE_NONE, day, 1);
        const u64 presents = harness_presents();
        day_end();
        const u64 shown = harness_presents() - presents;
        if (day == LAST_DAY) {
            EXPECT_EQ(shown, 0u);
        } else {
            EXPECT_GE(shown, u64(FADE_PRESENTS));
        }
        EXPECT_EQ(map_changes(), std::vector<std::string>{"change_map 26 250 315"});
        EXPECT_EQ(world_state.day, day + 1) << "the day does not wrap";
    }
}

// Every morning the objects that may be used once a day are reset, each by its own rule.
TEST_F(DayEnd, TheDailyResets) {
    struct Case {
        s32 obj, before, after;
    };
    const Case cases[] = {
        {26, 4, 3},   {26, 3, 3},   {26, 5, 5},    {2236, 1, 2}, {2236, 0, 0},
        {2236, 3, 3}, {2331, 0, 0}, {2331, 2, 1},  {2331, 9, 1}, {2537, 3, 0},
        {2537, 1, 0}, {2537, 0, 0}, {2537, -7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("object " + std::to_string(c.obj) + " at " + std::to_string(c.before));
        sh_object(
            c.obj,
            {.map = SH_MAP, .x = 0, .y = 0, .frame = 0, .slot = 7, .layer = 3, .var_a = c.before});
        evening(ROUTE_NONE, LAST_DAY, AREA_TRAVEL);
        day_end();
        EXPECT_EQ(attr_get(c.obj, ATTR_VAR_A), c.after);
    }
}

// ---- The clock object ---------------------------------------------------------------------------

// On its timer the clock cuts hit points back to their maximum, runs the clock by the area, re-arms
// itself for the next frame and does the minute's upkeep; before 15:00 the day goes on. Other
// triggers do nothing.
TEST_F(DayEnd, TheClockOnEveryFrame) {
    struct Case {
        const char* what;
        s32 trigger;
        s32 area, hp, hp_max;
        s32 rate, hp_after;
    };
    const Case cases[] = {
        {"the travel map", TRIG_TIMER, AREA_TRAVEL, 900, 400, TRAVEL_FRAMES_PER_MINUTE, 400},
        {"a town", TRIG_TIMER, 1, 399, 400, OPEN_WORLD_CLOCK_RATE, 399},
        {"the start of route 2", TRIG_TIMER, 23, 401, 400, OPEN_WORLD_CLOCK_RATE, 400},
        {"outside the table", TRIG_TIMER, 40, 400, 400, OPEN_WORLD_CLOCK_RATE, 400},
        {"a click", TRIG_CLICK, AREA_TRAVEL, 900, 400, 17, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_clock();
        evening(ROUTE_NONE, 3, c.area);
        world_state.hour = DAY_END_HOUR - 1;
        world_state.minute = 59;
        world_state.frames_per_minute = 17;
        player_record.clock_rate_copy = 17;
        player_record.last_minute = 58;
        player_record.fatigue = 10;
        player_record.hp = c.hp;
        player_record.hp_max = c.hp_max;
        sh_fire(CLOCK_OBJECT, c.trigger);
        const bool ran = c.trigger == TRIG_TIMER;
        EXPECT_EQ(player_record.hp, c.hp_after);
        EXPECT_EQ(s32(world_state.frames_per_minute), c.rate);
        EXPECT_EQ(player_record.clock_rate_copy, c.rate);
        EXPECT_EQ(attr_get(CLOCK_OBJECT, ATTR_TIMER), ran ? 1 : 5);
        EXPECT_EQ(player_record.last_minute, ran ? 59 : 58);
        EXPECT_EQ(player_record.fatigue, ran ? 12 : 10);
        EXPECT_EQ(world_state.day, 3);
        EXPECT_EQ(sh_talk_lines(), std::vector<std::string>{});
    }
}

// At 15:00 the player says the day's last line and the night follows. Sent home to the travel map
// the area is 21, so the next day's clock runs fast there and the next night stays in place.
TEST_F(DayEnd, AfterANightOnTheTravelMapTheClockRunsFastAndTheNextNightStaysThere) {
    make_clock();
    evening(ROUTE_NONE, 5, 3);
    sh_fire(CLOCK_OBJECT, TRIG_TIMER);
    EXPECT_EQ(sh_talk_lines(), std::vector<std::string>{sh_box(3, PLAYER_PORTRAIT, DAY_END_LINE)});
    EXPECT_EQ(map_changes(), std::vector<std::string>{"change_map 73 1750 1087"});
    EXPECT_EQ(player_record.area, AREA_TRAVEL);
    EXPECT_EQ(world_state.day, 6);
    EXPECT_EQ(s32(world_state.frames_per_minute), OPEN_WORLD_CLOCK_RATE)
        << "the rate was set before the night";

    sh_clear_lines();
    sh_fire(CLOCK_OBJECT, TRIG_TIMER);
    EXPECT_EQ(s32(world_state.frames_per_minute), TRAVEL_FRAMES_PER_MINUTE);
    EXPECT_EQ(world_state.day, 6) << "7:00 is not the end of the day";

    attr_set(0, ATTR_X, 1800);
    world_state.hour = DAY_END_HOUR + 2;
    sh_fire(CLOCK_OBJECT, TRIG_TIMER);
    EXPECT_EQ(map_changes(), std::vector<std::string>{});
    EXPECT_EQ(attr_get(0, ATTR_X), 1800);
    EXPECT_EQ(world_state.day, 7);
    EXPECT_EQ(world_state.hour, DAY_START_HOUR);
}

// The clock object of route 2's real rows runs on every field frame, on whatever map the player
// is: hit points above their maximum are cut on the next frame, and the clock's rate follows the
// area from one frame to the next.
TEST_F(DayEnd, TheRoutesClockRunsOnEveryFrameOnAnyMap) {
    sh_open_world(2);
    evening(2, 3, 1);
    world_state.hour = DAY_START_HOUR;
    player_record.hp_max = 400;
    player_record.hp = 650;
    sh_frames(5); // the row's first countdown
    EXPECT_EQ(player_record.hp, 400);
    EXPECT_EQ(s32(world_state.frames_per_minute), OPEN_WORLD_CLOCK_RATE);
    player_record.area = AREA_TRAVEL;
    sh_frames(1);
    EXPECT_EQ(s32(world_state.frames_per_minute), TRAVEL_FRAMES_PER_MINUTE);
    player_record.area = 23;
    sh_frames(1);
    EXPECT_EQ(s32(world_state.frames_per_minute), OPEN_WORLD_CLOCK_RATE);
}

// ---- The schools of route 1
// ----------------------------------------------------------------------

// A figure shown still at a gathering: on, not clickable, no hover cursor, ATTR_VAR_B 1.
void expect_still(s32 obj, s32 frame) {
    SCOPED_TRACE("object " + std::to_string(obj));
    EXPECT_TRUE(active_nonzero(obj));
    EXPECT_EQ(attr_get(obj, ATTR_FRAME), frame);
    EXPECT_EQ(attr_get(obj, ATTR_CLICK), 0);
    EXPECT_EQ(attr_get(obj, ATTR_HOVER_CURSOR), 0);
    EXPECT_EQ(attr_get(obj, ATTR_VAR_B), obj == 2257 ? 5 : 1);
}

void expect_school_a_gathered() {
    EXPECT_FALSE(active_nonzero(2249));
    EXPECT_FALSE(active_nonzero(2374));
    EXPECT_EQ(attr_get(2250, ATTR_MAP), 52);
    EXPECT_EQ(attr_get(2250, ATTR_X), 385);
    EXPECT_EQ(attr_get(2250, ATTR_Y), 301);
    expect_still(2250, 9296);
    expect_still(2251, 9294);
    for (const s32 obj : {2252, 2253, 2254, 2375, 2376}) expect_still(obj, 9292);
    EXPECT_EQ(player_record.story_flags[44], 1);
}

void expect_school_b_gathered() {
    EXPECT_FALSE(active_nonzero(2255));
    EXPECT_EQ(attr_get(2256, ATTR_MAP), 123);
    EXPECT_EQ(attr_get(2256, ATTR_X), 354);
    EXPECT_EQ(attr_get(2256, ATTR_Y), 310);
    expect_still(2256, 9302);
    expect_still(2257, 9300);
    for (const s32 obj : {2258, 2259, 2260}) expect_still(obj, 9298);
    EXPECT_EQ(player_record.story_flags[45], 1);
}

// Day 25 with both masters gone home shows every gathering object but the two scene figures 2378
// and 2392 and gathers nobody; without it both schools gather at once beside those two.
TEST_F(DayEnd, Day25ShowsTheGatheringsOrGathersBothSchools) {
    for (const bool masters_home : {true, false}) {
        SCOPED_TRACE(masters_home ? "masters home" : "masters out");
        sh_new_player();
        sh_open_world(1);
        player_record.story_flags[35] = masters_home ? 1 : 0;
        evening(1, 24, AREA_TRAVEL);
        day_end();
        ASSERT_EQ(world_state.day, 25);
        if (masters_home) {
            for (s32 obj = 2249; obj <= 2260; ++obj) EXPECT_FALSE(active_nonzero(obj)) << obj;
            for (s32 obj = 2377; obj <= 2405; ++obj) {
                EXPECT_EQ(active_nonzero(obj), obj != 2378 && obj != 2392) << obj;
            }
            EXPECT_EQ(player_record.story_flags[44], 0);
            EXPECT_EQ(player_record.story_flags[45], 0);
        } else {
            expect_school_a_gathered();
            expect_school_b_gathered();
            for (s32 obj = 2377; obj <= 2405; ++obj) {
                EXPECT_EQ(active_nonzero(obj), obj == 2378 || obj == 2392) << obj;
            }
        }
    }
}

// Day 26 replaces a gathering that is still shown by its school's own, with its scene figure on;
// a gathering already hidden is left alone.
TEST_F(DayEnd, Day26ReplacesOnlyAGatheringStillShown) {
    for (const bool a_shown : {true, false}) {
        SCOPED_TRACE(a_shown ? "school A's gathering shown" : "school B's gathering shown");
        sh_new_player();
        sh_open_world(1);
        for (s32 obj = 2377; obj <= 2405; ++obj) attr_set(obj, ATTR_ACTIVE, 1);
        const s32 hidden_first = a_shown ? 2391 : 2377;
        const s32 hidden_last = a_shown ? 2405 : 2390;
        const s32 shown_first = a_shown ? 2377 : 2391;
        const s32 shown_last = a_shown ? 2390 : 2405;
        const s32 scene_figure = a_shown ? 2378 : 2392;
        attr_set(hidden_first, ATTR_ACTIVE, 0); // the timer tells whether it is shown
        evening(1, 25, AREA_TRAVEL);
        day_end();
        for (s32 obj = shown_first; obj <= shown_last; ++obj) {
            EXPECT_EQ(active_nonzero(obj), obj == scene_figure) << obj;
        }
        for (s32 obj = hidden_first + 1; obj <= hidden_last; ++obj) {
            EXPECT_TRUE(active_nonzero(obj)) << obj << " was left alone";
        }
        if (a_shown) {
            expect_school_a_gathered();
            EXPECT_EQ(player_record.story_flags[45], 0);
        } else {
            expect_school_b_gathered();
            EXPECT_EQ(player_record.story_flags[44], 0);
        }
    }
}

// ---- The mornings of the story
// ---------------------------------------------------------------------

// Route 2's day 16 starts with the player's line, on the first sprite set, and the day goes on.
TEST_F(DayEnd, Route2Day16SaysItsLineThenPlaysTheDecisiveScene) {
    sh_open_world(2);
    evening(2, 15, 3);
    pin_draws(SCRIPT_DRAW, [](s32) { return 0; }); // the scene refills every fighter's bag
    day_end();
    EXPECT_EQ(world_state.day, 21) << "the decisive scene moves the calendar on";
    EXPECT_EQ(world_state.player_sprite_set, 0u) << "sent to the travel map for the night";
    const std::vector<std::string> said = sh_talk_lines();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], sh_box(3, PLAYER_PORTRAIT, ROUTE2_DAY16_LINE));
    EXPECT_EQ(said[1], sh_box(2, 1232, 26912)) << "the day-16 talk follows";
}

// Any other route or day of the story says nothing in the morning.
TEST_F(DayEnd, OtherMorningsSayNothing) {
    const s32 cases[][2] = {{1, 15}, {2, 14}, {2, 16}, {3, 15}, {3, 30}, {1, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE("route " + std::to_string(c[0]) + " after day " + std::to_string(c[1]));
        evening(c[0], c[1], 3);
        day_end();
        EXPECT_EQ(sh_talk_lines(), std::vector<std::string>{});
        EXPECT_EQ(world_state.player_sprite_set, 1u);
    }
}

// The scripted draws of the morning of day 31: 0, 1, 0, 1, ... so that a record's count tells
// which draw filled it.
s32 draws_made = 0;
s32 alternating(s32 n) {
    return n > 0 ? draws_made++ % n : 0;
}

// The morning after the last day ends the game on routes 1 and 2, on the first sprite set; on
// route 1 every roster record's first bag entry holds one or two of item 1253 first, one draw each.
TEST_F(DayEnd, Day31EndsTheGameAfterTheMorningsPreparations) {
    struct Case {
        s32 route;
        std::array<s32, 3> flags; // story flags 30, 34, 38
        bool bags;
        std::string first; // the ending's first line: which ending runs
        s32 day_after;     // the tournament moves the calendar to the first of month 9
    };
    const Case cases[] = {
        {1, {0, 0, 0}, true, sh_box(2, 1000, 26680), LAST_DAY + 1}, // the trial, away from map 2
        {1, {1, 1, 1}, true, sh_box(2, 1203, 28448), 1},            // the tournament
        // Any one of the three deeds missing: the trial.
        {1, {0, 1, 1}, true, sh_box(2, 1000, 26680), LAST_DAY + 1},
        {1, {1, 0, 1}, true, sh_box(2, 1000, 26680), LAST_DAY + 1},
        {1, {1, 1, 0}, true, sh_box(2, 1000, 26680), LAST_DAY + 1},
        {2, {0, 0, 0}, false, sh_box(3, 1000, 19553), LAST_DAY + 1}, // the waves of route 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("route " + std::to_string(c.route) +
                     ", story flags 30, 34, 38: " + std::to_string(c.flags[0]) +
                     std::to_string(c.flags[1]) + std::to_string(c.flags[2]));
        sh_new_player();
        sh_open_world(c.route);
        for (RosterEntry& e : roster) e.bag[0] = {ROSTER_NO_ITEM, 0};
        player_record.story_flags[30] = c.flags[0];
        player_record.story_flags[34] = c.flags[1];
        player_record.story_flags[38] = c.flags[2];
        evening(c.route, LAST_DAY, 3);
        draws_made = 0;
        pin_draws(SCRIPT_DRAW, alternating);
        // Every ending's first fight is lost with the player fallen, so that each ends soon.
        sh_battle_results({0});
        sh_on_call("battle", [] { player_record.hp = 0; });
        sh_clear_lines();
        keep_pressing(10);
        const ShEnd end = sh_expect_end([] { day_end(); });
        stop_pressing();
        sh_on_call("battle", {});
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exit_code, 0) << "a lost ending starts no follow-up program";
        const std::vector<std::string> lines = sh_talk_lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.first);
        EXPECT_EQ(world_state.day, c.day_after);
        EXPECT_EQ(world_state.player_sprite_set, 0u);
        s32 wrong = -1;
        for (s32 i = 0; i < ROSTER_SIZE && wrong < 0; ++i) {
            const RosterBagSlot& got = roster[i].bag[0];
            const s32 item = c.bags ? ENDING_BAG_ITEM : ROSTER_NO_ITEM;
            const s32 count = c.bags ? 1 + i % 2 : 0;
            if (got.item != item || got.count != count) wrong = i;
        }
        EXPECT_EQ(wrong, -1) << "the first bag not as drawn";
    }
}

// ---- Placeholders
// ---------------------------------------------------------------------------------

TEST(DayEndPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(day_end_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
