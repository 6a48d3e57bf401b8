#include "game/game_start.h"

#include "data/battle_tables.h"
#include "data/item_tables.h"
#include "data/items.h"
#include "data/roster.h"
#include "data/schedule.h"
#include "data/shops.h"
#include "data/timetables.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/math.h"
#include "engine/mssw.h"
#include "engine/name_entry.h"
#include "engine/rect.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/transcript.h"
#include "engine/world/creators.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world/zone.h"
#include "game/activity.h"
#include "game/companion_visit.h"
#include "game/hub.h"
#include "game/info_screen.h"
#include "game/launch.h"
#include "game/market.h"
#include "game/meal.h"
#include "game/open_world.h"
#include "game/pick_screens.h"
#include "game/player.h"
#include "game/save.h"
#include "game/shop.h"
#include "game/slot_list.h"
#include "game/state.h"
#include "game/world_populate.h"

#include <cstring>

namespace {

// The screens and the open world's start that the game core builds, for the hub and the scripts.
constexpr LaunchRow GAME_LAUNCHES[] = {
    {SCREEN_ACTIVITY, launch_entry<activity_run>},
    {SCREEN_INFO, launch_entry<info_screen>},
    {SCREEN_MARKET, launch_entry<market_visit>},
    {SCREEN_COMPANION_VISIT, launch_entry<companion_visit_screen>},
    {SCREEN_MEAL, launch_entry<meal_screen>},
    {SCREEN_SHOP_BUY, launch_entry<shop_buy>},
    {SCREEN_SHOP_SELL, launch_entry<shop_sell>},
    {GAME_ART_PRACTICE, launch_entry<art_practice>},
    {EPISODE_OPEN_WORLD, launch_entry<open_world_start>},
};

} // namespace

void game_register_launches() {
    launch_install(GAME_LAUNCHES, "game");
}

void game_register() {
    game_register_launches();
}

GameSeams::GameSeams()
    : start(game_start_seam, game_start), needs(start_needs_seam, title_archive_needs),
      hub(hub_main_seam, [] { hub_main(); }),
      clear_save_index(hub_clear_save_index_seam, save_index_clear),
      look_for_save_index(hub_save_index_look_seam, save_index_look) {}

void game_tables_init() {
    init_npc_timetables();
    init_battle_tables();
    init_item_tables();
}

void game_new_world() {
    world_populate();
    init_item_master();
    init_player();
    init_roster();
    init_shop_stock();
    init_hub_state();
    make_player(10, 0, 1798, 132, 3);
    attr_set(0, ATTR_CLICK, 0);
    attr_set(0, ATTR_TIMER_ON, 1);
    attr_set(0, ATTR_TIMER, 6);
    attr_set(0, ATTR_VAR_A, 0);
}

namespace {

constexpr s32 TITLE_MUSIC = 10076;
constexpr s32 TITLE_PICTURE = GAME_TITLE_PICTURE;

// What the title draws besides the engine's needs: its pictures and the menu's panel.
constexpr ArchiveNeed TITLE_NEEDS[] = {
    {ARC_IMAGE_BASE + TITLE_PICTURE, GAME_TITLE_PICTURES, false, "one of the title's pictures"},
    {ARC_IMAGE_BASE + SLOT_PANEL_IMAGE, 1, false, "the title menu's panel"},
};

// The two rows of the title menu's first page.
constexpr s32 TITLE_ROW_NEW = 223;
constexpr s32 TITLE_ROW_LOAD = 273;

void title_text_setup() {
    text_style(2);
    text_size(16);
    text_colour(0, 0, 15);
}

bool title_row_over(s32 x, s32 y, s32 row, s32 left) {
    return x >= left && x <= 447 && y >= row - 2 && y <= row + 18;
}

void title_row_draw(s32 row, s32 text_id, const SlotInput& in) {
    if (title_row_over(in.px, in.py, row, 190))
        text_colour(25, 5, 0);
    else
        text_colour(0, 0, 15);
    print_text_seen(191, row, text_id);
}

// The first page: 0 for a new game, 1 for the load page.
s32 title_first_page() {
    for (;;) {
        const SlotInput in = slot_input_read();
        draw_image(SLOT_PANEL_X, SLOT_PANEL_Y, SLOT_PANEL_IMAGE, 0);
        title_row_draw(TITLE_ROW_NEW, TITLE_NEW_TEXT, in);
        title_row_draw(TITLE_ROW_LOAD, TITLE_LOAD_TEXT, in);
        screen_present();
        if (in.buttons == 1) {
            mouse_buttons = 0;
            if (title_row_over(in.x, in.y, TITLE_ROW_NEW, 191)) return 0;
            if (title_row_over(in.x, in.y, TITLE_ROW_LOAD, 191)) return 1;
        }
    }
}

// One name strip: darkened under its text.
void name_strip(s32 x, s32 y, s32 w, s32 text_id) {
    box_blend(x, y, w, 24, 0, 6);
    print_text(x, y, text_id);
}

void name_text_setup() {
    text_size(24);
    text_colour(31, 31, 31);
    text_style(2);
}

} // namespace

std::span<const ArchiveNeed> title_archive_needs() {
    return TITLE_NEEDS;
}

void game_start() {
    game_tables_init();
    mssw_sfx_volume = 71;
    mssw_music_volume = 63;
    if (title_load_menu() != 0) return;
    new_game_name_entry();
    game_new_world();
}

s32 title_load_menu() {
    title_text_setup();
    // A save that the last run did not finish is finished first, so that the index found here
    // names what the images hold.
    save_index_recover();
    // Only an index that is not there means a first start: one that could not be looked at may
    // list games, which a new game's saves would drop from the list if it were taken for none.
    if (hub_save_index_found() == SaveIndexFound::Absent) return 0;
    mssw_play_music(TITLE_MUSIC, 0);
    const s32 picture = TITLE_PICTURE + rand_below(GAME_TITLE_PICTURES);
    draw_image(0, 0, picture, 0);
    for (;;) {
        if (title_first_page() == 0) {
            // A new game keeps the slots already on disk listed: every save rewrites the whole
            // index from memory, so the index must be the file's, not an empty one.
            save_index_for_new_game();
            return 0;
        }
        // The load page. An index that cannot be read, or that lists no used slot, would leave a
        // list with no row and no way out; the first page stays instead, after saying that the
        // index could not be read.
        const SaveList list = save_list_read();
        if (list == SaveList::Unreadable) {
            say_center(SAVE_INDEX_NAME);
            say_center("Load Error!!!");
            // The click that closed the messages is no choice of the first page.
            mouse_buttons = 0;
            click_kind = 0;
            title_text_setup();
            draw_image(0, 0, picture, 0);
            continue;
        }
        if (list == SaveList::None || !slot_list_any_used()) {
            save_index_clear();
            continue;
        }
        title_text_setup();
        draw_image(0, 0, picture, 0);
        s32 pick = -1;
        do {
            pick = slot_list_pick({.restore_screen = false, .can_close = false});
        } while (!slot_confirm(pick));
        mouse_buttons = 0;
        click_kind = 0;
        cursor_show();
        if (slot_load_and_place(pick, {.fade = SlotLoadFade::none, .click_spent = true}))
            return pick + 1;
        // Nothing was loaded and no game is set up: never go on to the hub from here. The list
        // has no way back, so a list whose every slot fails would hold the player for good: the
        // first page comes back instead, with its new game. The click that closed the messages
        // is spent (by the load), and the title picture covers them again.
        title_text_setup();
        draw_image(0, 0, picture, 0);
    }
}

// One screen of the name entry: the title picture, the first strip with `first`, and, when
// `second` is given, the second strip with it in yellow; presented.
static void name_screen(s32 picture, s32 first, s32 second) {
    draw_image(0, 0, picture, 0);
    name_text_setup();
    name_strip(140, 228, 336, first);
    if (second > 0) {
        text_colour(31, 31, 0);
        name_strip(116, 258, 384, second);
    }
    screen_present();
}

void new_game_name_entry() {
    mssw_play_music(TITLE_MUSIC, 0);
    const s32 picture = TITLE_PICTURE + rand_below(GAME_TITLE_PICTURES);

    name_screen(picture, NAME_ASK_FAMILY, 0);
    name_entry(NAME_PART_CHARS);
    name_store(0);
    mouse_buttons = 0;

    name_screen(picture, NAME_SHOWN_FAMILY, NAME_ASK_GIVEN);
    name_entry(NAME_PART_CHARS);
    name_store(1);
    mouse_buttons = 0;

    name_screen(picture, NAME_SHOWN_FAMILY, NAME_SHOWN_WHOLE);
    mouse_buttons = 0;
    wait_ms(1000);
    mouse_buttons = 0;
}
