// Staging services: walks and their arrival rules, pans and fades on the virtual clock, map
// changes, placing, distances and stopwatches.
#include "engine/labels.h"
#include "engine/math.h"
#include "engine/screen.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world/walk.h"
#include "engine/world_state.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// This map is 1024 x 768, so a clamped camera stays within 0..384 across and 0..288 down on the
// 640 x 480 screen.
constexpr s32 MAP = 1;
constexpr s32 DARK_MAP = 2; // ground of shade 5
// Walker sprites take the even numbers 2000 to 2048. A frame's shadow is looked up at its number
// plus one, so the odd numbers stay free.
constexpr s32 WALKER_IMAGES = 2000;

class StagingTest : public ::testing::Test {
  protected:
    // Each test calls this itself, not through SetUp, so that it can pass its own clock or present
    // budget. The archive must be complete before world_start receives it, and the player can be
    // placed only once the world runs.
    void start(HarnessConfig config = {}) {
        ArcBuilder b;
        world_put_basics(b, MAP, 1024, 768);
        world_put_map(
            b, DARK_MAP, 2048, 1024, [](s32, s32) { return WORLD_GROUND | (5u << 9); }, 30);
        for (s32 id = WALKER_IMAGES; id < WALKER_IMAGES + 50; id += 2)
            world_put_sprite(b, id, 20, 40, 10, 39, 0x03E0);
        world_start(b, config);
        world_place_player(MAP, 300, 300);
    }
    // gtest runs this before it destroys the fixture, so dir is still alive while the world shuts
    // down.
    void TearDown() override { world_stop(); }
    void walker(s32 obj, s32 x, s32 y) { world_place_object(obj, MAP, x, y, WALKER_IMAGES + 2, 0); }
    s32 x_of(s32 obj) { return attr_get(obj, ATTR_X); }
    s32 y_of(s32 obj) { return attr_get(obj, ATTR_Y); }
    HarnessTempDir dir;
};

} // namespace

// The target is 5 pixels across and 6 up from the mover, which already counts as arrived. The walk
// still costs one frame and its time, and the mover is left where it stood, not snapped onto the
// target.
TEST_F(StagingTest, WalkOfAnArrivedMoverRendersOneFrame) {
    start();
    walker(5, 400, 400);
    const u64 presents = harness_presents();
    const u64 t = harness_elapsed_ms();
    walk1(-1, 5, 405, 394, 10);
    EXPECT_EQ(harness_presents() - presents, 1u);
    EXPECT_GE(harness_elapsed_ms() - t, u64(WALK_FRAME_MS));
    EXPECT_EQ(x_of(5), 400);
    EXPECT_EQ(y_of(5), 400);
}

TEST_F(StagingTest, SlowWalksStillArrive) {
    HarnessConfig c;
    c.budget_presents = 2000;
    start(c);
    // A step that rounds to nothing creeps a pixel at a time; so does a walk without a usable
    // speed (a negative one would otherwise walk away for ever).
    for (s32 speed : {0, 1, -1, -40, INT32_MIN}) {
        // Putting the walker back gives every speed the same 30 across and 20 up to cover.
        // INT32_MIN is in the list because it has no positive counterpart in 32 bits, so simply
        // negating it would overflow.
        walker(5, 400, 400);
        walk1(-1, 5, 430, 380, speed);
        EXPECT_EQ(x_of(5), 430) << speed;
        EXPECT_EQ(y_of(5), 380) << speed;
    }
}

TEST_F(StagingTest, FastWalksDoNotSwingAcrossTheirTarget) {
    HarnessConfig c;
    c.budget_presents = 2000;
    start(c);
    struct Case {
        s32 speed, tx, ty;
    };
    // A step of 16 pixels from 8 away would land 8 past the target, then 8 before it, and so on.
    const Case cases[] = {{23, 408, 400}, {23, 400, 392}, {100, 437, 345}, {400, 300, 470}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        walker(5, 400, 400);
        walk1(-1, 5, k.tx, k.ty, k.speed);
        EXPECT_EQ(x_of(5), k.tx);
        EXPECT_EQ(y_of(5), k.ty);
    }
}

TEST_F(StagingTest, WalkAllWaitsForTheSlowestAndWalkAnyForTheFastest) {
    start();
    walker(5, 400, 400);
    walker(6, 400, 500);
    const u64 presents = harness_presents();
    // Both movers have 200 pixels to go. After 28 steps of 7 the slow one has covered 196, and the
    // 4 left are inside the arrival window. The fast one is there long before and has to wait.
    walk2(-1, 5, 600, 400, 40, 6, 600, 500, 10);
    EXPECT_EQ(x_of(5), 600);
    EXPECT_EQ(x_of(6), 600);
    // The slow one moves 7 a step: its 28th step lands within the window and snaps, and the
    // next pass reports the arrival.
    EXPECT_EQ(harness_presents() - presents, 29u);
    EXPECT_EQ(attr_get(5, ATTR_FRAME), WALKER_IMAGES + 2); // stands meanwhile

    // Both start over from the same places, so the only difference from the walk above is that the
    // first arrival ends it.
    walker(5, 400, 400);
    walker(6, 400, 500);
    walk2_any(-1, 5, 600, 400, 40, 6, 600, 500, 10);
    EXPECT_EQ(x_of(5), 600);
    EXPECT_GT(x_of(6), 400);
    // The slow mover must be more than a full step short of its target, which shows that the walk
    // did not wait for it.
    EXPECT_LT(x_of(6), 600 - 7);

    // Nobody to arrive: one frame, not an endless walk.
    const s32 none[] = {-1};
    // The list holds nothing but its terminator, -1. Each of the two calls presents one frame,
    // hence two in all.
    const u64 before = harness_presents();
    walk_any(none, -1);
    walk_all(none, -1);
    EXPECT_EQ(harness_presents() - before, 2u);
}

// Every wrapper hands each of its movers its own target and speed: the first mover is fast and
// the others slow, so a walk of all ends with everyone on target and a walk of any with only the
// first there.
TEST_F(StagingTest, TheWalkWrappersMoveEachOfTheirMovers) {
    HarnessConfig c;
    c.budget_presents = 4000;
    start(c);
    constexpr s32 FIRST = 5;
    // These helpers are static so that the lambdas in the table can call them without a capture. A
    // lambda with a capture would not convert to the plain function pointer in Wrapper.
    static constexpr auto target_x = [](s32 k) { return 600 + 10 * k; };
    static constexpr auto target_y = [](s32 k) { return 200 + 60 * k; };
    static constexpr auto speed = [](s32 k) { return k == 0 ? 40 : 10; };
    // The arguments of mover k: object, target x, target y, speed.
#define MOVER(k) FIRST + (k), target_x(k), target_y(k), speed(k)
    struct Wrapper {
        const char* name;
        s32 movers;
        // True when the walk ends at the first arrival, false when it waits for all of its movers.
        bool any;
        void (*walk)();
    };
    const Wrapper wrappers[] = {
        {"walk3", 3, false, [] { walk3(-1, MOVER(0), MOVER(1), MOVER(2)); }},
        {"walk4", 4, false, [] { walk4(-1, MOVER(0), MOVER(1), MOVER(2), MOVER(3)); }},
        {"walk5", 5, false, [] { walk5(-1, MOVER(0), MOVER(1), MOVER(2), MOVER(3), MOVER(4)); }},
        {"walk6", 6, false,
         [] { walk6(-1, MOVER(0), MOVER(1), MOVER(2), MOVER(3), MOVER(4), MOVER(5)); }},
        {"walk1_any", 1, true, [] { walk1_any(-1, MOVER(0)); }},
        {"walk2_any", 2, true, [] { walk2_any(-1, MOVER(0), MOVER(1)); }},
        {"walk3_any", 3, true, [] { walk3_any(-1, MOVER(0), MOVER(1), MOVER(2)); }},
        {"walk4_any", 4, true, [] { walk4_any(-1, MOVER(0), MOVER(1), MOVER(2), MOVER(3)); }},
        {"walk5_any", 5, true,
         [] { walk5_any(-1, MOVER(0), MOVER(1), MOVER(2), MOVER(3), MOVER(4)); }},
        {"walk6_any", 6, true,
         [] { walk6_any(-1, MOVER(0), MOVER(1), MOVER(2), MOVER(3), MOVER(4), MOVER(5)); }},
    };
#undef MOVER
    for (const Wrapper& w : wrappers) {
        SCOPED_TRACE(w.name);
        // Seven walkers are placed although no wrapper moves more than six, so there is always a
        // bystander after the last mover. Each starts on its target row and walks only across,
        // which lets y be checked even for those still under way.
        for (s32 k = 0; k < 7; ++k) walker(FIRST + k, 300, target_y(k));
        w.walk();
        for (s32 k = 0; k < w.movers; ++k) {
            // Mover 0 arrives in either kind of walk. In an "any" walk the others have at least
            // 310 pixels to cover at a quarter of its speed, so they are still far off when it
            // ends.
            const bool on_target = k == 0 || !w.any;
            EXPECT_EQ(x_of(FIRST + k) == target_x(k), on_target) << "mover " << k;
            EXPECT_EQ(y_of(FIRST + k), target_y(k)) << "mover " << k;
            if (!on_target) {
                EXPECT_GT(x_of(FIRST + k), 300) << "mover " << k << " moved";
            }
        }
        EXPECT_EQ(x_of(FIRST + w.movers), 300) << "no mover past the last";
    }
}

TEST_F(StagingTest, WalkKeepsTheCameraOnTheChosenObject) {
    start();
    walker(5, 400, 400);
    world_state.camera_x = 7;
    world_state.camera_y = 9;
    // With -1 as the first argument the camera keeps its odd position of (7, 9); with an object
    // number it follows that object.
    walk1(-1, 5, 500, 400, 40);
    EXPECT_EQ(world_state.camera_x, 7);
    EXPECT_EQ(world_state.camera_y, 9);
    walk1(5, 5, 600, 700, 40);
    EXPECT_EQ(x_of(5), 600);
    EXPECT_EQ(y_of(5), 700);
    EXPECT_EQ(world_state.camera_x, 600 - 320);
    EXPECT_EQ(world_state.camera_y, 768 - 480); // clamped to the map
}

TEST_F(StagingTest, CameraPanStepsBySpeedAndJumpsWithoutOne) {
    start();
    std::vector<s32> seen;
    // The hook notes the camera at each present, so the list gives both the number of frames and
    // the position shown in each. It refers to a local vector and must be removed before the test
    // returns.
    harness_on_present([&](const u16*, u64) { seen.push_back(world_state.camera_x); });
    world_state.camera_x = 0;
    world_state.camera_y = 40;
    const u64 t = harness_elapsed_ms();
    // The last step is cut from 10 to 5 so that the pan ends exactly on 25.
    camera_pan(25, 40, 10);
    EXPECT_EQ(seen, (std::vector<s32>{10, 20, 25}));
    EXPECT_GE(harness_elapsed_ms() - t, 3u * PAN_FRAME_MS);

    // For the second speed the camera is already at the target, and the pan still presents one
    // frame.
    for (s32 speed : {0, -5}) {
        seen.clear();
        camera_pan(-100, 3000, speed); // not clamped to the map
        EXPECT_EQ(seen, (std::vector<s32>{-100})) << speed;
        EXPECT_EQ(world_state.camera_y, 3000);
    }
    harness_on_present(nullptr);
}

TEST_F(StagingTest, WaitsStirTheRandomCounterAndFadesDoNot) {
    start();
    s32 before = rand_counter;
    const u32 waited = wait_ms(100);
    EXPECT_GE(waited, 100u);
    EXPECT_LT(waited, 110u);
    EXPECT_NE(rand_counter, before);

    std::memset(back_buffer, 0x55, size_t(SCREEN_PIXELS) * 2);
    // The counter is read again because the wait above has changed it.
    before = rand_counter;
    fade_out();
    fade_in();
    EXPECT_EQ(rand_counter, before);
}

TEST_F(StagingTest, FadeOutEndsBlackAndFadeInEndsOnThePicture) {
    start();
    // Colours the 32 fade levels keep exactly (the lowest green bit of 5-6-5 clear).
    for (s32 i = 0; i < SCREEN_PIXELS; ++i) back_buffer[i] = u16((0x1234 + i % 97) & 0xFFDF);
    // The fades write to the back buffer itself, so the picture has to be copied before the first
    // one.
    std::vector<u16> picture(back_buffer, back_buffer + SCREEN_PIXELS);

    u64 presents = harness_presents();
    u64 t = harness_elapsed_ms();
    fade_in();
    EXPECT_EQ(harness_presents() - presents, u64(FADE_STEPS));
    EXPECT_GE(harness_elapsed_ms() - t, u64(FADE_STEPS * FADE_STEP_MS));
    EXPECT_EQ(std::memcmp(back_buffer, picture.data(), picture.size() * 2), 0);

    presents = harness_presents();
    fade_out();
    // Fading out takes one present more than fading in.
    EXPECT_EQ(harness_presents() - presents, u64(FADE_STEPS + 1));
    std::vector<u16> black(size_t(SCREEN_PIXELS), 0);
    EXPECT_EQ(std::memcmp(back_buffer, black.data(), black.size() * 2), 0);
    // A fade in works from what the back buffer holds, which is black after a fade out. The new
    // picture must therefore be drawn between the two, or the screen stays dark.
    fade_in();
    EXPECT_EQ(std::memcmp(back_buffer, black.data(), black.size() * 2), 0);
}

TEST_F(StagingTest, ChangeMapResetsPlaneHeightTintAndLabels) {
    start();
    attr_set(0, ATTR_PLANE, 3);
    attr_set(0, ATTR_Z, 20);
    // Plane, height and tint all start at values other than the expected ones, so a value left
    // over from before cannot pass.
    attr_set(0, ATTR_TINT, 31);
    label_table[0].countdown = 5;
    label_table[0].object = 0;
    // The first and last slots are filled, one label tied to the player and one standing on the
    // screen, to show that both kinds go and that the whole table is covered.
    label_table[63].countdown = 9;
    label_table[63].object = u16(LABEL_SCREEN_OBJECT);
    change_map(DARK_MAP, 1500, 900);
    EXPECT_EQ(world_state.current_map, DARK_MAP);
    EXPECT_EQ(attr_get(0, ATTR_MAP), DARK_MAP);
    EXPECT_EQ(x_of(0), 1500);
    EXPECT_EQ(y_of(0), 900);
    EXPECT_EQ(attr_get(0, ATTR_PLANE), 0);
    EXPECT_EQ(attr_get(0, ATTR_Z), 0);
    EXPECT_EQ(attr_get(0, ATTR_TINT), 20);
    EXPECT_EQ(world_state.camera_x, 1500 - 320);
    // Centring on y 900 would give 660, but the map is 1024 high, so the camera stops at 544.
    // Across, 1180 is below the limit of 1408 and stays.
    EXPECT_EQ(world_state.camera_y, 1024 - 480);
    for (const FloatingLabel& l : label_table) EXPECT_EQ(l.countdown, 0);
}

TEST_F(StagingTest, PlaceShowDistancesAndClear) {
    start();
    walker(5, 400, 400);
    // A negative frame number means the same image mirrored: -2030 is stored as frame 2030 with
    // the mirror attribute set.
    obj_place(5, 100, 200, -(WALKER_IMAGES + 30));
    EXPECT_EQ(x_of(5), 100);
    EXPECT_EQ(y_of(5), 200);
    EXPECT_EQ(attr_get(5, ATTR_FRAME), WALKER_IMAGES + 30);
    EXPECT_EQ(attr_get(5, ATTR_MIRROR), 1);
    const u64 presents = harness_presents();
    obj_show_frame(5, WALKER_IMAGES + 4);
    obj_place_show(5, 130, 240, WALKER_IMAGES + 6);
    EXPECT_EQ(harness_presents() - presents, 2u);
    EXPECT_EQ(obj_get_frame(5), WALKER_IMAGES + 6);

    attr_set(5, ATTR_Z, 99); // height does not count
    // The walker is at (130, 240) and the player at (300, 300), which gives 170 across and 60
    // down.
    EXPECT_EQ(obj_distance(5, 0), isqrt(170u * 170u + 60u * 60u));
    EXPECT_EQ(player_distance(330, 340), isqrt(2500));
    // The distance across is 2000000300, which fits in 32 bits, but its square does not. The sum
    // is held at the largest 32-bit value; wrapping round could make a far point look near.
    EXPECT_EQ(player_distance(-2000000000, 300), isqrt(0xFFFFFFFFu)); // saturates

    obj_clear(5);
    obj_clear(-1);   // ignored
    obj_clear(4096); // ignored
    for (u8 byte : object_table[5].bits) EXPECT_EQ(byte, 0);
    // The player keeps its position, so a number out of range does not end up clearing object 0.
    EXPECT_EQ(x_of(0), 300);
}

TEST_F(StagingTest, StopwatchesMeasureAcrossTheTickWrap) {
    HarnessConfig c;
    // The clock starts 16 ms before the 32-bit tick count wraps. A watch started at 0xFFFFFFF0 and
    // read 100 ms later sees 0x54, and unsigned subtraction of the two still gives 100.
    c.clock_start = 0xFFFFFFF0u;
    start(c);
    const u32 started = timer0_start();
    timer3_start();
    harness_advance(100);
    const u32 elapsed = timer0_elapsed();
    EXPECT_GE(elapsed, 100u);
    EXPECT_LT(elapsed, 120u);
    EXPECT_GE(timer3_elapsed(), elapsed);
    // The start call returns the tick it stored in slot 0, and starting timer 3 afterwards has not
    // overwritten it.
    EXPECT_EQ(stopwatches[0], started);
}
