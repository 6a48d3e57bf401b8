// Maps 52, 73, 123 (the open world's clock, on every map): object_event_1309.
//
// The day of the open world on routes 1 and 2. The clock object 2109 fires on every field frame
// on any map: it keeps the player's hit points within their maximum, runs the game clock five
// times faster on the travel map, does the per-minute upkeep of the body, and from 15:00 on ends
// the day. The day end sends the player home for the night (out of a service that holds him in a
// pose first, as leaving it does), starts the next day at 7:00, grows
// the roster, resets the objects that may be used once a day and runs the story of the new day:
// the schools' gatherings on days 25 and 26 of route 1, route 2's day 16, and the endings on the
// morning of day 31.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <array>
#include <span>

constexpr s32 CLOCK_OBJECT = 2109;
constexpr s32 AREA_TRAVEL = 21; // the area of the travel map
constexpr s32 TRAVEL_MAP = 73;
constexpr s32 AREA_COUNT = 26;
constexpr s32 TRAVEL_FRAMES_PER_MINUTE = 6; // field frames per game minute on the travel map
constexpr s32 DAY_END_HOUR = 15;
constexpr s32 DAY_START_HOUR = 7;
constexpr s32 LAST_DAY = 30;        // the night after it is not faded: an ending follows
constexpr s32 DAY_END_LINE = 26470; // the player's own line as the day ends
constexpr s32 ROUTE2_DAY16_LINE = 26917;
constexpr s32 HOME_FRAME = 422;        // the player standing, first sprite set
constexpr s32 TRAVEL_HOME_FRAME = 678; // the same on the travel map (second sprite set)
constexpr s32 ENDING_BAG_ITEM = 1253;  // one or two of it in every bag before the ending fights
constexpr s32 STAY_IN_PLACE = -1;      // a home map that leaves the player where he is

// Where the night of an area is spent: {home map, x, y}; home map -1 stays in place.
struct DayEndHome {
    s32 map = STAY_IN_PLACE;
    s32 x = -1, y = -1;
};
// Row i is area i + 1.
extern const std::array<DayEndHome, AREA_COUNT> day_end_home;
// The row of an area; an area outside 1..26 (no script writes one) stays in place.
DayEndHome day_end_home_of(s32 area);

void object_event_1309();
// The end of the day: the night, the new day at 7:00 and its story (called by the clock).
void day_end();
// Route 1's endings' morning: one or two of ENDING_BAG_ITEM in every roster character's bag.
void route1_ending_bags();
// The gathering of school A on map 52 (with the two of map 53) and of school B on map 123: the
// masters and their pupils shown, not clickable; story flags 44 and 45 record them.
void school_a_gather();
void school_b_gather();

// Every frame these scripts show, for the placeholder check.
void day_end_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* DAY_END_OWNER = "open world clock";
std::span<const ScriptSlot> day_end_slots();
ScriptRegion day_end_region();
