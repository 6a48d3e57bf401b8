// Every calendar run of the walkthrough, by name: the plan it plays, how it is to end, and what it
// is checked for at the end besides. The endings, which go on from the saved games of these runs,
// are listed with what they end on in endings.h.
#pragma once
#include "tests/walkthrough/plan.h"
#include "tests/walkthrough/run_checks.h"

#include <vector>

struct RunPlan {
    const char* name;
    const Plan& (*plan)();
    // What the run leaves of its own outcome, checked in this order once it has ended as it was to.
    std::vector<void (*)(run_checks::Outcome&)> checks = {};
    // How the run is to end: by default a calendar that reaches its plan's last date.
    void (*ends)(run_checks::Outcome&, const run_checks::RunEnd&) = run_checks::check_calendar;
};

// The runs, in the order a usage message lists them.
const std::vector<RunPlan>& plan_registry();
// The run named `name`; null for an unknown name.
const RunPlan* run_named(const char* name);
