/*
 * Steers the player over repeated calls to toward, which plans a path, holds the right button
 * towards its next corner and returns true on arrival. click_beside and through_door build on it
 * and keep latches that new_step clears.
 */
#include "tests/support/map_walk.h"

#include "engine/world/object.h"
#include "engine/world_state.h"
#include "tests/support/world_harness.h"

#include <cstdlib>

void MapWalk::reset() {
    *this = MapWalk();
}

bool MapWalk::toward(s32 x, s32 y, s32 reach) {
    ++frames_;
    const s32 px = attr_get(0, ATTR_X), py = attr_get(0, ATTR_Y);
    if (std::abs(px - x) <= reach && std::abs(py - y) <= reach) return true;
    // A new target or a map change makes the old corners useless, so the path is planned afresh.
    if (target_.x != x || target_.y != y || map_ != world_state.current_map) {
        target_ = {x, y};
        map_ = world_state.current_map;
        legs_ = walk_plan(px, py, x, y);
        if (legs_.empty()) legs_ = {{x, y}}; // nothing clear: straight on
        leg_ = 0;
        held_until_ = 0;
    }
    // The next corner once the player stands at this one.
    while (leg_ + 1 < legs_.size() && std::abs(px - legs_[leg_].x) <= reach &&
           std::abs(py - legs_[leg_].y) <= reach) {
        ++leg_;
        held_until_ = 0;
    }
    if (frames_ < held_until_) return false;
    world_hold_right_toward(legs_[leg_].x, legs_[leg_].y, 120);
    // No further hold starts for 121 calls, unless reaching a corner or replanning zeroes this.
    held_until_ = frames_ + 121;
    return false;
}

void MapWalk::click_beside(s32 obj) {
    const s32 x = attr_get(obj, ATTR_X), y = attr_get(obj, ATTR_Y);
    if (!toward(x + 80, y) || clicked_) return;
    clicked_ = true;
    world_click_map(x, y - 10);
}

void MapWalk::through_door(s32 door) {
    const s32 x = attr_get(door, ATTR_X), y = attr_get(door, ATTR_Y);
    // The latch keeps the walk up to the door from turning back to the point below it.
    if (below_door_ || toward(x, y + 60)) {
        below_door_ = true;
        toward(x, y - 20, 4);
    }
}

void MapWalk::new_step() {
    clicked_ = false;
    below_door_ = false;
}
