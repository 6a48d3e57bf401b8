// The balance tool's protagonist: a synthetic one of even values, the same one without medicine,
// and the fighting summary printed before the table.
//
// The synthetic protagonist of values N (`balance_set_values`) is built on the player record as
// it stands (a new game's or a save's): every attribute, skill, the art variety, the combat level
// and every known inner-power method (list 0) at N; he fights bare-handed (no weapon, nothing in
// the throwing slot) with the learnable art 109 at level N, which the battle's art search picks
// (any other bare-handed art is held below N); mp and its maximum 500 + (N - 50) x 50 / 3, at
// least 50; armour 1482 worn from N = 65 on, nothing in the armour slot below; hp and its maximum
// as the game derives them; no medicine in his bag.
#pragma once
#include "engine/types.h"

#include <string>

constexpr s32 BALANCE_VALUES_MIN = 1;
constexpr s32 BALANCE_VALUES_MAX = 100;
// The art the synthetic protagonist fights with: list 2 (bare hands), id 59.
constexpr s32 BALANCE_VALUES_ART = 109;
// His armour, worn from this value on.
constexpr s32 BALANCE_VALUES_ARMOUR = 1482;
constexpr s32 BALANCE_VALUES_ARMOUR_FROM = 65;

// His inner power (mp and its maximum) at values n.
s32 balance_values_mp(s32 n);

// Makes the player record the synthetic protagonist of values n (BALANCE_VALUES_MIN..MAX).
// Returns "" when done, with one line saying what was set in *done; else what stood in the way
// (a value out of range, no free entry for the art in its known list).
std::string balance_set_values(s32 n, std::string* done);

// One of his values set, for a what-if on a real protagonist: NAME is attrI (0..5), skillI
// (0..24), methods (the level of every inner-power method), art-level (the art the battle picks),
// art (a learnable art he is taught as a lesson teaches it, at the level of the art the battle
// picked, which drops one below it so that the battle picks the new one: refused, nothing
// changed, when what he wields leads the battle's search to other lists), mp (mp and its
// maximum), variety (art variety), combat (combat level) or wear (an item put on the way the game
// puts it on). hp follows the values as the game derives it. Returns "" when done, else what is
// wrong.
std::string balance_set_value(const std::string& name, s32 value);

// Takes every medicine the battle's item command can use (BATTLE_MEDICINE_FIRST..LAST) out of his
// bag; returns the pieces taken.
s32 balance_drop_medicines();

// The art the battle picks for him as he stands (his weapon family's art search), or
// BATTLE_BARE_ART when it finds none; the battle's own choice is left as it was.
s32 balance_battle_art();

// His fighting summary, several lines: hp, mp, attributes, skills 0 and 2 and those his art's
// bonus terms name, art variety, combat level, inner-power methods, the art the battle picks with
// its level and power, what he wears and the medicines in his bag.
std::string balance_describe();
