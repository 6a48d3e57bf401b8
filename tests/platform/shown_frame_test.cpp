// What goes to the window: a present or a cursor change that leaves the visible surface as the
// window shows it already is not pushed again; a changed pixel or cursor is.
#include "platform/shown_frame.h"

#include "engine/canvas.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "platform/harness.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

// Checks when a frame counts as new, first on ShownFrame alone and then through the canvas and
// shell calls that lead to it. The first test feeds take() one buffer and edits it between calls.
// The second runs an ordered list of steps against a headless window and compares how far
// harness_frames_shown() rises in each. Those steps share the back buffer and the global cursor
// state, so each expected count depends on the steps before it. KeptCursors saves that cursor
// state and restores it on leaving the test.
TEST(ShownFrame, TakesAFrameOnlyWhenItDiffersFromTheLastOrTheWindowNeedsIt) {
    std::vector<u16> frame(ShownFrame::PIXELS, 0x1234);
    ShownFrame shown;
    EXPECT_TRUE(shown.take(frame.data())) << "the first frame";
    EXPECT_FALSE(shown.take(frame.data()));
    // The buffer's address stays the same, so a true result here has to come from comparing
    // contents, right up to the final element.
    frame.back() = 0x1235; // the last pixel alone
    EXPECT_TRUE(shown.take(frame.data()));
    EXPECT_FALSE(shown.take(frame.data()));
    shown.forget(); // the window was exposed
    EXPECT_TRUE(shown.take(frame.data()));
}

namespace {

// The cursor state the test changes, put back when it ends: an engine start does not rebuild the
// shapes, so a later test would draw these.
struct KeptCursors {
    KeptCursors() {
        // The sizes come from the members, so their dimensions must match the global arrays: 32
        // shapes of 32 * 32 u16 make 65536 bytes.
        std::memcpy(shapes, cursor_shapes, sizeof shapes);
        std::memcpy(hot_x, cursor_hot_x, sizeof hot_x);
        std::memcpy(hot_y, cursor_hot_y, sizeof hot_y);
        std::memcpy(scratch, cursor_scratch, sizeof scratch);
    }
    ~KeptCursors() {
        std::memcpy(cursor_shapes, shapes, sizeof shapes);
        std::memcpy(cursor_hot_x, hot_x, sizeof hot_x);
        std::memcpy(cursor_hot_y, hot_y, sizeof hot_y);
        std::memcpy(cursor_scratch, scratch, sizeof scratch);
        cursor_shown = shown;
        cursor_slot = slot;
        cursor_last_x = last_x;
        cursor_last_y = last_y;
        cursor_last_slot = last_slot;
    }
    u16 shapes[32][32 * 32];
    s32 hot_x[32], hot_y[32];
    u16 scratch[32 * 32];
    // These initialisers read the globals during construction, so the object must exist before the
    // test changes them.
    s32 shown = cursor_shown, slot = cursor_slot;
    s32 last_x = cursor_last_x, last_y = cursor_last_y, last_slot = cursor_last_slot;
};

} // namespace

TEST(ShownFrame, HeadlessPushesOnlyPresentsAndCursorMovesThatChangeTheSurface) {
    // Declared first so that it is destroyed last, and also when an ASSERT returns early.
    const KeptCursors kept;
    HarnessConfig config;
    config.count_shown_frames = true;
    harness_reset(config);
    ASSERT_TRUE(plat_window_open("t"));
    canvas_init();
    for (int i = 0; i < 32 * 32; ++i) cursor_scratch[i] = u16(0x2000 + i);
    canvas_cursor_define(3, 0, 0);
    // Shapes 3 and 4 differ in this one pixel, 0x2000 against 0x7FFF, so swapping them is the
    // smallest visible change.
    cursor_scratch[0] = 0x7FFF;
    canvas_cursor_define(4, 0, 0);
    // Every pixel becomes 0x1111, a value outside the cursor's 0x2000 to 0x23FF, so showing,
    // moving or hiding it alters the surface.
    std::memset(back_buffer, 0x11, size_t(SCREEN_PIXELS) * 2);
    cursor_shown = 0;
    cursor_slot = 3;
    cursor_last_x = 100;
    cursor_last_y = 100;
    cursor_last_slot = 3;

    struct Step {
        const char* what;
        std::function<void()> act;
        u64 pushed;
    };
    // Writing to back_buffer pushes nothing until a present follows. The mouse message packs x in
    // the low 16 bits and y in the high ones, here 101 and 100.
    const Step steps[] = {
        {"the first present", [] { canvas_present(100, 100, 3); }, 1},
        {"the same frame again", [] { canvas_present(100, 100, 3); }, 0},
        {"a changed pixel", [] { back_buffer[SCREEN_PIXELS - 1] = 0x1234; }, 0},
        {"its present", [] { canvas_present(100, 100, 3); }, 1},
        {"the cursor shown", [] { canvas_cursor_show(1); }, 1},
        {"a present with the cursor where it is", [] { canvas_present(100, 100, 3); }, 0},
        {"the pointer moved", [] { shell_wndproc(WM_MOUSEMOVE, 0, 101 | (100u << 16)); }, 1},
        {"a present with the cursor where it went", [] { canvas_present(101, 100, 3); }, 0},
        {"the window's repaint", [] { canvas_repaint(); }, 0},
        {"another cursor shape in its place", [] { canvas_present(101, 100, 4); }, 1},
        {"the cursor hidden", [] { canvas_cursor_show(0); }, 1},
        {"a present without it", [] { canvas_present(101, 100, 4); }, 0},
    };
    for (const Step& s : steps) {
        const u64 before = harness_frames_shown();
        s.act();
        EXPECT_EQ(harness_frames_shown() - before, s.pushed) << s.what;
    }
    // Seven steps call canvas_present directly, so the eighth present counted comes from another
    // call.
    EXPECT_EQ(harness_presents(), 8u) << "every present still counts and paces";
    canvas_release();
}
