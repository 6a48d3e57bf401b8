/*
 * Turns the red dots drawn on a sign into the ground mark to step on, and keeps the first good
 * reading until forget() clears it.
 */
#include "tests/walkthrough/counted.h"

namespace counted {

namespace {
std::optional<Counted> read;
// How far below the sign's foot point the player stands to read it.
constexpr s32 LOOK_BELOW = 110;
} // namespace

void forget() {
    read.reset();
}

std::optional<Counted> mark(const Target& t) {
    if (read) return read;
    const std::optional<eyes::Rect> box = eyes::figure_on_screen(t.object);
    // A figure cut by the 640x480 screen edge could hide dots and give too low a count.
    if (!box || box->x < 0 || box->y < 0 || box->x + box->w > 640 || box->y + box->h > 480)
        return std::nullopt;
    const s32 dots = eyes::red_marks(*box);
    if (dots < 1 || dots > MOST_DOTS) return std::nullopt;
    // With or_object 20 and 3 dots this looks up mark 22.
    const std::optional<eyes::Point> at = eyes::mark_on_map(t.or_object + dots - 1);
    const std::optional<eyes::Point> me = eyes::figure_on_map(0);
    if (!at || !me) return std::nullopt;
    // Level with the mark counts as below it, side 1.
    read = Counted{*at, me->y < at->y ? -1 : 1};
    return read;
}

std::optional<eyes::Point> look_from(const Target& t) {
    const std::optional<eyes::Point> sign = eyes::figure_on_map(t.object);
    if (!sign) return std::nullopt;
    return eyes::Point{sign->x, sign->y + LOOK_BELOW};
}

} // namespace counted
