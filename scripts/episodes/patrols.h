#pragma once
// Maps 8-9, 94-97 (the band's land; calendar slot 198): object_event_1245-1250.
//
// The episode on maps 94 to 97 and 8 (calendar slot 198): the player and person 71 cross the
// land of a band (persons 231, 234 and 237) and its twelve patrols. At the first gate the player
// strikes a deal with the band or fights through; the deal leads over map 95 and the scene on
// map 8 to the deal's finale on map 96 (`story_flag_80` 1), the fight to the band gathered on map
// 96 and the fight's finale there (`story_flag_80` 2).
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* PATROLS_OWNER = "the band's patrols of maps 94-97";

constexpr s32 PATROLS_OUTCOME_FLAG = 80;
constexpr s32 PATROLS_DEAL_DONE = 1;        // the deal's finale has played
constexpr s32 PATROLS_FIGHT_DONE = 2;       // the fight's finale has played
constexpr s32 PATROLS_DEAL_OFFER_FLAG = 92; // 1: the band offers the deal at the gate

constexpr s32 PATROLS_PERSON_71 = 3729; // its stage is its leg (0, 1), 10 once on map 96
constexpr s32 PATROLS_GATE = 3730;      // its stage is the path taken
constexpr s32 PATROLS_FIRST = 3733;     // the twelve patrols 3733..3744 on map 95
constexpr s32 PATROLS_LAST = 3744;
constexpr s32 PATROLS_MAP8_ZONE = 3756; // its stage becomes 2 after the scene on map 8

// The gate's stages: the path taken.
constexpr s32 GATE_BEFORE = 0;
constexpr s32 GATE_DEAL = 1;
constexpr s32 GATE_FIGHT = 2;
constexpr s32 MAP8_SCENE_PLAYED = 2;
constexpr s32 PERSON_71_ON_MAP_96 = 10;

constexpr s32 PATROL_REACH = 150;  // a patrol nearer than this fights the player on the deal path
constexpr s32 FINALE_FROM_X = 713; // the fight's finale plays once the player is past this x
constexpr s32 GATE_HOLD_Y = 407;   // after the deal the player is held north of this y on map 94
constexpr s32 GREETING_FROM_Y = 632;

// The episode's guards of one program run are `scripts_run`'s ep94_greeting_done,
// ep94_warning_done and ep94_finale_done (scripts/scripts_run.h); nothing here clears them.

// Every frame these scripts show that no scene row names, each passed to visit.
void patrols_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> patrols_slots();
ScriptRegion patrols_region();
