#pragma once
// Map 192 (the feud ground; calendar slot 135): object_event_1513.
//
// The episode on map 192 (calendar slot 135): the player walks into a quarrel of many speakers,
// who take turns from one table of lines, and stops it twice for fights and once for a choice.
// `story_flag_81` ends 1 (both fights won), 2 (a fight lost) or 3 (the player stood aside).
#include "engine/types.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* FEUD_GROUND_OWNER = "the episode of map 192";

constexpr s32 FEUD_OUTCOME_FLAG = 81;
constexpr s32 FEUD_WON = 1;
constexpr s32 FEUD_LOST = 2;
constexpr s32 FEUD_STOOD_ASIDE = 3;

constexpr s32 FEUD_ZONE = 3040; // the step zone of slot 1513
constexpr s32 FEUD_LINES = 38;

// The scene's lines {speaker code, text}.
extern const DialogueLine map192_lines[FEUD_LINES];

// The party into encounter `encounter`: party entry p above 0 becomes fighter p + 1.
void feud_party_into(s32 encounter);

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void feud_ground_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> feud_ground_slots();
ScriptRegion feud_ground_region();
