// The walkthrough's calendar of the meal outing's events, from date 36 on: the outing on every
// turn, which draws one of the outing's open events or, when none comes, serves a meal. The number
// game it brings first (and the game-or-meal offer that follows it, always taken as a game) feeds
// the appetite; from turn 49 the outing may bring the cook's helper (person 83), who, with an
// appetite above 30, is met at a regard of 60. From then on each turn begins with a companion
// visit to keep her company (2 a visit while her regard is in the sixties), and once it stands at
// 65 the outing's next draw of her invitation takes the player to her village (maps 80 to 88).
// There the village gathers, the man who asks for help is talked to, the hidden spot in the house
// of map 88 (through map 87) opens the way north to map 85, where the person of the lookout is won
// over with the falling catch, and at the village's meeting the fourth answer is given: the
// person of map 85 stays (story flag 15). The catch is chance, and the village lets the player
// neither save nor play it again: lost, the person of map 85 stays away and the meeting asks
// nothing, so the walk stops there, saying so. The morning on the home map after turn 65 and the
// scene after turn 70 come on the way as on every calendar; the walk ends at the dashboard of
// date 75.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

namespace {

using namespace calendar_parts;
using namespace walkthrough;

constexpr s32 FROM = 36, STOP = 75;
// The cook's helper's invitation stands open among the outing's events from turn 49 (her first
// meeting opens it) to turn 74; the morning's date is kept free of the outing (its walk is the
// morning's).
constexpr s32 WINDOW_FROM = 49, WINDOW_TO = 74;
constexpr s32 HELPER = 83;
using walkthrough::meal_outing::DISH;
// The outing's events: the number game's invitation (its first option plays), the later offer of
// a game or a meal (the game), the helper's first meeting with the appetite above 30, and her
// invitation's closing line at the dashboard, said whatever the village's end.
using walkthrough::meal_outing::NUMBERS_OR_MEAL, walkthrough::meal_outing::PLAY_NUMBERS;
constexpr s32 HELPER_MET_HUNGRY = 30620, VILLAGE_OVER = 60534;
// The village's meeting: one option of its question, and the fourth, which keeps the person of map
// 85 in the village.
constexpr s32 MEETING_FIRST = 60497, MEETING_FOURTH = 60500;

HubOrder outing() {
    return or_rest(meal(DISH));
}

std::vector<DashboardStep> days() {
    std::vector<DashboardStep> d;
    for (s32 date = FROM; date < STOP; ++date)
        d.push_back({date, date, {date == MORNING_DATE ? rest() : outing()}});
    // Once the helper is met: her company first (it keeps the turn), then the outing.
    for (const auto& [from, to] :
         {std::pair{WINDOW_FROM, MORNING_DATE - 1}, std::pair{MORNING_DATE + 1, WINDOW_TO}})
        d.push_back({.from = from,
                     .to = to,
                     .orders = {or_rest(companion_visit(HELPER)), outing()},
                     .after_said = HELPER_MET_HUNGRY});
    // After the village: rests.
    d.push_back(
        {.from = WINDOW_FROM, .to = STOP - 1, .orders = {rest()}, .after_said = VILLAGE_OVER});
    return d;
}

// ---- The village (maps 80 to 88) ----------------------------------------------------------------

// The village green's gathering place (a step area), the man who asks for help, the door of the
// house of map 87 and its inner door to map 88, the hidden spot in map 88 (a mark of the room that
// answers a click), the doors back, the way north out of the village to map 85 (opened by the
// spot), the person of map 85 and the way back west of map 85.
constexpr s32 VILLAGE = 80, HOUSE = 87, INNER_ROOM = 88, LOOKOUT = 85;
constexpr Target ABOVE_THE_GATHERING = {-1, 594, 1300};
constexpr Target GATHERING = {-1, 594, 1371};
constexpr Target ASKS_FOR_HELP = {3678};
constexpr Target DOOR_TO_87 = {-1, 310, 940};
constexpr Target DOOR_TO_88 = {-1, 177, 147};
constexpr Target HIDDEN_SPOT = {3705};
constexpr Target DOOR_BACK_TO_87 = {-1, 340, 80};
constexpr Target DOOR_BACK_TO_80 = {-1, 320, 950};
constexpr Target WAY_NORTH = {-1, 1488, 0};
constexpr Target LOOKOUTS_PERSON = {3683};
constexpr Target WAY_BACK_WEST = {-1, 92, 334};
// The gathering's first bubble and its last (the man's), the spot's second line, the catch game
// won (the person of map 85 comes: her promise), the meeting's last line.
constexpr s32 GATHERING_BEGINS = 60440, GATHERING_OVER = 60460, WAY_OPENED = 61443,
              PERSON_COMES = 60475, MEETING_OVER = 60553;

const Episode& village() {
    static const Episode e = {
        WINDOW_FROM,
        "the helper's village",
        {
            {"down the village to just above the green", Walk::GoTo, ABOVE_THE_GATHERING,
             Until::There},
            {"onto the green: the village gathers", Walk::HoldToward, GATHERING, Until::Heard,
             GATHERING_BEGINS},
            {"the gathering; the man who asks for help comes",
             Walk::Wait,
             {},
             Until::Heard,
             GATHERING_OVER},
            {"wait until it is over", Walk::Wait, {}, Until::Quiet},
            {"talk to the man who asks for help; the helper joins the talk", Walk::TalkTo,
             ASKS_FOR_HELP, Until::SaidAgain},
            {"into the house of map 87", Walk::Enter, DOOR_TO_87, Until::OnMap, HOUSE},
            {"through its inner door to map 88", Walk::Enter, DOOR_TO_88, Until::OnMap, INNER_ROOM},
            {"click the hidden spot at the back of the room: the way north opens", Walk::ClickOn,
             HIDDEN_SPOT, Until::Heard, WAY_OPENED},
            {"wait until the lines are over", Walk::Wait, {}, Until::Quiet},
            {"back out to map 87", Walk::Enter, DOOR_BACK_TO_87, Until::OnMap, HOUSE},
            {"back out to the village", Walk::Enter, DOOR_BACK_TO_80, Until::OnMap, VILLAGE},
            {"north out of the village to map 85", Walk::Enter, WAY_NORTH, Until::OnMap, LOOKOUT},
            {"talk to the person of the lookout: the falling catch", Walk::TalkTo, LOOKOUTS_PERSON,
             Until::Played},
            {"the catch won: she comes", Walk::Skip, {}, Until::Heard, PERSON_COMES, 1},
            // Lost, she is gone from the lookout and the meeting's question will not come.
            {"the falling catch was lost: the person of map 85 stays away, and the village's "
             "meeting will not ask its question",
             Walk::TalkTo, LOOKOUTS_PERSON, Until::Heard, PERSON_COMES},
            {"wait until the talk is over", Walk::Wait, {}, Until::Quiet},
            {"back west into the village", Walk::Enter, WAY_BACK_WEST, Until::OnMap, VILLAGE},
            {"to the man who asks for help: the village meets, and the episode ends", Walk::TalkTo,
             ASKS_FOR_HELP, Until::Dashboard},
        },
        WINDOW_TO,
    };
    return e;
}

// The lines of the outing's events as planned: the helper met hungry, her invitation, the
// village's close and the closing lines of the fourth answer at the dashboard.
const std::vector<s32> LINES = {HELPER_MET_HUNGRY, 60430, PERSON_COMES, MEETING_OVER,
                                VILLAGE_OVER,      60532, 60533};

} // namespace

const Plan& pool_c_plan() {
    static const Plan plan = [] {
        Plan p{"episode-143", opening_first_day(),
               days(),        decisions_to_the_morning(),
               STOP,          {morning_on_the_home_map(), village()}};
        p.lines_heard = LINES;
        p.meetings = {
            morning_battles(),
            {70, "the scene after turn 70: its bout"},
            {WINDOW_FROM, "the village: the falling catch at the lookout", 1, Minigame::Falling,
             WINDOW_TO},
        };
        p.book = {
            {PLAY_NUMBERS, Decide::Saying, PLAY_NUMBERS,
             "the number game's invitation: go along (the game is left at once)"},
            {NUMBERS_OR_MEAL, Decide::Saying, NUMBERS_OR_MEAL,
             "a game of numbers or a meal: numbers"},
            {MEETING_FIRST, Decide::Saying, MEETING_FOURTH,
             "the village's meeting: the fourth answer, the person of map 85 stays"},
        };
        return p;
    }();
    return plan;
}
