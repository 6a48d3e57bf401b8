// The walkthrough's calendar toward route 1: the opening as its own plan plays it, then, from
// date 36 on, a day at the dashboard the way a player who knows the game spends it, and the map
// episodes the calendar comes to: the morning on the home map after turn 65, the contest after
// turn 75, the city after turn 85, town A's day after turn 100, the deadline after turn 120, the
// table after turn 165 and the band's land after turn 233. The episode whose intro asks (after
// turn 135) is declined; those that ask for a regard the plan does not win (after turns 112 and
// 130) or for deeds it does not do (after turn 185) pass by, and those that outings and places
// schedule are never scheduled. After turn 234 the calendar's end offers no second way, the
// departure takes route 1 and the open world begins, where the game is saved on the map.

#include "game/pick_screens.h"
#include "tests/walkthrough/plan.h"

#include <cstring>

namespace {

using namespace walkthrough;

// The art the opening's lessons teach, as its name stands on the arts' grid.
constexpr s32 OPENING_ART = PICK_NAME_TEXT + 100 * 2 + 51;
// The contest: the map episode after turn 75.
constexpr s32 CONTEST_DATE = 75;
// It takes three turns: the dashboard comes back on this date.
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3;
// The calendar's last turn: after it the route is decided.
constexpr s32 LAST_TURN = 234;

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

// From date 36: the senior sister's regard first (at 80 she takes the protagonist along at once
// on the episode after turn 75; below 60 not at all), three afternoons in six turns, the rest of
// them training that spends stamina twice and a rest that gets it back. Once her regard is won
// (by date 65), the turns go to training, with an afternoon with her every fifth turn.
std::vector<DashboardStep> calendar() {
    const HubOrder regard_week[] = {sister(), build_up(), sister(), practise(OPENING_ART),
                                    sister(), rest()};
    const HubOrder training_week[] = {build_up(), practise(OPENING_ART), footwork(), rest(),
                                      sister()};
    std::vector<DashboardStep> days = {{1, 35, {rest()}}};
    for (s32 date = 36; date <= 64; ++date)
        days.push_back({date, date, {regard_week[(date - 36) % 6]}});
    for (s32 date = 65; date < AFTER_THE_CONTEST; ++date)
        days.push_back({date, date, {training_week[(date - 65) % 5]}});
    // After the contest the stamina the body keeps up with falls (a stamina spent to nothing may
    // end in an injury that takes turns): two rests in every six turns.
    const HubOrder steady_week[] = {build_up(), rest(), practise(OPENING_ART),
                                    footwork(), rest(), sister()};
    for (s32 date = AFTER_THE_CONTEST; date <= LAST_TURN; ++date)
        days.push_back({date, date, {steady_week[(date - AFTER_THE_CONTEST) % 6]}});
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
    d.insert(d.end(), calendar.begin(), calendar.end());
    d.insert(d.end(), morning.begin(), morning.end());
    const std::vector<Decision> later = {
        {117, Decide::Option, 2, "the visitor's quiz, its first question: the third answer"},
        {117, Decide::Option, 1, "the visitor's quiz, its second question: the second answer"},
        {117, Decide::Option, 3, "the visitor's quiz, its third question: the fourth answer"},
        {135, Decide::Option, 1, "the senior brother's errand: not this time"},
        {165, Decide::Option, 0, "the table's question: the first way"},
    };
    d.insert(d.end(), later.begin(), later.end());
    return d;
}

// ---- The contest after turn 75 ------------------------------------------------------------------

// The contest ground, the host who opens the contest, the quiz room he sends everyone to, and in
// it and in the penalty room below it the question post and the left-hand door (the doors stand
// for the two answers; nothing shown tells which is right, so the player keeps to one of them).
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
        {"the line-up and the final: the host names the place the maze's time earns and the "
         "bout against the contestant behind it begins; at turn 75 the protagonist is no match "
         "for a contestant (it falls in the first bout), the contest ends and the dashboard "
         "comes back",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// ---- The city after turn 85 ---------------------------------------------------------------------

constexpr s32 CITY_DATE = 85;

// The companions take the protagonist to the city for the day. The plan leaves its trials (the
// guide of the hall of candidates, the trial station's four stages) and its errands alone: the day
// is spent where it opens until the city's day closes at 15:00 and the companions take him home.
const Episode CITY = {
    CITY_DATE,
    "the city after turn 85",
    {
        {"the day in the city until it closes at 15:00", Walk::Wait, {}, Until::Dashboard},
    },
};

// ---- Town A's day after turn 100 ----------------------------------------------------------------

constexpr s32 TOWN_A_DATE = 100;

// A friend takes the protagonist to town A for the day: the welcome, the scene and the fight of
// 11:00 (the fight player's), the day's close at 15:00. The plan leaves the quest of the four
// gifts alone, so there is nothing to present at the close.
const Episode TOWN_A = {
    TOWN_A_DATE,
    "town A's day after turn 100",
    {
        {"the day in town A: the welcome, the fight of 11:00, the close at 15:00",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// ---- The deadline after turn 120 ----------------------------------------------------------------

constexpr s32 DEADLINE_DATE = 120;

// The gathering on map 186 is dispersed and the clock set back to 9:00. The plan does not take up
// the chase: the protagonist stays where the episode opened until 11:00 closes it in defeat (he
// never gives up, which would mark him for the second way at the calendar's end).
const Episode DEADLINE = {
    DEADLINE_DATE,
    "the deadline after turn 120",
    {
        {"stay on map 186 until 11:00 closes the episode", Walk::Wait, {}, Until::Dashboard},
    },
};

// ---- The table after turn 165 -------------------------------------------------------------------

constexpr s32 TABLE_DATE = 165;

// The talk at the table on map 93 begins when the protagonist steps up to it (its clock stands
// still); he takes the first of the three ways it offers.
constexpr Target TO_THE_TABLE = {-1, 1438, 1153};
const Episode TABLE = {
    TABLE_DATE,
    "the table after turn 165",
    {
        {"walk up to the table; the long talk, the choice and its fight, to the episode's end",
         Walk::GoTo, TO_THE_TABLE, Until::Dashboard},
    },
};

// ---- The band's land after turn 233 -------------------------------------------------------------

constexpr s32 BAND_DATE = 233;

// On map 94 the companion greets the protagonist as he comes up; at the first gate (a place on
// the ground) the band steps in, and with no deal offered he fights through. The way north to map
// 95, across it past its beaten patrols to the way on to map 96, and there east into the band
// gathered for the fight's finale, which ends the episode (the calendar goes on).
constexpr Target FIRST_GATE = {-1, 434, 196};
constexpr Target WAY_TO_95 = {-1, 609, 49};
constexpr Target WAY_TO_96 = {-1, 775, 74};
constexpr Target THE_BAND = {-1, 800, 800};
const Episode BAND = {
    BAND_DATE,
    "the band's land after turn 233",
    {
        {"up to the first gate: the greeting on the way, the band, the fight through it",
         Walk::GoTo, FIRST_GATE, Until::There},
        {"north out of map 94", Walk::Enter, WAY_TO_95, Until::OnMap, 95},
        {"across map 95 to the way north", Walk::Enter, WAY_TO_96, Until::OnMap, 96},
        {"east into the band gathered on map 96: the finale and its fight, the episode's end",
         Walk::GoTo, THE_BAND, Until::Dashboard},
    },
};

// ---- The open world -----------------------------------------------------------------------------

// After the calendar's last turn the route is decided and the open world begins on this date: the
// game is saved there at once with the map's own command (the character screen's save button,
// slot 1), the file the open world's walkthroughs go on from.
constexpr s32 OPEN_WORLD_DATE = 235;
const Episode OPEN_WORLD = {
    OPEN_WORLD_DATE,
    "the open world's first morning",
    {
        {"save the game on the map", Walk::Save, {}, Until::Saved},
    },
};
// Route 1: the second way is never offered (the protagonist is marked by none of its deeds).
constexpr s32 ROUTE = 1;

} // namespace

const Plan* route_plan_named(const char* name) {
    static const Plan route1 = {
        "route1",
        opening_first_day(),
        calendar(),
        decisions(),
        0,
        {morning_on_the_home_map(), CONTEST, CITY, TOWN_A, DEADLINE, TABLE, BAND, OPEN_WORLD},
        {{CONTEST_DATE, 96, 2,
          "the contest after turn 75: the maze run, the final's first bout lost"},
         {CITY_DATE, 98, 0, "the city after turn 85: its trials not taken"},
         {TOWN_A_DATE, 84, 2, "town A's day after turn 100: no gift to present"},
         {DEADLINE_DATE, 90, 2, "the deadline after turn 120: closed by the clock"},
         {TABLE_DATE, 77, 3, "the table after turn 165: the first way"},
         {BAND_DATE, 80, 2, "the band's land after turn 233: fought through"}},
        OPEN_WORLD_DATE,
        // The honourable answer's line, the music trial passed, the senior sister pleased, and
        // after turn 75 her taking the protagonist along at once, the host opening the contest, the
        // results after the maze and the bout lost; after turn 112 the journey put off for want
        // of the companion's regard; the visitor's quiz all right before turn 117; the errand
        // asked after turn 135; at the calendar's end the farewell, no second way offered, the
        // departure and its closing run.
        {15028, 55035, 26109, 13868, 14000, 14008, 14030, 14042, 16207, 26143, 59650, 62200, 62245,
         62250, 62276, 62346},
        ROUTE,
    };
    for (const Plan* p : {&route1})
        if (std::strcmp(p->name, name) == 0) return p;
    return nullptr;
}
