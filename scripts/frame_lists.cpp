/*
 * Joins the frame listers of the separate script groups into one constant table, so that a caller
 * can reach all the listed frames without knowing which scripts show them. Control goes from the
 * caller into the walk over the table, from there into each lister in turn, and back out through
 * the caller's own callback, which receives the frame numbers. The table can also be handed out as
 * it is, for callers that want to run the listers one by one. Nothing is collected or changed
 * here, so calls need no set-up and can be repeated; whatever result is wanted has to build up
 * behind the caller's context pointer.
 */
#include "scripts/frame_lists.h"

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
#include "scripts/home/pose_families.h"
#include "scripts/home/posed_services.h"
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
#include "scripts/openworld/quest_chain.h"
#include "scripts/openworld/quest_scenes.h"
#include "scripts/openworld/recruits.h"
#include "scripts/openworld/route1_endings.h"
#include "scripts/openworld/route1_epilogue.h"
#include "scripts/openworld/route1_opening.h"
#include "scripts/openworld/route1_story.h"
#include "scripts/openworld/route2_ending.h"
#include "scripts/openworld/route2_opening.h"
#include "scripts/openworld/route2_story.h"
#include "scripts/openworld/route3_story.h"
#include "scripts/openworld/schools.h"
#include "scripts/openworld/townsfolk.h"
#include "scripts/towns/caves.h"
#include "scripts/towns/city_finale.h"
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

namespace {
// A lister has to be entered here by hand as well as having its header included: one that is left
// out still compiles, but its frames are then never visited through this table. Entries run from
// top to bottom, in the same order as the includes above. Each is called without a null check, so
// every entry must be a real function.
constexpr ScriptFramesVisitor VISITORS[] = {
    camps_frames,
    camps_route1_frames,
    crossing_frames,
    deadline_frames,
    detour_frames,
    feud_ground_frames,
    floor_tiles_frames,
    house_frames,
    lights_room_frames,
    mastery_frames,
    morning_frames,
    patrols_frames,
    quiz_maze_frames,
    table_scene_frames,
    two_bands_frames,
    valley_frames,
    village_frames,
    arrival_frames,
    contest_hall_frames,
    couple_guests_frames,
    dining_frames,
    east_map10_frames,
    household_frames,
    map10_residents_frames,
    pairs_and_map16_frames,
    pose_families_frames,
    posed_services_frames,
    residents_frames,
    routines_frames,
    shopkeepers_frames,
    stations_frames,
    teachers_frames,
    walker_quest_frames,
    ambush_frames,
    common_quests_frames,
    day_end_frames,
    decisions_frames,
    duels_frames,
    quest_chain_frames,
    quest_scenes_frames,
    recruits_frames,
    route1_endings_frames,
    route1_epilogue_frames,
    route1_opening_frames,
    route1_story_frames,
    route2_ending_frames,
    route2_opening_frames,
    route2_story_frames,
    route3_story_frames,
    schools_frames,
    townsfolk_frames,
    caves_frames,
    city_finale_frames,
    city_item_errands_frames,
    city_residents_frames,
    city_scenes_frames,
    city_search_frames,
    city_trail_walkers_frames,
    city_trials_frames,
    gates_and_tellers_frames,
    growth_teachers_frames,
    paid_practice_frames,
    shops_and_delivery_frames,
    town_a_chase_frames,
    town_a_director_frames,
    town_a_gifts_frames,
    town_a_residents_frames,
};
} // namespace

// The span views the static table itself, so it stays valid for the whole run and the caller owns
// nothing. Calling the entries singly lets a caller tell which lister a frame came from, which the
// combined walk doesn't report.
std::span<const ScriptFramesVisitor> script_frame_visitors() {
    return VISITORS;
}

void script_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    // The callback returns nothing, so it can't end the walk early, and repeats aren't filtered
    // here: a callback that needs distinct frames must drop duplicates itself.
    for (const ScriptFramesVisitor frames : VISITORS) frames(visit, ctx);
}
