// Maps 64, 73, 77-78, 92-93, 110, 252 (the story of route 2): object_event_1802-1804, 1813, 1827.
//
// The story of route 2 around person 207 and the companion: the scenes of its timers and the
// decisive scene that the day end plays on day 16 when the player has not brought it about.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

// The story flag the decisive scene sets when the player brings it about before day 16; the last
// scene on map 93 reads it.
constexpr s32 ROUTE2_OWN_DECISION_FLAG = 48;
constexpr s32 ROUTE2_SECOND_SCENE_FLAG = 31; // := 2 by the second scene
constexpr s32 ROUTE2_TOKEN_ITEM = 2399;      // handed out by the decisive scene, 19 of them
constexpr s32 ROUTE2_TOKEN_COUNT = 19;
constexpr s32 ROUTE2_DECISION_DAY = 21; // the calendar stands here after the decisive scene
constexpr s32 ROUTE2_DECISIVE_DAY = 16; // the day end plays the decisive scene this morning
constexpr s32 ROUTE2_REWARD_DAY = ROUTE2_DECISIVE_DAY; // days saved before it are paid in training
constexpr s32 ROUTE2_REWARD_PER_DAY = 600;

// The training reward of the decisive scene played by the player on `world_state.day`: with
// m = (16 - day) x 600 (nothing from day 16 on), the pools of growth indices 25-28 gain 10 m,
// that of 29 5 m, the combat pool 20 m, and every known art m / 2.
void route2_training_reward();

// The timers of the route-2 start: first scene (map 110), second scene (map 93), the fight on
// map 78, the decisive scene (map 93) and the last scene (map 93).
void object_event_1802();
void object_event_1803();
void object_event_1804();
void object_event_1813();
void object_event_1827();

// Day 16 begins and the player has not brought the decision about: the decisive scene from its
// map-92 part on, closing the earlier scenes' timers. Leaves the own-decision flag alone.
void route2_day16();

// The decisive fight (encounter 132 on map 64), fought beside the party; true when it is won.
bool route2_decisive_fight();
// The party the route has formed by the decisive fight: the companion first, person 207 joined.
void route2_decision_party();
// The story's other fights whose loss ends the game; each true when won: the fight on map 78
// (encounter 129, alone; when it is lost, `after_first_lost` and then 130 beside the companion,
// whose loss ends the game) and the last scene's fight on map 93 (148, beside the party, the
// player and the party healed in part afterwards).
bool map78_fights(void (*after_first_lost)());
bool last_scene_fight();
// The party by the last scene: the decision's, person 112 in person 207's place.
void route2_last_scene_party();

// Every frame the scenes show, for the placeholder check.
void route2_story_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* ROUTE2_STORY_OWNER = "route-2 story";
std::span<const ScriptSlot> route2_story_slots();
ScriptRegion route2_story_region();
