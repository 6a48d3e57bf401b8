/*
 * Fills gaps in an archive that other steps have already begun to fill. One pass gathers the
 * frames the scripts show and adds a figure box for those without a picture; the other looks
 * through the finished entries and gives figures lacking a following image an alias to a shared
 * shadow.
 */
#include "tools/placeholder_drawn.h"

#include "engine/gisk.h"
#include "engine/world/walk.h"
#include "scripts/frame_lists.h"
#include "scripts/kit/kit.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_world.h"

#include <set>
#include <vector>

namespace {

bool held(const ArcBuilder& b, u32 id) {
    return b.entries().count(id) != 0 || b.aliases().count(id) != 0;
}

// Whether an entry is a standing figure: a sprite with its anchor in the middle of its bottom row,
// as `placeholder_world_sprite` makes them.
bool standing_figure(const std::vector<u8>& bytes) {
    if (bytes.size() < 16) return false;
    // Joins two bytes, low byte first: 0x34, 0x12 reads as 0x1234. The anchor's values are then
    // narrowed to s16 so that negative ones keep their sign.
    const auto at = [&](size_t i) { return s32(bytes[i] | bytes[i + 1] << 8); };
    const s32 w = at(0), h = at(2), hot_x = s32(s16(at(4))), hot_y = s32(s16(at(6)));
    return w == PLACEHOLDER_FIGURE_W && h == PLACEHOLDER_FIGURE_H && hot_x == w / 2 &&
           hot_y == h - 1;
}

} // namespace

void image_put_placeholder_drawn(ArcBuilder& builder) {
    std::set<s32> frames;
    const FrameVisit into{[](s32 frame, void* ctx) {
                              // A negative frame number counts as the same image as its positive
                              // one, and the set keeps one of each.
                              static_cast<std::set<s32>*>(ctx)->insert(frame < 0 ? -frame : frame);
                          },
                          &frames};
    script_frames(into.visit, into.ctx);
    for (const s32 image : frames) {
        const u32 id = u32(ARC_IMAGE_BASE + image);
        if (!held(builder, id)) builder.put(id, placeholder_world_sprite(image, false));
    }
}

void image_put_placeholder_shadows(ArcBuilder& builder) {
    const u32 shadow = u32(ARC_IMAGE_BASE + PLAYER_BASE + 1);
    std::vector<u32> wanted;
    for (const auto& [id, entry] : builder.entries()) {
        const u32 next = id + 1;
        // Ids below the image range belong to other kinds of entry.
        if (id < u32(ARC_IMAGE_BASE) || held(builder, next)) continue;
        if (standing_figure(entry.bytes())) wanted.push_back(next);
    }
    // Aliases are added only after the walk, so the builder is not changed while its entries are
    // being read.
    for (const u32 id : wanted) builder.alias(id, shadow);
}
