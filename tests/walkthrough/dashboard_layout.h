// The hub's screens as the walkthrough's hub player sees them: what they print and draw that tells
// them apart, and where their controls are (the layout a player learns by looking once). Shared
// by the player's files (dashboard.cpp, dashboard_eyes.cpp, dashboard_orders.cpp) and no others.
#pragma once
#include "engine/text.h"
#include "engine/types.h"
#include "game/pick_screens.h"
#include "tests/walkthrough/dashboard_eyes.h"

#include <string>
#include <vector>

namespace walkthrough::hub_layout {

// What the screens print and draw that tells them apart, and where their controls are (the
// layout a player learns by looking once).
constexpr s32 DATE_YEAR_X = 580, DATE_MONTH_X = 550, DATE_TOP_Y = 140, DATE_YEAR_TEXT = 302;
constexpr s32 SHOP_GOODS_Y = 49, SHOP_GOODS_Y_HOVER = 48, SHOP_BASKET_Y = 302;
// The basket of a medicine shop or the market: the pieces held after the deal, printed under each
// column's name; such a basket is told by the heading over that row (the other shops print the
// heading of their one number there).
constexpr s32 SHOP_AFTER_Y = 400;
constexpr s32 SHOP_HEADING_X = 583, SHOP_HEADING_Y = 405, SHOP_ONE_NUMBER_HEADING = 579;
// The pieces moved, under each column's name: bought with the pieces after (y 352) or alone (384),
// sold with the pieces after (368) or alone (400).
constexpr s32 SHOP_BOUGHT_Y = 352, SHOP_BOUGHT_ALONE_Y = 384;
constexpr s32 SHOP_SOLD_Y = 368, SHOP_SOLD_ALONE_Y = 400;
// The basket's total and the player's money, printed under the buttons.
constexpr s32 SHOP_TOTAL_X = 168, SHOP_MONEY_X = 102, SHOP_SUMS_Y = 356;
constexpr s32 SHOP_ROW_DX = 7, SHOP_ROW_CLICK_Y = 100; // inside a goods row's band
constexpr s32 SHOP_LEAVE_TEXT = 3338, SHOP_CONFIRM_TEXT = 3339;
constexpr s32 SHOP_BUTTON_DX = 8, SHOP_BUTTON_DY = 16;
// The goods list's page arrows (the text runs right to left: the right arrow goes back).
constexpr s32 SHOP_NEXT_X = 35, SHOP_PREV_X = 389, SHOP_ARROW_Y = 125, SHOP_ARROW_D = 9;
constexpr s32 ITEM_NAMES = 2500;
constexpr s32 TITLE_LOAD_TEXT = 329;
constexpr s32 SLOT_ROW_TEXT = 302, SLOT_QUESTION_TEXT = 325, SLOT_YES_TEXT = 326;
// The hours a row's mark names (midnight first).
constexpr s32 SLOT_HOUR_FIRST = 350, SLOT_HOUR_LAST = 373;
constexpr s32 SLOT_CLICK_DX = 60, TEXT_CLICK_DX = 8, TEXT_CLICK_DY = 10;
constexpr s32 SAVED_LOG_TEXT = 332;
constexpr s32 FIGURE_CLICK_DY = 20; // above the feet, inside the figure
constexpr s32 FIGURE_RETRY_PRESENTS = 60;
constexpr s32 INFO_SAVE_CLICK_X = 475, INFO_SAVE_CLICK_Y = 448;
constexpr s32 INFO_LOAD_CLICK_X = 180, INFO_LOAD_CLICK_Y = 448;
constexpr s32 CHOICE_CLICK_X = 100;
constexpr s32 HUB_MARK_PICTURES = 4;
// A click that ends a wait lands where no screen of the hub has anything to click.
constexpr s32 CONTINUE_X = 140, CONTINUE_Y = 300;
constexpr s32 BACK_BUTTON = 7; // rest on the top bar, back on a submenu, close on a place bar
// The companion visit's person chooser: one person at a time, the name under the portrait.
constexpr s32 CHOOSER_NAME_X = 282, CHOOSER_NAME_Y = 311;
constexpr s32 CHOOSER_NEXT_X = 227, CHOOSER_NEXT_Y = 341, CHOOSER_NEXT = 932,
              CHOOSER_NEXT_LIT = 940;
constexpr s32 CHOOSER_ARROW_DX = 8, CHOOSER_ARROW_DY = 8;
constexpr s32 CHOOSER_LABEL_DX = 7, CHOOSER_LABEL_DY = 19;
constexpr s32 CELL_CLICK_DX = 8, CELL_CLICK_DY = 8;
// The mark over a grid cell that cannot be picked stands this far below its name.
constexpr s32 UNUSABLE_MARK_DY = 8;
// The character screen's item page: a column's name is printed 2 pixels right of the column's
// edge, at y 148 (147 under the pointer); the next page's arrow at (106, 189).
constexpr s32 ITEM_NAME_X0 = 522, ITEM_COLUMN_STEP = 25, ITEM_COLUMNS = 15;
constexpr s32 ITEM_NAME_Y = 148, ITEM_NAME_Y_HOVER = 147;
constexpr s32 ITEM_CLICK_DX = 6, ITEM_CLICK_Y = 200;
constexpr s32 ITEM_NEXT_X = 106, ITEM_NEXT_Y = 189, ITEM_NEXT = 913, ITEM_NEXT_LIT = 996;
constexpr s32 ITEM_ARROW_D = 12;
// The count of the entry under the pointer (none for one piece).
constexpr s32 ITEM_COUNT_X = 222, ITEM_COUNT_Y = 420;
// Frames a screen may show the same after a click or a move before the player gives up on it.
constexpr s32 SCREEN_PATIENCE = 30;
constexpr s32 INFO_ITEMS_TAB = 0, INFO_ALBUM_TAB = 1, INFO_ARTS_TAB = 2, INFO_PEOPLE_TAB = 3,
              INFO_CLOSE_TAB = 4;

inline bool in_grid(const SeenPrint& p) {
    return (p.y == PICK_ROW_Y[0] || p.y == PICK_ROW_Y[1]) && p.x >= PICK_CELL_X0 &&
           (p.x - PICK_CELL_X0) % PICK_CELL_STEP == 0;
}

inline bool is_item_name(s32 text) {
    return text >= TEXT_ITEM_NAME && text < TEXT_ITEM_NAME + ITEM_NAMES;
}

inline std::string list(const std::vector<s32>& v) {
    std::string s;
    for (s32 x : v) {
        if (!s.empty()) s += ' ';
        s += std::to_string(x);
    }
    return "{" + s + "}";
}

} // namespace walkthrough::hub_layout
