// Maps 0, 52, 71, 73, 75, 80, 89, 101, 103, 110, 123, 166, 192-193, 206 (the eventful common
// quests): object_event_1604, 1618, 1627, 1631, 1634-1635, 1642.
//
// The eventful common quests of the open world: the fight on map 71 that wins two fighters over,
// the catch spot of map 80, the ambush on map 101, the daily practice of piece 53 on map 166 with
// its master's reward, the two-part story of maps 110 and 206 (story flag 34, one of the three
// conditions of the route-1 tournament ending) and the reconciliation of the two schools on maps
// 103, 123 and 52.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr s32 QUEST_STORY_FLAG = 34; // 1 once the story of maps 110 and 206 has played

// The practice of map 166: piece 53 of known list 20, practised with art_practice(3).
constexpr s32 PIECE53_LIST = 20;
constexpr s32 PIECE53_ID = 53;
constexpr s32 PIECE53_SKILL = 20; // the skill (and growth pool) a right practice trains
constexpr s32 PIECE53_REWARD_LEVEL = 100;
constexpr s32 PIECE53_EARLY_DAY = 6; // the reward before this day adds a manual and an art

// The slot of known list 20 that holds piece 53, or -1 when the list holds none (a full list
// stores nothing when the piece is added).
s32 practice_piece_slot();
// The level of piece 53; a list without it reads 0.
s32 practice_piece_level();

// The fighter of map 89: idles; a click at stage 0 plays the fight on map 71.
void object_event_1604();
// That fight (140) as the scene fights it: beside the party; after it the two allies healed in
// full, the player and his party in part. True when won (the scene ends the game on false).
bool map71_fight();
// The catch spot of map 80: tool, bait (item 1880 counts), stamina 100, then the catch game.
void object_event_1618();
// The ambush on map 101, on its timer; after a loss it waits for the next visit.
void object_event_1627();
// The practice spot of map 166: two practices a day, the master's reward at level 100.
void object_event_1631();
// The scenes of maps 110 and 206, each on its waiting timer.
void object_event_1634();
void object_event_1635();
// The school senior of map 103: idles; at stage 1 a click plays the reconciliation.
void object_event_1642();

// Every frame these scripts show, for the placeholder check.
void quest_scenes_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* QUEST_SCENES_OWNER = "common quests: scenes, fights and practice";
std::span<const ScriptSlot> quest_scenes_slots();
ScriptRegion quest_scenes_region();
