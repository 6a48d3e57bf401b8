#pragma once
// Maps 173-175, 186 (the episode against the clock; calendar slot 193): object_event_1213,
// 1218-1224, 1241.
//
// The episode of maps 186 and 173 to 175 (calendar slot 193), the one that runs against the clock:
// the opening disperses the gathering on map 186 and sets the clock back to 9:00; at 11:00 the
// persons of slot 1218 close it in defeat while the player is on one of its maps. Person 26 is
// fought at the confrontation; beside person 28 of map 173 and with the recruits of the gathering
// the player may win the final battle. Every outcome is written to `story_flag_90`.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* DEADLINE_OWNER = "the deadline episode of maps 186 and 173-175";

constexpr s32 DEADLINE_OUTCOME_FLAG = 90;
constexpr s32 DEADLINE_WON = 1;
constexpr s32 DEADLINE_DEFEAT = 2; // the clock, or one of the ways of giving up
constexpr s32 DEADLINE_LOST = 3;   // a lost battle
constexpr s32 DEADLINE_GAVE_UP_FLAG = 27;

constexpr s32 DEADLINE_FINAL_ZONE = 3637; // ATTR_VAR_A: the final zone's stage
constexpr s32 DEADLINE_ZONE_173 = 3641;   // ATTR_VAR_A: the stage of the zone on map 173
constexpr s32 DEADLINE_BAR_ZONE = 3629;   // ATTR_VAR_A: 1 lets the player through once
constexpr s32 DEADLINE_PERSON_28 = 3638;  // ATTR_VAR_B: his pose
constexpr s32 DEADLINE_FINAL_ENCOUNTER = 62;

// The final zone's stages.
constexpr s32 FINAL_UNUSED = 0;
constexpr s32 FINAL_SEE_28_FIRST = 1;
constexpr s32 FINAL_26_WAITS = 2;
constexpr s32 FINAL_BATTLE = 3; // also the time of recruiting
constexpr s32 FINAL_GAVE_UP = 4;

// Person 28's poses.
constexpr s32 POSE_28_CREATED = 0;
constexpr s32 POSE_28_STILL = 1;
constexpr s32 POSE_28_LOOP = 2;
constexpr s32 POSE_28_WAITING = 3;

// The next frame of person 28's loop (10936, 10938, 10936, ...) is
// `scripts_run.ep173_loop_frame` (scripts/scripts_run.h).
constexpr s32 EP173_LOOP_FIRST = 10936;
constexpr s32 EP173_LOOP_LAST = 10939;

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void deadline_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> deadline_slots();
ScriptRegion deadline_region();
