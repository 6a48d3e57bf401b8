// The order in which the buttons' changes reach the game: the rule itself, and the headless
// backend delivering a press and a release that arrive together.
#include "platform/click_hold.h"

#include "engine/canvas.h"
#include "engine/dialog.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "platform/harness.h"
#include "platform/platform.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Input for the rule: 'D'/'U' the left button down/up, 'd'/'u' the right, 'H'/'h' the left or
// right button down without a click, 'm' and 'n' pointer moves, anything else a key.
struct Tap {
    char c;
    u32 button_bit() const {
        if (c == 'D' || c == 'U' || c == 'H') return 1;
        if (c == 'd' || c == 'u' || c == 'h') return 2;
        return 0;
    }
    bool press() const { return c == 'D' || c == 'd' || c == 'H' || c == 'h'; }
    bool move() const { return c == 'm' || c == 'n'; }
    Tap without_click() const { return {button_bit() == 1 ? 'H' : 'h'}; }
};

} // namespace

TEST(ClickHold, AReleaseWaitsUntilTheGameHasSeenItsPressAndTheButtonsBehindItWait) {
    // Each step: input arriving ("in"), the game at the start of a read of the buttons or the
    // click kind ("read"), the window thread looking between reads ("look") or the game clearing
    // the buttons ("clear"); with the words as they are then and the time. After the step:
    // `delivered`, what has reached the window procedure, `shown`, the moves the cursor followed
    // ahead of the pointer words, and `let_go`, the buttons shown held only because their release
    // waits.
    struct Step {
        const char* op;
        std::string in;
        ButtonWords words;
        u32 at_ms;
        std::string delivered;
        std::string shown = "";
        u32 let_go = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const ButtonWords unread{0, 1, 1}, read{1, 1, 1};
    const Case cases[] = {
        {"a tap: the release waits for a read after the press; a move behind it is shown at once "
         "and reaches the pointer words after the release",
         {{"in", "DUm", unread, 10, "D", "m", 1},
          {"read", "", unread, 11, "D", "m", 1},
          {"look", "", read, 12, "D", "m", 1},
          {"read", "", read, 13, "DUm", "m"}}},
        {"of the moves behind a waiting release only the last reaches the words",
         {{"in", "DUmnm", unread, 10, "D", "mnm", 1}, {"read", "", read, 11, "DUm", "mnm"}}},
        {"a key goes at once",
         {{"in", "DUk", unread, 10, "Dk", "", 1}, {"read", "", read, 11, "DkU"}}},
        {"a release after the press was read goes at once",
         {{"in", "D", unread, 10, "D"}, {"in", "U", read, 20, "DU"}}},
        {"a press taken by clearing its bit lets the release go",
         {{"in", "DU", unread, 10, "D", "", 1}, {"read", "", {0, 0, 1}, 11, "DU"}}},
        {"a press taken by clearing the click kind lets the release go",
         {{"in", "DU", unread, 10, "D", "", 1}, {"read", "", {0, 1, 0}, 11, "DU"}}},
        {"the click kind belongs to the last press only",
         {{"in", "DdU", {0, 3, 2}, 10, "Dd", "", 1},
          {"read", "", {0, 3, 0}, 11, "Dd", "", 1},
          {"read", "", {2, 3, 0}, 12, "DdU"}}},
        {"between reads only the limit lets it go",
         {{"in", "DUd", unread, 10, "D", "", 1},
          {"look", "", read, 10 + CLICK_HOLD_LIMIT_MS - 1, "D", "", 1},
          {"look", "", unread, 10 + CLICK_HOLD_LIMIT_MS, "DUd"}}},
        {"a release long after its press goes at once",
         {{"in", "D", unread, 10, "D"}, {"in", "Um", unread, 10 + CLICK_HOLD_LIMIT_MS, "DUm"}}},
        {"two taps before the game reads are one click: the second press replaces the first "
         "release, and its own release waits for a read after it",
         {{"in", "DUmDU", unread, 10, "DmD", "m", 1},
          {"read", "", read, 11, "DmD", "m", 1},
          {"read", "", {2, 1, 1}, 12, "DmDU", "m"}}},
        {"a press after the game took the first press is a click of its own",
         {{"in", "DU", unread, 10, "D", "", 1},
          {"in", "DU", {0, 1, 0}, 11, "D", "", 1},
          {"read", "", {2, 1, 1}, 12, "DUD", "", 1},
          {"read", "", {3, 1, 1}, 13, "DUDU"}}},
        {"a press of the same button behind another button's change waits in order",
         {{"in", "DUdD", unread, 10, "D", "", 1}, {"read", "", read, 11, "DUdD"}}},
        {"a clear drops the presses that wait and their releases; a release whose press was "
         "handed over stays, the moves behind a dropped press go, and a press whose button is "
         "still down stays without its click",
         {{"in", "DUdmuD", unread, 10, "D", "m", 1},
          {"clear", "", {0, 0, 0}, 11, "D", "m", 1},
          {"read", "", {0, 0, 0}, 12, "DUmH", "m"}}},
        {"a right press behind a waiting left release, still held at the clear, keeps the right "
         "button down without a click",
         {{"in", "DUmd", unread, 10, "D", "m", 1},
          {"clear", "", {0, 1, 0}, 11, "D", "m", 1},
          {"read", "", {0, 1, 0}, 12, "DUmh", "m"}}},
        {"a right tap likewise",
         {{"in", "du", {0, 2, 2}, 10, "d", "", 2}, {"read", "", {1, 2, 2}, 11, "du"}}},
    };
    for (const Case& c : cases) {
        ClickHold<Tap> hold;
        std::string delivered, shown;
        const auto deliver = [&delivered](const Tap& t) { delivered += t.c; };
        const auto follow = [&shown](const Tap& t) { shown += t.c; };
        for (const Step& step : c.steps) {
            const std::string op = step.op;
            for (char ch : step.in) hold.arrive(Tap{ch}, step.words, step.at_ms, deliver, follow);
            if (op == "clear") hold.clear();
            if (op == "read" || op == "look")
                hold.pass(
                    op == "read", [&step] { return step.words; }, step.at_ms, deliver);
            EXPECT_EQ(delivered, step.delivered)
                << c.what << ", after " << op << " at " << step.at_ms;
            EXPECT_EQ(shown, step.shown) << c.what << ", after " << op << " at " << step.at_ms;
            EXPECT_EQ(hold.let_go(), step.let_go)
                << c.what << ", after " << op << " at " << step.at_ms;
        }
        EXPECT_EQ(hold.waiting(), 0u) << c.what;
    }
}

namespace {

// One pass of a screen that takes a click while the left button alone is held: the clock, the
// buttons, then the pointer. Returns whether the pass took a click, and where.
bool take_click(s32* x, s32* y) {
    plat_ticks();
    const bool press = mouse_buttons == 1;
    *x = pointer_x;
    *y = pointer_y;
    if (press) mouse_buttons = 0;
    return press;
}

} // namespace

TEST(ClickHold, HeadlessDeliversAPressAndItsReleaseSentTogetherToTheNextPass) {
    harness_reset();
    // A tap at (200, 100) and then the pointer moved away, all at one moment.
    harness_move(200, 100, at_time(50));
    harness_button_down(1, at_time(50));
    harness_button_up(1, at_time(50));
    harness_move(400, 300, at_time(50));
    s32 taken = 0, x = 0, y = 0;
    while (harness_elapsed_ms() < 200) {
        s32 px = 0, py = 0;
        if (take_click(&px, &py)) {
            ++taken;
            x = px;
            y = py;
        }
    }
    EXPECT_EQ(taken, 1);
    // The pointer words took the move only after the release: the click is taken where the
    // press was.
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(pointer_x.peek(), 400);
    EXPECT_EQ(mouse_buttons.peek(), 0u);

    // A loop that never reads the buttons (it waits for a key) lets the release through after
    // the limit: the press is not left held for a later screen.
    harness_reset();
    harness_button_down(1, at_time(10));
    harness_button_up(1, at_time(10));
    while (harness_elapsed_ms() < 10 + CLICK_HOLD_LIMIT_MS + 5) {
        plat_ticks();
        (void)u32(key_code);
    }
    EXPECT_EQ(harness_pending_input(), 0u);
    EXPECT_EQ(mouse_buttons.peek(), 0u);
    EXPECT_EQ(click_kind.peek(), 1u);
}

namespace {

// The canvas on the headless window with the cursor shown, for tests that watch where the
// cursor is drawn.
class ClickHoldCursor : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_reset();
        shell_shutdown();
        cursor_slot = 0;
        ASSERT_TRUE(plat_window_open("t"));
        canvas_init();
        canvas_cursor_show(1);
    }
    void TearDown() override {
        canvas_cursor_show(0);
        shell_shutdown();
        harness_reset();
    }
};

// Spins on the clock until `until_ms`, as a game busy elsewhere does (it never reads the
// buttons), noting when the cursor was first drawn at each x.
void busy_until(u64 until_ms, std::vector<std::pair<s32, u64>>* drawn = nullptr) {
    while (harness_elapsed_ms() < until_ms) {
        plat_ticks();
        if (drawn && (drawn->empty() || drawn->back().first != cursor_last_x))
            drawn->push_back({cursor_last_x, harness_elapsed_ms()});
    }
}

} // namespace

TEST_F(ClickHoldCursor, TheCursorFollowsMovesAfterAQuickClickAndTheClickKeepsItsPosition) {
    // A 10 ms click at (100, 100), then moves at 30, 60 and 90 ms, while the game is busy.
    harness_move(100, 100, at_time(0));
    harness_button_down(1, at_time(0));
    harness_button_up(1, at_time(10));
    harness_move(130, 100, at_time(30));
    harness_move(160, 100, at_time(60));
    harness_move(190, 100, at_time(90));
    std::vector<std::pair<s32, u64>> drawn;
    busy_until(120, &drawn);
    const std::vector<std::pair<s32, u64>> expected = {{100, 1}, {130, 30}, {160, 60}, {190, 90}};
    EXPECT_EQ(drawn, expected);
    // A present draws the cursor where the pointer is, not where the click was.
    shell_send_present();
    EXPECT_EQ(cursor_last_x, 190);

    // The game's next pass takes the click where it was made, and the one after it finds the
    // pointer where it went.
    s32 x = 0, y = 0;
    EXPECT_TRUE(take_click(&x, &y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    EXPECT_FALSE(take_click(&x, &y));
    EXPECT_EQ(x, 190);
    EXPECT_EQ(harness_pending_input(), 0u);
}

TEST(ClickHold, AScreenThatClearsTheButtonsTakesNoClickMadeBeforeIt) {
    // Three 40 ms clicks while the game is busy; then it clears the buttons and the click kind
    // and waits for a click (passes of 16 ms). Only the click made at 400 ms, after the screen
    // opened, may be taken.
    struct Case {
        const char* what;
        s32 buttons[3];
    };
    const Case cases[] = {
        {"three left clicks", {1, 1, 1}},
        {"left, right, left", {1, 2, 1}},
        {"right, left, right", {2, 1, 2}},
    };
    for (const Case& c : cases) {
        harness_reset();
        for (s32 i = 0; i < 3; ++i) {
            harness_move(100 + 10 * i, 100, at_time(u64(80 * i)));
            harness_button_down(c.buttons[i], at_time(u64(80 * i)));
            harness_button_up(c.buttons[i], at_time(u64(80 * i + 40)));
        }
        harness_move(300, 200, at_time(400));
        harness_button_down(1, at_time(400));
        harness_button_up(1, at_time(440));
        busy_until(210);
        mouse_buttons = 0;
        click_kind = 0;
        u64 taken_at = 0;
        u32 taken = 0;
        s32 taken_x = 0;
        while (taken == 0 && harness_elapsed_ms() < 600) {
            busy_until(harness_elapsed_ms() + 16);
            taken = mouse_buttons;
            taken_at = harness_elapsed_ms();
            taken_x = click_x;
        }
        EXPECT_EQ(taken, 1u) << c.what;
        EXPECT_GE(taken_at, 400u) << c.what;
        EXPECT_EQ(taken_x, 300) << c.what;
    }
}

TEST(ClickHold, TwoClicksInsideOnePassAreTakenAsOne) {
    // A screen that reads the buttons once a pass (every 33 ms) and takes a left click. Each
    // case: two 3 ms taps (start times and x positions) and the clicks taken, with where.
    struct Case {
        const char* what;
        u64 at[2];
        std::vector<s32> taken_x;
    };
    const Case cases[] = {
        {"both between the reads at 33 and 66 ms: one click, at the later press", {40, 50}, {200}},
        {"in two passes: two clicks", {40, 70}, {100, 200}},
    };
    for (const Case& c : cases) {
        harness_reset();
        for (s32 i = 0; i < 2; ++i) {
            harness_move(100 + 100 * i, 50, at_time(c.at[i]));
            harness_button_down(1, at_time(c.at[i]));
            harness_button_up(1, at_time(c.at[i] + 3));
        }
        std::vector<s32> taken_x;
        for (u64 pass = 33; pass <= 330; pass += 33) {
            busy_until(pass);
            s32 x = 0, y = 0;
            if (take_click(&x, &y)) {
                taken_x.push_back(x);
                EXPECT_EQ(click_x.peek(), x) << c.what; // taken where it was made
            }
        }
        EXPECT_EQ(taken_x, c.taken_x) << c.what;
    }
}

TEST(ClickHold, AQuickRightTapIsNoWalkInTheField) {
    // The player stands on a step object with the pointer far to the right. A right tap whose
    // release comes before the field's next read of the buttons is no walk request there (the
    // field reads the button as not held); a press still held at a read walks that frame.
    struct Case {
        const char* what;
        u64 held_ms;
        bool walks;
    };
    const Case cases[] = {
        {"a tap of 2 ms", 2, false},
        {"a press held over a frame's read", 80, true},
    };
    for (const Case& c : cases) {
        HarnessTempDir dir;
        ArcBuilder b;
        world_put_basics(b, 1);
        world_put_sprite(b, 3000, 40, 40, 20, 39, 0x7C00);
        world_start(b);
        world_place_player(1, 300, 300);
        s32 stepped_on = 0;
        const s32 slot = world_script([&stepped_on] { ++stepped_on; });
        world_place_object(6, 1, 300, 310, 3000, slot, 1);
        attr_set(6, ATTR_STEP, 1);
        world_place_object(4000, 1, 0, 0, 0, world_end_slot(), 0);
        world_arm_timer(4000, 8);
        const u64 now = harness_elapsed_ms();
        harness_move(600, 300 - world_state.camera_y, at_time(now + 50));
        harness_button_down(2, at_time(now + 50));
        harness_button_up(2, at_time(now + 50 + c.held_ms));
        const WorldRun run = world_run_field(50);
        EXPECT_TRUE(run.ended && !run.watchdog) << c.what;
        EXPECT_EQ(attr_get(0, ATTR_X) > 300, c.walks) << c.what;
        EXPECT_EQ(stepped_on > 0, c.walks) << c.what;
        world_stop();
    }
}

TEST(ClickHold, ARightButtonPressedBeforeADialoguesClearStaysHeldAndThePlayerWalks) {
    // A dialogue's wait for the player, run by a script in the field. A left click ends it; the
    // right button goes down 3 ms after the left one went up, before the wait's next read, and
    // stays down. The wait's clear of the click kind drops the clicks made before it, but not the
    // right button, which is still down: back in the field the player walks toward the pointer.
    // A right press released before the clear is a click made before it: no walk.
    struct Case {
        const char* what;
        bool right_released;
        bool walks;
    };
    const Case cases[] = {
        {"the right button still held", false, true},
        {"the right button released before the clear", true, false},
    };
    for (const Case& c : cases) {
        HarnessTempDir dir;
        ArcBuilder b;
        world_put_basics(b, 1);
        for (s32 k = 0; k < 4; ++k)
            world_put_sprite(b, DIALOG_ARROW_IMAGE + k, DIALOG_ARROW_W, DIALOG_ARROW_H, 0, 0,
                             0x001F);
        world_start(b);
        world_place_player(1, 300, 300);
        u32 click_at_end = 0;
        const s32 slot = world_script([&c, &click_at_end] {
            const u64 now = harness_elapsed_ms();
            harness_move(600, 300 - world_state.camera_y, at_time(now + 20));
            harness_button_down(1, at_time(now + 20));
            harness_button_up(1, at_time(now + 23));
            harness_button_down(2, at_time(now + 26));
            if (c.right_released) harness_button_up(2, at_time(now + 29));
            wait_key_blink(100, 100);
            click_at_end = click_kind.peek();
        });
        world_place_object(6, 1, 0, 0, 0, slot, 0);
        world_arm_timer(6, 2);
        world_place_object(4000, 1, 0, 0, 0, world_end_slot(), 0);
        world_arm_timer(4000, 12);
        const WorldRun run = world_run_field(50);
        EXPECT_TRUE(run.ended && !run.watchdog) << c.what;
        EXPECT_EQ(click_at_end, 0u) << c.what;
        EXPECT_EQ(attr_get(0, ATTR_X) > 300, c.walks) << c.what;
        EXPECT_EQ((mouse_buttons.peek() & 2) != 0, !c.right_released) << c.what;
        world_stop();
    }
}
