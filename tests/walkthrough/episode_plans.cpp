// The walkthrough's plans that play on from the opening into the calendar's map episodes, and the
// walks of those episodes, each as a printed walkthrough tells it.
#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include <cstring>

namespace {

using calendar_parts::MORNING_DATE;

// ---- The morning on the home map (after turn 65) ------------------------------------------------

// The persons and places of the morning: the sparring group's leader and the visitor in the house
// of map 52 (persons), the two doors between map 10 and that house, and the square where the
// morning ends (open ground, nothing marks it).
constexpr Target GROUP_LEADER = {19};
constexpr Target VISITOR = {2003};
constexpr Target DOOR_TO_VISITOR = {-1, 5700, 2600}; // a door: map 10 to map 52
constexpr Target DOOR_FROM_VISITOR = {-1, 320, 460}; // a door: map 52 back to map 10
constexpr Target SQUARE = {-1, 1435, 1134};          // where the morning's guests gather
// What the leader offers: the group's bout at once (the other option puts it off).
constexpr s32 THE_BOUT_NOW = 13542;

const Episode MORNING = {
    MORNING_DATE,
    "the morning on the home map",
    {
        {"the companions arrive; the opening hands the player over",
         Walk::Wait,
         {},
         Until::SaidAgain},
        {"talk to the sparring group's leader and take the bout", Walk::TalkTo, GROUP_LEADER,
         Until::SaidAgain},
        {"walk to the house at the east end", Walk::Enter, DOOR_TO_VISITOR, Until::OnMap, 52},
        {"talk to the visitor", Walk::TalkTo, VISITOR, Until::SaidAgain},
        {"out of the house again", Walk::Enter, DOOR_FROM_VISITOR, Until::OnMap,
         walkthrough::maps::HOME_REGION},
        {"back west to the square before the master's house", Walk::GoTo, SQUARE, Until::There},
        {"wait for 11:00: the deadline, the closing scene and its battles, the episode's end",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// ---- The picture pair at the home place ---------------------------------------------------------

// The home place: the places menu (the top bar's button 6), place set 0, its first place. A visit
// draws one of the place's open events (the picture pair among them) or nothing; the player goes
// again on the next date until the pair's test has come, up to the morning's date. The test's
constexpr s32 VISITS_FROM = 37, VISITS_TO = 64;

walkthrough::HubOrder visit_home_place() {
    walkthrough::HubOrder o =
        walkthrough::activity(walkthrough::place_path(walkthrough::places::HOME));
    o.what = "visit the home place";
    return o;
}

// A rest on every date up to the morning's, but for the visits to the home place from date 37.
std::vector<DashboardStep> days() {
    std::vector<DashboardStep> d = rest_until(MORNING_DATE);
    d.push_back({VISITS_FROM, VISITS_TO, {visit_home_place()}, calendar_parts::PAIR_TEST});
    return d;
}

// From the name entry through the opening as its plan plays it, the home place visited from date
// 37 until its picture pair test has been taken and passed (the place's other events, as they
// come, answered from the book), a rest on every other date up to the morning's, then the morning
// itself; the walk ends at the dashboard after it.
const Plan& episode_221() {
    static const Plan plan = [] {
        std::vector<Decision> decisions = opening_decisions_made();
        const std::vector<Decision> on_the_way = {
            {36, Decide::Option, 1, "after turn 36: the second answer"},
            {51, Decide::Option, 0, "the music trial: the four pieces heard, go on"},
            {51, Decide::Option, 0, "the music trial's question: the first piece"},
            {57, Decide::Option, 1, "before turn 57: the second answer (person 205 pleased)"},
        };
        decisions.insert(decisions.end(), on_the_way.begin(), on_the_way.end());
        const std::vector<Decision> morning = morning_decisions();
        decisions.insert(decisions.end(), morning.begin(), morning.end());
        Plan p{"episode-221", opening_first_day(), days(), decisions, MORNING_DATE + 1, {MORNING}};
        // A visit may bring a sparring bout instead of an event: at most one a visit.
        p.meetings = {{.date = VISITS_FROM,
                       .what = "the visits to the home place: the sparring bouts they bring",
                       .count = 0,
                       .until = VISITS_TO,
                       .at_most = VISITS_TO - VISITS_FROM + 1},
                      morning_battles()};
        p.book = calendar_parts::home_place_book();
        return p;
    }();
    return plan;
}

} // namespace

const Episode& morning_on_the_home_map() {
    return MORNING;
}

std::vector<Decision> morning_decisions() {
    return {{MORNING_DATE, Decide::Saying, THE_BOUT_NOW, "the leader's question: the bout now"}};
}

Meeting morning_battles() {
    return {
        .date = MORNING_DATE,
        .what =
            "the morning: the group's bouts (the leader's too once the group is beaten) and the "
            "closing scene's battles (the companions' second when their first is lost)",
        .count = 3,
        .at_most = 5};
}

const Plan& episode_221_plan() {
    return episode_221();
}
