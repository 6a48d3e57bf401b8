/*
 * Reads ATTR_ACTIVE afresh at each call; a value of 2 is nonzero yet not active.
 */
#include "tests/support/object_active.h"

#include "engine/world/object.h"

bool active(s32 obj) {
    return attr_get(obj, ATTR_ACTIVE) == 1;
}

bool active_nonzero(s32 obj) {
    return attr_get(obj, ATTR_ACTIVE) != 0;
}

s32 active_value(s32 obj) {
    return attr_get(obj, ATTR_ACTIVE);
}
