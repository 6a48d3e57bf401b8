// Person 2320's errand of map 44 on route 1's tournament walk (tournament_story.cpp).
#pragma once
#include "tests/walkthrough/plan.h"

#include <vector>

namespace tournament {

// The errand (item 2217, for the night aiming game of map 251), the answers its shops ask for
// and the mini-game it meets. It shows object 1112 item 2393 (the map-101 ambush of person 1's
// errand, which comes first) and starts on map 195 after that errand.
std::vector<FieldStep> the_errand_of_map_44();
std::vector<Answer> the_errand_of_map_44_answers();
std::vector<Meeting> the_errand_of_map_44_meetings(s32 date);

} // namespace tournament
