// Maps 10, 80, 140, 200, 240 (the waiting recruits): object_event_1750-1754.
//
// The five fighters who wait in the open world, each on a map of its own, and join the player's
// party when asked once the player has won their full affection.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr s32 RECRUIT_AFFECTION = 100; // the affection from which a fighter offers to join

// Every frame these figures show, for the placeholder check.
void recruits_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* RECRUITS_OWNER = "open-world recruits";
std::span<const ScriptSlot> recruits_slots();
ScriptRegion recruits_region();
