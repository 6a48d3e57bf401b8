// A walkthrough written as data, read like a printed one: the walk of a field day step by step,
// what to press at the dashboard on each date, and every decision the game asks for, in the order
// it comes, with how the player makes it.
#pragma once
#include "engine/types.h"

#include <vector>

// ---- Walking a field day ------------------------------------------------------------------------

enum class Walk {
    Wait,       // do nothing until the condition holds
    HoldToward, // hold the right button toward the target until the condition holds
    ClickOn,    // click on the target once the field is quiet, then wait for the condition
    GoTo,       // walk to the target round the marks on the ground (doors, step areas), then
                // wait for the condition
    TalkTo,     // walk up beside the person (the target's object), click it once the field is
                // quiet, then wait for the condition
    Enter,      // walk below the door (a place), then straight up into it, until the condition
};
enum class Until {
    Quiet,      // the field is the player's again: nothing said for a while, something said before
    ClockRuns,  // the field clock moves
    SaidAgain,  // something is said after the step began, then the field is quiet
    OnMap,      // the current map is `value`
    DatePasses, // the dashboard's date is past the one the step began on
    There,      // the player stands at the target
    Dashboard,  // the field is over and the dashboard's main bar is drawn again
};
// A target: a person or thing shown on the map (object >= 0), `dy` above its foot point when
// negative; or a place of the map (object < 0) at (x, y), such as a door or a spot to step on.
struct Target {
    s32 object = -1;
    s32 x = 0, y = 0;
    s32 dy = 0;
};
struct FieldStep {
    const char* what;
    Walk walk;
    Target target;
    Until until;
    s32 value = 0;
};

// A map episode: the walk the plan takes when the field opens on `date` (the turn the episode's
// launcher follows), step by step, from its opening to its end.
struct Episode {
    s32 date;
    const char* what;
    std::vector<FieldStep> steps;
};

// ---- The dashboard ------------------------------------------------------------------------------

// Button `button` of the dashboard's main bar on every date from `from` to `to`.
struct DashboardStep {
    s32 from, to;
    s32 button;
    const char* what;
};

// ---- Decisions ----------------------------------------------------------------------------------

enum class Decide {
    Option,         // a choice: the option `option` (0 first)
    ByEar,          // a sound question: the option that names the sound just heard
    WrongByEar,     // a sound question: an option that names another sound
    BySight,        // a picture question: the option the shown picture counts (its red marks)
    Saying,         // a choice: the option that says text `option`
    RedPoint,       // a board or a picture to point at: click the red mark
    BesideRedPoint, // a grid board: click the intersection beside the red mark (on purpose)
};
struct Decision {
    s32 date;
    Decide how;
    s32 option;
    const char* what;
};

struct Plan {
    const char* name;
    std::vector<FieldStep> first_day;
    std::vector<DashboardStep> dashboard;
    std::vector<Decision> decisions;
    // The walk ends at the first dashboard of this date (0: it ends when the game does).
    s32 stop_date;
    std::vector<Episode> episodes;
};

// The plans, by name ("opening", "failed-entry-test", "episode-221"); null for an unknown name.
const Plan* plan_named(const char* name);
// The plans that play on into the map episodes (episode_plans.cpp); null for an unknown name.
const Plan* episode_plan_named(const char* name);

// The opening's parts, for the plans that go on from it: the first day's walk, the dashboard's
// rest from date 1 to `last`, and the decisions of the 35 turns.
const std::vector<FieldStep>& opening_first_day();
std::vector<DashboardStep> rest_until(s32 last);
const std::vector<Decision>& opening_decisions_made();
