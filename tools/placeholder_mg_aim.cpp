// Placeholder pictures of the aiming games, at the size the games draw them and showing their ids.
// The overlay is open over the field, dark under the white status columns and light under the
// dark comment line. The field marks where a shot takes longer to fly (its flight frames by
// height); a standing target outlines its hit box, the board the box of its stage, and a main
// target's open spots are red boxes; the tool chooser outlines the names' boxes.
#include "engine/gisk.h"
#include "minigames/aim.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/placeholder_minigames.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr u16 TARGET_FILL = 0x7EA0; // orange
constexpr u16 SPOT_FILL = 0x7C00;   // red

// Each target kind's picture size (its hit and escape pictures share it); kind 3 reaches down
// past its lowest spot.
struct KindSize {
    s32 w, h;
};
constexpr KindSize KIND_SIZES[AIM_KINDS] = {{30, 50},   {84, 56},  {90, 100}, {150, 190},
                                            {170, 180}, {116, 64}, {130, 100}};

// A kind's picture size, large enough for the outline around its hit box.
KindSize kind_size(s32 kind) {
    const AimKind& k = AIM_KIND_TABLE[kind];
    return {std::max(KIND_SIZES[kind].w, k.anchor_x + k.half_w + 3),
            std::max(KIND_SIZES[kind].h, k.anchor_y + k.half_h + 3)};
}

void put(ArcBuilder& builder, s32 id, std::vector<u8> bytes) {
    builder.put(u32(ARC_IMAGE_BASE + id), std::move(bytes));
}

void put_overlay(ArcBuilder& builder) {
    const FrameBox f = AIM_FIELD_BOX;
    // Left of the field the kill counts and the score, right of it the time, skill, damage and
    // ammunition, at the bottom right the quit button: all in white.
    const PlaceholderRect dark[] = {
        {0, 0, f.x0, f.y1 + 6}, {f.x1 + 1, 0, 639 - f.x1, 292}, {600, 410, 40, 70}};
    const PlaceholderRect open[] = {{f.x0, f.y0, f.x1 - f.x0 + 1, f.y1 - f.y0 + 1}};
    put(builder, AIM_OVERLAY_IMAGE,
        placeholder_backdrop_sprite(AIM_OVERLAY_IMAGE, 640, 480, dark, {}, {}, open));
}

// The field: a line where a shot's flight grows by a frame, each band named by its frames.
void put_field(ArcBuilder& builder) {
    const FrameBox f = AIM_FIELD_BOX;
    std::vector<PlaceholderRect> lines;
    std::vector<std::string> words;
    std::vector<s32> tops;
    for (s32 y = f.y0; y <= f.y1; ++y) {
        if (y > f.y0 && aim_flight_frames(y) == aim_flight_frames(y - 1)) continue;
        if (y > f.y0) lines.push_back({0, y - f.y0 - 1, f.x1 - f.x0 + 1, 2});
        words.push_back("SHOT " + std::to_string(aim_flight_frames(y)) + " FRAMES");
        tops.push_back(y - f.y0);
    }
    std::vector<PlaceholderLabel> labels;
    for (size_t i = 0; i < words.size(); ++i)
        labels.push_back(
            {f.x1 - f.x0 - 4 - 8 * s32(words[i].size()), tops[i] + 4, 2, words[i].c_str()});
    put(builder, AIM_FIELD_IMAGE,
        placeholder_backdrop_sprite(AIM_FIELD_IMAGE, f.x1 - f.x0 + 1, f.y1 - f.y0 + 1, {}, lines,
                                    labels));
}

} // namespace

void image_put_placeholder_aim(ArcBuilder& builder) {
    put_overlay(builder);
    put_field(builder);
    put(builder, AIM_CHOOSER_IMAGE, minigame_chooser_sprite(AIM_CHOOSER_IMAGE));
    minigame_put_box(builder, 25032, 60, 14); // hit-point bar frame around 50 columns
    minigame_put_box(builder, 25013, 1, 6);   // one hit-point column
    // Kinds 0 and 1: the picture and three hit frames; kinds 2, 3, 5 and 6: the picture, three
    // escape frames and three hit frames; the duel's main target likewise.
    struct Run {
        s32 first, last, kind;
    };
    // clang-format off
    constexpr Run RUNS[] = {
        {25033, 25036, 0}, {25037, 25040, 1}, {25041, 25047, 2}, {25048, 25054, 3},
        {25188, 25194, 3}, {25055, 25061, 5}, {25080, 25086, 6},
        {25062, 25076, 4}, // the board: stages, escape and hits, all at (209, 27)
    };
    // clang-format on
    for (const Run& r : RUNS)
        for (s32 id = r.first; id <= r.last; ++id)
            minigame_put_box(builder, id, kind_size(r.kind).w, kind_size(r.kind).h);
    // A standing ordinary target: its hit box around its point (the picture's anchor).
    for (s32 kind = 0; kind < AIM_KINDS; ++kind) {
        if (kind == AIM_BOARD || kind == 3) continue; // the board by stage, the main by spots
        const AimKind& k = AIM_KIND_TABLE[kind];
        const PlaceholderRect hit[] = {
            minigame_mark_around({k.anchor_x - k.half_w, k.anchor_y - k.half_h,
                                  k.anchor_x + k.half_w, k.anchor_y + k.half_h})};
        put(builder, k.image,
            placeholder_marked_sprite(k.image, kind_size(kind).w, kind_size(kind).h, "", 1,
                                      TARGET_FILL, hit));
    }
    for (s32 stage = 1; stage <= 3; ++stage) {
        const PlaceholderRect hit[] = {
            minigame_mark_around(AIM_BOARD_BOXES[stage - 1], AIM_BOARD_X, AIM_BOARD_Y)};
        put(builder, AIM_BOARD_STAGE_IMAGE + stage,
            placeholder_marked_sprite(AIM_BOARD_STAGE_IMAGE + stage, kind_size(AIM_BOARD).w,
                                      kind_size(AIM_BOARD).h, "BOARD " + std::to_string(stage), 2,
                                      TARGET_FILL, hit));
    }
    // Shared with the night target game: the impact, the shot's five flight frames, the spots.
    minigame_put_shared_box(builder, 25079, 32, 30);
    for (s32 id = 25087; id <= 25091; ++id) minigame_put_shared_box(builder, id, 36, 26);
    put(builder, 25092,
        placeholder_label_sprite(25092, AIM_SPOT_SIZE + 1, AIM_SPOT_SIZE + 1, "X", 3, SPOT_FILL));
    minigame_put_box(builder, 25093, AIM_SPOT_SIZE + 1, AIM_SPOT_SIZE + 1);
}
