// The walkthrough's calendar that is offered route 2 and declines it: route 2's calendar to its
// last turn (the gathering after turn 120 given up, a mark nothing redeems), where the farewell's
// question of the way is answered with its first answer. The departure toward route 1 follows (its
// fight, its closing run) and route 1's open world begins, where the game is saved on the map.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>

using namespace calendar_parts;

const Plan& route2_declined_plan() {
    static const Plan declined = [] {
        Plan p = route2_plan();
        p.name = "route2-declined";
        std::erase_if(p.decisions, [](const Decision& d) { return d.date == LAST_TURN; });
        p.decisions.push_back(
            {LAST_TURN, Decide::Option, 0, "the farewell's offer of the other way: declined"});
        std::erase_if(p.lines_heard,
                      [](s32 line) { return line == ASKED_AGAIN || line == PARTING; });
        for (s32 line : {DEPARTURE, DEPARTURE_END, CLOSING_RUN_END}) p.lines_heard.push_back(line);
        std::erase_if(p.meetings, [](const Meeting& m) { return m.date == LAST_TURN; });
        p.meetings.push_back(
            {LAST_TURN, "the calendar's end: the farewell's bout and the departure's fight", 2});
        p.route = 1;
        return p;
    }();
    return declined;
}
