/*
 * Takes one held state of a service, leaves it first by the service's own click and then, with the
 * saved records put back, by a scene, and compares the two ends. Each end is flattened into a map
 * keyed by object and attribute, so a difference can be reported by its key.
 */
#include "tests/support/service_release.h"

#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr std::array<s32, 12> STATE_ATTRS = {ATTR_ACTIVE, ATTR_MAP,    ATTR_X,        ATTR_Y,
                                             ATTR_VAR_A,  ATTR_VAR_B,  ATTR_CLICK,    ATTR_CURSOR,
                                             ATTR_LAYER,  ATTR_SHADOW, ATTR_TIMER_ON, ATTR_EVENT};
constexpr std::array<s32, 4> POSE_ATTRS = {ATTR_LAYER, ATTR_SHADOW, ATTR_TIMER_ON, ATTR_EVENT};
constexpr s32 FRAME = -1;

// "object attribute" -> value; the frame signed.
using State = std::map<std::pair<s32, s32>, s32>;

// Object 0 is the player: his map and place are not read here, since the move changes them. Key
// object -1 holds the body, so fatigue is {-1, 0} and is reported as "the body 0".
State state_of(const ServiceRelease& c) {
    State s;
    for (const s32 obj : c.watched) {
        for (const s32 a : STATE_ATTRS) s[{obj, a}] = attr_get(obj, a);
        s[{obj, FRAME}] = obj_get_frame(obj);
    }
    for (const s32 a : POSE_ATTRS) s[{0, a}] = attr_get(0, a);
    s[{0, FRAME}] = obj_get_frame(0);
    if (c.body) {
        s[{-1, 0}] = player_record.fatigue;
        s[{-1, 1}] = player_record.stamina;
    }
    return s;
}

struct Snapshot {
    std::array<ObjectRecord, OBJECT_COUNT> objects;
    PlayerRecord player;
    WorldState world;
};

} // namespace

void expect_move_releases_as_leaving(const ServiceRelease& c, Checked<Cue> away) {
    SCOPED_TRACE(c.name);
    c.take();
    ASSERT_EQ(attr_get(0, ATTR_TIMER_ON), 1) << "not held";
    // Static keeps this copy of the whole object table off the stack; each call overwrites it.
    static Snapshot held;
    std::memcpy(held.objects.data(), object_table, sizeof object_table);
    held.player = player_record;
    held.world = world_state;

    // Runs after the snapshot, so the time it passes is undone before the scene's turn.
    if (c.until) c.until();
    for (const s32 a : c.leave) sh_answers({a});
    sh_fire(c.service, TRIG_CLICK);
    const State left = state_of(c);
    ASSERT_EQ(attr_get(0, ATTR_TIMER_ON), 0) << "the service's own leaving did not let him go";

    // All three records go back before the scene runs, or it would start from a player already let
    // go.
    std::memcpy(object_table, held.objects.data(), sizeof object_table);
    player_record = held.player;
    world_state = held.world;
    cues_run(away);
    const State moved = state_of(c);
    // Both maps are built from the same case and so have the same keys; `at` finds each one.
    for (const auto& [key, value] : left) {
        const auto& [obj, attr] = key;
        EXPECT_EQ(moved.at(key), value)
            << (obj < 0 ? std::string("the body ") + std::to_string(attr)
                        : "object " + std::to_string(obj) + " attribute " +
                              (attr == FRAME ? std::string("frame") : std::to_string(attr)));
    }
}
