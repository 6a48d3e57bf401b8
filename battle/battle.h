// The battle: `battle_run` fights one encounter of `encounters` on the 12 x 12 grid and returns
// 0 (own side wiped out, or for encounters 126 and 149 the protagonist down), 1 (opponents wiped
// out; victory music played and `battle_reward` applied) or 2 (round limit ran out).
//
// This module owns the fighters (`battle_slots`), the turn order and the round loop. The other
// battle modules: battle_setup (fighters from the encounter), battle_grid (cells, distance maps,
// moving), battle_attack (blows, damage, value changers, rest), battle_special (the player's
// attack command and the field-effect arts), battle_ai (computer turns), battle_player (the
// player's turn and command bar), battle_anim (animation tracks), battle_draw (everything else
// on screen).
#pragma once
#include "engine/seam.h"
#include "engine/types.h"

#include <cstddef>

constexpr s32 BATTLE_SLOTS = 12;
constexpr s32 BATTLE_SIDE = 6;     // slots 0..5 own side, 6..11 opponents; side of s is s / 6
constexpr s32 BATTLE_NO_SLOT = 12; // battle_words.battle_active_slot: no fighter for this step
constexpr s32 BATTLE_HITS = 6;     // hit points per fighter
constexpr s32 BATTLE_BAG = 5;      // medicine pairs per fighter
constexpr s32 BATTLE_ORDER = 13;   // battle_words.turn_order entries (entry 12 stays empty)

enum BattleResult : s32 { BATTLE_LOST = 0, BATTLE_WON = 1, BATTLE_TIME_UP = 2 };

// Facings: toward column 0, column 11, row 0, row 11.
enum BattleFacing : s32 { FACE_COL0 = 1, FACE_COL11 = 2, FACE_ROW0 = 3, FACE_ROW11 = 4 };

// Working state of one fighter for the whole battle. Slot 0 is the protagonist: its fields from
// `rank` on stay unfilled, its live values are those of the player record.
struct BattleSlot {
    s32 character;          // roster index, 0 = protagonist; -1 = empty or fallen
    s32 art;                // arts_table index
    s32 art_level;          // 0..100
    s32 anim;               // animation slot shown
    s32 spare_a;            // -1 at battle start; nothing reads it
    s32 x;                  // screen point of the fighter's cell
    s32 hit_x[BATTLE_HITS]; // screen points of the cells the current attack hits; -1 none
    s32 y;
    s32 hit_y[BATTLE_HITS];
    s32 stunned;   // turns the fighter will lose; > 0 also dims it
    s32 facing;    // BattleFacing
    s32 ai_target; // slot the computer aims at; -1 none
    s32 ai_lock;   // 1 while the computer keeps that target
    s32 rank;
    s32 hp, hp_max, mp_max, mp;
    s32 attack, defence, speed;
    s32 spare_b; // 0 at battle start; the attack display writes it; nothing reads it
    s32 resistance;
    s32 poison;             // 0..100
    s32 bag[BATTLE_BAG][2]; // {item, count}; -1 = empty
    bool operator==(const BattleSlot&) const = default;
};
static_assert(sizeof(BattleSlot) == 44 * 4);
static_assert(offsetof(BattleSlot, hit_x) == 24);
static_assert(offsetof(BattleSlot, y) == 48);
static_assert(offsetof(BattleSlot, stunned) == 76);
static_assert(offsetof(BattleSlot, rank) == 92);
static_assert(offsetof(BattleSlot, spare_b) == 124);
static_assert(offsetof(BattleSlot, bag) == 136);

struct TurnEntry {
    s32 character; // the slot's character; -1 empty
    s32 speed;
    s32 slot; // the slot the entry was built from
    bool operator==(const TurnEntry&) const = default;
};

// Fights `encounter` (0..159; anything else returns BATTLE_LOST (0) at once without touching
// anything) and returns a BattleResult. `battle_active` is 1 while it runs and 0 after every
// exit; the music playing at entry is restored on every exit (silence when there was none), and
// every companion and opponent still standing has its last hp, mp, mp maximum and poison in its
// roster entry, whatever ended the battle.
// After every full round the encounter record's round limit, unless it is -1, goes down by one in
// the record itself, and the battle ends with result 2 once it is 0 or less: later fights of the
// encounter in the same run get the limit left (a caller that wants a fresh one writes it first).
// Random start cells are written back into the record and reused by later fights too.
s32 battle_run(s32 encounter);

// The seam through which calendar handlers and scripts start battles; tests replace it.
extern Seam<s32(s32 encounter)> battle_run_seam;
// The protagonist's turn in the round loop: `battle_player_turn` (the command bar), unless a
// program plays his turns by other means (the balance tool, tests: battle_policy_turn.h).
extern Seam<void()> battle_protagonist_turn;

// Rebuilds `turn_order` from the live slots in slot order (slot 0 with the protagonist's bare
// speed attribute), then orders it by eleven bubble passes, highest speed first, pass p reaching
// entry p: equal speeds keep slot order, and a fast fighter far down the list rises only one
// place a pass, so it may still act after slower ones.
void battle_turn_order();

// One step of the round loop (the acting order entry plays, the round ends after step 11);
// returns -1 while the battle goes on, else the BattleResult (before the exit's music and reward).
s32 battle_loop_step();

// The slot whose character is that of battle_words.turn_order entry `step`, the highest when
// several slots hold it (so with one character in two slots the higher one acts for both entries
// and the lower one never acts while the higher stands); 12 for an empty entry, a step outside
// 0..12 or a character no slot holds any more.
s32 battle_slot_of_step(s32 step);

// Counts of live fighters per side.
s32 battle_side_alive(s32 side);

// The entry steps before the first round: music, clears, set-up, turn order, first allowance.
// `encounter` must be 0..159 (battle_run checks it).
void battle_enter(s32 encounter);

// Copies hp, mp, mp maximum and poison of slot 1..11 into its roster entry (nothing for slot 0,
// an empty slot or a character outside the roster).
void battle_roster_copy(s32 slot);
