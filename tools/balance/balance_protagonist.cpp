// The balance tool's protagonist: the synthetic one, the one without medicine, his summary.
#include "tools/balance/balance_protagonist.h"

#include "battle/battle_player.h"
#include "battle/battle_run.h"
#include "battle/battle_setup.h"
#include "data/battle_tables.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/item_use.h"
#include "game/player.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr s32 METHOD_LIST = 0;          // the inner-power methods
constexpr s32 BARE_LISTS[] = {2, 3, 4}; // the bare-handed arts, searched in this order
constexpr s32 ARMOUR_SLOT = 1, THROWING_SLOT = 2;
constexpr s32 MP_AT_50 = 500, MP_PER_3_VALUES = 50, MP_LEAST = 50;
constexpr const char* SLOT_NAMES[PLAYER_EQUIP] = {"weapon", "armour", "throwing", "accessory"};

constexpr s32 art_list_of(s32 art) {
    return art / ART_LIST_SIZE;
}
constexpr s32 art_id_of(s32 art) {
    return art % ART_LIST_SIZE + ART_FIRST_ID;
}

bool counted(const KnownEntry& k) {
    return k.id >= ART_FIRST_ID;
}

bool medicine(s32 item) {
    return item >= BATTLE_MEDICINE_FIRST && item <= BATTLE_MEDICINE_LAST;
}

std::string worn(s32 slot) {
    const s32 e = player_record.equip[slot];
    return std::string(SLOT_NAMES[slot]) + " " +
           (e == -1 ? "none" : std::to_string(e + EQUIP_BASE[slot]));
}

// The art the battle's set-up picks for him and its level as the battle reads it; the battle's
// own choice is put back as it was (a family none of his weapons matches keeps the last one).
struct Pick {
    s32 art, level;
};
Pick battle_pick() {
    const s32 list = battle_words.art_list, entry = battle_words.art_entry,
              best = battle_words.art_best_level, family = battle_words.weapon_family;
    s32 usable[std::size(battle_words.family_usable)];
    std::copy(std::begin(battle_words.family_usable), std::end(battle_words.family_usable), usable);
    battle_choose_art();
    const Pick pick{battle_protagonist_art(), battle_protagonist_art_level()};
    battle_words.art_list = list, battle_words.art_entry = entry,
    battle_words.art_best_level = best, battle_words.weapon_family = family;
    std::copy(std::begin(usable), std::end(usable), battle_words.family_usable);
    return pick;
}

// His known entry of fighting art `art`, or null when he does not know it.
KnownEntry* known_entry(s32 art) {
    for (KnownEntry& k : player_record.known[art_list_of(art)])
        if (k.id == art_id_of(art)) return &k;
    return nullptr;
}

// The battle fights with learnable art `art`: known as a lesson teaches it, at the level of the art
// the battle picked before, which drops one below it, so that the battle's search (the best level
// among its weapon's lists) takes the new one; refused when his weapon leads the search elsewhere.
std::string fight_with(s32 art) {
    if (art < 0 || art >= ARTS_COUNT || arts_table[art].difficulty <= 0)
        return "art " + std::to_string(art) + " is no learnable art";
    PlayerRecord& p = player_record;
    const PlayerRecord saved = p;
    const Pick before = battle_pick();
    KnownEntry* old_entry = known_entry(before.art);
    known_add(art_list_of(art), art_id_of(art));
    KnownEntry* entry = known_entry(art);
    if (entry == nullptr) {
        p = saved;
        return "no free entry in known list " + std::to_string(art_list_of(art));
    }
    if (entry != old_entry) {
        entry->level = std::max(before.level, 1);
        if (old_entry != nullptr) old_entry->level = std::max(before.level, 1) - 1;
    }
    if (battle_pick().art != art) {
        p = saved;
        return "the battle does not pick art " + std::to_string(art) + " with what he wields";
    }
    return "";
}

} // namespace

std::string balance_set_value(const std::string& name, s32 value) {
    PlayerRecord& p = player_record;
    // NAME as PREFIX and an index below `count` into `values`: that value, else null.
    const auto indexed = [&](const char* prefix, s32* values, s32 count) -> s32* {
        const size_t n = std::strlen(prefix);
        if (name.compare(0, n, prefix) != 0 || name.size() == n || name.size() > n + 2)
            return nullptr;
        s32 i = 0;
        for (size_t k = n; k < name.size(); ++k) {
            if (name[k] < '0' || name[k] > '9') return nullptr;
            i = i * 10 + (name[k] - '0');
        }
        return i < count ? &values[i] : nullptr;
    };
    if (value > 1000 && name != "wear") return "value " + std::to_string(value) + " above 1000";
    if (s32* v = indexed("attr", p.attr, PLAYER_ATTRS)) {
        *v = value;
    } else if (s32* w = indexed("skill", p.skill, PLAYER_SKILLS)) {
        *w = value;
    } else if (name == "methods") {
        for (KnownEntry& k : p.known[METHOD_LIST])
            if (counted(k)) k.level = value;
    } else if (name == "art-level") {
        const s32 art = balance_battle_art();
        KnownEntry* entry = known_entry(art);
        if (entry == nullptr)
            return "the art the battle picks (" + std::to_string(art) + ") is no known art";
        entry->level = value;
    } else if (name == "art") {
        if (const std::string why = fight_with(value); !why.empty()) return why;
    } else if (name == "mp") {
        p.mp_max = p.mp = std::max(1, value);
    } else if (name == "variety") {
        p.art_variety = value;
    } else if (name == "combat") {
        p.combat_level = value;
    } else if (name == "wear") {
        if (!inv_has(value)) inv_add(value, 1);
        item_use(value);
    } else {
        return "no value named " + name;
    }
    hp_max_derive();
    p.hp = p.hp_max;
    return "";
}

s32 balance_values_mp(s32 n) {
    return std::max(MP_LEAST, MP_AT_50 + (n - 50) * MP_PER_3_VALUES / 3);
}

std::string balance_set_values(s32 n, std::string* done) {
    if (n < BALANCE_VALUES_MIN || n > BALANCE_VALUES_MAX)
        return "values " + std::to_string(n) + " out of " + std::to_string(BALANCE_VALUES_MIN) +
               ".." + std::to_string(BALANCE_VALUES_MAX);
    PlayerRecord& p = player_record;
    const s32 list = art_list_of(BALANCE_VALUES_ART), id = art_id_of(BALANCE_VALUES_ART);
    known_add(list, id); // the way a lesson teaches it; nothing when he knows it already
    if (!known_has(list, id))
        return "no free entry in known list " + std::to_string(list) + " for art " +
               std::to_string(BALANCE_VALUES_ART);

    std::fill(std::begin(p.attr), std::end(p.attr), n);
    std::fill(std::begin(p.skill), std::end(p.skill), n);
    p.art_variety = n;
    p.combat_level = n;
    s32 methods = 0;
    for (KnownEntry& k : p.known[METHOD_LIST])
        if (counted(k)) k.level = n, methods += 1;
    // His art at n, every other bare-handed art below it: the battle's search takes the highest.
    s32 held = 0;
    for (const s32 l : BARE_LISTS)
        for (KnownEntry& k : p.known[l]) {
            if (!counted(k)) continue;
            if (l == list && k.id == id) {
                k.level = n;
                k.exp = 0;
            } else if (k.level >= n) {
                k.level = n - 1;
                held += 1;
            }
        }

    // Bare hands: the weapon and the throwing weapon taken off (they stay in the bag).
    p.equip[0] = -1;
    p.equip[THROWING_SLOT] = -1;
    const s32 armour_offset = BALANCE_VALUES_ARMOUR - EQUIP_BASE[ARMOUR_SLOT];
    if (n >= BALANCE_VALUES_ARMOUR_FROM) {
        if (!inv_has(BALANCE_VALUES_ARMOUR)) inv_add(BALANCE_VALUES_ARMOUR, 1);
        if (p.equip[ARMOUR_SLOT] != armour_offset) item_use(BALANCE_VALUES_ARMOUR); // put on
    } else {
        p.equip[ARMOUR_SLOT] = -1;
    }

    p.mp_max = p.mp = balance_values_mp(n);
    hp_max_derive();
    p.hp = p.hp_max;
    const s32 medicines = balance_drop_medicines();

    *done = "values " + std::to_string(n) + ": attributes, skills, art variety, combat level and " +
            std::to_string(methods) + " inner-power methods at " + std::to_string(n) + "; art " +
            std::to_string(BALANCE_VALUES_ART) + " at " + std::to_string(n) + " bare-handed (" +
            std::to_string(held) + " other bare-handed arts held at " + std::to_string(n - 1) +
            "); " + worn(ARMOUR_SLOT) + "; mp " + std::to_string(p.mp) + ", hp " +
            std::to_string(p.hp) + "; " + std::to_string(medicines) + " medicines taken out";
    return "";
}

s32 balance_drop_medicines() {
    PlayerRecord& p = player_record;
    s32 pieces = 0;
    for (s32 i = 0; i < PLAYER_ITEMS && p.inventory[i].item != -1;) {
        if (!medicine(p.inventory[i].item)) {
            ++i;
            continue;
        }
        pieces += p.inventory[i].count;
        inv_drop_entry(i); // the entries behind move down into i
    }
    return pieces;
}

s32 balance_battle_art() {
    return battle_pick().art;
}

namespace {

// Appends each piece to s in turn, a number in decimal. (The summary is built by appending: g++
// 12 at -O3 takes a text put before a number's string for a copy past any object's size.)
void add_piece(std::string& s, std::string_view piece) {
    s += piece;
}
void add_piece(std::string& s, s32 number) {
    s += std::to_string(number);
}
template <typename... Pieces> void append(std::string& s, const Pieces&... pieces) {
    (add_piece(s, pieces), ...);
}

} // namespace

std::string balance_describe() {
    const PlayerRecord& p = player_record;
    std::string s;
    append(s, "protagonist: hp ", p.hp, "/", p.hp_max, ", mp ", p.mp, "/", p.mp_max, "; attr");
    for (const s32 a : p.attr) append(s, " ", a);
    append(s, "; skill[0] ", p.skill[0], ", skill[2] ", p.skill[2], "; art variety ", p.art_variety,
           ", combat level ", p.combat_level, "\n");

    s += "  inner-power methods (id:level):";
    s32 methods = 0;
    for (const KnownEntry& k : p.known[METHOD_LIST])
        if (counted(k)) append(s, " ", k.id, ":", k.level), methods += 1;
    s += methods == 0 ? " none\n" : "\n";

    const auto [art, level] = battle_pick();
    const ArtEntry& a = arts_table[art];
    append(s, "  art the battle picks: ", art, " at level ", level, ", power ", a.power,
           "; bonus terms (value x weight):");
    s32 terms = 0;
    for (const ArtTerm& t : a.bonus) {
        if (t.growth < 0) continue;
        const bool skill = t.growth < PLAYER_SKILLS;
        const bool attr = t.growth >= GROWTH_ATTR_FIRST && t.growth <= GROWTH_ATTR_LAST;
        if (skill)
            append(s, " skill[", t.growth, "] ", p.skill[t.growth]);
        else if (attr)
            append(s, " attr[", t.growth - GROWTH_ATTR_FIRST, "] ",
                   p.attr[t.growth - GROWTH_ATTR_FIRST]);
        else
            append(s, " growth ", t.growth);
        append(s, " x ", t.value, ",");
        terms += 1;
    }
    if (terms > 0) s.pop_back();
    s += terms == 0 ? " none\n" : "\n";

    s += "  worn:";
    for (s32 slot = 0; slot < PLAYER_EQUIP; ++slot) append(s, slot ? ", " : " ", worn(slot));
    s += "\n  medicines:";
    s32 kinds = 0;
    for (const InventoryEntry& e : p.inventory) {
        if (e.item == -1) break;
        if (!medicine(e.item)) continue;
        append(s, " ", e.item, " x ", e.count);
        kinds += 1;
    }
    s += kinds == 0 ? " none\n" : "\n";
    return s;
}
