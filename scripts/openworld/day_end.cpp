// Maps 52, 73, 123 (the open world's clock, on every map): object_event_1309.
#include "scripts/openworld/day_end.h"

#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/open_world.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/script_ids.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/route1_endings.h"
#include "scripts/openworld/route2_ending.h"
#include "scripts/openworld/route2_story.h"

const std::array<DayEndHome, AREA_COUNT> day_end_home = {{
    {26, 250, 315},   // 1, entered through map 10
    {1, 305, 292},    // 2, map 60
    {73, 1750, 1087}, // 3, map 94
    {210, 407, 353},  // 4, map 200
    {73, 1021, 757},  // 5, map 240
    {73, 1147, 1949}, // 6, map 63
    {26, 250, 315},   // 7, map 40
    {73, 348, 1088},  // 8, map 186
    {-1, -1, -1},     // 9, map 100
    {73, 1848, 761},  // 10, map 130
    {-1, -1, -1},     // 11, map 71
    {-1, -1, -1},     // 12, map 72
    {73, 1341, 988},  // 13, map 80
    {193, 321, 311},  // 14, map 102
    {73, 1175, 1459}, // 15, map 93
    {73, 2268, 322},  // 16, map 77
    {73, 2301, 880},  // 17, map 164
    {73, 157, 1776},  // 18, map 166
    {-1, -1, -1},     // 19, map 89
    {73, 1756, 1723}, // 20, map 9
    {-1, -1, -1},     // 21, the travel map itself
    {-1, -1, -1},     // 22, map 140
    {73, 185, 752},   // 23, map 252
    {73, 413, 253},   // 24, map 74
    {73, 1330, 266},  // 25, map 251
    {73, 948, 1117},  // 26, map 142
}};

DayEndHome day_end_home_of(s32 area) {
    if (area < 1 || area > AREA_COUNT) return {};
    return day_end_home[size_t(area - 1)];
}

namespace {

using namespace cue;

constexpr s32 FLAG_MASTERS_HOME = 35; // both school masters have gone home
constexpr s32 FLAG_ENDING_A = 30;     // the three conditions of the tournament ending
constexpr s32 FLAG_ENDING_B = 34;
constexpr s32 FLAG_ENDING_C = 38;
constexpr s32 FLAG_SCHOOL_A_GATHERED = 44;
constexpr s32 FLAG_SCHOOL_B_GATHERED = 45;

constexpr s32 ROUTE_1 = 1, ROUTE_2 = 2;
constexpr s32 DAY_GATHER = 25, DAY_REGATHER = 26, DAY_ROUTE2_EVENT = ROUTE2_DECISIVE_DAY;
constexpr s32 DAY_ENDING = LAST_DAY + 1;

// The objects that may be used once a day: {object, ATTR_VAR_A before, after}. A `from` of
// ANY_USED resets any non-zero state, ALWAYS every state.
constexpr s32 ANY_USED = -1, ALWAYS = -2;
struct DailyReset {
    s32 obj, from, to;
};
constexpr DailyReset DAILY_RESETS[] = {
    {26, 4, 3},          // the home region's tournament host
    {2236, 1, 2},        // the person of map 142
    {2331, ANY_USED, 1}, // the art practice of map 166
    {2537, ALWAYS, 0},   // route 2's ambush on the travel map
};

// The schools' masters in their usual places and the gathering objects.
constexpr s32 SCHOOL_FIRST = 2249, SCHOOL_LAST = 2260;
constexpr s32 GATHER_A_TIMER = 2377, GATHER_A_SHOWN = 2378, GATHER_A_LAST = 2390;
constexpr s32 GATHER_B_TIMER = 2391, GATHER_B_SHOWN = 2392, GATHER_B_LAST = 2405;

// A school's gathering: the switches, places and frames, then the figures shown still (not
// clickable, no hover cursor, ATTR_VAR_B 1), the rows after them, and its story flag.
struct Gathering {
    Checked<Cue> set_up;
    std::span<const s32> still;
    Checked<Cue> after;
    s32 flag;
};

constexpr Cue SCHOOL_A_SET_UP[] = {
    off(2249_obj),           on(2250_obj),
    off(2374_obj),           place_on(2250_obj, 52_map, 385, 301, 9296_f),
    frame(2251_obj, 9294_f), frame(2252_obj, 9292_f),
    frame(2253_obj, 9292_f), frame(2254_obj, 9292_f),
    frame(2375_obj, 9292_f), frame(2376_obj, 9292_f),
};
constexpr s32 SCHOOL_A_STILL[] = {2250, 2251, 2252, 2253, 2254, 2375, 2376};
constexpr Gathering SCHOOL_A{SCHOOL_A_SET_UP, SCHOOL_A_STILL, {}, FLAG_SCHOOL_A_GATHERED};

constexpr Cue SCHOOL_B_SET_UP[] = {
    off(2255_obj),
    on(2256_obj),
    place_on(2256_obj, 123_map, 354, 310, 9302_f),
    frame(2257_obj, 9300_f),
    frame(2258_obj, 9298_f),
    frame(2259_obj, 9298_f),
    frame(2260_obj, 9298_f),
};
constexpr s32 SCHOOL_B_STILL[] = {2256, 2257, 2258, 2259, 2260};
constexpr Cue SCHOOL_B_AFTER[] = {attr(2257_obj, ATTR_VAR_B, 5)};
constexpr Gathering SCHOOL_B{SCHOOL_B_SET_UP, SCHOOL_B_STILL, SCHOOL_B_AFTER,
                             FLAG_SCHOOL_B_GATHERED};

void gather(const Gathering& g) {
    cues_run(g.set_up);
    for (const s32 obj : g.still) {
        attr_set(obj, ATTR_CLICK, 0);
        attr_set(obj, ATTR_HOVER_CURSOR, 0);
        attr_set(obj, ATTR_VAR_B, 1);
        attr_set(obj, ATTR_ACTIVE, 1);
    }
    cues_run(g.after);
    player_record.story_flags[g.flag] = 1;
}

void daily_resets() {
    for (const DailyReset& r : DAILY_RESETS) {
        const s32 state = attr_get(r.obj, ATTR_VAR_A);
        const bool due = r.from == ALWAYS || (r.from == ANY_USED ? state != 0 : state == r.from);
        if (due) attr_set(r.obj, ATTR_VAR_A, r.to);
    }
}

// Day 25: the masters leave their places. When both have gone home, every gathering figure shows
// and the two scene timers wait; otherwise both schools gather at once.
void schools_day_25() {
    set_active(SCHOOL_FIRST, SCHOOL_LAST, 0);
    if (story_flag(FLAG_MASTERS_HOME)) {
        set_active(GATHER_A_TIMER, GATHER_B_LAST, 1);
        attr_set(GATHER_A_SHOWN, ATTR_ACTIVE, 0);
        attr_set(GATHER_B_SHOWN, ATTR_ACTIVE, 0);
    } else {
        attr_set(GATHER_A_SHOWN, ATTR_ACTIVE, 1);
        attr_set(GATHER_B_SHOWN, ATTR_ACTIVE, 1);
        school_a_gather();
        school_b_gather();
    }
}

// Day 26: a gathering still shown gives way to its school's own.
void schools_day_26() {
    if (attr_get(GATHER_A_TIMER, ATTR_ACTIVE) != 0) {
        set_active(GATHER_A_TIMER, GATHER_A_LAST, 0);
        school_a_gather();
        attr_set(GATHER_A_SHOWN, ATTR_ACTIVE, 1);
    }
    if (attr_get(GATHER_B_TIMER, ATTR_ACTIVE) != 0) {
        set_active(GATHER_B_TIMER, GATHER_B_LAST, 0);
        school_b_gather();
        attr_set(GATHER_B_SHOWN, ATTR_ACTIVE, 1);
    }
}

[[noreturn]] void route1_ending() {
    world_state.player_sprite_set = 0;
    route1_ending_bags();
    if (story_flag(FLAG_ENDING_A) && story_flag(FLAG_ENDING_B) && story_flag(FLAG_ENDING_C))
        ending_tournament();
    ending_trial();
}

// The story of the new day.
void new_day_story() {
    const s32 route = player_record.story_flags[STORY_ROUTE];
    const s32 day = world_state.day;
    if (route == ROUTE_1) {
        if (day == DAY_GATHER) schools_day_25();
        if (day == DAY_REGATHER) schools_day_26();
        if (day == DAY_ENDING) route1_ending();
    } else if (route == ROUTE_2) {
        if (day == DAY_ROUTE2_EVENT) {
            world_state.player_sprite_set = 0;
            say(3, PLAYER_PORTRAIT, ROUTE2_DAY16_LINE);
            route2_day16();
        }
        if (day == DAY_ENDING) {
            world_state.player_sprite_set = 0;
            ending_route2();
        }
    }
}

} // namespace

void route1_ending_bags() {
    for (RosterEntry& e : roster) e.bag[0] = {ENDING_BAG_ITEM, 1 + script_rand(2)};
}

void school_a_gather() {
    gather(SCHOOL_A);
}

void school_b_gather() {
    gather(SCHOOL_B);
}

void day_end() {
    PlayerRecord& p = player_record;
    const DayEndHome home = day_end_home_of(p.area);
    const bool sent_home = home.map != STAY_IN_PLACE;
    // Sent home, the player first leaves a service that holds him in its pose, as leaving it
    // does (its rest taken before the night empties his needs): a pose never goes home with him.
    if (sent_home) pose_holds_release();
    p.fatigue = 0;
    p.fullness = 0;
    p.sleep_need = 0;
    // Both fades read the day before it advances: the night after the last day is not faded.
    const bool faded = world_state.day != LAST_DAY;
    if (faded) fade_out_scene();
    if (sent_home) {
        change_map(home.map, home.x, home.y);
        world_state.current_map = u16(home.map);
        if (home.map == TRAVEL_MAP) p.area = AREA_TRAVEL;
        const bool travel = world_state.current_map == TRAVEL_MAP;
        world_state.player_sprite_set = travel ? 1 : 0;
        obj_set_frame(0, travel ? TRAVEL_HOME_FRAME : HOME_FRAME);
    }
    if (faded) fade_in_scene();
    world_state.day = u8(world_state.day + 1);
    world_state.hour = DAY_START_HOUR;
    world_state.minute = 0;
    roster_turn_growth();
    daily_resets();
    new_day_story();
}

// The open world's clock (timer 2109): the minutes, the body's upkeep and the end of each day.
void object_event_1309() {
    if (!script_on(TRIG_TIMER)) return;
    PlayerRecord& p = player_record;
    if (p.hp > p.hp_max) p.hp = p.hp_max;
    const s32 rate = p.area == AREA_TRAVEL ? TRAVEL_FRAMES_PER_MINUTE : OPEN_WORLD_CLOCK_RATE;
    world_state.frames_per_minute = u16(rate);
    p.clock_rate_copy = rate;
    attr_set(script_self(), ATTR_TIMER, 1);
    minute_upkeep();
    if (world_state.hour >= DAY_END_HOUR) {
        say(3, PLAYER_PORTRAIT, DAY_END_LINE);
        day_end();
    }
}

void day_end_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    cues_frames(v, SCHOOL_A_SET_UP);
    cues_frames(v, SCHOOL_B_SET_UP);
    v(HOME_FRAME);
    v(TRAVEL_HOME_FRAME);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {SCHOOL_B_AFTER});
}

// ---- Slots ----------------------------------------------------------------------------------

namespace {
constexpr ScriptSlot SLOTS[] = {{1309, object_event_1309}};
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1309, 1309}};
} // namespace

std::span<const ScriptSlot> day_end_slots() {
    return SLOTS;
}

ScriptRegion day_end_region() {
    return {.owner = DAY_END_OWNER, .slots = day_end_slots, .complete = COMPLETE};
}
