// The fixed-width integer names, which the platform layer below the engine defines.
#pragma once
#include "platform/types.h"
