// The script kit's running state: the words of its routes and cues that no save holds. One record
// with its start value: a new program, and every new start of one (`program_fresh_state`), assigns
// it whole, so a word added here is covered without being named anywhere else.
#pragma once
#include "engine/types.h"
#include "engine/world/events.h"

struct ScriptKitRun {
    // The runs each slot's object has spent at its pause point (scripts/kit/routes.h): one counter
    // a slot, kept apart from the object's attributes.
    s32 route_pause_runs[OBJECT_EVENT_COUNT]{};

    bool operator==(const ScriptKitRun&) const = default;
};

inline constexpr ScriptKitRun SCRIPT_KIT_RUN_START{};
extern constinit ScriptKitRun script_kit_run;
