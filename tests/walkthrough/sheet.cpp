// Reading the character screen: where its pages print what, as a player learns by looking.
#include "tests/walkthrough/sheet.h"

#include "data/items.h"
#include "game/info_pages.h"
#include "game/info_screen.h"
#include "tests/walkthrough/dashboard_eyes.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace walkthrough {

namespace {

constexpr s32 PAGE_IMAGE = 939;        // every page's picture over the status page
constexpr s32 ITEMS_FRAME_IMAGE = 915; // the item page's frame, at (149, 89)
constexpr s32 ARTS_FRAME_IMAGE = 850;  // the arts page's frame, at (187, 101)
constexpr s32 HP_X = 400, HP_Y = 386, STAMINA_X = 239, STAMINA_Y = 423;
constexpr s32 VALUES_Y = 407;
constexpr s32 MP_LABEL = 3312, MP_MAX_X = 233, MP_X = 396, MP_Y = 222;
constexpr s32 MONEY_LABEL = 582, MONEY_X = 398;
constexpr s32 SKILL_LABEL = 550, SKILL_LABEL_X = 205, SKILL_X = 253, SKILL_Y = 214;
// Text numbers carry the meaning: an entry's name is its own text, so the readers get the list and
// id back by subtraction instead of reading letters.
constexpr s32 ENTRY_TEXT = 50000, ENTRY_X = 449, ENTRY_Y = 276; // + 100 x list + id
constexpr s32 LEVEL_X = 465, LEVEL_Y = 390;
constexpr s32 NEXT_X = 165, NEXT_Y = 440, NEXT_IMAGE = 877, NEXT_LIT = 879, ARROW_D = 7;
// The acquaintances page: its frame at (83, 103); a person's name under the portrait, the
// affection printed down the right edge; the next arrow.
constexpr s32 PEOPLE_FRAME_IMAGE = 933, PERSON_NAME_TEXT = 1000, PERSON_NAME_X = 282,
              PERSON_NAME_Y = 311, AFFECTION_X = 507, AFFECTION_Y = 305;
constexpr s32 PERSON_NEXT_X = 227, PERSON_NEXT_Y = 341, PERSON_NEXT = 932, PERSON_NEXT_LIT = 940;
constexpr s32 PERSON_ARROW_DX = 8, PERSON_ARROW_DY = 8;
// The album page: its frame at (159, 117); three entries printed down the page at y 141; the next
// arrow (drawn from the page's second frame on).
constexpr s32 ALBUM_FRAME_IMAGE = 930, ALBUM_ENTRY_TEXT = 65300, ALBUM_ENTRY_Y = 141;
// Right to left, the order in which sheet_read_album adds the entries to the sheet.
constexpr s32 ALBUM_ENTRY_XS[3] = {510, 398, 286};
constexpr s32 ALBUM_NEXT_X = 183, ALBUM_NEXT_Y = 199, ALBUM_NEXT = 998, ALBUM_ARROW_D = 4;

// The values' row: the column of each value (y 407).
struct ValueAt {
    s32 x;
    // A pointer to member, so that sheet_read_status can fill differently named fields in one loop
    // over VALUES.
    s32 CharacterSheet::*field;
};
constexpr ValueAt VALUES[] = {{594, &CharacterSheet::fame},
                              {572, &CharacterSheet::chivalry},
                              {528, &CharacterSheet::combat_level},
                              {INFO_RIGHT_VALUES_X, &CharacterSheet::art_variety}};
// Attribute 5 stands apart from the other five, between chivalry at 572 and combat level at 528,
// so it has its own column here and its own read in sheet_read_status.
constexpr s32 ATTR5_X = 550;
// Indexed by attribute number: attribute 0 is at x 119 and attribute 4 at x 31, 22 apart.
constexpr s32 ATTR_X[SHEET_ATTRS - 1] = {119, 97, 75, 53, 31};

// The slots' pictures, plain and under the pointer.
constexpr SheetPoint SLOT_AT[SHEET_EQUIP][2] = {{{117, 106}, {116, 105}},
                                                {{367, 106}, {368, 105}},
                                                {{111, 211}, {110, 210}},
                                                {{383, 211}, {384, 210}}};

// A print with a negative text is a number, held in its value. The search runs from the back, so
// when a frame printed twice at one place the later print counts. The pointer is into the frame's
// own prints and must not outlive them; null means no number stands exactly there.
const SeenPrint* number_at(const SeenFrame& f, s32 x, s32 y) {
    for (auto it = f.prints.rbegin(); it != f.prints.rend(); ++it)
        if (it->text < 0 && it->x == x && it->y == y) return &*it;
    return nullptr;
}

// Text, x and y must all match exactly. Callers use the result as a yes or no: a label at its
// place proves what the numbers near it mean.
const SeenPrint* text_at(const SeenFrame& f, s32 text, s32 x, s32 y) {
    for (const SeenPrint& p : f.prints)
        if (p.text == text && p.x == x && p.y == y) return &p;
    return nullptr;
}

// The place counts as much as the image, since a page is recognised by its frame being drawn at
// that page's own coordinates.
bool drawn_at(const SeenFrame& f, s32 image, s32 x, s32 y) {
    return std::any_of(f.draws.begin(), f.draws.end(),
                       [&](const SeenDraw& d) { return d.image == image && d.x == x && d.y == y; });
}

// Leaves the target as it was when the frame has no number there, so a value from an earlier frame
// stays, and one not read yet stays -1.
void take(const SeenFrame& f, s32 x, s32 y, s32& into) {
    if (const SeenPrint* p = number_at(f, x, y)) into = p->value;
}

} // namespace

// The skill array is the one value array without an initialiser in the struct, so it gets its -1
// for "not read" here.
CharacterSheet::CharacterSheet() {
    std::fill(std::begin(skill), std::end(skill), -1);
}

// Keeps two cases apart: 0 is an entry shown without a level, -1 an entry not shown or a list out
// of range. If an id was added twice, the entry read first counts.
s32 CharacterSheet::known_level(s32 list, s32 id) const {
    if (list < 0 || list >= SHEET_LISTS) return -1;
    const auto e = std::find_if(known[list].begin(), known[list].end(),
                                [id](const SheetEntry& k) { return k.id == id; });
    return e == known[list].end() ? -1 : e->level;
}

s32 earned_value(const Earned& e, const CharacterSheet& s) {
    switch (e.kind) {
    case Earn::Holds: {
        // An item missing from the bag was not looked for and gives -1; an item looked for and not
        // found is in the bag with 0.
        const auto held = s.bag.find(e.id);
        return held == s.bag.end() ? -1 : held->second;
    }
    case Earn::Known:
        return e.list >= 0 && e.list < SHEET_LISTS ? s.known_level(e.list, e.id) : -1;
    case Earn::Skill:
        return e.list >= 0 && e.list < SHEET_LISTS ? s.skill[e.list] : -1;
    }
    return -1;
}

// The `before` argument matters only for a value that is to rise. The text returned is the whole
// message, ending with what earned the value in brackets.
std::string earned_fault(const Earned& e, const CharacterSheet& s, s32 before) {
    const std::string want = " (" + std::string(e.what) + ")";
    constexpr s32 TOP_LEVEL = 100;
    // With an earlier read of 40, a read of 41 passes and a read of 40 is a fault. A value no
    // longer shown reads as -1 and so is a fault too.
    if (e.rises) {
        // Only above an earlier read of it (not of an entry not known yet, nor at its top).
        if (before < 0 || before >= TOP_LEVEL || earned_value(e, s) > before) return "";
        const std::string value =
            e.kind == Earn::Holds   ? "the bag's pieces of item " + std::to_string(e.id)
            : e.kind == Earn::Skill ? "skill " + std::to_string(e.list)
                                    : "the level of entry " + std::to_string(e.id) +
                                          " of known list " + std::to_string(e.list);
        return value + " is " + std::to_string(earned_value(e, s)) +
               ", no more than the last read's " + std::to_string(before) + want;
    }
    switch (e.kind) {
    case Earn::Holds: {
        const auto held = s.bag.find(e.id);
        // The -1 keeps "not counted" apart from a counted 0, and the message words the two
        // differently.
        const s32 n = held == s.bag.end() ? -1 : held->second;
        if (n >= e.at_least) return "";
        return "the bag holds " +
               (n < 0 ? std::string("an uncounted number of") : std::to_string(n)) +
               " pieces of item " + std::to_string(e.id) + ", not " + std::to_string(e.at_least) +
               " or more" + want;
    }
    case Earn::Known: {
        // The range test has to come first, as it guards the index into list_read.
        // sheet_read_entry does not set that mark, so whoever goes through a list must set it;
        // otherwise even an entry that was read is reported here as an unread list.
        if (e.list < 0 || e.list >= SHEET_LISTS || !s.list_read[e.list])
            return "known list " + std::to_string(e.list) + " was not read" + want;
        // For an entry asked for at level 1, both -1 (no such entry) and 0 (shown without a level)
        // fall short; the message tells them apart.
        const s32 level = s.known_level(e.list, e.id);
        if (level >= e.at_least) return "";
        return "known list " + std::to_string(e.list) +
               (level < 0 ? " has no entry " : " shows entry ") + std::to_string(e.id) +
               (level < 0 ? "" : " at level " + std::to_string(level)) + ", not at level " +
               std::to_string(e.at_least) + " or above" + want;
    }
    case Earn::Skill: {
        // Out of range and not printed both become -1, so the array is not indexed outside its 24
        // cells.
        const s32 skill = e.list >= 0 && e.list < SHEET_LISTS ? s.skill[e.list] : -1;
        if (skill >= e.at_least) return "";
        return "skill " + std::to_string(e.list) + " is " +
               (skill < 0 ? std::string("not printed") : std::to_string(skill)) + ", not " +
               std::to_string(e.at_least) + " or more" + want;
    }
    }
    return "";
}

std::string CharacterSheet::describe() const {
    // An unread value is written as a question mark, so that it can't be taken for a figure.
    const auto n = [](s32 v) { return v < 0 ? std::string("?") : std::to_string(v); };
    // Appended piece by piece: g++ 12 at -O3 takes a text added to a temporary string for a copy
    // past any object's size.
    std::string s;
    // The pieces are views, many of them into temporary strings made in the call. Those live until
    // the call's full expression ends, and the text is copied before that; the views must not be
    // kept any longer.
    const auto append = [&s](std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) s += piece;
    };
    append({"hp ", n(hp), ", stamina ", n(stamina), ", mp ", n(mp), "/", n(mp_max), ", money ",
            n(money), ", fame ", n(fame), ", chivalry ", n(chivalry), ", combat level ",
            n(combat_level), ", art variety ", n(art_variety), "\nattributes"});
    for (s32 v : attr) append({" ", n(v)});
    s += "\nequipment";
    // A dash covers an empty slot as well as a status page that was never read, since both are -1.
    for (s32 v : equip) append({" ", v < 0 ? std::string("-") : std::to_string(v)});
    s += "\nskills";
    for (s32 i = 0; i < SHEET_LISTS; ++i)
        if (i != SHEET_SILENT_CELL) append({" ", std::to_string(i), ":", n(skill[i])});
    // Lists not marked as read are left out, and so are read lists without entries, so a missing
    // list in the report does not say which of the two it was.
    for (s32 l = 0; l < SHEET_LISTS; ++l) {
        if (!list_read[l] || known[l].empty()) continue;
        append({"\nlist ", std::to_string(l), ":"});
        // An entry reads as "51@3" with a level of 3, and as plain "51" when the page printed
        // none.
        for (const SheetEntry& e : known[l])
            append({" ", std::to_string(e.id), e.level > 0 ? "@" : "",
                    e.level > 0 ? std::to_string(e.level) : ""});
    }
    if (people_read) {
        s += "\nacquaintances:";
        for (const SheetPerson& p : people)
            append({" ", std::to_string(p.person), "@", std::to_string(p.affection)});
    }
    if (album_read) {
        s += "\nalbum:";
        for (s32 e : album) append({" ", std::to_string(e)});
    }
    return s;
}

// The names are also the keys by which handover_fault pairs two reads, so a changed wording no
// longer matches values written out under the old one. The order decides which difference is
// reported first. Unread single values are included as -1.
SheetValues sheet_values(const CharacterSheet& s) {
    SheetValues v = {{"hp", s.hp},
                     {"stamina", s.stamina},
                     {"mp", s.mp},
                     {"mp's maximum", s.mp_max},
                     {"money", s.money},
                     {"fame", s.fame},
                     {"chivalry", s.chivalry},
                     {"combat level", s.combat_level},
                     {"art variety", s.art_variety}};
    for (s32 i = 0; i < SHEET_ATTRS; ++i)
        v.emplace_back("attribute " + std::to_string(i), s.attr[i]);
    for (s32 i = 0; i < SHEET_EQUIP; ++i)
        v.emplace_back("the item worn in slot " + std::to_string(i), s.equip[i]);
    for (s32 i = 0; i < SHEET_LISTS; ++i)
        if (i != SHEET_SILENT_CELL) v.emplace_back("skill " + std::to_string(i), s.skill[i]);
    // Does not ask for list_read: a list without entries simply adds nothing.
    for (s32 l = 0; l < SHEET_LISTS; ++l)
        for (const SheetEntry& e : s.known[l])
            v.emplace_back("the level of entry " + std::to_string(e.id) + " of known list " +
                               std::to_string(l),
                           e.level);
    for (const auto& [item, pieces] : s.bag)
        v.emplace_back("the pieces of item " + std::to_string(item), pieces);
    return v;
}

// Relies on names without line breaks, because sheet_values_from_text splits at each one. A value
// of -1 is written like the others and comes back as -1.
std::string sheet_values_text(const SheetValues& v) {
    std::string out;
    for (const auto& [name, value] : v) out += name + "=" + std::to_string(value) + "\n";
    return out;
}

SheetValues sheet_values_from_text(const std::string& text) {
    SheetValues v;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line counts even without a line break after it.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // Splits at the last equals sign, so a name could hold one itself. A line with no sign, or
        // with nothing before it, is skipped.
        const size_t eq = line.rfind('=');
        if (eq == std::string::npos || eq == 0) continue;
        char* stop = nullptr;
        const long value = std::strtol(line.c_str() + eq + 1, &stop, 10);
        // The number must be there and must reach the line's end: "money=120" is taken, while
        // "money=" and "money=12x" are left out.
        if (stop == line.c_str() + eq + 1 || *stop != 0) continue;
        v.emplace_back(line.substr(0, eq), s32(value));
    }
    return v;
}

// Pairs values by name and not by position, because the two reads may list different entries and
// items.
std::string handover_fault(const SheetValues& saved, const SheetValues& loaded, bool vitals) {
    // An entry, an item or a value one read shows and the other does not reads as -1 there.
    const auto of = [](const SheetValues& v, const std::string& name) {
        for (const auto& [n, value] : v)
            if (n == name) return value;
        return -1;
    };
    const auto vital = [](const std::string& name) {
        return name == "hp" || name == "stamina" || name == "mp";
    };
    const auto shown = [](s32 value) {
        return value < 0 ? std::string("none") : std::to_string(value);
    };
    // Both lists are walked, the saved one first. The first pass finds changed and vanished
    // values; the second is needed for names that only the loaded read has, such as an item newly
    // in the bag. If item 1250 stood at 2 and is now absent, the message gives "none" against 2.
    for (const SheetValues* list : {&saved, &loaded})
        for (const auto& [name, value] : *list) {
            if (!vitals && vital(name)) continue;
            const s32 before = of(saved, name), after = of(loaded, name);
            if (before == after) continue;
            return "the character screen after the load shows " + name + " at " + shown(after) +
                   ", where the read at the save showed " + shown(before);
        }
    return "";
}

bool sheet_any_page(const SeenFrame& f) {
    return f.drawn(INFO_STATUS_IMAGE) || f.drawn(PAGE_IMAGE);
}

// The status picture alone is not enough, as pages are drawn over it; the shared page picture must
// be absent too.
bool sheet_status_page(const SeenFrame& f) {
    return f.drawn(INFO_STATUS_IMAGE) && !f.drawn(PAGE_IMAGE);
}

// The page picture is common to all pages, so the frame image at its own place tells which one is
// open. The other page tests work the same way.
bool sheet_items_page(const SeenFrame& f) {
    return f.drawn(PAGE_IMAGE) && drawn_at(f, ITEMS_FRAME_IMAGE, 149, 89);
}

bool sheet_arts_page(const SeenFrame& f) {
    return f.drawn(PAGE_IMAGE) && drawn_at(f, ARTS_FRAME_IMAGE, 187, 101);
}

bool sheet_people_page(const SeenFrame& f) {
    return f.drawn(PAGE_IMAGE) && drawn_at(f, PEOPLE_FRAME_IMAGE, 83, 103);
}

bool sheet_album_page(const SeenFrame& f) {
    return f.drawn(PAGE_IMAGE) && drawn_at(f, ALBUM_FRAME_IMAGE, 159, 117);
}

// Needs the name and the affection in the same frame; with either missing nothing is added. A
// person already on the sheet gives false and keeps the affection first read.
bool sheet_read_person(const SeenFrame& f, CharacterSheet& s) {
    if (!sheet_people_page(f)) return false;
    const SeenPrint* affection = number_at(f, AFFECTION_X, AFFECTION_Y);
    for (const SeenPrint& p : f.prints) {
        if (p.x != PERSON_NAME_X || p.y != PERSON_NAME_Y || p.text < PERSON_NAME_TEXT || !affection)
            continue;
        // The person's number is the name's text less 1000: text 1007 is person 7.
        const SheetPerson seen{p.text - PERSON_NAME_TEXT, affection->value};
        if (std::any_of(s.people.begin(), s.people.end(),
                        [&seen](const SheetPerson& o) { return o.person == seen.person; }))
            return false;
        s.people.push_back(seen);
        return true;
    }
    return false;
}

// The arrow has two pictures, and either one means that there is a next person.
bool sheet_next_person_shown(const SeenFrame& f) {
    return sheet_people_page(f) && (drawn_at(f, PERSON_NEXT, PERSON_NEXT_X, PERSON_NEXT_Y) ||
                                    drawn_at(f, PERSON_NEXT_LIT, PERSON_NEXT_X, PERSON_NEXT_Y));
}

// Looks at each of the three columns by itself, so a page with fewer entries still gives those it
// has. True means at least one entry was new to the sheet.
bool sheet_read_album(const SeenFrame& f, CharacterSheet& s) {
    if (!sheet_album_page(f)) return false;
    bool fresh = false;
    for (s32 x : ALBUM_ENTRY_XS) {
        const SeenPrint* p = nullptr;
        for (const SeenPrint& q : f.prints)
            if (q.x == x && q.y == ALBUM_ENTRY_Y && q.text >= ALBUM_ENTRY_TEXT) p = &q;
        if (!p) continue;
        // Text 65312, for example, is entry 12.
        const s32 entry = p->text - ALBUM_ENTRY_TEXT;
        if (std::find(s.album.begin(), s.album.end(), entry) != s.album.end()) continue;
        s.album.push_back(entry);
        fresh = true;
    }
    return fresh;
}

// The arrow is missing from the page's first frame, so a false there does not yet mean the last
// page; a later frame has to be asked.
bool sheet_next_album_shown(const SeenFrame& f) {
    return sheet_album_page(f) && drawn_at(f, ALBUM_NEXT, ALBUM_NEXT_X, ALBUM_NEXT_Y);
}

bool sheet_read_status(const SeenFrame& f, CharacterSheet& s) {
    if (!sheet_status_page(f)) return false;
    take(f, HP_X, HP_Y, s.hp);
    take(f, STAMINA_X, STAMINA_Y, s.stamina);
    for (const ValueAt& v : VALUES) take(f, v.x, VALUES_Y, s.*v.field);
    take(f, ATTR5_X, VALUES_Y, s.attr[SHEET_ATTRS - 1]);
    for (s32 i = 0; i < SHEET_ATTRS - 1; ++i) take(f, ATTR_X[i], VALUES_Y, s.attr[i]);
    for (s32 slot = 0; slot < SHEET_EQUIP; ++slot) {
        // Cleared on each status frame, unlike the numbers, which keep their last read. Without
        // this, an item taken off would stay on the sheet.
        s.equip[slot] = -1;
        for (const SeenDraw& d : f.draws) {
            // A worn item's picture is the base plus the item's number. The range test drops the
            // frame's other images, and the place below decides the slot.
            const s32 item = d.image - IMAGE_EQUIP_BASE;
            if (item < 0 || item >= ITEM_COUNT) continue;
            for (const SheetPoint& at : SLOT_AT[slot])
                if (d.x == at.x && d.y == at.y) s.equip[slot] = item;
        }
    }
    return true;
}

// The label is asked for first because mp is printed only while the pointer rests on its spot.
// Without it the sheet keeps what it had and the caller gets false.
bool sheet_read_mp(const SeenFrame& f, CharacterSheet& s) {
    if (!sheet_status_page(f) || !text_at(f, MP_LABEL, MP_MAX_X, 144)) return false;
    take(f, MP_MAX_X, MP_Y, s.mp_max);
    take(f, MP_X, MP_Y, s.mp);
    return true;
}

bool sheet_read_money(const SeenFrame& f, CharacterSheet& s) {
    if (!sheet_status_page(f)) return false;
    // Only the label's text and column are fixed; its height is taken from the frame, to be
    // compared with the number below it.
    const SeenPrint* label = nullptr;
    for (const SeenPrint& p : f.prints)
        if (p.text == MONEY_LABEL && p.x == MONEY_X) label = &p;
    if (!label) return false;
    // The amount stands under its label, its place by its number of digits.
    for (const SeenPrint& p : f.prints) {
        // Takes the first number printed in exactly the label's column and lower down. The exact x
        // keeps out the hit points at x 400 and mp at x 396.
        if (p.text >= 0 || p.x != MONEY_X || p.y <= label->y) continue;
        s.money = p.value;
        return true;
    }
    return false;
}

// The label proves that the number belongs to the cell asked for and not to another one: cell 3
// needs text 553. On false the cell's skill is left unchanged.
bool sheet_read_skill(const SeenFrame& f, s32 cell, CharacterSheet& s) {
    if (!sheet_arts_page(f) || cell < 0 || cell >= SHEET_LISTS) return false;
    if (!text_at(f, SKILL_LABEL + cell, SKILL_LABEL_X, SKILL_Y)) return false;
    const SeenPrint* p = number_at(f, SKILL_X, SKILL_Y);
    if (!p) return false;
    s.skill[cell] = p->value;
    return true;
}

// Appends without looking for the same id, so it should be called once for each entry shown, not
// on every frame.
bool sheet_read_entry(const SeenFrame& f, s32 list, CharacterSheet& s) {
    if (!sheet_arts_page(f) || list < 0 || list >= SHEET_LISTS) return false;
    // Each list owns a hundred texts: list 2 has 50200 to 50299, and text 50251 is its entry 51.
    const s32 first = ENTRY_TEXT + 100 * list;
    for (const SeenPrint& p : f.prints) {
        if (p.text < first || p.text >= first + 100 || p.x != ENTRY_X || p.y != ENTRY_Y) continue;
        // A missing level does not reject the entry; it is kept with level 0.
        const SeenPrint* level = number_at(f, LEVEL_X, LEVEL_Y);
        s.known[list].push_back({p.text - first, level ? level->value : 0});
        return true;
    }
    return false;
}

// Looks for the arrow alone, plain or lit, and does not test which page is open.
bool sheet_next_entry_shown(const SeenFrame& f) {
    return drawn_at(f, NEXT_IMAGE, NEXT_X, NEXT_Y) || drawn_at(f, NEXT_LIT, NEXT_X, NEXT_Y);
}

// Answers from one frame without a sheet. Both places of each slot are tried, because the picture
// shifts by a pixel when the pointer is on it.
s32 sheet_worn_slot(const SeenFrame& f, s32 item) {
    if (!sheet_status_page(f)) return -1;
    for (s32 slot = 0; slot < SHEET_EQUIP; ++slot)
        for (const SheetPoint& at : SLOT_AT[slot])
            if (drawn_at(f, IMAGE_EQUIP_BASE + item, at.x, at.y)) return slot;
    return -1;
}

// The middle of the tab. A number out of range is clamped to the first or last tab, so it gives a
// real point and no read outside the table.
SheetPoint sheet_tab(s32 tab) {
    const InfoTab& t = INFO_TAB_ROW[std::clamp(tab, 0, INFO_TABS - 1)];
    return {(t.x0 + t.x1) / 2, (INFO_TAB_Y0 + INFO_TAB_Y1) / 2};
}

// The pointer has to rest here before sheet_read_mp can find its label; sheet_money_spot serves
// sheet_read_money in the same way.
SheetPoint sheet_mp_spot() {
    return {325, 271};
}

SheetPoint sheet_money_spot() {
    return {374, 390};
}

// The middle of the cell, clamped like the tabs: a cell of 30 points at cell 23.
SheetPoint sheet_cell(s32 cell) {
    const InfoArtsCell& c = INFO_ARTS_CELL[std::clamp(cell, 0, SHEET_LISTS - 1)];
    return {c.x + INFO_ARTS_CELL_SIZE / 2, c.y + INFO_ARTS_CELL_SIZE / 2};
}

// The arrow's drawing place moved inwards by 7 each way, to (172, 447), so that the click lands on
// the picture and not on its corner.
SheetPoint sheet_next_entry() {
    return {NEXT_X + ARROW_D, NEXT_Y + ARROW_D};
}

SheetPoint sheet_next_person() {
    return {PERSON_NEXT_X + PERSON_ARROW_DX, PERSON_NEXT_Y + PERSON_ARROW_DY};
}

SheetPoint sheet_next_album() {
    return {ALBUM_NEXT_X + ALBUM_ARROW_D, ALBUM_NEXT_Y + ALBUM_ARROW_D};
}

} // namespace walkthrough
