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

} // namespace hands
