// The dice-morning calendar: route 1's calendar from its start to the morning on the home map
// after turn 65, where the protagonist first steps into the contest hall (map 16) and sits at the
// contest master's dice table: a few bets on big at the plain table's stake, read off the table
// as he plays, then the morning as the calendars walk it. The walk ends at the dashboard of date
// 66, where the launcher's file after the morning shows what the bets left.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>

namespace {

using calendar_parts::MORNING_DATE;

// The home map's door to the contest hall, the hall's door out, and the master (his line before
// the table: "a game?").
using walkthrough::ways::TO_THE_CONTEST_HALL;
constexpr Target OUT_OF_THE_HALL = {-1, 320, 460};
using walkthrough::maps::CONTEST_HALL, walkthrough::maps::HOME_REGION;
using walkthrough::persons::MASTER;
constexpr s32 MASTERS_OFFER = 10223;
// Bets placed at the table before the player leaves it.
constexpr s32 BETS = 6;

// The morning: the opening, then the hall and its dice table, then the calendars' walk of the
// morning from the leader's bout on.
Episode morning_with_the_dice() {
    const Episode& morning = morning_on_the_home_map();
    Episode e = {MORNING_DATE, "the morning on the home map, with the contest master's dice", {}};
    e.steps.push_back(morning.steps.front());
    const std::vector<FieldStep> dice = {
        {"to the contest hall's door", Walk::Enter, TO_THE_CONTEST_HALL, Until::OnMap,
         CONTEST_HALL},
        {"the contest master: his dice table, a few bets on big", Walk::TalkTo, MASTER,
         Until::Played},
        {"out of the hall", Walk::Enter, OUT_OF_THE_HALL, Until::OnMap, HOME_REGION},
    };
    e.steps.insert(e.steps.end(), dice.begin(), dice.end());
    e.steps.insert(e.steps.end(), morning.steps.begin() + 1, morning.steps.end());
    return e;
}

} // namespace

const Plan& dice_morning_plan() {
    static const Plan plan = [] {
        Plan p = route1_plan();
        p.name = "dice-morning";
        p.stop_date = MORNING_DATE + 1;
        std::erase_if(p.dashboard, [](const DashboardStep& s) { return s.from > MORNING_DATE; });
        for (DashboardStep& s : p.dashboard) s.to = std::min(s.to, MORNING_DATE);
        std::erase_if(p.decisions, [](const Decision& d) { return d.date > MORNING_DATE; });
        p.episodes = {morning_with_the_dice()};
        std::erase_if(p.outcomes, [](const EpisodeOutcome& o) { return o.date > MORNING_DATE; });
        // The master's offer is the line the run must hear; the calendar's other lines are its
        // longer runs' to check.
        p.lines_heard = {MASTERS_OFFER};
        p.route = 0;
        std::erase_if(p.meetings, [](const Meeting& m) { return m.date > MORNING_DATE; });
        auto morning = std::find_if(p.meetings.begin(), p.meetings.end(),
                                    [](const Meeting& m) { return m.date == MORNING_DATE; });
        p.meetings.insert(morning,
                          {MORNING_DATE, "the contest master's dice table", 1, Minigame::Dice});
        p.games.dice_bets = BETS;
        return p;
    }();
    return plan;
}
