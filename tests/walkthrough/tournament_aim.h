// The deeds of route 1's tournament walk on the aiming station and map 80 (tournament_aim.cpp).
#pragma once
#include "tests/walkthrough/plan.h"

#include <vector>

namespace tournament {

// The aiming skill and its bait, earned at the city's aiming station on days 6 to 8.
std::vector<FieldStep> the_aiming_skill();
// The catch of map 80 (item 1843), the morning after person 2320's errand.
std::vector<FieldStep> the_catch_of_map_80();

} // namespace tournament
