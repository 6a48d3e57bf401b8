// The walkthrough's calendar that plays the quiz-maze contest to win it: route 1's calendar to the
// contest after turn 75, with the turns from date 36 on spent on strength. To the morning after
// turn 65 a round of three: an afternoon with the senior sister, inner power over the first
// method, another afternoon (the host lets the protagonist in at once, and gives the title with
// the prize, only when her regard is 80 or more; her afternoons spend no stamina, and this round
// brings it to 87..92); from then on inner power every day the stamina gauge allows. The contest
// is played to win (every question answered through the door its bubble names, the second place
// earned), then the final's two bouts, and the prize scene's first choice (the art). The run stops
// at the first dashboard after the contest.
//
// Measured (the balance tool's contest-final, 24 draws from the autosave of date 75): the
// protagonist wins the final only when the morning after turn 65 has given him its last fight
// (the closing scene's second battle, which comes only when the household's side loses the first
// without him, and which he wins): seed 0 then stood at hp 349 and won 18 of 24; seeds 1 and 2,
// without it, at hp 235 and 255, won none (nor the bout against the one ranked behind). Other
// rounds did worse: the weapon art on every other day after the morning (hp 215: 0 of 24), the
// body trained instead of inner power (hp 160: 0 of 24). Route 1's calendar (hp 184 at date 78)
// wins 0 of 24, the strength calendar at date 120 (hp 339) 24 of 24. Played, the run does not
// yet win the final on seeds 0-2 (seed 0 wins the bout behind and loses the first's; its morning
// fight after turn 65 was lost this time), so it is not among the test list's runs.
//
// What wins the final, measured on the same tool: medicines in the bag, and breath to pay for the
// art. A protagonist of hp 230 and mp 161 (the strength round from date 36 to the contest: 0 of
// 24) wins 24 of 24 with six medicines of 300 hp, 22..24 of 24 with five of 800, but only 2 of 24
// with three of 300 or of 600 and none with two of 800: the number of medicines counts more than
// what each heals (the first-ranked's bout takes five or six). Without the breath they do not
// help: hp 233 and mp 52 with six of 300 hp wins none (a blow short of the art's cost strikes
// weaker, and the rests that refill it give the foe his turns). The way to them is slow: the
// ingredient course (place 1.4, open from date 36 on, not before) teaches its medicine recipes
// (50, 54, 55, 57, 58, 59, 63) at its first final tests, which came on dates 60..72 with two of
// every three turns from date 36 spent there; cooking then makes one medicine a turn (the
// ingredients stay). Two turns of three on the course leave the senior sister's regard at 75..76
// on date 75, short of the 80 the contest asks for, and the protagonist untrained (mp 50..52):
// no round of the 39 turns from date 36 found so far gives the regard, the breath and six
// medicines together.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include "data/battle_tables.h"
#include "game/pick_screens.h"

#include <algorithm>

namespace {

using namespace calendar_parts;
using walkthrough::HubOrder;

constexpr s32 FIRST_TRAINING = 36, MORNING = 65;
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3; // the contest takes three turns
constexpr s32 INNER_POWER_COST = 100; // stamina (a spend that empties the gauge may injure)
// The host's lines: the results, the second place, the first place won; the launcher's success.
constexpr s32 RESULTS = 14030, SECOND_PLACE = 14032, FIRST_PLACE_WON = 14045;
constexpr s32 SUCCESS_FIRST = 14027, SUCCESS_SECOND = 14028, SUCCESS_LAST = 14029;

// The training menu's sixth: inner power over the first method the protagonist knows (known list
// 0, picked on its grid), given while the gauge shows more stamina than it spends; a rest
// otherwise, and when the top bar does not offer it (the protagonist sick or injured).
HubOrder inner_power() {
    HubOrder o = walkthrough::activity({1, 5});
    o.what = "train inner power over the first method";
    o.grid = PICK_NAME_TEXT + ART_FIRST_ID;
    return walkthrough::with_stamina_over(INNER_POWER_COST, walkthrough::or_rest(o),
                                          walkthrough::rest());
}

// From date 36 to the contest: her afternoon, inner power, her afternoon, to the morning; then
// inner power.
std::vector<DashboardStep> strength_days() {
    std::vector<DashboardStep> out;
    for (s32 date = FIRST_TRAINING; date < CONTEST_DATE; ++date) {
        const bool afternoon = date < MORNING && (date - FIRST_TRAINING) % 3 != 1;
        out.push_back({date, date, {afternoon ? walkthrough::or_rest(sister()) : inner_power()}});
    }
    out.push_back({CONTEST_DATE, AFTER_THE_CONTEST, {walkthrough::rest()}});
    return out;
}

} // namespace

const Plan& contest_won_plan() {
    static const Plan plan = [] {
        Plan p = route1_plan();
        p.name = "contest-won";
        std::erase_if(p.dashboard, [](const DashboardStep& d) { return d.from >= FIRST_TRAINING; });
        for (DashboardStep& d : p.dashboard) d.to = std::min(d.to, FIRST_TRAINING - 1);
        const std::vector<DashboardStep> days = strength_days();
        p.dashboard.insert(p.dashboard.end(), days.begin(), days.end());
        p.stop_date = AFTER_THE_CONTEST;
        p.stop_in_field_date = 0;
        p.route = 0;
        p.episodes = {morning_on_the_home_map(), contest_won()};
        p.outcomes = {{CONTEST_DATE,
                       96,
                       1,
                       "the contest after turn 75: every question right, the final won",
                       {SUCCESS_FIRST, SUCCESS_SECOND, SUCCESS_LAST}}};
        std::erase_if(p.decisions, [](const Decision& d) { return d.date > CONTEST_DATE; });
        p.decisions.push_back({CONTEST_DATE, Decide::Option, 0, "the prize: the art"});
        std::vector<s32> lines = lines_to_the_contest();
        for (s32 line : {14008, RESULTS, SECOND_PLACE, FIRST_PLACE_WON}) lines.push_back(line);
        p.lines_heard = lines;
        std::erase_if(p.meetings, [](const Meeting& m) { return m.date > CONTEST_DATE; });
        return p;
    }();
    return plan;
}
