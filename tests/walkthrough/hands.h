// What the walkthrough player does, and nothing else: harness input (pointer moves, button
// presses and releases, keys). Nothing here reads or writes the game.
#pragma once
#include "engine/types.h"

namespace hands {

// A left (or right) click at a screen point, pressed once the game has taken the input before it.
void click(s32 x, s32 y, s32 button = 1);
// The right button pressed and held with the pointer at (x, y); `steer` moves the held pointer,
// `let_go` releases the button. Walking is done this way.
void hold_right(s32 x, s32 y);
void steer(s32 x, s32 y);
void let_go();
// The name entry: both names typed with the same syllable, the first and second candidates
// picked (tests/support/name_entry_clicks.h), from now on.
void type_names();
// True while input given before has not been delivered yet.
bool busy();

} // namespace hands
