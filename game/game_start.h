// Game start: the tables every program start rebuilds, the title menu (new game or a saved slot)
// and the new game with its name entry and its initial state.
#pragma once
#include "data/schedule.h"
#include "engine/gisk.h"
#include "engine/seam.h"
#include "engine/types.h"

#include <span>

// Registers the game's launches (`game_register_launches`). The program calls it before the
// shell starts, and holds `GameSeams` until its end.
void game_register();
// The game installed into the engine's start-up for as long as it lives: the game's start, what
// the title needs of the archive, the hub, and the save index's clear and look.
struct GameSeams {
    GameSeams();
    SeamInstall<void()> start;
    SeamInstall<std::span<const ArchiveNeed>()> needs;
    SeamInstall<void()> hub;
    SeamInstall<void()> clear_save_index;
    SeamInstall<SaveIndexFound()> look_for_save_index;
};
// Registers the game core's screens and the open world's start in the launch table
// (game/launch.h); safe to call again.
void game_register_launches();
// What the title draws of the archive besides the engine's needs (its pictures, the menu's
// panel): the shell names those the archive lacks at the program's start (`start_needs_seam`);
// each is drawn as nothing.
std::span<const ArchiveNeed> title_archive_needs();
// The step between the engine's start-up and the hub.
void game_start();
// 0 for a new game, or slot + 1 after loading that slot. First brings the index file to agree
// with the images (`save_index_recover`), as a save cut off in the last run may have left them.
// Only a missing index file (nothing at its name) skips the menu: one that could not be looked at
// may list games, and the menu stands. The load page of an index that cannot be read says so
// (the index's name, then "Load Error!!!") and the first page stays.
s32 title_load_menu();
void new_game_name_entry();
// The title menu's first page: the new game's row and the load page's row, x 191..447.
constexpr s32 TITLE_NEW_TEXT = 328, TITLE_LOAD_TEXT = 329;
// The name entry: two characters for each part of the name (name slots 0 and 1); texts 300 and
// 301 ask for the parts, 317 then shows the family name and 318 the whole name, each on a strip.
constexpr s32 NAME_PART_CHARS = 2;
constexpr s32 NAME_ASK_FAMILY = 300, NAME_ASK_GIVEN = 301;
constexpr s32 NAME_SHOWN_FAMILY = 317, NAME_SHOWN_WHOLE = 318;
// The tables every start rebuilds (saved games do not carry them), in their fixed order.
void game_tables_init();
// The new game's state after the name entry, in its fixed order: world population, item master,
// player record, roster, shop stock, hub state, player object.
void game_new_world();

// The title screen's pictures: one of GAME_TITLE_PICTURES from this one, drawn at random.
constexpr s32 GAME_TITLE_PICTURE = 60111, GAME_TITLE_PICTURES = 8;
