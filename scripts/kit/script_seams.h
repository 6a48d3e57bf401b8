// Seams between the object scripts and the saved games and random draws, which tests replace:
// saving starts at `save_game`, the draws at `random_draw` (site `SCRIPT_DRAW`). The games,
// screens and episodes that scripts start go through the launch table (game/launch.h; `game_call`
// of scripts/kit/games.h), battles through `battle_run_seam` of battle/battle.h.
#pragma once
#include "engine/random_draw.h"
#include "engine/seam.h"
#include "engine/types.h"

// Writes the game into save slot `slot`; the result of `save_game` (1 written, 0 failed).
extern Seam<s32(s32 slot)> script_save_seam;
// The call site of the scripts' random draws.
inline constexpr DrawSite SCRIPT_DRAW{"script"};

// The scripts' random draw: 0 .. n-1 from the random source.
s32 script_rand(s32 n);
