// The duels and challengers of route 2, and the placing of a figure for a scene.
#pragma once
#include "engine/types.h"

// The object's map and place := (map, x, y) and its frame := frame (negative: mirrored); whether
// it is shown stays as it was.
void place_object(s32 obj, s32 map, s32 x, s32 y, s32 frame);
