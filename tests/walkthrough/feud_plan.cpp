// The walkthrough's calendar of the feud on map 192: the strength calendar (route 1's way, the
// turns after the contest spent on strength; the table's third way after turn 165 leaves person 11
// at regard 70, the one well-disposed acquaintance a companion picker offers), with journeys from
// date 139 on until the two meetings of the feud's chain have come by lot: the first opens the
// second, and the second puts the feud after turn 195. There the protagonist goes along, picks
// person 11 on the companion picker, walks from map 101 through the way to the feud ground and
// steps onto its mark: the long talk, the first fight beside his companion, won, and at the
// newcomers' question he stands aside. That is a mark for the calendar's end: with chivalry well
// below 70 after it (54 before it, 20 less after), no redeeming deed and no other mark, the
// farewell offers the other way, which the protagonist takes (asked again, he keeps to it; the
// offer declined is the route2-declined calendar's), and route 2's open world begins, where the
// game is saved on the map.
//
// Route 1's own calendar, trained on its plain days, loses the feud's first fight (three fighters
// against the protagonist and his companion); the strength calendar's protagonist wins it, with a
// medicine or so.
//
// Two more calendars go on from the first's dashboard of date 195 and stop at the first dashboard
// after the feud, each with another of the episode's outcomes (both redeem the calendar's end: no
// offer, the departure toward route 1): "feud-lost" loses the feud's first fight on purpose;
// "feud-won" takes the newcomers on at their question and wins their fight and the last one,
// against six (the strength calendar's protagonist wins all three).

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace calendar_parts;
using walkthrough::HubOrder;

// The feud's launcher follows turn 195; the journeys may draw its chain from turn 139 on, and the
// chain's first meeting stays in the lot until turn 194.
constexpr s32 FEUD_DATE = 195, JOURNEYS_FROM = 139, JOURNEYS_TO = 194;
// The last line of the chain's second meeting (it puts the feud after turn 195).
constexpr s32 FEUD_SET = 58035;
// The person the picker offers (person 11, at regard 70 since the table).
constexpr s32 COMPANION = 11;
// The launcher's first line, the companion's line after the first fight won, the protagonist's
// line as he stands aside, and the outro's line for standing aside.
constexpr s32 FEUD_INTRO = 58037, FIRST_FIGHT_WON = 16660, STOOD_ASIDE = 16662, ASIDE_OUTRO = 16664;
// The plays of the feud's day that "feud-lost" allows for a first fight its companion wins all the
// same.
constexpr s32 FEUD_LOST_PLAYS = 4;

// The outro's first line when a fight of the feud is lost.
constexpr s32 FEUD_LOST_OUTRO = 58110;
// Both fights won: the line after the newcomers are beaten, the first line after the last fight
// and the outro's line.
constexpr s32 NEWCOMERS_BEATEN = 16658, LAST_FIGHT_WON = 18177, WON_OUTRO = 16663;
// The decision of standing aside, by its name.
constexpr const char* STAND_ASIDE = "the newcomers' question: stand aside";
// The feud's outcome flag and its values: stood aside, a fight lost, both fights won.
constexpr s32 FEUD_FLAG = 81, ASIDE = 3, LOST = 2, WON = 1;

// The calendar's days with journeys from date 139 until the feud is set, and the picker's person
// given with every order of the feud's date (the picker comes after the turn's order).
std::vector<DashboardStep> days(const std::vector<DashboardStep>& calendar) {
    std::vector<DashboardStep> d = calendar;
    for (DashboardStep& s : d)
        if (s.from == FEUD_DATE && s.to == FEUD_DATE)
            for (HubOrder& o : s.orders) o = with_picked(o, COMPANION);
    d.push_back({JOURNEYS_FROM, JOURNEYS_TO, {walkthrough::or_rest(journey_order())}, FEUD_SET});
    return d;
}

// What the journeys may bring besides the feud's chain (one of them puts an errand after turn
// 155), answered so that no fight or other episode comes of them.
std::vector<Answer> book() {
    std::vector<Answer> b = journey_book();
    b.push_back({GO_TO_THE_HOUSE, Decide::Saying, HOUSE_NOT_TAKEN_UP,
                 "the errand after turn 155: not taken"});
    return b;
}

// The feud after turn 195: from the start on map 101 up to the way just above it (a door of the
// map's picture) into map 192, then onto the feud ground's mark: the script walks the
// protagonist in, the talk, the first fight, the newcomers and their question (the plan's
// decision), to the episode's end. The mark is small: it is aimed a little past its middle, the
// way the walk comes (a walk stops a few steps short of its goal).
constexpr Target WAY_TO_THE_FEUD = {-1, 2061, 1519};
constexpr Target FEUD_MARK = {-1, 1068, 1306}; // a mark on the ground
const Episode FEUD = {
    FEUD_DATE,
    "the feud on map 192 after turn 195",
    {
        {"up through the way just above the start on map 101", Walk::Enter, WAY_TO_THE_FEUD,
         Until::OnMap, 192},
        {"onto the feud ground's mark: the talk, the fight, the question, to the episode's end",
         Walk::GoTo, FEUD_MARK, Until::Dashboard},
    },
};

Meeting first_fight() {
    return {FEUD_DATE, "the feud's first fight, beside the companion"};
}

} // namespace

const Plan& feud_plan() {
    static const Plan feud = [] {
        Plan p = strength_plan();
        p.name = "feud";
        p.dashboard = days(p.dashboard);
        p.stop_date = 0; // the walk ends in the open world
        for (const Decision& d : std::vector<Decision>{
                 {FEUD_DATE, Decide::Option, 0, "the request after turn 195: go along"},
                 {FEUD_DATE, Decide::Option, 0, STAND_ASIDE},
                 {LAST_TURN, Decide::Option, 1, "the farewell's offer of the other way: taken"},
                 {LAST_TURN, Decide::Option, 0, "asked again: the first answer, keeping to it"},
             })
            insert_by_date(p.decisions, d);
        insert_by_date(p.episodes, FEUD);
        insert_by_date(p.outcomes, EpisodeOutcome{FEUD_DATE,
                                                  FEUD_FLAG,
                                                  ASIDE,
                                                  "the feud after turn 195: stood aside",
                                                  {FIRST_FIGHT_WON, STOOD_ASIDE}});
        // The feud's lines before the farewell's; route 1's calendar's end without the offer
        // gives way to the offer taken: the question of the way, asked again, and the parting
        // line.
        std::erase_if(p.lines_heard, [](s32 line) {
            return line == NO_OFFER || line == DEPARTURE || line == DEPARTURE_END ||
                   line == CLOSING_RUN_END;
        });
        const auto farewell = std::find(p.lines_heard.begin(), p.lines_heard.end(), FAREWELL);
        p.lines_heard.insert(farewell,
                             {FEUD_SET, FEUD_INTRO, FIRST_FIGHT_WON, STOOD_ASIDE, ASIDE_OUTRO});
        for (s32 line : {OFFER, ASKED_AGAIN, PARTING}) p.lines_heard.push_back(line);
        p.route = 2;
        std::erase_if(p.meetings, [](const Meeting& m) { return m.date == LAST_TURN; });
        insert_by_date(p.meetings, first_fight());
        p.meetings.push_back({LAST_TURN, "the calendar's end: the farewell's bout"});
        p.book = book();
        return p;
    }();
    return feud;
}

namespace {

// The feud calendar from the feud's date to the first dashboard after it, without the newcomers'
// question, the feud's outcome and its lines after the fight begins.
Plan the_feud_alone(const char* name) {
    Plan p = feud_plan();
    p.name = name;
    p.stop_date = FEUD_DATE + 3; // the feud takes three turns
    std::erase_if(p.decisions, [](const Decision& d) {
        return d.date == LAST_TURN ||
               (d.date == FEUD_DATE && std::strcmp(d.what, STAND_ASIDE) == 0);
    });
    std::erase_if(p.outcomes, [](const EpisodeOutcome& o) { return o.date >= FEUD_DATE; });
    std::erase_if(p.lines_heard, [](s32 line) {
        return line == STOOD_ASIDE || line == ASIDE_OUTRO || line == FIRST_FIGHT_WON ||
               line == FAREWELL || line == OFFER || line == ASKED_AGAIN || line == PARTING;
    });
    std::erase_if(p.meetings, [](const Meeting& m) { return m.date > FEUD_DATE; });
    std::erase_if(p.episodes, [](const Episode& e) { return e.date > FEUD_DATE; });
    p.route = 0;
    return p;
}

} // namespace

const Plan& feud_lost_plan() {
    static const Plan lost = [] {
        Plan p = the_feud_alone("feud-lost");
        p.outcomes.push_back({FEUD_DATE,
                              FEUD_FLAG,
                              LOST,
                              "the feud after turn 195: its first fight lost",
                              {FEUD_LOST_OUTRO}});
        p.lines_heard.push_back(FEUD_LOST_OUTRO);
        p.lose_from = FEUD_INTRO;
        // His companion may fight on after he has fallen and win the fight all the same: the player
        // closes the program and plays the feud's day again from the dashboard of its turn.
        p.retries.push_back(played_again_when_won(FEUD_LOST_PLAYS,
                                                  "the feud's first fight, to be lost", FEUD_DATE));
        return p;
    }();
    return lost;
}

const Plan& feud_won_plan() {
    static const Plan won = [] {
        Plan p = the_feud_alone("feud-won");
        p.decisions.push_back(
            {FEUD_DATE, Decide::Option, 1, "the newcomers' question: take them on"});
        p.outcomes.push_back({FEUD_DATE,
                              FEUD_FLAG,
                              WON,
                              "the feud after turn 195: both fights won",
                              {FIRST_FIGHT_WON, NEWCOMERS_BEATEN, LAST_FIGHT_WON}});
        for (s32 line : {FIRST_FIGHT_WON, NEWCOMERS_BEATEN, LAST_FIGHT_WON, WON_OUTRO})
            p.lines_heard.push_back(line);
        p.meetings.push_back({FEUD_DATE, "the feud's fight against the newcomers"});
        p.meetings.push_back({FEUD_DATE, "the feud's last fight, against the six"});
        return p;
    }();
    return won;
}
