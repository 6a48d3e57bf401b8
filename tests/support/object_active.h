// Whether an object is present in its scene (ATTR_ACTIVE), as the script tests ask it: shown as
// a show sets it (exactly 1), set to anything at all, or the value itself.
#pragma once
#include "engine/types.h"

// ATTR_ACTIVE is 1.
bool active(s32 obj);
// ATTR_ACTIVE is not 0.
bool active_nonzero(s32 obj);
// ATTR_ACTIVE as it stands.
s32 active_value(s32 obj);
