// The games and battles that scripts start, and the stations that start a game only when the
// player carries its tools and has the strength for it.
//
// A game is one row, `GameCall` {game, arguments}, run by `game_call`: the game starts through the
// launch table (game/launch.h, which lists every game with its arguments and result) and returns
// through `modal_return`, so the click that closed its last screen never reaches the map object
// under it. Battles return the
// same way inside `battle_block` (scripts/kit/kit.h).
//
//     const s32 solved = game_call({GAME_TILE_SWAP, {3}});
//     game_call({GAME_LIGHT_RING, {-1, -1, -1, -1, -1, -1, -1, 4}});
#pragma once
#include "engine/types.h"
#include "game/launch.h"
#include "scripts/kit/kit.h"

// A game or a screen with its arguments: `game` is its launch id (game/launch.h).
struct GameCall {
    LaunchId game = LAUNCH_NONE;
    LaunchArgs args{};
};

// Runs the game of the row and clears the closing click; returns the game's result (0 for the
// games that give none, and for LAUNCH_NONE, which runs nothing).
s32 game_call(const GameCall& call);

// ---- station_gate ----------------------------------------------------------------------------

constexpr s32 GATE_LABEL_DY = -108;
constexpr s32 GATE_LABEL_MS = 2000;
constexpr s32 TEXT_TOO_TIRED = 10558;
constexpr s32 TOO_TIRED_DX = -80;
constexpr s32 GATE_NO_STAMINA = -1;

// An item range the player must hold (`inv_has_range`), and the refusal floated over the player
// when none is held; lo below 0: no such range.
struct ItemGate {
    s32 lo = -1, hi = -1;
    s32 text = 0;
    s32 dx = 0;
};
// A station or a game gate: the tool range, the supply range (ammunition, bait), the stamina it
// needs (at least; GATE_NO_STAMINA: none; refused with text 10558 at dx -80), and the game.
// `clear_click` clears the buttons and the click before the checks as well, and again after a
// refusal.
struct StationGate {
    ItemGate tool;
    ItemGate supply;
    s32 stamina = GATE_NO_STAMINA;
    GameCall game;
    bool clear_click = false;
};
// The checks in order tool, supply, stamina; the first that fails floats its refusal with
// label_add(0, text, dx, -108, 2000) and nothing else happens (false). When all pass the game
// runs through `game_call` (true) and its result is left in *result.
bool station_gate(const StationGate& gate, s32* result = nullptr);
// Which check refuses (0 tool, 1 supply, 2 stamina), or -1 when the game may run (pure).
s32 station_refusal(const StationGate& gate);
