#include "engine/image.h"

#include "engine/blit.h"
#include "engine/canvas.h"
#include "engine/gisk.h"
#include "engine/jpg.h"
#include "engine/math.h"
#include "engine/rect.h"
#include "engine/ring.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/sprite.h"
#include "engine/transcript.h"
#include "engine/world_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

const u8 empty_image[16] = {};
constinit ImageRun image_run{};

namespace {

u16 read_u16(const u8* p) {
    return u16(p[0] | p[1] << 8);
}
u32 read_u32(const u8* p) {
    return u32(read_u16(p)) | u32(read_u16(p + 2)) << 16;
}

// Bytes of a ring block's data part: what an image in the ring may be read up to.
s32 ring_block_bytes(const u8* block) {
    return s32(read_u32(block - 8)) - 8;
}

// Why a load of an image found none, for the line that names it.
enum class Miss { missing, damaged, too_large, malformed };

// Names `image_id` on stderr, the first time it is missed in this run, with why it is drawn as
// nothing.
void name_missed(s32 image_id, Miss miss, GiskFault fault) {
    if (!image_named_mark(image_id)) return;
    const std::string archive = gisk_archive_path();
    const std::string name = image_names({image_id});
    switch (miss) {
    case Miss::missing:
        std::fprintf(stderr, "morvanta: the archive %s lacks %s; it is drawn as nothing\n",
                     archive.c_str(), name.c_str());
        break;
    case Miss::damaged:
        std::fprintf(stderr,
                     "morvanta: the archive %s is damaged at %s (%s); it is drawn as nothing\n",
                     archive.c_str(), name.c_str(), gisk_fault_words(fault));
        break;
    case Miss::too_large:
        std::fprintf(stderr,
                     "morvanta: %s in the archive %s is larger than the game can hold; it is "
                     "drawn as nothing\n",
                     name.c_str(), archive.c_str());
        break;
    case Miss::malformed:
        std::fprintf(stderr,
                     "morvanta: %s in the archive %s is not a picture the game can draw; it is "
                     "drawn as nothing\n",
                     name.c_str(), archive.c_str());
        break;
    }
    std::fflush(stderr);
}

// Notes a load of `image_id` that found no image.
void note_missed(s32 image_id, Miss miss, GiskFault fault = GiskFault::none) {
    name_missed(image_id, miss, fault);
    ImageMisses& m = image_misses;
    ++m.missed_loads;
    const s32* first = m.missed_ids;
    const s32* listed = first + m.missed_count;
    if (std::find(first, listed, image_id) != listed) return;
    if (m.missed_count < IMAGE_MISSES_LISTED)
        m.missed_ids[m.missed_count++] = image_id;
    else
        m.missed_unlisted = true;
}

void convert_to_565(u16* colours, s32 count) {
    for (s32 i = 0; i < count; ++i) colours[i] = colour_555_to_565(colours[i]);
}

} // namespace

bool image_named_mark(s32 image_id) {
    if (image_id < 0 || image_id >= IMAGE_IDS) return false;
    u64& word = image_run.named[image_id / 64];
    const u64 bit = u64(1) << (image_id % 64);
    const bool first = (word & bit) == 0;
    word |= bit;
    return first;
}

std::string image_names(const std::vector<s32>& ids) {
    std::string text = ids.size() == 1 ? "image " : "images ";
    for (size_t i = 0; i < ids.size();) {
        size_t last = i;
        while (last + 1 < ids.size() && ids[last + 1] == ids[last] + 1) ++last;
        if (i > 0) text += ", ";
        text += std::to_string(ids[i]);
        if (last > i) {
            // Appended piece by piece: g++ 12 at -O3 takes "-" + a number's string for a copy
            // past any object's size.
            text += '-';
            text += std::to_string(ids[last]);
        }
        i = last + 1;
    }
    return text;
}

bool image_is_jpeg(const u8* image, s32 size) {
    return size >= 10 && std::memcmp(image + 6, "JFIF", 4) == 0;
}

bool image_is_raw_bitmap(const u8* image, s32 size) {
    return !image_is_jpeg(image, size) && size >= 12 && read_u32(image + 8) == RAW_BITMAP_MAGIC;
}

const u8* image_load(s32 image_id, s32* size_out) {
    s32 key = ARC_IMAGE_BASE + image_id;
    if (u8* found = static_cast<u8*>(ring_find(key))) {
        if (size_out) *size_out = ring_block_bytes(found);
        return found;
    }
    rand_stir(u32(rt_rand()));
    // An entry that is empty or cannot be read is a missing picture, wherever it is met: it draws
    // nothing and the game goes on.
    s32 size = 0;
    const GiskFault fault = gisk_entry_fault(key, &size);
    const bool fits = s64(size) + 12 < RING_MAX_TOTAL; // what ring_alloc takes
    if (fault != GiskFault::none || size <= 0 || !fits) {
        note_missed(image_id,
                    fault != GiskFault::none ? Miss::damaged
                    : size <= 0              ? Miss::missing
                                             : Miss::too_large,
                    fault);
        if (size_out) *size_out = sizeof empty_image;
        return empty_image;
    }
    // At least a header's room, so a malformed entry can be turned into the empty image in
    // place and every later hit finds it drawing nothing.
    u8* block = static_cast<u8*>(ring_alloc(key, std::max<s32>(size, sizeof empty_image)));
    const GiskFault read = gisk_load_unless_damaged(key, block, ring_block_bytes(block));
    if (read != GiskFault::none || !sprite_validate(block, size)) {
        std::memset(block, 0, sizeof empty_image);
        note_missed(image_id, read != GiskFault::none ? Miss::damaged : Miss::malformed, read);
        if (size_out) *size_out = sizeof empty_image;
        return block;
    }
    if (display_565 == 1 && !image_is_jpeg(block, size)) {
        u16* colours = reinterpret_cast<u16*>(block + 16);
        if (image_is_raw_bitmap(block, size))
            convert_to_565(colours, s32(read_u16(block)) * s32(read_u16(block + 2)));
        else
            convert_to_565(colours, s32(block[8]) * 256);
    }
    if (size_out) *size_out = ring_block_bytes(block);
    return block;
}

void draw_image_depth(s32 x, s32 y, s32 image_id, u32 flags, u32 depth) {
    if (transcript_observed()) transcript_draw(image_id, x, y, flags);
    s32 size = 0;
    const u8* image = image_load(image_id, &size);
    if (image_is_jpeg(image, size))
        jpg_draw(x, y, image, size, s32(flags & BLIT_MIRROR));
    else if (image_is_raw_bitmap(image, size))
        blit_bitmap(x, y, image, flags & BLIT_MIRROR);
    else
        blit_sprite(x, y, image, flags, depth, size);
}

void draw_image(s32 x, s32 y, s32 image_id, u32 flags) {
    draw_image_depth(x, y, image_id, flags, 0);
}

void cursor_build(s32 slot, s32 image_id) {
    blit_target_set(cursor_scratch, 32, 32, 64);
    std::memset(cursor_scratch, 0, sizeof cursor_scratch);
    s32 size = 0;
    const u8* image = image_load(image_id, &size);
    s32 hx = s16(read_u16(image + 4)), hy = s16(read_u16(image + 6));
    // Drawn by kind with its top-left corner on the scratch's; a JPEG picture is no cursor and
    // leaves the shape empty.
    if (image_is_raw_bitmap(image, size))
        blit_bitmap(0, 0, image, 0);
    else if (!image_is_jpeg(image, size))
        blit_sprite(hx, hy, image, 0, 0);
    shell_send_cursor_shape(slot, hx, hy);
    blit_target_screen();
}

void cursor_apply() {
    u32 id = world_state.cursor_id;
    if (id > 31) {
        if (s32(id) != cursor_built_image) cursor_build(31, s32(id));
        cursor_built_image = s32(id);
        world_state.cursor_id = 31;
    }
    if (s32(world_state.cursor_id) != cursor_sent_slot)
        shell_send_cursor_select(s32(world_state.cursor_id));
    cursor_sent_slot = s32(world_state.cursor_id);
}
