// Person 1's errand on route 1's tournament walk: the ferry, map 101 and the work spot
// (tournament_ferry.cpp).
#pragma once
#include "tests/walkthrough/plan.h"

#include <vector>

namespace tournament {

// The errand walked from the city after the catch game, to item 2390 handed to person 1.
std::vector<FieldStep> persons_1_errand();

} // namespace tournament
