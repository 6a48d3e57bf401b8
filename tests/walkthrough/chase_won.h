// The chase after turn 120, won.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/plan.h"

#include <vector>

namespace calendar_parts {

// The episode after turn 120 (`deadline`) won: the gathering dispersed, the first leader
// beaten, the man of map 173 fought beside and taken along, and the two leaders beaten with him;
// the game saved on the map before each fight. Its answers: the first leader taken on, then on to
// the man. The episode's close for any other end (a fight lost, the clock run out), the first line
// the dashboard then says; and the lines of the close when it is won.
const Episode& chase_won();
std::vector<Decision> chase_decisions();
constexpr s32 CHASE_NOT_WON = 14548;
inline const std::vector<s32> CHASE_WON_LINES = {14541, 14542, 14543, 14544, 14545, 14546, 14547};

} // namespace calendar_parts
