/*
 * Holds the table that ties each run's name to its plan function and end checks, and looks a run
 * up in it by name. The lookup goes through the same table the listing uses, so a row added there
 * is enough for both.
 */
#include "tests/walkthrough/plan_registry.h"

#include <cstring>

using namespace run_checks;

const std::vector<RunPlan>& plan_registry() {
    // Built on the first call and kept from then on, so references and pointers into it stay good
    // between calls. A row that names its own ending must fill the checks before it, hence the {}
    // in "opening"; "route1" gives neither and ends by check_calendar.
    static const std::vector<RunPlan> runs = {
        {"opening", opening_plan, {}, check_opening},
        {"failed-entry-test", failed_entry_test_plan, {}, check_failed_entry_test},
        {"go-back", go_back_plan},
        {"episode-221", episode_221_plan, {}, check_episode_221},
        {"route1", route1_plan},
        {"route2", route2_plan, {check_whole_sheet}},
        {"route2-declined", route2_declined_plan, {check_offer_declined}},
        {"route3", route3_plan, {check_route3}},
        {"strength", strength_plan, {check_strength}},
        {"strength-route2", strength_route2_plan, {check_strength}},
        {"strength-route3", strength_route3_plan, {check_route3, check_strength}},
        {"companions", companions_plan, {check_companions, check_arms_shop_weapon}},
        {"mastery", mastery_plan, {check_mastery}},
        {"dice-morning", dice_morning_plan, {check_dice_morning}},
        {"episode-143", pool_c_plan, {check_village}},
        {"feud", feud_plan},
        {"feud-lost", feud_lost_plan},
        {"feud-won", feud_won_plan},
        {"sides-118", sides_118_plan, {check_marked_by_the_quarrel}},
        {"sides-200", sides_200_plan, {check_party_picked}},
        {"mark-200", mark_200_plan, {check_marked_by_200}},
        {"city-ambush", city_ambush_plan, {check_city_ambush}},
        {"city-caves", city_caves_plan, {check_city_caves}},
        {"city-trials-failed", city_trials_failed_plan},
        {"errand-won", errand_won_plan},
        {"contest-won", contest_won_plan, {check_contest_won}},
        {"episode-201", pool_b_201_plan, {check_floor_tiles}},
    };
    return runs;
}

// Compares whole names, case included, and the first match wins, so a second row of the same name
// would never be found. The name must not be null, as strcmp reads it.
const RunPlan* run_named(const char* name) {
    for (const RunPlan& r : plan_registry())
        if (std::strcmp(r.name, name) == 0) return &r;
    return nullptr;
}
