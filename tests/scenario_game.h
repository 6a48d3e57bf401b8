// The start and end of a scenario by real input on a new game's world: the engine on the
// placeholder archive (content, the player's images, the maps), every script registered, a new
// game's state and world, the episodes' once-per-run counters fresh, the hub's and the scripts'
// seams at their defaults, and dialogues answered by real clicks.
#pragma once
#include "engine/types.h"

#include <vector>

void scenario_new_game(u64 budget_ms, u64 budget_presents);
// Stops the dialogue driver, puts the seams back and stops the engine.
void scenario_end();

// The bytes of save slot `slot` as the game wrote them (empty when there is none), and story flag
// `flag` of such an image (-1 when the image is too short to hold it).
std::vector<char> slot_file(s32 slot);
s32 saved_story_flag(const std::vector<char>& image, s32 flag);
