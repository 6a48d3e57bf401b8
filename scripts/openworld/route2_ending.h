// The ending of route 2 on the morning of day 31: the battle in waves on map 252 and the three
// single fights after it.
#pragma once
#include "engine/types.h"

[[noreturn]] void ending_route2();
