// Our own content: the floor tiles' sign as pictures to play by.
#include "tools/placeholder_floor_sign.h"

#include "engine/gisk.h"
#include "scripts/episodes/floor_tiles.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_canvas.h"

#include <string>
#include <utility>

namespace {

enum : s16 { INK = 1, PAPER, DOT };
// A dot spans 9 rows, so a step of 13 leaves 4 rows between dots: the first covers rows 6 to 14,
// the second 19 to 27.
constexpr s32 DOT_R = 4, DOT_TOP = 10, DOT_STEP = 13;

} // namespace

std::vector<u8> placeholder_floor_sign(s32 image, s32 dots) {
    PlaceholderCanvas c(FLOOR_SIGN_W, FLOOR_SIGN_H, PAPER);
    c.colour(INK, 0x0842);
    c.colour(PAPER, 0x6F7B);
    c.colour(DOT, FLOOR_SIGN_DOT);
    c.outline(0, 0, FLOOR_SIGN_W, FLOOR_SIGN_H, INK);
    for (s32 k = 0; k < dots; ++k) c.disc(FLOOR_SIGN_W / 2, DOT_TOP + DOT_STEP * k, DOT_R, DOT);
    const std::string id = std::to_string(image);
    // The five digit rows end one row short of the bottom outline, so the id doesn't touch it.
    c.digits(2, FLOOR_SIGN_H - 7, id, 1, INK);
    // The anchor is the middle of the bottom row, so the sign stands on the point where it is
    // placed.
    return c.encode(FLOOR_SIGN_W / 2, FLOOR_SIGN_H - 1);
}

void image_put_placeholder_floor_sign(ArcBuilder& builder) {
    // Drawn once per process: test fixtures build the archive again and again.
    static const std::vector<std::pair<s32, std::vector<u8>>> pictures = [] {
        std::vector<std::pair<s32, std::vector<u8>>> all;
        // Tiles count from 0 and dots from 1, so tile 0 shows one dot. The setup frame shows the
        // same count as the first hint.
        all.emplace_back(TILES_SIGN_SETUP_FRAME,
                         placeholder_floor_sign(TILES_SIGN_SETUP_FRAME, TILES_HINTS[0].tile + 1));
        for (const TileHint& h : TILES_HINTS)
            all.emplace_back(h.sign_frame, placeholder_floor_sign(h.sign_frame, h.tile + 1));
        return all;
    }();
    for (const auto& [id, bytes] : pictures) builder.put(u32(ARC_IMAGE_BASE + id), bytes);
}
