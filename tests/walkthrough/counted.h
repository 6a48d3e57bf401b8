// Reading a count off a figure the scene draws: a sign that tells by its red dots which of a row
// of marks on the ground is the one to step on (one dot: the first mark, two: the second, ...).
// Only what the screen shows is read.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/plan.h"

#include <optional>

namespace counted {

// The most dots a sign is read with: a count above it is a misreading.
constexpr s32 MOST_DOTS = 8;

// Forgets the count read for the step before (each step reads the sign afresh).
void forget();
// The mark that the figure `t.object` counts: with n dots, mark `t.or_object` + n - 1 of the
// current map: where it lies, and the side the player stood on when the sign was read (-1 above
// it, 1 below), from which he steps onto it. Read once per step, when the figure stands whole on
// the screen showing 1 to MOST_DOTS dots and that mark is on the map; nothing until then.
struct Counted {
    eyes::Point at;
    s32 side;
};
std::optional<Counted> mark(const Target& t);
// Where the player stands to read the sign while it is not read: a little below the figure, so
// that the camera shows it whole; nothing while the map does not show it.
std::optional<eyes::Point> look_from(const Target& t);

} // namespace counted
