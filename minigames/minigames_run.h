// The mini-games' running state: the state of each game while it runs and after it ends (none of
// it is saved). One record with its start value: a new program, and every new start of one
// (`program_fresh_state`), assigns it whole, so a word added here is covered without being named
// anywhere else.
#pragma once
#include "engine/types.h"
#include "minigames/aim.h"
#include "minigames/aim_night.h"
#include "minigames/bait_catch.h"
#include "minigames/dice.h"
#include "minigames/falling_catch.h"
#include "minigames/hands.h"
#include "minigames/light_puzzle.h"
#include "minigames/light_ring.h"
#include "minigames/popup.h"
#include "minigames/tile_swap.h"
#include "minigames/tracks.h"

struct MinigamesRun {
    LightPuzzleState light_puzzle_state{};
    LightRingState light_ring_state{};
    BaitState bait_state{};
    DiceState dice_state{};
    TracksState tracks_state{};
    AimState aim_state{};
    FallingState falling_state{};
    PopupState popup_state{};
    AimNightState aim_night_state{};
    HandsState hands_state{};
    TileSwapState tile_swap_state{};

    bool operator==(const MinigamesRun&) const = default;
};

inline constexpr MinigamesRun MINIGAMES_RUN_START{};
extern constinit MinigamesRun minigames_run;
