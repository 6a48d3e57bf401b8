// Every table of world content rows (population, map-episode scenes, open world), for the tools
// and checks that look at all of them at once (the placeholder archive's images for every frame
// they name, the slot and range invariants).
#pragma once
#include "data/world_row_types.h"

using WorldTableVisitor = void (*)(const char* name, const WorldRow* rows, size_t count,
                                   void* context);

// Calls `visit` once for every table of world rows, in a fixed order.
void world_content_visit(WorldTableVisitor visit, void* context);

// A place that a script moves a door or a step area to after its row made it: the object keeps
// its map and its frame. The scripts take these places from here, and whatever marks the doors
// and step areas of the rows (the placeholder maps) marks these places too, so that the marks
// follow the objects.
struct WorldAreaMove {
    s32 obj;
    s32 x, y;
};
// The city's meeting point (step area 1090 of map 200) moves up the road once the player has met
// the companions, blocking the way; it goes back to its row's place when they leave.
constexpr WorldAreaMove CITY_MEETING_POINT_MET = {1090, 1292, 2488};
constexpr WorldAreaMove WORLD_AREA_MOVES[] = {CITY_MEETING_POINT_MET};
