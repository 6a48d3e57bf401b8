// The places where a day goes on, marked on the placeholder maps. The marks of a map's doors and
// step areas look alike, and the arrows lead to the nearest of them: nothing tells a player which
// one the day waits for. Where a scene leaves the player on a map and the day goes on only at one
// step area, the ground shows a trail from where the player stands to that area: a band in a
// colour of its own with chevrons along it pointing the way, ending at the area's mark.
//
// Each row names the map, the step area (a step area of the world content) and where the scene
// leaves the player.
#pragma once
#include "engine/types.h"

#include <span>

// The trail's colour (RGB): no other mark, arrow or ground takes it.
constexpr u8 PLACEHOLDER_WAY_ON_RGB[3] = {255, 96, 208};

struct PlaceholderWayOn {
    const char* what; // the day that goes on there
    s32 map;
    s32 area;           // the step area where it goes on
    s32 from_x, from_y; // where the scene before leaves the player
};

// Every way on, in map order.
std::span<const PlaceholderWayOn> placeholder_ways_on();
