// The shaped gates of the placeholder maps: the walls that close a map's way past its gate.
#include "tools/placeholder_gates.h"

#include "tools/placeholder_maps.h"
#include "tools/placeholder_world.h"

namespace {

constexpr s32 SIDE = PLACEHOLDER_MAP_SIDE;

// The box of a placeholder step area whose point is (x, y).
constexpr PlaceholderWall area_box(s32 x, s32 y) {
    return {x - PLACEHOLDER_AREA_W / 2, y - PLACEHOLDER_AREA_H / 2, PLACEHOLDER_AREA_W,
            PLACEHOLDER_AREA_H};
}

// Map 94, the band's land: the first gate (3730, its point (434, 196)) is the only way north. The
// wall runs across the whole map along the gate's rows, so the way to map 95 (the portal at
// (609, 49)) and the arrival from map 95 lie north of it, the episode's start, person 71's walk
// and the open world's residents and way to map 73 south of it.
constexpr PlaceholderWall GATE_94 = area_box(434, 196);
constexpr PlaceholderWall MAP_94[] = {
    {0, GATE_94.y, GATE_94.x, GATE_94.h},
    {GATE_94.x + GATE_94.w, GATE_94.y, SIDE - GATE_94.x - GATE_94.w, GATE_94.h},
};

// Map 185, the guarded valley: the gate (1814, its point (875, 437), which the player cannot
// enter while it blocks) is the only way into the valley's north-west corner, where the way to
// map 188 (the portal at (789, 68)), the arrival from map 188 and the meeting ground (1816) lie.
// The wall runs along the gate's rows from the map's west edge to x 1115 and from there up to the
// north edge, so that the arrival from map 187, the guards, the wanderer's three places and the
// guard of the gate stay outside.
constexpr PlaceholderWall GATE_185 = area_box(875, 437);
constexpr s32 VALLEY_EAST = 1100;
constexpr PlaceholderWall MAP_185[] = {
    {0, GATE_185.y, GATE_185.x, GATE_185.h},
    {GATE_185.x + GATE_185.w, GATE_185.y, VALLEY_EAST - GATE_185.x - GATE_185.w, GATE_185.h},
    {VALLEY_EAST, 0, 16, GATE_185.y + GATE_185.h},
};

// Map 66, the camp the journey comes back to: once person 112's fight on map 65 is over, coming
// back here is to open route 1's second finale (the zone 3621 by the door out to map 65). The
// door (the portal 3104) is the only way off the map, and the arrival from map 65 lies well away
// from the zone, so the zone's box is the door's with a band around it: whoever leaves for map 65
// again has the finale first, and no one walks between the two maps without it. The zone lies
// above the door, so inside the door's own box the door is found first; the band around it is the
// zone's alone, and a field frame's walk cannot cross it. The zone is created hidden and shown
// only after that fight, so the journey's first pass through map 66 uses the door as it is.
//
// Map 70, inside the house: once the player has beaten its owner at once, the zone by the door
// (3655) is the ambush of the two visitors on the way out, which takes the item back on a loss and
// otherwise opens the hand-over outside; the door out to map 69 (the portal 3646) must not take the
// player past it. No walls either: the zone's box is the door's with a band around it. The zone
// lies deeper than the door, so inside the door's box the zone is found first while it is shown,
// and the door works again once the ambush has hidden it.
//
// Map 174 needs no walls: the barring zone (3629) lies on the way to map 173 (the portal 3108), and
// its box is the portal's with a band around it, which the feet cross from whichever side they
// come.
constexpr PlaceholderGate GATES[] = {
    {"route 1's second finale on the way back out to map 65 (the zone laid round the door)",
     66,
     3621,
     796,
     552,
     3104,
     750,
     452,
     -1,
     -1,
     {},
     true},
    {"the ambush by the house's door on the way out to map 69 (the zone laid round the door)",
     70,
     3655,
     430,
     473,
     3646,
     344,
     412,
     -1,
     -1,
     {},
     true},
    {"the band's first gate before the way north to map 95", 94, 3730, 265, 638, 3128, 609, 49, 642,
     156, MAP_94},
    {"the man who keeps the way north to map 173 (the barring zone on its portal)",
     174,
     3629,
     210,
     337,
     3108,
     264,
     152,
     -1,
     -1,
     {},
     true},
    {"the valley's gate before the way to map 188 and the meeting ground", 185, 1814, 321, 1662,
     1602, 789, 68, 873, 190, MAP_185},
};

} // namespace

std::span<const PlaceholderGate> placeholder_gates() {
    return GATES;
}
