// Seams between the object scripts and the saved games and random draws, which tests replace:
// saving starts at `save_game`, the draws at `rand_below`. The games, screens and episodes that
// scripts start go through the launch table (game/launch.h; `game_call` of scripts/kit/games.h),
// battles through `battle_run_seam` of battle/battle.h.
#pragma once
#include "engine/types.h"

// Writes the game into save slot `slot`; the result of `save_game` (1 written, 0 failed).
extern s32 (*script_save_seam)(s32 slot);
// 0 .. n-1 for the scripts' draws (`rand_below` by default).
extern s32 (*script_rand_seam)(s32 n);

// The scripts' random draw, through its seam.
s32 script_rand(s32 n);

// Puts both seams back to their defaults.
void script_seams_reset();
