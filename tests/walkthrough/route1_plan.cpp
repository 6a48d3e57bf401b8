// The walkthrough's calendar toward route 1: the opening as its own plan plays it, then, from
// date 36 on, a day at the dashboard the way a player who knows the game spends it.

#include "game/pick_screens.h"
#include "tests/walkthrough/plan.h"

#include <cstring>

namespace {

using namespace walkthrough;

// The dashboard's menus, as a player finds them: the top bar's button, then the submenu's.
const std::vector<s32> SISTER_PASTIME = {0, 4}; // the household menu: time with the senior sister
const std::vector<s32> TRAIN_STRENGTH = {1, 0}; // the training menu, its first exercise
constexpr s32 OPENING_ART = PICK_NAME_TEXT + 100 * 2 + 51; // the art the opening's lessons teach

// The arts menu's first list, and on its grid the art to practise.
HubOrder practise(s32 art) {
    HubOrder o = activity({2, 0});
    o.what = "practise art " + std::to_string(art);
    o.grid = art;
    return o;
}

// A week of six turns from date 36 on: three with the senior sister (her regard decides how
// the episode after turn 75 starts: at 80 she takes the protagonist along at once), two of
// training that spend stamina, and a rest that gets it back.
const std::vector<HubOrder> WEEK = {
    activity(SISTER_PASTIME), activity(TRAIN_STRENGTH), activity(SISTER_PASTIME),
    practise(OPENING_ART),    activity(SISTER_PASTIME), rest(),
};

std::vector<DashboardStep> calendar() {
    std::vector<DashboardStep> days = {{1, 35, {rest()}}};
    for (s32 date = 36; date <= 75; ++date)
        days.push_back({date, date, {WEEK[size_t(date - 36) % WEEK.size()]}});
    return days;
}

// The events of the calendar, in the order they ask.
std::vector<Decision> decisions() {
    std::vector<Decision> d = opening_decisions();
    const std::vector<Decision> calendar = {
        {36, Decide::Option, 1, "the two friends' quarrel: the honourable answer"},
        {51, Decide::Option, 0, "the music trial: no need to hear the pieces again"},
        {51, Decide::ByOrderHeard, 0, "the music trial: the piece played again"},
        {57, Decide::Option, 1, "the household talk: the answer the senior sister likes"},
    };
    d.insert(d.end(), calendar.begin(), calendar.end());
    return d;
}

} // namespace

const Plan* route_plan_named(const char* name) {
    // Until the map episode after turn 65 is planned, the walk ends at that date's dashboard.
    static const Plan route1 = {
        "route1",
        opening_first_day(),
        calendar(),
        decisions(),
        65,
        {{75, 96, 1, "the episode after turn 75, entered at the senior sister's side, succeeded"}}};
    for (const Plan* p : {&route1})
        if (std::strcmp(p->name, name) == 0) return p;
    return nullptr;
}
