// The walkthrough's calendar that earns person 200's mark, the one the yearly visits leave when he
// comes before turn 231: his regard at 90 or more and the camps' quarrel after turn 185 ended on
// its first finale with the second answer (story flag 70). The visit marks the protagonist (story
// flag 69); as the only mark, it chooses the epilogue's last slide after the tournament won.
//
// What the quarrel asks for: its launcher opens the way beside person 200 (the first variant) only
// to a player who refused person 118's request after turn 179, which he makes only at regard 70 or
// more (or who saw the pair's scene after turn 168, which needs person 200 met as well); the way's
// first finale is three fights beside person 200 and the companion picked (the first two against
// four, the last against one), which route 1's plain calendar loses every time (sides-200) and the
// strength calendar's protagonist of turn 180 wins (the balance tool, beside person 200 alone). So
// this is the strength calendar, with person 118 met where a strong player meets him on the way:
// among the contestants of the contest after turn 75, talked to before the host opens it (regard
// 50); kept company with on the fourteen turns after the sparring's lessons are due (to some 76:
// keeping company gives 3 below 60, 2 below 70, then 1; the visit is an outing, and the turn's
// training follows it). After turn 179 he is refused; after turn 185 the other camp's cause is
// taken up with person 11 picked (at 70 since the table's third way), and on map 63 person 112's
// journey is refused (his first question heard out, the second answered no), the guide followed
// from map 64 back to map 63 and the first finale won; its question takes the second answer (person
// 200's regard +100). The visit before turn 231 follows by itself. The calendar goes on as the
// strength calendar's, to route 1's open world, where its endings' walk earns the tournament
// (endings_plan.cpp).
//
// It goes on from contest-won's dashboard of turn 75, the last the two calendars share: the
// meeting is the contest's (the journeys that meet person 118 elsewhere come only before turn 75
// and would take the turns the contest is won with), so no later checkpoint of the strength
// calendar holds him met. The endings go on from its open world's save as the plain strength
// calendar's do: the lost tournament's walk earns the deeds and saves on day 30, and the won
// tournament goes on from there.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/camps_way.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>

namespace {

using namespace calendar_parts;
using namespace camps_way;
using walkthrough::HubOrder;

constexpr s32 COMPANION = 11;
// Person 118 among the contestants on the contest ground, and the first line of his talk to a
// stranger (he is met there).
constexpr Target CONTESTANT_118 = {2045}; // a person
constexpr s32 MET_AT_THE_CONTEST = 13890;
// The turns kept with him: after the sparring's lessons are due and before the table.
constexpr s32 VISITS_FROM = 151, VISITS_TO = 164;

// After the first finale's first fight its first line, and the last of the second answer.
constexpr s32 FIRST_FIGHT_WON = 57530, SECOND_ANSWER = 57578, SECOND_ANSWER_OVER = 57599;
// The answers: person 118's request (the second: no), the other camp's cause (taken up).
constexpr s32 REFUSE_118 = 57271, TAKE_IT_UP = 57298;
// Person 200's visit before turn 231; how many plays a lost fight of the finale may take (the
// trained protagonist mostly wins it at once).
constexpr s32 VISIT_200 = 26376, PLAYS = 3;
// The quarrel's flag once the first finale is won.
constexpr s32 FIRST_FINALE_WON = 1;

const Episode& with_the_guide() {
    static const Episode e = [] {
        Episode e = {SIDES_DATE,
                     "the camps' quarrel after turn 185, beside person 200 by the guide's way",
                     guides_way()};
        e.steps.insert(
            e.steps.end(),
            {
                {"east to below the finale's mark", Walk::GoTo, BELOW_THE_FIRST_FINALE,
                 Until::There},
                {"save the game on the map, before the finale", Walk::Save, {}, Until::Saved},
                {"stand below it (a game loaded here stands still first)", Walk::GoTo,
                 BELOW_THE_FIRST_FINALE, Until::There},
                // The mark sets the first fight off at once, and the finale runs on by itself to
                // the episode's end: the field is not the player's again before the dashboard.
                {"onto it: the three fights, the talk between them, the question, the visitor's "
                 "scene and the episode's end",
                 Walk::HoldToward, FIRST_FINALE, Until::Dashboard},
            });
        return e;
    }();
    return e;
}

} // namespace

const Plan& mark_200_plan() {
    static const Plan mark = [] {
        Plan p = strength_plan();
        p.name = "mark-200";
        // The contest: person 118 talked to first.
        for (Episode& e : p.episodes)
            if (e.date == CONTEST_DATE)
                e.steps.insert(e.steps.begin(), {"talk to person 118 among the contestants first",
                                                 Walk::TalkTo, CONTESTANT_118, Until::SaidAgain});
        // His company on the turns from VISITS_FROM (the day's order when he cannot come), and
        // the picker's person given with every order of the quarrel's date (the picker comes
        // after the turn's order).
        for (DashboardStep& s : p.dashboard)
            if (s.from == SIDES_DATE && s.to == SIDES_DATE)
                for (HubOrder& o : s.orders) o = with_picked(o, COMPANION);
        std::vector<DashboardStep> visits;
        for (const DashboardStep& s : p.dashboard) {
            if (s.from != s.to || s.from < VISITS_FROM || s.from > VISITS_TO) continue;
            const HubOrder& order = s.orders.back();
            visits.push_back(
                {s.from,
                 s.to,
                 {walkthrough::or_else(walkthrough::companion_visit(STRANGER), order), order},
                 0,
                 MET_AT_THE_CONTEST});
        }
        p.dashboard.insert(p.dashboard.end(), visits.begin(), visits.end());
        for (const Decision& d : std::vector<Decision>{
                 {QUESTION_DATE, Decide::Saying, REFUSE_118, "person 118's request: no"},
                 {SIDES_DATE, Decide::Saying, TAKE_IT_UP, "the other camp's cause: take it up"},
                 {SIDES_DATE, Decide::Saying, HEAR_112, "person 112's journey: hear him out"},
                 {SIDES_DATE, Decide::Saying, NO_JOURNEY, "asked again: no journey"},
                 {SIDES_DATE, Decide::Saying, SECOND_ANSWER,
                  "the first finale's question: the second answer"},
             })
            insert_by_date(p.decisions, d);
        insert_by_date(p.episodes, with_the_guide());
        insert_by_date(p.outcomes,
                       EpisodeOutcome{SIDES_DATE,
                                      OUTCOME_200,
                                      FIRST_FINALE_WON,
                                      "the camps' quarrel after turn 185: the first finale won",
                                      {FIRST_FIGHT_WON, SECOND_ANSWER_OVER}});
        insert_by_date(p.meetings,
                       Meeting{SIDES_DATE, "the first finale's three fights beside person 200", 3});
        const auto farewell = std::find(p.lines_heard.begin(), p.lines_heard.end(), FAREWELL);
        p.lines_heard.insert(farewell,
                             {SIDED_AGAINST, ASKED, MEETING_BEGINS, REFUSED, GUIDE_TALKS,
                              FINALE_SHOWN, FIRST_FIGHT_WON, SECOND_ANSWER_OVER, VISIT_200});
        // A fight of the finale lost by chance is played again from the map's save before it.
        p.retries.push_back({LOST_BESIDE_200, 1, PLAYS, "the first finale beside person 200"});
        return p;
    }();
    return mark;
}
