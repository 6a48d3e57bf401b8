// The story of maps 110 and 206 on route 1's tournament walk (tournament_scenes.cpp).
#pragma once
#include "tests/walkthrough/plan.h"

#include <vector>

namespace tournament {

// The three items handed to person 18 on map 176, then the scenes his word sets going.
std::vector<FieldStep> the_story_of_maps_110_and_206();

} // namespace tournament
