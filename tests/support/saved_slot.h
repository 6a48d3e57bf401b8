// What a save slot's file holds, read from its bytes as the game wrote them: for tests and the
// walkthrough's runs, which check what a game left behind without looking at memory.
#pragma once
#include "engine/types.h"

#include <vector>

// The bytes of save slot `slot` (empty when there is none).
std::vector<char> slot_file(s32 slot);
// Story flag `flag`, or person `person`'s affection, of such an image (-1 when the image is too
// short to hold it).
s32 saved_story_flag(const std::vector<char>& image, s32 flag);
s32 saved_affection(const std::vector<char>& image, s32 person);
