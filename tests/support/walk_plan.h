// The way a person walks across the current map: planned around the step areas and blockers of
// the map (doors into interiors, zones), as a person walks round the marks on the ground, and
// around the ground the feet cannot walk on. It only reads the map's objects and terrain.
#pragma once
#include "engine/types.h"

#include <vector>

struct MapPoint {
    s32 x = 0, y = 0;
};

// The legs from (x0, y0) to (x1, y1) on the current map: a straight line when it is clear of
// every active object of the map that the feet may step on or that blocks (each object's sprite
// box, widened by a margin) and runs over walkable ground, else the first clear path with one or
// two corners, else the shortest way round the walls found over a grid of places near the two
// ends. Objects whose box holds the start or the end do not count (the walk may start on a door's
// arrival point or end on a door). An empty list when no clear way is found. The ground is read
// without changing anything the game reads (the terrain fields, the random counter).
std::vector<MapPoint> walk_plan(s32 x0, s32 y0, s32 x1, s32 y1);
