// The city-trials-failed calendar: route 3's calendar to the day in the city after turn 85, whose
// trials are taken as route 3 takes them (the guide's test of the four arts, the walk into the
// trial room, the music question answered) and then failed at the first grid board, clicked at the
// point beside the right one: the station is gone, the way to the hall of honour stays barred,
// and the day is waited out in the city. No ceremony sets the trials' flag (story flag 97 stays
// 0), the caves are not entered and the city's launcher closes the day without the finale. The
// walk ends at the dashboard after the city (date 88).

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/city_played.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace calendar_parts;
using namespace walkthrough;

// The station's grid boards set out, and its word when a trial is failed.
constexpr s32 GRID_SET_OUT = 25452, TRIAL_FAILED = 25457;
// Route 3's step in the trial room that clicks the station for its grid boards.
constexpr const char* GRID_STEP_WHAT = "the second: the right point of three grid boards";

// Route 3's day in the city up to the station's grid boards, then the rest of the day waited out.
Episode city_failing_the_trials(const Plan& route) {
    const auto city = std::find_if(route.episodes.begin(), route.episodes.end(),
                                   [](const Episode& e) { return e.date == CITY_DATE; });
    const auto grid = std::find_if(city->steps.begin(), city->steps.end(), [](const FieldStep& s) {
        return std::strcmp(s.what, GRID_STEP_WHAT) == 0;
    });
    Episode e = {CITY_DATE, "the day in the city after turn 85, the trials failed", {}};
    e.steps.assign(city->steps.begin(), grid);
    e.steps.push_back({"the station's second trial: a grid board clicked beside its point",
                       Walk::TalkTo, grid->target, Until::Heard, TRIAL_FAILED});
    e.steps.push_back(
        {"the rest of the day in the city, to its close", Walk::Wait, {}, Until::Dashboard});
    return e;
}

} // namespace

const Plan& city_trials_failed_plan() {
    static const Plan plan = [] {
        Plan p = city_played::route3_to_the_city("city-trials-failed");
        // Route 3's answers before the city, then the trials' music question and the first grid
        // board missed on purpose.
        std::erase_if(p.decisions, [](const Decision& d) { return d.date >= CITY_DATE; });
        p.decisions.push_back({CITY_DATE, Decide::ByPieceHeard, 0,
                               "the trials' music question: the piece heard", 0,
                               MUSIC_QUESTION_PIECES});
        p.decisions.push_back(
            {CITY_DATE, Decide::BesideRedPoint, 0, "the first grid board: beside its point"});
        p.episodes.push_back(city_failing_the_trials(route3_plan()));
        std::erase_if(p.outcomes, [](const EpisodeOutcome& o) { return o.date >= CITY_DATE; });
        p.outcomes.push_back({CITY_DATE,
                              TRIALS_FLAG,
                              TRIALS_NOT_PASSED,
                              "the day in the city after turn 85: the trials failed",
                              {GRID_SET_OUT, TRIAL_FAILED}});
        p.lines_heard = {ARTS_PASSED, TRIALS_PASSED, STATION_RIGHT, GRID_SET_OUT, TRIAL_FAILED};
        std::erase_if(p.meetings, [](const Meeting& m) { return m.date >= CITY_DATE; });
        return p;
    }();
    return plan;
}
