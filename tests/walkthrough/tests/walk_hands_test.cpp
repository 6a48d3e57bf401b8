// The walkthrough's hands as the game receives them: a pointer of one player's own cancels with
// the right button where that player last put it, whatever the other players clicked since.
#include "tests/walkthrough/hands.h"

#include "engine/shell.h"
#include "platform/harness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct Press {
    u32 kind; // 1 left, 2 right
    s32 x, y;
    bool operator==(const Press&) const = default;
};
void PrintTo(const Press& p, std::ostream* out) {
    *out << (p.kind == 2 ? "right" : "left") << " at (" << p.x << ", " << p.y << ")";
}

// Delivers the queued input as a game that takes every press at once does: each press is read
// and consumed, which lets the input after it through.
std::vector<Press> presses_delivered() {
    std::vector<Press> seen;
    for (int guard = 0; guard < 100 && hands::busy(); ++guard) {
        harness_pump();
        if (click_kind.peek() != 0) {
            seen.push_back({click_kind.peek(), click_x.peek(), click_y.peek()});
            click_kind = 0u;
            mouse_buttons = 0u;
        }
    }
    return seen;
}

TEST(WalkHands, APointerCancelsWhereItsOwnerLastPutItWhateverOthersClicked) {
    harness_reset();
    hands::Pointer fight;
    fight.point(120, 80);
    hands::click(400, 300); // another player's click moves the harness's pointer
    fight.cancel();
    fight.click(200, 150);
    hands::click(30, 40);
    fight.cancel();
    const std::vector<Press> expected = {
        {1, 400, 300}, {2, 120, 80}, {1, 200, 150}, {1, 30, 40}, {2, 200, 150}};
    EXPECT_EQ(presses_delivered(), expected);
    EXPECT_TRUE(hands::idle());
}

} // namespace
