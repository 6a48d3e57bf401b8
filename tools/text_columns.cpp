#include "tools/text_columns.h"

#include "tools/placeholder_images.h"

#include "calendar/picture_lessons.h"
#include "calendar/pool_routines.h"
#include "calendar/recipe_screen.h"
#include "calendar/timed_action_game.h"
#include "data/item_tables.h"
#include "engine/labels.h"
#include "engine/text.h"
#include "game/dashboard.h"
#include "game/game_start.h"
#include "game/info_pages.h"
#include "game/info_screen.h"
#include "game/meal.h"
#include "game/pick_screens.h"
#include "game/player.h"
#include "game/shop.h"
#include "game/slot_list.h"
#include "minigames/aim.h"
#include "minigames/bait_catch.h"
#include "minigames/dice.h"
#include "minigames/frame.h"
#include "minigames/hands.h"
#include "minigames/light_ring.h"
#include "minigames/tracks.h"
#include "scripts/home/ranking.h"

#include <algorithm>
#include <vector>

namespace {

// The room from a place up to the next element of the same reading (a date's word and its
// digits), and up to a separate text or button, which keeps a gap.
constexpr s32 until(s32 next, s32 at) {
    return next - at;
}
constexpr s32 apart(s32 next, s32 at) {
    return next - at - TEXT_PLACE_GAP;
}

// The character screen's values' labels start at y 327: the name's column above them.
constexpr s32 INFO_NAME_Y = 215, INFO_VALUE_LABEL_Y = 327;
// The pick grids draw the unusable mark 8 pixels below a name's top; the names of lists 0..9
// are the arts and skills the dashboard's columns show.
constexpr s32 PICK_UNUSABLE_DY = 8, PICK_DASHBOARD_LISTS = 10;
// The character screen's date: month word, day's first and second character, 24 pixels apart.
constexpr s32 INFO_MONTH_WORD_X = 63, INFO_DAY_X = 87, INFO_DAY_SECOND_X = 111;
// The name strips of the name entry, as wide as the screen darkens them.
constexpr s32 NAME_STRIP_FIRST_W = 336, NAME_STRIP_SECOND_W = 384;
// The player's name over the hand game's portrait at (493, 257), to the screen's right edge.
constexpr s32 HANDS_NAME_X = 493, SCREEN_W = 640, SCREEN_H = 480;
// The character screen's values: labels from y 327, figures at y 407. Its pages: a hovered item's
// name from y 147 down its grid column, the kind's caption at y 284, the count's label at y 372
// above the count at y 420, the category's caption at y 148; the arts page's closing word at x
// 301; the album's labels at x 214 and 403; a person's name at x 282.
constexpr s32 INFO_VALUE_FIGURE_Y = 407, INFO_ITEM_NAME_Y = 147, INFO_KIND_CAPTION_Y = 284;
constexpr s32 INFO_COUNT_LABEL_Y = 372, INFO_COUNT_FIGURE_Y = 420, INFO_CATEGORY_CAPTION_Y = 148;
constexpr s32 INFO_ARTS_CLOSING_X = 301, INFO_ALBUM_LEFT_LABEL_X = 214;
constexpr s32 INFO_ALBUM_RIGHT_LABEL_X = 403, INFO_PERSON_NAME_X = 282;
// The companion visit's choice column from y 251.
constexpr s32 COMPANION_CHOOSE_Y = 251;
// A battle list's row: the name at x 443, the figure at x 558 (both shifted with the bar).
constexpr s32 BATTLE_LIST_ROW_X = 443, BATTLE_LIST_FIGURE_X = 558;
// The light ring: columns from y 36, the spins' figure at y 300; the hand's label at x 109, its
// figure at x 253. The aim game's and the bait catch's time label at y 29; the aim game's labels
// at y 116 over their figures at y 196.
constexpr s32 RING_COLUMN_Y = 36, RING_SPINS_FIGURE_Y = 300;
constexpr s32 RING_HAND_LABEL_X = 109, RING_HAND_FIGURE_X = 253;
constexpr s32 GAMES_TIME_LABEL_Y = 29, AIM_LABEL_Y = 116, AIM_FIGURE_Y = 196;

// The mini-games' frame: the player's portrait (120 x 150) at (466, 292) stands in the lower
// right, across the bottom lines and the status columns that reach down to it.
constexpr s32 GAME_PORTRAIT_X = 466, GAME_PORTRAIT_Y = 292;
// A chooser entry's name runs down its box (the last row inclusive).
constexpr s32 CHOOSER_ROOM = frame_chooser_box(0).y1 + 1 - frame_chooser_box(0).y0;
// The pop-up game's line at (56, 341) in 24-pixel type: the good hit's text before the kind's
// name at x 140; the end line's second text at x 150. The two-track game's end lines: the made
// line's item name at x 225; its last label row at (60, 372).
constexpr s32 GAMES_LINE_X = 56, POPUP_NAME_X = 140, GAMES_END_B_X = 150, TRACKS_MADE_NAME_X = 225;
constexpr s32 TRACKS_LAST_LABEL_X = 60, TRACKS_NAME_X = 468;
// The light ring: a prize's name column above its won label, 64 pixels down.
constexpr s32 RING_WON_DY = 64;
// The bait catch's columns (16-pixel type, top to bottom): the rod's and the bait's names from
// y 143 (the bait's count opens at y 223), the side label at (468, 171) above the cast button's
// picture at (467, 241); the catches' head at (120, 7) above the lit rod at (90, 193); a catch's
// name from y 7 above its caught label at y 87.
constexpr s32 BAIT_NAME_Y = 143, BAIT_COUNT_OPEN_Y = 223, BAIT_SIDE_Y = 171, BAIT_CAST_Y = 241;
constexpr s32 BAIT_CATCHES_Y = 7, BAIT_ROD_LIT_Y = 193, BAIT_CAUGHT_Y = 87;
// The aim game: the targets' labels from y 30 above their counts at y 80; the kills' label from
// y 130 above the score at y 180.
constexpr s32 AIM_TARGET_LABEL_Y = 30, AIM_TARGET_COUNT_Y = 80;
constexpr s32 AIM_KILLS_LABEL_Y = 130, AIM_SCORE_Y = 180;
// The dice game's columns (16-pixel type): the left labels from y 209 down to the bottom line,
// the stake's label above the stake at y 257 and its unit at y 305; the bet column 667 from
// y 231; the right labels from y 154 above their figures at y 186, the units from y 264 above
// the portrait; the history, a 16-pixel result word a row.
constexpr s32 DICE_LABEL_Y = 209, DICE_STAKE_Y = 257, DICE_STAKE_UNIT_Y = 305, DICE_BET_Y = 231;
constexpr s32 DICE_RIGHT_LABEL_Y = 154, DICE_RIGHT_FIGURE_Y = 186, DICE_RIGHT_UNIT_Y = 264;
constexpr s32 DICE_HISTORY_ROW = 16;
// The hand game: the opponent's name at (73, 210) before the opponent's hand; the bar's label at
// x 473 to the screen's edge.
constexpr s32 HANDS_OPPONENT_NAME_X = 73, HANDS_BAR_LABEL_X = 473;
// The tile game's caption at x 33, past the finish buttons (x 2..30).
constexpr s32 TILE_CAPTION_X = 33;
// The number-calling game's line at y 377: the own call at x 9, the partner's at x 409.
constexpr s32 SUM_LINE_LEFT_X = 9, SUM_LINE_RIGHT_X = 409;
// The timed game's lines at x 56 (the idle lines at x 51), left of the portrait.
constexpr s32 TIMED_LINE_X = 56, TIMED_IDLE_X = 51, TIMED_NEAR_TEXT = 25912;

// The stamina figure's column (digits of 8 pixels) crosses the start of the quit caption's line.
constexpr s32 INFO_FIGURE_DIGIT = 8;
constexpr s32 INFO_QUIT_CAPTION_LEAD =
    INFO_STAMINA_FIGURE_X + INFO_FIGURE_DIGIT - INFO_QUIT_CAPTION_X;

// A shop: the upper panel (picture 802 at (19, 9)) ends where the lower one (804) starts, at
// y 268; the title column at (392, 22) runs down to the list's back arrow at y 125, the two
// labels at x 353 from y 49 and 194; a basket column's closing label at y 444 stands above the
// column's plus and minus buttons from y 455 on.
constexpr s32 SHOP_LOWER_PANEL_Y = 268, SHOP_TITLE_Y = 22, SHOP_BACK_ARROW_Y = 125;
constexpr s32 SHOP_LIST_LABEL_Y = 49, SHOP_TOTAL_LABEL_Y = 194;
constexpr s32 SHOP_BASKET_CLOSE_Y = 444, SHOP_BASKET_BUTTONS_Y = 455;

// The message log: each line starts with its mark "【訊息】" (four glyphs) at x 0, in 16-pixel
// type, and puts a separator glyph between its text and the number or second text after it. A
// line stays left of the dashboard's third menu button (the pictures' faces above the log's
// strip stay readable) with a number of up to four digits or a name after its text.
constexpr s32 LOG_SIZE = 16, LOG_MARK_W = 4 * LOG_SIZE, LOG_NUMBER_W = 4 * LOG_SIZE;
constexpr s32 LOG_LINE_ROOM =
    apart(MENU_BUTTON_X0 + 2 * MENU_BUTTON_STEP, 0) - LOG_MARK_W - LOG_SIZE;
// A logged text before a number, and a name (an item's, a person's, an entry's) before or after
// a logged text.
constexpr s32 LOG_TEXT_ROOM = LOG_LINE_ROOM - LOG_NUMBER_W;
constexpr s32 LOG_NAME_ROOM = LOG_LINE_ROOM - LOG_TEXT_ROOM;
static_assert(LOG_TOP >= MENU_BUTTON_Y && LOG_TOP < MENU_BUTTON_Y + MENU_BUTTON_H,
              "the log's strip runs over the menu buttons' lower part");

// clang-format off
constexpr TextPlace PLACES[] = {
    // ---- Item and art names.
    {TEXT_ITEM_NAME + 900, TEXT_ITEM_NAME + 2499, 16, 64, false,
     "item names: a shop's rows (the price follows), the light ring (the won label follows)"},
    // The unusable mark strikes a grid name out across its middle and shows its own id on grey
    // over the lower half of the cell's right end. The arts' and skills' names (lists 0..9) share
    // the dashboard's columns, which print them in their own size: they keep their size in the
    // grid and end before the mark's id.
    {PICK_NAME_TEXT, PICK_NAME_TEXT + 100 * PICK_DASHBOARD_LISTS - 1, 16,
     placeholder_strike_id_x(PICK_UNUSABLE_IMAGE, PICK_CELL_W) - TEXT_PLACE_GAP, false,
     "the art pick grids: a name before the unusable mark's id"},
    {PICK_NAME_TEXT + 100 * PICK_DASHBOARD_LISTS, PICK_NAME_TEXT + 100 * KNOWN_LISTS - 1, 16,
     apart(PICK_CELL_X0 + PICK_CELL_STEP, PICK_CELL_X0), true,
     "the pick grids: a name before the next cell, above the unusable mark", 0,
     PICK_UNUSABLE_DY},
    {RECIPE_NAME_TEXT + RECIPE_FIRST_ID, RECIPE_NAME_TEXT + RECIPE_FIRST_ID + RECIPE_COUNT - 1, 16,
     apart(RECIPE_CELL_X[1], RECIPE_CELL_X[0]), true,
     "the recipe screen: a recipe's name before the next cell, above the unusable mark", 0,
     RECIPE_MARK_DY},
    {52500, 53499, 24, 107, false, "the dashboard's skill and art columns, above the menu bar"},
    {PICK_BACK_TEXT, PICK_BACK_TEXT, 16, PICK_BACK_W, true, "the pick grids' back cell"},
    {RECIPE_QUIT_TEXT, RECIPE_QUIT_TEXT, 16, RECIPE_QUIT_W, true, "the recipe screen's quit cell"},

    // ---- The dashboard: the statistics' labels over the 545 line and the value, the date
    // column's words between its digits, the equipment columns; the title and the name left of
    // the statistics.
    {500, 501, 16, 32, true, "dashboard: fame's and chivalry's labels"},
    {504, 504, 16, 32, true, "dashboard: a statistic's label"},
    {533, 537, 16, 32, true, "dashboard: the attributes' labels"},
    {541, 542, 16, 32, true, "dashboard: a statistic's label"},
    {550, 574, 16, 32, true,
     "dashboard: the skills' labels; the character screen's arts page: the skill before 546"},
    {545, 545, 16, 16, true, "dashboard: the line between a label and its value"},
    {302, 302, 24, 32, false, "dashboard: the year column's first word"},
    {304, 304, 24, 32, false, "dashboard: the month column's words"},
    {305, 309, 24, 32, true, "dashboard: the month column's words"},
    {314, 315, 24, 32, true, "dashboard: the month column's part of the month"},
    {310, 313, 24, 72, true, "dashboard: the equipment columns' labels"},
    {3000, 3099, 24, apart(DASH_STATS_X, DASH_TITLE_X), false, "dashboard: the title"},

    // ---- The character screen.
    {1001, 1299, 24, until(INFO_VALUE_LABEL_Y, INFO_NAME_Y), false,
     "the character screen: a person's name above the values' labels"},
    {304, 304, 24, until(INFO_DAY_X, INFO_MONTH_WORD_X), false,
     "the character screen: the month word before the day"},
    {309, 309, 24, until(INFO_DAY_SECOND_X, INFO_DAY_X), true,
     "the character screen: the day's ten before its second character"},
    {320, 320, 24, until(INFO_DAY_SECOND_X, INFO_DAY_X), false,
     "the character screen: the day's first word before its digit"},
    {507, 507, 16, 61, true, "the character screen: the stamina label"},
    {582, 582, 16, 32, true, "the character screen: the money's label"},
    {548, 548, 16, 16, true, "the money's unit between its digits (also the shops' baskets)"},
    {549, 549, 16, 36, true, "the character screen: the money's closing label"},
    {3337, 3337, 16, 24, true, "the money's unit after a count"},
    {3312, 3312, 16, 78, true, "the character screen: the inner power's label"},
    {3314, 3314, 16, 78, true, "the character screen: the inner power's label"},
    {3315, 3318, 16, 45, true, "the character screen: the tab row's captions"},
    {3319, 3319, 16, 74, true, "the character screen: the close tab's caption"},
    {587, 587, 16, 64, true, "the acquaintances page: the affection label"},
    {546, 546, 16, 16, true, "the arts page: the word before the skill's value"},
    {3300, 3311, 16, 26, true, "the clock dial: one label beside the next"},
    {INFO_CAPTION_LOAD, INFO_CAPTION_LOAD, 16, apart(INFO_VITALS_LABEL_X, INFO_LOAD_CAPTION_X),
     true, "the character screen: the load button's caption before the vitals' label"},
    {INFO_CAPTION_SAVE, INFO_CAPTION_SAVE, 16, apart(INFO_RIGHT_VALUES_X, INFO_SAVE_CAPTION_X),
     true, "the character screen: the save button's caption before the values' columns"},
    {INFO_CAPTION_QUIT, INFO_CAPTION_QUIT, 16, apart(INFO_QUIT_BUTTON_X, INFO_QUIT_CAPTION_X),
     true, "the character screen: the quit button's caption past the stamina figure",
     INFO_QUIT_CAPTION_LEAD},
    {509, 509, 16, apart(INFO_LOAD_BUTTON_Y, INFO_VITALS_LABEL_Y), true,
     "the character screen: the vitals' label above the load button"},
    // The mp's unit at y 285 of the columns x 233 and 396, above the hp figure at (400, 386).
    {3313, 3313, 16, apart(386, 285), true, "the character screen: the mp's unit"},
    {INFO_QUIT_ASK, INFO_QUIT_ASK, 16, apart(INFO_QUIT_YES_X0, INFO_QUIT_ASK_X), true,
     "the quit confirmation: the question before the answers"},
    {INFO_QUIT_YES, INFO_QUIT_YES, 16, apart(INFO_QUIT_NO_X0, INFO_QUIT_YES_X0), true,
     "the quit confirmation: yes before no"},
    {INFO_QUIT_NO, INFO_QUIT_NO, 16, INFO_QUIT_NO_X1 + 1 - INFO_QUIT_NO_X0, true,
     "the quit confirmation: no, inside its box"},

    {513, 514, 16, apart(INFO_VALUE_FIGURE_Y, INFO_VALUE_LABEL_Y), true,
     "the character screen: a value's label above its figure"},
    {INFO_CLOSE_CAPTION_PAGE, INFO_CLOSE_CAPTION_PAGE, 16, 74, true,
     "the character screen: the close tab's caption while a page is open"},
    {TEXT_ITEM_NAME, TEXT_ITEM_NAME + 2499, 16, until(INFO_COLUMN_Y1 + 1, INFO_ITEM_NAME_Y), false,
     "the items page: a hovered item's name down its column"},
    {TEXT_ITEM_KIND + 1, TEXT_ITEM_KIND + 9, 16, until(SCREEN_H, INFO_KIND_CAPTION_Y), true,
     "the items page: the kind's caption"},
    {699, 699, 16, until(SCREEN_H, INFO_KIND_CAPTION_Y), true, "the items page: the kind's caption"},
    {538, 538, 16, apart(INFO_COUNT_FIGURE_Y, INFO_COUNT_LABEL_Y), true,
     "the items page: the count's label above the count"},
    {3320, 3332, 16, until(SCREEN_H, INFO_CATEGORY_CAPTION_Y), true,
     "the items page: the category's caption"},
    {547, 547, 16, until(SCREEN_W, INFO_ARTS_CLOSING_X), true,
     "the arts page: the closing word after the skill's value"},
    {3333, 3333, 16, apart(INFO_ALBUM_RIGHT_LABEL_X, INFO_ALBUM_LEFT_LABEL_X), true,
     "the album: the left label before the right one"},
    {3334, 3334, 16, until(SCREEN_W, INFO_ALBUM_RIGHT_LABEL_X), true, "the album: the right label"},
    {1000, 1299, 24, until(SCREEN_W, INFO_PERSON_NAME_X), false,
     "the acquaintances page: the person's name"},
    {584, 584, 16, until(SCREEN_H, COMPANION_CHOOSE_Y), false,
     "the companion visit: the choice's column"},

    // ---- The battle's lists: a name before its figure.
    {TEXT_ITEM_NAME, TEXT_ITEM_NAME + 2499, 16, apart(BATTLE_LIST_FIGURE_X, BATTLE_LIST_ROW_X),
     false, "a battle list: an item's name before its count"},
    {PICK_NAME_TEXT, PICK_NAME_TEXT + 999, 16, apart(BATTLE_LIST_FIGURE_X, BATTLE_LIST_ROW_X),
     false, "a battle list: an art's name before its level"},

    // ---- The mini-games' status columns.
    {10684, 10684, 24, apart(RING_SPINS_FIGURE_Y, RING_COLUMN_Y), true,
     "the light ring: the spins' label above their figure"},
    {10686, 10686, 16, until(SCREEN_H, RING_COLUMN_Y), true, "the light ring: the wins' head"},
    {10678, 10678, 16, apart(RING_HAND_FIGURE_X, RING_HAND_LABEL_X), true,
     "the light ring: the hand's label before its figure"},
    {540, 540, 16, until(SCREEN_H, GAMES_TIME_LABEL_Y), true,
     "the aim game and the bait catch: the time's label"},
    {518, 518, 16, apart(AIM_FIGURE_Y, AIM_LABEL_Y), true, "the aim game: a label over its figure"},
    {520, 521, 16, apart(AIM_FIGURE_Y, AIM_LABEL_Y), true, "the aim game: a label over its figure"},

    // ---- The slot lists (title menu, hub, character screen) and the title menu.
    {302, 304, 16, until(SLOT_COL_YEAR, SLOT_COL_YEAR_WORD), false,
     "a slot row: the date's words between its digits"},
    {320, 324, 16, until(SLOT_COL_AREA, SLOT_COL_TURN), false,
     "a slot row: the turn of the month before the area"},
    {100, 100 + SLOT_AREA_MAX, 16, apart(SLOT_COL_MARK, SLOT_COL_AREA), true,
     "a slot row: the area before the slot's mark"},
    {349, 350 + SLOT_HOUR_MAX, 16, until(SLOT_ROW_RIGHT, SLOT_COL_MARK), true,
     "a slot row: the slot's mark at the row's end"},
    {SLOT_ASK_TEXT, SLOT_ASK_TEXT, 16, apart(SLOT_YES_X, SLOT_ROW_X), true,
     "the load confirmation: the question before the answers"},
    {SLOT_YES_TEXT, SLOT_YES_TEXT, 16, apart(SLOT_NO_X, SLOT_YES_X), true,
     "the load confirmation: yes before no"},
    {SLOT_NO_TEXT, SLOT_NO_TEXT, 16, until(SLOT_ROW_RIGHT + 1, SLOT_NO_X), true,
     "the load confirmation: no, to the rows' right end"},
    {TITLE_NEW_TEXT, TITLE_LOAD_TEXT, 16, until(SLOT_ROW_RIGHT + 1, SLOT_ROW_X), true,
     "the title menu: a row"},
    {NAME_ASK_FAMILY, NAME_ASK_FAMILY, 24, NAME_STRIP_FIRST_W, true,
     "the name entry: the first strip"},
    {NAME_SHOWN_FAMILY, NAME_SHOWN_FAMILY, 24, NAME_STRIP_FIRST_W, true,
     "the name entry: the first strip"},
    {NAME_ASK_GIVEN, NAME_ASK_GIVEN, 24, NAME_STRIP_SECOND_W, true,
     "the name entry: the second strip"},
    {NAME_SHOWN_WHOLE, NAME_SHOWN_WHOLE, 24, NAME_STRIP_SECOND_W, true,
     "the name entry: the second strip"},

    // ---- The player's name.
    {DASH_NAME_TEXT, DASH_NAME_TEXT, 24, apart(DASH_STATS_X, DASH_NAME_X), false,
     "dashboard: the name before the statistics"},
    {DASH_NAME_TEXT, DASH_NAME_TEXT, 24, until(INFO_VALUE_LABEL_Y, INFO_NAME_Y), false,
     "the character screen: the name above the values' labels"},
    {DASH_NAME_TEXT, DASH_NAME_TEXT, 24, until(SCREEN_W, HANDS_NAME_X), false,
     "the hand game and the games' frame: the name over the portrait"},

    // ---- The shops: the basket's labels at the right (the next one 66, 37 and 75 pixels on),
    // the two big buttons' labels, the total's label over the total.
    {578, 578, 16, 66, true, "a shop: the basket's label"},
    {579, 579, 16, 37, true, "a shop: the basket's label"},
    {580, 581, 16, 75, true, "a shop: the basket's label"},
    {591, 592, 16, 75, true, "a shop: the basket's label"},
    {576, 576, 16, 32, true, "a shop: the total's label over the total"},
    {TEXT_SHOP_LEAVE, TEXT_SHOP_LEAVE, 16, until(SHOP_LEAVE_Y1, SHOP_LEAVE_LABEL_Y), true,
     "a shop: the leave button's label"},
    {TEXT_SHOP_CONFIRM, TEXT_SHOP_CONFIRM, 16, until(SHOP_CONFIRM_Y1, SHOP_CONFIRM_LABEL_Y),
     true, "a shop: the confirm button's label"},
    {TEXT_SHOP_TITLE_BUY, TEXT_SHOP_TITLE_SELL, 16, apart(SHOP_BACK_ARROW_Y, SHOP_TITLE_Y), true,
     "a shop: the title above the list's back arrow"},
    {3335, 3335, 16, apart(SHOP_TOTAL_LABEL_Y, SHOP_LIST_LABEL_Y), true,
     "a shop: the list's label above the prices' label"},
    {3336, 3336, 16, apart(SHOP_LOWER_PANEL_Y, SHOP_TOTAL_LABEL_Y), true,
     "a shop: the prices' label inside the upper panel"},
    // The closing label touches the buttons at most: the column leaves it no gap.
    {549, 549, 16, until(SHOP_BASKET_BUTTONS_Y, SHOP_BASKET_CLOSE_Y), true,
     "a shop: a basket column's closing label above its plus and minus buttons"},
    // The summary's labels: 574 and 593 at (212, 308), 577 at (124, 308) to the screen's lower
    // edge; 575 at (190, 356) to the same edge.
    {574, 574, 16, until(480, 308), true, "a shop: the summary's first label"},
    {593, 593, 16, until(480, 308), true, "a shop: the summary's first label"},
    {577, 577, 16, until(480, 308), true, "a shop: the money's label"},
    {575, 575, 16, until(480, 356), true, "a shop: the entries' unit"},

    // ---- The number-calling game's buttons: the calls and leave, a cell each.
    {SUM_GUESS_BUTTON_TEXT, SUM_GUESS_BUTTON_TEXT + SUM_GUESS_BUTTONS - 1, 16,
     apart(SUM_GUESS_BUTTON_X + SUM_GUESS_BUTTON_DX, SUM_GUESS_BUTTON_X), true,
     "the number-calling game: a button before the next"},

    // ---- The mini-games.
    {10685, 10685, 16, 80, true, "the light ring: the skill's label over its value"},
    {10687, 10687, 16, 16, true, "the light ring and the bait catch: the won label over the wins"},
    {10688, 10690, 16, 80, true, "the bait catch: the skill's, the rod's and the bait's labels"},
    // The quit button of the mini-games (24 pixels, 48 of room) and the light puzzle's give-up
    // button (40 pixels of room): small digits, then the quit button's size again.
    {331, 331, 24, 40, true, "the mini-games' quit button, the light puzzle's give-up button"},
    {20600, 20600, 16, 110, true, "the two-track game: a label before the next"},
    {20601, 20601, 16, 30, true, "the two-track game: a label before the next"},
    {20602, 20602, 16, 125, true, "the two-track game: a label before the next"},
    {20603, 20603, 16, 30, true, "the two-track game: a label before the next"},
    {20604, 20605, 16, 110, true, "the two-track game: a label before the next"},
    {20606, 20606, 16, 30, true, "the two-track game: a label before the next"},
    {20612, 20612, 24, 118, true, "the two-track game: the label before the skill's column"},
    {20516, 20516, 24, 94, true, "the pop-up game's end screen: the label before the score"},
    {20504, 20504, 16, 50, true, "the pop-up game: a label over a hit count"},
    {20509, 20514, 16, 50, true, "the pop-up game: the labels over the hit counts"},
    {20506, 20506, 16, 70, true, "the pop-up game: the skill's label over its value"},

    // ---- The mini-games' lines, names and status columns.
    {20508, 20508, 24, apart(GAME_PORTRAIT_X, GAMES_LINE_X), true,
     "the pop-up game: the wrong hit's line before the portrait"},
    {20505, 20505, 24, apart(POPUP_NAME_X, GAMES_LINE_X), true,
     "the pop-up game: the good hit's line before the kind's name"},
    {20517, 20523, 24, apart(GAME_PORTRAIT_X, POPUP_NAME_X), true,
     "the pop-up game: a kind's name before the portrait"},
    {20515, 20515, 24, apart(GAME_PORTRAIT_X, GAMES_END_B_X), true,
     "the pop-up and two-track games' end line: the second text before the portrait"},
    {20608, 20608, 24, apart(TRACKS_MADE_NAME_X, GAMES_LINE_X), true,
     "the two-track game: the made line before the item's name"},
    {20607, 20607, 24, apart(GAME_PORTRAIT_X, GAMES_LINE_X), true,
     "the two-track game: the failed line before the portrait"},
    {20609, 20609, 16, apart(GAME_PORTRAIT_X, TRACKS_LAST_LABEL_X), true,
     "the two-track game: the last label row, alone before the portrait"},
    {TRACKS_NAME_TEXT, TRACKS_NAME_TEXT + EQUIP_TABLE_COUNT - 1, 24,
     until(SCREEN_W, TRACKS_NAME_X), false, "the two-track game: the item's name to the edge"},
    {TRACKS_NAME_TEXT, TRACKS_NAME_TEXT + EQUIP_TABLE_COUNT - 1, 24,
     apart(GAME_PORTRAIT_X, TRACKS_MADE_NAME_X), false,
     "the two-track game: the made line's item name before the portrait"},
    {RING_PRIZE_NAME, RING_PRIZE_NAME + RING_PRIZE_LIMIT - 1, 16, apart(RING_WON_DY, 0), false,
     "the light ring: a prize's name above its won label"},
    {7230, 7230 + BAIT_RODS - 1, 16, apart(GAME_PORTRAIT_Y, BAIT_NAME_Y), false,
     "the bait catch: the rod's name above the portrait"},
    {7230, 7230 + BAIT_RODS - 1, 16, CHOOSER_ROOM, false,
     "the bait catch: a rod's name in its chooser box"},
    {BAIT_BAIT_NAME_TEXT, BAIT_BAIT_NAME_TEXT + BAIT_RODS - 1, 16,
     until(BAIT_COUNT_OPEN_Y, BAIT_NAME_Y), false,
     "the bait catch: the bait's name before its count's bracket"},
    {BAIT_BAIT_NAME_TEXT, BAIT_BAIT_NAME_TEXT + BAIT_RODS - 1, 16, CHOOSER_ROOM, false,
     "the bait catch: a bait's name in its chooser box"},
    {6880, 6880, 16, until(BAIT_COUNT_OPEN_Y, BAIT_NAME_Y), false,
     "the bait catch: the extra bait's name before its count's bracket"},
    {6880, 6880, 16, CHOOSER_ROOM, false, "the bait catch: the extra bait's name in its box"},
    {10693, 10693, 16, apart(BAIT_CAST_Y, BAIT_SIDE_Y), false,
     "the bait catch: the side label above the cast button"},
    {10691, 10691, 16, apart(BAIT_ROD_LIT_Y, BAIT_CATCHES_Y), true,
     "the bait catch: the catches' head above the lit rod"},
    {6840, 6846, 16, apart(BAIT_CAUGHT_Y, BAIT_CATCHES_Y), false,
     "the bait catch: a catch's name above its caught label"},
    {522, 527, 16, apart(AIM_TARGET_COUNT_Y, AIM_TARGET_LABEL_Y), true,
     "the aim game: a target's label above its count"},
    {517, 517, 16, apart(AIM_SCORE_Y, AIM_KILLS_LABEL_Y), true,
     "the aim game: the kills' label above the score"},
    {TEXT_ITEM_NAME + AIM_TOOL_FIRST, TEXT_ITEM_NAME + AIM_TOOL_LAST, 16, CHOOSER_ROOM, false,
     "the aim game: a tool's name in its chooser box"},
    {668, 670, 16, apart(BOTTOM_LINE_Y, DICE_LABEL_Y), true,
     "the dice game: a left label above the bottom line"},
    {650, 650, 16, apart(DICE_STAKE_Y, DICE_LABEL_Y), true,
     "the dice game: the stake's label above the stake"},
    {3337, 3337, 16, until(BOTTOM_LINE_Y, DICE_STAKE_UNIT_Y), true,
     "the dice game: the stake's unit above the bottom line"},
    {3337, 3337, 16, apart(GAME_PORTRAIT_Y, DICE_RIGHT_UNIT_Y), true,
     "the dice game: the purse's unit above the portrait"},
    {653, 653, 16, apart(GAME_PORTRAIT_Y, DICE_RIGHT_UNIT_Y), true,
     "the dice game: a count's unit above the portrait"},
    {582, 582, 16, apart(DICE_RIGHT_FIGURE_Y, DICE_RIGHT_LABEL_Y), true,
     "the dice game: the purse's label above the purse"},
    {649, 649, 16, apart(DICE_RIGHT_FIGURE_Y, DICE_RIGHT_LABEL_Y), true,
     "the dice game: the chips' label above the chips"},
    {665, 666, 16, apart(DICE_RIGHT_FIGURE_Y, DICE_RIGHT_LABEL_Y), true,
     "the dice game: the bets' labels above their counts"},
    {667, 667, 16, apart(BOTTOM_LINE_Y, DICE_BET_Y), true,
     "the dice game: the bet's column above the bottom line"},
    {DICE_RESULT_TEXT, DICE_RESULT_TEXT + 1, 16, DICE_HISTORY_ROW, true,
     "the dice game: a result's word in its history row"},
    {1179, 1179, 24, apart(HANDS_OPPONENT_HAND_X, HANDS_OPPONENT_NAME_X), false,
     "the hand game: the opponent's name before the opponent's hand"},
    {598, 598, 16, until(SCREEN_W, HANDS_BAR_LABEL_X), true,
     "the hand game: the bar's label to the screen's edge"},
    {11608, 11608, 24, until(SCREEN_W, TILE_CAPTION_X), false,
     "the tile game: the caption past the finish buttons"},

    // ---- The calendar's screens.
    {SUM_GUESS_OWN_CALL, SUM_GUESS_OWN_CALL + SUM_GUESS_LEAVE - 1, 24,
     apart(SUM_LINE_RIGHT_X, SUM_LINE_LEFT_X), true,
     "the number-calling game: the own call before the partner's"},
    {SUM_GUESS_PARTNER_CALL, SUM_GUESS_PARTNER_CALL + SUM_GUESS_LEAVE - 1, 24,
     until(SCREEN_W, SUM_LINE_RIGHT_X), true,
     "the number-calling game: the partner's call to the screen's edge"},
    {11347, 11347, 24, until(SCREEN_W, SUM_LINE_RIGHT_X), false,
     "the number-calling game: the partner's won line to the screen's edge"},
    {ITEM_PICKER_NAMES + ITEM_PICKER_FIRST, ITEM_PICKER_NAMES + ITEM_PICKER_LAST, 16,
     until(SCREEN_H, ITEM_PICKER_Y), false, "the item picker: a name down its column"},
    {PICTURE_NAME, PICTURE_NAME + PICTURE_COUNT - 1, 16, apart(PICTURE_NAME_STEP, 0), false,
     "the picture lesson: a picture's name before the next"},
    {PICTURE_NAME, PICTURE_NAME + PICTURE_COUNT - 1, 24,
     apart(PICTURE_TEACHER_X, PICTURE_NAME_X), false,
     "the picture lesson: the asked name before the teacher"},
    {PICTURE_ASK_TEXT, PICTURE_RIGHT_TEXT, 24, apart(PICTURE_TEACHER_X, PICTURE_NAME_X), true,
     "the picture lesson: the question's and the right answer's lines before the teacher"},
    {PICTURE_WRONG_TEXT, PICTURE_WRONG_TEXT, 24, apart(PICTURE_TEACHER_X, PICTURE_NAME_X), true,
     "the picture lesson: the wrong answer's line before the teacher"},
    {TIMED_NEAR_TEXT, TIMED_NEAR_TEXT + TIMED_TOPPED_LOSE, 24,
     apart(GAME_PORTRAIT_X, TIMED_LINE_X), false, "the timed game: a line before the portrait"},
    {TIMED_NEAR_TEXT + 5, TIMED_NEAR_TEXT + 5, 24, apart(GAME_PORTRAIT_X, TIMED_LINE_X), false,
     "the timed game: the won line before the portrait"},
    {TIMED_NEAR_TEXT + 6, TIMED_NEAR_TEXT + 7, 24, apart(GAME_PORTRAIT_X, TIMED_IDLE_X), false,
     "the timed game: the idle lines before the portrait"},
    {RANKING_LABEL_TEXT, RANKING_LABEL_TEXT, 24, apart(RANKING_NUMBER_X, RANKING_LABEL_X), false,
     "the ranking board: the label before the place"},

    // ---- The message log over the dashboard's menu buttons: the texts the rules log, before a
    // number (or a second text, or alone), and the names logged beside them.
    {280, 280, LOG_SIZE, LOG_TEXT_ROOM, true, "the message log: an offering's line"},
    {332, 339, LOG_SIZE, LOG_TEXT_ROOM, true,
     "the message log: a save's, an assessment's, an aptitude's and a new entry's lines"},
    {400, 431, LOG_SIZE, LOG_TEXT_ROOM, true, "the message log: a value grown, with the value"},
    {433, 435, LOG_SIZE, LOG_TEXT_ROOM, true,
     "the message log: a companion's affection, the combat level, the arts' variety"},
    {438, 438, LOG_SIZE, LOG_TEXT_ROOM, true, "the message log: a reward's line"},
    {440, 441, LOG_SIZE, LOG_TEXT_ROOM, true, "the message log: an entry's level"},
    {450, 455, LOG_SIZE, LOG_TEXT_ROOM, true, "the message log: a meal's and a rest's lines"},
    {457, 466, LOG_SIZE, LOG_TEXT_ROOM, true,
     "the message log: an item received, an aptitude, an antique, the money with its amount"},
    {480, 487, LOG_SIZE, LOG_TEXT_ROOM, true,
     "the message log: fame, chivalry, affection and constitution, with the value"},
    {TEXT_ITEM_NAME, TEXT_ITEM_NAME + 2499, LOG_SIZE, LOG_NAME_ROOM, true,
     "the message log: an item's name after its text"},
    {1001, 1299, LOG_SIZE, LOG_NAME_ROOM, true,
     "the message log: a person's name before the affection's text"},
    {PICK_NAME_TEXT, PICK_NAME_TEXT + 100 * KNOWN_LISTS - 1, LOG_SIZE, LOG_NAME_ROOM, true,
     "the message log: an entry's name before its level's text"},
};
// clang-format on

// clang-format off
constexpr TextCallRoom P = TextCallRoom::placed, T = TextCallRoom::through, O = TextCallRoom::open;
// The hub's and the mini-games' lines wrap at the line length the screen sets, or have the width
// of the screen below a picture to themselves.
#define WRAPS "a line that wraps at its screen's line length, with the lines below it free"
constexpr TextPrintCall CALLS[] = {
    // ---- The printers themselves and the helpers that hand on their callers' ids.
    {"engine/kanji_print.cpp", "0", 0, 0, T, "print_text_seen and its kin: audited at their callers"},
    {"engine/kanji_print.cpp", "text_id", 0, 0, T, "print_text_seen and its kin: audited at their callers"},
    {"game/game_start.cpp", "text_id", TITLE_NEW_TEXT, TITLE_LOAD_TEXT, P},
    {"game/game_start.cpp", "text_id", NAME_ASK_FAMILY, NAME_ASK_GIVEN, P},
    {"game/game_start.cpp", "text_id", NAME_SHOWN_FAMILY, NAME_SHOWN_WHOLE, P},
    {"game/slot_list.cpp", "text_id", SLOT_YES_TEXT, SLOT_NO_TEXT, P},
    {"game/shop.cpp", "text_id", 576, 581, P},
    {"game/shop.cpp", "text_id", 591, 593, P},
    {"game/shop.cpp", "text_id", 548, 549, P},
    {"game/shop.cpp", "text_id", TEXT_SHOP_LEAVE, TEXT_SHOP_CONFIRM, P},
    {"game/shop.cpp", "text_id", TEXT_SHOP_TITLE_BUY, TEXT_SHOP_TITLE_SELL, P},
    {"game/shop.cpp", "text_id", 3335, 3336, P},
    {"game/hub_dialog.cpp", "text_id", 0, 0, O, "the hub's dialogue lines: " WRAPS},
    {"game/hub.cpp", "TEXT_RESTED", 0, 0, O, "the hub's dialogue line: " WRAPS},
    {"game/pick_screens.cpp", "t0", 0, 0, O, "the practice screen's lines: " WRAPS},
    {"game/pick_screens.cpp", "t1", 0, 0, O, "the practice screen's lines: " WRAPS},
    {"game/pick_screens.cpp", "text", 0, 0, T, "pick_print: the grids' names and back cell, placed"},
    {"calendar/opening_screens.cpp", "text", 0, 0, O, "the opening's hub lines: " WRAPS},
    {"minigames/light_puzzle.cpp", "text", 331, 331, P},
    {"minigames/frame.cpp", "texts[i]", 0, 0, O, "a mini-game's menu rows: the frame's lines, " WRAPS},
    {"minigames/frame.cpp", "text", 0, 0, O, "a mini-game's top and bottom lines: " WRAPS},
    {"scripts/openworld/route1_endings.cpp", "text", 0, 0, O, "an ending's caption column alone on a black screen"},

    // ---- The dashboard.
    {"game/dashboard.cpp", "label", 500, 501, P},
    {"game/dashboard.cpp", "label", 504, 504, P},
    {"game/dashboard.cpp", "label", 533, 537, P},
    {"game/dashboard.cpp", "label", 541, 542, P},
    {"game/dashboard.cpp", "label", 550, 573, P},
    {"game/dashboard.cpp", "545", 545, 545, P},
    {"game/dashboard.cpp", "302", 302, 302, P},
    {"game/dashboard.cpp", "303", 303, 303, P},
    {"game/dashboard.cpp", "text", 304, 309, P},
    {"game/dashboard.cpp", "text", 314, 315, P},
    {"game/dashboard.cpp", "310", 310, 310, P},
    {"game/dashboard.cpp", "311", 311, 311, P},
    {"game/dashboard.cpp", "312", 312, 312, P},
    {"game/dashboard.cpp", "weapon_text()", TEXT_ITEM_NAME, TEXT_ITEM_NAME + 2499, P},
    {"game/dashboard.cpp", "weapon_text()", DASH_NO_ENTRY_TEXT, DASH_NO_ENTRY_TEXT, P},
    {"game/dashboard.cpp", "closing ? best_art_text() : best_skill_text()", PICK_NAME_TEXT, PICK_NAME_TEXT + 999, P},
    {"game/dashboard.cpp", "closing ? best_art_text() : best_skill_text()", DASH_NO_ENTRY_TEXT, DASH_NO_ENTRY_TEXT, P},
    {"game/dashboard.cpp", "closing ? DASH_NO_ENTRY_TEXT : best_art_text()", PICK_NAME_TEXT, PICK_NAME_TEXT + 999, P},
    {"game/dashboard.cpp", "closing ? DASH_NO_ENTRY_TEXT : best_art_text()", DASH_NO_ENTRY_TEXT, DASH_NO_ENTRY_TEXT, P},
    {"game/dashboard.cpp", "title", 3000, 3099, P},
    {"game/dashboard.cpp", "DASH_NAME_TEXT", DASH_NAME_TEXT, DASH_NAME_TEXT, P},
    {"game/companion_visit.cpp", "COMPANION_CHOOSE_TEXT", 584, 584, P},

    // ---- The character screen and its pages.
    {"game/info_screen.cpp", "title", 3000, 3099, P},
    {"game/info_screen.cpp", "1000 + player_record.name_id", 1000, 1299, P},
    {"game/info_screen.cpp", "509", 509, 509, P},
    {"game/info_screen.cpp", "507", 507, 507, P},
    {"game/info_screen.cpp", "582", 582, 582, P},
    {"game/info_screen.cpp", "548", 548, 548, P},
    {"game/info_screen.cpp", "3337", 3337, 3337, P},
    {"game/info_screen.cpp", "549", 549, 549, P},
    {"game/info_screen.cpp", "b.caption", INFO_CAPTION_LOAD, INFO_CAPTION_QUIT, P},
    {"game/info_screen.cpp", "TEXT_ITEM_NAME + item", TEXT_ITEM_NAME, TEXT_ITEM_NAME + 2499, P},
    {"game/info_screen.cpp", "3312", 3312, 3312, P},
    {"game/info_screen.cpp", "3313", 3313, 3313, P},
    {"game/info_screen.cpp", "3314", 3314, 3314, P},
    {"game/info_screen.cpp", "columns[i].label", 500, 501, P},
    {"game/info_screen.cpp", "columns[i].label", 504, 504, P},
    {"game/info_screen.cpp", "columns[i].label", 513, 514, P},
    {"game/info_screen.cpp", "columns[i].label", 533, 537, P},
    {"game/info_screen.cpp", "t", 309, 309, P},
    {"game/info_screen.cpp", "t", 320, 320, P},
    {"game/info_screen.cpp", "t", TEXT_FULLWIDTH_DIGIT + 3, TEXT_FULLWIDTH_DIGIT + 3, O,
     "a numeral of the text table: one Big5 digit, in the room of one"},
    {"game/info_screen.cpp", "INFO_QUIT_ASK", INFO_QUIT_ASK, INFO_QUIT_ASK, P},
    {"game/info_screen.cpp", "a.text", INFO_QUIT_YES, INFO_QUIT_NO, P},
    {"game/info_screen.cpp", "INFO_CLOSE_CAPTION_PAGE", INFO_CLOSE_CAPTION_PAGE, INFO_CLOSE_CAPTION_PAGE, P},
    {"game/info_screen.cpp", "t.caption", 3315, 3319, P},
    {"game/info_screen.cpp", "304", 304, 304, P},
    {"game/info_screen.cpp", "labels[i]", 3300, 3311, P},
    {"game/info_pages.cpp", "TEXT_ITEM_NAME + row.item", TEXT_ITEM_NAME, TEXT_ITEM_NAME + 2499, P},
    {"game/info_pages.cpp", "caption", TEXT_ITEM_KIND + 1, TEXT_ITEM_KIND + 9, P},
    {"game/info_pages.cpp", "caption", 699, 699, P},
    {"game/info_pages.cpp", "538", 538, 538, P},
    {"game/info_pages.cpp", "TEXT_ITEM_DESC + row.item", 0, 0, O, "an item's description: columns that wrap down the page's free half"},
    {"game/info_pages.cpp", "INFO_CATEGORY_TAB[grid.category].caption", 3320, 3332, P},
    {"game/info_pages.cpp", "entry", 0, 0, O, "an art's description: columns that wrap (ten characters each)"},
    {"game/info_pages.cpp", "550 + i", 550, 573, P},
    {"game/info_pages.cpp", "546", 546, 546, P},
    {"game/info_pages.cpp", "547", 547, 547, P},
    {"game/info_pages.cpp", "3333", 3333, 3333, P},
    {"game/info_pages.cpp", "3334", 3334, 3334, P},
    {"game/info_pages.cpp", "ALBUM_TEXT_BASE + entry", 0, 0, O, "an album entry: columns that wrap at eight characters"},
    {"game/info_pages.cpp", "65000 + p", 0, 0, O, "a person's description: columns that wrap at thirteen characters"},
    {"game/info_pages.cpp", "587", 587, 587, P},
    {"game/info_pages.cpp", "1000 + p", 1000, 1299, P},

    // ---- Slot lists, title, meal.
    {"game/slot_list.cpp", "302", 302, 302, P},
    {"game/slot_list.cpp", "303", 303, 303, P},
    {"game/slot_list.cpp", "304", 304, 304, P},
    {"game/slot_list.cpp", "t.turn", 320, 324, P},
    {"game/slot_list.cpp", "t.area", 100, 100 + SLOT_AREA_MAX, P},
    {"game/slot_list.cpp", "t.mark", 349, 350 + SLOT_HOUR_MAX, P},
    {"game/slot_list.cpp", "SLOT_ASK_TEXT", SLOT_ASK_TEXT, SLOT_ASK_TEXT, P},
    {"game/meal.cpp", "TEXT_MEAL_PROMPT", 0, 0, O, "the meal's prompt: the hub's dialogue line, " WRAPS},
    {"game/meal.cpp", "TEXT_ITEM_NAME + MEAL_FIRST_DISH + k", TEXT_ITEM_NAME + MEAL_FIRST_DISH, TEXT_ITEM_NAME + MEAL_FIRST_DISH + MEAL_DISHES - 1, P},

    // ---- The message log.
    {"game/adjust.cpp", "TEXT_MONEY_GAINED", 465, 465, P},
    {"game/adjust.cpp", "TEXT_MONEY_SPENT", 466, 466, P},
    {"game/adjust.cpp", "n > 0 ? TEXT_FAME_UP : TEXT_FAME_DOWN", 484, 485, P},
    {"game/adjust.cpp", "n > 0 ? TEXT_CHIVALRY_UP : TEXT_CHIVALRY_DOWN", 480, 481, P},
    {"game/adjust.cpp", "s64(p.fatigue) - n > 100 ? TEXT_REST_STILL_TIRED : TEXT_REST_RESTED", 453, 454, P},
    {"game/adjust.cpp", "TEXT_REST_NOT_TIRED", 455, 455, P},
    {"game/adjust.cpp", "TEXT_PERSON_NAME + person", 1001, 1299, P},
    {"game/adjust.cpp", "n > 0 ? TEXT_AFFECTION_UP : TEXT_AFFECTION_DOWN", 482, 483, P},
    {"game/companion_visit.cpp", "COMPANION_LOG_TEXT", 433, 433, P},
    {"game/growth.cpp", "text", 400, 431, P},
    {"game/growth.cpp", "text", 434, 435, P},
    {"game/growth.cpp", "TEXT_KNOWN_NAMES + 100 * list + e.id", PICK_NAME_TEXT, PICK_NAME_TEXT + 100 * KNOWN_LISTS - 1, P},
    {"game/growth.cpp", "TEXT_KNOWN_LEVEL", 440, 440, P},
    {"game/growth.cpp", "TEXT_KNOWN_VALUE", 441, 441, P},
    {"game/inventory.cpp", "TEXT_ITEM_RECEIVED", 457, 457, P},
    {"game/inventory.cpp", "TEXT_ITEM_NAME + item", TEXT_ITEM_NAME, TEXT_ITEM_NAME + 2499, P},
    {"game/inventory.cpp", "TEXT_KNOWN_ADDED", 338, 338, P},
    {"game/inventory.cpp", "TEXT_KNOWN_ADDED_ART", 339, 339, P},
    {"game/item_use.cpp", "TEXT_FOOD_OVERFULL", 452, 452, P},
    {"game/item_use.cpp", "TEXT_FOOD_FULL", 451, 451, P},
    {"game/item_use.cpp", "TEXT_FOOD_FINE", 450, 450, P},
    {"game/item_use.cpp", "TEXT_APPRAISAL_LOW", 461, 461, P},
    {"game/item_use.cpp", "TEXT_ANTIQUE_JUNK", 462, 462, P},
    {"game/item_use.cpp", "TEXT_ANTIQUE_GENUINE", 463, 463, P},
    {"game/item_use.cpp", "TEXT_ITEM_NAME + e.result", TEXT_ITEM_NAME, TEXT_ITEM_NAME + 2499, P},
    {"game/item_use.cpp", "TEXT_EQUIP_NO_ART", 464, 464, P},
    {"game/roster_rules.cpp", "BATTLE_REWARD_TEXT", 438, 438, P},
    {"calendar/first_year.cpp", "438", 438, 438, P},
    {"scripts/openworld/decisions.cpp", "TRAINER_LOG_TEXT", 438, 438, P},
    {"scripts/openworld/route2_story.cpp", "438", 438, 438, P},
    {"scripts/towns/city_trail_walkers.cpp", "TEXT_CONSTITUTION_UP", 486, 486, P},
    {"scripts/towns/city_trail_walkers.cpp", "TEXT_CONSTITUTION_DOWN", 487, 487, P},
    {"scripts/towns/city_trail_walkers.cpp", "TEXT_ATTR_UP", 430, 430, P},
    {"scripts/home/household.cpp", "HOUSE_OFFERING_LOG", 280, 280, P},
    {"scripts/home/household.cpp", "HOUSE_ASSESS_LOG", 333, 333, P},
    {"scripts/home/player.cpp", "TEXT_PLAYER_SAVED", 332, 332, P},
    {"scripts/home/stations.cpp", "o.log_before", 334, 337, P},
    {"scripts/home/stations.cpp", "o.log_after", 334, 337, P},

    // ---- Battle.
    {"battle/battle_draw.cpp", "text", 0, 0, O, "a floating battle message over the fighter, on the open field"},
    {"battle/battle_draw.cpp", "NAME_TEXT_BASE + c", 1000, 1299, P},
    {"battle/battle_player.cpp", "l.rows[r].text", TEXT_ITEM_NAME, TEXT_ITEM_NAME + 2499, P},
    {"battle/battle_player.cpp", "l.rows[r].text", PICK_NAME_TEXT, PICK_NAME_TEXT + 999, P},
    {"battle/battle_player.cpp", "battle_protagonist_art_name()", PICK_NAME_TEXT, PICK_NAME_TEXT + 999, P},

    // ---- The mini-games.
    {"minigames/frame.cpp", "QUIT_TEXT", 331, 331, P},
    {"minigames/frame.cpp", "PLAYER_NAME_TEXT", DASH_NAME_TEXT, DASH_NAME_TEXT, P},
    {"minigames/popup.cpp", "TEXT_QUIT", 331, 331, P},
    {"minigames/popup.cpp", "c.text", 20504, 20504, P},
    {"minigames/popup.cpp", "c.text", 20506, 20506, P},
    {"minigames/popup.cpp", "c.text", 20509, 20514, P},
    {"minigames/popup.cpp", "TEXT_WRONG_HIT", 20508, 20508, P},
    {"minigames/popup.cpp", "TEXT_GOOD_HIT", 20505, 20505, P},
    {"minigames/popup.cpp", "k.name_text", 20517, 20523, P},
    {"minigames/popup.cpp", "TEXT_END_A", 20516, 20516, P},
    {"minigames/popup.cpp", "TEXT_END_B", 20515, 20515, P},
    {"minigames/tracks.cpp", "l.text", 20600, 20606, P},
    {"minigames/tracks.cpp", "l.text", 20609, 20609, P},
    {"minigames/tracks.cpp", "TRACKS_NAME_TEXT + s.n", TRACKS_NAME_TEXT, TRACKS_NAME_TEXT + EQUIP_TABLE_COUNT - 1, P},
    {"minigames/tracks.cpp", "TEXT_MAKING", 20612, 20612, P},
    {"minigames/tracks.cpp", "TEXT_END_A", 20516, 20516, P},
    {"minigames/tracks.cpp", "TEXT_END_B", 20515, 20515, P},
    {"minigames/tracks.cpp", "TEXT_MADE", 20608, 20608, P},
    {"minigames/tracks.cpp", "TEXT_FAILED", 20607, 20607, P},
    {"minigames/light_ring.cpp", "line", 0, 0, O, "the light ring's bottom line: " WRAPS},
    {"minigames/light_ring.cpp", "TXT_SPINS", 10684, 10684, P},
    {"minigames/light_ring.cpp", "TXT_SKILL", 10685, 10685, P},
    {"minigames/light_ring.cpp", "TXT_WINS_HEAD", 10686, 10686, P},
    {"minigames/light_ring.cpp", "RING_PRIZE_NAME + st.sym[s]", RING_PRIZE_NAME, RING_PRIZE_NAME + RING_PRIZE_LIMIT - 1, P},
    {"minigames/light_ring.cpp", "TXT_WON", 10687, 10687, P},
    {"minigames/light_ring.cpp", "TXT_HAND", 10678, 10678, P},
    {"minigames/bait_catch.cpp", "TXT_TIME", 540, 540, P},
    {"minigames/bait_catch.cpp", "TXT_SKILL", 10688, 10688, P},
    {"minigames/bait_catch.cpp", "TXT_ROD", 10689, 10689, P},
    {"minigames/bait_catch.cpp", "TXT_ROD_NAME + tool()", 7230, 7230 + BAIT_RODS - 1, P},
    {"minigames/bait_catch.cpp", "TXT_BAIT", 10690, 10690, P},
    {"minigames/bait_catch.cpp", "bait_name(b.kind)", BAIT_BAIT_NAME_TEXT, BAIT_BAIT_NAME_TEXT + BAIT_RODS - 1, P},
    {"minigames/bait_catch.cpp", "bait_name(b.kind)", 6880, 6880, P},
    {"minigames/bait_catch.cpp", "TXT_COUNT_OPEN", 548, 548, P},
    {"minigames/bait_catch.cpp", "TXT_COUNT_CLOSE", 549, 549, P},
    {"minigames/bait_catch.cpp", "TXT_SIDE", 10693, 10693, P},
    {"minigames/bait_catch.cpp", "TXT_CATCHES", 10691, 10691, P},
    {"minigames/bait_catch.cpp", "BAIT_KIND_TABLE[k].name_text", 6840, 6846, P},
    {"minigames/bait_catch.cpp", "TXT_CAUGHT", 10687, 10687, P},
    {"minigames/bait_catch.cpp", "TXT_READY", 0, 0, O, "the bait catch's lines: " WRAPS},
    {"minigames/bait_catch.cpp", "TXT_READY_2", 0, 0, O, "the bait catch's lines: " WRAPS},
    {"minigames/bait_catch.cpp", "TXT_READY_3", 0, 0, O, "the bait catch's lines: " WRAPS},
    {"minigames/bait_catch.cpp", "TXT_READY_4", 0, 0, O, "the bait catch's lines: " WRAPS},
    {"minigames/bait_catch.cpp", "TXT_LINE_OUT", 0, 0, O, "the bait catch's lines: " WRAPS},
    {"minigames/bait_catch.cpp", "TXT_LINE_OUT_2", 0, 0, O, "the bait catch's lines: " WRAPS},
    {"minigames/bait_catch.cpp", "TXT_CHOOSE_ROD", 0, 0, O, "the bait catch's bottom line: " WRAPS},
    {"minigames/bait_catch.cpp", "TXT_CHOOSE_BAIT", 0, 0, O, "the bait catch's bottom line: " WRAPS},
    {"minigames/bait_catch.cpp", "line", 0, 0, O, "the bait catch's bottom line: " WRAPS},
    {"minigames/bait_catch.cpp", "chooser_name(i)", 7230, 7230 + BAIT_RODS - 1, P},
    {"minigames/bait_catch.cpp", "chooser_name(i)", BAIT_BAIT_NAME_TEXT, BAIT_BAIT_NAME_TEXT + BAIT_RODS - 1, P},
    {"minigames/bait_catch.cpp", "chooser_name(i)", 6880, 6880, P},
    {"minigames/aim.cpp", "540", 540, 540, P},
    {"minigames/aim.cpp", "518", 518, 518, P},
    {"minigames/aim.cpp", "520", 520, 521, P},
    {"minigames/aim.cpp", "521", 520, 521, P},
    {"minigames/aim.cpp", "522 + i", 522, 527, P},
    {"minigames/aim.cpp", "517", 517, 517, P},
    {"minigames/aim.cpp", "text", 0, 0, O, "the aim game's bottom line: " WRAPS},
    {"minigames/aim.cpp", "TXT_CHOOSE", 0, 0, O, "the aim game's line: " WRAPS},
    {"minigames/aim.cpp", "TXT_TOOL_NAME + st.tools[i]", TEXT_ITEM_NAME + AIM_TOOL_FIRST, TEXT_ITEM_NAME + AIM_TOOL_LAST, P},
    {"minigames/aim.cpp", "TXT_PAGES + i", 0, 0, O, "the aim game's bottom line: " WRAPS},
    {"minigames/dice.cpp", "d.state == 0 && d.broke ? 671 : 660", 0, 0, O, "the dice game's top line: " WRAPS},
    {"minigames/dice.cpp", "DICE_RESULT_TEXT + d.result", 0, 0, O, "the dice game's top line: " WRAPS},
    {"minigames/dice.cpp", "d.won ? 659 : (d.pick == DICE_PICK_BIG ? 657 : 658)", 0, 0, O, "the dice game's bottom line: " WRAPS},
    {"minigames/dice.cpp", "l.text >= 0 ? l.text : (dice_money_variant() ? 582 : 649)", 668, 670, P},
    {"minigames/dice.cpp", "l.text >= 0 ? l.text : (dice_money_variant() ? 582 : 649)", 650, 650, P},
    {"minigames/dice.cpp", "l.text >= 0 ? l.text : (dice_money_variant() ? 582 : 649)", 3337, 3337, P},
    {"minigames/dice.cpp", "l.text >= 0 ? l.text : (dice_money_variant() ? 582 : 649)", 582, 582, P},
    {"minigames/dice.cpp", "l.text >= 0 ? l.text : (dice_money_variant() ? 582 : 649)", 649, 649, P},
    {"minigames/dice.cpp", "l.text >= 0 ? l.text : (dice_money_variant() ? 582 : 649)", 665, 666, P},
    {"minigames/dice.cpp", "l.text >= 0 ? l.text : (dice_money_variant() ? 582 : 649)", 653, 653, P},
    {"minigames/dice.cpp", "667", 667, 667, P},
    {"minigames/dice.cpp", "DICE_RESULT_TEXT - 1 + d.history[i]", DICE_RESULT_TEXT, DICE_RESULT_TEXT + 1, P},
    {"minigames/dice.cpp", "DICE_RESULT_TEXT - 1 + d.history[last]", DICE_RESULT_TEXT, DICE_RESULT_TEXT + 1, P},
    {"minigames/dice.cpp", "661", 0, 0, O, "the dice game's bottom line: " WRAPS},
    {"minigames/hands.cpp", "OPPONENT", 1179, 1179, P},
    {"minigames/hands.cpp", "TEXT_BAR", 598, 598, P},
    {"minigames/tile_swap.cpp", "TS_CAPTION", 11608, 11608, P},

    // ---- The calendar's screens.
    {"calendar/pool_routines.cpp", "SUM_GUESS_PROMPT", 0, 0, O, "the number-calling game's line: " WRAPS},
    {"calendar/pool_routines.cpp", "SUM_GUESS_BUTTON_TEXT + i", SUM_GUESS_BUTTON_TEXT, SUM_GUESS_BUTTON_TEXT + SUM_GUESS_BUTTONS - 1, P},
    {"calendar/pool_routines.cpp", "SUM_GUESS_OWN_CALL + c", SUM_GUESS_OWN_CALL, SUM_GUESS_OWN_CALL + SUM_GUESS_LEAVE - 1, P},
    {"calendar/pool_routines.cpp", "SUM_GUESS_PARTNER_CALL + j", SUM_GUESS_PARTNER_CALL, SUM_GUESS_PARTNER_CALL + SUM_GUESS_LEAVE - 1, P},
    {"calendar/pool_routines.cpp", "TEXT_WON_CALL", 11347, 11347, P},
    {"calendar/pool_routines.cpp", "ITEM_PICKER_NAMES + id", ITEM_PICKER_NAMES + ITEM_PICKER_FIRST, ITEM_PICKER_NAMES + ITEM_PICKER_LAST, P},
    {"calendar/picture_lessons.cpp", "PICTURE_NAME + calendar_run.picture_screen.cells[cell]", PICTURE_NAME, PICTURE_NAME + PICTURE_COUNT - 1, P},
    {"calendar/picture_lessons.cpp", "PICTURE_QUIT_TEXT", 331, 331, P},
    {"calendar/picture_lessons.cpp", "text", PICTURE_ASK_TEXT, PICTURE_ASK_TEXT, P},
    {"calendar/picture_lessons.cpp", "text", PICTURE_WRONG_TEXT, PICTURE_WRONG_TEXT, P},
    {"calendar/picture_lessons.cpp", "PICTURE_NAME + calendar_run.picture_screen.asked", PICTURE_NAME, PICTURE_NAME + PICTURE_COUNT - 1, P},
    {"calendar/picture_lessons.cpp", "PICTURE_RIGHT_TEXT", PICTURE_RIGHT_TEXT, PICTURE_RIGHT_TEXT, P},
    {"calendar/timed_action_game.cpp", "TA_TEXT_NEAR + j", TIMED_NEAR_TEXT + 1, TIMED_NEAR_TEXT + TIMED_TOPPED_LOSE, P},
    {"calendar/timed_action_game.cpp", "TA_TEXT_NEAR", TIMED_NEAR_TEXT, TIMED_NEAR_TEXT, P},
    {"calendar/timed_action_game.cpp", "TA_TEXT_IDLE_A", TIMED_NEAR_TEXT + 6, TIMED_NEAR_TEXT + 6, P},
    {"calendar/timed_action_game.cpp", "TA_TEXT_IDLE_B", TIMED_NEAR_TEXT + 7, TIMED_NEAR_TEXT + 7, P},
    {"calendar/timed_action_game.cpp", "TA_TEXT_WON", TIMED_NEAR_TEXT + 5, TIMED_NEAR_TEXT + 5, P},
    {"calendar/ingredient_course.cpp", "SY_ASK_TEXT", 0, 0, O, "the ingredient course's lines: " WRAPS},
    {"calendar/ingredient_course.cpp", "asked_text", 0, 0, O, "the ingredient course's lines: " WRAPS},
    {"calendar/ingredient_course.cpp", "SY_NAME_TEXT + r.symbol[i]", 0, 0, O, "the ingredient course's lines: " WRAPS},
    {"calendar/ingredient_course.cpp", "SY_DESCRIPTION + r.symbol[i]", 0, 0, O, "the ingredient course's lines: " WRAPS},
    {"calendar/ingredient_course.cpp", "SY_WRONG_TEXT", 0, 0, O, "the ingredient course's lines: " WRAPS},
    {"calendar/recipe_screen.cpp", "RECIPE_NAME_TEXT + k.id", RECIPE_NAME_TEXT + RECIPE_FIRST_ID, RECIPE_NAME_TEXT + RECIPE_FIRST_ID + RECIPE_COUNT - 1, P},
    {"calendar/recipe_screen.cpp", "RECIPE_QUIT_TEXT", RECIPE_QUIT_TEXT, RECIPE_QUIT_TEXT, P},

    // ---- Scripts.
    {"scripts/openworld/game_over.cpp", "GAME_OVER_TEXT", 0, 0, O, "the game-over caption alone on a black screen"},
    {"scripts/openworld/route1_epilogue.cpp", "LOST_TEXT", 0, 0, O, "the caption alone on a black screen"},
    {"scripts/home/ranking.cpp", "RANKING_LABEL_TEXT", RANKING_LABEL_TEXT, RANKING_LABEL_TEXT, P},
};
#undef WRAPS
// clang-format on

constexpr TextPrinter PRINTERS[] = {
    {"print_text", 2},
    {"print_text_seen", 2},
    {"print_text_vertical", 2},
    {"print_text_vertical_seen", 2},
    {"log_text", 0},
    {"log_text_number", 0},
    {"log_text_text", 0},
    {"log_text_text", 1},
};

// Big5 words.
#define BIG5_YES "\xAC\x4F"                      // 是
#define BIG5_NO "\xA7\x5F"                       // 否
#define BIG5_LOAD "\xC5\xAA\xA8\xFA"             // 讀取
#define BIG5_SAVE "\xA6\x73\xC0\xC9"             // 存檔
#define BIG5_QUIT "\xB5\xB2\xA7\xF4"             // 結束
#define BIG5_NEW_GAME "\xB7\x73\xB9\x43\xC0\xB8" // 新遊戲
#define BIG5_LEAVE "\xC2\xF7\xB6\x7D"            // 離開
#define BIG5_DEAL "\xA6\xA8\xA5\xE6"             // 成交
#define BIG5_BACK "\xAA\xF0\xA6\x5E"             // 返回
#define BIG5_ASKS "\xA1\x48"                     // ？
#define BIG5_CALL "\xB3\xDB"                     // 喊

constexpr TextWord WORDS[] = {
    {TITLE_NEW_TEXT, BIG5_NEW_GAME},
    {TITLE_LOAD_TEXT, BIG5_LOAD},
    {SLOT_ASK_TEXT, BIG5_LOAD BIG5_ASKS},
    {SLOT_YES_TEXT, BIG5_YES},
    {SLOT_NO_TEXT, BIG5_NO},
    {INFO_CAPTION_LOAD, BIG5_LOAD},
    {INFO_CAPTION_SAVE, BIG5_SAVE},
    {INFO_CAPTION_QUIT, BIG5_QUIT},
    {INFO_QUIT_ASK, BIG5_QUIT BIG5_ASKS},
    {INFO_QUIT_YES, BIG5_YES},
    {INFO_QUIT_NO, BIG5_NO},
    // The shop's confirm button buys on the buy screen and sells on the sell screen: the deal.
    {TEXT_SHOP_LEAVE, BIG5_LEAVE},
    {TEXT_SHOP_CONFIRM, BIG5_DEAL},
    {PICK_BACK_TEXT, BIG5_BACK},
    // The number-calling game: call 0..10 (a Big5 numeral), then leave.
    {SUM_GUESS_BUTTON_TEXT + 0, BIG5_CALL "\xB9\x73"},
    {SUM_GUESS_BUTTON_TEXT + 1, BIG5_CALL "\xA4\x40"},
    {SUM_GUESS_BUTTON_TEXT + 2, BIG5_CALL "\xA4\x47"},
    {SUM_GUESS_BUTTON_TEXT + 3, BIG5_CALL "\xA4\x54"},
    {SUM_GUESS_BUTTON_TEXT + 4, BIG5_CALL "\xA5\x7C"},
    {SUM_GUESS_BUTTON_TEXT + 5, BIG5_CALL "\xA4\xAD"},
    {SUM_GUESS_BUTTON_TEXT + 6, BIG5_CALL "\xA4\xBB"},
    {SUM_GUESS_BUTTON_TEXT + 7, BIG5_CALL "\xA4\x43"},
    {SUM_GUESS_BUTTON_TEXT + 8, BIG5_CALL "\xA4\x4B"},
    {SUM_GUESS_BUTTON_TEXT + 9, BIG5_CALL "\xA4\x45"},
    {SUM_GUESS_BUTTON_TEXT + 10, BIG5_CALL "\xA4\x51"},
    {SUM_GUESS_BUTTON_TEXT + SUM_GUESS_LEAVE, BIG5_LEAVE},
};
static_assert(RECIPE_QUIT_TEXT == PICK_BACK_TEXT, "one word for the back and quit cells");
static_assert(SUM_GUESS_LEAVE == 11 && SUM_GUESS_BUTTONS == 12, "the calls 0..10, then leave");

// The protagonist's name (person 0), the family name after the name entry's first part, and the
// whole name at its end.
constexpr TextName NAMES[] = {
    {DASH_NAME_TEXT, "`a`b"},
    {NAME_SHOWN_FAMILY, "\xA4\xE5\xA6\x72"
                        "317\xA1\x47`a"},
    {NAME_SHOWN_WHOLE, "\xA4\xE5\xA6\x72"
                       "318\xA1\x47`a`b"},
};

#undef BIG5_YES
#undef BIG5_NO
#undef BIG5_LOAD
#undef BIG5_SAVE
#undef BIG5_QUIT
#undef BIG5_NEW_GAME
#undef BIG5_LEAVE
#undef BIG5_DEAL
#undef BIG5_BACK
#undef BIG5_ASKS
#undef BIG5_CALL

const std::string TEXT_WORD = "\xA4\xE5\xA6\x72"; // "文字": text

std::string size_markup(s32 pixels) {
    return "$S" + std::string{char('0' + pixels / 10), char('0' + pixels % 10)};
}

bool holds(const TextPlace& p, s32 id) {
    return id >= p.first && id <= p.last;
}

} // namespace

std::span<const TextPlace> text_print_places() {
    return PLACES;
}

std::span<const TextPrintCall> text_print_calls() {
    return CALLS;
}

std::span<const TextPrinter> text_printers() {
    return PRINTERS;
}

std::span<const TextWord> text_words() {
    return WORDS;
}

std::span<const TextName> text_name_texts() {
    return NAMES;
}

s32 text_placeholder_width(const std::string& text, s32 size) {
    s32 width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const u8 b = u8(text[i]);
        if (b == '$' && i + 3 < text.size() && text[i + 1] == 'S') {
            size = (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
            i += 3;
        } else if (b == TEXT_ESCAPE) {
            width += TEXT_NAME_ESCAPE_CHARS * size;
            ++i;
        } else {
            width += size;
            if (text_is_lead(b)) ++i;
        }
    }
    return width;
}

s32 text_placeholder_lead(const std::string& text, s32 size) {
    s32 lead = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 3 < text.size() && text[i + 1] == 'S') {
            size = (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
            i += 3;
        } else if (text[i] == ' ') {
            lead += size;
        } else {
            break;
        }
    }
    return lead;
}

s32 text_placeholder_tallest(const std::string& text, s32 size) {
    s32 tallest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const u8 b = u8(text[i]);
        if (b == '$' && i + 3 < text.size() && text[i + 1] == 'S') {
            size = (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
            i += 3;
        } else {
            tallest = std::max(tallest, size);
            if (text_is_lead(b) || b == TEXT_ESCAPE) ++i;
        }
    }
    return tallest;
}

std::string text_placeholder_form(s32 id) {
    for (const TextName& n : NAMES)
        if (n.id == id) return n.text;
    std::string word;
    for (const TextWord& w : WORDS)
        if (w.id == id) word = w.word;
    const std::string digits = std::to_string(id);
    const s32 n = s32(digits.size());

    std::vector<const TextPlace*> places;
    for (const TextPlace& p : PLACES)
        if (holds(p, id)) places.push_back(&p);
    if (places.empty()) return (word.empty() ? TEXT_WORD : word) + digits;
    // Size markup only where every place prints the id in one size, which it then sets back.
    const s32 size = places.front()->size;
    const bool one_size = std::all_of(places.begin(), places.end(), [size](const TextPlace* p) {
        return p->only_size && p->size == size;
    });
    const auto fits = [&places](const std::string& text) {
        return std::all_of(places.begin(), places.end(), [&text](const TextPlace* p) {
            return text_placeholder_width(text, p->size) <= p->room &&
                   text_placeholder_lead(text, p->size) >= p->lead &&
                   (p->across == 0 || text_placeholder_tallest(text, p->size) <= p->across);
        });
    };
    // Blanks in the size of the places, enough to clear every place's blank start.
    s32 blanks = 0;
    for (const TextPlace* p : places) blanks = std::max(blanks, (p->lead + p->size - 1) / p->size);
    const std::string blank(size_t(blanks), ' ');
    // The glyph sizes below 24 that the scaler draws (20 would draw 8-pixel glyphs 20 apart).
    const auto smaller = [&](const std::string& lead, const std::string& shown) {
        std::vector<std::string> forms;
        if (one_size)
            for (const s32 s : {16, 12, 8})
                if (s < size)
                    forms.push_back(blank + lead + size_markup(s) + shown + size_markup(size));
        return forms;
    };

    std::vector<std::string> forms;
    if (!word.empty()) {
        forms.push_back(blank + word + digits);
        for (std::string& f : smaller(word, digits)) forms.push_back(std::move(f));
        forms.push_back(blank + word);
    } else {
        forms.push_back(blank + TEXT_WORD + digits);
        forms.push_back(blank + digits);
        for (std::string& f : smaller("", digits)) forms.push_back(std::move(f));
        // Not even that: the id's last digits that fit, in the smallest type where the size can
        // be set back, else in the size of each place.
        s32 fit = n;
        for (const TextPlace* p : places)
            fit = std::min(fit, (p->room - blanks * p->size) / (one_size ? 8 : p->size));
        const std::string last = digits.substr(size_t(n - std::clamp(fit, 1, n)));
        forms.push_back(blank + (one_size ? size_markup(8) + last + size_markup(size) : last));
    }
    for (const std::string& f : forms)
        if (fits(f)) return f;
    return forms.back();
}
