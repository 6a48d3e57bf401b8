// Placeholder pictures of the floor tiles' sign, drawn from the hint table the tiles' script
// checks so that a player who only looks can tell the right tile: the sign of hint entry e shows
// as many red dots as the number of its right tile plus one (tile 0: one dot, tile 3: four), in a
// column on light paper; the sign as the scene sets it up shows the dots of entry 0, which judges
// the first step.
#pragma once
#include "engine/types.h"

#include <vector>

class ArcBuilder;

// The sign's size and the dots' colour (nothing else on it is drawn in that colour).
constexpr s32 FLOOR_SIGN_W = 40, FLOOR_SIGN_H = 72;
constexpr u16 FLOOR_SIGN_DOT = 0x7C00; // red

// The sign that shows `dots` dots, with `image` in small digits; anchored on its foot point.
std::vector<u8> placeholder_floor_sign(s32 image, s32 dots);
// Puts the set-up sign and the sixteen signs of the hint table.
void image_put_placeholder_floor_sign(ArcBuilder& builder);
