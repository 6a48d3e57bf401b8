// Drawing with `draw_pixels` off, as a program that draws for no one runs: each kind of drawing
// takes the same course as with it on (the transcript's notes, the sprite blitter's clipped state,
// the occlusion plane's write count, the presents, the random numbers) and leaves the back buffer,
// the save buffer and the visible surface as they were, but for light sprites, which write the
// occlusion plane whichever way.
#include "engine/blit.h"
#include "engine/image.h"
#include "engine/kanji.h"
#include "engine/kanji_print.h"
#include "engine/math.h"
#include "engine/rect.h"
#include "engine/screen.h"
#include "engine/seam.h"
#include "engine/shell.h"
#include "engine/sprite.h"
#include "engine/transcript.h"
#include "platform/harness.h"
#include "platform/platform.h"
#include "tests/support/fakes.h"
#include "tests/support/world_harness.h"
#include "tools/arcbuild.h"
#include "tools/bitmap_writer.h"
#include "tools/sprite_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace {

constexpr s32 SPRITE = 1, PICTURE = 2, MASK = 3;
constexpr u16 BACK = 0x1234, SAVED = 0x5678, SHOWN = 0x0ABC;

using Noted = std::tuple<s32, s32, s32, s32, s32, s32>; // kind, id, x, y, number, text
std::vector<Noted>* noted = nullptr;
s32 note(const TranscriptEntry& e) {
    noted->emplace_back(e.kind, e.id, e.x, e.y, e.number, e.text[0]);
    return TRANSCRIPT_RUN;
}

// What one frame left: what anything but the pixels reads, and the three surfaces.
struct Frame {
    std::vector<Noted> notes;
    BlitDrawState blit{};
    u64 plane_writes = 0;
    u64 presents = 0;
    s32 next_random = 0;
    std::vector<u16> back, saved, shown;
};

class DrawPixelsTest : public ::testing::Test {
  protected:
    Frame play(const std::function<void()>& frame, bool pixels) {
        ArcBuilder b;
        b.put(ARC_IMAGE_BASE + SPRITE, sprite_writer_solid(24, 16, 4, 4, 0x001F));
        b.put(ARC_IMAGE_BASE + PICTURE,
              bitmap_writer_encode(8, 8, 0, 0, std::vector<u16>(64, 0x03E0)));
        SpriteSource mask{6, 6, 0, 0, std::vector<s16>(36, 1), {}};
        b.put(ARC_IMAGE_BASE + MASK, sprite_writer_encode(mask));
        HarnessConfig c;
        c.display_565 = 0;
        engine_start(b, c);
        EXPECT_TRUE(draw_pixels) << "a fresh program draws";
        std::fill_n(back_buffer, SCREEN_PIXELS, BACK);
        std::fill_n(save_buffer, SCREEN_PIXELS, SAVED);
        std::fill_n(plat_screen(), SCREEN_PIXELS, SHOWN);
        Frame f;
        noted = &f.notes;
        fake_seam(transcript_observer, note);
        transcript_draws = true;
        draw_pixels = pixels;
        const u64 writes = occlusion_plane_writes;
        const u64 presents = harness_presents();
        frame();
        f.blit = blit_state;
        f.blit.rows = nullptr; // within the ring block the image was loaded into this time
        f.plane_writes = occlusion_plane_writes - writes;
        f.presents = harness_presents() - presents;
        f.next_random = rt_rand();
        f.back.assign(back_buffer, back_buffer + SCREEN_PIXELS);
        f.saved.assign(save_buffer, save_buffer + SCREEN_PIXELS);
        f.shown.assign(plat_screen(), plat_screen() + SCREEN_PIXELS);
        draw_pixels = true;
        transcript_draws = false;
        noted = nullptr;
        return f;
    }
    void TearDown() override { shell_shutdown(); }
    HarnessTempDir dir;
};

bool all_of(const std::vector<u16>& pixels, u16 v) {
    return std::all_of(pixels.begin(), pixels.end(), [v](u16 p) { return p == v; });
}

TEST_F(DrawPixelsTest, EachKindOfDrawingKeepsItsCourseAndLeavesThePixels) {
    struct Case {
        const char* kind;
        std::function<void()> frame;
        bool plane_drawn; // the occlusion plane (in the save buffer) is drawn all the same
    };
    const Case cases[] = {
        {"sprite: opaque, cut at the corner, mirrored, translucent and depth-tested, hidden",
         [] {
             draw_image(100, 100, SPRITE, 0);
             draw_image(636, -2, SPRITE, BLIT_MIRROR);
             draw_image_depth(-10, 470, SPRITE, blit_flags(3, 2, 5, false, 0), 7);
             draw_image(200, 200, SPRITE, blit_flags(0, 0, BLEND_HIDDEN, false, 0));
             draw_image(300, 300, SPRITE, blit_flags(0, 0, BLEND_ADD, false, 0));
         },
         false},
        {"mask sprite", [] { draw_image_depth(60, 60, MASK, 0, 0x03E0); }, false},
        {"light sprite", [] { draw_image_depth(40, 40, SPRITE, BLIT_LIGHT, 9); }, true},
        {"picture", [] { draw_image(-3, 476, PICTURE, 0); }, false},
        {"text",
         [] {
             kanji_mode = KANJI_MODE_TWO_COLOUR;
             print_number_seen(200, 200, 1234, 4);
         },
         false},
        {"fills and shades",
         [] {
             fill_rect(10, 10, 50, 20, 0x7C00);
             box_blend(20, 20, 30, 30, 0x001F, 4);
             fade_rect(0, 0, SCREEN_W, SCREEN_H, 3);
             brightness_rect(5, 5, 10, 10, 20);
         },
         false},
        {"screen copies and the present",
         [] {
             screen_save();
             fill_rect(0, 0, 4, 4, 0);
             u16 patch[16] = {};
             screen_get_rect(0, 0, 4, 4, patch);
             screen_put_rect(100, 100, 4, 4, patch);
             screen_present();
             screen_restore();
             screen_present();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Frame drawn = play(c.frame, true);
        const Frame bare = play(c.frame, false);
        ASSERT_FALSE(all_of(drawn.back, BACK) && all_of(drawn.saved, SAVED) &&
                     all_of(drawn.shown, SHOWN))
            << "drawing on changes pixels";
        EXPECT_EQ(bare.notes, drawn.notes);
        EXPECT_EQ(bare.blit, drawn.blit);
        EXPECT_EQ(bare.plane_writes, drawn.plane_writes);
        EXPECT_EQ(bare.presents, drawn.presents);
        EXPECT_EQ(bare.next_random, drawn.next_random);
        EXPECT_TRUE(all_of(bare.back, BACK));
        EXPECT_TRUE(all_of(bare.shown, SHOWN));
        if (c.plane_drawn) {
            EXPECT_FALSE(all_of(drawn.saved, SAVED)) << "the light sprite writes the plane";
            EXPECT_EQ(bare.saved, drawn.saved);
        } else {
            EXPECT_TRUE(all_of(bare.saved, SAVED));
        }
    }
}

} // namespace
