// The day in the city after turn 85 played through once the trials are passed: the search errand
// and the caves' first maps (tests/walkthrough/city_played.cpp).
#pragma once
#include "tests/walkthrough/plan.h"

#include <vector>

namespace city_played {

// The walk from the hall of honour, the ceremony over, back into the city after the caves.
std::vector<FieldStep> after_the_ceremony();
// The choices it asks for, and the lines that show it was played, to the finale, in order.
std::vector<Decision> decisions();
std::vector<s32> lines();

} // namespace city_played
