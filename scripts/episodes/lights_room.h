#pragma once
// Maps 71-72, 163 (the lights room; calendar slot 195): object_event_1508-1512.
//
// The episode of maps 71, 72 and 163 (calendar slot 195, which no schedule reaches): a fight on
// map 71, a light puzzle on map 72 whose solution opens a portal to a room on map 163 with a
// reward, and a last fight on map 72. The outcome is `story_flag_86` (1 won, 2 lost).
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* LIGHTS_ROOM_OWNER = "the lights room of maps 71, 72 and 163";

constexpr s32 LIGHTS_ROOM_OUTCOME_FLAG = 86;
constexpr s32 LIGHTS_ROOM_WON = 1;
constexpr s32 LIGHTS_ROOM_LOST = 2;

constexpr s32 LIGHTS_FIRST_ZONES[] = {3012, 3013}; // either starts the first scene
constexpr s32 LIGHTS_GUIDE_OBJ = 3017;             // the figure that leads the player to map 72
constexpr s32 LIGHTS_ROOM_ZONE_OBJ = 3030;         // the room's step zone on map 163
constexpr s32 LIGHTS_LAST_ZONE_OBJ = 3031;         // the last fight's step zone on map 72
constexpr s32 LIGHTS_STAND_OBJ = 3032;             // the puzzle stand on map 72
constexpr s32 LIGHTS_PORTAL_OBJ = 3028;            // map 72 to map 163, opened by the puzzle
constexpr s32 LIGHTS_FIRST_ENCOUNTER = 74;
constexpr s32 LIGHTS_LAST_ENCOUNTER = 75;
constexpr s32 LIGHTS_ROOM_MONEY = 20000;
constexpr s32 LIGHTS_STAND_SOLVED = 1; // the stand's ATTR_VAR_B; its ATTR_VAR_A counts give-ups

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void lights_room_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> lights_room_slots();
ScriptRegion lights_room_region();
