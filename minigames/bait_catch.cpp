// The bait catch game.
#include "minigames/bait_catch.h"

#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/math.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/world/staging.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/player.h"
#include "minigames/minigames_run.h"

#include <algorithm>

// Plays one game on the shared state `st`, from listing the held rods and baits to handing over
// the catches. The main loop makes one pass per frame and picks its handler by `st.phase`: the two
// choosers, walking and casting, waiting for the bite, then the fight. Gauge, cast, bite, picture
// and loss run their own loops inside a pass, while the time bar keeps counting. A cast fixes what
// will bite, the bite sets up the fight, and each fight ends in `land` or `lose`, which both spend
// a bait. Score and growth are booked at once; items wait in `st.catches` until the loop has
// ended.
const BaitKind BAIT_KIND_TABLE[BAIT_KINDS] = {
    {3500, 300, 1883, 6840}, {1000, 30, 1841, 6841},  {1000, 30, 1842, 6842},
    {4000, 400, 1843, 6843}, {2500, 100, 1844, 6844}, {800, 30, 1845, 6845},
    {1500, 30, 1846, 6846},
};

// A cast of depth 19 from a column puts the hook exactly at that column's value; shallower casts
// fall proportionally between it and y 224.
const s32 BAIT_BANK_BOTTOM[BAIT_COLUMNS] = {188, 172, 155, 140, 140, 140, 140, 130, 125,
                                            125, 113, 113, 99,  99,  99,  99,  99,  99};

namespace {

constexpr s32 IMG_CAST_PLAYER = 25100, IMG_PLAYER = 25102, IMG_CAST_FLOAT = 25109,
              IMG_FLOAT = 25114, IMG_BITE_FLOAT = 25118, IMG_FIGHT_WATER = 25122,
              IMG_REEL_LINE = 25126, IMG_SLACK_LINE = 25129, IMG_GAUGE = 25131,
              IMG_GAUGE_SEGMENT = 25151, IMG_CHOOSER = 25152, IMG_ROD_LIT = 25153,
              IMG_BAIT_LIT = 25154, IMG_CAST = 25155, IMG_CAST_LIT = 25156, IMG_FISH_SLACK = 25401,
              IMG_FISH_REEL = 25404, IMG_FISH_PICTURE = 25407, IMG_BAR = 25009,
              IMG_BAR_COLUMN = 25010;
// Stride between the image sets of two kinds. Slack, reel and picture images start at 25401, 25404
// and 25407 for kind 0, so the picture of kind 2 starts at 25427.
constexpr s32 FISH_IMAGES_PER_KIND = 10;

constexpr s32 TXT_READY = 10413, TXT_READY_2 = 530, TXT_READY_3 = 531, TXT_READY_4 = 10694,
              TXT_LINE_OUT = 10414, TXT_LINE_OUT_2 = 532, TXT_CHOOSE_ROD = 10692,
              TXT_CHOOSE_BAIT = 10693, TXT_BITE = 10415, TXT_FIGHT = 10732, TXT_FIGHT_LONG = 10417,
              TXT_LANDED = 10421, TXT_BROKE = 10418, TXT_AWAY = 10419, TXT_TOO_LONG = 10420,
              TXT_END = 10969, TXT_END_NO_BAIT = 11511;
constexpr s32 TXT_TIME = 540, TXT_SKILL = 10688, TXT_ROD = 10689, TXT_BAIT = 10690,
              TXT_COUNT_OPEN = 548, TXT_COUNT_CLOSE = 549, TXT_SIDE = 10693, TXT_CATCHES = 10691,
              TXT_CAUGHT = 10687, TXT_ROD_NAME = 7230, TXT_EXTRA_BAIT_NAME = 6880;
constexpr s32 SND_SWING = 550, SND_SPLASH = 551, SND_LANDED = 553;

constexpr s32 PLAYER_Y = 330;
// The limits are tested before a step, so the player can end one step past them: from 320 in steps
// of 2 he reaches 438 on the right and 168 on the left. Both still fall in the bank's columns, 17
// and 0.
constexpr s32 WALK_STEP = 2, WALK_RIGHT_LAST = 437, WALK_LEFT_LAST = 170;
constexpr s32 BANK_X = 160, BANK_COLUMN_W = 16, HOOK_BASE_Y = 224, DEPTH_SCALE = 19;
// The ledge of column 6: a hook point between its edges settles on the nearer one.
constexpr s32 LEDGE_COLUMN = 6, LEDGE_ABOVE = 186, LEDGE_BELOW = 218, LEDGE_TOP = 187,
              LEDGE_BOTTOM = 217, LEDGE_SPLIT = 203;
// Counted in passes of at least 25 ms, so a draw near 500 means a wait of 12.5 s or more.
constexpr s32 BITE_DRAW = 500;
constexpr s32 FIGHT_SLOW_SECONDS = 31, FIGHT_LIMIT_SECONDS = 50;
constexpr s32 LANDED_Y = 41;
constexpr s32 END_MARK_X = 441, END_MARK_Y = 419;

// One state serves every helper here and keeps its values after the game returns, until the next
// game resets it.
BaitState& st = minigames_run.bait_state;

s32 draw(s32 n) {
    return random_draw(n, BAIT_CATCH_DRAW);
}

const BaitKind& hooked_kind() {
    // The clamp keeps the lookup inside the table when nothing is hooked (-1); kind 0 is then
    // returned.
    return BAIT_KIND_TABLE[std::clamp(st.hooked, 0, BAIT_KINDS - 1)];
}

s32 tool() {
    // Gives the rod's tool number, not its place in the list: items 2230 and 2234 held give 0 and
    // 4. An empty list also gives 0.
    return st.rod_count > 0 ? st.rods[std::clamp(st.rod, 0, st.rod_count - 1)] : 0;
}

bool at_hub() {
    return player_record.area == AREA_HUB;
}

// The rods and baits held, in inventory order; an item met twice is listed once (the spending
// takes from its first entry).
void build_lists() {
    st.rod_count = 0;
    st.bait_count = 0;
    for (const InventoryEntry& e : player_record.inventory) {
        // A negative item ends the inventory, so entries behind it are not looked at.
        if (e.item < 0) break;
        const s32 r = e.item - BAIT_ROD_ITEM, b = e.item - BAIT_BAIT_ITEM;
        if (r >= 0 && r < BAIT_RODS && st.rod_count < BAIT_RODS &&
            std::find(st.rods, st.rods + st.rod_count, r) == st.rods + st.rod_count)
            st.rods[st.rod_count++] = r;
        if (b >= 0 && b < BAIT_BAIT_ITEMS && st.bait_count < BAIT_BAITS &&
            std::none_of(st.baits, st.baits + st.bait_count,
                         [b](const BaitEntry& x) { return x.kind == b; }))
            st.baits[st.bait_count++] = {b, e.count};
    }
    // Needs `st.variant` set beforehand. The nine ordinary baits leave one of the ten places free,
    // so the extra bait still fits when every other kind is held.
    if (st.variant != BAIT_EXTRA_KIND || st.bait_count >= BAIT_BAITS) return;
    for (const InventoryEntry& e : player_record.inventory) {
        if (e.item < 0) break;
        if (e.item == BAIT_EXTRA_ITEM && e.count > 0) {
            st.baits[st.bait_count++] = {BAIT_EXTRA_KIND, e.count};
            return;
        }
    }
}

s32 bait_name(s32 kind) {
    // The extra kind needs its own text because its number, 9, lies outside the run of names for
    // kinds 0 to 8.
    return kind == BAIT_EXTRA_KIND ? TXT_EXTRA_BAIT_NAME : BAIT_BAIT_NAME_TEXT + kind;
}

void line_style() {
    text_size(24);
    text_style(2);
    text_colour(0, 0, 0);
}

void draw_bar() {
    draw_image(488, 29, IMG_BAR, 0);
    // Draws 101 columns at step 0, one at step 100 and none beyond that, which happens while a
    // fight outlasts the bar.
    for (s32 i = BAIT_LAST_STEP - st.t; i >= 0; --i) draw_image(498 + i, 40, IMG_BAR_COLUMN, 0);
}

// The status columns, top to bottom: skill, rod, bait and its count, and the catches so far.
void draw_status() {
    text_size(16);
    text_style(1);
    text_colour(31, 31, 31);
    print_text_vertical(469, 29, TXT_TIME);
    text_colour(31, 31, 9);
    print_text_vertical(584, 63, TXT_SKILL);
    print_number_vertical_seen(584, 143, growth_value(BAIT_SKILL), 3);
    text_colour(31, 31, 31);
    print_text_vertical(555, 63, TXT_ROD);
    print_text_vertical_seen(555, 143, TXT_ROD_NAME + tool());
    print_text_vertical(535, 63, TXT_BAIT);
    // The list can be empty here: the loss frames and the final screen are drawn after the last
    // bait has been spent.
    if (st.bait_count > 0) {
        const BaitEntry& b = st.baits[std::clamp(st.bait, 0, st.bait_count - 1)];
        print_text_vertical_seen(535, 143, bait_name(b.kind));
        print_text_vertical(535, 223, TXT_COUNT_OPEN);
        print_number_vertical(535, 239, b.count, 2);
        print_text_vertical(535, 271, TXT_COUNT_CLOSE);
    }
    print_text_vertical(468, 171, TXT_SIDE);
    print_text_vertical(120, 7, TXT_CATCHES);
    // Counts only the kinds already caught, so the columns close up: with kinds 1 and 4 caught
    // they stand at x 100 and 84.
    s32 j = 0;
    for (s32 k = 0; k < BAIT_KINDS; ++k) {
        if (st.catches[k] == 0) continue;
        const s32 x = 100 - 16 * j++;
        print_text_vertical_seen(x, 7, BAIT_KIND_TABLE[k].name_text);
        print_text_vertical(x, 87, TXT_CAUGHT);
        print_number_vertical_seen(x, 103, st.catches[k], 3);
    }
}

void draw_gauge(s32 segments) {
    draw_image(485, 69, IMG_GAUGE, 0);
    // Image numbers fall as the segments climb. The full gauge of 20 ends at image 25132, right
    // above the gauge's own 25131, so a larger count would draw wrong images.
    for (s32 j = 0; j < segments; ++j) draw_image(490, 226 - 8 * j, IMG_GAUGE_SEGMENT - j, 0);
}

void draw_phase_texts() {
    switch (st.phase) {
    case BAIT_READY:
        text_reveal_limit = 0;
        print_text_seen(88, 340, TXT_READY);
        print_text(88, 365, TXT_READY_2);
        print_text(88, 390, TXT_READY_3);
        print_text(88, 415, TXT_READY_4);
        break;
    case BAIT_LINE_OUT:
        print_text_seen(88, 342, TXT_LINE_OUT);
        print_text(88, 372, TXT_LINE_OUT_2);
        break;
    case BAIT_CHOOSE_ROD:
        print_text_seen(BOTTOM_LINE_X, BOTTOM_LINE_Y, TXT_CHOOSE_ROD);
        break;
    case BAIT_CHOOSE_BAIT:
        print_text_seen(BOTTOM_LINE_X, BOTTOM_LINE_Y, TXT_CHOOSE_BAIT);
        break;
    default:
        break;
    }
}

// The screen of phases -2..1. `line` >= 0 replaces the phase's texts with one bottom line; the
// player is drawn as `player_image`, and `float_image` (>= 0) at the hook point.
void draw_common(s32 line, s32 player_image, s32 float_image) {
    draw_image(0, 0, BAIT_BACKDROP_IMAGE, 0);
    frame_player_portrait(false);
    frame_draw_quit();
    draw_bar();
    // Buttons light up in the ready phase alone, since that is where clicks on them are answered.
    // The rod and bait tests below must match those in `ready`.
    const bool ready = st.phase == BAIT_READY;
    const bool cast_lit = ready && frame_box_has(BAIT_CAST_BOX, pointer_x, pointer_y);
    draw_image(467, 241, cast_lit ? IMG_CAST_LIT : IMG_CAST, 0);
    draw_gauge(st.depth);
    if (ready && st.rod_count > 1 && frame_box_has(BAIT_ROD_BOX, pointer_x, pointer_y))
        draw_image(90, 193, IMG_ROD_LIT, 0);
    if (ready && st.bait_count > 1 && frame_box_has(BAIT_BAIT_BOX, pointer_x, pointer_y))
        draw_image(91, 258, IMG_BAIT_LIT, 0);
    line_style();
    if (line >= 0)
        print_text_seen(BOTTOM_LINE_X, BOTTOM_LINE_Y, line);
    else
        draw_phase_texts();
    draw_status();
    draw_image(BAIT_WATER_X, BAIT_FAR_BANK_Y, BAIT_FAR_BANK_IMAGE, 0);
    draw_image(BAIT_WATER_X, BAIT_WATER_Y, BAIT_WATER_IMAGE + st.water / 20, 0);
    // The counter moves once per drawn frame and each water image stays for 20 of them. The fight
    // and the loss frames carry on the same counter, so the water does not jump between screens.
    st.water = (st.water + 1) % 80;
    draw_image(st.player_x, PLAYER_Y, player_image, 0);
    if (float_image >= 0) draw_image(st.hook_x - 12, st.hook_y - 16, float_image, 0);
}

// The frame of a fight over what the fight drew of the water: backdrop, portrait, line, bar and
// status.
void draw_fight_frame(s32 line) {
    draw_image(0, 0, BAIT_BACKDROP_IMAGE, 0);
    frame_player_portrait(false);
    line_style();
    print_text_seen(BOTTOM_LINE_X, BOTTOM_LINE_Y, line);
    draw_bar();
    draw_status();
}

s32 chooser_count() {
    // Every phase other than the rod choice counts as the bait choice, so the chooser helpers are
    // meaningful in phases -2 and -1 only.
    return st.phase == BAIT_CHOOSE_ROD ? st.rod_count : st.bait_count;
}

s32 chooser_name(s32 i) {
    return st.phase == BAIT_CHOOSE_ROD ? TXT_ROD_NAME + st.rods[i] : bait_name(st.baits[i].kind);
}

void draw_chooser() {
    draw_image(FRAME_CHOOSER_X, FRAME_CHOOSER_Y, IMG_CHOOSER, 0);
    text_size(16);
    text_style(1);
    for (s32 i = 0; i < chooser_count(); ++i) {
        // `choose` tests clicks against the same boxes, so the name shown in red is the one a
        // click takes.
        const FrameBox b = frame_chooser_box(i);
        if (frame_box_has(b, pointer_x, pointer_y))
            text_colour(31, 3, 0);
        else
            text_colour(0, 0, 0);
        print_text_vertical_seen(b.x0, b.y0, chooser_name(i));
    }
}

// Phases -2 and -1: a single entry is taken at once, else a click on a name takes it.
void choose() {
    const s32 n = chooser_count();
    // With one entry the pick needs no click. An empty list would never yield a pick, which is why
    // the game refuses to start without a rod and a bait.
    s32 pick = n == 1 ? 0 : -1;
    s32 x = 0, y = 0;
    if (n > 1 && frame_take_click(&x, &y))
        for (s32 i = 0; i < n; ++i)
            if (frame_box_has(frame_chooser_box(i), x, y)) pick = i;
    if (pick < 0) return;
    if (st.phase == BAIT_CHOOSE_ROD) {
        st.rod = pick;
        // Choosing a rod leads on to the bait choice even when the player came from the rod
        // button; a single bait is then taken on the next pass.
        st.phase = BAIT_CHOOSE_BAIT;
    } else {
        st.bait = pick;
        st.phase = BAIT_READY;
        st.depth = 0;
    }
}

// The strength gauge: 39 steps up and down; a click stops it at the depth shown.
s32 run_gauge() {
    st.screen = BaitScreen::Gauge;
    s32 depth = 0;
    for (s32 i = 0; i < BAIT_GAUGE_STEPS; ++i) {
        timer2_start();
        st.gauge_step = i;
        // Climbs from 1 to 20 over steps 0 to 19, then falls from 19 at step 20 to 1 at step 38.
        // The whole sweep takes about 0.6 s, and without a click the depth stays 0.
        const s32 shown = i < 20 ? i + 1 : BAIT_GAUGE_STEPS - i;
        draw_gauge(shown);
        screen_present();
        bool clicked = false;
        // The click is polled at least once per step, even when drawing has already used up the 15
        // ms.
        do clicked = frame_take_click(nullptr, nullptr) != 0;
        while (!clicked && timer2_elapsed() < BAIT_GAUGE_STEP_MS);
        if (clicked) {
            // A click on the very first step counts as depth 0, although one segment is shown.
            depth = i == 0 ? 0 : shown;
            break;
        }
    }
    st.gauge_step = -1;
    return depth;
}

void cast() {
    // Depth and hook point must be settled before the animation: its frames draw the gauge from
    // the one and the float at the other.
    st.depth = run_gauge();
    bait_hook_point(st.player_x, st.depth, &st.hook_x, &st.hook_y);
    st.screen = BaitScreen::Cast;
    for (s32 f = 0; f < 3; ++f) {
        draw_common(TXT_READY, IMG_CAST_PLAYER + f, -1);
        if (f == 1) mssw_play_sound(SND_SWING, 1);
        screen_present();
        wait_ms(200);
    }
    for (s32 f = 0; f < 5; ++f) {
        draw_common(TXT_READY, IMG_PLAYER, IMG_CAST_FLOAT + f);
        if (f == 3) mssw_play_sound(SND_SPLASH, 1);
        screen_present();
        wait_ms(200);
    }
    st.screen = BaitScreen::Play;
    st.phase = BAIT_LINE_OUT;
    // Zone, skill and bait are judged once, here; nothing during the wait changes what bites.
    st.zone = bait_zone_at(st.hook_x, st.hook_y);
    const s32 bait_kind = st.bait_count > 0 ? st.baits[st.bait].kind : -1;
    st.hooked = bait_kind_for(st.zone, growth_value(BAIT_SKILL), bait_kind, st.variant);
    // With nothing to bite no draw is made, and the line stays out until it is reeled in or the
    // time ends.
    st.bite = st.hooked >= 0 ? draw(BITE_DRAW) : 0;
}

void ready() {
    // Walks one step per pass while the right button is down, towards the x of the click.
    if (mouse_buttons & 2) {
        const s32 to = click_x;
        if (to > st.player_x && st.player_x <= WALK_RIGHT_LAST)
            st.player_x += WALK_STEP;
        else if (to < st.player_x && st.player_x >= WALK_LEFT_LAST)
            st.player_x -= WALK_STEP;
    }
    s32 x = 0, y = 0;
    if (!frame_take_click(&x, &y)) return;
    if (frame_box_has(QUIT_BOX, x, y))
        st.end = BAIT_END_QUIT;
    else if (frame_box_has(BAIT_ROD_BOX, x, y) && st.rod_count > 1)
        st.phase = BAIT_CHOOSE_ROD;
    else if (frame_box_has(BAIT_BAIT_BOX, x, y) && st.bait_count > 1)
        st.phase = BAIT_CHOOSE_BAIT;
    else if (frame_box_has(BAIT_CAST_BOX, x, y))
        cast();
}

void start_fight() {
    // The phase stays at line out during these frames, so the shared screen is drawn as before;
    // the fight's values are set afterwards.
    st.screen = BaitScreen::Bite;
    for (s32 f = 0; f < 4; ++f) {
        draw_common(TXT_BITE, IMG_PLAYER, IMG_BITE_FLOAT + f);
        screen_present();
        wait_ms(200);
    }
    st.screen = BaitScreen::Play;
    st.phase = BAIT_PLAYING;
    st.x = BAIT_FISH_X;
    st.y = BAIT_FISH_Y;
    st.strength = hooked_kind().strength;
    st.tension = 0;
    // Both counters start equal, and `slack` lowers only the first, so their difference tells how
    // many slack frames have passed since the last switch. Strength 3500 gives 380.
    st.slack_a = st.slack_b = st.strength / 10 + 30;
    st.pull = 0;
    st.idle = 0;
    st.held = false;
    st.switched = false;
    st.outcome = BAIT_NO_OUTCOME;
    st.fight_seconds = 0;
    // Started after the animation, so its 0.8 s do not count towards the fight's limit. The gauge
    // uses the same timer, but the two never run together.
    timer2_start();
}

// Phase 1: the right button alone reels the line in (no bait spent); the countdown runs out to
// the bite. A countdown drawn as 0 has passed 0 after its first step: it bites then too.
void line_out() {
    if (mouse_buttons == 2) {
        // Clears the press so that it does not also make the player walk on the next pass, where
        // `ready` reads the same button.
        mouse_buttons = 0;
        st.phase = BAIT_READY;
        st.depth = 0;
        st.hooked = -1;
        return;
    }
    // Nothing is hooked, so there is no countdown to run.
    if (st.hooked < 0) return;
    if (--st.bite <= 0) start_fight();
}

// Takes one of the chosen bait; an emptied entry leaves the list and the first becomes the
// chosen one. The game ends when none is left.
void spend_bait() {
    if (st.bait_count <= 0) return;
    st.bait = std::clamp(st.bait, 0, st.bait_count - 1);
    BaitEntry& b = st.baits[st.bait];
    // The inventory and the list are lowered together; the list is built once per game, so a
    // change to one alone would leave them apart.
    inv_remove(b.kind == BAIT_EXTRA_KIND ? BAIT_EXTRA_ITEM : BAIT_BAIT_ITEM + b.kind, 1);
    if (--b.count > 0) return;
    // Closes the gap by moving later entries down. From here on `b` no longer names the spent bait
    // but whatever moved into its place.
    std::copy(st.baits + st.bait + 1, st.baits + st.bait_count, st.baits + st.bait);
    st.baits[--st.bait_count] = {};
    st.bait = 0;
    if (st.bait_count == 0) st.end = BAIT_END_NO_BAIT;
}

// Shared end of a landed and a lost catch, so both cost a bait. Reeling in before the bite does
// not come through here.
void back_to_ready() {
    st.phase = BAIT_READY;
    st.depth = 0;
    spend_bait();
}

// Landed: score and growth at once, then the catch's picture until a button is down (at once
// while the left button that reeled it in is still held).
void land() {
    const BaitKind& k = hooked_kind();
    mssw_play_sound(SND_LANDED, 1);
    draw_image(149, 16, IMG_FIGHT_WATER + st.water / 20, 0);
    draw_fight_frame(TXT_LANDED);
    st.score += k.value;
    // Landing at the hub pays four times the skill growth: value 300 gives 1200 there and 300
    // elsewhere. Score and attribute growth are the same everywhere.
    growth_pool(BAIT_SKILL) += at_hub() ? k.value * 4 : k.value;
    grow(BAIT_SKILL);
    // Multiplied before the division, so little is lost to rounding: value 100 gives 66.
    growth_pool(BAIT_ATTR) += k.value * 2 / 3;
    grow(BAIT_ATTR);
    ++st.catches[st.hooked];
    ++st.landed;
    st.outcome = BAIT_NO_OUTCOME;
    st.screen = BaitScreen::Picture;
    st.picture = 0;
    while (mouse_buttons == 0) {
        draw_image(BAIT_WATER_X, BAIT_FAR_BANK_Y, BAIT_FAR_BANK_IMAGE, 0);
        draw_image(BAIT_WATER_X, BAIT_WATER_Y, BAIT_WATER_IMAGE, 0);
        draw_image(250, 16, IMG_FISH_PICTURE + FISH_IMAGES_PER_KIND * st.hooked + st.picture / 5,
                   0);
        screen_present();
        st.picture = (st.picture + 1) % 15;
    }
    // Uses up the press that closed the picture, so it is not read again as a held button.
    mouse_buttons = 0;
    st.screen = BaitScreen::Play;
    back_to_ready();
}

void lose() {
    const BaitKind& k = hooked_kind();
    // Longer fights and dearer catches teach more. After 20 s with a catch of value 300 this is 6
    // + 1 + 30 = 37: the pool gains 40 plus a draw below 74 at the hub, or 10 plus a draw below 37
    // elsewhere.
    const s32 v = st.fight_seconds / 3 + 1 + k.value / 10;
    growth_pool(BAIT_SKILL) += at_hub() ? 40 + draw(2 * v) : 10 + draw(v);
    grow(BAIT_SKILL);
    // Kept separately because `st.outcome` is cleared at the end of this function.
    st.last_outcome = st.outcome;
    ++st.lost;
    // Done before the loss frames, so their status columns already show the lowered bait count.
    // `st.outcome` and `st.hooked` are left alone and still choose the text and images below.
    back_to_ready();
    const s32 line = st.outcome == BAIT_LINE_BROKE ? TXT_BROKE
                     : st.outcome == BAIT_GOT_AWAY ? TXT_AWAY
                                                   : TXT_TOO_LONG;
    const s32 fish = IMG_FISH_SLACK + FISH_IMAGES_PER_KIND * st.hooked;
    st.screen = BaitScreen::Loss;
    for (s32 i = 0; i < BAIT_LOSS_FRAMES; ++i) {
        draw_image(BAIT_WATER_X, BAIT_WATER_Y, BAIT_WATER_IMAGE + st.water / 20, 0);
        st.water = (st.water + 1) % 80;
        draw_image(st.x - 19 + i, st.y - 229 + i, IMG_SLACK_LINE + st.line / 20, 0);
        st.line = (st.line + 1) % 40;
        draw_image(st.x - 91 - i, st.y - 28, fish + st.fish / 10, 0);
        st.fish = (st.fish + 1) % 6;
        draw_fight_frame(line);
        screen_present();
    }
    st.screen = BaitScreen::Play;
    st.outcome = BAIT_NO_OUTCOME;
}

void slack() {
    ++st.idle;
    draw_image(st.x - 26, st.y - 254, IMG_SLACK_LINE + st.line / 20, 0);
    st.line = (st.line + 1) % 40;
    draw_image(st.x - 18, st.y - 48,
               IMG_FISH_SLACK + FISH_IMAGES_PER_KIND * st.hooked + st.fish / 2, 0);
    st.fish = (st.fish + 1) % 6;
    // Slack lets the catch drift back towards (270, 260), undoing what reeling gained.
    if (st.x > 270) --st.x;
    if (st.y < 260) ++st.y;
    --st.strength;
    --st.slack_a;
    // `idle` climbs while `slack_a` falls, so the gap closes by two per frame. Starting from 380,
    // escape becomes possible at frame 316 of unbroken slack and certain at frame 365.
    if (st.idle > draw(100) + st.slack_a + 250) st.outcome = BAIT_GOT_AWAY;
}

void reel() {
    draw_image(st.x - 19, st.y - 229, IMG_REEL_LINE + st.reel_line / 10, 0);
    st.reel_line = (st.reel_line + 1) % 30;
    draw_image(st.x - 111, st.y - 48,
               IMG_FISH_REEL + FISH_IMAGES_PER_KIND * st.hooked + st.fish / 2, 0);
    st.fish = (st.fish + 1) % 6;
    // Decides whether the catch resists in this frame: impossible up to tension 120, certain from
    // 220. A resisting catch is not brought any nearer, as this branch returns before the
    // movement.
    if (draw(100) + 70 < st.tension - 50) {
        st.strength -= 5;
        st.tension += st.strength / 300;
        st.pull += st.strength / 500 + 2 + draw(2);
        // The pull that rod and skill withstand: skill 20 with tool 0 holds 40 * 5 + 100 = 300.
        // The line breaks only when the pull beats this plus one draw and also 150 plus another.
        const s32 hold = (growth_value(BAIT_SKILL) + 20) * 5 + bait_line_strength(tool());
        if (st.pull > hold + draw(100) && st.pull > draw(100) + 150)
            st.outcome = BAIT_LINE_BROKE;
        else if (st.tension >= draw(100) + 400)
            st.outcome = BAIT_GOT_AWAY;
        return;
    }
    // A calm frame brings the catch one pixel up and to the right, but adds 2 to the tension, so
    // steady reeling sooner or later makes it resist.
    if (st.x <= 350) ++st.x;
    if (st.y >= 40) --st.y;
    --st.strength;
    st.tension += 2;
    st.pull += 1 + st.strength / 500;
}

// One frame of phase 2.
void fight() {
    draw_image(149, 16, IMG_FIGHT_WATER + st.water / 20, 0);
    st.water = (st.water + 1) % 80;
    const bool was_held = st.held;
    st.held = (mouse_buttons & 1) != 0;
    if (st.held)
        reel();
    else
        slack();
    st.fight_seconds = s32(timer2_elapsed() / 1000);
    draw_fight_frame(st.fight_seconds < FIGHT_SLOW_SECONDS ? TXT_FIGHT : TXT_FIGHT_LONG);
    screen_present();

    // Runs after `reel` or `slack` has used the old values for this frame. `slack_b` is below the
    // sum while fewer slack frames than strength / 40 have passed: at strength 3000, a grip
    // retaken within 75 frames risks a loss of about 5 in 100.
    if (st.held != was_held) {
        // Taking up the line again too soon after letting it go may shake the catch off.
        if (st.held && st.switched && st.outcome == BAIT_NO_OUTCOME &&
            st.slack_b < st.slack_a + st.strength / 40 && draw(100) > 94)
            st.outcome = BAIT_GOT_AWAY;
        // Set after the test above, so the first press of a fight carries no such risk.
        st.switched = true;
        st.idle = 0;
        // Every change of the button starts the tension afresh from the remaining strength, 3000
        // giving 150, and drops the pull to 0. Letting go in time is thus what saves the line.
        st.tension = st.strength / 20;
        st.slack_a = st.slack_b = st.strength / 10 + 30;
        st.pull = 0;
    }
    // Landing is tested before any loss, so a catch that arrives in the same frame still counts.
    // From y 260 it takes 220 more calm reel frames than slack ones to reach 40.
    if (st.y < LANDED_Y) {
        land();
        return;
    }
    // The seconds are whole, so the limit strikes once 51 have passed. An outcome already set in
    // this frame is kept.
    if (st.fight_seconds > FIGHT_LIMIT_SECONDS && st.outcome == BAIT_NO_OUTCOME)
        st.outcome = BAIT_TOO_LONG;
    if (st.outcome != BAIT_NO_OUTCOME) lose();
}

void final_screen() {
    st.screen = BaitScreen::Final;
    // Passing a line replaces the phase's own texts, which matters because the game can end in any
    // phase outside the fight.
    draw_common(st.end == BAIT_END_NO_BAIT ? TXT_END_NO_BAIT : TXT_END, IMG_PLAYER, -1);
    FrameWait wait;
    wait.x = END_MARK_X;
    wait.y = END_MARK_Y;
    wait.end_buttons = 2;
    frame_click_wait(wait);
    st.screen = BaitScreen::Done;
}

void give_catches() {
    for (s32 k = 0; k < BAIT_KINDS; ++k) {
        if (st.catches[k] == 0) continue;
        inv_add(BAIT_KIND_TABLE[k].item, st.catches[k]);
        known_add(BAIT_SKILL, BAIT_KNOWN_FIRST + k);
    }
    // Charged after every game that started, even one left by the quit button or without a catch,
    // and never taken below 0.
    player_record.stamina = std::max(0, player_record.stamina - BAIT_STAMINA_COST);
}

} // namespace

void bait_hook_point(s32 player_x, s32 depth, s32* x, s32* y) {
    // Column 10 covers x 320 to 335. The clamp gives positions beyond either end the outermost
    // column.
    const s32 column = std::clamp((player_x - BANK_X) / BANK_COLUMN_W, 0, BAIT_COLUMNS - 1);
    // Multiplies before dividing to keep the precision. From x 320 with depth 10: 224 - (111 * 10)
    // / 19 = 166. Depth 20 goes slightly past the bank's value, to 108 instead of 113.
    s32 hy = HOOK_BASE_Y - ((HOOK_BASE_Y - BAIT_BANK_BOTTOM[column]) * depth) / DEPTH_SCALE;
    // With x 256 to 271, depth 4 gives 207 and settles on 217, while depth 5 gives 202 and settles
    // on 187.
    if (column == LEDGE_COLUMN && hy > LEDGE_ABOVE && hy < LEDGE_BELOW)
        hy = hy < LEDGE_SPLIT ? LEDGE_TOP : LEDGE_BOTTOM;
    *x = player_x;
    *y = hy;
}

s32 bait_zone_at(s32 x, s32 y) {
    s32 zone = -1;
    for (s32 z = 0; z < BAIT_ZONES; ++z)
        if (frame_box_has(BAIT_ZONE_TABLE[z], x, y)) zone = z;
    return zone;
}

s32 bait_line_strength(s32 tool) {
    // Ranges from 100 for tool 0 to 420 for tool 8.
    return 40 * tool + 100;
}

void game_bait_catch(s32 kind) {
    // Wipes the previous game's results. The variant must be set again before the lists are built,
    // as `build_lists` reads it.
    st = BaitState{};
    st.variant = kind;
    build_lists();
    // Callers check for a rod and a bait, but their item ranges are wider than the game's: with
    // nothing to choose from the game has nothing to play and returns before it starts.
    if (st.rod_count == 0 || st.bait_count == 0) {
        // Returns before music, clock and stamina are touched, so this case costs the player
        // nothing.
        st.end = BAIT_END_NOTHING;
        st.screen = BaitScreen::Done;
        return;
    }
    FrameMusic music;
    frame_music_start(music, BAIT_MUSIC);
    line_style();
    frame_enter(0, false);
    // Runs through the whole game, including the gauge, the animations and the catch's picture.
    timer0_start();

    while (st.end == BAIT_RUNNING) {
        timer1_start();
        st.t = s32(timer0_elapsed() / BAIT_STEP_MS);
        if (st.phase == BAIT_PLAYING) {
            fight();
        } else {
            const s32 bob = IMG_FLOAT + st.bob / 20;
            if (st.phase == BAIT_LINE_OUT) st.bob = (st.bob + 1) % 80;
            draw_common(-1, IMG_PLAYER, st.phase == BAIT_LINE_OUT ? bob : -1);
            // A single entry is about to be taken without asking, so no list is flashed up for it.
            if (st.phase < BAIT_READY && chooser_count() > 1) draw_chooser();
            screen_present();
            // Tested outside the fight only, so a running fight is played out first. It also comes
            // before the input, so the pass that finds the time over accepts no new cast.
            if (st.t > BAIT_LAST_STEP) {
                st.end = BAIT_END_TIME;
            } else if (st.phase < BAIT_READY) {
                choose();
            } else if (st.phase == BAIT_READY) {
                ready();
            } else {
                line_out();
            }
        }
        ++st.frames;
        if (st.end != BAIT_RUNNING) break;
        // Holds each pass to at least 25 ms. Walking, the bite countdown and all fight values
        // advance per pass, so this wait sets the game's pace and difficulty.
        while (timer1_elapsed() < BAIT_FRAME_MS) {
        }
    }

    final_screen();
    give_catches();
    frame_clock_spend();
    frame_music_restore(music);
}
