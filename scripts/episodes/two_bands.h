#pragma once
// Maps 100-101 (the two bands; calendar slot 194): object_event_1500-1502, 1506.
//
// The two-fight episode of maps 100 and 101 (calendar slot 194): the player and his companion
// (person 204, figure 3002) beat a first band on map 100 after the opening, then a second band at
// the spot of map 101. The outcome is `story_flag_89` (1 both fights won, 2 a fight lost).
// Slot 1500 is the empty script that the inert figures of several episodes share.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* TWO_BANDS_OWNER = "the two bands of maps 100 and 101";

constexpr s32 TWO_BANDS_OUTCOME_FLAG = 89;
constexpr s32 TWO_BANDS_WON = 1;
constexpr s32 TWO_BANDS_LOST = 2;

constexpr s32 TWO_BANDS_MATE_OBJ = 3002;    // the companion's figure
constexpr s32 TWO_BANDS_OPENING_OBJ = 3005; // the opening's timer
constexpr s32 TWO_BANDS_FINAL_OBJ = 3010;   // the final's step zone on map 101
constexpr s32 TWO_BANDS_FIRST_ENCOUNTER = 64;
constexpr s32 TWO_BANDS_FINAL_ENCOUNTER = 65;

// The inert figures' empty script, shared with other episodes.
void object_event_1500();

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void two_bands_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> two_bands_slots();
ScriptRegion two_bands_region();
