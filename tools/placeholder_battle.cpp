// Our own content: the battle's placeholder pictures. Each is encoded once per process (test
// fixtures build the placeholder archive again and again), and families of ids that look alike
// share one picture through aliases.
#include "tools/placeholder_battle.h"

#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/anim.h"
#include "engine/gisk.h"
#include "engine/sprite.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_canvas.h"
#include "tools/placeholder_images.h"
#include "tools/sprite_writer.h"

#include <array>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr u16 GROUND = 0x1546, GROUND_LINE = 0x2A8A, NAME_PLATE = 0x739C, INK = 0x0421;
constexpr u16 EFFECT = 0x7F40, SHADOW = 0x0842, PANEL = 0x5294, PORTRAIT = 0x5A0C;
constexpr u16 BUTTON_HOVER = 0x7F9C, BUTTON_PRESSED = 0x5F1A;
// Fighters: the protagonist in gold, the generic fighters in red, every named person in grey,
// framed in white while striking.
constexpr u16 OWN_FIGURE = PLACEHOLDER_PROTAGONIST, OTHER_FIGURE = 0x5AD6, BLOW_EDGE = 0x7FFF;
constexpr u16 GENERIC_FIGURE = PLACEHOLDER_GENERIC_FIGHTER;

// Where the battle prints a hovered fighter's name, down from (130, 330) in its side's colour
// (dark blue for the own side, red for the opponents): a light plate on which both read.
constexpr PlaceholderRect NAME_PLATE_RECT{124, 324, 30, 96};

void put_le16(std::vector<u8>& bytes, size_t at, u32 v) {
    bytes[at] = u8(v);
    bytes[at + 1] = u8(v >> 8);
}

// A framed box showing `label`, its hotspot at (hot_x, hot_y) and its inside in `paper`.
std::vector<u8> box(s32 label, s32 w, s32 h, s32 hot_x, s32 hot_y, u16 paper) {
    std::vector<u8> bytes = placeholder_box_sprite(label, w, h);
    put_le16(bytes, 4, u32(hot_x));
    put_le16(bytes, 6, u32(hot_y));
    placeholder_box_paint(bytes, paper);
    return bytes;
}

std::array<u16, 256> palette(std::initializer_list<u16> colours) {
    std::array<u16, 256> p{};
    s32 i = 1;
    for (u16 c : colours) p[size_t(i++)] = c;
    return p;
}

// A see-through frame of 2 px showing `label` in digits of `scale` px, and again mirrored below
// them: small in the archive however large it is, since only the frame and the digits are
// stored.
std::vector<u8> outline(s32 label, s32 w, s32 h, s32 scale, u16 colour) {
    SpriteSource s;
    s.width = w;
    s.height = h;
    s.cells.assign(size_t(w * h), SPRITE_CLEAR);
    for (s32 y = 0; y < h; ++y)
        for (s32 x = 0; x < w; ++x)
            if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) s.cells[size_t(y * w + x)] = 1;
    s32 x0 = 5;
    for (char d : std::to_string(label)) {
        for (s32 r = 0; r < 5; ++r)
            for (s32 c = 0; c < 3; ++c)
                if (placeholder_digit_rows[d - '0'][r][c] == '#')
                    for (s32 dy = 0; dy < scale; ++dy)
                        for (s32 dx = 0; dx < scale; ++dx) {
                            const s32 x = x0 + c * scale + dx, y = 5 + r * scale + dy;
                            if (x < w && y < h) s.cells[size_t(y * w + x)] = 1;
                        }
        x0 += 4 * scale;
    }
    // A portrait is drawn mirrored on one side of a dialogue: the number stands again, mirrored,
    // below the first, so one of the two reads.
    const s32 top = 5, rows = 5 * scale, below = top + rows + scale;
    for (s32 y = top; y < top + rows && below + (y - top) < h - 2; ++y)
        for (s32 x = 2; x < w - 2; ++x)
            if (s.cells[size_t(y * w + (w - 1 - x))] == 1)
                s.cells[size_t((below + y - top) * w + x)] = 1;
    s.palettes.push_back(palette({colour}));
    return sprite_writer_encode(s);
}

// The battle ground: the 12 x 12 cells' outlines over a plain field, and the name plate.
std::vector<u8> ground() {
    SpriteSource s;
    s.width = 640;
    s.height = 480;
    s.cells.assign(size_t(640 * 480), 1);
    for (s32 row = 0; row < 12; ++row)
        for (s32 col = 0; col < 12; ++col) {
            if ((row < 3 && col - row >= 9) || (col < 3 && row - col >= 9)) continue;
            const s32 cx = (row - col) * 36 + 317, cy = (row + col) * 18 + 64;
            for (s32 dx = -36; dx <= 36; ++dx) {
                const s32 dy = (36 - (dx < 0 ? -dx : dx)) / 2;
                for (s32 y : {cy - dy, cy + dy}) {
                    const s32 x = cx + dx;
                    if (x >= 0 && x < 640 && y >= 0 && y < 480) s.cells[size_t(y * 640 + x)] = 2;
                }
            }
        }
    const PlaceholderRect& r = NAME_PLATE_RECT;
    for (s32 y = r.y; y < r.y + r.h; ++y)
        for (s32 x = r.x; x < r.x + r.w; ++x) {
            const bool edge = x == r.x || y == r.y || x == r.x + r.w - 1 || y == r.y + r.h - 1;
            s.cells[size_t(y * 640 + x)] = edge ? 4 : 3;
        }
    s.palettes.push_back(palette({GROUND, GROUND_LINE, NAME_PLATE, INK}));
    return sprite_writer_encode(s);
}

// The cell highlight: a white 72 x 36 diamond centred on the cell's point (the battle lays it
// over the ground at one tenth for the reach, at three tenths under the pointer).
std::vector<u8> diamond() {
    SpriteSource s;
    s.width = 73;
    s.height = 37;
    s.hot_x = 36;
    s.hot_y = 18;
    s.cells.assign(size_t(73 * 37), SPRITE_CLEAR);
    for (s32 y = 0; y < 37; ++y)
        for (s32 x = 0; x < 73; ++x) {
            const s32 d = (x < 36 ? 36 - x : x - 36) + 2 * (y < 18 ? 18 - y : y - 18);
            if (d <= 36) s.cells[size_t(y * 73 + x)] = 1;
        }
    s.palettes.push_back(palette({0x7FFF}));
    return sprite_writer_encode(s);
}

// A field overlay: a see-through frame of 6 px in the field's colour.
std::vector<u8> overlay(u16 colour) {
    SpriteSource s;
    s.width = 260;
    s.height = 480;
    s.cells.assign(size_t(260 * 480), SPRITE_CLEAR);
    for (s32 y = 0; y < 480; ++y)
        for (s32 x = 0; x < 260; ++x)
            if (x < 6 || y < 6 || x >= 254 || y >= 474) s.cells[size_t(y * 260 + x)] = 1;
    s.palettes.push_back(palette({colour}));
    return sprite_writer_encode(s);
}

// The command bar's buttons in the bar picture's own pixels (the battle's rectangles less the
// bar's place, x 396), the pictures it draws over them and what they do.
struct BarButton {
    s32 hover, pressed;
    PlaceholderRect rect;
    const char* word;
};
constexpr BarButton BAR_BUTTONS[] = {{25762, 25763, {138, 17, 46, 20}, "MOVE"},
                                     {25736, 25740, {110, 42, 46, 20}, "FIGHT"},
                                     {25738, 25742, {162, 42, 46, 20}, "ARMS"},
                                     {25737, 25741, {110, 69, 46, 20}, "ITEMS"},
                                     {25739, 25743, {162, 69, 46, 20}, "REST"}};
// The art button, where the battle prints the art's name downwards.
constexpr PlaceholderRect BAR_ART{38, 18, 24, 84};

// The command bar: light paper with every button outlined and named.
std::vector<u8> command_bar() {
    std::vector<PlaceholderRect> marks{BAR_ART};
    std::vector<PlaceholderLabel> labels{{8, 52, 2, "ART"}};
    for (const BarButton& b : BAR_BUTTONS) {
        marks.push_back(b.rect);
        labels.push_back({b.rect.x + 4, b.rect.y + 5, 2, b.word});
    }
    return placeholder_backdrop_sprite(25735, 214, 106, {}, marks, labels);
}

// The list screens' panel: light paper under the rows, the close button outlined and named.
std::vector<u8> list_panel() {
    const PlaceholderRect close{146, 11, 28, 16};
    const PlaceholderLabel word{150, 17, 1, "CLOSE"};
    return placeholder_backdrop_sprite(25744, 182, 150, {}, {&close, 1}, {&word, 1});
}

// A page button of the list screens: an arrow up or down on its fill.
std::vector<u8> page_button(bool up, u16 fill) {
    PlaceholderCanvas c(19, 16, 2);
    c.colour(1, INK);
    c.colour(2, fill);
    c.outline(0, 0, 19, 16, 1);
    if (up)
        c.triangle(9, 3, 4, 12, 14, 12, 1);
    else
        c.triangle(9, 12, 4, 3, 14, 3, 1);
    return c.encode();
}

using ImageList = std::vector<std::pair<s32, std::vector<u8>>>;
using AliasList = std::vector<std::pair<s32, s32>>; // id, source id

// Calls visit(slot, kind, image) for every drawn part of the embedded animation library.
template <class Visit> void each_library_part(Visit visit) {
    for (s32 slot = 0; slot < ANIM_SLOTS; ++slot) {
        const u32 begin = anim_builtin_offsets[slot], end = anim_builtin_offsets[slot + 1];
        if (begin >= end) continue;
        const u8* lib = anim_builtin_library;
        const s32 frames = lib[begin];
        u32 p = begin + 1;
        for (s32 f = 0; f < frames && p + 8 <= end; ++f) {
            const u32 parts = u32(lib[p + 6]) | u32(lib[p + 7]) << 8;
            p += 8;
            for (u32 k = 0; k < parts && p + 8 <= end; ++k, p += 8) {
                const u32 kind_id = u32(lib[p + 4]) | u32(lib[p + 5]) << 8 | u32(lib[p + 6]) << 16 |
                                    u32(lib[p + 7]) << 24;
                if (anim_part_kind(kind_id) != ANIM_KIND_SOUND)
                    visit(slot, anim_part_kind(kind_id), s32(anim_part_id(kind_id)));
            }
        }
    }
}

// The shared picture an image of the library takes: the stance's body and weapon, hit effects
// by frame, trails, sparks, shadows; anything else one small box. (Fighters' move pictures, from
// 30000 on, are drawn by their animation.)
constexpr s32 FIGHTER_FRAMES = 30000, STANCE = 11000, WEAPON = 11030, EFFECTS = 28000,
              TRAIL = 29000, SPARK = 29200, SHADOWS = 29990;
s32 library_source(s32 id) {
    if (id >= SHADOWS) return SHADOWS;
    if (id >= SPARK) return SPARK;
    if (id >= TRAIL) return TRAIL;
    if (id >= EFFECTS) return EFFECTS + (id - EFFECTS) % 20;
    if (id >= WEAPON && id < WEAPON + 30) return WEAPON;
    if (id >= STANCE && id < WEAPON) return STANCE;
    return -1;
}

// A fighter standing on its point: 36 x 84 (44 wide and framed in white while it strikes) in
// `paper`, with `persons` written large in dark ink (one number, or two smaller ones). The battle
// draws a fighter mirrored or not by its facing, so the numbers stand twice: as they read, and
// mirrored below them (once where the mirror image is the same), one of which always reads.
std::vector<u8> figure(u16 paper, const std::vector<s32>& persons, bool blow) {
    const s32 w = blow ? 44 : 36, h = 84, edge = blow ? 3 : 1;
    PlaceholderCanvas c(w, h, 2);
    c.colour(1, INK);
    c.colour(2, paper);
    c.colour(3, BLOW_EDGE);
    const s16 frame = blow ? 3 : 1;
    c.fill(0, 0, w, edge, frame);
    c.fill(0, h - edge, w, edge, frame);
    c.fill(0, 0, edge, h, frame);
    c.fill(w - edge, 0, edge, h, frame);
    const s32 scale = persons.size() == 1 ? 3 : 2, line = 7 * scale, top = 6;
    s32 y = top;
    for (s32 person : persons) {
        const std::string n = std::to_string(person);
        c.digits((w - PlaceholderCanvas::digits_width(n, scale)) / 2, y, n, scale, 1);
        y += line;
    }
    // Only 0 and 8 are their own mirror image.
    bool symmetric = true;
    for (s32 person : persons) {
        const std::string n = std::to_string(person);
        symmetric = symmetric && std::string(n.rbegin(), n.rend()) == n &&
                    n.find_first_not_of("08") == std::string::npos;
    }
    if (!symmetric)
        for (s32 row = top; row < y; ++row)
            for (s32 x = edge; x < w - edge; ++x)
                if (c.at(w - 1 - x, row) == 1) c.put(x, row + (y - top) + scale, 1);
    return c.encode(w / 2, h - 1);
}

// Who a fighter's animation shows. The battle draws every fighter by the animation of its art,
// alike on both sides: the protagonist's arts move by animations of their own (the content keeps
// them apart from every roster fighter's), any other animation may show any roster person whose
// art moves by it. A named person may stand on either side (hovered, the battle prints his name
// in his side's colour); the generic fighters, whom the battle never names, fight only against
// the protagonist, so an animation that only they move by shows an opponent.
struct Movers {
    std::set<s32> own;                       // the protagonist's animations
    std::map<s32, std::vector<s32>> persons; // animation -> roster persons, ascending
    bool generic_only(s32 anim) const {
        const auto users = persons.find(anim);
        if (users == persons.end() || users->second.empty()) return false;
        for (s32 person : users->second)
            if (person < PLACEHOLDER_FIRST_GENERIC) return false;
        return true;
    }
};
Movers movers() {
    std::map<s32, const ArtLiteral*> arts;
    for (const ArtLiteral& a : art_literals) arts[a.index] = &a;
    Movers m;
    m.own.insert(0); // the stance, the animation of an art without moves of its own
    for (const ArtLiteral& a : art_literals)
        if (a.difficulty > 0) m.own.insert(std::begin(a.anim), std::end(a.anim));
    std::vector<s32> art_of(ROSTER_SIZE, ROSTER_DEFAULT_ART);
    for (const RosterLiteral& r : roster_literals) art_of[size_t(r.character)] = r.art;
    for (s32 person = 1; person < ROSTER_SIZE; ++person) {
        const auto a = arts.find(art_of[size_t(person)]);
        if (a == arts.end()) continue;
        for (s32 anim : std::set<s32>(std::begin(a->second->anim), std::end(a->second->anim)))
            m.persons[anim].push_back(person);
    }
    return m;
}

struct Content {
    ImageList images;
    AliasList aliases;
};

Content make_content() {
    Content c;
    auto put = [&](s32 id, std::vector<u8> bytes) { c.images.emplace_back(id, std::move(bytes)); };

    put(PLACEHOLDER_GROUND_FIRST, ground());
    for (s32 id = PLACEHOLDER_GROUND_FIRST + 1; id <= PLACEHOLDER_GROUND_LAST; ++id)
        c.aliases.emplace_back(id, PLACEHOLDER_GROUND_FIRST);
    put(25765, diamond());
    put(25766, overlay(0x7D00)); // power: red
    put(25767, overlay(0x03FF)); // guard: cyan
    put(25768, overlay(0x7FE0)); // speed: yellow

    // The command bar and the pictures over its buttons (hover and pressed pictures are drawn
    // 2 px up and left; move's pressed picture 4 px).
    put(25735, command_bar());
    for (const BarButton& b : BAR_BUTTONS) {
        put(b.hover, placeholder_label_sprite(b.hover, 50, 24, b.word, 2, BUTTON_HOVER));
        put(b.pressed, placeholder_label_sprite(b.pressed, 50, 24, b.word, 2, BUTTON_PRESSED));
    }
    // The list screens: panel, close, page up and down, bare hands.
    put(25744, list_panel());
    put(25745, placeholder_label_sprite(25745, 32, 20, "CLOSE", 1, BUTTON_HOVER));
    put(25746, placeholder_label_sprite(25746, 32, 20, "CLOSE", 1, BUTTON_PRESSED));
    const std::pair<s32, u16> page_fills[] = {{0, PANEL}, {1, BUTTON_HOVER}, {2, BUTTON_PRESSED}};
    for (auto [k, fill] : page_fills) {
        put(25747 + k, page_button(true, fill));
        put(25750 + k, page_button(false, fill));
    }
    const std::pair<s32, u16> bare_fills[] = {
        {25753, PANEL}, {25754, BUTTON_HOVER}, {25758, BUTTON_PRESSED}};
    for (auto [id, fill] : bare_fills)
        put(id, placeholder_label_sprite(id, 50, 20, "BARE", 2, fill));
    // Gauges: frame 54 x 7 with 1 x 3 cells at (2, 2); cells by poison tier.
    for (s32 id : {25756, 25757}) put(id, box(id, 54, 7, 0, 0, SHADOW));
    const std::pair<s32, u16> gauge_cells[] = {
        {25755, 0x03E0}, {25759, 0x6F60}, {25760, 0x7DC0}, {25761, 0x5C17}};
    for (auto [id, colour] : gauge_cells) put(id, sprite_writer_solid(1, 3, 0, 0, colour));
    // Panels: frame 110 x 12 with 1 x 4 cells at (5, 4); hp cells by poison tier, mp cells.
    put(25769, box(25769, 110, 12, 0, 0, SHADOW));
    const std::pair<s32, u16> panel_cells[] = {{25770, 0x021F}, {25771, 0x7E73}, {25772, 0x7C00},
                                               {25773, 0x7DC0}, {25774, 0x5C17}, {25775, 0x380E}};
    for (auto [id, colour] : panel_cells) put(id, sprite_writer_solid(1, 4, 0, 0, colour));
    // Guard pictures stand on the protagonist's point, in his colour.
    for (s32 id : {25776, 25777}) put(id, box(id, 40, 84, 20, 83, OWN_FIGURE));
    // The effect flash: 17 growing boxes centred on their point.
    for (s32 i = 0; i < 17; ++i) {
        const s32 side = 16 + 4 * i;
        put(20882 + i, box(20882 + i, side, side, side / 2, side / 2, EFFECT));
    }
    // Portraits of every roster character.
    for (s32 id = 1000; id < 1300; ++id) put(id, outline(id, 120, 150, 3, PORTRAIT));

    // The animation library's pictures. Fighters stand on their point: the protagonist's moves
    // in his colour with his number 0, every other fighter's in grey with the persons whose art
    // moves so (when one or two); effects are centred on theirs.
    const Movers movers_of = movers();
    std::map<s32, s32> slot_of; // fighter picture -> the animation it is a body of
    each_library_part([&](s32 slot, u32 kind, s32 id) {
        if (id >= FIGHTER_FRAMES && (kind == ANIM_KIND_BODY || kind == ANIM_KIND_BODY_MIRRORED))
            slot_of.emplace(id, slot);
    });
    std::map<std::tuple<u16, std::vector<s32>, bool>, s32> figures; // figure -> first id
    auto put_figure = [&](s32 id, s32 slot, bool blow) {
        const bool own = movers_of.own.count(slot) != 0;
        std::vector<s32> persons;
        const auto users = movers_of.persons.find(slot);
        if (own)
            persons.push_back(0);
        else if (users != movers_of.persons.end() && users->second.size() <= 2)
            persons = users->second;
        const u16 paper = own                            ? OWN_FIGURE
                          : movers_of.generic_only(slot) ? GENERIC_FIGURE
                                                         : OTHER_FIGURE;
        const auto key = std::make_tuple(paper, persons, blow);
        const auto [it, first] = figures.emplace(key, id);
        if (first)
            put(id, figure(paper, persons, blow));
        else
            c.aliases.emplace_back(id, it->second);
    };
    put_figure(STANCE, 0, false);
    put(WEAPON, box(0, 8, 34, 4, 33, PANEL));
    for (s32 j = 0; j < 20; ++j) {
        const s32 side = j < 10 ? 12 + 4 * j : 20;
        put(EFFECTS + j, box(j, side, side, side / 2, side / 2, EFFECT));
    }
    put(TRAIL, box(0, 24, 8, 12, 4, EFFECT));
    put(SPARK, box(0, 16, 16, 8, 8, EFFECT));
    put(SHADOWS, box(0, 40, 12, 20, 6, SHADOW));
    std::set<s32> held;
    for (const auto& [id, bytes] : c.images) held.insert(id);
    std::set<s32> images;
    each_library_part([&](s32, u32, s32 id) { images.insert(id); });
    s32 generic = -1;
    for (s32 id : images) {
        if (held.count(id)) continue;
        if (id >= FIGHTER_FRAMES) {
            const auto slot = slot_of.find(id);
            put_figure(id, slot == slot_of.end() ? -1 : slot->second,
                       (id - FIGHTER_FRAMES) % 16 >= 2);
            continue;
        }
        s32 source = library_source(id);
        if (source < 0) {
            if (generic < 0) {
                generic = id;
                put(id, box(0, 16, 16, 8, 8, EFFECT));
                continue;
            }
            source = generic;
        }
        c.aliases.emplace_back(id, source);
    }
    // The field's sparks and glows (data/animations.txt keeps 29200-29299 for them) are drawn in
    // the field too, not only by the library's animations: every one of them is a spark.
    for (s32 id = SPARK + 1; id < SPARK + 100; ++id)
        if (!held.count(id) && !images.count(id)) c.aliases.emplace_back(id, SPARK);
    return c;
}

} // namespace

void battle_put_placeholder_content(ArcBuilder& builder) {
    static const Content content = make_content();
    for (const auto& [image, bytes] : content.images)
        builder.put(u32(ARC_IMAGE_BASE + image), bytes);
    for (const auto& [image, source] : content.aliases)
        builder.alias(u32(ARC_IMAGE_BASE + image), u32(ARC_IMAGE_BASE + source));
}
