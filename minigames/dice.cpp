// The dice games: three dice against a host, a bet on big (pips total 11 or more) or small. One
// loop serves the three variants; the variant decides the purse, the menu rows, the loaded dice,
// the win and loss effects, how the call ends, the clock and the music.
#include "minigames/dice.h"

#include "data/hub_block.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/math.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/transcript.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/growth.h"
#include "game/player.h"
#include "minigames/frame.h"
#include "minigames/minigames_run.h"

#include <algorithm>

namespace {

// Runs a dice table as a small state machine whose whole state is minigames_run.dice_state, reset
// at the start of each call. dice_run loops until end_state is set: each pass redraws the table,
// then either waits for a click that moves the prompt or result on, or hands the open menu to
// dice_bet. An accepted bet is rolled, animated and settled in one go, so the faces are fixed
// before the dice start to tumble. Settling moves the stake, raises an attribute that in turn
// loads later money rolls, and may end the call. Three thin entry points choose variant and stake.
constexpr s32 DICE_MUSIC = 10011;
constexpr s32 DICE_HOST_PORTRAIT = 1024;
constexpr s32 DICE_TRAY = 25031;
constexpr s32 DICE_ROLL_A = 25020, DICE_ROLL_B = 25023;
// The two story counters stop growing here; settling checks the cap before each increment.
constexpr s32 DICE_FLAG_CAP = 10000;
constexpr s32 DICE_GROWTH = 26;
constexpr s32 DICE_WINS_TO_END_HIGH = 5;

// The practice is the only variant that plays for chips. Loaded dice, the win counter, the third
// menu row, the clock and the music restore also hang on this distinction.
bool dice_money_variant() {
    return minigames_run.dice_state.variant != DICE_PRACTICE;
}

// Returns a reference, so dice_settle changes the player's money or the practice chips through the
// same name, with no write-back step.
s32& dice_purse() {
    return dice_money_variant() ? player_record.money : minigames_run.dice_state.chips;
}

void dice_font(s32 size, s32 style, s32 r, s32 g, s32 b) {
    text_size(size);
    text_style(style);
    text_colour(r, g, b);
}

void dice_draw_screen() {
    const DiceState& d = minigames_run.dice_state;
    draw_image(0, 0, DICE_BACKDROP_IMAGE, 0);
    frame_opponent_portrait(DICE_HOST_PORTRAIT);
    frame_player_portrait(false);

    dice_font(24, 2, 0, 0, 0);
    // States 0 and 1 have no roll to show yet, so the top line carries a prompt; from state 2 on
    // it shows the three pip counts and the result word.
    if (d.state <= 1) {
        print_text_seen(TOP_LINE_X, TOP_LINE_Y, d.state == 0 && d.broke ? 671 : 660);
    } else {
        const s32 faces[3] = {d.d1, d.d2, d.d3};
        for (s32 i = 0; i < 3; ++i) {
            print_number(TOP_LINE_X + 24 * i, TOP_LINE_Y, faces[i] + 1, 1);
            transcript_print_number(faces[i] + 1, 1, TOP_LINE_X + 24 * i, TOP_LINE_Y);
        }
        dice_font(48, 2, 25, 5, 0);
        print_text_seen(261, TOP_LINE_Y, DICE_RESULT_TEXT + d.result);
        dice_font(24, 2, 0, 0, 0);
        if (d.state == 3)
            print_text_seen(BOTTOM_LINE_X, BOTTOM_LINE_Y,
                            d.won ? 659 : (d.pick == DICE_PICK_BIG ? 657 : 658));
    }

    dice_font(16, 1, 0, 0, 0);
    static constexpr struct {
        s32 text, x, y;
    } labels[] = {{668, 134, 209}, {669, 119, 209}, {670, 102, 209},  {650, 83, 209},
                  {3337, 83, 305}, {-1, 545, 154},  {3337, 545, 264}, {665, 517, 154},
                  {653, 517, 264}, {666, 497, 154}, {653, 497, 264}};
    // The label with text -1 names the purse: 582 for money, 649 for chips.
    for (const auto& l : labels)
        print_text_vertical_seen(l.x, l.y,
                                 l.text >= 0 ? l.text : (dice_money_variant() ? 582 : 649));
    text_colour(0, 0, 15);
    print_text_vertical_seen(153, 231, 667);
    print_number_vertical_seen(83, 257, d.stake, 3);
    print_number_vertical_seen(545, 186, dice_purse(), 5);
    print_number_vertical_seen(517, 186, d.bets_won, 5);
    print_number_vertical_seen(497, 186, d.bets_lost, 5);

    const s32 faces[3] = {d.d1, d.d2, d.d3};
    for (s32 i = 0; i < 3; ++i) draw_image(DICE_X[i], DICE_Y, DICE_FACE_IMAGE + faces[i], 0);

    dice_font(16, 5, 0, 0, 15);
    // The newest entry is the last non-zero slot, because the history fills from the front. It is
    // printed again in a second colour over its first print.
    s32 last = -1;
    for (s32 i = 0; i < DICE_HISTORY; ++i) {
        if (d.history[i] == 0) continue;
        // History holds result + 1 so that 0 can mean empty; the - 1 undoes that. A big result is
        // stored as 1 and prints text 651, a small one as 2 and prints 652.
        print_text_vertical_seen(59, 209 + 16 * i, DICE_RESULT_TEXT - 1 + d.history[i]);
        last = i;
    }
    if (last >= 0) {
        text_colour(25, 5, 0);
        print_text_vertical_seen(59, 209 + 16 * last, DICE_RESULT_TEXT - 1 + d.history[last]);
    }

    if (d.state == 1) {
        dice_font(24, 2, 0, 0, 0);
        print_text_seen(BOTTOM_LINE_X, BOTTOM_LINE_Y, 661);
        const s32 money_rows[3] = {662, 663, 664};
        // The -1 leaves the leave row undrawn here; dice_bet must ignore clicks on it as well.
        const s32 practice_rows[3] = {662, 663, -1};
        const s32* rows = dice_money_variant() ? money_rows : practice_rows;
        frame_draw_menu(rows);
        for (s32 i = 0; i < 3; ++i)
            if (rows[i] >= 0) transcript_print(rows[i], MENU_X, MENU_Y[i]);
    }
}

// One die for a bet on `pick`: loaded toward the bet by attribute 26 in the money variants.
s32 dice_roll_one(s32 pick) {
    const s32 attr = growth_value(DICE_GROWTH);
    // The 100 test has to come first, since such a value would also pass the 80 test. A big bet
    // then draws faces 2..5, which is 3 to 6 pips a die; a small bet draws faces 0..3, which is 1
    // to 4 pips.
    if (dice_money_variant() && attr >= 100)
        return pick == DICE_PICK_BIG ? random_draw(4, DICE_DRAW) + 2 : random_draw(4, DICE_DRAW);
    // From 80 to 99 only one face is lost: 1 pip for a big bet, 6 pips for a small one.
    if (dice_money_variant() && attr >= 80)
        return pick == DICE_PICK_BIG ? random_draw(5, DICE_DRAW) + 1 : random_draw(5, DICE_DRAW);
    return random_draw(6, DICE_DRAW);
}

// Keeps a drawn face inside the six faces whatever the draw source returned.
s32 dice_face(s32 v) {
    // The face is added to an image number, so the range matters: face 6 would give 25014 + 6 =
    // 25020, which is already the first tumbling picture.
    return v < 0 ? 0 : (v > 5 ? 5 : v);
}

// The dice tumble and stop one by one at 1.5, 2.5 and 3.5 seconds.
void dice_animate() {
    minigames_run.dice_state.rolling = 1;
    timer0_start();
    s32 base[3] = {DICE_ROLL_A, DICE_ROLL_A, DICE_ROLL_A};
    const s32 faces[3] = {minigames_run.dice_state.d1, minigames_run.dice_state.d2,
                          minigames_run.dice_state.d3};
    static constexpr s32 stop_at[3] = {3, 5, 7};
    s32 phase = 0, count = 0;
    for (bool done = false; !done;) {
        draw_image(182, 154, DICE_TRAY, 0);
        // Counts half seconds, so stop_at values 3, 5 and 7 mean 1500, 2500 and 3500 ms. Stopping
        // follows the clock, not the frame count.
        const s32 s = static_cast<s32>(timer0_elapsed() / 500);
        for (s32 i = 0; i < 3; ++i) {
            const bool stopped = s >= stop_at[i];
            draw_image(DICE_X[i], DICE_Y, stopped ? DICE_FACE_IMAGE + faces[i] : base[i] + phase,
                       0);
            // The third die has the latest stop time, so its stop ends the loop. The frame with
            // all three final faces is still presented before the loop exits.
            if (i == 2 && stopped) done = true;
        }
        // The tumbling picture changes every third frame. After three pictures each die picks its
        // next sequence with rand_below, apart from the DICE_DRAW site that decides the faces.
        if (++count == 3) {
            count = 0;
            if (++phase == 3) {
                phase = 0;
                for (s32& b : base) b = rand_below(2) == 0 ? DICE_ROLL_A : DICE_ROLL_B;
            }
        }
        screen_present();
    }
    minigames_run.dice_state.rolling = 0;
}

// Expects pick, d1 to d3 and result to be set already by dice_bet, which has also checked that the
// purse covers the stake; a loss therefore cannot take the purse below 0.
void dice_settle() {
    DiceState& d = minigames_run.dice_state;
    d.state = 2;
    d.betting = 0;
    s32& purse = dice_purse();
    s32& flags_wins = player_record.story_flags[STORY_DICE_WINS];
    s32& flags_losses = player_record.story_flags[STORY_DICE_LOSSES];
    // Results count from 0 and picks from 1: result 0 wins for pick 1 (big), result 1 for pick 2
    // (small).
    if (d.result + 1 == d.pick) {
        mssw_play_sound(559, 1);
        d.won = 1;
        ++d.bets_won;
        // The money games add the stake past the adjusters' cap, up to what a purse can hold.
        purse = s32(std::min(s64(purse) + d.stake, s64(MONEY_LIMIT)));
        ++d.period_wins;
        if (d.variant == DICE_PRACTICE) {
            growth_pool(DICE_GROWTH) += 10;
        } else {
            if (flags_wins < DICE_FLAG_CAP) ++flags_wins;
            growth_pool(DICE_GROWTH) += 5;
        }
        grow(DICE_GROWTH);
        // A loss ends this variant at once, so five wins here are five in a row.
        if (d.variant == DICE_HIGH && d.bets_won >= DICE_WINS_TO_END_HIGH) d.end_state = 1;
    } else {
        mssw_play_sound(558, 1);
        d.won = 0;
        ++d.bets_lost;
        purse -= d.stake;
        ++d.period_losses;
        if (d.variant == DICE_PLAIN && flags_losses < DICE_FLAG_CAP) ++flags_losses;
        if (d.variant == DICE_HIGH) d.end_state = 2;
    }
    s32 slot = 0;
    while (slot < DICE_HISTORY && d.history[slot] != 0) ++slot;
    // With all seven slots full the oldest entry is shifted out and the new one takes the last
    // slot, which keeps the order oldest first.
    if (slot == DICE_HISTORY) {
        for (s32 i = 0; i + 1 < DICE_HISTORY; ++i) d.history[i] = d.history[i + 1];
        slot = DICE_HISTORY - 1;
    }
    d.history[slot] = d.result + 1;
}

void dice_bet() {
    DiceState& d = minigames_run.dice_state;
    s32 x = 0, y = 0;
    if (!frame_take_click(&x, &y)) return;
    d.pick = frame_menu_row(x, y);
    // The practice has no leave row: a click where it would be is no bet.
    if (d.variant == DICE_PRACTICE && d.pick == DICE_PICK_LEAVE) d.pick = 0;
    if (d.pick == 0) return;
    // Leaving is handled before the purse check, so a player who cannot cover the stake can still
    // leave.
    if (d.pick == DICE_PICK_LEAVE) {
        d.end_state = 1;
        return;
    }
    // A refused bet goes back to the prompt with broke set, which selects text 671 there. No dice
    // are drawn and no bet is counted.
    if (dice_purse() < d.stake) {
        d.betting = 0;
        d.state = 0;
        d.broke = 1;
        return;
    }
    d.d1 = dice_face(dice_roll_one(d.pick));
    d.d2 = dice_face(dice_roll_one(d.pick));
    d.d3 = dice_face(dice_roll_one(d.pick));
    d.result = dice_result_of(d.d1, d.d2, d.d3);
    dice_animate();
    dice_settle();
}

s32 dice_run(s32 variant, s32 stake) {
    minigames_run.dice_state = DiceState{};
    DiceState& d = minigames_run.dice_state;
    d.variant = variant;
    d.stake = stake;
    d.chips = DICE_CHIPS_START;
    frame_enter(0, true);
    FrameMusic music;
    if (dice_money_variant())
        frame_music_start(music, DICE_MUSIC);
    else
        mssw_play_music(DICE_MUSIC, 0);

    while (d.end_state == 0) {
        // Chips start at 50 and the stake is 50, so one loss at the start ends the practice, while
        // five more wins than losses reach 300. The current pass still draws the last dice and
        // waits for a click before the loop ends.
        if (d.variant == DICE_PRACTICE &&
            (d.chips < DICE_CHIPS_START || d.chips >= DICE_CHIPS_GOAL))
            d.end_state = 1;
        dice_draw_screen();
        if (d.state != 1) {
            FrameWait wait;
            wait.x = d.state == 3 ? 441 : 564;
            wait.y = d.state == 3 ? 419 : 118;
            // A press still pending in mouse_buttons is kept and ends the wait at once.
            wait.keep_buttons = true;
            wait.clear_click = true;
            frame_click_wait(wait);
            if (d.state == 0) {
                d.state = 1;
                d.betting = 1;
            } else {
                d.state = d.state == 2 ? 3 : 0;
            }
            mouse_buttons = 0;
            click_x = 0;
            click_y = 0;
        } else {
            dice_bet();
        }
        screen_present();
        if (dice_money_variant()) {
            // Every 15 settled bets spend the clock once. clock_spent then stops the exit from
            // charging again, while a visit of fewer than 15 bets, even none, pays once on
            // leaving.
            if (d.period_wins + d.period_losses >= 15) {
                d.period_wins = d.period_losses = 0;
                d.clock_spent = 1;
                frame_clock_spend();
            }
            if (world_state.hour >= 15 && hub_block.calendar_turn == 0) d.end_state = 1;
        }
    }

    if (dice_money_variant()) {
        if (!d.clock_spent) frame_clock_spend();
        frame_music_restore(music);
    } else {
        mssw_play_music(player_record.music_id, 0);
    }
    return d.end_state;
}

} // namespace

void game_dice(s32 /*mode*/, s32 stake) {
    dice_run(DICE_PLAIN, stake);
}

s32 game_dice_high(s32 /*mode*/, s32 stake) {
    return dice_run(DICE_HIGH, stake);
}

s32 game_dice_practice() {
    dice_run(DICE_PRACTICE, 50);
    // The state outlives dice_run, so the chips can be read here. The practice ends only below 50
    // or at 300 and above, so comparing with the start value tells the two apart.
    return minigames_run.dice_state.chips >= DICE_CHIPS_START ? 1 : 0;
}
