// The game core's running state: every word of the game layer that a new game starts from and
// that is not saved (the saved records are `state_blocks`, game/state.h). One record with its
// start value: a new program, and every new start of one (`program_fresh_state`), assigns it
// whole, so a word added here is covered without being named anywhere else.
#pragma once
#include "engine/types.h"
#include "game/info_pages.h"
#include "game/save.h"
#include "game/shop.h"

struct GameRun {
    // The mood that `hub_end_turn` last saw; 1000 = not yet set.
    s32 mood_last_seen = 1000;
    // -1 during a normal turn, 1 after a load that replaces the turn, 0 at program start.
    s32 hub_restart = 0;

    // The character screen (game/info_screen.h). 1 while `info_screen_loop` runs; 0 ends the
    // screen after the current pass.
    s32 info_running = 0;
    // The page the loop runs next; at most one of them is 1.
    s32 info_tab_items = 0;
    s32 info_tab_album = 0;
    s32 info_tab_arts = 0;
    s32 info_tab_people = 0;
    // 1 while a page is open (the close tab's caption depends on it).
    s32 info_page_open = 0;
    // Requests of the screen to the player object's script: the slot chosen on the load page + 1
    // (0 = none; the screen loads it itself, the script clears it), and 1 after the save button
    // (the script saves slot 1 and clears it). Cleared at a new game.
    s32 info_load_slot = 0;
    s32 info_save_request = 0;
    // The portrait aura: pass counter 0..5 and frame 0..6.
    s32 info_anim_tick = 0;
    s32 info_anim_frame = 0;

    // Frame counter 0..39 of the dashboard's animated pictures, advanced by `hub_draw`.
    s32 dashboard_anim = 0;
    // Index into `player_record.titles` of the earned title the dashboard shows.
    s32 dashboard_title = 0;

    // Passes of the open meal screen, counted at the start of each (tests drive their clicks by
    // it).
    s32 meal_passes = 0;

    // 1 while a battle runs; the hit-point maximum is not re-derived meanwhile. Owned by the
    // battle once it exists; cleared at a new game.
    s32 battle_active = 0;

    // The in-memory save index (the master copy once the title menu has run).
    SaveSlotHeader save_index[SAVE_SLOTS]{};
    // 1 when the index file could not be read for a new game: `save_index` may lack games on disk,
    // and the next save reads the file first (game/save.h).
    s32 save_index_unread = 0;
    // Successful loads since program start: the hub compares it across a pass to learn whether a
    // game was loaded anywhere inside the pass (a load menu, the character screen, a route start).
    s32 save_load_count = 0;

    // The open shop screen (nothing of it is saved).
    ShopScreen shop_screen{};

    // The character screen's item grid, shared with the companion visit's gift picker
    // (game/info_pages.h).
    InfoGrid info_grid{};

    bool operator==(const GameRun&) const = default;
};

inline constexpr GameRun GAME_RUN_START{};
extern constinit GameRun game_run;
