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

// The same day going on through the caves past map 165 into map 160, where the ambush falls on
// arrival and is lost, which ends the day (without the finale).
std::vector<FieldStep> into_the_ambush();
// The lines that show it was played, in order: the errands', the companions', the ambush's, and
// the outro of the day the caves were lost in; that outro alone.
std::vector<s32> ambush_lines();
std::vector<s32> caves_lost_lines();

// The day played from the city's gate by a protagonist who took no trial: the two errands, the
// trades, the fishing contest, and the caves through their four ambushes and three locks to their
// exit, which ends the day with the caves won. The choices and answers it asks for (after the
// errands'), and the lines that show it was played, in order.
std::vector<FieldStep> caves_won();
std::vector<Decision> caves_decisions();
std::vector<Answer> caves_book();
std::vector<s32> caves_won_lines();

// Route 3's calendar as far as the day in the city, for the runs that play that day their own way:
// the dashboard's turns to the city, the answers, meetings and outcomes to that day (its trials'
// among them), the episodes before it, the plays again of the guide's refusal; it ends at the
// dashboard after the city. Its route is not checked.
Plan route3_to_the_city(const char* name);

} // namespace city_played
