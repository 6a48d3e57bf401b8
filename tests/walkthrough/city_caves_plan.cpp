// The city-caves calendar: the opening as its own plan plays it, then from date 36 to the city
// after turn 85 every turn spent on strength as the strength calendar spends them (inner power,
// the weapon art, the senior sister's afternoon, the ingredient course's medicines, the smith's
// weapon), with the map episodes on the way as route 1's calendar meets them (the senior sister's
// regard does not take the protagonist along to the contest). In the city no trial is taken: the
// day is played from the city's gate through the two errands and the chain of trades into the
// caves: the ambush of map 160 (battle 36, the two companions beside the protagonist) won, the
// picture room answered, the ambush of map 161 (battle 37) won, the family's item and the trades'
// end put on their pedestals, and back out to the city, which closes at 15:00. The third pedestal
// wants the fishing contest's prize, which this calendar does not win, so the way on stays shut.
// The walk ends at the dashboard after the city (date 88).
//
// The protagonist of turn 85 this calendar makes wins the caves' four ambushes in 10, 24, 16, 23
// and 13 of 24 draws on seeds 0-4 (the balance tool, city-ambushes), the first of them in most;
// a lost ambush is played again from the game saved on the map before it.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/city_played.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

constexpr s32 FIRST_TRAINED = 36;
// The city takes three turns.
constexpr s32 AFTER_THE_CITY = CITY_DATE + 3;
constexpr s32 CAVES_FLAG = 98;
constexpr s32 SPARRING_MAX = 20;
// The ambush lost: the first line of the outro of the day the caves were lost in. Chance decides
// the fight: it is played again from the game saved on map 165 before it.
constexpr s32 CAVES_LOST = 14504, MAP_SAVE_SLOT = 1, PLAYS = 8;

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
                              "caves' first two ambushes won",
                              city_played::two_ambushes_won()});
        std::erase_if(p.outcomes, [](const EpisodeOutcome& o) {
            return o.date >= CITY_DATE || o.date == CONTEST_DATE;
        });
        p.outcomes.push_back({CITY_DATE,
                              CAVES_FLAG,
                              0,
                              "the city after turn 85: two ambushes won, closed at 15:00",
                              {CITY_CLOSED}});
        p.lines_heard = city_played::two_ambushes_won_lines();
        p.route = 0;
        // No contest's bouts; the senior sister's afternoons may bring a sparring bout.
        std::erase_if(p.meetings, [](const Meeting& m) {
            return m.date > CITY_DATE || (m.date == CONTEST_DATE && m.game == Minigame::None);
        });
        p.meetings.insert(p.meetings.begin(),
                          {FIRST_TRAINED,
                           "visits to the master's house: the sparring bouts they bring", 0,
                           Minigame::None, CITY_DATE - 1, SPARRING_MAX});
        p.meetings.push_back({CITY_DATE,
                              "the caves' ambushes on maps 160 and 161: battles 36 and 37, "
                              "beside the companions, won",
                              2});
        p.retries = {{CAVES_LOST, MAP_SAVE_SLOT, PLAYS, "the caves' ambushes"}};
        return p;
    }();
    return plan;
}
