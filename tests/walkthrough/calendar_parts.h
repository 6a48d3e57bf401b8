// The parts of the calendar that the route plans share: the dashboard's orders as a player finds
// them in the menus, the days from date 36 on, the events' answers every route gives, and the walks
// of the map episodes every route meets, each as a printed walkthrough tells it.
#pragma once
#include "tests/walkthrough/names.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>
#include <map>
#include <vector>

namespace calendar_parts {

// `order` (and what is given instead of it) with the person the companion picker is to take.
inline walkthrough::HubOrder with_picked(walkthrough::HubOrder order, s32 person) {
    order.people = {person};
    for (walkthrough::HubOrder& o : order.otherwise) o = with_picked(o, person);
    return order;
}

// An item put into a plan's list (of decisions, episodes, outcomes, meetings) that is kept in the
// order of the dates: after every item of its date or before.
template <typename T> void insert_by_date(std::vector<T>& list, const T& item) {
    const auto at =
        std::find_if(list.begin(), list.end(), [&](const T& x) { return x.date > item.date; });
    list.insert(at, item);
}

// The art the opening's lessons teach, as its name stands on the arts' grid: entry 51 of known
// list 2.
constexpr s32 OPENING_ART_LIST = 2, OPENING_ART_ID = 51;
extern const s32 OPENING_ART;

// The dashboard's orders (the top bar's button, then the submenu's).
walkthrough::HubOrder practise(s32 art); // the arts menu's first list, the art on its grid
walkthrough::HubOrder sister();          // the household menu: an afternoon with the senior sister
// The household menu: a day's work beside the two partners, which pleases both.
walkthrough::HubOrder with_the_partners();
walkthrough::HubOrder build_up(); // the training menu's first: the body, which life follows most
walkthrough::HubOrder footwork(); // its fifth: speed, steps in battle and life too
// The training menu's exercise `exercise` (its button, 0 first), named `what`.
walkthrough::HubOrder train(s32 exercise, const char* what);
// The training menu's sixth: inner power over the first method the protagonist knows (known list
// 0, picked on its grid). With `stamina_over` above 0, given only while the gauge shows more
// stamina than that (it spends as much), a rest otherwise and when the top bar does not offer it.
walkthrough::HubOrder inner_power(s32 stamina_over = 0);
// The outings menu's fourth: a journey whose events come by lot from pool B.
walkthrough::HubOrder journey_order();

// The morning after turn 65: its events, and the walk on the home map that follows them.
constexpr s32 MORNING_DATE = 65;
// The map episodes' dates (the turn their launchers follow).
constexpr s32 CONTEST_DATE = 75, CITY_DATE = 85, TOWN_A_DATE = 100, DEADLINE_DATE = 120,
              TABLE_DATE = 165, BAND_DATE = 233;
// The test of the practice piece on map 67 (its launcher follows turn 95; it takes one turn).
constexpr s32 MASTERY_DATE = 95;
// The senior brother's errand (its launcher follows turn 135; it takes three turns).
constexpr s32 ERRAND_DATE = 135;
// The household's three bouts come before this turn.
constexpr s32 HOUSEHOLD_BOUTS_BY = 140;
// The calendar's last turn (the route is decided after it) and the open world's first date.
constexpr s32 LAST_TURN = 234, OPEN_WORLD_DATE = 235;
// The contest's places: the contest ground with its host, who opens the contest and sends everyone
// to the quiz room; in that room (and in the penalty room below it) the question post, a mark of
// the room's picture that answers a click (the scene never draws it), and the two doors, marks on
// the ground that are there once a question has opened them.
constexpr s32 CONTEST_GROUND = 240, QUIZ_ROOM = 241;
constexpr Target CONTEST_HOST = {2034}; // a person
constexpr Target QUESTION_POST = {.object = 2050, .or_object = 2051};
constexpr Target RIGHT_DOOR = {.object = 2052, .or_object = 2054};
constexpr Target LEFT_DOOR = {.object = 2053, .or_object = 2055};
// The story flag the contest's launcher leaves its outcome in: the final won, or lost.
constexpr s32 CONTEST_FLAG = 96, CONTEST_WON = 1, CONTEST_LOST = 2;

// The lines the calendars hear on their way, each named once. The contest: the host's opening
// talk's last line, the results after the maze, a bout of the final lost.
constexpr s32 CONTEST_OPENED = 14008, CONTEST_RESULTS = 14030, FINAL_LOST = 14042;
// The journey after turn 112: its intro with the companion's regard won, or put off for want of it.
constexpr s32 JOURNEY_WITH_COMPANION = 16206, JOURNEY_PUT_OFF = 16207;
// The visitor's quiz before turn 117, every question answered right.
constexpr s32 QUIZ_ALL_RIGHT = 26143;
// The errand after turn 135: its intro, the companion's readiness (her regard won), and the
// launcher's closing when a fight of it is lost.
constexpr s32 ERRAND_INTRO = 59650, COMPANION_READY = 14554, ERRAND_LOST = 14561;
// The picture pair test's first line, at the home place (it opens the board course of place 1.3).
constexpr s32 PAIR_TEST = 11090;
// The challenger's arrival (the test of the practice piece on map 67 may bring it) and its answer
// of the demonstration.
constexpr s32 CHALLENGER_ARRIVES = 61568, THE_DEMONSTRATION = 61570;
// The news of the house after turn 155: its question's first answer, to go there, and the second,
// which leaves the errand untaken.
constexpr s32 GO_TO_THE_HOUSE = 61298, HOUSE_NOT_TAKEN_UP = 61299;
// The journeys' events (pool B), each question known by its first option, with the answers that
// bring no fight: the road's trouble walked on from (its first option); the teacher's offer, the
// second answer; an offer of a fight declined; a request to come along and its refusal; the ring
// fighter's question, his first option heard out, his game and the answer that leaves it unplayed.
constexpr s32 WALK_ON = 31025, TEACHERS_OFFER = 56204, NOT_NOW = 56205, FIGHT_OFFERED = 59448,
              NO_FIGHT = 59449, COME_ALONG = 56650, STAY_BEHIND = 56651, HEAR_HIM_OUT = 57065,
              HIS_GAME = 57071, NO_GAME = 57072;
// A sparring bout of the master's house lost (the teacher's line).
constexpr s32 SPARRING_LOST = 16678;
// The calendar's end: the farewell's first line; without the offer of the other way, its line and
// the departure toward route 1 (its first line, the last of either way its fight goes, the closing
// run's last); with it, the offer (its question), the question asked again, and the parting line.
constexpr s32 FAREWELL = 62200, NO_OFFER = 62245, DEPARTURE = 62250, DEPARTURE_END = 62276,
              CLOSING_RUN_END = 62346, OFFER = 62243, ASKED_AGAIN = 62340, PARTING = 62344;

// The dashboard from date 1 to `last`: rests through the opening; from date 36 the senior sister's
// regard first (at 80 she takes the protagonist along at once on the contest after turn 75; below
// 60 not at all), three afternoons in six turns, the rest training and a rest; once her regard is
// won (by date 65), training with an afternoon with her every fifth turn, and after the contest
// two rests in every six turns (a stamina spent to nothing may end in an injury that takes turns);
// a rest wherever the top bar does not offer the day's order (the protagonist sick or injured).
std::vector<DashboardStep> days_to(s32 last);
// What those days earn, checked where it is earned: the ingredient course's recipes (for the
// calendars that give those days to it), and the opening's art's level risen by every three
// practices of it from `from` on (the character screen's reads between the turns move the game's
// draws: the calendars whose contest is not played again read from the turns after it).
std::vector<EarnedBy> days_earned(s32 from);
// The level of entry `id` of known list `list` (an art) risen by every `PRACTICES` practices of it
// (the arts menu's first list: `practise`) from `from` on, unless at its top; a level rises once
// the practices' experience reaches its next step, a few practices apart at most.
constexpr s32 PRACTICES = 3;
EarnedBy practice_raises(s32 list, s32 id, const char* what, s32 from = 0);
// The recipes the ingredient course's final tests teach (known list 14), each checked at the
// dashboard after the test's line, for every calendar whose days may go to the course.
std::vector<EarnedBy> course_recipes_learnt();
// The ingredients of the medicines 1253, 1257 and 1250, as many pieces as each recipe needs.
inline const std::vector<s32> MEDICINE_INGREDIENTS = {
    1227, 1227, 1227, 1227, 1227, 1215, 1215, 1215, 1215, 1215, 1215, 1226, 1226, 1226,
    1226, 1226, 1226, 1226, 1230, 1230, 1231, 1231, 1211, 1211, 1211, 1211, 1211, 1213,
    1213, 1213, 1213, 1218, 1218, 1218, 1207, 1207, 1207, 1212, 1212, 1212, 1212};
// The medicine the calendars carry into their hard fights: 1250 (300 hp), whose recipe (50) the
// ingredient course's final tests teach first, cooked out of three pieces of 1207 and four of 1212
// (held, not used up), which the market's stall offers by lot. A fight's chances go more by the
// number of medicines than by what each heals (contest_won_plan.cpp).
constexpr s32 CARRIED_MEDICINE = 1250, CARRIED_RECIPE = 50;
inline const std::vector<s32> CARRIED_MEDICINE_INGREDIENTS = {1207, 1207, 1207, 1212,
                                                              1212, 1212, 1212};
// A turn given to that medicine: cooked while the gauge shows more stamina than cooking spends,
// its recipe has been taught and the bag's last count holds its ingredients; else a visit to the
// ingredient course (place 1.4), whose final test teaches the recipe; a rest once the course has
// closed its place, and while the protagonist is sick or injured.
walkthrough::HubOrder medicine_turn();
// The orders of a day given to it, `order` being the medicine turn or what stands for it: the
// market first for the ingredients not yet held (`market`: an order of `market_buy` with them among
// the pieces to hold; the day's order when the outings are not offered), then `outings` (each, or
// the day's order when its button is not offered), the bag counted for the choice of cooking, and
// the order.
std::vector<walkthrough::HubOrder>
medicine_day(const walkthrough::HubOrder& market, const walkthrough::HubOrder& order,
             const std::vector<walkthrough::HubOrder>& outings = {});
// The ingredient course's mini-games from `from` to `until`: the spot questions (the
// introduction's, the excursions', the drill's) and the symbol screens (the lessons, the tests).
std::vector<Meeting> course_games(s32 from, s32 until);
// The bag before a hard fight on `date`: it holds `pieces` of the medicine or more.
EarnedBy medicine_carried(s32 date, s32 pieces, const char* what);
// The line the ingredient course's test says as it teaches a recipe of known list 14.
constexpr s32 recipe_taught(s32 recipe) {
    return 55300 + recipe;
}
// Entry `id` of known list `list` (an art, a recipe) learnt: known at any level.
walkthrough::Earned learnt(s32 list, s32 id, const char* what);
// The opening's art known on date 36, for a calendar of days of its own.
EarnedBy opening_art_known();

// The answers of the opening and of the events to the morning after turn 65 (the two friends'
// quarrel, the music trial, the household talk, the morning's own), then the visitor's quiz
// before turn 117 answered right.
std::vector<Decision> decisions_to_the_morning();
std::vector<Decision> visitor_quiz();
// The two above, then `later` (a route's own answers after the quiz).
std::vector<Decision> decisions_with(const std::vector<Decision>& later);

// The walks: the quiz-maze contest after turn 75 (kept to the left-hand door; the final lost);
// the city after turn 85 and town A's day after turn 100, each waited out to its close at 15:00;
// the deadline after turn 120, waited out to its close at 11:00; the table after turn 165 (walked
// up to; the talk's choice is the plan's decision); the band's land after turn 233 (the gate fought
// through, on to the band's camp), or by the deal a won challenge brings (through to map 8 and back
// to the deal's finale, which takes route 3); and the open world's first morning, where the game is
// saved with the map's own command (the character screen's save button, slot 1), the file the open
// world's walkthroughs go on from.
const Episode& contest();
const Episode& city();
// The line of the city's close at 15:00 for a protagonist who took no trial (and did not meet the
// group of map 213).
constexpr s32 CITY_CLOSED = 14498;
// The city's trials: the guide's refusal (an art short of 30), his test of the four arts passed and
// his lead; the station's music question answered right; the first line of the ceremony that
// follows the trials passed. The story flag only that ceremony sets: 0, the trials not passed; 1,
// passed.
constexpr s32 TRIALS_REFUSED = 33022, ARTS_PASSED = 33036, TRIALS_PASSED = 33039,
              STATION_RIGHT = 25455, CEREMONY_BEGINS = 33050;
constexpr s32 TRIALS_FLAG = 97, TRIALS_NOT_PASSED = 0, TRIALS_DONE = 1;
// The station's music question: the pieces its options name, in order.
inline const std::vector<s32> MUSIC_QUESTION_PIECES = {10021, 10027, 10060, 10011, 10051, 10050};
// The caves beyond the city: the ambush fighters' word on map 160 as they fall on the player, and
// the first line of the outro of a day the caves were lost in. The story flag the city's launcher
// reads for their outcome: 0, untouched (the trials not taken); 1, won to the exit; 2, an ambush
// lost.
constexpr s32 AMBUSH_FALLS = 14500, CAVES_LOST_BEGINS = 14504;
constexpr s32 CAVES_FLAG = 98, CAVES_UNTOUCHED = 0, CAVES_WON = 1, CAVES_LOST = 2;
// The story flags the other launchers leave their outcomes in, with the values the calendars meet:
// the test on map 67 (2: the piece not yet mastered; 3: mastered); town A's day (2: closed without
// a gift to present); the deadline after turn 120 (1: its chase won; 2: closed at 11:00); the
// senior brother's errand (1: both bands' fights won; 2: the first band's fight lost); the table
// (the way taken: 3, the first; 2, the second; 1, the third); the band's land (2: fought through).
constexpr s32 MASTERY_FLAG = 85, PIECE_NOT_MASTERED = 2, PIECE_MASTERED = 3;
constexpr s32 TOWN_A_FLAG = 84, TOWN_A_WITHOUT_GIFT = 2;
constexpr s32 DEADLINE_FLAG = 90, DEADLINE_WON = 1, DEADLINE_CLOSED = 2;
constexpr s32 ERRAND_FLAG = 89, ERRAND_WON = 1, ERRAND_FIRST_FIGHT_LOST = 2;
constexpr s32 TABLE_FLAG = 77, TABLE_FIRST_WAY = 3, TABLE_SECOND_WAY = 2, TABLE_THIRD_WAY = 1;
constexpr s32 BAND_FLAG = 80, BAND_FOUGHT_THROUGH = 2;
// The outcomes several calendars expect of the episodes above: the contest's maze run with the
// final lost; the city's day closed with its trials not taken; town A's day closed with no gift to
// present; the deadline closed by the clock.
namespace outcomes {
inline const EpisodeOutcome CONTEST_FINAL_LOST = {
    CONTEST_DATE, CONTEST_FLAG, CONTEST_LOST,
    "the contest after turn 75: the maze run, the final lost"};
inline const EpisodeOutcome CITY_TRIALS_NOT_TAKEN = {CITY_DATE,
                                                     CAVES_FLAG,
                                                     CAVES_UNTOUCHED,
                                                     "the city after turn 85: its trials not taken",
                                                     {CITY_CLOSED}};
inline const EpisodeOutcome TOWN_A_NO_GIFT = {TOWN_A_DATE, TOWN_A_FLAG, TOWN_A_WITHOUT_GIFT,
                                              "town A's day after turn 100: no gift to present"};
inline const EpisodeOutcome DEADLINE_CLOSED_BY_THE_CLOCK = {
    DEADLINE_DATE, DEADLINE_FLAG, DEADLINE_CLOSED,
    "the deadline after turn 120: closed by the clock"};
} // namespace outcomes
const Episode& town_a();
// Town A's resident by the outskirts' way (after the fight of 11:00): he opens the way up to map
// 183.
constexpr s32 WAY_TO_MAP_183_OPEN = 25693;
const Episode& deadline();
const Episode& table();
// The table's answer to its question (the choice's option) and the line said after the fight
// of the way taken: the first way (option 0) and the second (option 1) fight beside one of the
// two rivals against the other and hear TABLE_FIGHT_OVER; the third (option 2) fights both alone
// and hears TABLE_THIRD_FIGHT_OVER. The fight's result changes nothing.
constexpr s32 TABLE_FIRST_ANSWER = 0, TABLE_SECOND_ANSWER = 1, TABLE_THIRD_ANSWER = 2;
constexpr s32 TABLE_FIGHT_OVER = 61080, TABLE_THIRD_FIGHT_OVER = 61106;
const Episode& band();
const Episode& band_deal();
const Episode& open_world_save();
// Route 3's open world: its story's opening talk, up to the move to its first fights.
const Episode& route_three_story();

// The battles met on the way when the calendar goes as above, to the band's land: the morning's
// bouts and the closing scene's battles, the bout of the scene after turn 70, the contest's
// bouts, town A's fight of 11:00, the fight after turn 120 (the deadline's, or the gathering's),
// the household's three bouts before turn 140, the table's fight, and in the band's land the
// fight at the gate and the finale's. `then` follows them.
std::vector<Meeting> battles_with(const std::vector<Meeting>& then);
// The contest's final: a bout from the place the maze's time earns, and one place up for each won.
Meeting contest_bouts();
// What a player who knows the game answers to the events a visit to the home place (place 0.0)
// draws, whenever they come: the picture pair test at its red mark; the household's evening
// talk, the answer the senior sister likes, and no outing after it.
std::vector<Answer> home_place_book();
// What a player who knows the game answers to the events a journey (pool B) may bring whenever
// they come, so that no fight, errand or other episode comes of them: the offers declined, the
// lessons understood, the toll paid, nothing paid where money is asked.
std::vector<Answer> journey_book();

// The test of the practice piece on map 67 after turn 95 (date `date`): the elder greeted, the
// tester spoken to and again for the test, whose close `last` tells (what is found and answered).
Episode map67_test(s32 date, const char* last);

// The lines said on the way when the calendar goes as above: the honourable answer, the music
// trial passed, the senior sister pleased, her taking the protagonist along at once after turn 75
// and the host opening the contest.
std::vector<s32> lines_to_the_contest();
constexpr s32 HONOURABLE_ANSWER = 15028, MUSIC_TRIAL_PASSED = 55035, SISTER_PLEASED = 26109,
              TAKEN_ALONG_AT_ONCE = 13868, HOST_TALK_BEGINS = 14000;
// Route 3 after the band's deal: the deal's finale, then its story's first lines (the band's talk
// on map 9, the three's challenge on map 252).
constexpr s32 DEAL_FINALE = 62070, BANDS_TALK = 26920, THREES_CHALLENGE = 26935;
// The host's line of the place the contest's maze earns with every question answered right: the
// second place (under 20 minutes), or the third when the questions' draws take it to 20 or more;
// for a plan's lines heard, the second place's line with the third's allowed in its place.
constexpr s32 MAZE_SECOND_PLACE = 14032, MAZE_THIRD_PLACE = 14033;
inline std::map<s32, std::vector<s32>> maze_place_heard() {
    return {{MAZE_SECOND_PLACE, {MAZE_THIRD_PLACE}}};
}

} // namespace calendar_parts
