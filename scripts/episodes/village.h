#pragma once
// Maps 80, 84-86, 88 (the village; calendar slot 143): object_event_1228-1232, 1243.
//
// The episode of the village on maps 80 to 88 (calendar slot 143): a villager of map 88 asks the
// player for help, a hidden spot on map 88 opens the way to map 85, where the player must win the
// falling catch game to bring its person to the village's meeting; the player's answer there
// decides `story_flag_15`.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* VILLAGE_OWNER = "the village of maps 80-88";

constexpr s32 VILLAGE_OUTCOME_FLAG = 15;
constexpr s32 VILLAGE_AGREED = 1; // the person of map 85 came and the fourth answer was given

constexpr s32 VILLAGE_ASKER = 3678;   // the person who asks for help; its stage is the story's
constexpr s32 VILLAGE_CATCHER = 3683; // the person of map 85
constexpr s32 VILLAGE_CATCH_WIN = 35; // the least score of the catch game that wins

// The asker's stages.
constexpr s32 ASKER_FIRST = 0;
constexpr s32 ASKER_TALKED = 1;
constexpr s32 ASKER_MEETING = 2;
// The catcher's stages.
constexpr s32 CATCHER_WAITING = 0;
constexpr s32 CATCHER_COMES = 1;
constexpr s32 CATCHER_STAYS = 2;

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void village_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> village_slots();
ScriptRegion village_region();
