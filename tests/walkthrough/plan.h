// A walkthrough written as data, read like a printed one: the walk of a field day step by step,
// what to press at the dashboard on each date, and every decision the game asks for, in the order
// it comes, with how the player makes it.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/dashboard_orders.h"
#include "tests/walkthrough/fight.h"
#include "tests/walkthrough/games.h"

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

// ---- Walking a field day ------------------------------------------------------------------------

enum class Walk {
    Wait,       // do nothing until the condition holds
    HoldToward, // hold the right button toward the target until the condition holds
    ClickOn,    // click on the target once the field is quiet, then wait for the condition
    GoTo,       // walk to the target round the marks on the ground (doors, step areas), then
                // wait for the condition
    TalkTo,     // walk up beside the person (the target's object), click it once the field is
                // quiet, then wait for the condition
    Enter,      // walk below the door (a place), then straight up into it, until the condition
    Again,      // once the condition holds go on; until then go back `back` steps and do them
                // again (a round that repeats)
    Skip,       // when the condition holds (at once, nothing awaited), pass over the next `back`
                // steps; else go on to the next one (a way taken only when something went
                // otherwise, as a walk back after a loss, or the rest of a round once it paid)
    Save,       // save the game with the map's own command: click the player's figure, then the
                // character screen's save button (the hub player's order), until the condition
    Buy,        // click the keeper (the target's object) from where the player stands once the
                // field is quiet, and again when the click brought no word (a keeper behind his
                // counter is talked to across it: a GoTo before the step brings the player in
                // reach); his shop's buy screen is the hub player's: the step's `buy` taken and
                // paid for, until the condition
    Sell,       // the same with the keeper's sell screen: the step's `buy` taken from the goods
                // he buys and the sale confirmed, until the condition; with `value` above 0,
                // only as many of them as bring the money after the sale to `value` (which the
                // screen prints: the player's money and the basket's total)
    // Step onto the mark that a sign counts: the figure `target.object` shows n red dots, the mark
    // is `target.or_object` + n - 1 (read once the field is quiet and the sign stands whole on
    // the screen: till then the player walks to just below it); walked to and entered as a door
    // is, until the condition.
    StepOnCounted,
    // Once the field is quiet, the bag looked at on the character screen (opened by a click on
    // the player's figure): no piece is left of the items of the step's `buy` (given away, traded
    // or used by the step before); the step ends once the screen has closed.
    GaveAway,
};
enum class Until {
    Quiet,      // the field is the player's again: nothing said for a while, something said before
    ClockRuns,  // the field clock moves
    SaidAgain,  // something is said after the step began, then the field is quiet
    OnMap,      // the current map is `value`
    DatePasses, // the dashboard's date is past the one the step began on
    There,      // the player stands at the target
    Dashboard,  // the field is over and the dashboard's main bar is drawn again
    Moved,      // the player has been put somewhere else (another map, or far from where he
                // stood a moment before), as a door does
    Saved,      // the game has said that the save the step asked for is written
    Played,     // a mini-game has been played since the step began, and the field is quiet
    Bought,     // the buy screen the step opened has closed, every item of its `buy` paid for
                // and counted in the bag (the character screen's item page and money, read
                // before the keeper's click and after the deal: every piece bought is in it and
                // the money is the screen's total less, else the run fails there, naming the
                // item or the deal and its money)
    Sold,       // the sell screen the step opened has closed, every piece of its `buy` sold (or,
                // with the step's `value`, the money after the sale at `value` or more), and
                // read as a purchase is: the pieces gone from the bag, the money the total more
    Shown,      // the field is quiet and the scene draws the target's object on the screen (a
                // figure: not hidden, not a mark on layer 0, with a frame, in view)
    Gone,       // the field is quiet and the current map shows the target's object no more,
                // neither as a figure nor as a mark (a spot that closes for good)
    Heard,      // line `value` has been said since the walk began
    Printed,    // text `value` has been printed on the screen since the walk began (a mini-game's
                // line over its own screen, which no one says)
    Names,      // the last line said over a thing of the map (a bubble over a post, a sign) has
                // the step's `word` in it
    Day,        // the clock shows day `value` of the month or a later one
    Hour,       // the clock shows hour `value` or a later one (of the day it shows)
    DayPasses,  // the clock shows another day than when the step began
    GameEnds,   // never: the step stands until the game itself ends (the program quits)
};
// A target: a person or thing the map shows (object >= 0), a figure the scene draws or a mark of
// the map's own picture (a door, a post, a spot that answers a click or the feet), `dy` above its
// foot point when negative; or a place of the map (object < 0) at (x, y), such as a door or a spot
// to step on. When the map does not show the object, `or_object` is (the like thing of another
// room). Plans name them by the game's object numbers and map places, each with what a player
// sees there.
struct Target {
    s32 object = -1;
    s32 x = 0, y = 0;
    s32 dy = 0;
    s32 or_object = -1;
};
struct FieldStep {
    const char* what;
    Walk walk;
    Target target;
    Until until;
    s32 value = 0;
    s32 back = 0; // Walk::Again: the steps of the round; Walk::Skip: the steps passed over
    // Walk::Buy, Walk::Sell: one piece of each item, in order (an item named ten times: ten
    // pieces), bought or sold.
    std::vector<s32> buy = {};
    // Until::Names: the word looked for, as the screen prints it (Big5 bytes).
    const char* word = nullptr;
    // Walk::TalkTo or Walk::ClickOn, a deal made by talk (or an item handed over at what is
    // clicked): the money it costs (below 0: the money it pays the player), and the items it puts
    // into the bag (`gets`) and takes out of it (`gives`), one piece each an entry. The bag and the
    // money are read off the character screen before the talk and again once the step's condition
    // holds and the field is quiet; a figure that is not the one before it with the deal's fails
    // the run there, naming the deal.
    s32 price = 0;
    std::vector<s32> gets = {}, gives = {};
    bool deal() const {
        return (walk == Walk::TalkTo || walk == Walk::ClickOn) &&
               (price != 0 || !gets.empty() || !gives.empty());
    }
};
// A shopping list as a player writes it, (item, pieces) by (item, pieces), for Walk::Buy and
// Walk::Sell.
inline std::vector<s32> shopping_list(std::initializer_list<std::pair<s32, s32>> goods) {
    std::vector<s32> pieces;
    for (const auto& [item, count] : goods) pieces.insert(pieces.end(), size_t(count), item);
    return pieces;
}

// A map episode: the walk the plan takes when the field opens on `date` (the turn the episode's
// launcher follows), step by step, from its opening to its end. With `until` past `date`, an
// episode that a draw of the game brings on one date of them, or on none.
struct Episode {
    s32 date;
    const char* what;
    std::vector<FieldStep> steps;
    s32 until = 0;
    bool on(s32 d) const { return d == date || (d > date && d <= until); }
};

// ---- The dashboard ------------------------------------------------------------------------------

// The orders given at the dashboard on every date from `from` to `to`, one after another: outings
// that keep the turn first, the order that uses it last (tests/walkthrough/dashboard.h). With
// `until_said`, they stand on those dates only until that line has been said (a visit made again
// until the event wanted comes up); with `after_said`, only once that line has been said (an order
// that an event opens). Where several steps stand on a date, the last of them is taken.
struct DashboardStep {
    s32 from, to;
    std::vector<walkthrough::HubOrder> orders;
    s32 until_said = 0;
    s32 after_said = 0;
};

// ---- Decisions ----------------------------------------------------------------------------------

enum class Decide {
    Option,         // a choice: the option `option` (0 first)
    ByEar,          // a sound question: the option that names the sound just heard
    WrongByEar,     // a sound question: an option that names another sound
    BySight,        // a picture question: the option the shown picture counts (its red marks)
    ByOrderHeard,   // a listening question: the pieces were played one by one and the options
                    // name them in that order: the option of the piece played again
    Saying,         // a choice: the option that says text `option`
    ByPieceHeard,   // a listening question whose options name the pieces `pieces` in that
                    // order: the option of the piece heard
    RedPoint,       // a board or a picture to point at: click the red mark
    BesideRedPoint, // a grid board: click the intersection beside the red mark (on purpose)
};
// Asked on `date`; or, with `until` past it, on one date from `date` to `until` (a decision that
// a draw of the game brings, such as a place's event).
struct Decision {
    s32 date;
    Decide how;
    s32 option;
    const char* what;
    s32 until = 0;
    std::vector<s32> pieces = {}; // Decide::ByPieceHeard: the pieces the options name, in order
};

// ---- Battles and mini-games ---------------------------------------------------------------------

// A battle, or a mini-game (`game`), that the plan meets on `date` (or on one date from `date` to
// `until`), `count` times in a row, or up to `at_most` times where the game's draws decide how
// many come (0: exactly `count`); the plan lists them in the order they come.
struct Meeting {
    s32 date;
    const char* what;
    s32 count = 1;
    Minigame game = Minigame::None; // None: a battle
    s32 until = 0;
    s32 at_most = 0;
};

// What a player who knows the game answers whenever a question comes that a draw of the game
// brings (a place's event, a journey's, a pool's, a bout's): the question is known by a text it
// shows (one of its options, or the prompt of a point screen: `asked`) and answered as `how` and
// `option` say (Decide::Saying: the option that says text `option`). The plan's book is looked at
// before its decisions, on any date.
struct Answer {
    s32 asked;
    Decide how;
    s32 option;
    const char* what;
    // An answer that makes a deal (a fee or a toll paid, an offering, an item given or taken):
    // the money it costs (below 0: the money it brings) and the items it puts into the bag
    // (`gets`) and takes out of it (`gives`), one piece each an entry. The money and those items
    // are read off the character screen at the dashboard before every order that brings such
    // events by lot (HubOrder::by_lot) and again at the first dashboard after the answer; a figure
    // that is not the one before it with the deal's fails the run there, naming the deal.
    s32 price = 0;
    std::vector<s32> gets = {}, gives = {};
    bool deal() const { return price != 0 || !gets.empty() || !gives.empty(); }
};

// ---- Playing again ------------------------------------------------------------------------------

struct Plan;

// A fight or a mini-game whose outcome the route needs and chance decides: when the line that
// tells the other outcome is said, or printed on a picture over the whole screen (`lost`: a fight
// the route needs lost, or one the plan loses on purpose won; the game-over screen's text), the
// player loads saved game `slot` from the game's own load page (the dashboard's, or the character
// screen's on a map) and plays on from there, as many times as it takes, up to `tries` plays in
// all. With `ends_game`, only a loss that ends the game (the game-over screen, and the program
// quits) is played again: the player starts the program anew and loads the slot from the title
// menu; when the game goes on after the line, it was not lost.
// The saved game the hub writes as every turn begins (its autosave).
constexpr s32 TURN_START_SLOT = 3;

struct Retry {
    s32 lost;
    s32 slot;
    s32 tries;
    const char* what;
    bool ends_game = false;
    // Or, with `lost_map`, a loss that no line tells: the player is put from map `lost_from` on
    // map `lost_map` (where the game sends him after the fight lost there), known once the field
    // there is quiet.
    s32 lost_map = -1, lost_from = -1;
    // Or, with `missed_by`, a draw of the game that did not come in time: the dashboard shows date
    // `missed_by` while a battle, a mini-game or an episode the plan waits for has not come (the
    // game loaded, its draws come otherwise).
    s32 missed_by = -1;
    // Or, with `won_instead`, a battle the plan loses on purpose (from `lose_from` on) that ended
    // won all the same (the companions fought on after the protagonist fell): known by the
    // victory's music at its end.
    bool won_instead = false;
    // With `from_turn`, the loss (told by `lost`) comes in a map episode that a load of a game
    // saved on its map would only resume, and a resumed episode earns none of the rewards of its
    // first play: as soon as the line is said the player closes the program, while saved game
    // `slot` (the autosave of each turn's start) still holds the dashboard of turn `from_turn`
    // (the turn the episode follows; the next turn's start saves over it), starts it again and
    // loads that game from the title menu: the episode is played anew.
    s32 from_turn = -1;
    // With `then`, when the plays run out the player goes back further, as one whose retries keep
    // losing does: to the dashboard of date `back_to` (a checkpoint the run keeps), from which he
    // plays on as plan `then` says (the turns to the fight spent otherwise, as on training), with
    // that plan's retries (as many as these, counted afresh).
    s32 back_to = -1;
    const Plan& (*then)() = nullptr;
};

// A battle lost on purpose in a map episode after turn `from_turn` that the companions may win
// all the same: played again from the dashboard of that turn (slot 3), at most `tries` plays.
inline Retry played_again_when_won(s32 tries, const char* what, s32 from_turn) {
    return {.lost = -1,
            .slot = TURN_START_SLOT,
            .tries = tries,
            .what = what,
            .won_instead = true,
            .from_turn = from_turn};
}

// ---- Map episodes' outcomes ---------------------------------------------------------------------

// The episode a launcher starts after turn `date` (the plan's episode walk of that date): once the
// game is back at the dashboard, the slot-2 file holds the turn and the date it came back on (the
// launcher wrote it), and story flag `flag` at `value` (the episode's outcome). `lines`, said in
// the episode, show that it ran; an outcome that is the flag's starting value (0) needs them.
// With `drawn`, the episode comes only when a draw has scheduled it: when it did not come, the
// flag is to be untouched (0) instead. With `otherwise`, an episode whose fights go one way on some
// seeds and the other way on others (a final the protagonist of one seed wins and another's loses,
// played to win on both): the flag at the other's `value`, with the other's `lines` said in the
// episode, is the plan's outcome too.
struct OtherOutcome {
    s32 value = -1; // -1: none
    const char* what = nullptr;
    std::vector<s32> lines = {};
};
struct EpisodeOutcome {
    s32 date;
    s32 flag, value;
    const char* what;
    std::vector<s32> lines = {};
    bool drawn = false;
    OtherOutcome otherwise = {};
};

// A line the plan counts on by a date (the end of something its visits go for, such as a lesson):
// once the dashboard shows a later date without it said, the run fails there, naming `what`.
struct LineDue {
    s32 line;
    s32 by;
    const char* what;
};

// A value the plan earns, read off the character screen before the orders of the first dashboard
// of `date` or a later one, once line `after_said` has been said (0: from `date` on): the run fails
// there, naming it, when the screen shows it short.
struct EarnedBy {
    s32 date;
    walkthrough::Earned value;
    s32 after_said = 0;
    // Or, with `orders`, checked again and again from `date` on: at once, then each time the
    // dashboard has carried out `times` more orders whose name begins with `orders` (not an order
    // given in their place, such as a rest) since its last check (a practice: the level it raises
    // has risen).
    const char* orders = nullptr;
    s32 times = 0;
    // With `at_saves` (a bag the plan carries into the fights of `date`), also read before every
    // save the walk makes on a map on `date`: a fight lost after the save is played again from it,
    // and a save short of the bag would begin each play with less than the plan counts on (the
    // fights before it having spent the rest), so the run fails at that save.
    bool at_saves = false;
};

// Medicines the fight player keeps back in the fights of the map walk on `date`: pieces of `item`
// are taken only above `pieces`, until the walk has passed its step that hears line `until_heard`
// (the later fights they are kept for begin after it). A walk played again from a save before that
// step keeps them again. With `heal_below` (a share of the hp panel, percent), the walk's fights
// take a medicine that heals at or below it, from its first step to its end.
struct MedicineKept {
    s32 date;
    s32 item;
    s32 pieces;
    s32 until_heard;
    const char* what;
    s32 heal_below = 0;
};

struct Plan {
    const char* name;
    std::vector<FieldStep> first_day;
    std::vector<DashboardStep> dashboard;
    std::vector<Decision> decisions;
    // The walk ends at the first dashboard of this date (0: it ends when the game does).
    s32 stop_date;
    std::vector<Episode> episodes;
    std::vector<EpisodeOutcome> outcomes = {};
    // Or when a map episode has taken the game to its map on this date or a later one, once the
    // plan's walks of that date are done (0: not).
    s32 stop_in_field_date = 0;
    // Lines the events say when answered as planned, in the order they come (checked at the end).
    std::vector<s32> lines_heard = {};
    // The route the calendar's end takes, read at the end from the slot-1 file (the map's save
    // command writes it) as the route story flag (0: not checked).
    s32 route = 0;
    // The run goes on from saved games: no name entry; the title menu's load page loads the game
    // saved on a map, and `first_day` is walked on the map it opens on.
    bool from_saved_game = false;
    // How the battles met are played: to win, or lost on purpose; and from the line `lose_from` on
    // (once it has been said), lost on purpose (0: never).
    FightMode fights = FightMode::Win;
    // The foe its fights strike first wherever he stands (a person of the roster, -1 none).
    s32 first_foe = -1;
    // The battles and mini-games met, in the order they come (every one met is the plan's).
    std::vector<Meeting> meetings = {};
    s32 lose_from = 0;
    // The answers to the questions the game's draws bring, and what is played again when lost.
    std::vector<Answer> book = {};
    std::vector<Retry> retries = {};
    // The choices the mini-games leave to the player (how long he stays at a dice table, ...).
    MinigamePolicy games = {};
    // Lines due by their dates (checked at each dashboard).
    std::vector<LineDue> lines_due = {};
    // Lines of `lines_heard` that a draw of the game may change for another line that tells the
    // same outcome (or the other outcome an episode's `otherwise` allows), each with the lines
    // that may stand in its place.
    std::map<s32, std::vector<s32>> heard_or = {};
    // The values its turns earn, each checked where it is earned.
    std::vector<EarnedBy> earned = {};
    std::vector<MedicineKept> kept = {};
};

// The plans, each a run of the walkthrough by its name (the runs: plan_registry.h). The new game
// to the opening's end (opening_plan.cpp), and its entry test failed.
const Plan& opening_plan();
const Plan& failed_entry_test_plan();
// The entry test failed with one play allowed, and the player gone back to the dashboard of date 1
// to pass it as the opening does (opening_plan.cpp): the going back, forced.
const Plan& go_back_plan();
// The opening's calendar played on into the morning on the home map after turn 65
// (episode_plans.cpp).
const Plan& episode_221_plan();
// The calendar that draws the meal outing's events until the episode after them comes
// (pool_c_plan.cpp).
const Plan& pool_c_plan();
// The calendar of the floor tiles (pool_b_201_plan.cpp): the morning after turn 65 walked to the
// fight on map 41, then journeys until the request to come along takes the player to maps 90 and
// 91, which are walked and won.
const Plan& pool_b_201_plan();
// The map episodes' walks the plans share (episode_plans.cpp), with the decisions each asks for:
// the morning on the home map after turn 65.
const Episode& morning_on_the_home_map();
std::vector<Decision> morning_decisions();
// Its battles: the group's bout, then the closing scene's: two, and a third when the protagonist
// holds out (which the draws of the fights decide).
Meeting morning_battles();
// The calendars toward each route (route1_plan.cpp, route2_plan.cpp, route3_plan.cpp).
const Plan& route1_plan();
const Plan& route2_plan();
// Route 2's calendar without the journeys from date 140 and the house by the hills after turn 155
// they lead to, for a calendar that spends those turns otherwise.
void leave_out_the_house(Plan& p);
const Plan& route3_plan();
// Route 3's calendar to the day in the city, which goes on into the caves' ambush on map 160 and
// loses it (city_ambush_plan.cpp); it ends at the dashboard after the city.
const Plan& city_ambush_plan();
// Route 3's calendar to the day in the city, whose trials are failed at the first grid board and
// the day waited out (city_trials_failed_plan.cpp); it ends at the dashboard after the city.
const Plan& city_trials_failed_plan();
// A calendar trained for strength from date 36 to the city after turn 85, where the caves are won
// to their exit (city_caves_plan.cpp); it ends at the dashboard after the city.
const Plan& city_caves_plan();
// Route 2's calendar with the farewell's offer of route 2 declined (route2_declined_plan.cpp).
const Plan& route2_declined_plan();
// The calendar of the feud on map 192 after turn 195 (feud_plan.cpp): the strength calendar with
// the journeys that set the feud, the companion picked, the protagonist standing aside and route
// 2's offer taken; and the same feud with its first fight lost ("feud-lost") or with the newcomers
// taken on and both fights won ("feud-won").
const Plan& feud_plan();
const Plan& feud_lost_plan();
const Plan& feud_won_plan();
// Route 1's calendar to the morning after turn 65, whose walk sits at the contest master's dice
// table first (dice_morning_plan.cpp); it ends at the dashboard of date 66.
const Plan& dice_morning_plan();
// The calendar of the companions (companions_plan.cpp): the regards that open the episodes after
// turns 112, 130 and 135 won at the dashboard, and those episodes walked.
const Plan& companions_plan();
// The calendar of the practice piece's mastery (mastery_plan.cpp): the piece taken at the master's
// house and practised to its top level by the test on map 67 after turn 95, which is walked.
const Plan& mastery_plan();
// The calendars of the camps' quarrel after turn 185 (sides_plan.cpp): route 1's days with person
// 118 met on a journey and his regard won by visits; siding with him (route 2 offered and taken at
// the calendar's end), or against him, with a companion picked.
const Plan& sides_118_plan();
const Plan& sides_200_plan();
// The strength calendar with person 118 met at the contest and his regard won, refused after turn
// 179, and the camps' quarrel won beside person 200 by the guide's way and its second answer, which
// the visit before turn 231 marks (mark_200_plan.cpp).
const Plan& mark_200_plan();
// Route 1's calendar played to win the contest after turn 75 (contest_won_plan.cpp): inner power
// and the senior sister's regard from date 11, medicines cooked from date 36; it ends after the
// contest.
const Plan& contest_won_plan();
// Route 1's whole calendar with that calendar's turns to the contest, the final won and the prize
// taken (the strength calendar's days before its own turns).
Plan contest_won_calendar();
// A calendar's plain rests from date 11 to the opening's end given to inner power and the senior
// sister's afternoons by turns (to date 31; inner power alone after it), as the contest-won
// calendar spends them; the other days as they are.
std::vector<DashboardStep> opening_rests_trained(const std::vector<DashboardStep>& days);
// A calendar's decisions with the contest's prize taken as the armour (item 1476, the prize's
// second choice) after turn 75, in date order among them.
std::vector<Decision> contest_prize_taken(const std::vector<Decision>& decisions);
// The strength calendars (strength_plan.cpp): route 1's way, and route 2's, the turns after the
// contest spent on strength; route 3's (route3_plan.cpp), the turns after the city's trials.
const Plan& strength_plan();
const Plan& strength_route2_plan();
const Plan& strength_route3_plan();
// The strength calendar from turn 120 with the partners' days that win person 204's regard, and her
// errand after turn 135 walked and won (errand_won_plan.cpp); it ends at the dashboard after it.
const Plan& errand_won_plan();
// A route's calendar with its dashboard from `first` on replaced by the strength calendars' turns
// to `last` (the weapon worn and the character screen read on `last`), and the mini-games they
// bring added to its meetings. The round's kind: the standard one, or one with a fourth day for the
// ingredient course and cooking in place of the second inner power.
enum class StrengthRound { Standard, Medicines };
// The weapon list (known list 7) the strength calendars fight with: its first art (id 50) and the
// second (51), which the sparring's second lesson teaches and the round then practises.
constexpr s32 STRENGTH_ART_LIST = 7, STRENGTH_FIRST_ART = 50, STRENGTH_SECOND_ART = 51;
Plan strength_on(const Plan& route, const char* name, s32 first, s32 last,
                 StrengthRound kind = StrengthRound::Standard);

// The opening's parts, for the plans that go on from it: the first day's walk, the dashboard's
// rest from date 1 to `last`, and the decisions of the 35 turns.
const std::vector<FieldStep>& opening_first_day();
// The first day as the opening plays it for the calendars that go on from it: out of the house to
// the couple by the road and their hand game (`first_day_hand_game`), the game saved on the map
// (slot 1) there, for a plan that plays the calendar again from its start when chance has spoilt
// it.
std::vector<FieldStep> opening_first_day_saved();
Meeting first_day_hand_game();
std::vector<DashboardStep> rest_until(s32 last);
const std::vector<Decision>& opening_decisions_made();
