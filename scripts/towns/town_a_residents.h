// Maps 102-103, 106, 113-115, 119-120, 124-126, 200 (town A's residents): object_event_0166-0167,
// 0170, 0172-0173, 0180, 0183, 0186, 0190-0191, 0193, 0197-0198, 0201-0204, 0206, 0211-0213, 0850,
// 0856, 0860-0864, 0874, 0893-0895.
//
// The persons of town A (map 102) and its interiors outside the day's story: talkers by stage,
// pairs who share one conversation, figures that only move on their timers, the guards' pass at
// the town's gate, and the search for person 89 that nothing in play starts.
//
// Each talk is a table of cells (scripts/kit/cells.h) run by the kit; the gate is a step zone.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

// The gate of map 102: the blocking step zone and the two guards beside it.
constexpr s32 TOWN_A_GATE_ZONE = 449;
constexpr s32 TOWN_A_GATE_GUARD = 406;
constexpr s32 TOWN_A_GATE_SECOND = 407;
// What lets the player through the gate (won in the open world).
constexpr s32 TOWN_A_GATE_PASS_ITEM = 2395;

// Calls visit(frame) for every frame these scripts show (idle loops, turns, the guards' poses),
// so that a picture can be supplied for each.
void town_a_residents_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* TOWN_A_RESIDENTS_OWNER = "town A residents";
std::span<const ScriptSlot> town_a_residents_slots();
ScriptRegion town_a_residents_region();
