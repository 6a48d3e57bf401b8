// The camps' quarrel after turn 185 as the calendars that take up the other camp's cause beside
// person 200 play it: what they share of map 63 and map 64, and of the questions before it.
#pragma once
#include "tests/walkthrough/plan.h"

#include <vector>

namespace camps_way {

// Person 118, who asks after turn 179 to be sided with; the quarrel's date.
constexpr s32 STRANGER = 118;
constexpr s32 QUESTION_DATE = 179, SIDES_DATE = 185;
// Map 63: the mark where person 112 meets the protagonist (walked up to from below, then onto
// it), the way north-west to map 64, where person 200 waits (the guide), and the first finale's
// mark he shows back on map 63 (walked up to from below).
constexpr s32 MAP_63 = 63, MAP_64 = 64;
constexpr Target MEETING = {-1, 310, 778}, BELOW_THE_MEETING = {-1, 310, 838};
constexpr Target WAY_TO_64 = {-1, 270, 464};
constexpr Target GUIDE = {3527, 155, 212};
constexpr Target FIRST_FINALE = {-1, 942, 891}, BELOW_THE_FIRST_FINALE = {-1, 942, 951};
// The meeting's first line; the refusal's first and last; the guide's first, and his last before
// the first finale's mark is shown.
constexpr s32 MEETING_BEGINS = 57380, REFUSED = 57500, REFUSAL_OVER = 57511, GUIDE_TALKS = 57512,
              FINALE_SHOWN = 57525;
// Person 112's question, its first answer (which asks on), and the refusal of his journey.
constexpr s32 HEAR_112 = 57386, NO_JOURNEY = 57392;
// Person 118 refused after turn 179; the question after turn 185.
constexpr s32 SIDED_AGAINST = 57282, ASKED = 57297;
// The launcher's line after a fight beside person 200 lost.
constexpr s32 LOST_BESIDE_200 = 14521;
// The flag that tells how the quarrel beside person 200 ended.
constexpr s32 OUTCOME_200 = 93;

// From the quarrel's start on map 63 until the protagonist stands again on map 63, led back by
// the guide, with the first finale's mark shown: person 112's journey refused (the decisions
// HEAR_112 and NO_JOURNEY are the plan's), the guide talked to on map 64.
std::vector<FieldStep> guides_way();

} // namespace camps_way
