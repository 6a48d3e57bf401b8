// Placeholder pictures of the dice games: the table backdrop, the dice tray, the six faces and the
// six tumbling pictures, at the size the game draws them. The backdrop is light under the game's
// dark texts, outlines the bet menu's rows with what each bets and says which totals are big; a
// face shows its pips as a number.
#include "engine/gisk.h"
#include "minigames/dice.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/placeholder_minigames.h"

#include <algorithm>
#include <string>

namespace {

constexpr s32 DIE_SIZE = 64;
constexpr s32 TRAY_X = 182, TRAY_Y = 154; // where the tray is drawn under the rolling dice

// The smallest pip total of three dice that counts as big.
s32 smallest_big_total() {
    for (s32 total = 0; total <= 3 * (DICE_FACES - 1); ++total) {
        const s32 d1 = std::min(total, DICE_FACES - 1);
        const s32 d2 = std::min(total - d1, DICE_FACES - 1);
        if (dice_result_of(d1, d2, total - d1 - d2) == 0) return total + 3;
    }
    return 0;
}

} // namespace

void image_put_placeholder_dice(ArcBuilder& builder) {
    const PlaceholderRect marks[] = {minigame_mark_around(MINIGAME_MENU_BOX)};
    // The rule, and the words of the results as their placeholder texts show them.
    const std::string rule = "PIPS " + std::to_string(smallest_big_total()) + " OR MORE - BIG\n" +
                             std::to_string(DICE_RESULT_TEXT) + " BIG   " +
                             std::to_string(DICE_RESULT_TEXT + 1) + " SMALL";
    const PlaceholderLabel labels[] = {
        {MENU_X_LAST - 52, MENU_Y[DICE_PICK_BIG - 1] + 7, 2, "BIG"},
        {MENU_X_LAST - 52, MENU_Y[DICE_PICK_SMALL - 1] + 7, 2, "SMALL"},
        {MENU_X_LAST - 52, MENU_Y[DICE_PICK_LEAVE - 1] + 7, 2, "LEAVE"},
        {DICE_X[0], DICE_Y + DIE_SIZE + 16, 2, rule.c_str()},
    };
    builder.put(u32(ARC_IMAGE_BASE + DICE_BACKDROP_IMAGE),
                placeholder_backdrop_sprite(DICE_BACKDROP_IMAGE, 640, 480, {}, marks, labels));
    minigame_put_box(builder, 25031, DICE_X[2] + DIE_SIZE - TRAY_X + 8,
                     DICE_Y + DIE_SIZE - TRAY_Y + 8);
    for (s32 face = 0; face < DICE_FACES; ++face)
        builder.put(u32(ARC_IMAGE_BASE + DICE_FACE_IMAGE + face),
                    placeholder_label_sprite(DICE_FACE_IMAGE + face, DIE_SIZE, DIE_SIZE,
                                             std::to_string(face + 1), 8, 0x7FFF));
    // The tumbling pictures 25020..25025.
    for (s32 id = 25020; id <= 25025; ++id)
        builder.put(u32(ARC_IMAGE_BASE + id),
                    placeholder_label_sprite(id, DIE_SIZE, DIE_SIZE, "ROLL", 2, 0x6318));
}
