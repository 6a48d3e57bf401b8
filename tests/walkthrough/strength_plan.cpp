// The walkthrough's strength calendar, a first version: the calendar toward route 1 as its plan
// plays it up to the contest after turn 75 (the senior sister's regard, every map episode, every
// answer and battle), then the turns of a player who wants the protagonist strong, in a round of
// nine: inner power twice over the first method (its level counts in every blow, skill 0 in the
// defence, and the breath every blow costs), the first art of the weapon list (its level and its
// skill; a weapon adds its power to the weapon arts' blows), the strike (attribute 2: the blow),
// the frame (attribute 3: the defence), three rests and an afternoon with the senior sister (the
// route's way keeps her regard); before each rest the market, for the smith's plain material when
// the stall has it. A training the top bar does not offer (the protagonist sick or injured) is a
// rest. On the calendar's last turn the player reads the character screen before the turn's rest;
// the run's report prints what it read and what the open world's save holds, on turn 235.
//
// The smith's course: its first visit after the contest (material, three recipes, the first recipe
// made at once), then the first recipe made again on the round's last day in place of its third
// rest, for skill 16 (a recipe whose material has run out is left).
//
// Not yet in it: the art of the pool-C meeting, the smith's later visits with the recipe of the
// weapon and the weapon worn, the cooking course's medicine.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include "calendar/recipe_screen.h"
#include "data/battle_tables.h"
#include "game/pick_screens.h"

#include <iterator>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

// The contest takes three turns; the strength round starts after it.
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3;
constexpr s32 WEAPON_LIST = 7;
// Pieces of the plain material bought at a visit to the market (the stall has ten at most).
constexpr s32 MATERIAL_BOUGHT = 10;
// The day of the round the first recipe is made on, once the smith's first visit has come (a rest
// until then).
constexpr s32 RECIPE_DAY = 8;
// Days the smith's first visit is tried on (a visit may find nothing).
constexpr s32 SMITH_DAYS = 6;

HubOrder or_rest(HubOrder order) {
    return or_else(std::move(order), rest());
}

HubOrder train(s32 exercise, const char* what) {
    HubOrder o = activity({1, exercise});
    o.what = what;
    return o;
}

// The training menu's sixth: inner power over the first method the protagonist knows (known list
// 0, picked on its grid).
HubOrder inner_power() {
    HubOrder o = train(5, "train inner power over the first method");
    o.grid = PICK_NAME_TEXT + ART_FIRST_ID;
    return o;
}

// The arts menu's sixth: the weapon list's (known list 7) first art, picked on its grid.
HubOrder weapon_art() {
    HubOrder o = activity({2, 5});
    o.what = "practise the weapon list's first art";
    o.grid = PICK_NAME_TEXT + 100 * WEAPON_LIST + ART_FIRST_ID;
    return o;
}

// The smith's course at place 0.3 (the outings menu's first place set): its first visit gives
// material and three recipes and opens the recipe screen at once, where the first recipe is made.
constexpr s32 SMITH_FIRST_VISIT = 56130, FIRST_RECIPE = RECIPE_FIRST_ID;
HubOrder smith_visit() {
    HubOrder o = activity({6, 0, 3});
    o.what = "a visit to the smith's course (place 0.3), the first recipe made";
    o.recipe = FIRST_RECIPE;
    return o;
}

std::vector<DashboardStep> days() {
    std::vector<DashboardStep> out;
    for (const DashboardStep& s : days_to(AFTER_THE_CONTEST - 1)) out.push_back(s);
    const HubOrder round[] = {or_rest(inner_power()),
                              or_rest(weapon_art()),
                              or_rest(train(2, "train the strike")),
                              rest(),
                              or_rest(inner_power()),
                              or_rest(train(3, "train the frame")),
                              rest(),
                              or_rest(sister()),
                              rest()};
    constexpr s32 ROUND = s32(std::size(round));
    for (s32 date = AFTER_THE_CONTEST; date < LAST_TURN; ++date) {
        const HubOrder& order = round[(date - AFTER_THE_CONTEST) % ROUND];
        // Before a rest, the market: the smith's plain material when the stall has it. While the
        // protagonist is sick the top bar offers no outings: the rest alone.
        if (order.what == "rest")
            out.push_back(
                {date,
                 date,
                 {or_else(market_buy(std::vector<s32>(MATERIAL_BOUGHT, RECIPE_MATERIAL_FIRST)),
                          order),
                  order}});
        else
            out.push_back({date, date, {order}});
    }
    // The first days after the contest: the smith's first visit, until it has come; then the
    // first recipe made again on the last day of the round, a rest otherwise.
    for (s32 date = AFTER_THE_CONTEST; date < AFTER_THE_CONTEST + SMITH_DAYS; ++date)
        out.push_back({date, date, {or_rest(smith_visit())}, SMITH_FIRST_VISIT});
    for (s32 date = AFTER_THE_CONTEST + RECIPE_DAY; date < LAST_TURN; date += ROUND)
        out.push_back({date, date, {or_rest(make_recipe(FIRST_RECIPE))}, 0, SMITH_FIRST_VISIT});
    out.push_back({LAST_TURN, LAST_TURN, {read_sheet(), rest()}});
    return out;
}

} // namespace

const Plan& strength_plan() {
    static const Plan plan = [] {
        Plan p = route1_plan();
        p.name = "strength";
        p.dashboard = days();
        // The two-track game of every recipe made: at the smith's first visit, then once a round
        // while the material lasts (a recipe without it is left, no game).
        p.meetings.push_back({AFTER_THE_CONTEST, "the recipes made: the two-track game", 0,
                              Minigame::Tracks, LAST_TURN - 1, 40});
        return p;
    }();
    return plan;
}
