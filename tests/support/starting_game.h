// The game a component test of the walkthrough's players starts from, where it differs from a new
// game's: set before the test hands the game to a player, which then changes it by input alone.
// Every such word a test sets goes through here, so that the tests of the players write no state
// of their own and a reader finds the starting game in one place.
#pragma once
#include "game/player.h"

#include <array>

namespace starting_game {

void attribute(s32 i, s32 value);
void skill(s32 i, s32 value);
// Entry `row` of the known list `list` (an art, a manual, a recipe).
void known(s32 list, s32 row, KnownEntry entry);
// The hp panel: `hp` of `hp_max` (hp_max left as it is when 0).
void vitals(s32 hp, s32 hp_max = 0);
// The mp panel: `mp` of `mp_max` (mp_max left as it is when 0).
void mana(s32 mp, s32 mp_max = 0);
// The status page's standing.
struct Standing {
    s32 money, fame, chivalry, combat_level, art_variety;
};
void standing(const Standing& s);
// The equipment worn, slot by slot (item - EQUIP_BASE[slot], -1: nothing).
void worn(const std::array<s32, PLAYER_EQUIP>& slots);
// Known list `list` emptied.
void forget_list(s32 list);
// Nothing in the bag.
void empty_bag();
// No art, manual or recipe known.
void forget_everything();
// Nothing known, worn or held.
void bare();
// No weapon worn: the one worn taken off, as the item page's click would.
void unarmed();
// The calendar's date.
void date(s32 month, s32 day);
// The clock's hour (its minute left as it is).
void hour(s32 h);
// The map the player stands on.
void on_map(s32 map);

} // namespace starting_game
