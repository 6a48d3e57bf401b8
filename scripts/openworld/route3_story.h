// Maps 9, 92, 252 (the story of route 3): object_event_1320-1323.
//
// The story of route 3: one continuous scene that the route's timer plays five frames after the
// start, over maps 9, 252 and 92, with eleven fights of encounter 149. A lost fight ends the game
// by the game-over screen; the won story ends it with the hand-over to the follow-up program.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <array>
#include <span>

constexpr s32 ROUTE3_ENCOUNTER = 149;
constexpr s32 ROUTE3_LINEUPS = 11;             // line-ups 0..10
constexpr s32 ROUTE3_BACKGROUND = 25863;       // every line-up but the first
constexpr s32 ROUTE3_FIRST_BACKGROUND = 25858; // line-up 0, the fight on map 92
// Line-up 0: these four are healed and all of them fight beside the player.
constexpr std::array<s32, 4> route3_first_allies{231, 234, 236, 237};
// Line-ups 1..3 and 4..10: fighters 1..3 and 2..4, each only while its roster hp is above 0.
constexpr std::array<s32, 3> route3_early_allies{231, 234, 237};
constexpr std::array<s32, 3> route3_late_allies{234, 237, 236};
constexpr s32 ROUTE3_LATE_FIRST = 4; // the first line-up with the late allies
// Fighters 6..11 of each line-up, -1 for an empty place.
constexpr std::array<std::array<s32, 6>, ROUTE3_LINEUPS> route3_foes{{
    {207, 232, 233, 235, 238, -1},
    {156, 143, 131, 144, 276, 275},
    {142, 104, 161, 145, 274, 273},
    {111, 174, 175, 68, 69, 70},
    {36, 38, 39, 13, 120, 121},
    {86, 87, 81, 169, 162, 78},
    {77, 55, 165, 166, 167, 28},
    {129, 154, 37, 89, 50, 51},
    {9, 10, 11, 33, 31, 284},
    {42, 5, 46, 47, 135, 150},
    {1, 2, 3, 4, 71, 203},
}};

// Writes encounter 149 for fight n: every fighter, column and row cleared to random placement,
// the player as fighter 0, the allies of n and the foes of n (none outside 0..10).
void route3_lineup(s32 n);
// Fights first..last of encounter 149, each on its own line-up, with no heals; false at the first
// lost one (result 0; a round-limit result goes on).
bool route3_fights(s32 first, s32 last);
// The story's fights in the order it plays them: line-ups 1..3 on map 252, 0 on map 92, then the
// late ones on map 252.
struct Route3FightRun {
    s32 first, last;
};
constexpr std::array<Route3FightRun, 3> route3_fight_runs{
    {{1, 3}, {0, 0}, {ROUTE3_LATE_FIRST, ROUTE3_LINEUPS - 1}}};

// The person of map 9 whose click does nothing; the route's story on its timer (never returns).
void object_event_1320();
void object_event_1323();

// Every frame and picture the story shows, for the placeholder check.
void route3_story_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* ROUTE3_STORY_OWNER = "route-3 story";
std::span<const ScriptSlot> route3_story_slots();
ScriptRegion route3_story_region();

// The caption picture of the story's slides.
constexpr s32 ROUTE3_CAPTION_PICTURE = 63502;
