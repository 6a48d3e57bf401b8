/*
 * Clicks the left button through a chain of callbacks, each scheduling the next, until the
 * generation it was started with is no longer current.
 */
#include "tests/scripts/openworld/button_presses.h"

#include "platform/harness.h"
#include "tests/support/world_harness.h"

namespace {

// A new `keep_pressing` or `stop_pressing` ends the chain scheduled before it.
u64 generation = 0;
u64 presses = 0;

void press_then_again(u64 gen, u64 every) {
    world_after_presents(every - 1, [gen, every] {
        if (gen != generation) return;
        harness_click(320, 240, 1, at_time(harness_elapsed_ms()));
        ++presses;
        press_then_again(gen, every);
    });
}

} // namespace

void keep_pressing(u64 every) {
    presses = 0;
    // Zero is raised to 1, because `every - 1` would wrap in u64.
    press_then_again(++generation, every < 1 ? 1 : every);
}

void stop_pressing() {
    ++generation;
}

u64 presses_made() {
    return presses;
}
