// A player who keeps pressing the left button: for the scenes that wait for a press on a still
// (the game-over screen, the caption slides of the endings), which would otherwise block a test.
#pragma once
#include "engine/types.h"

// From now on a left click in the middle of the screen every `every` presented frames (at least
// 1), until `stop_pressing` or the next harness start. Screens that do not read the buttons are
// not disturbed: the press is only an input word.
void keep_pressing(u64 every = 10);
void stop_pressing();
// The presses made since the last `keep_pressing`.
u64 presses_made();
