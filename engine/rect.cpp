#include "engine/rect.h"

#include "engine/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A rectangle cut to the target; empty when nothing of it lies inside.
struct Clipped {
    s32 x = 0;
    s32 y = 0;
    s32 w = 0;
    s32 h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

Clipped clip_to_target(s32 x, s32 y, s32 w, s32 h) {
    const s64 x0 = std::max<s64>(x, 0), y0 = std::max<s64>(y, 0);
    const s64 x1 = std::min<s64>(s64(x) + w, target_width);
    const s64 y1 = std::min<s64>(s64(y) + h, target_height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {s32(x0), s32(y0), s32(x1 - x0), s32(y1 - y0)};
}

// Row copies and fills go through these two, out of line: GCC expands a copy or fill whose length
// it can bound to a few hundred bytes (a zone row) into `rep movs` / `rep stos`, which are far
// slower for rows this short than the C library's own routines.
[[gnu::noinline]] void copy_bytes(void* dst, const void* src, size_t count) {
    std::memcpy(dst, src, count);
}
[[gnu::noinline]] void fill_bytes(void* dst, u8 value, size_t count) {
    std::memset(dst, value, count);
}

u16* pixel_at(s32 x, s32 y) {
    return target_pixels + row_offsets[y] / 2 + x;
}
u8* plane_at(s32 x, s32 y) {
    return occlusion_plane + row_offsets[y] / 2 + x;
}

// Four pixels as one 8-byte word, read and written in place of the row's 16-bit pixels.
typedef u64 __attribute__((may_alias)) PixelQuad;

// `colour_through` spelled out, always inline in the pixel loops below: the sanitized build's -O1
// leaves the header's function out of line, one call per pixel.
[[gnu::always_inline]] inline u16 pixel_through(const ByteEntry* level, u16 c) {
    return u16(level[c & 0xFF].low + level[c >> 8].high);
}

// Four pixels (one word's four 16-bit lanes) through one level of a byte-split table, each back
// in its own lane.
[[gnu::always_inline]] inline u64 quad_through(const ByteEntry* level, u64 quad) {
    return u64(pixel_through(level, u16(quad))) | u64(pixel_through(level, u16(quad >> 16))) << 16 |
           u64(pixel_through(level, u16(quad >> 32))) << 32 |
           u64(pixel_through(level, u16(quad >> 48))) << 48;
}

// Every pixel of the clipped rectangle through one level of a byte-split table (the full-screen
// fades run every pixel of the screen through it). A row goes four pixels at a time from its first
// pixel on an 8-byte boundary: a quarter of the loop's steps, loads and stores.
void rect_through(s32 x, s32 y, s32 w, s32 h, const ByteEntry* level) {
    const Clipped c = clip_to_target(x, y, w, h);
    if (c.empty() || !draw_pixels) return;
    for (s32 r = 0; r < c.h; ++r) {
        u16* d = pixel_at(c.x, c.y + r);
        u16* const end = d + c.w;
        for (; d != end && reinterpret_cast<uintptr_t>(d) % sizeof(PixelQuad) != 0; ++d)
            *d = pixel_through(level, *d);
        for (; end - d >= 4; d += 4) {
            PixelQuad* const quad = reinterpret_cast<PixelQuad*>(d);
            *quad = quad_through(level, *quad);
        }
        for (; d != end; ++d) *d = pixel_through(level, *d);
    }
}

// The part of a 256-wide (or 256-high) zone span at `pos` that a target `limit` wide shows:
// the first source column, the first target column and the count.
struct ZoneSpan {
    s32 src = 0;
    s32 dst = 0;
    s32 count = 0;
};

ZoneSpan zone_span(s32 pos, s32 limit) {
    if (pos <= -ZONE_SIZE || pos >= limit) return {};
    ZoneSpan s;
    if (pos < 0) {
        s.src = -pos;
        s.dst = 0;
    } else {
        s.dst = pos;
    }
    s.count = std::min(ZONE_SIZE - s.src, limit - s.dst);
    return s;
}

} // namespace

void blit_bitmap(s32 x, s32 y, const void* image, u32 mirror) {
    RawBitmap hdr;
    std::memcpy(&hdr, image, sizeof hdr);
    const u8* pixels = static_cast<const u8*>(image) + sizeof(RawBitmap);
    const s32 W = target_width, H = target_height;
    const s32 width = hdr.width, height = hdr.height;

    if (y >= H) return;
    s32 skip = 0;
    if (y < 0) {
        skip = s32(std::min<s64>(-s64(y), height));
        y = 0;
        if (skip >= height) return;
    }
    const s32 rows = std::min(height - skip, H - y);

    s32 lead = 0;
    s32 count = 0;
    s32 step = 1;
    if ((mirror & BLIT_MIRROR) == 0) {
        if (x >= W) return;
        if (x < 0) {
            lead = s32(std::min<s64>(-s64(x), width));
            x = 0;
            if (lead >= width) return;
        }
        count = std::min(width - lead, W - x);
    } else {
        if (x < 0) return;
        if (x >= W) {
            lead = s32(std::min<s64>(s64(x) - W + 1, width));
            x = W - 1;
            if (lead >= width) return;
        }
        count = std::min(width - lead, x + 1);
        step = -1;
    }

    if (!draw_pixels) return;
    const u16 key = key_colour;
    for (s32 r = 0; r < rows; ++r) {
        const u8* src = pixels + (s64(skip + r) * width + lead) * 2;
        u16* d = pixel_at(x, y + r);
        for (s32 k = 0; k < count; ++k, d += step) {
            u16 v;
            std::memcpy(&v, src + 2 * k, 2);
            if (v != key) *d = v;
        }
    }
}

void fill_rect(s32 x, s32 y, s32 w, s32 h, u32 colour) {
    const Clipped c = clip_to_target(x, y, w, h);
    if (c.empty() || !draw_pixels) return;
    const u16 v = colour_for_display(colour);
    for (s32 r = 0; r < c.h; ++r) std::fill_n(pixel_at(c.x, c.y + r), c.w, v);
}

void box_blend(s32 x, s32 y, s32 w, s32 h, u32 colour, s32 weight) {
    if (weight < 0 || weight > 9) return;
    work_blend = blend_sets[weight];
    const Clipped c = clip_to_target(x, y, w, h);
    if (c.empty() || !draw_pixels) return;
    const u16 v = colour_for_display(colour);
    const u16 source = u16(work_blend.part[0][v & 0xFF] + work_blend.part[1][v >> 8]);
    for (s32 r = 0; r < c.h; ++r) {
        u16* d = pixel_at(c.x, c.y + r);
        for (s32 i = 0; i < c.w; ++i)
            d[i] = u16(source + work_blend.part[2][d[i] & 0xFF] + work_blend.part[3][d[i] >> 8]);
    }
}

void fade_rect(s32 x, s32 y, s32 w, s32 h, u32 level) {
    rect_through(x, y, w, h, tint_table[(level >> 5) & 7][level & 31]);
}

void tint_rect(s32 x, s32 y, s32 w, s32 h, u32 level) {
    rect_through(x, y, w, h, tint_table[(level >> 5) & 7][level & 31]);
}

void brightness_rect(s32 x, s32 y, s32 w, s32 h, u32 level) {
    rect_through(x, y, w, h, brightness_table[level & 31]);
}

void zone_tile_draw(s32 x, s32 y, const u16* tile) {
    const ZoneSpan cols = zone_span(x, target_width);
    const ZoneSpan rows = zone_span(y, target_height);
    if (cols.count <= 0 || rows.count <= 0) return;
    for (s32 r = 0; r < rows.count; ++r)
        copy_bytes(pixel_at(cols.dst, rows.dst + r), tile + (rows.src + r) * ZONE_SIZE + cols.src,
                   size_t(cols.count) * 2);
}

void zone_fill(s32 x, s32 y, u32 colour) {
    const ZoneSpan cols = zone_span(x, target_width);
    const ZoneSpan rows = zone_span(y, target_height);
    if (cols.count <= 0 || rows.count <= 0) return;
    const u16 v = colour_for_display(colour);
    for (s32 r = 0; r < rows.count; ++r)
        std::fill_n(pixel_at(cols.dst, rows.dst + r), cols.count, v);
}

void zone_row_draw(s32 y, const ZoneRowCell* cells, s32 count) {
    const ZoneSpan rows = zone_span(y, target_height);
    if (rows.count <= 0) return;
    // At most four zones show side by side; more are drawn four at a time.
    struct Part {
        ZoneSpan cols;
        const u16* src; // the tile's first visible pixel, or null for a fill
        u16 colour;
    };
    for (s32 first = 0; first < count; first += 4) {
        Part parts[4];
        s32 n = 0;
        for (s32 i = first; i < count && i < first + 4; ++i) {
            const ZoneRowCell& c = cells[i];
            const ZoneSpan cols = zone_span(c.x, target_width);
            if (cols.count <= 0) continue;
            parts[n++] = {cols, c.tile ? c.tile + rows.src * ZONE_SIZE + cols.src : nullptr,
                          c.tile ? u16(0) : colour_for_display(c.colour)};
        }
        for (s32 r = 0; r < rows.count; ++r) {
            u16* const line = pixel_at(0, rows.dst + r);
            for (s32 k = 0; k < n; ++k) {
                const Part& p = parts[k];
                if (p.src)
                    copy_bytes(line + p.cols.dst, p.src + r * ZONE_SIZE, size_t(p.cols.count) * 2);
                else
                    std::fill_n(line + p.cols.dst, p.cols.count, p.colour);
            }
        }
    }
}

void occlusion_fill(s32 x, s32 y, u8 value) {
    const ZoneSpan cols = zone_span(x, target_width);
    const ZoneSpan rows = zone_span(y, target_height);
    if (cols.count <= 0 || rows.count <= 0) return;
    occlusion_plane_touched();
    for (s32 r = 0; r < rows.count; ++r)
        fill_bytes(plane_at(cols.dst, rows.dst + r), value, size_t(cols.count));
}

namespace {

// The rows' pairs into the plane; with `clear_rest`, the visible bytes that no pair covers become
// 0 (as an `occlusion_fill` with 0 before would have left them), in the same pass.
void occlusion_rows_walk(s32 x, s32 y, const u8* rows, bool clear_rest) {
    const ZoneSpan cols = zone_span(x, target_width);
    const ZoneSpan span = zone_span(y, target_height);
    if (cols.count <= 0 || span.count <= 0) return;
    occlusion_plane_touched();
    const u8* p = rows;
    for (s32 i = 0; i < span.src; ++i) p += 1 + p[0];
    const s32 first = cols.src;
    const s32 last = cols.src + cols.count; // visible source columns: first .. last - 1
    for (s32 r = 0; r < span.count; ++r) {
        const u8* q = p + 1;
        const u8* const end = q + p[0];
        p = end;
        u8* plane = plane_at(cols.dst, span.dst + r);
        s32 col = 0;
        // A pair is two bytes: an odd last byte is no pair. Past 256 columns nothing is written.
        while (end - q >= 2 && col < ZONE_SIZE) {
            const s32 len = q[0] + 1;
            const u8 value = q[1];
            q += 2;
            const s32 a = std::max(col, first);
            const s32 b = std::min(col + len, last);
            if (a < b) fill_bytes(plane + (a - first), value, size_t(b - a));
            col += len;
        }
        if (clear_rest && col < last) {
            const s32 a = std::max(col, first);
            fill_bytes(plane + (a - first), 0, size_t(last - a));
        }
    }
}

} // namespace

void occlusion_rows_draw(s32 x, s32 y, const u8* rows) {
    occlusion_rows_walk(x, y, rows, false);
}

void occlusion_zone_draw(s32 x, s32 y, const u8* rows) {
    occlusion_rows_walk(x, y, rows, true);
}

s32 occlusion_rows_size(const u8* rows, s32 size) {
    s64 at = 0;
    for (s32 r = 0; r < ZONE_SIZE; ++r) {
        if (at + 1 > size) return -1;
        at += 1 + rows[at];
        if (at > size) return -1;
    }
    return s32(at);
}
