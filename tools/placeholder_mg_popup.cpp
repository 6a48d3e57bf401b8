// Placeholder pictures of the pop-up target game. The field outlines each hole's hit box with the
// hole's number, and a figure's body outlines the same box on itself (the hole's mark is under
// it); a figure that pays says HIT on green with its score, the one that must not be hit says
// LEAVE on red and the one that costs time when missed says HIT on yellow. The backdrop is dark
// under the game's white counters and the quit button.
#include "engine/gisk.h"
#include "minigames/popup.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/placeholder_minigames.h"

#include <string>
#include <vector>

namespace {

constexpr s32 FIELD_W = 440, FIELD_H = 320, BODY_SIZE = 134;
constexpr u16 KIND0_FILL = 0x7FE0; // yellow

void put(ArcBuilder& builder, s32 id, std::vector<u8> bytes) {
    builder.put(u32(ARC_IMAGE_BASE + id), std::move(bytes));
}

} // namespace

void image_put_placeholder_popup(ArcBuilder& builder) {
    // The counters right of the field (x 480..639 from the top) and the quit button, in white.
    const PlaceholderRect dark[] = {{474, 0, 166, 290}, {600, 410, 40, 70}};
    put(builder, POPUP_BACKDROP_IMAGE,
        placeholder_backdrop_sprite(POPUP_BACKDROP_IMAGE, 640, 480, dark));

    std::vector<PlaceholderRect> holes;
    std::vector<std::string> words;
    for (s32 hole = 0; hole < POPUP_HOLES; ++hole) {
        holes.push_back(minigame_mark_around(popup_hit_box(hole), POPUP_FIELD_X, POPUP_FIELD_Y));
        words.push_back(std::to_string(hole));
    }
    std::vector<PlaceholderLabel> labels;
    for (s32 hole = 0; hole < POPUP_HOLES; ++hole) {
        const FrameBox box = popup_hit_box(hole);
        labels.push_back({box.x0 - POPUP_FIELD_X + 4, box.y0 - POPUP_FIELD_Y + 4, 2,
                          words[size_t(hole)].c_str()});
    }
    put(builder, POPUP_FIELD_IMAGE,
        placeholder_backdrop_sprite(POPUP_FIELD_IMAGE, FIELD_W, FIELD_H, {}, holes, labels));

    // The figures' bodies, their bursts and the kind 0 figure (25502..25560): a box each, and the
    // pictures shown while a figure can be hit marked with its hit box.
    for (s32 id = 25502; id <= 25560; ++id) minigame_put_box(builder, id, BODY_SIZE, BODY_SIZE);
    const FrameBox hit = popup_hit_box(0);
    const PlaceholderRect body_mark[] = {
        minigame_mark_around(hit, POPUP_BODY_X[0], POPUP_BODY_Y[0])};
    for (s32 kind = 2; kind < POPUP_KINDS; ++kind) {
        const s32 id = POPUP_BODY_IMAGE + POPUP_KINDS_TABLE[kind].face;
        put(builder, id,
            placeholder_marked_sprite(id, BODY_SIZE, BODY_SIZE,
                                      "   HIT\n\n   " +
                                          std::to_string(POPUP_KINDS_TABLE[kind].score) + " PT",
                                      3, MINIGAME_GO_FILL, body_mark));
    }
    const s32 wrong = POPUP_BODY_IMAGE + POPUP_WRONG_FACE;
    put(builder, wrong,
        placeholder_marked_sprite(wrong, BODY_SIZE, BODY_SIZE, "   LEAVE\n\n   IT", 3,
                                  MINIGAME_STOP_FILL, body_mark));
    // The kind 0 figure stands at its own point, a little above the body point (hole 0's offset;
    // the other holes' lie within a few pixels of it).
    const PlaceholderRect own_mark[] = {minigame_mark_around(hit, POPUP_OWN_X[0], POPUP_OWN_Y[0])};
    const std::string lose = "   HIT\n\n   OR\n   -" + std::to_string(POPUP_MISS_PENALTY) + "S";
    for (const s32 b : POPUP_KIND0_UP)
        put(builder, POPUP_KIND0_IMAGE + b,
            placeholder_marked_sprite(POPUP_KIND0_IMAGE + b, BODY_SIZE, BODY_SIZE, lose, 3,
                                      KIND0_FILL, own_mark));
    minigame_put_shared_box(builder, 25009, 120, 30);
    minigame_put_shared_box(builder, 25010, 1, 8);
    minigame_put_shared_box(builder, 92, 110, 24);
}
