#include "engine/kanji.h"

#include "engine/blit.h"
#include "engine/gisk.h"
#include "engine/ring.h"
#include "engine/shell.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

// ---- Glyph numbering ----------------------------------------------------------------------------

s32 kanji_glyph_index(u32 code) {
    const u32 lead = code >> 8;
    const u32 trail = code & 0xFF;
    if (lead < 0xA1 || lead > 0xF8) return KANJI_NO_GLYPH;
    s32 t;
    if (trail >= 0x40 && trail <= 0x7E)
        t = s32(trail) - 0x40;
    else if (trail >= 0xA1 && trail <= 0xFE)
        t = s32(trail) - 0x62;
    else
        return KANJI_NO_GLYPH;
    return s32(lead - 0xA1) * KANJI_TRAILS + t;
}

// clang-format off
const u16 fullwidth_codes[128] = {
    // 0..32: control bytes and the blank
    0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140,
    0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140,
    0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140,
    0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140, 0xA140,
    0xA140,
    // 33..47: ! " # $ % & ' ( ) * + , - . /
    0xA149, 0xA1AA, 0xA1AD, 0xA243, 0xA24D, 0xA1AE, 0xA1AC, 0xA15D,
    0xA15E, 0xA1B8, 0xA1DE, 0xA141, 0xA1DF, 0xA145, 0xA241,
    // 48..57: digits
    0xA2AF, 0xA2B0, 0xA2B1, 0xA2B2, 0xA2B3, 0xA2B4, 0xA2B5, 0xA2B6, 0xA2B7, 0xA2B8,
    // 58..64: : ; < = > ? @
    0xA14A, 0xA146, 0xA1E0, 0xA1E2, 0xA1E1, 0xA148, 0xA249,
    // 65..90: capital letters
    0xA2CF, 0xA2D0, 0xA2D1, 0xA2D2, 0xA2D3, 0xA2D4, 0xA2D5, 0xA2D6, 0xA2D7, 0xA2D8,
    0xA2D9, 0xA2DA, 0xA2DB, 0xA2DC, 0xA2DD, 0xA2DE, 0xA2DF, 0xA2E0, 0xA2E1, 0xA2E2,
    0xA2E3, 0xA2E4, 0xA2E5, 0xA2E6, 0xA2E7, 0xA2E8,
    // 91..96: [ \ ] ^ _ `
    0xA165, 0xA242, 0xA166, 0xA173, 0xA1C5, 0xA1AB,
    // 97..122: small letters
    0xA2E9, 0xA2EA, 0xA2EB, 0xA2EC, 0xA2ED, 0xA2EE, 0xA2EF, 0xA2F0, 0xA2F1, 0xA2F2,
    0xA2F3, 0xA2F4, 0xA2F5, 0xA2F6, 0xA2F7, 0xA2F8, 0xA2F9, 0xA2FA, 0xA2FB, 0xA2FC,
    0xA2FD, 0xA2FE, 0xA340, 0xA341, 0xA342, 0xA343,
    // 123..127: { | } ~ DEL
    0xA161, 0xA155, 0xA162, 0xA1E3, 0xA1BD,
};
// clang-format on

// ---- Master format ------------------------------------------------------------------------------

namespace {

constexpr u32 MASTER_BITS = GLYPH_SIDE * GLYPH_SIDE;

// Sets `count` bits of the bitmap from bit `pos` on (most significant bit of a byte first).
void set_bits(u8* dst, u32 pos, u32 count) {
    while (count > 0) {
        const u32 off = pos & 7;
        const u32 take = std::min<u32>(8 - off, count);
        dst[pos >> 3] |= u8((0xFFu >> off) & (0xFFu << (8 - off - take)));
        pos += take;
        count -= take;
    }
}

// The blank master: what invalid codes, styles and entries draw.
const u8 blank_master[GLYPH_MASTER_BYTES] = {};

} // namespace

void kanji_decode_master(const u8* src, s32 size, u8* dst) {
    std::memset(dst, 0, GLYPH_MASTER_BYTES);
    if (src == nullptr || size <= 0) return;
    u32 pos = 0;
    for (s32 g = 0; g < size && pos < MASTER_BITS; g += 3) {
        // A group cut short by the entry's end reads its missing bytes as 0: empty runs.
        u32 v = src[g];
        if (g + 1 < size) v |= u32(src[g + 1]) << 8;
        if (g + 2 < size) v |= u32(src[g + 2]) << 16;
        for (u32 r = 0; r < 4 && pos < MASTER_BITS; ++r) {
            const u32 run = (v >> (6 * r)) & GLYPH_RUN_MAX;
            if (r & 1) set_bits(dst, pos, std::min(run, MASTER_BITS - pos));
            pos += run;
        }
    }
}

// ---- Text state ---------------------------------------------------------------------------------

constinit KanjiRun kanji_run{};

const u8* glyph_current = blank_master;
u8 glyph_load_buffer[GLYPH_LOAD_BUFFER_SIZE];

namespace {

// What the last `kanji_glyph` made current: its key (BLANK_KEY for the blank master) and the
// master it pointed `glyph_current` at. A draw whose `glyph_current` is another master has no key.
constexpr s32 BLANK_KEY = -2;
s32 looked_up_key = BLANK_KEY;
const u8* looked_up_master = blank_master;

void scaled_drop_all();

} // namespace

void kanji_reset() {
    kanji_style = 0;
    kanji_size = 4;
    kanji_mode = KANJI_MODE_SMOOTH;
    kanji_pen_x = 0;
    kanji_pen_y = 0;
    kanji_clip_left = 0;
    kanji_clip_top = 0;
    kanji_clip_right = 639;
    kanji_clip_bottom = 479;
    kanji_set_colour(KANJI_COLOUR_MAIN, 0x7FFF);
    kanji_set_colour(KANJI_COLOUR_SECOND, 0x001F);
    kanji_set_colour(KANJI_COLOUR_OUTLINE, 0);
    glyph_next = 0;
    glyph_current = blank_master;
    looked_up_key = BLANK_KEY;
    looked_up_master = blank_master;
    scaled_drop_all();
}

void kanji_set_colour(s32 which, s32 colour) {
    const u16 shown =
        display_565 ? u16(((u32(colour) << 1) & 0xFFC0) | (u32(colour) & 0x3F)) : u16(colour);
    switch (which) {
    case KANJI_COLOUR_SECOND:
        kanji_colour_second_555 = colour;
        kanji_colour_second = shown;
        break;
    case KANJI_COLOUR_OUTLINE:
        kanji_colour_outline_555 = colour;
        kanji_colour_outline = shown;
        break;
    default:
        kanji_colour_main_555 = colour;
        kanji_colour_main = shown;
        break;
    }
}

// ---- Glyph cache --------------------------------------------------------------------------------

namespace {

// Where each key was last put or found, beside the pool's keys, so that a lookup need not walk
// them all. An entry counts only while the slot still holds that key. Key 0 is never taken from
// it: a pool carved anew holds key 0 in every slot, and the first of them is the one found.
constexpr u16 NO_SLOT = 0xFFFF; // every pool has fewer slots
std::vector<u16> slot_of_key;

void note_slot(s32 key, s32 slot) {
    if (slot_of_key.empty()) slot_of_key.assign(size_t(KANJI_STYLES * KANJI_GLYPHS), NO_SLOT);
    slot_of_key[size_t(key)] = u16(slot);
}

// The first slot holding `key`, or -1.
s32 held_slot(s32 key) {
    if (key != 0 && !slot_of_key.empty()) {
        const s32 known = slot_of_key[size_t(key)];
        if (known < glyph_slot_count && glyph_keys[known] == key) return known;
    }
    for (s32 slot = 0; slot < glyph_slot_count; ++slot) {
        if (glyph_keys[slot] == key) {
            note_slot(key, slot);
            return slot;
        }
    }
    return -1;
}

} // namespace

void kanji_glyph(s32 index) {
    if (index < 0 || index >= KANJI_GLYPHS || kanji_style < 0 || kanji_style >= KANJI_STYLES) {
        glyph_current = blank_master;
        looked_up_key = BLANK_KEY;
        looked_up_master = blank_master;
        return;
    }
    if (glyph_keys == nullptr || glyph_bitmaps == nullptr || glyph_slot_count <= 0)
        shell_fatal("kanji:cache not set!");
    const s32 key = KANJI_GLYPHS * kanji_style + index;
    const s32 held = held_slot(key);
    if (held >= 0) {
        glyph_current = glyph_bitmaps + size_t(held) * GLYPH_MASTER_BYTES;
        looked_up_key = key;
        looked_up_master = glyph_current;
        return;
    }
    // Miss: the slot after the one filled last, whatever it holds.
    const s32 slot = (glyph_next >= 0 && glyph_next < glyph_slot_count) ? glyph_next : 0;
    u8* bitmap = glyph_bitmaps + size_t(slot) * GLYPH_MASTER_BYTES;
    glyph_next = (slot + 1) % glyph_slot_count;
    glyph_current = bitmap;
    looked_up_key = key;
    looked_up_master = bitmap;
    // The slot holds no key while it is loaded, so a load that ends the run halfway never leaves
    // a key over another character's bits.
    glyph_keys[slot] = -1;
    // An entry that does not fit the load buffer (-1) or an empty one (0) decodes to blank.
    const s32 got =
        gisk_load_bounded(ARC_FONT_BASE + key, glyph_load_buffer, GLYPH_LOAD_BUFFER_SIZE);
    kanji_decode_master(glyph_load_buffer, got, bitmap);
    glyph_keys[slot] = key;
    note_slot(key, slot);
}

// ---- Scaler -------------------------------------------------------------------------------------

namespace {

constexpr std::array<u8, 256> make_bit_counts() {
    std::array<u8, 256> t{};
    for (u32 v = 0; v < 256; ++v) {
        u8 n = 0;
        for (u32 b = v; b != 0; b >>= 1) n = u8(n + (b & 1));
        t[v] = n;
    }
    return t;
}

constexpr CoverageLevels make_coverage_levels() {
    CoverageLevels t{};
    for (s32 k = 1; k <= KANJI_BOX_MAX; ++k)
        for (s32 c = 0; c <= k * k; ++c) t[k][c] = u8(32 * c / (k * k));
    return t;
}

constexpr ScaleTable make_scale_table() {
    ScaleTable t{};
    for (s32 c = 0; c < 32; ++c)
        for (s32 a = 0; a < 32; ++a) t[c][a] = u8(c * a / 32);
    return t;
}

} // namespace

constinit const std::array<u8, 256> bit_counts = make_bit_counts();
constinit const CoverageLevels coverage_levels = make_coverage_levels();
constinit const ScaleTable scale_table = make_scale_table();

s32 kanji_box_side(s32 step) {
    switch (step) {
    case 1:
        return 8;
    case 2:
        return 6;
    case 4:
        return 4;
    case 6:
        return 3;
    case 10:
        return 2;
    case 22:
        return 1;
    default:
        return 12;
    }
}

s32 kanji_scale(const u8* master, s32 step, u8* coverage) {
    const s32 k = kanji_box_side(step);
    const s32 n = GLYPH_SIDE / k;
    const auto& levels = coverage_levels[k];
    s32 counts[GLYPH_SIDE];
    for (s32 j = 0; j < n; ++j) {
        std::fill(counts, counts + n, 0);
        for (s32 r = k * j; r < k * j + k; ++r) {
            // Box i's k columns start at column k * i; with the byte holding that column and
            // the next one as a 16-bit window, they are the window's top k bits once the
            // column's place in its byte is shifted out (k plus that place is at most 16 for
            // every box side). A zero byte past the row's end serves the last window.
            u8 row[GLYPH_ROW_BYTES + 1];
            std::memcpy(row, master + r * GLYPH_ROW_BYTES, GLYPH_ROW_BYTES);
            row[GLYPH_ROW_BYTES] = 0;
            for (s32 i = 0, c = 0; i < n; ++i, c += k) {
                const u32 window = u32(row[c >> 3]) << 8 | row[(c >> 3) + 1];
                const u32 top = ((window << (c & 7)) & 0xFFFF) >> (16 - k);
                counts[i] += bit_counts[top & 0xFF] + bit_counts[top >> 8];
            }
        }
        for (s32 i = 0; i < n; ++i) coverage[j * n + i] = levels[counts[i]];
    }
    return n;
}

// ---- Scaled glyphs ------------------------------------------------------------------------------

namespace {

// One glyph at one box side: the master's bits it was scaled from and its n x n coverage.
struct ScaledGlyph {
    std::array<u8, GLYPH_MASTER_BYTES> master;
    std::vector<u8> coverage;
    u64 key;
};

// The kept glyphs in the order they were made (`scaled_oldest` is the next one given up once
// all KANJI_SCALED_KEPT are taken) and where each glyph-and-size key lies among them.
std::vector<ScaledGlyph> scaled;
size_t scaled_oldest = 0;
std::unordered_map<u64, size_t> scaled_at;

void scaled_drop_all() {
    scaled.clear();
    scaled_at.clear();
    scaled_oldest = 0;
}

// The coverage of `master` at `step`: the kept one when the master is the glyph `kanji_glyph`
// looked up last and still holds the bits it was scaled from, else scaled now (and kept when it
// is that glyph). `scratch` holds a coverage that is not kept.
const u8* coverage_of(const u8* master, s32 step, u8* scratch) {
    if (master != looked_up_master) {
        kanji_scale(master, step, scratch);
        return scratch;
    }
    const u64 key = u64(u32(looked_up_key)) << 8 | u32(kanji_box_side(step));
    const auto found = scaled_at.find(key);
    if (found != scaled_at.end()) {
        ScaledGlyph& g = scaled[found->second];
        if (std::memcmp(g.master.data(), master, GLYPH_MASTER_BYTES) != 0) {
            std::memcpy(g.master.data(), master, GLYPH_MASTER_BYTES);
            kanji_scale(master, step, g.coverage.data());
        }
        return g.coverage.data();
    }
    size_t at = scaled_oldest;
    if (scaled.size() < size_t(KANJI_SCALED_KEPT)) {
        at = scaled.size();
        scaled.emplace_back();
    } else {
        scaled_at.erase(scaled[at].key);
        scaled_oldest = (at + 1) % scaled.size();
    }
    ScaledGlyph& g = scaled[at];
    g.key = key;
    std::memcpy(g.master.data(), master, GLYPH_MASTER_BYTES);
    const s32 n = kanji_glyph_side(step);
    g.coverage.resize(size_t(n * n));
    kanji_scale(master, step, g.coverage.data());
    scaled_at.emplace(key, at);
    return g.coverage.data();
}

} // namespace

s32 kanji_scaled_kept() {
    return s32(scaled.size());
}

// ---- Drawing ------------------------------------------------------------------------------------

namespace {

// The clip rectangle kept inside the drawing target, and the pen, for one glyph draw.
struct DrawArea {
    s64 left, top, right, bottom;
    s64 pen_x, pen_y;
};

inline u16* target_pixel(s64 x, s64 y) {
    return reinterpret_cast<u16*>(reinterpret_cast<u8*>(target_pixels) + row_offsets[y]) + x;
}

// The cell indices k of 0..n - 1 whose pixel `at` + k lies in low..high: first .. end - 1.
struct CellSpan {
    s32 first, end;
};
CellSpan cell_span(s64 at, s64 low, s64 high, s32 n) {
    const s64 first = std::clamp<s64>(low - at, 0, n);
    const s64 end = std::clamp<s64>(high - at + 1, first, n);
    return {s32(first), s32(end)};
}

// Calls put(target pixel, coverage) for every cell pixel of the n x n coverage at the pen,
// shifted by (dx, dy), that lies inside the clip rectangle, row by row. Unless `BlankDraws` (a
// cell of coverage 0 changes its pixel), eight blank cells in a row are passed over at once.
template <bool BlankDraws, typename Put>
void each_inside(const DrawArea& a, const u8* coverage, s32 n, s32 dx, s32 dy, Put put) {
    const s64 x0 = a.pen_x + dx, y0 = a.pen_y + dy;
    const CellSpan rows = cell_span(y0, a.top, a.bottom, n);
    const CellSpan cols = cell_span(x0, a.left, a.right, n);
    const s32 w = cols.end - cols.first;
    if (w == 0) return;
    for (s32 j = rows.first; j < rows.end; ++j) {
        u16* d = target_pixel(x0 + cols.first, y0 + j);
        const u8* c = coverage + j * n + cols.first;
        for (s32 i = 0; i < w; i += 8) {
            const s32 count = std::min(8, w - i);
            if (!BlankDraws && count == 8) {
                u64 eight;
                std::memcpy(&eight, c + i, 8);
                if (eight == 0) continue;
            }
            for (s32 k = i; k < i + count; ++k) put(d[k], c[k]);
        }
    }
}

// Colour where the coverage reaches the ink threshold, shifted by (dx, dy); nothing elsewhere.
void draw_plain(const DrawArea& a, const u8* coverage, s32 n, u16 colour, s32 dx, s32 dy) {
    each_inside<false>(a, coverage, n, dx, dy, [colour](u16& p, u8 c) {
        if (c >= KANJI_INK_THRESHOLD) p = colour;
    });
}

// 5-bit channels of a display pixel; on 5-6-5 green is its upper five bits.
inline void channels(u16 p, u32& r, u32& g, u32& b) {
    if (display_565) {
        r = p >> 11;
        g = (p >> 6) & 31;
    } else {
        r = (p >> 10) & 31;
        g = (p >> 5) & 31;
    }
    b = p & 31;
}

inline u16 pack(u32 r, u32 g, u32 b) {
    return display_565 ? u16(r << 11 | g << 6 | b) : u16(r << 10 | g << 5 | b);
}

} // namespace

void kanji_draw_glyph() {
    if (target_pixels == nullptr) shell_fatal("kanji:canvas not set!");
    DrawArea a;
    a.left = std::max<s64>(kanji_clip_left, 0);
    a.top = std::max<s64>(kanji_clip_top, 0);
    a.right = std::min<s64>(kanji_clip_right, s64(target_width) - 1);
    a.bottom = std::min<s64>({kanji_clip_bottom, s64(target_height) - 1, TARGET_MAX_ROWS - 1});
    a.pen_x = kanji_pen_x;
    a.pen_y = kanji_pen_y;
    // A glyph (at most one master wide, plus a pixel of outline) wholly outside the clip draws
    // nothing: skip the scaling.
    if (a.pen_x > a.right + 1 || a.pen_y > a.bottom + 1 || a.pen_x + GLYPH_SIDE + 1 < a.left ||
        a.pen_y + GLYPH_SIDE + 1 < a.top || !draw_pixels)
        return;
    u8 scratch[GLYPH_SIDE * GLYPH_SIDE];
    const s32 n = kanji_glyph_side(kanji_size);
    const u8* coverage =
        coverage_of(glyph_current ? glyph_current : blank_master, kanji_size, scratch);

    switch (kanji_mode) {
    case KANJI_MODE_PLAIN:
        draw_plain(a, coverage, n, kanji_colour_main, 0, 0);
        break;
    case KANJI_MODE_OUTLINE:
        draw_plain(a, coverage, n, kanji_colour_outline, -1, 0);
        draw_plain(a, coverage, n, kanji_colour_outline, 1, 0);
        draw_plain(a, coverage, n, kanji_colour_outline, 0, 1);
        draw_plain(a, coverage, n, kanji_colour_outline, 0, -1);
        draw_plain(a, coverage, n, kanji_colour_main, 0, 0);
        break;
    case KANJI_MODE_SMOOTH: {
        const u16 main = kanji_colour_main;
        u32 mr, mg, mb;
        channels(main, mr, mg, mb);
        each_inside<false>(a, coverage, n, 0, 0, [&](u16& p, u8 c) {
            if (c == 0) return;
            if (c >= KANJI_COVERAGE_FULL) {
                p = main;
                return;
            }
            u32 dr, dg, db;
            channels(p, dr, dg, db);
            const u32 rest = KANJI_COVERAGE_FULL - c;
            p = pack(scale_table[mr][c] + scale_table[dr][rest],
                     scale_table[mg][c] + scale_table[dg][rest],
                     scale_table[mb][c] + scale_table[db][rest]);
        });
        break;
    }
    default: { // two-colour, and any mode value without its own drawing
        const u16 main = kanji_colour_main, second = kanji_colour_second;
        each_inside<true>(a, coverage, n, 0, 0, [main, second](u16& p, u8 c) {
            p = c >= KANJI_INK_THRESHOLD ? main : second;
        });
        break;
    }
    }
}
