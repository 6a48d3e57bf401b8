// Maps 73, 92-93, 110, 252 (the opening of route 2): object_event_1310-1315, 1317-1318.
//
// The opening of route 2: the opening scene on maps 92 and 252 that plays as the route starts,
// person 207's talk and three-item errand, the companion's line, the companion's fight on map 110
// and the fight on map 93 after which the player stands on the travel map.
#pragma once
#include "engine/types.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/kit.h"
#include "scripts/kit/script_ids.h"

#include <span>

// Read by the opening: set by a calendar event when the player met person 207 before.
constexpr s32 ROUTE2_MET_207_FLAG = 47;
// The opening's lines change from this much fame on.
constexpr s32 ROUTE2_FAMOUS_FROM = 600;

// Person 207 and the companion (person 204) as the opening places them; the story meets them
// again.
constexpr ObjId ROUTE2_FIGURE_207{2114};
constexpr ObjId ROUTE2_COMPANION{2115};
// Onto map 252, where the two stand: the opening's scene on map 92 and the story's day-16 path
// both go there.
inline constexpr Cue ROUTE2_ONTO_MAP252[] = {
    cue::fade_out_of_scene(),
    cue::map_change(252_map, 680, 1126),
    cue::frame(ObjId{0}, -418_f),
    cue::place_on(ROUTE2_FIGURE_207, 252_map, 615, 1065, -8684_f),
    cue::place_on(ROUTE2_COMPANION, 252_map, 544, 1113, 10352_f),
    cue::fade_into_scene(),
};

void object_event_1310(); // a person of map 92: does nothing
void object_event_1311(); // a person of map 92: empty
void object_event_1312(); // a person of map 92: empty
void object_event_1313(); // the opening scene
void object_event_1314(); // person 207: talk by stage and the errand
void object_event_1315(); // person 204: one line
void object_event_1317(); // the companion's fight on map 110
void object_event_1318(); // the fight on map 93, then the travel map

// The opening's two fights whose loss ends the game; each true when won: the companion's fight on
// map 110 (encounter 127, the player and the companion as the record has them) and the fight on
// map 93 (128, beside the party).
bool map110_fight();
bool map93_fight();

// Every frame the scripts show, for the placeholder check.
void route2_opening_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* ROUTE2_OPENING_OWNER = "route-2 opening";
std::span<const ScriptSlot> route2_opening_slots();
ScriptRegion route2_opening_region();
