#pragma once
// Maps 69-70 (the house; calendar slot 191): object_event_1225-1227.
//
// The episode of the house on maps 69 and 70 (calendar slot 191): persons 77 and 55 come to the
// house of person 68 for item 2100. The player fights person 68 at once, or watches the visitors
// first and then sides with person 68, sides with the visitors, or lets them fight it out; whoever
// holds the item at the end decides `story_flag_91`.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* HOUSE_OWNER = "the house of maps 69-70";

constexpr s32 HOUSE_OUTCOME_FLAG = 91;
constexpr s32 HOUSE_HANDED_OVER = 1;   // the item handed to person 3
constexpr s32 HOUSE_LOST_VISITORS = 2; // a battle lost against persons 77 and 55, or 55 alone
constexpr s32 HOUSE_LOST_OWNER = 3;    // a battle lost against person 68
constexpr s32 HOUSE_SIDED_55 = 5;      // the player let person 55 keep the item

constexpr s32 HOUSE_ITEM = 2100;
constexpr s32 HOUSE_APPROACH_ZONE = 3647; // its ATTR_VAR_A is the approach's stage
constexpr s32 HOUSE_DOOR_ZONE = 3655;
constexpr s32 HOUSE_HANDOVER_ZONE = 3656;

// The approach's stages.
constexpr s32 APPROACH_FIRST = 0;
constexpr s32 APPROACH_WATCHED = 1;

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void house_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> house_slots();
ScriptRegion house_region();
