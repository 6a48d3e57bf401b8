// The story of route 2 around person 207 and the companion: the scenes of its timers and the
// decisive scene that the day end plays on day 16 when the player has not brought it about.
#pragma once
#include "engine/types.h"

void route2_day16();
