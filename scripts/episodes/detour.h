#pragma once
// Maps 5, 78 (the detour; calendar slot 199): object_event_1251.
//
// The episode of maps 78 and 5 (calendar slot 199, which no schedule reaches): on map 78 a person
// (object 3758) stops the player, and a long scene moves between map 78 and map 5, with two
// battles, remarks floated over a crowd and a closing exchange. It ends with `story_flag_61` := 2,
// which nothing reads.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* DETOUR_OWNER = "the detour of maps 78 and 5";

constexpr s32 DETOUR_OUTCOME_FLAG = 61;
constexpr s32 DETOUR_DONE = 2;
constexpr s32 DETOUR_PERSON_OBJ = 3758; // the person who stops the player; its script runs all
constexpr s32 DETOUR_TURN = 232;        // the calendar turn on which passing him starts the scene
constexpr s32 DETOUR_MAP = 78;
constexpr s32 DETOUR_FIRST_ENCOUNTER = 96;
constexpr s32 DETOUR_SECOND_ENCOUNTER = 97; // fought only when the first is lost

// The person's stages.
constexpr s32 DETOUR_WAITING = 0;
constexpr s32 DETOUR_DUE = 1;
constexpr s32 DETOUR_OVER = 2;

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void detour_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> detour_slots();
ScriptRegion detour_region();
