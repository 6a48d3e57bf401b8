// Maps 26, 29, 52-53, 73, 75, 102, 123, 140, 143, 145, 193, 198-199, 210, 213 (the story of route
// 1): object_event_1644-1660, 1667, 1673-1674, 1677-1680, 1691-1694, 1706, 1710.
//
// The story events of route 1 beside the daily routine: the residents of map 213 and their
// opening scene, the clue chain of town A that leads to the scene on map 199, the two random
// encounters of the travel map, the person of map 143 and the fight on map 198, the scenes of maps
// 140, 53, 145 and 75, and the two school gatherings of days 25 and 26.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr s32 ROUTE1_MAP198_FLAG = 38; // 1 the fight on map 198 won, 2 lost
constexpr s32 ROUTE1_MAP140_FLAG = 39; // 1 after the fight on map 140 was won
constexpr s32 ROUTE1_MAP145_FLAG = 41; // 1 or 2 after the scene on map 145
constexpr s32 ROUTE1_CITY_FLAG = 95;   // set in the city episode: the opening's dialogue
constexpr s32 ROUTE1_GATE_ITEM = 2395; // won in the first random encounter
constexpr s32 ROUTE1_GIFT_ITEM = 2396; // given on map 143

// The player's side of encounter `encounter`: fighter 0 the protagonist, fighters 1..5 the allies
// (-1 empty), then the party's members above 0, in party order, into the first of fighters 1..4
// still empty; a member without a free place is left out. Opponents, columns and rows stay as
// they are. An encounter outside the table is left alone.
void battle_with_party(s32 encounter, s32 ally1, s32 ally2, s32 ally3, s32 ally4, s32 ally5);

// What a random encounter of the travel map waits for on its timer: the player on `map` inside
// the rectangle (bounds included), then one draw below `draw_below` that comes out 7, then its
// time of the world (the hour within lo..hi, or the day from lo on).
struct EncounterGate {
    s32 map = 0;
    s32 x_lo = 0, x_hi = 0, y_lo = 0, y_hi = 0;
    s32 draw_below = 1;
    bool by_day = false; // false: world_state.hour in lo..hi; true: world_state.day >= lo
    s32 lo = 0, hi = 0;
};
// The gate in its order; the draw is made only when the player stands inside the rectangle.
bool encounter_gate_open(const EncounterGate& g);

// Every frame and picture these scripts show, for the placeholder check.
void route1_story_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* ROUTE1_STORY_OWNER = "route-1 story";
std::span<const ScriptSlot> route1_story_slots();
ScriptRegion route1_story_region();
