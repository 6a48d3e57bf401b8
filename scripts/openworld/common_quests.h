// Maps 40, 71, 80, 101-103, 110, 130, 251 (the simple common quests): object_event_1600-1603,
// 1605-1617, 1630, 1632-1633, 1640-1641, 1643.
//
// The simple persons among the common quests of the open world: figures that only animate on
// their timers, the patrol of map 80, persons with a few lines, and the two traders of maps 40 and
// 102 who give fifteen of item 2241 for what they ask.
//
// The figures are idle rows, the talkers and traders are residents whose talk is a table of cells;
// the patrol is a resident that walks its six points with a rest at each.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr s32 TRADE_GIVEN_ITEM = 2241; // fifteen at a time
constexpr s32 TRADE_GIVEN_COUNT = 15;
constexpr s32 TRADE_WANTED_ITEM = 2278; // the trader of map 40 wants fifteen in one entry
constexpr s32 TRADE_WANTED_COUNT = 15;
constexpr s32 TRADE_TOKEN_ITEM = 2375; // the trader of map 102 takes one
constexpr s32 PATROL_REST = 200;       // frames at each point of the patrol
constexpr s32 PATROL_POINTS = 6;

// Calls visit(frame) for every frame these scripts show, so that a picture can be supplied for
// each.
void common_quests_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* COMMON_QUESTS_OWNER = "common quests";
std::span<const ScriptSlot> common_quests_slots();
ScriptRegion common_quests_region();
