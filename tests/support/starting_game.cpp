/*
 * Sets up a starting game by writing straight into the player record, the world clock and object
 * 0's map attribute; callers must keep indexes in range. Later calls overwrite earlier ones, so
 * clearing with bare comes before adding arts or equipment.
 */
#include "tests/support/starting_game.h"

#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"

namespace starting_game {

void attribute(s32 i, s32 value) {
    player_record.attr[i] = value;
}

void skill(s32 i, s32 value) {
    player_record.skill[i] = value;
}

void known(s32 list, s32 row, KnownEntry entry) {
    player_record.known[list][row] = entry;
}

void vitals(s32 hp, s32 hp_max) {
    // A negative maximum also leaves the old one; hp itself is stored unclamped.
    if (hp_max > 0) player_record.hp_max = hp_max;
    player_record.hp = hp;
}

void mana(s32 mp, s32 mp_max) {
    if (mp_max > 0) player_record.mp_max = mp_max;
    player_record.mp = mp;
}

void standing(const Standing& s) {
    player_record.money = s.money;
    player_record.fame = s.fame;
    player_record.chivalry = s.chivalry;
    player_record.combat_level = s.combat_level;
    player_record.art_variety = s.art_variety;
}

void worn(const std::array<s32, PLAYER_EQUIP>& slots) {
    for (s32 s = 0; s < PLAYER_EQUIP; ++s) player_record.equip[s] = slots[size_t(s)];
}

void forget_list(s32 list) {
    for (KnownEntry& k : player_record.known[list]) k = {-1, 0, 0};
}

void empty_bag() {
    for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
}

void forget_everything() {
    for (s32 list = 0; list < KNOWN_LISTS; ++list) forget_list(list);
}

void bare() {
    forget_everything();
    // Name all slots here: an omitted one would become 0, which means item EQUIP_BASE[slot], not
    // nothing.
    worn({-1, -1, -1, -1});
    empty_bag();
}

void unarmed() {
    // The slot holds an offset, so adding the base restores the item number.
    if (player_record.equip[0] != -1) unequip_item(player_record.equip[0] + EQUIP_BASE[0]);
}

void date(s32 month, s32 day) {
    // Narrowed to a byte: 256 would store 0.
    world_state.month = u8(month);
    world_state.day = u8(day);
}

void hour(s32 h) {
    world_state.hour = u8(h);
}

void on_map(s32 map) {
    attr_set(0, ATTR_MAP, map);
}

} // namespace starting_game
