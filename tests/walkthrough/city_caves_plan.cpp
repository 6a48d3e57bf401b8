// The city-caves calendar: the opening as its own plan plays it, then from date 36 to the city
// after turn 85 every turn spent on strength as the strength calendar spends them (inner power,
// the weapon art, the senior sister's afternoon, the ingredient course's medicines, the smith's
// weapon), with the map episodes on the way as route 1's calendar meets them (the senior sister's
// regard does not take the protagonist along to the contest). In the city no trial is taken: the
// day is played from the city's gate through the two errands, the chain of trades and the fishing
// contest (its rod and bait bought at the market on the way; played again until its prize is won)
// into the caves: the ambush of map 160 (battle 36, the two companions beside the protagonist)
// won, the picture room answered, the ambush of map 161 (battle 37) won, the contest's prize, the
// family's item and the trades' end put on the three pedestals, which open the way on to map 172,
// whose ambush (battle 38) is won, its placement board solved, the ambush of map 162 (battle 39)
// won, and the caves' exit, whose scene ends the day: story flag 98 at 1 and the outro of the caves
// won. The walk ends at the dashboard after the city (date 88).
//
// The protagonist of turn 85 this calendar makes wins the caves' four ambushes in most draws (the
// balance tool's city-ambushes measures them), the first two of them in most; a lost ambush is
// played again from the game saved on the map before it.
//
// No medicine 1250 is carried into the caves (as sides-118 does): the turns the course and the
// cooking take leave a weaker protagonist with few medicines at the city, the first ambush uses
// them up, and the ambushes are lost more often than without them (the tuning history of
// docs/balance.md).

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/city_played.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>
#include <cstdint>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

constexpr s32 FIRST_TRAINED = 36;
// The city takes three turns.
constexpr s32 AFTER_THE_CITY = CITY_DATE + 3;
// The outro of the day the caves were won in (the exit reached).
constexpr s32 CAVES_WON_BEGINS = 14511, CAVES_WON_ENDS = 14512;
constexpr s32 SPARRING_MAX = 20;
// An ambush lost (CAVES_LOST_BEGINS): chance decides the fight, which is played again from the game
// saved on map 165 before it, up to twice the most plays any of the seeds 0-24 has taken.
constexpr s32 MAP_SAVE_SLOT = 1, PLAYS = 16;

// The fishing contest's rod (the market's rods of the cheapest three, one of each at most) and its
// bait, bought at the market on the days it is visited, as the market offers them.
constexpr s32 RODS[] = {items::FIRST_ROD, items::SECOND_ROD, items::THIRD_ROD};
constexpr s32 BAITS_HELD = 40, CONTEST_PLAYS = 6;

void add_to_the_market(HubOrder& o) {
    const std::vector<s32> market = {menus::OUTINGS, buttons::MARKET};
    if (!o.uses_turn && o.hold_from != SIZE_MAX && o.path == market) {
        o.buy.insert(o.buy.end(), std::begin(RODS), std::end(RODS));
        o.buy.insert(o.buy.end(), size_t(BAITS_HELD), items::CHEAP_BAIT);
        o.what += ", a rod and bait";
    }
    for (HubOrder& other : o.otherwise) add_to_the_market(other);
}

void add_to_the_market(Plan& p) {
    for (DashboardStep& s : p.dashboard)
        if (s.from >= FIRST_TRAINED && s.to < CITY_DATE)
            for (HubOrder& o : s.orders) add_to_the_market(o);
}

} // namespace

const Plan& city_caves_plan() {
    static const Plan plan = [] {
        Plan p = strength_on(route1_plan(), "city-caves", FIRST_TRAINED, CITY_DATE);
        p.stop_date = AFTER_THE_CITY;
        std::erase_if(p.decisions, [](const Decision& d) { return d.date > CITY_DATE; });
        for (const Decision& d : city_played::decisions()) p.decisions.push_back(d);
        for (const Decision& d : city_played::caves_decisions()) p.decisions.push_back(d);
        // The senior sister's regard, won by one afternoon in nine, does not take the
        // protagonist along to the contest after turn 75: its bouts come without the maze.
        std::erase_if(p.episodes, [](const Episode& e) {
            return e.date >= CITY_DATE || e.date == CONTEST_DATE;
        });
        p.episodes.push_back({CITY_DATE,
                              "the day in the city after turn 85: the errands, the trades, the "
                              "fishing contest, the caves won",
                              city_played::caves_won()});
        std::erase_if(p.outcomes, [](const EpisodeOutcome& o) {
            return o.date >= CITY_DATE || o.date == CONTEST_DATE;
        });
        p.outcomes.push_back({CITY_DATE,
                              CAVES_FLAG,
                              CAVES_WON,
                              "the city after turn 85: the caves won and left by their exit",
                              {CAVES_WON_BEGINS, CAVES_WON_ENDS}});
        p.lines_heard = city_played::caves_won_lines();
        p.route = 0;
        // No contest's bouts; the senior sister's afternoons may bring a sparring bout.
        std::erase_if(p.meetings, [](const Meeting& m) {
            return m.date > CITY_DATE || (m.date == CONTEST_DATE && m.game == Minigame::None);
        });
        p.meetings.insert(p.meetings.begin(),
                          {.date = FIRST_TRAINED,
                           .what = "visits to the master's house: the sparring bouts they bring",
                           .count = 0,
                           .until = CITY_DATE - 1,
                           .at_most = SPARRING_MAX});
        p.meetings.push_back({CITY_DATE,
                              "the caves' four ambushes: battles 36 to 39, beside the companions, "
                              "won",
                              4});
        for (const Answer& a : city_played::caves_book()) p.book.push_back(a);
        p.meetings.push_back({.date = CITY_DATE,
                              .what = "the fishing contest: the bait catch, until the prize is won",
                              .game = Minigame::Bait,
                              .at_most = CONTEST_PLAYS});
        add_to_the_market(p);
        p.games.bait_for_the_fish = true;
        p.retries = {{CAVES_LOST_BEGINS, MAP_SAVE_SLOT, PLAYS, "the caves' ambushes"}};
        return p;
    }();
    return plan;
}
