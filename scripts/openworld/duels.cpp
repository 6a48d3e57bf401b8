#include "scripts/openworld/duels.h"

#include "engine/world/object.h"

void place_object(s32 obj, s32 map, s32 x, s32 y, s32 frame) {
    attr_set(obj, ATTR_MAP, map);
    attr_set(obj, ATTR_X, x);
    attr_set(obj, ATTR_Y, y);
    obj_set_frame(obj, frame);
}
