// The shaped places of the placeholder maps. The placeholder grounds are walkable everywhere, but
// some episodes take it that the player cannot leave a map, or reach a place, without stepping on
// a step area on the way (a gate whose script decides the way the episode goes on). On those maps
// the grounds get walls: bands of ground that no plane walks on, drawn dark, closed on every side
// but the gate's own box, so that the only way past is over the gate. A gate laid on the door it
// bars takes a box of its own instead: the door's box and a band around it wider than a field
// frame's walk, so that the feet stand on the gate before they reach the door from any side.
//
// Each row names the map, the gate (a step area of the world content), a place the player comes
// onto the map at (the episode's start or an arrival), the place beyond the gate (a portal's
// point) and an arrival beyond the gate, if the map has one; the walls are the row's rectangles.
#pragma once
#include "engine/types.h"

#include <span>

// A wall: the map pixels x .. x + w - 1, y .. y + h - 1.
struct PlaceholderWall {
    s32 x, y, w, h;
    bool holds(s32 px, s32 py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// A field frame's walk is at most 11 unit steps along each axis (the running speed 10, plus one):
// a band this wide around a door cannot be stepped over.
constexpr s32 PLACEHOLDER_GATE_BAND = 12;

struct PlaceholderGate {
    const char* what; // what the walls make unavoidable
    s32 map;
    s32 gate;           // the step area that must be passed
    s32 from_x, from_y; // where the player comes onto the map
    s32 beyond;         // the object beyond the gate (a portal), -1 for none
    s32 beyond_x, beyond_y;
    s32 back_x, back_y; // where the player comes onto the map beyond the gate; -1, -1 for nowhere
    std::span<const PlaceholderWall> walls;
    bool rings_beyond = false; // the gate's box is the beyond's box and a band around it
};

// Every shaped gate, in map order.
std::span<const PlaceholderGate> placeholder_gates();
