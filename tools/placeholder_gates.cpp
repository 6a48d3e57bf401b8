// The shaped gates of the placeholder maps: the walls that close a map's way past its gate.
#include "tools/placeholder_gates.h"

#include "tools/placeholder_maps.h"

namespace {

constexpr s32 SIDE = PLACEHOLDER_MAP_SIDE;

// Map 94, the band's land: the first gate (3730, its box 422..445 x 188..203) is the only way
// north. The wall runs across the whole map along the gate's rows, so the way to map 95 (the
// portal at (609, 49)) and the arrival from map 95 lie north of it, the episode's start, person
// 71's walk and the open world's residents and way to map 73 south of it.
constexpr PlaceholderWall MAP_94[] = {
    {0, 188, 422, 16},
    {446, 188, SIDE - 446, 16},
};

// Map 185, the guarded valley: the gate (1814, its box 863..886 x 429..444, which the player
// cannot enter while it blocks) is the only way into the valley's north-west corner, where the
// way to map 188 (the portal at (789, 68)), the arrival from map 188 and the meeting ground (1816)
// lie. The wall runs along the gate's rows from the map's west edge to x 1115 and from there up
// to the north edge, so that the arrival from map 187, the guards, the wanderer's three places
// and the guard of the gate stay outside.
constexpr PlaceholderWall MAP_185[] = {
    {0, 429, 863, 16},
    {887, 429, 1100 - 887, 16},
    {1100, 0, 16, 445},
};

// Map 174 needs no walls: the barring zone (3629) lies on the way to map 173 (the portal 3108), and
// its box is the portal's with a band around it, which the feet cross from whichever side they
// come.
constexpr PlaceholderGate GATES[] = {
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
