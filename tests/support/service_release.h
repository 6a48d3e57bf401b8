// A service that holds the player in a pose, left two ways from one held state on the script
// harness: by its own leaving (frames that pass, then a click on it with the rows that leave it)
// and by a scene that takes the player to another map. Both must end alike: every attribute of
// state of the service's objects and the player's pose (his place aside, which the move sets),
// and his body where the leaving rests it.
#pragma once
#include "engine/types.h"
#include "scripts/kit/cues.h"

#include <functional>
#include <vector>

struct ServiceRelease {
    const char* name;
    std::function<void()> take;  // from a fresh world: into the service, held at the end
    s32 service;                 // the figure clicked to leave it
    std::vector<s32> leave;      // the rows that leave it
    std::function<void()> until; // what passes before it can be left (none: left at once)
    std::vector<s32> watched;    // the service's objects
    bool body = true;            // the player's fatigue and stamina compared too
};

// Runs one case (a gtest failure for each difference), `away` being the scene of the move.
void expect_move_releases_as_leaving(const ServiceRelease& c, Checked<Cue> away);
