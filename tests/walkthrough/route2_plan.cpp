// The walkthrough's calendar toward route 2: the opening as its own plan plays it, then, from
// date 36 on, a day at the dashboard the way a player who knows the game spends it, and the map
// episodes the calendar comes to, each walked by input.
//
// At the calendar's end the other way is offered only to a protagonist whom an episode has marked
// and nothing has redeemed. The mark taken here: at the gathering after turn 120 the protagonist
// gives the confrontation up. Nothing redeems it: no deed of the camps' or the feud's episodes
// (neither is met on this calendar: the first is never offered, the second never scheduled), and
// chivalry stays at 70 or below. The farewell's question of the way is then answered for the
// other way, twice, and route 2's open world begins.

#include "game/pick_screens.h"
#include "tests/walkthrough/plan.h"

#include <cstring>

namespace {

using namespace walkthrough;

// The art the opening's lessons teach, as its name stands on the arts' grid.
constexpr s32 OPENING_ART = PICK_NAME_TEXT + 100 * 2 + 51;
// The contest: the map episode after turn 75.
constexpr s32 CONTEST_DATE = 75;
// The calendar's last turn, after which the route is decided, and the open world's date.
constexpr s32 LAST_DATE = 234, OPEN_WORLD_DATE = 235;

// The arts menu's first list, and on its grid the art to practise.
HubOrder practise(s32 art) {
    HubOrder o = activity({2, 0});
    o.what = "practise art " + std::to_string(art);
    o.grid = art;
    return o;
}

// The dashboard's orders, as a player finds them in the menus (the top bar's button, then the
// submenu's).
HubOrder sister() { // the household menu: an afternoon with the senior sister (her regard)
    HubOrder o = activity({0, 4});
    o.what = "an afternoon with the senior sister";
    return o;
}
HubOrder train(s32 exercise, const char* what) { // the training menu's exercises
    HubOrder o = activity({1, exercise});
    o.what = what;
    return o;
}
HubOrder build_up() { // the first: the body, which the life gauge follows most
    return train(0, "train the body");
}
HubOrder footwork() { // the fifth: speed, steps in battle and life too
    return train(4, "train footwork");
}

// From date 36: the senior sister's regard first (so that she takes the protagonist along on the
// episode after turn 75), three afternoons in six turns, the rest of them training and a rest.
// From date 65 on the turns go to training, with an afternoon with her and two rests in every six
// turns: each exercise spends stamina, and a body trained to exhaustion is laid up for turns.
std::vector<DashboardStep> calendar() {
    const HubOrder regard_week[] = {sister(), build_up(), sister(), practise(OPENING_ART),
                                    sister(), rest()};
    const HubOrder training_week[] = {
        build_up(), practise(OPENING_ART), rest(), footwork(), sister(), rest()};
    std::vector<DashboardStep> days = {{1, 35, {rest()}}};
    for (s32 date = 36; date <= 64; ++date)
        days.push_back({date, date, {regard_week[(date - 36) % 6]}});
    for (s32 date = 65; date <= LAST_DATE; ++date)
        days.push_back({date, date, {training_week[(date - 65) % 6]}});
    return days;
}

// The events of the calendar, in the order they ask.
std::vector<Decision> decisions() {
    std::vector<Decision> d = opening_decisions_made();
    const std::vector<Decision> calendar = {
        {36, Decide::Option, 1, "the two friends' quarrel: the honourable answer"},
        {51, Decide::Option, 0, "the music trial: no need to hear the pieces again"},
        {51, Decide::ByOrderHeard, 0, "the music trial: the piece played again"},
        {57, Decide::Option, 1, "the household talk: the answer the senior sister likes"},
    };
    const std::vector<Decision> morning = morning_decisions();
    const std::vector<Decision> later = {
        {117, Decide::Option, 2, "the visitor's first question: the third answer"},
        {117, Decide::Option, 1, "his second question: the second answer"},
        {117, Decide::Option, 3, "his third question: the fourth answer"},
        {120, Decide::Option, 2, "the confrontation: give it up"},
        {135, Decide::Option, 1, "the request after turn 135: the second answer (stay at home)"},
        {165, Decide::Option, 0, "at the table: the first way"},
        {234, Decide::Option, 1, "the farewell's question of the way: the second answer"},
        {234, Decide::Option, 0, "asked again: the first answer, keeping to it"},
    };
    d.insert(d.end(), calendar.begin(), calendar.end());
    d.insert(d.end(), morning.begin(), morning.end());
    d.insert(d.end(), later.begin(), later.end());
    return d;
}

// ---- The contest after turn 75 ------------------------------------------------------------------

// The contest ground, the host who opens the contest, the quiz room he sends everyone to, and in
// it and in the penalty room below it the question post and the door of the answer it asks for.
constexpr Target HOST = {2034};
constexpr s32 CONTEST_GROUND = 240, QUIZ_ROOM = 241;
constexpr Target QUESTION_POST = {2050, 0, 0, 0, 2051};
constexpr Target LEFT_DOOR = {2053, 0, 0, 0, 2055};

const Episode CONTEST = {
    CONTEST_DATE,
    "the contest after turn 75",
    {
        {"up the contest ground to the host and hear him open the contest; he sends everyone "
         "into the quiz room",
         Walk::TalkTo, HOST, Until::OnMap, QUIZ_ROOM},
        {"click the room's question post and read the question", Walk::TalkTo, QUESTION_POST,
         Until::SaidAgain},
        {"answer it through the left-hand door", Walk::Enter, LEFT_DOOR, Until::Moved},
        {"the next question, until the eighth point sends the player back to the contest ground",
         Walk::Again,
         {},
         Until::OnMap,
         CONTEST_GROUND,
         2},
        {"the line-up and the final, until the contest ends and the dashboard comes back",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// ---- The city after turn 85 ---------------------------------------------------------------------

// A day in the city; nothing there needs doing, and at 15:00 the day closes with one line.
constexpr s32 CITY_DATE = 85;
const Episode CITY = {
    CITY_DATE,
    "the city after turn 85",
    {
        {"the day in the city until 15:00, when it closes and the dashboard comes back",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// ---- Town A after turn 100 ----------------------------------------------------------------------

// A day in town A with a companion: a fight at 11:00, and at 15:00 the hosts close the day (no
// gift was bought, so none is presented).
constexpr s32 TOWN_A_DATE = 100;
const Episode TOWN_A = {
    TOWN_A_DATE,
    "town A after turn 100",
    {
        {"the day in town A: the fight at 11:00, the close at 15:00, the dashboard again",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// ---- The gathering against the clock after turn 120 ---------------------------------------------

// The ground where the two leaders meet, aimed a little past its middle: a walk stops a few steps
// short of its goal, and the ground is small.
constexpr Target MEETING_GROUND = {-1, 266, 522};
constexpr s32 GATHERING_DATE = 120;
const Episode GATHERING = {
    GATHERING_DATE,
    "the gathering against the clock after turn 120",
    {
        {"up the gathering's ground to where the two leaders meet; when they turn to the "
         "protagonist, give it up",
         Walk::GoTo, MEETING_GROUND, Until::SaidAgain},
        {"wait for 11:00: the gathering closes in defeat and the dashboard comes back",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// ---- The table after turn 165 -------------------------------------------------------------------

// The spot before the long table where the talk begins (aimed a little past its middle, as
// above).
constexpr Target BEFORE_THE_TABLE = {-1, 1434, 1147};
constexpr s32 TABLE_DATE = 165;
const Episode TABLE = {
    TABLE_DATE,
    "the table after turn 165",
    {
        {"hear the arrival's lines", Walk::Wait, {}, Until::Quiet},
        {"up the hall to the spot before the long table: the talk, the choice of the way and its "
         "fight, until the dashboard comes back",
         Walk::GoTo, BEFORE_THE_TABLE, Until::Dashboard},
    },
};

// ---- The band's land after turn 233 -------------------------------------------------------------

// The band's gate at the head of the first valley, the way north out of it into the patrols'
// valley, the way north out of that to the band's camp, and the camp's ground past its entrance.
constexpr Target BAND_GATE = {-1, 434, 186};
constexpr Target NORTH_OUT_OF_THE_FIRST = {-1, 609, 49};
constexpr Target NORTH_OUT_OF_THE_PATROLS = {-1, 775, 74};
constexpr Target CAMP_GROUND = {-1, 800, 816};
constexpr s32 PATROLS_VALLEY = 95, CAMP = 96;
constexpr s32 BAND_DATE = 233;
const Episode BAND = {
    BAND_DATE,
    "the band's land after turn 233",
    {
        {"up the first valley (the companion greets the protagonist on the way) to the band's "
         "gate: the band steps in and the gate is fought through",
         Walk::GoTo, BAND_GATE, Until::There},
        {"north out of the valley into the patrols' valley, its patrols lying beaten", Walk::Enter,
         NORTH_OUT_OF_THE_FIRST, Until::OnMap, PATROLS_VALLEY},
        {"across it and north out of it to the band's camp", Walk::Enter, NORTH_OUT_OF_THE_PATROLS,
         Until::OnMap, CAMP},
        {"east into the camp: the band gathered, the last fight, the dashboard again", Walk::GoTo,
         CAMP_GROUND, Until::Dashboard},
    },
};

// ---- The open world -----------------------------------------------------------------------------

// Route 2 begins on the open world's map: the game is saved at once from the character screen
// (its save slot), for the walks that go on from there.
const Episode OPEN_WORLD = {
    OPEN_WORLD_DATE,
    "the open world of route 2",
    {
        {"save the game from the character screen", Walk::Save, {}, Until::Saved},
    },
};

} // namespace

const Plan* route2_plan_named(const char* name) {
    static const Plan route2 = {
        "route2",
        opening_first_day(),
        calendar(),
        decisions(),
        0, // the walk ends in the open world
        {morning_on_the_home_map(), CONTEST, CITY, TOWN_A, GATHERING, TABLE, BAND, OPEN_WORLD},
        {{CONTEST_DATE, 96, 2, "the contest after turn 75: the maze run, the final lost"},
         {CITY_DATE, 98, 0, "the city after turn 85: the day closed at 15:00, no trial passed"},
         {TOWN_A_DATE, 84, 2, "town A after turn 100: the day closed without a gift"},
         {GATHERING_DATE, 27, 1, "the gathering after turn 120: the confrontation given up"},
         {GATHERING_DATE, 90, 2, "the gathering after turn 120: closed in defeat at 11:00"},
         {TABLE_DATE, 77, 3, "the table after turn 165: the first way taken"},
         {BAND_DATE, 80, 2, "the band's land after turn 233: fought through to the camp"}},
        OPEN_WORLD_DATE,
        // The honourable answer's line, the music trial passed, the senior sister pleased, after
        // turn 75 her taking the protagonist along at once and the host opening the contest; the
        // city's close without a trial passed, the gathering's close at 11:00, the table's line
        // after the first way's fight, the gate fought through and the camp's last fight.
        // At the calendar's end the question of the way, asked again, and the parting line.
        {15028, 55035, 26109, 13868, 14000, 14498, 59599, 61080, 62114, 62129, 62243, 62340, 62344},
        2, // the route the calendar's end takes
    };
    return std::strcmp(route2.name, name) == 0 ? &route2 : nullptr;
}
