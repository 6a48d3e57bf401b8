// Our own content: the portrait quiz's right portrait as a picture to answer by.
#include "tools/placeholder_portrait_quiz.h"

#include "engine/gisk.h"
#include "scripts/home/shopkeepers.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_canvas.h"

#include <string>

namespace {
enum : s16 { INK = 1, MARK };
constexpr s32 PORTRAIT_IMAGE = 1000; // image 1000 + person
constexpr s32 FRAME = 2, DISC_R = 16;
} // namespace

std::vector<u8> placeholder_quiz_portrait(s32 image) {
    PlaceholderCanvas c(QUIZ_PORTRAIT_W, QUIZ_PORTRAIT_H);
    c.colour(INK, 0x5A0C);
    c.colour(MARK, QUIZ_PORTRAIT_MARK);
    // Each pass moves in one pixel and shrinks by two: 120 x 150 at (0, 0), then 118 x 148 at (1,
    // 1).
    for (s32 k = 0; k < FRAME; ++k)
        c.outline(k, k, QUIZ_PORTRAIT_W - 2 * k, QUIZ_PORTRAIT_H - 2 * k, INK);
    c.digits(5, 5, std::to_string(image), 3, INK);
    // Centred at (60, 85), ten pixels below the middle.
    c.disc(QUIZ_PORTRAIT_W / 2, QUIZ_PORTRAIT_H / 2 + 10, DISC_R, MARK);
    return c.encode();
}

void image_put_placeholder_portrait_quiz(ArcBuilder& builder) {
    const s32 image = PORTRAIT_IMAGE + QUIZ_PERSONS[QUIZ_RIGHT_CELL];
    // Drawn once, on the first call, and reused by later calls.
    static const std::vector<u8> picture = placeholder_quiz_portrait(image);
    // No check for an existing entry here: this picture has to go over the general portrait with
    // the same id.
    builder.put(u32(ARC_IMAGE_BASE + image), picture);
}
