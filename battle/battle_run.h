// The battle's running state: the grid, the fighters' slots, the turn order and the words of the
// battle under way or last fought (none of it is saved). One record with its start value: a new
// program, and every new start of one (`program_fresh_state`), assigns it whole, so a word added
// here is covered without being named anywhere else.
#pragma once
#include "battle/battle.h"
#include "battle/battle_ai.h"
#include "battle/battle_grid.h"
#include "engine/types.h"

struct BattleRun {
    BattleCursor battle_cursor = {-1, -1, -1, -1};
    s32 battle_dist[DIST_LAYERS][GRID][GRID]{}; // [layer][row][column]
    s32 battle_marks[GRID][GRID]{};             // [row][column], -1 = not hit
    s32 move_allowance = 0;

    BattleSlot battle_slots[BATTLE_SLOTS]{};
    TurnEntry turn_order[BATTLE_ORDER]{};
    s32 battle_encounter = 0;                // the encounter passed to `battle_run`
    s32 battle_active_slot = BATTLE_NO_SLOT; // slot whose turn it is; 12 none
    s32 battle_step = 0;                     // index of the acting turn_order entry
    s32 battle_reaction = -1; // the protagonist's reaction to the current attack, -1 none
    s32 battle_reaction_value = 0;

    s32 bar_offset = 0;    // 0 when slot 0's x is below 351, else 380
    s32 double_strike = 0; // 6 when the protagonist knows technique 6, else 0

    s32 field_turns = 0; // rounds left, 0 = none
    s32 field_kind = 0;  // the art's special value 0..5
    s32 field_bonus = 0;

    // The protagonist's art in use: `KnownEntry` art_entry of known list art_list.
    s32 art_list = 0;
    s32 art_entry = 0;
    s32 art_best_level = -1; // level of the best entry found by the last art search; -1 none
    s32 weapon_family = 0;   // 0..5; kept from the previous battle when no family row matches
    s32 family_usable[5]{};  // lists 5, 6, 7, 8, 1: an entry with id >= 50 is known

    // The places the computer's turn weighs (battle/battle_ai.h): the first
    // `ai_candidate_count` are this turn's.
    AiCandidate ai_candidates[AI_CANDIDATES]{};
    s32 ai_candidate_count = 0;

    // Set by the background, which draws the field's overlay itself, so that a caller drawing both
    // in a row does not lay the overlay twice (battle/battle_draw.cpp).
    bool overlay_just_drawn = false;

    bool operator==(const BattleRun&) const = default;
};

inline constexpr BattleRun BATTLE_RUN_START{};
extern constinit BattleRun battle_words;
