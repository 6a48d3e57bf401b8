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

constexpr PlaceholderGate GATES[] = {
    {"the band's first gate before the way north to map 95", 94, 3730, 265, 638, 3128, 609, 49,
     MAP_94},
};

} // namespace

std::span<const PlaceholderGate> placeholder_gates() {
    return GATES;
}
