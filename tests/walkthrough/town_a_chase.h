// Town A's day after turn 100 with the northern chase and its duel: the fall in the street's north,
// the chase through map 121's hidden passage, and the duel on map 190.
#pragma once
#include "tests/walkthrough/plan.h"

namespace town_a_chase {

// The day as the calendars wait it out (the welcome, the fight of 11:00, the way up to map 183
// opened), with the chase and the duel played before the close.
const Episode& town_a_day();
// The calendar `p` with that day: the day's walk, the duel among its meetings (after the fight of
// 11:00), the answers its choices ask for, and the duel's outcome checked in the slot-2 file.
Plan with_the_chase(Plan p);

} // namespace town_a_chase
