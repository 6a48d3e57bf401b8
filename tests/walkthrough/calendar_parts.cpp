#include "tests/walkthrough/calendar_parts.h"

#include "calendar/opening_screens.h"
#include "data/battle_tables.h"
#include "game/pick_screens.h"
#include "scripts/episodes/quiz_maze.h"

#include <set>
#include <string>

namespace calendar_parts {

using namespace walkthrough;

const s32 OPENING_ART = PICK_NAME_TEXT + 100 * OPENING_ART_LIST + OPENING_ART_ID;

HubOrder train(s32 exercise, const char* what) {
    HubOrder o = activity({menus::TRAINING, exercise});
    o.what = what;
    return o;
}
HubOrder inner_power(s32 stamina_over) {
    HubOrder o = train(buttons::INNER_POWER, "train inner power over the first method");
    o.grid = PICK_NAME_TEXT + ART_FIRST_ID;
    return stamina_over > 0 ? with_stamina_over(stamina_over, or_rest(o), rest()) : o;
}
HubOrder journey_order() {
    HubOrder o = activity({menus::OUTINGS, buttons::JOURNEY});
    o.what = "a journey";
    o.by_lot = true;
    return o;
}
HubOrder practise(s32 art) {
    HubOrder o = activity({menus::ARTS, buttons::art_list(buttons::FIRST_ART_LIST)});
    o.what = "practise art " + std::to_string(art);
    o.grid = art;
    return o;
}
HubOrder sister() {
    HubOrder o = activity({menus::HOUSEHOLD, buttons::SISTER});
    o.what = "an afternoon with the senior sister";
    return o;
}
HubOrder with_the_partners() {
    HubOrder o = activity({menus::HOUSEHOLD, buttons::PARTNERS});
    o.what = "a day's work beside the partners";
    return o;
}
HubOrder build_up() {
    return train(buttons::BODY, "train the body");
}
HubOrder footwork() {
    return train(buttons::FOOTWORK, "train footwork");
}

HubOrder medicine_turn() {
    constexpr s32 COOK_COST = 100; // stamina (emptying the gauge may injure)
    HubOrder course = activity(place_path(places::INGREDIENT_COURSE));
    course.what = "a visit to the ingredient course (place 1.4)";
    course = or_rest(course);
    return with_stamina_over(
        COOK_COST, cook_when_held({CARRIED_RECIPE}, {recipe_taught(CARRIED_RECIPE)}, course),
        course);
}

std::vector<HubOrder> medicine_day(const HubOrder& market, const HubOrder& order,
                                   const std::vector<HubOrder>& outings) {
    std::vector<HubOrder> day = {or_else(market, order)};
    for (const HubOrder& o : outings) day.push_back(or_else(o, order));
    const std::set<s32> kinds(CARRIED_MEDICINE_INGREDIENTS.begin(),
                              CARRIED_MEDICINE_INGREDIENTS.end());
    day.push_back(count_items({kinds.begin(), kinds.end()}));
    day.push_back(order);
    return day;
}

std::vector<Meeting> course_games(s32 from, s32 until) {
    return {{.date = from,
             .what = "the ingredient course: spot questions",
             .count = 0,
             .game = Minigame::Spot,
             .until = until,
             .at_most = 200},
            {.date = from,
             .what = "the ingredient course: symbol screens",
             .count = 0,
             .game = Minigame::Symbols,
             .until = until,
             .at_most = 100}};
}

EarnedBy medicine_carried(s32 date, s32 pieces, const char* what) {
    return {.date = date,
            .value = {.kind = Earn::Holds,
                      .list = 0,
                      .id = CARRIED_MEDICINE,
                      .at_least = pieces,
                      .what = what}};
}

std::vector<DashboardStep> days_to(s32 last) {
    constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3; // the contest takes three turns
    // Every training and afternoon gives way to a rest while the protagonist is sick or injured.
    const HubOrder regard_week[] = {or_rest(sister()), or_rest(build_up()),
                                    or_rest(sister()), or_rest(practise(OPENING_ART)),
                                    or_rest(sister()), rest()};
    const HubOrder training_week[] = {or_rest(build_up()), or_rest(practise(OPENING_ART)),
                                      or_rest(footwork()), rest(), or_rest(sister())};
    const HubOrder steady_week[] = {or_rest(build_up()), rest(), or_rest(practise(OPENING_ART)),
                                    or_rest(footwork()), rest(), or_rest(sister())};
    std::vector<DashboardStep> days = {{1, 35, {rest()}}};
    for (s32 date = 36; date <= last; ++date) {
        const HubOrder& order = date < MORNING_DATE ? regard_week[(date - 36) % 6]
                                : date < AFTER_THE_CONTEST
                                    ? training_week[(date - MORNING_DATE) % 5]
                                    : steady_week[(date - AFTER_THE_CONTEST) % 6];
        days.push_back({date, date, {order}});
    }
    return days;
}

walkthrough::Earned learnt(s32 list, s32 id, const char* what) {
    return {.kind = walkthrough::Earn::Known, .list = list, .id = id, .at_least = 0, .what = what};
}

EarnedBy opening_art_known() {
    return {.date = 36,
            .value = learnt(OPENING_ART_LIST, OPENING_ART_ID, "the opening's lessons: their art")};
}

EarnedBy practice_raises(s32 list, s32 id, const char* what, s32 from) {
    static std::set<std::string> names; // the orders' names, kept for the plans
    const std::string& name = *names.insert(practise(PICK_NAME_TEXT + 100 * list + id).what).first;
    walkthrough::Earned level = learnt(list, id, what);
    level.rises = true;
    return {.date = from, .value = level, .orders = name.c_str(), .times = PRACTICES};
}

std::vector<EarnedBy> course_recipes_learnt() {
    // The tests' recipes, the 800-hp medicine 1253's (53) last.
    constexpr s32 RECIPE_LIST = 14;
    constexpr s32 RECIPES[] = {50, 54, 55, 57, 58, 59, 63, 53};
    std::vector<EarnedBy> out;
    for (s32 recipe : RECIPES)
        out.push_back({.date = 0,
                       .value = learnt(RECIPE_LIST, recipe,
                                       "the ingredient course's test that teaches the recipe"),
                       .after_said = recipe_taught(recipe)});
    return out;
}

std::vector<EarnedBy> days_earned(s32 from) {
    std::vector<EarnedBy> out = course_recipes_learnt();
    out.push_back(practice_raises(OPENING_ART_LIST, OPENING_ART_ID,
                                  "the practice of the opening's art", from));
    return out;
}

std::vector<Decision> decisions_to_the_morning() {
    std::vector<Decision> d = opening_decisions_made();
    const std::vector<Decision> calendar = {
        {36, Decide::Option, 1, "the two friends' quarrel: the honourable answer"},
        {51, Decide::Option, 0, "the music trial: no need to hear the pieces again"},
        {51, Decide::ByOrderHeard, 0, "the music trial: the piece played again"},
        {57, Decide::Option, 1, "the household talk: the answer the senior sister likes"},
    };
    const std::vector<Decision> morning = morning_decisions();
    d.insert(d.end(), calendar.begin(), calendar.end());
    d.insert(d.end(), morning.begin(), morning.end());
    return d;
}

std::vector<Decision> visitor_quiz() {
    return {
        {117, Decide::Option, 2, "the visitor's quiz, its first question: the third answer"},
        {117, Decide::Option, 1, "the visitor's quiz, its second question: the second answer"},
        {117, Decide::Option, 3, "the visitor's quiz, its third question: the fourth answer"},
    };
}

std::vector<Decision> decisions_with(const std::vector<Decision>& later) {
    std::vector<Decision> d = decisions_to_the_morning();
    const std::vector<Decision> quiz = visitor_quiz();
    d.insert(d.end(), quiz.begin(), quiz.end());
    d.insert(d.end(), later.begin(), later.end());
    return d;
}

// ---- The contest after turn 75 ------------------------------------------------------------------

// The player keeps to the left-hand door whichever way the questions go (the sign drawn beside it
// shows the doors are open): the final's bouts then start from a low place, and only a protagonist
// trained for them, as the route-3 strength calendar's, wins them up to the first.

const Episode& contest() {
    static const Episode e = {
        CONTEST_DATE,
        "the contest after turn 75",
        {
            {"up the contest ground to the host and hear him open the contest; he sends everyone "
             "into the quiz room",
             Walk::TalkTo, CONTEST_HOST, Until::OnMap, QUIZ_ROOM},
            {"click the room's question post and read the question", Walk::TalkTo, QUESTION_POST,
             Until::SaidAgain},
            {"answer it through the left-hand door", Walk::Enter, LEFT_DOOR, Until::Moved},
            {"the next question, until the eighth point sends the player back to the contest "
             "ground",
             Walk::Again,
             {},
             Until::OnMap,
             CONTEST_GROUND,
             2},
            {"the line-up and the final: the host names the place the maze's time earns and the "
             "bout against the contestant behind it begins; a won bout brings the one a place "
             "up, until a bout is lost or the first place is won; the contest ends and the "
             "dashboard comes back",
             Walk::Wait,
             {},
             Until::Dashboard},
        },
    };
    return e;
}

// ---- The city after turn 85 and town A's day after turn 100 -------------------------------------

// The companions take the protagonist to the city for the day. Its trials (the guide of the hall
// of candidates, the trial station's four stages) and its errands are left alone: the day is spent
// where it opens until it closes at 15:00 and the companions take him home.
const Episode& city() {
    static const Episode e = {
        CITY_DATE,
        "the city after turn 85",
        {{"the day in the city until it closes at 15:00", Walk::Wait, {}, Until::Dashboard}},
    };
    return e;
}

// A friend takes the protagonist to town A for the day: the welcome, the scene and the fight of
// 11:00 (the fight player's), the day's close at 15:00. The quest of the four gifts is left alone,
// so there is nothing to present at the close; but after the talk on map 193 that ends the scene
// the protagonist walks out to the street and talks to the resident by the outskirts' way (object
// 416), who opens the way up to map 183: the open world's meeting there (route 1's story of maps
// 110 and 206) is reached only by it.
constexpr s32 AFTER_THE_FIGHT = 25719;
using maps::TOWN_A_HOUSE, maps::TOWN_A_STREET;
const Episode& town_a() {
    static const Episode e = {
        TOWN_A_DATE,
        "town A's day after turn 100",
        {
            {"the day in town A: the welcome, the fight of 11:00 and the talk on map 193",
             Walk::Wait,
             {},
             Until::Heard,
             AFTER_THE_FIGHT},
            {"wait until the talk is over", Walk::Wait, {}, Until::Quiet},
            {"out of map 193", Walk::Enter, {-1, 246, 420}, Until::OnMap, TOWN_A_HOUSE},
            {"out to the street", Walk::Enter, {-1, 300, 430}, Until::OnMap, TOWN_A_STREET},
            {"the resident by the outskirts' way: he opens the way up to map 183",
             Walk::TalkTo,
             {416},
             Until::Heard,
             WAY_TO_MAP_183_OPEN},
            {"stand until the close at 15:00", Walk::Wait, {}, Until::Dashboard},
        },
    };
    return e;
}

// ---- The deadline after turn 120 ----------------------------------------------------------------

// The gathering on map 186 is dispersed and the clock set back to 9:00. The chase is not taken
// up: the protagonist stays where the episode opened until 11:00 closes it in defeat (he never
// gives up, which would mark him for the second way at the calendar's end).
const Episode& deadline() {
    static const Episode e = {
        DEADLINE_DATE,
        "the deadline after turn 120",
        {{"stay on map 186 until 11:00 closes the episode", Walk::Wait, {}, Until::Dashboard}},
    };
    return e;
}

// ---- The table after turn 165 -------------------------------------------------------------------

// The talk at the table on map 93 begins when the protagonist steps up to it (its clock stands
// still).
constexpr Target TO_THE_TABLE = {-1, 1438, 1153}; // a mark on the floor before the table

const Episode& table() {
    static const Episode e = {
        TABLE_DATE,
        "the table after turn 165",
        {
            {"the arrival's lines", Walk::Wait, {}, Until::Quiet},
            {"walk up to the table; the long talk, the choice and its fight, to the episode's end",
             Walk::GoTo, TO_THE_TABLE, Until::Dashboard},
        },
    };
    return e;
}

// ---- The band's land after turn 233 -------------------------------------------------------------

// On map 94 the companion greets the protagonist as he comes up; at the first gate (a place on
// the ground) the band steps in, and with no deal offered he fights through. The way north to map
// 95, across it past its beaten patrols to the way on to map 96, and there east into the band
// gathered for the fight's finale, which ends the episode.
constexpr Target FIRST_GATE = {-1, 434, 196}; // a mark on the ground at the gate
using walkthrough::ways::MAP_94_TO_95;
constexpr Target WAY_TO_96 = {-1, 775, 74}; // a gate at the map's north edge
constexpr Target THE_BAND = {-1, 800, 800}; // open ground amid the camp

const Episode& band() {
    static const Episode e = {
        BAND_DATE,
        "the band's land after turn 233",
        {
            {"up to the first gate: the greeting on the way, the band, the fight through it",
             Walk::GoTo, FIRST_GATE, Until::There},
            {"north out of map 94", Walk::Enter, MAP_94_TO_95, Until::OnMap, 95},
            {"across map 95 to the way north", Walk::Enter, WAY_TO_96, Until::OnMap, 96},
            {"east into the band gathered on map 96: the finale and its fight, the episode's end",
             Walk::GoTo, THE_BAND, Until::Dashboard},
        },
    };
    return e;
}

// With the band's challenge won, the gate offers a deal (the plan's decision takes it), and the
// band lets the protagonist pass. North to map 95, where each patrol met fights once, east across
// it and on through map 96 to map 97 and its way down to map 8; there, on the place before the
// figure, the band's scene. Then back the way he came: up to map 97, out by its west gate to map
// 96, where the deal's finale plays at once, its fight, the move to map 9 and the episode's end;
// the calendar hands over to route 3's open world.
constexpr Target WAY_TO_97 = {-1, 1224, 442};        // a gate at the map's east side
constexpr Target WAY_TO_8 = {-1, 382, 290};          // a way down
constexpr Target BEFORE_THE_FIGURE = {-1, 170, 484}; // a mark on the ground before the figure
constexpr Target WAY_BACK_TO_97 = {-1, 267, 570};    // the way back up
constexpr Target WAY_BACK_TO_96 = {-1, 0, 29};       // a gate on the map's west edge

const Episode& band_deal() {
    static const Episode e = {
        BAND_DATE,
        "the band's land after turn 233, by the deal",
        {
            {"save the game on the map, before the gate and its deal",
             Walk::Save,
             {},
             Until::Saved},
            {"up to the first gate: the greeting on the way, the band and its deal, taken",
             Walk::GoTo, FIRST_GATE, Until::There},
            {"north out of map 94", Walk::Enter, MAP_94_TO_95, Until::OnMap, 95},
            {"across map 95, its patrols fought on the way, to the way north", Walk::Enter,
             WAY_TO_96, Until::OnMap, 96},
            {"east across map 96 to the way on", Walk::Enter, WAY_TO_97, Until::OnMap, 97},
            {"across map 97 to the way down", Walk::Enter, WAY_TO_8, Until::OnMap, 8},
            {"onto the place before the figure: the band's scene", Walk::GoTo, BEFORE_THE_FIGURE,
             Until::SaidAgain},
            {"back up to map 97", Walk::Enter, WAY_BACK_TO_97, Until::OnMap, 97},
            {"out by its west gate to map 96: the deal's finale, its fight, the episode's end",
             Walk::Enter, WAY_BACK_TO_96, Until::OnMap, 96},
            {"the finale plays on to the calendar's hand-over", Walk::Wait, {}, Until::DatePasses},
        },
    };
    return e;
}

// ---- The open world -----------------------------------------------------------------------------

// Route 3's open world is one story that begins in its first frames: the band's talk on map 9,
// then the way to map 252 and its fights.
const Episode& route_three_story() {
    static const Episode e = {
        OPEN_WORLD_DATE,
        "route 3's story",
        {{"the band's talk on map 9, then to map 252",
          Walk::Wait,
          {},
          Until::OnMap,
          maps::ROUTES_2_AND_3_FIRST_MAP}},
    };
    return e;
}

const Episode& open_world_save() {
    static const Episode e = {
        OPEN_WORLD_DATE,
        "the open world's first morning",
        {{"save the game on the map", Walk::Save, {}, Until::Saved}},
    };
    return e;
}

Meeting contest_bouts() {
    return {.date = CONTEST_DATE,
            .what = "the contest: the final's bouts, one place up for each won",
            .at_most = QUIZ_PLACES};
}

std::vector<Meeting> battles_with(const std::vector<Meeting>& then) {
    std::vector<Meeting> m = {
        morning_battles(),
        {70, "the scene after turn 70: its bout"},
        contest_bouts(),
        {TOWN_A_DATE, "town A: the fight of 11:00"},
        {DEADLINE_DATE, "after turn 120: the episode's fight"},
        {HOUSEHOLD_BOUTS_BY, "the household's three bouts before turn 140", 3},
        {TABLE_DATE, "the table: the fight of the way chosen"},
        {BAND_DATE, "the band's land: the fight through the gate and the finale's", 2},
    };
    m.insert(m.end(), then.begin(), then.end());
    return m;
}

// ---- The book -----------------------------------------------------------------------------------

// What the toll on a journey costs when it is paid.
constexpr s32 TOLL = 1000;
// What the teacher met on a journey gives when his offer is declined.
constexpr s32 TEACHERS_GIFT = 1881, TEACHERS_GIFT_PIECES = 5;

std::vector<Answer> home_place_book() {
    return {
        {PAIR_TEXT, Decide::RedPoint, 0, "the picture pair: the cell that differs (its red mark)"},
        {15410, Decide::Saying, 15413, "the household's talk: the answer the senior sister likes"},
        {15417, Decide::Saying, 15422, "after the talk: no outing"},
    };
}

std::vector<Answer> journey_book() {
    return {
        {WALK_ON, Decide::Saying, WALK_ON, "the fighter from the west: no fight"},
        {TEACHERS_OFFER, Decide::Saying, NOT_NOW,
         "the teacher's offer: declined (five of item 1881 given instead)", 0,
         std::vector<s32>(TEACHERS_GIFT_PIECES, TEACHERS_GIFT)},
        {56234, Decide::Saying, 56234, "the teacher's lesson: understood"},
        {56327, Decide::Saying, 56327, "the teacher's second lesson: understood"},
        {56352, Decide::Saying, 56352, "the teacher's third lesson: understood"},
        {FIGHT_OFFERED, Decide::Saying, NO_FIGHT, "an offer of a fight: declined"},
        {COME_ALONG, Decide::Saying, STAY_BEHIND, "a request to come along: declined"},
        {56729, Decide::Saying, 56729, "the request for money: the first answer"},
        {56735, Decide::Saying, 56736, "asked to pay: not paid"},
        {31274, Decide::Saying, 31274, "the toll: paid", TOLL},
        {13304, Decide::Saying, 13305, "the ring game's challenge: declined"},
    };
}

// ---- The episode on map 67 ----------------------------------------------------------------------

// The elder who closes the day (person 5) and the tester of the piece (person 151), both standing
// on the ground.
constexpr Target ELDER = {3698};
constexpr Target TESTER = {3699};

Episode map67_test(s32 date, const char* last) {
    return {
        date,
        "the test of the practice piece on map 67 after turn 95",
        {
            {"the ground of map 67: the day begins", Walk::Wait, {}, Until::Quiet},
            {"greet the elder at the north-east first", Walk::TalkTo, ELDER, Until::SaidAgain},
            {"then the tester at the north-west", Walk::TalkTo, TESTER, Until::SaidAgain},
            {last, Walk::TalkTo, TESTER, Until::Dashboard},
        },
    };
}

std::vector<s32> lines_to_the_contest() {
    return {HONOURABLE_ANSWER, MUSIC_TRIAL_PASSED, SISTER_PLEASED, TAKEN_ALONG_AT_ONCE,
            HOST_TALK_BEGINS};
}

} // namespace calendar_parts
