// The walkthrough's calendar toward route 1: the opening as its own plan plays it, then, from
// date 36 on, a day at the dashboard the way a player who knows the game spends it, and the map
// episodes the calendar comes to: the morning on the home map after turn 65, the contest after
// turn 75, the city after turn 85, town A's day after turn 100, the deadline after turn 120, the
// table after turn 165 and the band's land after turn 233. The episode whose intro asks (after
// turn 135) is declined; those that ask for a regard the plan does not win (after turns 112 and
// 130) or for deeds it does not do (after turn 185) pass by, and those that outings and places
// schedule are never scheduled. After turn 234 the calendar's end offers no second way, the
// departure takes route 1 and the open world begins, where the game is saved on the map.
//
// At the table the protagonist takes the third way: he stands alone against both rivals (the
// fight's result changes nothing). Its mark is the one route 1's figure of map 251 answers with
// lines of its own; the regard it moves (persons 11 and 33, up and down by 20) is asked for by
// nothing later on this calendar. The strength calendar, which is this one with other turns,
// goes the same way.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/contest_won.h"
#include "tests/walkthrough/plan.h"

namespace {

using namespace calendar_parts;

// The events of the calendar, in the order they ask.
std::vector<Decision> decisions() {
    return decisions_with({
        {135, Decide::Option, 1, "the senior brother's errand: not this time"},
        {165, Decide::Option, TABLE_THIRD_ANSWER, "the table's question: the third way"},
    });
}

// The contest's maze, every question answered through the door its bubble names, takes 15 to 19
// minutes on most seeds: the host's line of the second place (on some the questions' draws take it
// to 20 minutes or more: the third place's line, and a bout more from there). The final is lost on
// most seeds: the protagonist this calendar trains by turn 75 loses to the one ranked first, on
// some seeds to the one behind him too, every time a bout is played again from a save on the
// contest ground. Chance does not decide it, so the contest is not played again. Yet on some seeds
// the game's draws let him win both bouts (a read of the character screen, which moves the draws,
// may turn that either way): the host names him first and asks which prize he takes. There the
// final is won as the contest's calendar wins it, the prize taken as the armour, which this
// calendar never puts on: the episode's outcome allows either, each told by its own lines.

// Route 1: the second way is never offered (the protagonist is marked by none of its deeds).
constexpr s32 ROUTE = 1;

} // namespace

const Plan& route1_plan() {
    static const Plan route1 = [] {
        // After the contest: the results after the maze, the second place its time earns, and
        // the bout lost (or the first place won, on the seeds whose final is won); after turn 112
        // the journey put off for want of the companion's regard; the visitor's quiz all right
        // before turn 117; the errand asked after turn 135; at the calendar's end the farewell, no
        // second way offered, the departure and its closing run.
        std::vector<s32> lines = lines_to_the_contest();
        for (s32 line : {CONTEST_OPENED, CONTEST_RESULTS, MAZE_SECOND_PLACE, FINAL_LOST,
                         JOURNEY_PUT_OFF, QUIZ_ALL_RIGHT, ERRAND_INTRO, FAREWELL, NO_OFFER,
                         DEPARTURE, DEPARTURE_END, CLOSING_RUN_END})
            lines.push_back(line);
        Plan p{
            "route1",
            opening_first_day(),
            days_to(LAST_TURN),
            decisions(),
            0,
            {morning_on_the_home_map(), contest_won(), city(), town_a(), deadline(), table(),
             band(), open_world_save()},
            {contest_final_lost_or_won(),
             outcomes::CITY_TRIALS_NOT_TAKEN,
             outcomes::TOWN_A_NO_GIFT,
             outcomes::DEADLINE_CLOSED_BY_THE_CLOCK,
             {TABLE_DATE,
              TABLE_FLAG,
              TABLE_THIRD_WAY,
              "the table after turn 165: the third way",
              {TABLE_THIRD_FIGHT_OVER}},
             {BAND_DATE, BAND_FLAG, BAND_FOUGHT_THROUGH,
              "the band's land after turn 233: fought through"}},
            OPEN_WORLD_DATE,
            lines,
            ROUTE,
        };
        p.heard_or = maze_place_heard();
        p.heard_or[FINAL_LOST] = {FIRST_PLACE_WON};
        p.book = {contest_prize_armour_when_won()};
        p.earned = days_earned(CONTEST_DATE + 3);
        p.meetings = battles_with({{LAST_TURN,
                                    "the calendar's end: the farewell's bout and the "
                                    "departure's fight",
                                    2}});
        return p;
    }();
    return route1;
}
