// The number-calling game, the ring-game battle and the item picker.
#include "calendar/pool_routines.h"

#include "calendar/calendar_run.h"
#include "calendar/frame.h"
#include "engine/blit.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "game/adjust.h"
#include "game/dashboard.h"
#include "game/growth.h"
#include "game/hub.h"
#include "game/hub_dialog.h"
#include "game/inventory.h"
#include "game/launch.h"
#include "game/player.h"
#include "game/roster_rules.h"

#include <algorithm>

using namespace cal_literals;

namespace {

// ---- Number-calling game: screens --------------------------------------------------------------

constexpr s32 PORTRAIT = 62000;
constexpr s32 LEFT_X = 265, RIGHT_X = 384, PORTRAIT_Y = 172;
constexpr s32 CAPTION_X = 0, CAPTION_Y = 328;
constexpr s32 CAPTION_LEFT = 60323, CAPTION_RIGHT = 60324;
constexpr s32 LINE_LEFT_X = 9, LINE_RIGHT_X = 409, LINE_Y = 377;
constexpr s32 HAND_LEFT_X = 244, HAND_RIGHT_X = 326, HAND_Y = 140;
constexpr s32 LOSER_PORTRAIT = POOL_LOSER_PORTRAIT;
constexpr s32 TEXT_WON_CALL = 11347;

// Our own choice: the prompts and the reveal's calls print in the hub dialogue's size and style,
// in white, whatever the caller's last print left.
void prompt_text() {
    text_size(24);
    text_style(2);
    text_colour(31, 31, 31);
}

// Size 16, style 1, red under the pointer, else white: the buttons and the item picker's names.
void button_text(bool under) {
    text_size(16);
    text_style(1);
    if (under)
        text_colour(31, 5, 0);
    else
        text_colour(31, 31, 31);
}

// Repaints the whole scene without presenting it, so callers print their text on top and then call
// `screen_present`.
void draw_table(s32 left_portrait, s32 caption) {
    hub_draw();
    draw_image(LEFT_X, PORTRAIT_Y, left_portrait, BLIT_MIRROR);
    draw_image(RIGHT_X, PORTRAIT_Y, PORTRAIT + SUM_GUESS_PARTNER, 0);
    draw_image(CAPTION_X, CAPTION_Y, caption, 0);
}

// Buttons fill row by row: the remainder of `i` gives the column here, the quotient gives the row
// in `button_y`. Drawing and hit testing both go through this pair, so a layout change moves the
// text and its click area together.
s32 button_x(s32 i) {
    return SUM_GUESS_BUTTON_X + SUM_GUESS_BUTTON_DX * (i % SUM_GUESS_BUTTON_COLUMNS);
}
s32 button_y(s32 i) {
    return SUM_GUESS_BUTTON_Y + SUM_GUESS_BUTTON_DY * (i / SUM_GUESS_BUTTON_COLUMNS);
}

// The choosing screen, redrawn every frame until a button is clicked; returns it.
s32 pick_call() {
    // `picking` stays set for as long as this loop runs; the one return clears it first.
    calendar_run.sum_guess_state.picking = true;
    for (;;) {
        draw_table(PORTRAIT, CAPTION_LEFT);
        prompt_text();
        print_text_seen(LINE_LEFT_X, LINE_Y, SUM_GUESS_PROMPT);
        // With the pointer on no button this is -1, which matches no `i`, so every button prints
        // white.
        const s32 hovered = sum_guess_button_at(pointer_x, pointer_y);
        for (s32 i = 0; i < SUM_GUESS_BUTTONS; ++i) {
            button_text(i == hovered);
            print_text_seen(button_x(i), button_y(i), SUM_GUESS_BUTTON_TEXT + i);
        }
        screen_present();
        if (mouse_buttons != 1) continue;
        // The click is used up before the hit test, so one that misses the buttons is dropped
        // instead of being tested again on the next frame. The test takes the click's own
        // position, not the hover position, as the pointer may have moved since.
        mouse_buttons = 0;
        const s32 b = sum_guess_button_at(click_x, click_y);
        if (b >= 0) {
            calendar_run.sum_guess_state.picking = false;
            return b;
        }
    }
}

void play(s32 sound) {
    mssw_play_sound(sound, 1);
}

// The reveal of call `c` against the partner's call `j` with hands x and y.
void reveal(s32 c, s32 j, s32 x, s32 y) {
    draw_table(PORTRAIT, CAPTION_LEFT);
    prompt_text();
    print_text_seen(LINE_LEFT_X, LINE_Y, SUM_GUESS_OWN_CALL + c);
    print_text_seen(LINE_RIGHT_X, LINE_Y, SUM_GUESS_PARTNER_CALL + j);
    // Each call has three sounds in a row, the player's from 250 and the partner's from 200:
    // offset 0 when that side alone is right, 1 when the other alone is, 2 when both or neither
    // are. With c = 4, j = 7 and a sum of 4, sounds 262 and 222 play; with a sum of 5 it is 264
    // and 223.
    const s32 s = x + y;
    if (s == c && s != j) {
        play(250 + 3 * c);
        play(201 + 3 * j);
    } else if (s != c && s == j) {
        play(251 + 3 * c);
        play(200 + 3 * j);
    } else {
        play(252 + 3 * c);
        play(202 + 3 * j);
    }
    draw_image(HAND_LEFT_X, HAND_Y, SUM_GUESS_HAND_IMAGE + x, 0);
    draw_image(HAND_RIGHT_X, HAND_Y, SUM_GUESS_HAND_IMAGE + y, 0);
    screen_present();
    hub_click_wait();
}

// The partner alone was right: the protagonist drinks.
void partner_won_screen() {
    draw_table(LOSER_PORTRAIT, CAPTION_RIGHT);
    prompt_text();
    print_text_seen(LINE_RIGHT_X, LINE_Y, TEXT_WON_CALL);
    screen_present();
    hub_click_wait();
}

// Over capacity ends the game; otherwise the question whether to go on (the second answer stops).
void after_call(SumGuessState& st) {
    // Drink equal to the capacity still passes; it takes one more to end the game. The question is
    // skipped once the game has ended here.
    if (st.drink > st.capacity) {
        st.outcome = SUM_GUESS_OVER_CAPACITY;
        return;
    }
    if (hub_choose(0, 0, SUM_GUESS_PARTNER, 11345, 11346, 0, 0) == 1)
        st.outcome = SUM_GUESS_STOPPED;
}

// The parting words: praise after five won calls, else the partner's last word with `left` at
// the left.
void parting(const SumGuessState& st, s32 left) {
    const s32 r = SUM_GUESS_PARTNER;
    if (st.wins >= 5) {
        hub_say(1, 0, r, 11314);
        hub_say(0, 0, r, 11315);
    } else {
        hub_say(1, left, r, 11317);
    }
}

// Runs once, after the loop of `sum_guess_game`, and picks the last scene by the outcome. Only the
// friendship ending sets the story flag and closes pool C 1, so the other endings leave both as
// they were.
void closing(SumGuessState& st) {
    const s32 r = SUM_GUESS_PARTNER;
    constexpr s32 DRUNK = 12; // the protagonist's portrait when past the capacity
    switch (st.outcome) {
    case SUM_GUESS_OVER_CAPACITY:
        hub_say(0, DRUNK, r, 11316);
        parting(st, DRUNK);
        return;
    case SUM_GUESS_STOPPED:
        parting(st, 0);
        return;
    case SUM_GUESS_LEFT:
        hub_say(0, 0, r, 11319);
        return;
    case SUM_GUESS_FRIENDSHIP: {
        PlayerRecord& p = player_record;
        // The higher of skills 2 and 7 decides both the line spoken and what is learnt; a tie goes
        // to skill 2.
        const bool fists = p.skill[2] >= p.skill[7];
        hub_say(1, 0, r, 56050);
        hub_say(1, 0, r, fists ? 56058 : 56059);
        hub_travel();
        hub_say(0, 0, r, 56061);
        hub_say(1, 0, r, 56062);
        if (fists)
            known_add(2, 53);
        else
            known_add(7, 52);
        p.story_flags[SUM_GUESS_FLAG] = 1;
        cal_close(cal_pool_c(1));
        return;
    }
    default:
        return;
    }
}

} // namespace

s32 sum_guess_button_at(s32 x, s32 y) {
    for (s32 i = 0; i < SUM_GUESS_BUTTONS; ++i) {
        const s32 x0 = button_x(i), y0 = button_y(i);
        // All four edges count as inside. A point in a gap between buttons falls through to -1,
        // and were two areas to touch, the lower index would win.
        if (x >= x0 && x <= x0 + SUM_GUESS_BUTTON_W && y >= y0 && y <= y0 + SUM_GUESS_BUTTON_H)
            return i;
    }
    return -1;
}

// Picks a hand that can still fit the call when the other hand holds at most 5. Above 5 the hand
// must therefore be at least call - 5: if `cal_rand(n)` gives 0 to n - 1, call 7 yields 2 + (0 to
// 3), that is 2 to 5, and call 10 always yields 5. A call of 0 or less gives an empty hand.
s32 sum_guess_hand(s32 call) {
    if (call <= 0) return 0;
    if (call <= 5) return cal_rand(call);
    if (call > 10) return 5;
    return call - 5 + cal_rand(11 - call);
}

void sum_guess_game(s32 person) {
    PlayerRecord& p = player_record;
    SumGuessState& st = calendar_run.sum_guess_state;
    // The state lives in `calendar_run` and outlasts a game, so it is reset first; the loop below
    // relies on the outcome starting as SUM_GUESS_PLAYING.
    st = {};
    const s32 capacity = p.skill[SUM_GUESS_SKILL] + 20 + cal_rand(10);
    // Skill 50 with a roll of 7 gives 77; skill 78 with the same roll gives 105, cut to 100.
    st.capacity = capacity > 100 ? 100 : capacity;
    while (st.outcome == SUM_GUESS_PLAYING) {
        const s32 c = pick_call();
        // Leaving ends the game at once: no hands, no reveal, no score.
        if (c == SUM_GUESS_LEAVE) {
            st.outcome = SUM_GUESS_LEFT;
            break;
        }
        ++st.calls;
        const s32 x = sum_guess_hand(c);
        s32 j = cal_rand(11);
        const s32 y = sum_guess_hand(j);
        // From the eighth won call on, the partner's call may be replaced by the true sum. The
        // player then can't be right alone: a correct call only ties. The partner's hand `y` was
        // drawn from the earlier call and stays, so the sum doesn't change. The roll is made in
        // every round, whatever the number of wins.
        if (cal_rand(10) < 6 && st.wins > 7) j = x + y;
        reveal(c, j, x, y);
        const s32 s = x + y;
        if (s == c && s != j) {
            affection_add(person, 1);
            // The range test comes first so that a `person` outside the table never indexes
            // `affection`; such a person simply can't reach the friendship ending.
            const bool met = person >= 0 && person < PLAYER_PEOPLE && p.affection[person] >= 50;
            if (met && p.skill[SUM_GUESS_SKILL] >= 80) st.outcome = SUM_GUESS_FRIENDSHIP;
            ++st.wins;
            hub_say(0, 8, SUM_GUESS_PARTNER, TEXT_WON_CALL);
            // When both or neither are right, no branch runs: no win, loss or drink is counted, no
            // question is asked, and the next round starts.
            after_call(st);
        } else if (s == j && s != c) {
            ++st.losses;
            partner_won_screen();
            st.drink += 5 + cal_rand(25);
            after_call(st);
        }
    }
    closing(st);
    // Every ending earns experience, even leaving at once: no wins and no losses give 100 + 200 =
    // 300, while 3 wins and 2 losses give 300 + 800 = 1100.
    p.skill_exp[SUM_GUESS_SKILL] += 100 * (st.losses + 1) + 200 * (st.wins + 1);
    if (p.skill[SUM_GUESS_SKILL] < 100) {
        grow_quiet(SUM_GUESS_SKILL);
        hub_say_lines(200 + SUM_GUESS_SKILL, 0, 0, 0);
    }
}

// ---- Ring-game battle --------------------------------------------------------------------------

static_assert(RING_BATTLE_LAST_TURN < HUB_TURNS);

// Finds the first turn at least RING_BATTLE_DELAY ahead whose entry is negative, meaning free. A
// negative start is raised to 0, and the assertion above keeps the index below HUB_TURNS. Returns
// -1 when every turn up to the last is taken.
s32 ring_battle_follow_up_turn(s32 turn) {
    for (s32 t = std::max(turn + RING_BATTLE_DELAY, 0); t <= RING_BATTLE_LAST_TURN; ++t)
        if (hub_block.turn_events_after[t] < 0) return t;
    return -1;
}

// Shared by slots 204 and 205. The first answer leads through the ring game to the battle, whose
// result picks one of two endings; any other answer returns early, and so needs its own
// `heal_full`. Fighting closes pool B 8 and 9 whether won or lost, while declining closes 8 alone.
void light_ring_battle() {
    CalSummary sum;
    const s32 a = cal_lines({{.right = {125_p}, .choose = {13304_t, 13305_t}}});
    if (a != 0) {
        cal_lines({{.text = 13345_t, .to = 13346_t, .right = {125_p}}});
        affection_add(40, -5);
        cal_turns(1);
        cal_close(cal_pool_b(8));
        heal_full(0, 108);
        return;
    }
    cal_lines({{.text = 13306_t, .to = 13312_t, .right = {125_p}}});
    affection_add(40, 3);
    launch(GAME_LIGHT_RING, {1, 7, -1, -1, -1, -1, -1, -1});
    // Holding enough of both items only adds a line; the battle follows either way. The check
    // stands after the ring game, so it goes by what is held once that is over.
    if (inv_has_count(1201, 4) && inv_has_count(1207, 4)) cal_lines({{.text = 13313_t}});
    cal_lines({
        {.text = 13314_t, .left = {2_p}},
        {.travel = true, .text = 13315_t, .to = 13316_t, .right = {125_p}, .left = {350_p}},
        {.text = 13317_t, .to = 13321_t, .right = {CAL_HERO}, .left = {350_p}},
    });
    if (cal_won(cal_battle(RING_BATTLE_ENCOUNTER))) {
        cal_lines({
            {.text = 13322_t, .to = 13323_t, .right = {350_p}},
            {.text = 13324_t, .to = 13325_t, .right = {125_p}},
            {.text = 13326_t, .to = 13328_t, .right = {350_p}},
            {.text = 56626_t},
            {.text = 13329_t},
            {.text = 13330_t, .to = 13332_t, .right = {125_p}},
        });
        // Together with the 3 for accepting, a win adds 13 to person 40's affection and a loss 8.
        affection_add(40, 10);
        cal_lines({
            {.travel = true,
             .backdrop = 60426_pic,
             .text = 13400_t,
             .to = 13401_t,
             .right = {130_p}},
            {.text = 13404_t, .to = 13406_t, .right = {130_p}},
            {.text = 13407_t, .to = 13410_t, .right = {125_p}},
        });
        cal_close(cal_pool_b(8));
        cal_close(cal_pool_b(9));
        const s32 follow_up = ring_battle_follow_up_turn(hub_block.calendar_turn);
        // With no free turn left the follow-up is dropped, and the rest of the win still counts.
        if (follow_up >= 0) cal_schedule_after(follow_up, RING_BATTLE_FOLLOW_UP);
        fame_add(4);
    } else {
        // Slot 132 chooses its lines by this flag, so a loss here shows up in that later meeting.
        player_record.story_flags[12] = 2;
        cal_lines({
            {.text = 13333_t, .left = {5_p}},
            {.text = 13334_t, .right = {125_p}, .left = {5_p}},
            {.text = 13335_t, .right = {350_p}, .left = {5_p}},
            {.sound = 688_snd, .text = 13336_t, .left = {350_p}},
            {.sound = 688_snd, .text = 13337_t, .left = {350_p}},
            {.text = 13338_t, .to = 13339_t, .right = {126_p}, .left = {350_p}},
            {.text = 56626_t, .right = {125_p}, .left = {CAL_NOBODY}},
            {.text = 13340_t, .right = {125_p}, .left = {CAL_NOBODY}},
            {.text = 13341_t, .to = 13344_t, .right = {125_p}, .left = {5_p}},
        });
        affection_add(40, 5);
        // `sum` has to pass through `cal_injury` before it is shown.
        cal_injury(sum);
        cal_summary_show(sum);
        cal_close(cal_pool_b(8));
        cal_close(cal_pool_b(9));
    }
    heal_full(0, 108);
}

// ---- Item picker -------------------------------------------------------------------------------

s32 item_picker() {
    // Without this exit the loop below would never end, since it returns only on a click on a
    // listed item. A caller must handle -1 as nothing to give.
    if (!inv_has_range(ITEM_PICKER_FIRST, ITEM_PICKER_LAST)) return -1;
    constexpr s32 LIST = 25;
    s32 picked[LIST];
    for (s32& id : picked) id = -1;
    for (;;) {
        // Read once per frame, so that all columns are tested against the same point.
        const s32 px = pointer_x, py = pointer_y;
        draw_image(50, 298, ITEM_PICKER_PANEL, 0);
        s32 n = 0;
        // The bound on `n` keeps writes inside `picked`; held items beyond the first 25 would not
        // be listed.
        for (s32 id = ITEM_PICKER_FIRST; id <= ITEM_PICKER_LAST && n < LIST; ++id) {
            if (!inv_has(id)) continue;
            picked[n] = id;
            const s32 x = ITEM_PICKER_X + ITEM_PICKER_DX * n;
            // The right edge is excluded, so neighbouring columns never both light up. There is no
            // lower limit: anywhere below the top of the names counts.
            const bool under = px >= x && px < x + ITEM_PICKER_DX && py >= ITEM_PICKER_Y;
            button_text(under); // the names print as the game's buttons do
            print_text_vertical_seen(x, ITEM_PICKER_Y, ITEM_PICKER_NAMES + id);
            if (under && mouse_buttons == 1) {
                // Cleared so that the next screen doesn't take the same click as its own.
                mouse_buttons = 0;
                return picked[n];
            }
            ++n;
        }
        screen_present();
    }
}
