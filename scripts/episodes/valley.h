#pragma once
// Maps 185, 187-189 (the guarded valley; calendar slot 203): object_event_0950-0967.
//
// The episode of the guarded valley on maps 185, 187, 188 and 189 (calendar slot 203): the
// guards, the gate, the wanderer who starts the action, the meeting with the adversary, the
// closing talk of the valley and the main scene on map 188 with its three branches.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* VALLEY_OWNER = "the valley of maps 185-189";

constexpr s32 VALLEY_OUTCOME_FLAG = 17; // 1 won, 2 lost, 3 the other end
constexpr s32 VALLEY_SIDE_FLAG = 24;    // := 1 with ends 1 and 3
constexpr s32 VALLEY_WON = 1;
constexpr s32 VALLEY_LOST = 2;
constexpr s32 VALLEY_OTHER_END = 3;

// Person 146 (object 1811) carries the branch of the main scene in its ATTR_VAR_B.
constexpr s32 VALLEY_BRANCH_OBJ = 1811;
constexpr s32 BRANCH_NONE = 0;
constexpr s32 BRANCH_FIGHT_WON = 1;
constexpr s32 BRANCH_FIGHT_LOST = 2;
constexpr s32 BRANCH_TALKED = 3;

// The wanderer's places: where he stands and the frames he runs through there.
struct WandererPlace {
    s32 x = 0, y = 0;
    s32 first = 0, last = 0;
    s32 exp = 0; // experience of growth 25 for catching him here (0: none)
};
std::span<const WandererPlace> valley_wanderer_places();

// The closing talk of the valley after a lost fight (variant 1) or after the wanderer's talk
// (variant 0): the way is opened, the adversary speaks on map 189, person 146 on map 185.
void ep185_scene(s32 variant);

// Every frame these scripts show that no population row names, each passed to visit.
void valley_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> valley_slots();
ScriptRegion valley_region();
