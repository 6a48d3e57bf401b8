// The walkthrough's strength calendar, a first version: the calendar toward route 1 as its plan
// plays it up to the contest after turn 75 (the senior sister's regard, every map episode, every
// answer and battle), then the turns of a player who wants the protagonist strong: the body (life
// follows it most), the frame (defence and life), the opening's art (its level, which the blows
// take), footwork (speed and steps in battle), with one rest and one afternoon with the senior
// sister in a round of six, where the route's own calendar rests twice. A training the top bar
// does not offer (the protagonist sick or injured) is a rest. On the calendar's last turn the
// player reads the character screen before the turn's rest; the run's report prints what it read
// and what the open world's save holds, on turn 235.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

namespace {

using namespace calendar_parts;
using namespace walkthrough;

// The contest takes three turns; the strength round starts after it.
constexpr s32 AFTER_THE_CONTEST = CONTEST_DATE + 3;

HubOrder or_rest(HubOrder order) {
    return or_else(std::move(order), rest());
}

HubOrder frame() {
    HubOrder o = activity({1, 3});
    o.what = "train the frame";
    return o;
}

std::vector<DashboardStep> days() {
    std::vector<DashboardStep> out;
    for (const DashboardStep& s : days_to(AFTER_THE_CONTEST - 1)) out.push_back(s);
    const HubOrder round[] = {or_rest(build_up()), or_rest(frame()), or_rest(practise(OPENING_ART)),
                              or_rest(footwork()), rest(),           or_rest(sister())};
    for (s32 date = AFTER_THE_CONTEST; date < LAST_TURN; ++date)
        out.push_back({date, date, {round[(date - AFTER_THE_CONTEST) % 6]}});
    out.push_back({LAST_TURN, LAST_TURN, {read_sheet(), rest()}});
    return out;
}

} // namespace

const Plan& strength_plan() {
    static const Plan plan = [] {
        Plan p = route1_plan();
        p.name = "strength";
        p.dashboard = days();
        return p;
    }();
    return plan;
}
