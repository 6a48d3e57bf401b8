// The character and system screen: the status page (portrait aura, title, name, vitals, money,
// equipment, mp, values and the clock panel), the row of five tabs that opens the four pages of
// game/info_pages.h, and, when opened from a map while the player's countdown is off, the load,
// save and quit buttons of the system menu.
//
// Opened from a map (the player object's click script) with from_hub 0, from the calendar hub's
// command 40 with from_hub 1. The screen changes the game only through item use, the two requests
// below, the title shown (`dashboard_title`), a load and quitting.
#pragma once
#include "engine/types.h"
#include "game/game_run.h"

// The screen's words (`info_running`, the tabs, the requests, the aura) are `game_run`'s
// (game/game_run.h).

// Pages of `info_tabs_click`.
constexpr s32 INFO_PAGE_ITEMS = 1;
constexpr s32 INFO_PAGE_ALBUM = 2;
constexpr s32 INFO_PAGE_ARTS = 3;
constexpr s32 INFO_PAGE_PEOPLE = 4;

// Pictures and texts of the status page.
constexpr s32 INFO_STATUS_IMAGE = 900;
constexpr s32 INFO_HP_COLUMN = 800, INFO_STAMINA_COLUMN = 801;
constexpr s32 INFO_AURA_FRAMES = 7;
constexpr s32 INFO_LOAD_IMAGE = 888, INFO_SAVE_IMAGE = 890, INFO_QUIT_IMAGE = 893; // + 1 hovered
constexpr s32 INFO_QUIT_PANEL = 895;
constexpr s32 INFO_DIAL_IMAGE = 971; // + dial step 0..23
constexpr s32 INFO_DIAL_STEPS = 24;
constexpr s32 INFO_CLOCK_LABELS = 6;

// The system menu's hover captions (load, save, quit), each printed over the status page while
// the pointer is on its button: the load and save captions at y 398, the quit caption at (233,
// 448) left of the quit button's picture. Beside them: the vitals' label column at x 205, the
// right-hand values' columns from x 506 on.
constexpr s32 INFO_CAPTION_LOAD = 711, INFO_CAPTION_SAVE = 712, INFO_CAPTION_QUIT = 713;
constexpr s32 INFO_LOAD_CAPTION_X = 162, INFO_SAVE_CAPTION_X = 459, INFO_CAPTION_Y = 398;
constexpr s32 INFO_QUIT_CAPTION_X = 233, INFO_QUIT_CAPTION_Y = 448;
constexpr s32 INFO_QUIT_BUTTON_X = 302;
constexpr s32 INFO_VITALS_LABEL_X = 205;
// The vitals' label column (text 509) runs down from y 394 toward the load button's picture at
// y 415; the stamina figure's column (8-pixel digits) at x 239 reaches down to the quit caption's
// line.
constexpr s32 INFO_VITALS_LABEL_Y = 394;
constexpr s32 INFO_LOAD_BUTTON_X = 151, INFO_LOAD_BUTTON_Y = 415;
constexpr s32 INFO_STAMINA_FIGURE_X = 239, INFO_STAMINA_FIGURE_Y = 423;
constexpr s32 INFO_RIGHT_VALUES_X = 506;
// The quit confirmation over panel 895: the question at (234, 330), the two answers at the left
// edges of their boxes (y 330..346): yes (quit) x 330..346, no x 362..394.
constexpr s32 INFO_QUIT_ASK = 714, INFO_QUIT_YES = 715, INFO_QUIT_NO = 716;
constexpr s32 INFO_QUIT_ASK_X = 234, INFO_QUIT_ANSWER_Y = 330;
constexpr s32 INFO_QUIT_YES_X0 = 330, INFO_QUIT_YES_X1 = 346;
constexpr s32 INFO_QUIT_NO_X0 = 362, INFO_QUIT_NO_X1 = 394;

// One tab of the row: the hover and click range (y 36..92), its plain and highlighted pictures
// and its caption (the close tab's caption while a page is open is INFO_CLOSE_CAPTION_PAGE).
struct InfoTab {
    s32 x0, x1;
    s32 plain, plain_x, plain_y;
    s32 lit, lit_x, lit_y;
    s32 caption, caption_x, caption_y;
};
constexpr s32 INFO_TABS = 5; // items, album, arts, acquaintances, close
constexpr s32 INFO_TAB_CLOSE = 4;
constexpr s32 INFO_TAB_Y0 = 36, INFO_TAB_Y1 = 92;
constexpr s32 INFO_CLOSE_CAPTION_PAGE = 590, INFO_CLOSE_CAPTION_PAGE_X = 606,
              INFO_CLOSE_CAPTION_PAGE_Y = 10;
extern const InfoTab INFO_TAB_ROW[INFO_TABS];

// The tab under (x, y), 0..4, or -1.
s32 info_tab_at(s32 x, s32 y);

// The dial step of the clock panel for hour h and minute m: 2h + m / 30 - 10 for 5..16 (day
// half), 2h + m / 30 - 34 for 17..23 and 2h + m / 30 + 14 for 0..4 (night half); -1 for an hour
// outside 0..23.
s32 info_clock_step(s32 hour, s32 minute);
// The label of the clock panel drawn lit: label c / 4 of the half that the hour falls in (day
// half 3303..3308, night half 3309, 3310, 3311, 3300, 3301, 3302); -1 for an hour outside 0..23.
s32 info_clock_lit_label(s32 hour, s32 minute);

// Opens the screen and, after it, carries out a load chosen on its load page: fade out, load;
// only when the load succeeded, slots 0 and 1 put the player back on the saved map and fade in,
// slots 2 and 3 end the running field loop.
void info_screen(s32 from_hub);
// The screen's loop: the status page each pass, its clicks, the page whose tab is set.
void info_screen_loop(s32 from_hub);
// Draws the status page (no present).
void info_page_status(s32 from_hub);
// Draws the clock panel: the date after calendar turn 234, the dial and its six labels.
void info_page_clock();
// Draws the tab row, the tab under the pointer highlighted with its caption.
void info_tabs_draw();
// A left click on the tab row while `page` is open (reads click_x, click_y): 1 when the page must
// end, else 0.
s32 info_tabs_click(s32 page);
