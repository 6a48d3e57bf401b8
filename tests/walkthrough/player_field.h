// The executor's walk of a field day (tests/walkthrough/player_field.cpp).
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/eyes.h"

namespace walk_player {

// Walking: the point on the screen the step aims at; the held pointer let go;
// whether a field walk is under way or one of the plan's is still to come today; one step of the
// field walk under way (true when it acted).
eyes::Point target();
void let_go();
bool walk_ahead();
bool walk();

} // namespace walk_player
