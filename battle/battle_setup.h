// Battle set-up: the twelve fighters of `battle_encounter` placed on the grid, the protagonist's
// weapon family and art, every fighter's animation, the roster values copied in.
#pragma once
#include "engine/random_draw.h"
#include "engine/types.h"

// Known list of battle_words.family_usable[i].
constexpr s32 FAMILY_LISTS[5] = {5, 6, 7, 8, 1};

// The call site of the set-up's draws of random cells (`random_draw`, engine/random_draw.h).
inline constexpr DrawSite BATTLE_SETUP_DRAW{"battle setup"};

// Puts every slot in its empty state (character, art, level, anim, spare, x, y, facing,
// ai_target, ai_lock := -1; hit points -1; stunned 0; spare_b 0).
void battle_slots_clear();

// Places the fighters of `battle_encounter` (drawing random cells and writing them back into
// the encounter record), chooses the protagonist's family and art, copies roster values, sets up
// the animation tracks and plays one animation step.
void battle_setup();

// The protagonist's weapon family and art as a battle's set-up chooses them from his equipment
// and known lists: the families whose list holds a known art, the first family row his weapon
// matches (none keeps the previous family), then the art search over that family's lists. Sets
// battle_words.family_usable, battle_words.weapon_family, battle_words.art_best_level and (when an
// art is found) battle_words.art_list/battle_words.art_entry.
void battle_choose_art();

// The art search over `lists` (count entries, in order) and entries 0..99: the highest level
// with id >= 50 wins, the first of equal levels. Sets
// battle_words.art_list/battle_words.art_entry/battle_words.art_best_level when an entry is found;
// returns 1 when one was found, 0 when none (battle_words.art_list/battle_words.art_entry
// unchanged).
s32 battle_art_search(const s32* lists, s32 count);

// 1 when battle_words.art_list/battle_words.art_entry name a known art with id 50..99 of a list
// 0..9, so that it indexes arts_table; the protagonist fights bare-handed (BATTLE_BARE_ART) when it
// does not.
s32 battle_protagonist_art_valid();
// The bare-handed fallback: the first art of the bare-hand list 2 (list 2, id 50), used at level
// 0 whenever battle_words.art_list/battle_words.art_entry name no known art; also the art of a
// roster character whose art lies outside arts_table. Nothing is indexed with
// battle_words.art_list/battle_words.art_entry then.
constexpr s32 BATTLE_BARE_ART = 100;
// The protagonist's art index (BATTLE_BARE_ART when none is named), its level 0..100 (0 for the
// fallback) and the text id of its name.
s32 battle_protagonist_art();
s32 battle_protagonist_art_level();
s32 battle_protagonist_art_name();

// Sets slot 0's art, art_level and anim from battle_words.art_list/battle_words.art_entry (or the
// bare-handed fallback).
void battle_protagonist_take_art();

// Animation choice: ArtEntry.anim[(art_level / 40) x 2 + d], d = 1 for facings 2 and 4; -1 (no
// animation) for an art outside arts_table.
s32 battle_anim_for(s32 art, s32 art_level, s32 facing);
