// The walkthrough's calendar that wins the quiz-maze contest after turn 75: route 1's calendar,
// its turns spent as a player who wants the final won spends them. What the final asks, measured
// with the balance tool's contest-final (24 draws from the autosave of date 75): breath to pay for
// the art again and again, and medicines to outlast the first-ranked: without medicine or with
// too little breath he loses (a blow short of the art's cost strikes weaker, and the rests that
// refill it give the foe his turns), and the number of medicines counts more than what each heals.
//
// So the turns, from the checkpoint of date 1:
// - dates 11..31, the opening's plain rests: inner power over the first method and an afternoon
//   with the senior sister by turns, then inner power to date 35 (the gauge allows it every
//   turn); the afternoons spend no stamina, and the host lets the protagonist in at once (and gives
//   title 61 with the prize) only when her regard is 80 or more;
// - dates 36..74: the market for the ingredients of the medicines, then six more afternoons spread
//   evenly and, on the other turns, a medicine cooked when a recipe's ingredients are held and the
//   gauge allows it, else the ingredient course (place 1.4, open from date 36 on: its final tests
//   teach the recipes; then a medicine a turn, the ingredients kept);
// - the contest: every question answered right (the second place, 15..19 minutes), the final's two
//   bouts fought by the fight policy, the prize's second choice (item 1476, the armour of the
//   highest guard). A final lost (the host's line 14042) is played again from the dashboard of
//   turn 75: the program closed before the next turn's start saves over its autosave, and that
//   autosave loaded (a game saved on the contest ground would only resume the episode, and a
//   resumed episode gives no title 61).
//
// The strength calendar goes on from this one's dashboard after the contest (route 1's calendar
// to its end, with this calendar's turns to the contest: contest_won_calendar), as a player who
// wants the protagonist strong first wins what the contest gives.
//
// The turns before date 36 are needed: from date 36 alone no round was found that gives the
// regard, the breath and the medicines together (the recipes come late, the regard stays under
// 80), and the strength calendar's round from date 36, without medicine, mostly loses the final.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/contest_won.h"
#include "tests/walkthrough/plan.h"

#include "data/battle_tables.h"
#include "game/pick_screens.h"

#include <algorithm>
#include <set>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

// The first of the opening's rest days given to training; the last date of the afternoons among
// them; the first date after the opening.
constexpr s32 EARLY_TRAINING = 11, EARLY_SISTER_UNTIL = 32, FIRST_TRAINING = 36;
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3;    // the contest takes three turns
constexpr s32 INNER_POWER_COST = 100, COOK_COST = 100; // stamina (emptying the gauge may injure)
// The place the maze gives between the results and the first place won (14031 + place) goes by its
// minutes, which the questions' draws move: second on most seeds, third on some, with one bout more
// to climb.
// The plays of the final in all from the dashboard of turn 75. A protagonist the calendar trained
// wins it at once or not from that dashboard (where a seed lost the first bout, more plays never
// won it, nor did the maze kept to the left-hand door, climbing place by place). Three plays leave
// chance a margin, and a weaker protagonist (a fault of the game) goes back after three and fails
// there.
constexpr s32 FINAL_PLAYS = 3;
// The prize's second choice, the armour: the protagonist trained for strength wears it from the
// contest on.
// Afternoons with the senior sister from date 36 to the contest, spread evenly over the turns.
constexpr s32 SISTER_AFTERNOONS = 6;

// The ingredient course at place 1.4 (no stamina spent), a rest once its place has closed.
HubOrder course() {
    HubOrder o = activity(place_path(places::INGREDIENT_COURSE));
    o.what = "a visit to the ingredient course (place 1.4)";
    return or_rest(o);
}

// A medicine cooked when the gauge allows it, the course has taught a recipe and the bag's last
// count holds its ingredients (the best hp medicine: 1253, 1263, 1257, 1250; the ingredients
// stay), else the course. Cooking with none at hand spends the turn on nothing: a player who has
// not seen the market offer an ingredient keeps learning recipes instead (a recipe may be known
// many turns before the market first offers its ingredient).
HubOrder cook_or_course() {
    const std::vector<s32> recipes = {53, 63, 57, 50};
    std::vector<s32> taught;
    for (const s32 r : recipes) taught.push_back(recipe_taught(r));
    return with_stamina_over(COOK_COST, cook_when_held(recipes, taught, course()), course());
}

// From date 36 to the contest: the market (it spends no turn), then the senior sister's
// afternoons spread evenly over the turns, a medicine cooked or the course on the others.
std::vector<DashboardStep> course_days() {
    std::vector<DashboardStep> out;
    const HubOrder market = market_buy({}, MEDICINE_INGREDIENTS);
    const std::set<s32> kinds(MEDICINE_INGREDIENTS.begin(), MEDICINE_INGREDIENTS.end());
    const HubOrder count = count_items({kinds.begin(), kinds.end()});
    for (s32 date = FIRST_TRAINING; date < CONTEST_DATE; ++date) {
        const s32 turn = date - FIRST_TRAINING, turns = CONTEST_DATE - FIRST_TRAINING;
        const bool afternoon =
            (turn + 1) * SISTER_AFTERNOONS / turns > turn * SISTER_AFTERNOONS / turns;
        if (afternoon) {
            out.push_back({date, date, {or_else(market, or_rest(sister())), or_rest(sister())}});
            continue;
        }
        // The bag counted after the market's deal, for the choice between cooking and the course.
        const HubOrder order = cook_or_course();
        out.push_back({date, date, {or_else(market, order), count, order}});
    }
    out.push_back({CONTEST_DATE, AFTER_THE_CONTEST, {rest()}});
    return out;
}

} // namespace

// The opening's plain rests from date 11 on given to inner power and the senior sister's
// afternoons by turns (to date 31; inner power alone after it); the other days as they were.
std::vector<DashboardStep> opening_rests_trained(const std::vector<DashboardStep>& days) {
    std::vector<DashboardStep> out;
    for (const DashboardStep& d : days) {
        const bool plain_rest = d.orders.size() == 1 && d.orders[0].what == rest().what &&
                                d.until_said == 0 && d.after_said == 0;
        if (!plain_rest || d.to < EARLY_TRAINING) {
            out.push_back(d);
            continue;
        }
        for (s32 date = d.from; date <= d.to; ++date)
            out.push_back({date,
                           date,
                           {date < EARLY_TRAINING ? rest()
                            : (date - EARLY_TRAINING) % 2 && date < EARLY_SISTER_UNTIL
                                ? or_rest(sister())
                                : inner_power(INNER_POWER_COST)}});
    }
    return out;
}

// The prize's choice after turn 75 among the decisions in date order.
std::vector<Decision> contest_prize_taken(const std::vector<Decision>& decisions) {
    std::vector<Decision> out = decisions;
    out.insert(
        std::find_if(out.begin(), out.end(),
                     [](const Decision& d) { return d.date > CONTEST_DATE; }),
        {CONTEST_DATE, Decide::Option, PRIZE_ARMOUR_OPTION, "the prize: the armour (item 1476)"});
    return out;
}

Plan contest_won_calendar() {
    Plan p = route1_plan();
    p.name = "contest-won";
    std::erase_if(p.dashboard, [](const DashboardStep& d) { return d.from >= FIRST_TRAINING; });
    for (DashboardStep& d : p.dashboard) d.to = std::min(d.to, FIRST_TRAINING - 1);
    p.dashboard = opening_rests_trained(p.dashboard);
    const std::vector<DashboardStep> days = course_days();
    p.dashboard.insert(p.dashboard.end(), days.begin(), days.end());
    for (Episode& e : p.episodes)
        if (e.date == CONTEST_DATE) e = contest_won();
    for (EpisodeOutcome& o : p.outcomes)
        if (o.date == CONTEST_DATE)
            o = {CONTEST_DATE,
                 CONTEST_FLAG,
                 CONTEST_WON,
                 "the contest after turn 75: every question right, the final won",
                 {SUCCESS_FIRST, SUCCESS_SECOND, SUCCESS_LAST}};
    // The prize is a decision of this calendar (its final is won on every seed), not the book's.
    p.decisions = contest_prize_taken(p.decisions);
    std::erase_if(p.book, [](const Answer& a) { return a.asked == PRIZE_ASKED; });
    // Route 1's lines with the final won: the results, then the first place instead of the place
    // the maze earns and the bout lost.
    std::vector<s32> lines;
    p.heard_or.clear();
    for (const s32 line : p.lines_heard) {
        if (line == MAZE_SECOND_PLACE || line == FINAL_LOST) continue;
        lines.push_back(line);
        if (line == CONTEST_RESULTS) lines.push_back(FIRST_PLACE_WON);
    }
    p.lines_heard = lines;
    p.meetings.push_back({.date = FIRST_TRAINING,
                          .what = "the ingredient course: spot questions",
                          .count = 0,
                          .game = Minigame::Spot,
                          .until = CONTEST_DATE - 1,
                          .at_most = 200});
    p.meetings.push_back({.date = FIRST_TRAINING,
                          .what = "the ingredient course: symbol screens",
                          .count = 0,
                          .game = Minigame::Symbols,
                          .until = CONTEST_DATE - 1,
                          .at_most = 100});
    p.retries.push_back(contest_final_played_again(FINAL_PLAYS));
    return p;
}

namespace {

// The run's own calendar: the calendar to the contest and no further.
Plan contest_won_run() {
    Plan p = contest_won_calendar();
    p.stop_date = AFTER_THE_CONTEST;
    p.stop_in_field_date = 0;
    p.route = 0;
    std::erase_if(p.episodes, [](const Episode& e) { return e.date > CONTEST_DATE; });
    std::erase_if(p.outcomes, [](const EpisodeOutcome& o) { return o.date > CONTEST_DATE; });
    std::erase_if(p.decisions, [](const Decision& d) { return d.date > CONTEST_DATE; });
    // Its lines end with the first place won.
    const auto won = std::find(p.lines_heard.begin(), p.lines_heard.end(), FIRST_PLACE_WON);
    if (won != p.lines_heard.end()) p.lines_heard.erase(won + 1, p.lines_heard.end());
    std::erase_if(p.meetings, [](const Meeting& m) { return m.date > CONTEST_DATE; });
    return p;
}

// The same gone back to the dashboard of the course's first turn after the final's plays all
// lost: the course days played again, the market's stall, the course's visits and the cooking
// drawn anew (the course's lessons may be drawn so late that no medicine is cooked by the contest,
// and the final is then lost in every play).
const Plan& contest_won_again_plan() {
    static const Plan plan = [] {
        Plan p = contest_won_run();
        p.name = "contest-won, its course days played again from turn 36";
        return p;
    }();
    return plan;
}

} // namespace

const Plan& contest_won_plan() {
    static const Plan plan = [] {
        Plan p = contest_won_run();
        for (Retry& r : p.retries) {
            if (r.lost != contest_final_played_again(FINAL_PLAYS).lost) continue;
            r.back_to = FIRST_TRAINING;
            r.then = contest_won_again_plan;
        }
        return p;
    }();
    return plan;
}
