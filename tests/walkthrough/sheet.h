// The protagonist as the character screen shows him, read the way a player reads it: the numbers
// the status page prints (hit points, stamina, the values' row), what it prints only while the
// pointer rests on a place (mp and its maximum, money), the equipment pictures in the four slots,
// and from the arts page each cell's skill (shown while the pointer is on the cell) and the
// entries of each known list with their levels (one entry at a time, by the page's arrows); and
// the acquaintances page's persons with their affection, and the album page's entries.
//
// The readers take one presented frame (`SeenFrame`) and fill in what that frame shows; the hub
// player's `read_sheet` order moves the pointer and clicks so that every value comes on a frame.
#pragma once
#include "engine/types.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace walkthrough {

struct SeenFrame;

constexpr s32 SHEET_ATTRS = 6;
constexpr s32 SHEET_EQUIP = 4;
constexpr s32 SHEET_LISTS = 24;      // the arts page's cells: known lists 0..23, and skills 0..23
constexpr s32 SHEET_SILENT_CELL = 9; // the cell whose skill the page does not print

// An acquaintance as the acquaintances page shows him: the person and his affection.
struct SheetPerson {
    s32 person, affection;
    bool operator==(const SheetPerson&) const = default;
};

struct SheetEntry {
    s32 id, level; // level 0: the page printed none
    bool operator==(const SheetEntry&) const = default;
};

// -1 for every value not read (yet).
struct CharacterSheet {
    s32 hp = -1, stamina = -1, mp = -1, mp_max = -1, money = -1;
    s32 fame = -1, chivalry = -1, combat_level = -1, art_variety = -1;
    s32 attr[SHEET_ATTRS] = {-1, -1, -1, -1, -1, -1}; // attribute 5 as shown (with its bonus)
    s32 equip[SHEET_EQUIP] = {-1, -1, -1, -1};        // the item worn in each slot
    s32 skill[SHEET_LISTS];
    bool list_read[SHEET_LISTS] = {};
    std::vector<SheetEntry> known[SHEET_LISTS];
    // The acquaintances page's persons, and the album page's entries, in the order shown (read
    // only by the order that reads the whole screen).
    std::vector<SheetPerson> people;
    std::vector<s32> album;
    bool people_read = false, album_read = false;
    // The pieces of items the item page was looked through for, every entry of each summed (0:
    // the page lists none).
    std::map<s32, s32> bag;

    CharacterSheet();
    // The level the arts page showed for entry `id` of known list `list` (0: none printed), -1
    // when the list showed no such entry.
    s32 known_level(s32 list, s32 id) const;
    // Every value on lines, for a run's report.
    std::string describe() const;
};

// A value the character screen is to show once a plan has earned it (a purchase, a recipe or an
// art taught, a skill trained, a reward), and what earned it.
enum class Earn {
    Holds, // the bag holds `at_least` pieces of item `id` or more
    Known, // known list `list` shows entry `id` at level `at_least` or above (a recipe or an art
           // learnt: level 1)
    Skill, // the arts page's cell `list` prints skill `at_least` or more
};
struct Earned {
    Earn kind;
    s32 list, id, at_least;
    const char* what;
    // Above what the last check of the same value read, besides (a lesson, a practice: it rose).
    bool rises = false;
};
// The value of `e` the sheet shows (the pieces, the level, the skill), -1 when it shows none.
s32 earned_value(const Earned& e, const CharacterSheet& s);
// The reads a check of `e` needs: the bag's count of its item, or the arts page.
inline bool earned_in_bag(const Earned& e) {
    return e.kind == Earn::Holds;
}
// What the sheet shows short of `e`, as the run's failure names it ("" when it shows it).
// With `before` at 0 or more (the value the last check of it read), `e.rises` asks for more.
std::string earned_fault(const Earned& e, const CharacterSheet& s, s32 before = -1);
// What the character screen showed at a save, as a run hands it on to the runs (and the loads)
// that take the game up again: each value named as a player would name it ("money", "skill 3",
// "the level of entry 51 of known list 2", "the pieces of item 1250"), in the screen's order.
// The vitals (hp, stamina, mp) move while a map's field runs on between the read and the save,
// so a load of a game saved on a map compares the rest only.
using SheetValues = std::vector<std::pair<std::string, s32>>;
SheetValues sheet_values(const CharacterSheet& s);
// One value a line ("name=value"), and back; unreadable lines are left out.
std::string sheet_values_text(const SheetValues& v);
SheetValues sheet_values_from_text(const std::string& text);
// What the screen read after a load (`loaded`) shows otherwise than the read at the save
// (`saved`), the first value that differs named with both figures; "" when every value is the
// same (with `vitals` false, the vitals are not compared).
std::string handover_fault(const SheetValues& saved, const SheetValues& loaded, bool vitals);

// What a frame of the character screen is.
bool sheet_status_page(const SeenFrame& f); // the status page, no page over it
bool sheet_items_page(const SeenFrame& f);
bool sheet_arts_page(const SeenFrame& f);
bool sheet_people_page(const SeenFrame& f);
bool sheet_album_page(const SeenFrame& f);
bool sheet_any_page(const SeenFrame& f); // the status page or any page over it

// The status page: vitals, the values' row and the equipment (every frame of it), mp and money
// when the frame printed them. False when the frame is not the status page.
bool sheet_read_status(const SeenFrame& f, CharacterSheet& s);
bool sheet_read_mp(const SeenFrame& f, CharacterSheet& s);
bool sheet_read_money(const SeenFrame& f, CharacterSheet& s);
// The arts page with the pointer on cell `cell`: the skill it prints (false when not printed).
bool sheet_read_skill(const SeenFrame& f, s32 cell, CharacterSheet& s);
// The arts page with list `list` selected: the entry shown, added to the list (false when the
// frame shows none).
bool sheet_read_entry(const SeenFrame& f, s32 list, CharacterSheet& s);
// The arts page offers the next entry of the selected list.
bool sheet_next_entry_shown(const SeenFrame& f);
// The acquaintances page: the person it shows, added to the sheet when not read yet (false when
// the frame shows nobody new).
bool sheet_read_person(const SeenFrame& f, CharacterSheet& s);
bool sheet_next_person_shown(const SeenFrame& f);
// The album page: the entries it shows (up to three), each added when not read yet (false when
// the frame shows no new one).
bool sheet_read_album(const SeenFrame& f, CharacterSheet& s);
bool sheet_next_album_shown(const SeenFrame& f);
// The equipment slot that shows `item` on the status page, or -1.
s32 sheet_worn_slot(const SeenFrame& f, s32 item);

// Where the player clicks or points on the character screen.
struct SheetPoint {
    s32 x, y;
};
SheetPoint sheet_tab(s32 tab); // 0 items, 1 album, 2 arts, 3 acquaintances, 4 close
SheetPoint sheet_mp_spot();
SheetPoint sheet_money_spot();
SheetPoint sheet_cell(s32 cell); // the arts page's cell of list `cell`
SheetPoint sheet_next_entry();   // the arts page's next arrow
SheetPoint sheet_next_person();  // the acquaintances page's next arrow
SheetPoint sheet_next_album();   // the album page's next arrow

} // namespace walkthrough
