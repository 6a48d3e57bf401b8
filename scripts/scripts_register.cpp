/*
 * Gathers the regions' script tables into one list, installs them at start-up and checks them
 * against the slots that the game's data names. REGIONS holds one function per region;
 * script_regions calls them once and keeps the results, and scripts_register_all walks that list
 * to install slots and pose holds. The checker takes its regions and names as arguments and only
 * reports, so it runs without anything being installed.
 */
#include "scripts/scripts_register.h"

#include "game/launch.h"
#include "scripts/episodes/camps.h"
#include "scripts/episodes/camps_route1.h"
#include "scripts/episodes/crossing.h"
#include "scripts/episodes/deadline.h"
#include "scripts/episodes/detour.h"
#include "scripts/episodes/feud_ground.h"
#include "scripts/episodes/floor_tiles.h"
#include "scripts/episodes/house.h"
#include "scripts/episodes/lights_room.h"
#include "scripts/episodes/mastery.h"
#include "scripts/episodes/morning.h"
#include "scripts/episodes/patrols.h"
#include "scripts/episodes/quiz_maze.h"
#include "scripts/episodes/table_scene.h"
#include "scripts/episodes/two_bands.h"
#include "scripts/episodes/valley.h"
#include "scripts/episodes/village.h"
#include "scripts/home/arrival.h"
#include "scripts/home/contest_hall.h"
#include "scripts/home/couple_guests.h"
#include "scripts/home/dining.h"
#include "scripts/home/east_map10.h"
#include "scripts/home/household.h"
#include "scripts/home/map10_residents.h"
#include "scripts/home/pairs_and_map16.h"
#include "scripts/home/player.h"
#include "scripts/home/portals.h"
#include "scripts/home/pose_families.h"
#include "scripts/home/posed_services.h"
#include "scripts/home/ranking.h"
#include "scripts/home/residents.h"
#include "scripts/home/routines.h"
#include "scripts/home/shopkeepers.h"
#include "scripts/home/stations.h"
#include "scripts/home/teachers.h"
#include "scripts/home/walker_quest.h"
#include "scripts/openworld/ambush.h"
#include "scripts/openworld/common_quests.h"
#include "scripts/openworld/day_end.h"
#include "scripts/openworld/decisions.h"
#include "scripts/openworld/duels.h"
#include "scripts/openworld/game_over.h"
#include "scripts/openworld/quest_chain.h"
#include "scripts/openworld/quest_scenes.h"
#include "scripts/openworld/recruits.h"
#include "scripts/openworld/route1_opening.h"
#include "scripts/openworld/route1_story.h"
#include "scripts/openworld/route2_opening.h"
#include "scripts/openworld/route2_story.h"
#include "scripts/openworld/route3_story.h"
#include "scripts/openworld/schools.h"
#include "scripts/openworld/townsfolk.h"
#include "scripts/towns/caves.h"
#include "scripts/towns/city_director.h"
#include "scripts/towns/city_item_errands.h"
#include "scripts/towns/city_residents.h"
#include "scripts/towns/city_scenes.h"
#include "scripts/towns/city_search.h"
#include "scripts/towns/city_trail_walkers.h"
#include "scripts/towns/city_trials.h"
#include "scripts/towns/gates_and_tellers.h"
#include "scripts/towns/growth_teachers.h"
#include "scripts/towns/paid_practice.h"
#include "scripts/towns/shops_and_delivery.h"
#include "scripts/towns/town_a_chase.h"
#include "scripts/towns/town_a_director.h"
#include "scripts/towns/town_a_gifts.h"
#include "scripts/towns/town_a_residents.h"

#include <array>
#include <string_view>

namespace {

// Holds functions rather than finished regions, so nothing is built before script_regions is first
// called. The order is the order of installation. The result array takes its size from this list,
// so a new region needs only its header above and one row here.
constexpr ScriptRegion (*REGIONS[])() = {
    // clang-format off
    home_portals_region,
    home_player_region,
    home_pose_families_region,
    home_arrival_region,
    home_routines_region,
    home_household_region,
    home_posed_region,
    home_walker_region,
    home_residents_region,
    home_shopkeepers_region,
    home_map10_residents_region,
    home_stations_region,
    home_dining_region,
    home_east_map10_region,
    home_pairs_map16_region,
    home_teachers_region,
    home_couple_guests_region,
    home_contest_hall_region,
    town_gates_region,
    town_a_director_region,
    town_a_residents_region,
    town_a_gifts_region,
    town_a_chase_region,
    city_residents_region,
    growth_teachers_region,
    paid_practice_region,
    city_item_errands_region,
    city_trail_walkers_region,
    city_trials_region,
    town_shops_region,
    city_director_region,
    city_search_region,
    city_scenes_region,
    caves_region,
    crossing_region,
    deadline_region,
    camps_route1_region,
    camps_region,
    quiz_maze_region,
    route1_story_region,
    route2_story_region,
    route3_story_region,
    open_world_player_region,
    ambush_region,
    duels_region,
    day_end_region,
    quest_scenes_region,
    decisions_region,
    townsfolk_region,
    valley_region,
    house_region,
    morning_region,
    two_bands_region,
    lights_room_region,
    detour_region,
    village_region,
    floor_tiles_region,
    mastery_region,
    patrols_region,
    feud_ground_region,
    table_scene_region,
    route1_opening_region,
    route2_opening_region,
    schools_region,
    recruits_region,
    common_quests_region,
    quest_chain_region,
    // clang-format on
};

// The screens, games and scenes of the script content that scripts of other files start.
constexpr LaunchRow SCRIPT_LAUNCHES[] = {
    {SCREEN_RANKING, launch_entry<show_ranking>},
    {GAME_PORTRAIT_QUIZ, launch_entry<portrait_quiz>},
    {EPISODE_COMPANION_LEAVE, launch_entry<companion_leave_scene>},
};

// Both ends belong to the range: 801..814 takes in slots 801 and 814, but not 800 or 815.
bool in_range(const SlotRange& r, s32 slot) {
    return slot >= r.first && slot <= r.last;
}

std::string script_text(s32 slot) {
    return std::string(object_event_name(slot).c_str()) + " (slot " + std::to_string(slot) + ")";
}

} // namespace

// The returned span points into a function-local static, so it stays valid for the rest of the
// program's normal run and later calls return the same rows.
std::span<const ScriptRegion> script_regions() {
    static const auto regions = [] {
        // Sized at compile time from REGIONS and filled by index, so region i of the result is
        // always row i of the list.
        std::array<ScriptRegion, std::size(REGIONS)> out{};
        for (size_t i = 0; i < out.size(); i++) out[i] = REGIONS[i]();
        return out;
    }();
    return regions;
}

void scripts_register_launches() {
    launch_install(SCRIPT_LAUNCHES, "scripts");
}

void scripts_register_all() {
    // Stands before the guard, so the launch rows are installed on every call, while slots and
    // pose holds go in only on the first.
    scripts_register_launches();
    static bool registered = false;
    if (registered) return;
    // Set before the loop, so a nested call made during installation would return instead of
    // starting the regions over.
    registered = true;
    for (const ScriptRegion& r : script_regions()) {
        scripts_install(r.slots(), r.owner);
        pose_holds_install(r.pose_holds);
    }
}

// Works in two passes. The first records who registers each slot, and the second judges names and
// complete ranges. They can't be merged, because a region's range may cover a slot that a region
// further down the list registers. With an empty `named`, every registered slot is reported as
// unnamed.
std::vector<RegionFault> script_region_faults(std::span<const ScriptRegion> regions,
                                              const std::map<s32, std::string>& named) {
    std::vector<RegionFault> faults;
    // Puts the owner in front of each report. The fault keeps the owner pointer itself, not a
    // copy, so the region's owner string has to outlive the returned list.
    auto fault = [&](RegionFaultKind kind, s32 slot, const char* owner, const std::string& what) {
        faults.push_back({kind, slot, owner, std::string(owner) + ": " + what});
    };
    std::map<s32, const char*> registered; // slot -> the first region that registers it
    for (const ScriptRegion& r : regions)
        for (const ScriptSlot& s : r.slots()) {
            // Valid slots run from 0 to OBJECT_EVENT_COUNT - 1.
            if (s.slot < 0 || s.slot >= OBJECT_EVENT_COUNT) {
                fault(REGION_SLOT_OUTSIDE, s.slot, r.owner,
                      "slot " + std::to_string(s.slot) + " lies outside the table");
                // Keeps the bad slot out of `registered`, so the second pass doesn't report the
                // same row again as unnamed.
                continue;
            }
            // emplace leaves an existing entry alone, so the first region to register a slot stays
            // its owner and the fault goes to the later row. A slot listed twice in one table is
            // caught the same way, with the region named as its own predecessor.
            const auto [it, fresh] = registered.emplace(s.slot, r.owner);
            if (!fresh)
                fault(REGION_SLOT_TWICE, s.slot, r.owner,
                      script_text(s.slot) + " is registered by " + it->second + " already");
        }
    for (const ScriptRegion& r : regions) {
        // Goes by table rows, not by distinct slots, so an unnamed slot that stands in two rows is
        // reported once for each.
        for (const ScriptSlot& s : r.slots())
            if (registered.contains(s.slot) && !named.contains(s.slot))
                fault(REGION_SLOT_UNNAMED, s.slot, r.owner,
                      script_text(s.slot) +
                          " is registered, and no object, scene, maker or service names it");
        for (const SlotRange& range : r.complete) {
            // Named slots are few; a range may be wide.
            for (auto it = named.lower_bound(range.first);
                 it != named.end() && in_range(range, it->first); ++it)
                if (!registered.contains(it->first))
                    fault(REGION_NAMED_EMPTY, it->first, r.owner,
                          it->second + " names " + script_text(it->first) +
                              ", in a complete range, with no script");
            // Walks only the registered slots inside the range, in ascending order. For a range
            // 801..814 it starts at the first registered slot from 801 up and stops at the first
            // one above 814.
            for (auto it = registered.lower_bound(range.first);
                 it != registered.end() && in_range(range, it->first); ++it)
                if (std::string_view(it->second) != r.owner)
                    fault(REGION_RANGE_FOREIGN, it->first, r.owner,
                          "its complete range " + std::to_string(range.first) + ".." +
                              std::to_string(range.last) + " holds " + script_text(it->first) +
                              " of " + it->second);
        }
    }
    return faults;
}
