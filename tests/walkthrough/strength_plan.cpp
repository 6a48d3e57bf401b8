// The walkthrough's strength calendar: the calendar toward route 1 (every map episode, every answer
// and battle) with the contest-won calendar's turns up to the contest after turn 75, whose final it
// wins and whose prize it takes as armour 1476 (guard 70, put on at the next turn), then the turns
// of a player who wants the protagonist strong and carrying medicines, in a round of nine: inner
// power twice over the first method (its level counts in every blow, skill 0 in the defence, and
// the breath every blow costs grows with it), the body and footwork once each (attributes 0 and 4,
// which with attribute 1 weigh most in his hit points), an art of the weapon list once (its level
// scales every blow, up to 120 % at 100; its skill counts in the blow), an afternoon with the
// senior sister (skill 21: the rest in a fight; the route's way keeps her regard), and three days
// for the ingredient course at place 1.4 while it lasts, then for cooking its best medicine. Each
// training (and each cooking) is given only while the dashboard's stamina gauge shows more stamina
// than it spends (an emptied gauge may end in an injury); a rest otherwise, and when the top bar
// does not offer it (the protagonist sick or injured). Every day
// starts at the market, for the smith's plain material when the stall has it and for the
// ingredients of the medicines not yet held. The same turns with a fourth course day in place of
// the second inner power make the strength-route2 calendar on route 2's way, whose saved games
// route 2's won ending goes on from, and the strength-route3 calendar on route 3's. Route 2's
// fights follow each other with few heals, and its ending is won by the medicines carried in,
// which the fourth course day cooks at the cost of some hit points and breath.
//
// The weapon list's art is its second (art 351: power 90, where the first has 57) once the sparring
// of the master's house has taught it. From turn 80, when its lessons begin, every day of the round
// but the senior sister's (and but the dates of the route's own battles) goes to a visit there
// until the second lesson: a visit brings the sparring nine times in ten, half of those a bout the
// protagonist passes, and with her regard at 80 or more the first passed sparring teaches the
// bare-handed art chosen at turn 21, the second art 351, within a few visits; a run without it by
// date 150 fails there. The first art, not practised before the lesson, stays at level 0, so the
// battle picks art 351 from its first practice on; the run checks on the character screen of the
// last turn that it stands above the first. Against harder foes (the balance tool) the second art
// wins about as much as the first would; giving it the round's second inner power too costs more
// hit points and breath than the art gains.
//
// Town A's day after turn 100 (route 1's way only) is played with the northern chase and its duel
// on map 190 (town_a_chase.cpp), which the protagonist trained this way wins.
//
// The round gives the body and footwork their turns beside inner power and the course: against
// foes whose arts hit three times as hard (the balance tool, --roster-arts 300) a round of inner
// power and course days alone, with more breath and medicines but weaker attributes, won the
// trial and the tournament less often, and one course day less cooked too few medicines.
//
// The smith's course: its first visit after the contest (material, three recipes, the first recipe
// made at once); the first recipe made again on the round's last day, for skill 16, until the
// course's second visit (tried on the round's first day once skill 16 may be 40) teaches the
// recipe of a weapon of the weapon list's kind (1463, power 6), which is then made on those days to
// date 150. On the calendar's last turn the weapon is worn when it was made, and the player reads
// the character screen before the turn's rest; the run's report prints what it read and what the
// open world's save holds on turn 235 (arts, equipment, the medicines and weapons in the bag).
//
// Not in it: the weapons of the lists the protagonist knows no art of (the smith's 1403 needs one
// of list 5), the smith's last recipe (its rare materials come too seldom to the market) and the
// art of the pool-C meeting.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"
#include "tests/walkthrough/town_a_chase.h"

#include "calendar/recipe_screen.h"
#include "data/battle_tables.h"
#include "game/pick_screens.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

// The contest takes three turns; the strength round starts after it.
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3;
// Pieces of the plain material bought at a visit to the market (the stall has ten at most).
constexpr s32 MATERIAL_BOUGHT = 10;
// Every this many days a recipe is made (no stamina spent), once the smith's first visit has
// come.
constexpr s32 RECIPE_EVERY = 9;
// Days the smith's first visit is tried on (a visit may find nothing).
constexpr s32 SMITH_DAYS = 6;
// The stamina each training spends (a spend that empties the gauge may end in an injury); the body
// and footwork are given at the art's.
constexpr s32 INNER_POWER_COST = 100, ART_COST = 150, BODY_COST = 150;

// A training given while the gauge shows more stamina than it spends, a rest otherwise (and a
// rest when the top bar does not offer it: the protagonist sick or injured).
HubOrder gated(s32 cost, HubOrder order) {
    return with_stamina_over(cost, or_rest(std::move(order)), rest());
}

// An art of the weapon list (known list 7), picked on its grid.
constexpr const char* SECOND_ART_PRACTICE = "practise the weapon list's second art";
HubOrder weapon_art(s32 art) {
    HubOrder o = activity({menus::ARTS, buttons::art_list(STRENGTH_ART_LIST)});
    o.what =
        art == STRENGTH_FIRST_ART ? "practise the weapon list's first art" : SECOND_ART_PRACTICE;
    o.grid = PICK_NAME_TEXT + 100 * STRENGTH_ART_LIST + art;
    return gated(ART_COST, o);
}

// The sparring of the master's house (the home place): after the contest a visit draws the sparring
// nine times in ten (or, once, the household's talk that the book answers), and half of those are a
// bout with the senior sister, passed when she ends it hurt enough, the other half a test of skills
// this protagonist has not trained, failed; each one passed raises her regard by 2, each one failed
// lowers it by 2. From turn 80, with her regard at 80 or more, a passed sparring teaches a lesson:
// first the bare-handed art chosen at turn 21, then the weapon list's second art (the choice of
// turn 25), whose line the visits wait for.
constexpr s32 SPARRING_FROM = 80, SECOND_LESSON = 16693;
// The date the second lesson is due by: some ten visits that bring no bout or fail are unlikely
// before it (a run without the lesson by then fails at its dashboard).
constexpr s32 SPARRING_BY = 150;
HubOrder sparring_visit() {
    HubOrder o = activity(place_path(places::HOME));
    o.what = "a visit to the master's house for the sparring";
    return or_rest(o);
}

// The smith's course at place 0.3: its first visit gives material and three recipes and opens the
// recipe screen at once, where the first recipe is made; its second, once skill 16 is 40, three
// more recipes (the third of them a weapon of the weapon list's kind, 1463, out of a hundred pieces
// of the plain material).
constexpr s32 SMITH_FIRST_VISIT = 56130, SMITH_LESSON = 56161, FIRST_RECIPE = RECIPE_FIRST_ID;
constexpr s32 LIST_WEAPON_RECIPE = RECIPE_FIRST_ID + 4, LIST_WEAPON = 1463;
// The contest's prize on route 1's way (contest_won_plan.cpp): armour of guard 70, worn from the
// round's first day.
constexpr s32 PRIZE_ARMOUR = 1476;
// The lesson comes by date 115 or so; three or four tries at the weapon follow (nearly every try
// makes it).
constexpr s32 WEAPON_UNTIL = 150;
HubOrder smith_visit() {
    HubOrder o = activity(place_path(places::SMITHS_COURSE));
    o.what = "a visit to the smith's course (place 0.3), the first recipe made";
    o.recipe = FIRST_RECIPE;
    return o;
}
HubOrder smith_lesson() {
    HubOrder o = activity(place_path(places::SMITHS_COURSE));
    o.what = "a visit to the smith's course (place 0.3) for its lesson";
    return o;
}

// The ingredient course at place 1.4: its introduction and first lesson, excursions with a spot
// question, symbol lessons, then final tests that teach a medicine's recipe each (the course's
// skill rising with every right answer), the 800-hp one last; its farewell closes the place. A
// visit may find nothing, or bring the course's drill instead.
HubOrder course_visit() {
    HubOrder o = activity(place_path(places::INGREDIENT_COURSE));
    o.what = "a visit to the ingredient course (place 1.4)";
    return o;
}

// Cooking: the best hp medicine whose recipe is known and whose ingredients are all held (known
// list 14: the item less 1200): 1253 (800 hp, mp, the poison cured), 1263 (600 hp, mp), 1257 (600
// hp), 1250 (300 hp). The ingredients are not used up.
constexpr s32 COOK_COST = 100;
using items::MEDICINE;
HubOrder cook_medicine() {
    return gated(COOK_COST, cook({53, 63, 57, 50}));
}

// The course's days of the round: the course while its place is open, then cooking.
HubOrder course_or_cook() {
    return or_else(course_visit(), cook_medicine());
}

// The round of nine days from `first` (the first turn after the route's training begins): two
// turns of inner power, one of the body, one of footwork, one of the weapon art's practice, an
// afternoon with the senior sister (it spends no stamina) and three course days (the course's
// visits spend no stamina; cooking spends as much as inner power); a rest whenever the gauge is too
// low for the day's training. The smith's days (a recipe made on the round's last day to date 150,
// the lesson visit on its first) take the place of a course day. Without the strike and the frame
// the protagonist stays at about 50 and 55 of those attributes: the stamina and the turns go to
// his hit points and the medicines.
// With StrengthRound::Medicines the second inner power goes to a fourth course day.
// Once the second lesson has taught the weapon list's second art (`second_art`), the art's day
// practises it.
constexpr s32 ROUND_DAYS = 9, SISTER_DAY = 3, ART_DAY = 6;
HubOrder round_order(s32 first, s32 date, StrengthRound kind, bool second_art = false) {
    const HubOrder round[ROUND_DAYS] = {
        course_or_cook(),
        inner_power(INNER_POWER_COST),
        gated(BODY_COST, build_up()),
        or_rest(sister()),
        kind == StrengthRound::Medicines ? course_or_cook() : inner_power(INNER_POWER_COST),
        course_or_cook(),
        weapon_art(second_art ? STRENGTH_SECOND_ART : STRENGTH_FIRST_ART),
        gated(BODY_COST, footwork()),
        course_or_cook()};
    return round[(date - first) % ROUND_DAYS];
}

// The turns from `first` to `last`: the round, the sparring's visits on `sparring_days` until the
// second lesson, the smith's days, and on `last` the weapon worn and the character screen read.
// A dashboard step that stands from the start, not only until a line is said.
constexpr s32 NOT_UNTIL_SAID = 0;
std::vector<DashboardStep> strength_turns(s32 first, s32 last, StrengthRound kind,
                                          const std::vector<s32>& sparring_days) {
    std::vector<DashboardStep> out;
    const std::vector<s32> plain(MATERIAL_BOUGHT, RECIPE_MATERIAL_FIRST);
    const HubOrder market = market_buy(plain, MEDICINE_INGREDIENTS);
    // First the market, for the smith's plain material when the stall has it. While the
    // protagonist is sick the top bar offers no outings: the day's order alone.
    const auto day = [&market](s32 date, const HubOrder& order, s32 until_said = NOT_UNTIL_SAID,
                               s32 after_said = 0) {
        return DashboardStep{date, date, {or_else(market, order), order}, until_said, after_said};
    };
    for (s32 date = first; date < last; ++date) {
        out.push_back(day(date, round_order(first, date, kind)));
        if (sparring_days.empty()) continue;
        if ((date - first) % ROUND_DAYS == ART_DAY)
            out.push_back(
                day(date, round_order(first, date, kind, true), NOT_UNTIL_SAID, SECOND_LESSON));
    }
    for (s32 date : sparring_days) out.push_back(day(date, sparring_visit(), SECOND_LESSON));
    // The first days: the contest's armour put on (when it was won; on the days after, it is found
    // worn), then the smith's first visit, until it has come; then a recipe made every ninth day:
    // the first, and once the second visit has taught it the weapon's.
    for (s32 date = first; date < first + SMITH_DAYS; ++date)
        out.push_back(
            {date, date, {if_held(wear(PRIZE_ARMOUR)), or_rest(smith_visit())}, SMITH_FIRST_VISIT});
    // The weapon is made on the recipe days up to WEAPON_UNTIL (one piece is enough: those days
    // are the round's after it).
    for (s32 date = first + RECIPE_EVERY - 1; date < last; date += RECIPE_EVERY) {
        out.push_back({date,
                       date,
                       {or_else(market, make_recipe(FIRST_RECIPE)), make_recipe(FIRST_RECIPE)},
                       0,
                       SMITH_FIRST_VISIT});
        const HubOrder then =
            date <= WEAPON_UNTIL ? make_recipe(LIST_WEAPON_RECIPE) : round_order(first, date, kind);
        out.push_back({.from = date,
                       .to = date,
                       .orders = {or_else(market, then), then},
                       .after_said = SMITH_LESSON});
    }
    // The second visit on the day after a recipe is made, from the second round on, until it has
    // taught the lesson (a visit before skill 16 is 40 is sent back).
    for (s32 date = first + 2 * RECIPE_EVERY; date < last; date += RECIPE_EVERY)
        out.push_back({date,
                       date,
                       {or_else(market, smith_lesson()), or_rest(smith_lesson())},
                       SMITH_LESSON,
                       SMITH_FIRST_VISIT});
    // The last turn: the weapon worn (when it was made), the character screen read, a rest.
    out.push_back({last, last, {if_held(wear(LIST_WEAPON)), read_sheet(), rest()}});
    return out;
}

} // namespace

// A route's calendar with the turns from `first` to `last` spent on strength (the dashboard before
// them is the route's own), and the mini-games those turns bring.
Plan strength_on(const Plan& route, const char* name, s32 first, s32 last, StrengthRound kind) {
    Plan p = route;
    p.name = name;
    p.dashboard.erase(std::remove_if(p.dashboard.begin(), p.dashboard.end(),
                                     [first](const DashboardStep& s) { return s.from >= first; }),
                      p.dashboard.end());
    for (DashboardStep& s : p.dashboard) s.to = std::min(s.to, first - 1);
    // The sparring's lessons, for a calendar that runs past the date they are due by: visits on
    // every day from turn 80 but the senior sister's (her afternoons keep her regard up) and the
    // dates of the route's own battles (a bout there would stand in the ledger for one of them).
    std::vector<s32> sparring_days;
    if (last > SPARRING_BY) {
        for (s32 date = std::max(first, SPARRING_FROM); date <= SPARRING_BY; ++date) {
            const bool battle =
                std::any_of(route.meetings.begin(), route.meetings.end(), [date](const Meeting& m) {
                    return m.game == Minigame::None && date >= m.date &&
                           date <= std::max(m.date, m.until);
                });
            if ((date - first) % ROUND_DAYS != SISTER_DAY && !battle) sparring_days.push_back(date);
        }
    }
    const std::vector<DashboardStep> turns = strength_turns(first, last, kind, sparring_days);
    p.dashboard.insert(p.dashboard.end(), turns.begin(), turns.end());
    if (!sparring_days.empty()) {
        p.meetings.push_back({.date = sparring_days.front(),
                              .what = "visits to the master's house: the sparring bouts they bring",
                              .count = 0,
                              .until = SPARRING_BY,
                              .at_most = s32(sparring_days.size())});
        for (const Answer& a : home_place_book())
            if (std::none_of(p.book.begin(), p.book.end(),
                             [&a](const Answer& b) { return b.asked == a.asked; }))
                p.book.push_back(a);
        p.lines_due.push_back({SECOND_LESSON, SPARRING_BY,
                               "the sparring's second lesson (the weapon list's second art)"});
    }
    // What the turns earn, on the character screen at the dashboard after the line that gives it:
    // the smith's recipes (the second visit only for skill 16 at 40), the sparring's second art,
    // its level risen by its practices; on the last turn the medicines cooked (the ingredient
    // course's recipes are the route's checks: `course_recipes_learnt`).
    const s32 recipes = RECIPE_LIST;
    p.earned.push_back(
        {first, learnt(recipes, FIRST_RECIPE, "the smith's first recipe"), SMITH_FIRST_VISIT});
    p.earned.push_back(
        {first, learnt(recipes, LIST_WEAPON_RECIPE, "the smith's lesson: the weapon's recipe"),
         SMITH_LESSON});
    p.earned.push_back({first,
                        {.kind = Earn::Skill,
                         .list = 16,
                         .id = 0,
                         .at_least = 40,
                         .what = "skill 16 at 40, which the smith's lesson asks for"},
                        SMITH_LESSON});
    if (!sparring_days.empty())
        p.earned.push_back({first,
                            learnt(STRENGTH_ART_LIST, STRENGTH_SECOND_ART,
                                   "the sparring's second lesson: the weapon list's second art"),
                            SECOND_LESSON});
    // A calendar that ends before the course's test teaches the medicine's recipe cooks none.
    p.earned.push_back({last,
                        {.kind = Earn::Holds,
                         .list = 0,
                         .id = MEDICINE,
                         .at_least = 1,
                         .what = "medicines 1253 cooked"},
                        recipe_taught(53)});
    // The second art's level risen by every three of its practices (unless at its top).
    Earned level = learnt(STRENGTH_ART_LIST, STRENGTH_SECOND_ART,
                          "the practice of the weapon list's second art");
    level.rises = true;
    p.earned.push_back(
        {.date = 0, .value = level, .orders = SECOND_ART_PRACTICE, .times = PRACTICES});
    // The two-track game of every recipe made: at the smith's first visit, then once a round
    // while the material lasts (a recipe without it is left, no game).
    p.meetings.push_back({.date = first,
                          .what = "the recipes made: the two-track game",
                          .count = 0,
                          .game = Minigame::Tracks,
                          .until = last - 1,
                          .at_most = 40});
    // The ingredient course's spot questions (the introduction's, the excursions', the
    // drill's four at most) and its symbol screens (four lessons, the final tests).
    p.meetings.push_back({.date = first,
                          .what = "the ingredient course: spot questions",
                          .count = 0,
                          .game = Minigame::Spot,
                          .until = last - 1,
                          .at_most = 200});
    p.meetings.push_back({.date = first,
                          .what = "the ingredient course: symbol screens",
                          .count = 0,
                          .game = Minigame::Symbols,
                          .until = last - 1,
                          .at_most = 100});
    return p;
}

const Plan& strength_plan() {
    // Town A's day after turn 100 with the northern chase and its duel: the protagonist is at
    // his strongest of the calendars there.
    static const Plan plan = town_a_chase::with_the_chase(
        strength_on(contest_won_calendar(), "strength", AFTER_THE_CONTEST, LAST_TURN));
    return plan;
}

const Plan& strength_route2_plan() {
    static const Plan plan = [] {
        // Route 2's calendar as the shared days play it: the plain calendar's mini-games and its
        // book stay out.
        Plan route = route2_plan();
        std::erase_if(route.meetings, [](const Meeting& m) { return m.game != Minigame::None; });
        route.book.clear();
        leave_out_the_house(route);
        return strength_on(route, "strength-route2", AFTER_THE_CONTEST, LAST_TURN,
                           StrengthRound::Medicines);
    }();
    return plan;
}
