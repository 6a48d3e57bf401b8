// Town A's day after turn 100 played through: the quest of the four gifts to the presentation.
#pragma once
#include "tests/walkthrough/plan.h"

namespace town_a_gifts {

// The weapon the day's walk buys at the arms shop by person 118: the cheapest it sells (18).
constexpr s32 ARMS_SHOP_WEAPON = 1432;

// The whole day's walk, from the welcome to the presentation.
const Episode& town_a_day();
// The calendar `p` with town A's day played through: the day's walk, the market visits before it
// for the goods one of its trades wants, the range's duels among its meetings, its questions in
// its book (with the pick of what the presentation teaches, which the yearly showings ask for),
// and the day's outcome row.
Plan played_through(Plan p);

} // namespace town_a_gifts
