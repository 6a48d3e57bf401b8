// The city-ambush calendar: route 3's calendar to the day in the city after turn 85, played as
// route 3 plays it (the trials passed, the ceremony, the two errands, the companions' talk on map
// 98), then on through map 165 into map 160, where an ambush falls on the player as he arrives: the
// two companions beside him against two of the three strongest generic fighters (battle 36). Route
// 3's protagonist of turn 85 wins it in some draws (the balance tool's city-ambushes measures
// them), so the battle is lost on purpose, which ends the day with the caves' loss: the launcher's
// outcome 2 and its outro, in place of the finale the day's close brings. The walk ends at the
// dashboard after the city (date 88).

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/city_played.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

// The plays of the city's day at most, when the ambush is won all the same: a second play has
// lost it wherever the first won it.
constexpr s32 AMBUSH_PLAYS = 3;

// Route 3's day in the city with its walk after the ceremony replaced by the walk into the
// ambush: the trials and the ceremony are the steps before the walk route 3 takes after it.
Episode city_into_the_ambush(const Plan& route) {
    const auto city = std::find_if(route.episodes.begin(), route.episodes.end(),
                                   [](const Episode& e) { return e.date == CITY_DATE; });
    const size_t after = city_played::after_the_ceremony().size() + 1; // and the day's close
    Episode e = {CITY_DATE, "the day in the city after turn 85, into the caves' ambush", {}};
    e.steps.assign(city->steps.begin(), city->steps.end() - std::ptrdiff_t(after));
    for (FieldStep& s : city_played::into_the_ambush()) e.steps.push_back(s);
    return e;
}

} // namespace

const Plan& city_ambush_plan() {
    static const Plan plan = [] {
        Plan p = city_played::route3_to_the_city("city-ambush");
        p.episodes.push_back(city_into_the_ambush(route3_plan()));
        p.outcomes.push_back({CITY_DATE, CAVES_FLAG, CAVES_LOST,
                              "the day in the city after turn 85: the caves' ambush lost",
                              city_played::caves_lost_lines()});
        // The city's lines, from the trials to the outro; the calendar's others are route 3's to
        // check.
        p.lines_heard = {ARTS_PASSED, TRIALS_PASSED, CEREMONY_BEGINS};
        const std::vector<s32> city = city_played::ambush_lines();
        p.lines_heard.insert(p.lines_heard.end(), city.begin(), city.end());
        const auto trials =
            std::find_if(p.meetings.begin(), p.meetings.end(), [](const Meeting& m) {
                return m.date == CITY_DATE && m.game == Minigame::TileSwap;
            });
        p.meetings.insert(trials + 1,
                          {CITY_DATE, "the caves' ambush on map 160: battle 36, beside the "
                                      "companions, lost"});
        // Route 3's protagonist of turn 85 wins the ambush in some draws: it is lost on purpose.
        // The companions may fight on and win after he has fallen: the day goes on as after a won
        // ambush, which this calendar does not play. The player then closes the program and plays
        // the city's day again from the dashboard of its turn, as the contest's final is played
        // again.
        p.lose_from = AMBUSH_FALLS;
        p.retries.push_back(played_again_when_won(
            AMBUSH_PLAYS, "the caves' ambush on map 160, to be lost", CITY_DATE));
        return p;
    }();
    return plan;
}
