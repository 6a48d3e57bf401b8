// The player's turn: the command bar with move, attack, weapon, items, rest and art, and the
// list screens of weapon, items and art.
#pragma once
#include "engine/seam.h"
#include "engine/types.h"

// The items the item command lists and uses: the medicines of the inventory.
constexpr s32 BATTLE_MEDICINE_FIRST = 1250;
constexpr s32 BATTLE_MEDICINE_LAST = 1299;

// The use of the medicine picked on the item list: `item_use` (tests stand a faulty one in).
extern Seam<void(s32 item)> battle_medicine_use;

void battle_player_turn();
// Hovered button 1..6, -1 none, or the command 11..16 of a clicked button.
s32 battle_command_bar();
void battle_cmd_weapon();
s32 battle_cmd_item();
void battle_cmd_art();

// The panel behind the lists of the weapon, item and art commands.
constexpr s32 BATTLE_LIST_PANEL_IMAGE = 25744;
