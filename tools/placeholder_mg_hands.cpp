// Placeholder pictures of the hand game, sized as the game draws them. The backdrop outlines the
// menu's rows with the hand each plays, the places of both hands and of the won hands' marks; a
// hand's pictures share a fill, and the opponent's name the menu row that beats it.
#include "engine/gisk.h"
#include "minigames/hands.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/placeholder_minigames.h"

#include <string>
#include <vector>

namespace {

constexpr s32 HAND_SIZE = 100, MARK_SIZE = 36;

std::string hand_word(s32 hand) {
    return "HAND " + std::to_string(hand);
}

// The menu row that beats the opponent's `shown` hand.
s32 winning_row(s32 shown) {
    for (s32 played = 0; played < HANDS_HANDS; ++played)
        if (hands_outcome(played, shown) == HANDS_WON) return played + 1;
    return 0;
}

void put(ArcBuilder& builder, s32 id, std::vector<u8> bytes) {
    builder.put(u32(ARC_IMAGE_BASE + id), std::move(bytes));
}

} // namespace

void image_put_placeholder_hands(ArcBuilder& builder) {
    std::vector<PlaceholderRect> marks = {
        minigame_mark_around(MINIGAME_MENU_BOX),
        minigame_mark_around({HANDS_OPPONENT_HAND_X, HANDS_OPPONENT_HAND_Y,
                              HANDS_OPPONENT_HAND_X + HAND_SIZE - 1,
                              HANDS_OPPONENT_HAND_Y + HAND_SIZE - 1}),
        minigame_mark_around({HANDS_PLAYER_HAND_X, HANDS_PLAYER_HAND_Y,
                              HANDS_PLAYER_HAND_X + HAND_SIZE - 1,
                              HANDS_PLAYER_HAND_Y + HAND_SIZE - 1}),
    };
    for (s32 i = 0; i < 3; ++i) {
        for (const s32 y : {HANDS_PLAYER_MARK_Y, HANDS_OPPONENT_MARK_Y}) {
            const s32 x0 =
                (y == HANDS_PLAYER_MARK_Y ? HANDS_PLAYER_MARK_X : HANDS_OPPONENT_MARK_X) +
                HANDS_MARK_STEP * i;
            marks.push_back(minigame_mark_around({x0, y, x0 + MARK_SIZE - 1, y + MARK_SIZE - 1}));
        }
    }
    std::vector<std::string> words;
    for (s32 row = 0; row < 3; ++row) words.push_back(hand_word(row));
    std::vector<PlaceholderLabel> labels = {
        {HANDS_OPPONENT_HAND_X, HANDS_OPPONENT_HAND_Y + HAND_SIZE + 4, 2, "THEIRS"},
        {HANDS_PLAYER_HAND_X, HANDS_PLAYER_HAND_Y + HAND_SIZE + 4, 2, "YOURS"},
        {HANDS_PLAYER_MARK_X, HANDS_PLAYER_MARK_Y - 13, 2, "YOUR WINS"},
        {HANDS_OPPONENT_MARK_X, HANDS_OPPONENT_MARK_Y - 13, 2, "THEIR WINS"},
    };
    for (s32 row = 0; row < 3; ++row)
        labels.push_back({MENU_X_LAST - 60, MENU_Y[row] + 7, 2, words[size_t(row)].c_str()});
    put(builder, HANDS_BACKDROP_IMAGE,
        placeholder_backdrop_sprite(HANDS_BACKDROP_IMAGE, 640, 480, {}, marks, labels));
    for (s32 hand = 0; hand < HANDS_HANDS; ++hand) {
        const u16 fill = MINIGAME_FILLS[hand];
        put(builder, HANDS_OPPONENT_HAND_IMAGE + hand,
            placeholder_label_sprite(HANDS_OPPONENT_HAND_IMAGE + hand, HAND_SIZE, HAND_SIZE,
                                     hand_word(hand) + "\n\nROW " +
                                         std::to_string(winning_row(hand)) + "\nWINS",
                                     2, fill));
        put(builder, HANDS_PLAYER_HAND_IMAGE + hand,
            placeholder_label_sprite(HANDS_PLAYER_HAND_IMAGE + hand, HAND_SIZE, HAND_SIZE,
                                     hand_word(hand), 2, fill));
    }
    put(builder, HANDS_WIN_MARK_IMAGE,
        placeholder_label_sprite(HANDS_WIN_MARK_IMAGE, MARK_SIZE, MARK_SIZE, "WON", 2, 0x7FE0));
    minigame_put_box(builder, 25009, 122, 26); // time bar frame, 101 columns wide
    minigame_put_box(builder, 25010, 1, 12);   // one bar column
    minigame_put_box(builder, 1000, 160, 180); // the player's portrait
    minigame_put_box(builder, 1179, 130, 160); // the opponent's portrait
}
