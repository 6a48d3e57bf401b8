// The walkthrough's calendar toward the practice piece's mastery: the route calendars' days from
// date 36, but for a player who means to have the master's practice piece (piece 50 of the
// practice list) at its top level by the test on map 67 after turn 95. From turn 49 the master's
// house holds the event that hands the piece over (it leaves when the contest after turn 75
// begins): the turns the calendar gives to training, and its rests, go to visits there until that
// event has come (its other events answered from the book as they come); the afternoons with the
// senior sister stay, and once a sparring bout a visit brings has been lost (she thinks less of
// the protagonist), the next rest goes to her too. Once the piece is his, every turn but hers (to
// the contest) goes to the piece's practice (it costs no stamina): the toggles its task picture
// shows pressed. The visit's event is drawn among the house's open ones, so it may come late, and
// then too few turns are left to practise: when the piece has not been practised by date 67, the
// game saved on the first day's map is loaded and the calendar played again. On map 67 the tester
// finds the piece mastered; the challenger's demonstration is asked for, and at the close the
// elder's lesson by hand is taken. The run stops at the first dashboard after the episode.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include "game/pick_screens.h"

#include <map>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

// The event of the master's house that hands the piece over (its first line), the dates its entry
// is open to a visit; the day after the episode on map 67.
constexpr s32 PIECE_GIVEN = 55900;
constexpr s32 PIECE_FROM = 49, PIECE_UNTIL = CONTEST_DATE;
constexpr s32 STOP_DATE = MASTERY_DATE + 1;
constexpr s32 SPARRING_MAX = PIECE_UNTIL - PIECE_FROM + 1;
// A practice of the piece, played right, adds 60 + 30 x the mood's bonus + 5 x the practice skill
// to its experience (the skill itself rising with every practice): 17 practices take it to its top
// level at an even mood, 23 at the worst (a bonus of -2). The calendar's turns from date 67 to the
// test hold 23 practices (her afternoons after the contest among them), so the visits go on to
// that date; a piece first practised later is played again from the game saved on the first day's
// map (its draws come otherwise; the game saves nowhere nearer by the player's hand, the dashboard
// only by itself at each turn's start), as often as this.
constexpr s32 PRACTISED_BY = 67, FIRST_DAY_SLOT = 1, PIECE_PLAYS = 8;
// The first turn after the contest's three.
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3;
// The practice piece, as its name stands on the practice list's grid.
constexpr s32 PRACTICE_LIST = 20, PIECE = 50;
constexpr s32 PIECE_NAME = PICK_NAME_TEXT + 100 * PRACTICE_LIST + PIECE;
// The piece's task pictures on its practice screen, from the first on, each read for the toggles
// it names (bit k: toggle k, top first).
constexpr s32 PIECE_FIRST_TASK = PRACTICE_PIECE_IMAGE + 1;
std::map<s32, u32> piece_book() {
    std::map<s32, u32> book;
    for (s32 v = 0; v < PRACTICE_VARIANTS; ++v) book[PIECE_FIRST_TASK + v] = PRACTICE_PATTERNS[v];
    return book;
}

// The master's house: the home place.
HubOrder visit_the_masters_house() {
    HubOrder o = activity(place_path(places::HOME));
    o.what = "a visit to the master's house";
    return o;
}
// The rest menu's practice of a piece, picked on the practice list's grid.
HubOrder practise_the_piece() {
    HubOrder o = activity({menus::REST, buttons::PIECE_PRACTICE});
    o.what = "practise the master's piece";
    o.grid = PIECE_NAME;
    return o;
}

// The route calendars' days to the stop, with every order but the afternoons with the senior
// sister given over: to visits to the master's house while the piece is still to come (from the
// date its event is open until the contest), to its practice once it has come.
std::vector<DashboardStep> days() {
    const std::string afternoon = or_rest(sister()).what;
    std::vector<DashboardStep> d;
    for (const DashboardStep& s : days_to(STOP_DATE)) {
        d.push_back(s);
        const bool hers = !s.orders.empty() && s.orders.back().what == afternoon;
        if (s.from != s.to || s.from < PIECE_FROM) continue;
        const s32 date = s.from;
        // Her regard counts until the contest takes him along (at 80 or more, else a bout first
        // that may keep him home); after it her afternoons go to the piece too.
        if (hers) {
            if (date >= AFTER_THE_CONTEST)
                d.push_back({.from = date,
                             .to = date,
                             .orders = {or_rest(practise_the_piece())},
                             .after_said = PIECE_GIVEN});
            continue;
        }
        d.push_back({.from = date,
                     .to = date,
                     .orders = {or_rest(practise_the_piece())},
                     .after_said = PIECE_GIVEN});
        if (date > PIECE_UNTIL) continue;
        d.push_back({date, date, {or_rest(visit_the_masters_house())}, PIECE_GIVEN});
        // A rest after a lost bout goes to the sister while the piece is still to come.
        if (s.orders.back().what == rest().what)
            d.push_back({date, date, {or_rest(sister())}, PIECE_GIVEN, SPARRING_LOST});
    }
    return d;
}

// ---- The episode on map 67 after turn 95 --------------------------------------------------------

// The tester's answer to a piece mastered, the close's lines with the elder and the challenger,
// the new piece taught, the elder's lesson by hand.
constexpr s32 FOUND_MASTERED = 61553, CLOSE_MASTERED = 61780, NEXT_PIECE_TAUGHT = 61784,
              LESSON_OFFERED = 61790, LESSON_GIVEN = 61792;

const Episode MASTERY = map67_test(
    MASTERY_DATE, "and again for the test: the piece is found mastered and the challenger arrives; "
                  "ask for the demonstration, after which the elder closes the day with his lesson "
                  "by hand");

// The events of the calendar, in the order they ask: the route calendars' to the morning after
// turn 65, then the two choices of map 67.
std::vector<Decision> decisions() {
    std::vector<Decision> d = decisions_to_the_morning();
    d.push_back({MASTERY_DATE, Decide::Saying, THE_DEMONSTRATION,
                 "the challenger's arrival: the demonstration"});
    d.push_back({MASTERY_DATE, Decide::Saying, 61788, "the close: the elder's lesson by hand"});
    return d;
}

} // namespace

const Plan& mastery_plan() {
    static const Plan mastery = [] {
        // After the contest the lines route 1 hears to the city; the piece handed over at the
        // master's house before them.
        std::vector<s32> lines = lines_to_the_contest();
        for (s32 line : {CONTEST_OPENED, CONTEST_RESULTS, FINAL_LOST}) lines.push_back(line);
        Plan p{
            "mastery",
            opening_first_day_saved(),
            days(),
            decisions(),
            STOP_DATE,
            {morning_on_the_home_map(), contest(), city(), MASTERY},
            {outcomes::CONTEST_FINAL_LOST,
             outcomes::CITY_TRIALS_NOT_TAKEN,
             {MASTERY_DATE,
              MASTERY_FLAG,
              PIECE_MASTERED,
              "the test on map 67 after turn 95: the piece mastered, the elder's lesson taken",
              {FOUND_MASTERED, CLOSE_MASTERED, NEXT_PIECE_TAUGHT, LESSON_OFFERED, LESSON_GIVEN}}},
        };
        p.lines_heard = lines;
        p.book = home_place_book();
        p.games.practice_book = piece_book();
        p.meetings = {
            first_day_hand_game(),
            {.date = PIECE_FROM,
             .what = "visits to the master's house: the sparring bouts they bring",
             .count = 0,
             .until = PIECE_UNTIL,
             .at_most = SPARRING_MAX},
            morning_battles(),
            {70, "the scene after turn 70: its bout"},
            contest_bouts(),
            {PIECE_FROM,
             "the master's piece practised for the first time, in time for its top level", 1,
             Minigame::Practice, PRACTISED_BY},
            {.date = PIECE_FROM,
             .what = "the practices of the master's piece after the first, one a turn",
             .count = 0,
             .game = Minigame::Practice,
             .until = MASTERY_DATE,
             .at_most = MASTERY_DATE - PIECE_FROM},
        };
        p.retries = {{.lost = -1,
                      .slot = FIRST_DAY_SLOT,
                      .tries = PIECE_PLAYS,
                      .what = "the master's piece, handed over in time to be practised by date 67",
                      .missed_by = PRACTISED_BY + 1}};
        return p;
    }();
    return mastery;
}
