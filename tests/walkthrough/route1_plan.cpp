// The walkthrough's calendar toward route 1: the opening as its own plan plays it, then, from
// date 36 on, a day at the dashboard the way a player who knows the game spends it, and the map
// episodes the calendar comes to: the morning on the home map after turn 65, the contest after
// turn 75.

#include "game/pick_screens.h"
#include "tests/walkthrough/plan.h"

#include <cstring>

namespace {

using namespace walkthrough;

// The art the opening's lessons teach, as its name stands on the arts' grid.
constexpr s32 OPENING_ART = PICK_NAME_TEXT + 100 * 2 + 51;
// The contest: the map episode after turn 75.
constexpr s32 CONTEST_DATE = 75;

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
    for (s32 date = 65; date <= 75; ++date)
        days.push_back({date, date, {training_week[(date - 65) % 5]}});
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

// The contest takes three turns: the walk ends at the dashboard after it.
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3;

} // namespace

const Plan* route_plan_named(const char* name) {
    static const Plan route1 = {
        "route1",
        opening_first_day(),
        calendar(),
        decisions(),
        AFTER_THE_CONTEST,
        {morning_on_the_home_map(), CONTEST},
        {{CONTEST_DATE, 96, 2,
          "the contest after turn 75: the maze run, the final's first bout lost"}},
        0, // no stop inside a map episode
        // The honourable answer's line, the music trial passed, the senior sister pleased, and
        // after turn 75 her taking the protagonist along at once, the host opening the contest, the
        // results after the maze and the bout lost.
        {15028, 55035, 26109, 13868, 14000, 14008, 14030, 14042},
    };
    for (const Plan* p : {&route1, &route3_plan()})
        if (std::strcmp(p->name, name) == 0) return p;
    return nullptr;
}
