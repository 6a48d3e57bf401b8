// The order in which the buttons' changes reach the game: the rule itself, and the headless
// backend delivering a press and a release that arrive together.
#include "platform/click_hold.h"

#include "engine/shell.h"
#include "platform/harness.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Input for the rule: 'D'/'U' the left button down/up, 'd'/'u' the right, anything else a move
// or a key.
struct Tap {
    char c;
    u32 button_bit() const {
        if (c == 'D' || c == 'U') return 1;
        if (c == 'd' || c == 'u') return 2;
        return 0;
    }
    bool press() const { return c == 'D' || c == 'd'; }
};

} // namespace

TEST(ClickHold, AReleaseWaitsUntilTheGameHasSeenItsPressAndWhatFollowsWaitsBehindIt) {
    // Each step: input arriving ("in"), or the game at the start of a read of the buttons or
    // the click kind ("read"), or the window thread looking between reads ("look"); with the
    // words as they are then and the time. `delivered` is what has reached the window procedure
    // after the step.
    struct Step {
        const char* op;
        std::string in;
        ButtonWords words;
        u32 at_ms;
        std::string delivered;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const ButtonWords unread{0, 1, 1}, read{1, 1, 1};
    const Case cases[] = {
        {"a tap: the release and a move after it wait for a read after the press",
         {{"in", "DUm", unread, 10, "D"},
          {"read", "", unread, 11, "D"},
          {"look", "", read, 12, "D"},
          {"read", "", read, 13, "DUm"}}},
        {"a release after the press was read goes at once",
         {{"in", "D", unread, 10, "D"}, {"in", "U", read, 20, "DU"}}},
        {"a press taken by clearing its bit lets the release go",
         {{"in", "DU", unread, 10, "D"}, {"read", "", {0, 0, 1}, 11, "DU"}}},
        {"a press taken by clearing the click kind lets the release go",
         {{"in", "DU", unread, 10, "D"}, {"read", "", {0, 1, 0}, 11, "DU"}}},
        {"the click kind belongs to the last press only",
         {{"in", "DdU", {0, 3, 2}, 10, "Dd"},
          {"read", "", {0, 3, 0}, 11, "Dd"},
          {"read", "", {2, 3, 0}, 12, "DdU"}}},
        {"between reads only the limit lets it go",
         {{"in", "DUk", unread, 10, "D"},
          {"look", "", read, 10 + CLICK_HOLD_LIMIT_MS - 1, "D"},
          {"look", "", unread, 10 + CLICK_HOLD_LIMIT_MS, "DUk"}}},
        {"a release long after its press goes at once",
         {{"in", "D", unread, 10, "D"}, {"in", "Um", unread, 10 + CLICK_HOLD_LIMIT_MS, "DUm"}}},
        {"a second tap's press follows the first release, its release waits for its own read",
         {{"in", "DUDU", unread, 10, "D"},
          {"read", "", read, 11, "DUD"},
          {"read", "", {2, 1, 1}, 12, "DUD"},
          {"read", "", {3, 1, 1}, 13, "DUDU"}}},
        {"a right tap likewise",
         {{"in", "du", {0, 2, 2}, 10, "d"}, {"read", "", {1, 2, 2}, 11, "du"}}},
    };
    for (const Case& c : cases) {
        ClickHold<Tap> hold;
        std::string delivered;
        const auto deliver = [&delivered](const Tap& t) { delivered += t.c; };
        for (const Step& step : c.steps) {
            const std::string op = step.op;
            for (char ch : step.in) hold.arrive(Tap{ch}, step.words, step.at_ms, deliver);
            if (op != "in")
                hold.pass(
                    op == "read", [&step] { return step.words; }, step.at_ms, deliver);
            EXPECT_EQ(delivered, step.delivered)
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
    // The move behind the release waited for it: the click is taken where the press was.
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
