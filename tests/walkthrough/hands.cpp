/*
 * Turns the player's gestures into harness input, stamped with elapsed milliseconds, with the
 * present count, or with no time given. Only a Pointer remembers anything between calls, so
 * whoever holds a button must also release it.
 */
#include "tests/walkthrough/hands.h"

#include "platform/harness.h"
#include "tests/support/name_entry_clicks.h"

namespace hands {

namespace {

u64 now() {
    return harness_elapsed_ms();
}

} // namespace

void click(s32 x, s32 y, s32 button) {
    harness_click(x, y, button);
}

void hold_right(s32 x, s32 y) {
    harness_move(x, y, at_time(now()));
    harness_button_down(2, at_time(now()));
}

void steer(s32 x, s32 y) {
    harness_move(x, y, at_time(now()));
}

void let_go() {
    harness_button_up(2, at_time(now()));
}

void type_names() {
    NameEntryClicks clicks;
    clicks.both_names();
}

bool busy() {
    return harness_pending_input() > 0;
}

bool idle() {
    return !busy();
}

void point(s32 x, s32 y) {
    harness_move(x, y);
}

void hold(s32 button, s32 x, s32 y) {
    const u64 frame = harness_presents();
    // The move goes in before the press, both for the same present, so the button goes down at (x,
    // y).
    harness_move(x, y, at_present(frame));
    harness_button_down(button, at_present(frame));
}

void release(s32 button) {
    harness_button_up(button, at_present(harness_presents()));
}

void press_both() {
    // Read once, so both presses carry the same present.
    const u64 frame = harness_presents();
    harness_button_down(1, at_present(frame));
    harness_button_down(2, at_present(frame));
    harness_button_up(1);
    harness_button_up(2);
}

void Pointer::point(s32 x, s32 y) {
    x_ = x, y_ = y;
    // Without the qualifier this would call the member itself and recurse endlessly.
    hands::point(x, y);
}

void Pointer::click(s32 x, s32 y) {
    x_ = x, y_ = y;
    hands::click(x, y);
}

void Pointer::cancel() const {
    hands::click(x_, y_, 2);
}

} // namespace hands
