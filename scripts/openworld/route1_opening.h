// Maps 2, 93-94, 101, 176, 195, 206, 231 (the opening of route 1): object_event_1301-1305,
// 1307-1308, 1330.
//
// The opening of route 1: the companion's first scene on map 2, persons 206 and 205 of map 2 (205
// teaches the two school skills), the scenes that wait for maps 94, 195 and 93, the heap of goods
// on map 101 and the work spot of map 231 with the pop-up target game.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

// The story flag that records that the school skills were taught.
constexpr s32 SCHOOL_SKILLS_FLAG = 37;
// The story flag the scene on map 93 sets when the player is skilled enough to be taken along.
constexpr s32 ROUTE1_MAP93_FLAG = 31;

// The school skills taught by person 205, once, while a school offers the lesson (stage 1 of
// objects 2249 or 2255, stage 5 of 2251 or 2257): each of known lists 5 and 6 of which nothing is
// known gains entry 50 after its talk. Returns 1 when the teaching ran (also when both lists were
// known and it said nothing), else 0.
s32 teach_school_skills();

void object_event_1301(); // the companion's opening on map 2
void object_event_1302(); // person 206
void object_event_1303(); // person 205
void object_event_1304(); // the scene on map 94
void object_event_1305(); // the companion's scene on map 195
void object_event_1307(); // the heap of goods on map 101
void object_event_1308(); // the work spot of map 231
void object_event_1330(); // the companion's scene on map 93

// Every frame the scripts show, for the placeholder check.
void route1_opening_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* ROUTE1_OPENING_OWNER = "route-1 opening";
std::span<const ScriptSlot> route1_opening_slots();
ScriptRegion route1_opening_region();
