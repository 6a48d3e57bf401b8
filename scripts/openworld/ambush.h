// Maps 0, 4, 20, 30, 34-35, 37, 45, 55, 65, 73, 81, 84, 86 (the ambush and the gathering spots):
// object_event_1830, 1837.
//
// Two small mechanisms of the open world: the ambush of route 2 on the travel map, which now and
// then throws a band of still-present fighters at the player and marks those it loses as gone,
// and the gathering spots, which the open world builds hidden and nothing shows.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <array>
#include <span>

constexpr s32 AMBUSH_MAP = 73;
constexpr s32 AMBUSH_REARM = 10;   // frames between two draws on the travel map
constexpr s32 AMBUSH_CHANCE = 200; // one draw in this many ...
constexpr s32 AMBUSH_LUCKY = 7;    // ... that comes up with this number starts an ambush
constexpr s32 AMBUSH_PER_DAY = 3;  // ambushes of one day (ATTR_VAR_A; the day end clears it)
constexpr s32 AMBUSH_ENCOUNTER = 153;
constexpr s32 AMBUSH_LINE = 19577;
constexpr s32 AMBUSH_BAND_MIN = 3; // 3 + a draw of 4: three to six opponents
constexpr s32 AMBUSH_BAND_DRAW = 4;
constexpr s32 AMBUSH_MINUTES = 120;

// Entries, not fighters: 139 stands twice and so is drawn twice as often and may fill two places.
constexpr std::array<s32, 63> ambush_candidates{
    1,   2,   3,   4,   5,   10,  13,  31,  36,  37,  38,  39,  42,  46,  47,  50,
    51,  55,  71,  77,  78,  81,  83,  84,  86,  87,  89,  120, 121, 129, 135, 139,
    150, 152, 154, 162, 165, 166, 167, 188, 203, 155, 157, 158, 159, 259, 260, 261,
    262, 263, 264, 265, 266, 279, 280, 281, 282, 283, 284, 289, 290, 291, 139};
// Fighters a won ambush never marks as gone: the ending of the route needs them.
constexpr std::array<s32, 26> ambush_keepers{1,   2,   3,   4,   36,  55,  37,  38, 39,
                                             77,  78,  71,  81,  86,  87,  89,  91, 93,
                                             120, 121, 150, 152, 162, 165, 166, 167};
// A leader gone takes its followers first..last along at the next ambush draw.
struct AmbushFollowers {
    s32 leader, first, last;
};
constexpr AmbushFollowers ambush_followers[] = {
    {1, 155, 159}, {169, 259, 262}, {86, 263, 266}, {10, 279, 284}, {36, 289, 291}};

// The ambush's steps, which the timer takes in this order (a line said between the last two):
// the followers of a gone leader leave and the encounter's line-up is cleared, giving the number
// of candidates' entries still present (0: no band today);
s32 ambush_prepare();
// the band drawn from them (three to six, at most `count`) and written as the encounter's foes;
void ambush_draw_band(s32 count);
// the band fought: the party put into the encounter, two hours on, the player and his party
// healed in part and the band in full, then the battle; its result.
s32 ambush_fight();

// The gathering spots' items: 1250 + an offset drawn from these, 1..3 of them.
constexpr s32 GATHERING_ITEM_BASE = 1250;
constexpr std::array<s32, 8> gathering_offsets{0, 3, 4, 5, 7, 8, 9, 13};
constexpr s32 GATHERING_USED_FRAME = 1361;
constexpr s32 GATHERING_COUNT_DRAW = 3;

// The gathering spot: a click takes its items once.
void object_event_1830();
// The ambush timer (object 2537), on its timer only.
void object_event_1837();

void ambush_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* AMBUSH_OWNER = "open world ambush and gathering spots";
std::span<const ScriptSlot> ambush_slots();
ScriptRegion ambush_region();
