#pragma once
// Maps 10, 16, 22-24, 41-42, 52-53 (the morning; calendar slot 221): object_event_1000-1011.
//
// The episode of the home map's morning (calendar slot 221): the player arrives with two
// companions and has until 11:00 for the sparring group, the visitors and the chain of persons
// and exchanges that ends in a guessing game and a fight on map 41. The fight, or the clock at
// 11:00, leads into one closing scene with three battles. No outcome flag is written.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* MORNING_OWNER = "the morning episode of map 10";

constexpr s32 MORNING_CLOCK = 2011;
constexpr s32 MORNING_GUESS = 2008;         // ATTR_VAR_B: the hint, 0 none, 1..4
constexpr s32 MORNING_DEADLINE_HOUR = 11;   // the clock cuts the morning short
constexpr s32 MORNING_POOL_B_ENTRY = 5;     // switched on after the fight on map 41
constexpr s32 MORNING_FIGHT_ENCOUNTER = 18; // fighter 1 becomes person 203 for the run

// The guess of the guessing game: g 0 or 1 against the hint (0 none, 1..4); true when it wins.
// Without a hint the draw equals the guess, which always loses.
bool ep10_guess_wins(s32 guess, s32 hint);

// At 11:00: the player and the companions back on map 10, then the closing scene.
void ep10_deadline();
// The closing scene on map 10 (battles 21, 22 when 21 is lost, and 29).
void ep10_finale();

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void morning_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> morning_slots();
ScriptRegion morning_region();
