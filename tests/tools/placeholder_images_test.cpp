// The placeholder archive holds a picture for every image the code names, and the dialogue's
// pictures do what a player needs of them: the notice's box is opaque under its whole line (no
// notice prints over what the screen showed), the bubble holds a page of a line said at a place,
// and the continue arrow blinks where the page ends.
#include "battle/battle_draw.h"
#include "battle/battle_player.h"
#include "calendar/ingredient_course.h"
#include "calendar/opening.h"
#include "calendar/opening_screens.h"
#include "calendar/picture_lessons.h"
#include "calendar/pool_routines.h"
#include "engine/dialog.h"
#include "engine/gisk.h"
#include "engine/screen.h"
#include "engine/world_state.h"
#include "game/companion_visit.h"
#include "game/dashboard.h"
#include "game/game_start.h"
#include "game/hub_dialog.h"
#include "game/info_pages.h"
#include "game/info_screen.h"
#include "game/market.h"
#include "game/meal.h"
#include "game/party.h"
#include "game/pick_screens.h"
#include "game/shop.h"
#include "game/slot_list.h"
#include "minigames/aim.h"
#include "minigames/aim_night.h"
#include "minigames/bait_catch.h"
#include "minigames/dice.h"
#include "minigames/falling_catch.h"
#include "minigames/hands.h"
#include "minigames/light_puzzle.h"
#include "minigames/light_ring.h"
#include "minigames/popup.h"
#include "minigames/tile_swap.h"
#include "minigames/tracks.h"
#include "platform/harness.h"
#include "scripts/home/ranking.h"
#include "scripts/openworld/game_over.h"
#include "scripts/openworld/route1_endings.h"
#include "scripts/openworld/route2_ending.h"
#include "scripts/openworld/route3_story.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/sprite_decode.h"
#include "tests/support/world_harness.h"
#include "tests/tools/placeholder_fixture.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/placeholder_world.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using placeholder_fixture::content;
using placeholder_fixture::image;

struct Named {
    const char* name;
    s32 first, count;
};

// The image ids the code names as constants, with the run of ids each names where the code says
// so (the names of a file's own constants are given as the file spells them).
const Named NAMED[] = {
    {"DIALOG_BOX_IMAGE", DIALOG_BOX_IMAGE, 2},
    {"DIALOG_BUBBLE_IMAGE", DIALOG_BUBBLE_IMAGE, 1},
    {"DIALOG_ARROW_IMAGE", DIALOG_ARROW_IMAGE, 4},
    {"DIALOG_NOTICE_IMAGE", DIALOG_NOTICE_IMAGE, 4},
    {"DIALOG_NOTICE_MARKER", DIALOG_NOTICE_MARKER, 4},
    {"INFO_STATUS_IMAGE", INFO_STATUS_IMAGE, 1},
    {"INFO_LOAD_IMAGE", INFO_LOAD_IMAGE, 2},
    {"INFO_SAVE_IMAGE", INFO_SAVE_IMAGE, 2},
    {"INFO_QUIT_IMAGE", INFO_QUIT_IMAGE, 2},
    {"INFO_QUIT_PANEL", INFO_QUIT_PANEL, 1},
    {"INFO_DIAL_IMAGE", INFO_DIAL_IMAGE, 24},
    {"INFO_CATEGORY_IMAGE", INFO_CATEGORY_IMAGE, 1},
    {"DASH_FRAME_IMAGE", DASH_FRAME_IMAGE, 1},
    {"DASH_BACKDROP_FIRST", DASH_BACKDROP_FIRST, DASH_BACKDROP_LAST - DASH_BACKDROP_FIRST + 1},
    {"DASH_TRAVEL_BACKDROP", DASH_TRAVEL_BACKDROP, 1},
    {"DASH_SEASON_IMAGE", DASH_SEASON_IMAGE, 4},
    {"MENU_BUTTON_IMAGE", MENU_BUTTON_IMAGE, MENU_THIRD_IMAGE - MENU_BUTTON_IMAGE},
    {"MENU_THIRD_IMAGE", MENU_THIRD_IMAGE, 32},
    {"HUB_MARK_IMAGE", HUB_MARK_IMAGE, 4},
    {"HUB_CAPTION_IMAGE", HUB_CAPTION_IMAGE, 2},
    {"HUB_PORTRAIT_IMAGE", HUB_PORTRAIT_IMAGE, PLACEHOLDER_PORTRAIT_PERSONS},
    {"HUB_TRANSITION_IMAGE", HUB_TRANSITION_IMAGE, 8},
    {"PICK_UNUSABLE_IMAGE", PICK_UNUSABLE_IMAGE, 1},
    {"PRACTICE_SCREEN_IMAGE", PRACTICE_SCREEN_IMAGE, 1},
    {"PRACTICE_TOGGLE_IMAGE", PRACTICE_TOGGLE_IMAGE, 1},
    {"PRACTICE_OK_IMAGE", PRACTICE_OK_IMAGE, 1},
    {"PRACTICE_PIECE_IMAGE", PRACTICE_PIECE_IMAGE, 1},
    {"SLOT_PANEL_IMAGE", SLOT_PANEL_IMAGE, 1},
    {"MEAL_PORTRAIT", MEAL_PORTRAIT, 1},
    {"MARKET_BACKDROP", MARKET_BACKDROP, 1},
    {"COMPANION_BACKDROP", COMPANION_BACKDROP, 1},
    {"GAME_TITLE_PICTURE", GAME_TITLE_PICTURE, GAME_TITLE_PICTURES},
    {"INFO_PAGE_IMAGE", INFO_PAGE_IMAGE, 1},
    {"INFO_ARTS_NO_ENTRY_IMAGE", INFO_ARTS_NO_ENTRY_IMAGE, 1},
    {"INFO_ARTS_FRAME_IMAGE", INFO_ARTS_FRAME_IMAGE, 1},
    {"INFO_ARTS_CELL_IMAGE", INFO_ARTS_CELL_IMAGE, 1},
    {"INFO_ARTS_HOVER_IMAGE", INFO_ARTS_HOVER_IMAGE, 1},
    {"SHOP_IMAGE_FIRST .. SHOP_IMAGE_LAST", SHOP_IMAGE_FIRST,
     SHOP_IMAGE_LAST - SHOP_IMAGE_FIRST + 1},
    {"BATTLE_IMG_BAR", BATTLE_IMG_BAR, 1},
    {"BATTLE_IMG_GAUGE_CELL", BATTLE_IMG_GAUGE_CELL, 1},
    {"BATTLE_IMG_GAUGE_FRAME", BATTLE_IMG_GAUGE_FRAME, 1},
    {"BATTLE_IMG_GAUGE_POISON", BATTLE_IMG_GAUGE_POISON, 3},
    {"BATTLE_IMG_CELL", BATTLE_IMG_CELL, 1},
    {"BATTLE_IMG_FIELD_OVERLAY", BATTLE_IMG_FIELD_OVERLAY, 3},
    {"BATTLE_IMG_PANEL", BATTLE_IMG_PANEL, 1},
    {"BATTLE_IMG_MP_KEEP", BATTLE_IMG_MP_KEEP, 1},
    {"BATTLE_IMG_MP_SPEND", BATTLE_IMG_MP_SPEND, 1},
    {"BATTLE_IMG_HP_CELL", BATTLE_IMG_HP_CELL, 4},
    {"BATTLE_IMG_GUARD_B", BATTLE_IMG_GUARD_B, 1},
    {"BATTLE_IMG_GUARD_A", BATTLE_IMG_GUARD_A, 1},
    {"BATTLE_IMG_FLASH", BATTLE_IMG_FLASH, BATTLE_FLASH_FRAMES},
    {"BATTLE_LIST_PANEL_IMAGE", BATTLE_LIST_PANEL_IMAGE, 1},
    {"PICTURE_IMAGE", PICTURE_IMAGE, PICTURE_COUNT},
    {"PICTURE_TEACHER_IMAGE", PICTURE_TEACHER_IMAGE, 1},
    {"PICTURE_BACKGROUND", PICTURE_BACKGROUND, 1},
    {"PICTURE_FRAME", PICTURE_FRAME, 1},
    {"SUM_GUESS_HAND_IMAGE", SUM_GUESS_HAND_IMAGE, 6},
    {"PAIR_CELL_PICTURE", PAIR_CELL_PICTURE, 9},
    {"POINT_SEARCH_PICTURE", POINT_SEARCH_PICTURE, 1},
    {"ENTRY_TEST_PICTURE", ENTRY_TEST_PICTURE, 1},
    {"SPOT_PICTURE", SPOT_PICTURE, 1},
    {"POOL_LOSER_PORTRAIT", POOL_LOSER_PORTRAIT, 1},
    {"INGREDIENT_SYMBOL_IMAGE", INGREDIENT_SYMBOL_IMAGE, 1},
    {"OPENING_CLOSING_PICTURE", OPENING_CLOSING_PICTURE, 1},
    {"RANKING_PANEL_IMAGE", RANKING_PANEL_IMAGE, 1},
    {"ARENA_PICTURE", ARENA_PICTURE, 1},
    {"GAME_OVER_PICTURE", GAME_OVER_PICTURE, 1},
    {"ROUTE1_TRIAL_CAPTION_PICTURE", ROUTE1_TRIAL_CAPTION_PICTURE, 1},
    {"ROUTE3_CAPTION_PICTURE", ROUTE3_CAPTION_PICTURE, 1},
    {"ROUTE2_CAPTION_PICTURE", ROUTE2_CAPTION_PICTURE, 1},
    {"PARTY_PLAYER_PORTRAIT", PARTY_PLAYER_PORTRAIT, 1},
    {"AIM_FIELD_IMAGE", AIM_FIELD_IMAGE, 1},
    {"AIM_OVERLAY_IMAGE", AIM_OVERLAY_IMAGE, 1},
    {"AIM_CHOOSER_IMAGE", AIM_CHOOSER_IMAGE, 1},
    {"AIM_BOARD_STAGE_IMAGE", AIM_BOARD_STAGE_IMAGE, 1},
    {"BAIT_BACKDROP_IMAGE", BAIT_BACKDROP_IMAGE, 1},
    {"BAIT_FAR_BANK_IMAGE", BAIT_FAR_BANK_IMAGE, 1},
    {"BAIT_WATER_IMAGE", BAIT_WATER_IMAGE, 1},
    {"DICE_BACKDROP_IMAGE", DICE_BACKDROP_IMAGE, 1},
    {"DICE_FACE_IMAGE", DICE_FACE_IMAGE, 1},
    {"FALLING_CATCHER_IMAGE", FALLING_CATCHER_IMAGE, FALLING_CATCHER_FRAMES},
    {"HANDS_BACKDROP_IMAGE", HANDS_BACKDROP_IMAGE, 1},
    {"HANDS_OPPONENT_HAND_IMAGE", HANDS_OPPONENT_HAND_IMAGE, 3},
    {"HANDS_PLAYER_HAND_IMAGE", HANDS_PLAYER_HAND_IMAGE, 3},
    {"HANDS_WIN_MARK_IMAGE", HANDS_WIN_MARK_IMAGE, 1},
    {"LAMP_BACKDROP_IMAGE", LAMP_BACKDROP_IMAGE, 1},
    {"LAMP_BOARD_IMAGE", LAMP_BOARD_IMAGE, 1},
    {"RING_PANEL_IMAGE", RING_PANEL_IMAGE, 1},
    {"RING_LAMP_IMAGE", RING_LAMP_IMAGE, 1},
    {"POPUP_BACKDROP_IMAGE", POPUP_BACKDROP_IMAGE, 1},
    {"POPUP_FIELD_IMAGE", POPUP_FIELD_IMAGE, 1},
    {"POPUP_BODY_IMAGE", POPUP_BODY_IMAGE, 1},
    {"POPUP_KIND0_IMAGE", POPUP_KIND0_IMAGE, 1},
    {"TILE_SWAP_IMAGE_BASE", TILE_SWAP_IMAGE_BASE, 1},
    {"TRACKS_NOTE_IMAGE", TRACKS_NOTE_IMAGE, 1},
    {"TRACKS_BACKDROP_IMAGE", TRACKS_BACKDROP_IMAGE, 1},
    {"POPUP_TIME_UP_IMAGE", POPUP_TIME_UP_IMAGE, 1},
    {"FALLING_BACKDROP_IMAGE", FALLING_BACKDROP_IMAGE, 1},
    {"AIM_NIGHT_BACKDROP_IMAGE", AIM_NIGHT_BACKDROP_IMAGE, 1},
    {"RING_BACKDROP_IMAGE", RING_BACKDROP_IMAGE, 1},
    {"AIM_COACH_PAGES_IMAGE", AIM_COACH_PAGES_IMAGE, 1},
};

TEST(PlaceholderImages, EveryImageTheCodeNamesIsThere) {
    for (const Named& n : NAMED)
        for (s32 id = n.first; id < n.first + n.count; ++id)
            EXPECT_NE(image(id), nullptr) << n.name << ": image " << id;
}

// The engine draws an object's shadow as the image after its frame: every standing figure of the
// archive has one there, its own next frame or the shared shadow band.
TEST(PlaceholderImages, EveryStandingFigureHasItsShadowNext) {
    std::vector<s32> without;
    for (const auto& [key, entry] : content().entries()) {
        if (key < u32(ARC_IMAGE_BASE) || entry.size() < 16) continue;
        const u8* b = entry.data(); // the header: width, height, anchor x and y
        const auto at = [b](s32 i) { return s32(s16(u16(b[i] | b[i + 1] << 8))); };
        const bool figure = at(0) == PLACEHOLDER_FIGURE_W && at(2) == PLACEHOLDER_FIGURE_H &&
                            at(4) == PLACEHOLDER_FIGURE_W / 2 && at(6) == PLACEHOLDER_FIGURE_H - 1;
        const s32 id = s32(key) - ARC_IMAGE_BASE;
        if (figure && image(id + 1) == nullptr) without.push_back(id);
    }
    EXPECT_EQ(without, std::vector<s32>{});
}

// The dialogue's pictures over a screen of a colour no picture has, drawn by the engine's own
// dialogue services from the placeholder archive.
class PlaceholderDialog : public ::testing::Test {
  protected:
    static constexpr s32 MAP = 1;
    static constexpr u16 BACKGROUND = 0x1234;
    void SetUp() override {
        ArcBuilder b;
        world_put_basics(b, MAP, 1024, 768);
        world_start(b);
        world_place_player(MAP, 500, 400);
        dialog_reset();
        fill_background();
    }
    static void fill_background() {
        for (s32 i = 0; i < SCREEN_PIXELS; ++i) back_buffer[i] = u16(BACKGROUND + (i & 7));
    }
    void TearDown() override {
        dialog_driver_stop();
        world_stop();
    }
    // The points of the rectangle that still show the screen as it was under the dialogue.
    static s32 uncovered(const std::vector<u16>& screen, s32 x, s32 y, s32 w, s32 h) {
        s32 n = 0;
        for (s32 row = y; row < y + h; ++row)
            for (s32 col = x; col < x + w; ++col) {
                const s32 i = row * SCREEN_W + col;
                n += screen[size_t(i)] == u16(BACKGROUND + (i & 7));
            }
        return n;
    }
    HarnessTempDir dir;
};

// The save and load errors' notices, and notices of each box width: the box stands under the whole
// line and its marker, so nothing the screen showed there shows through.
TEST_F(PlaceholderDialog, ANoticeCoversWhatTheScreenShowedUnderItsLine) {
    // 24 pixels a character and 24 beside: boxes 8, 9, 10, 11 and the widest again.
    for (const char* notice : {"OK", "Saved", "Load Error!!!", "Save Error!!! QuorSave",
                               "A notice that runs past the widest box there is"}) {
        fill_background();
        dialog_real_mode(DialogWaitAnswer::Click);
        say_center(notice);
        const TranscriptEntry& e = dialog_transcript().front();
        const s32 k = (320 - e.x) / 64 - 1;
        const std::vector<u16> screen(back_buffer, back_buffer + SCREEN_PIXELS);
        EXPECT_EQ(uncovered(screen, e.x, DIALOG_NOTICE_Y, 128 * (k + 1), 24), 0)
            << notice << " in box " << DIALOG_NOTICE_IMAGE + k;
    }
}

// A bubble at its furthest placement holds its page of 4 lines of 14 characters and the arrow
// after the last, on the screen.
TEST_F(PlaceholderDialog, ABubbleHoldsItsPageAndStaysOnTheScreen) {
    world_state.camera_x = 0;
    world_state.camera_y = 0;
    for (const auto& [x, y] : std::vector<std::pair<s32, s32>>{{440, 596}, {100, 20}}) {
        world_place_object(7, MAP, x, y, 0, 0);
        s32 bx = 0, by = 0;
        dialog_bubble_position(7, &bx, &by);
        fill_background();
        dialog_real_mode();
        std::vector<u16> shown;
        dialog_real_input([&shown](const TranscriptEntry&) {
            shown.assign(back_buffer, back_buffer + SCREEN_PIXELS);
            harness_key(DIALOG_KEY_SPACE, gated());
        });
        say_at(7, 100);
        ASSERT_FALSE(shown.empty());
        const s32 w = 24 + DIALOG_LINE_CHARS * 24 + DIALOG_ARROW_W;
        const s32 h = 20 + DIALOG_BUBBLE_LINES * 24;
        EXPECT_EQ(uncovered(shown, bx, by, w, h), 0) << "bubble at " << bx << ", " << by;
        ASSERT_NE(image(DIALOG_BUBBLE_IMAGE), nullptr);
        const SpriteSource bubble = sprite_decode(image(DIALOG_BUBBLE_IMAGE)->data());
        EXPECT_LE(bx + bubble.width, SCREEN_W);
        EXPECT_LE(by + bubble.height, SCREEN_H);
    }
}

// The arrow's four pictures fill the area the wait keeps, differ from one another so that it
// blinks, and the last stays where the page ended.
TEST_F(PlaceholderDialog, TheContinueArrowBlinksInTheAreaItKeeps) {
    std::set<std::vector<s16>> pictures;
    for (s32 k = 0; k < 4; ++k) {
        ASSERT_NE(image(DIALOG_ARROW_IMAGE + k), nullptr) << k;
        const SpriteSource s = sprite_decode(image(DIALOG_ARROW_IMAGE + k)->data());
        EXPECT_EQ(s.width, DIALOG_ARROW_W) << k;
        EXPECT_EQ(s.height, DIALOG_ARROW_H) << k;
        pictures.insert(s.cells);
    }
    EXPECT_EQ(pictures.size(), 4u);

    dialog_real_mode();
    u64 presents = 0;
    dialog_real_input([&presents](const TranscriptEntry&) {
        presents = harness_presents();
        harness_key(DIALOG_KEY_SPACE, at_time(harness_elapsed_ms() + 450));
    });
    wait_key_blink(300, 200);
    EXPECT_GE(harness_presents(), presents + 4); // the arrow blinked all its pictures
    const std::vector<u16> screen(back_buffer, back_buffer + SCREEN_PIXELS);
    EXPECT_EQ(uncovered(screen, 300, 200, DIALOG_ARROW_W, DIALOG_ARROW_H), 0);
}

} // namespace
