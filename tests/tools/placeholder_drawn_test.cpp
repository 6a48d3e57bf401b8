// Every frame that a table of the game can put on an object has a picture in the placeholder
// archive: the world's rows and every script's frame lists (turns, idle loops, poses, scenes, the
// steps of the walks its figures take). A frame without one is drawn as nothing, and a figure
// vanishes on some steps.
#include "data/world_content.h"
#include "engine/gisk.h"
#include "engine/world/object.h"
#include "engine/world/walk.h"
#include "scripts/frame_lists.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/kit.h"
#include "scripts/kit/routes.h"
#include "scripts/kit/script_ids.h"
#include "tests/support/world_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

void collect(s32 frame, void* ctx) {
    static_cast<std::set<s32>*>(ctx)->insert(frame < 0 ? -frame : frame);
}

// The ids of `frames` that the placeholder content holds no picture for, written out.
std::string without_picture(const std::set<s32>& frames) {
    ArcBuilder b;
    arc_put_placeholder_content(b);
    std::string missing;
    for (const s32 f : frames) {
        const u32 id = u32(ARC_IMAGE_BASE + f);
        if (b.entries().count(id) + b.aliases().count(id) == 0) missing += std::to_string(f) + " ";
    }
    return missing;
}

TEST(PlaceholderDrawn, EveryFrameOfEveryObjectTableHasAPicture) {
    std::set<s32> frames;
    script_frames(collect, &frames);
    world_content_visit(
        [](const char*, const WorldRow* rows, size_t count, void* ctx) {
            for (size_t i = 0; i < count; ++i)
                if ((world_row_creates(rows[i]) || rows[i].op == WR_FRAME) && rows[i].frame != 0)
                    collect(rows[i].frame, ctx);
        },
        &frames);
    EXPECT_EQ(without_picture(frames), "");
}

// The frames players met drawn as nothing: the walker of map 124 on its odd steps and the smith's
// glow of map 14 while the hammer loop keeps it lit.
TEST(PlaceholderDrawn, TheFramesPlayersMetAreListedAndDrawn) {
    std::set<s32> frames;
    script_frames(collect, &frames);
    for (const s32 f : {21830, 21831, 21832, 21833, 20009, 20010, 20011})
        EXPECT_EQ(frames.count(f), 1u) << f;
    EXPECT_EQ(without_picture(frames), "");
}

// A scene's walk moves each figure on the block of the frame it stands on: the last frame the
// scene gave it, else the one its world row makes it with (figure 241, made with -5722).
TEST(PlaceholderDrawn, AScenesWalkListsTheBlockItsMoversStandOn) {
    using namespace cue;
    static constexpr Cue SCENE[] = {
        frame(9_obj, -2012_f),
        walk(0, mover(9_obj, 10, 10, 5), mover(241_obj, 20, 20, 5)),
        place(9_obj, 0, 0, 3072_f),
        frame(12_obj, 4022_f),
        walk(0, mover(9_obj, 30, 30, 5)),
    };
    std::set<s32> listed, expected;
    cues_walk_frames(FrameVisit{collect, &listed}, SCENE);
    for (const s32 f : {2012, 5722, 3072}) frames_of_walk(FrameVisit{collect, &expected}, f);
    EXPECT_EQ(listed, expected);
}

// Figures of the home region whose scripts show them on frames no world row names: the new game's
// arrival walks its visitors, onlookers and the staged scene's figures (blocks 5500-5800); the
// walker of map 10 walks its beat (block 4250) and idles at either end; the quest giver of map 31
// idles and turns; the dining room's waiter and server walk their scenes (blocks 4550-4800).
TEST(PlaceholderDrawn, TheHomeRegionsScriptedFiguresAreListedWithTheirWalks) {
    struct Case {
        const char* who;
        s32 first, last, step;
        bool walks; // each frame stands for the whole walk of its block
    };
    const Case cases[] = {
        {"arrival walkers", 5502, 5802, WALK_BLOCK, true},
        {"walker's beat", 4252, 4252, 1, true},
        {"walker idling", 2864, 2894, 2, false},
        {"quest giver", 31537, 31575, 2, false},
        {"dining room's waiter and server", 4552, 4802, WALK_BLOCK, true},
    };
    std::set<s32> frames;
    script_frames(collect, &frames);
    for (const Case& c : cases) {
        std::set<s32> wanted;
        for (s32 f = c.first; f <= c.last; f += c.step) {
            wanted.insert(f);
            if (c.walks) frames_of_walk(FrameVisit{collect, &wanted}, f);
        }
        std::string missing;
        for (const s32 f : wanted)
            if (!frames.count(f)) missing += std::to_string(f) + " ";
        EXPECT_EQ(missing, "") << c.who;
    }
}

// The walk a figure's frames lead into is the engine's own: from every frame of a block, a step
// in every direction shows a frame that `frames_of_walk` lists, and every listed frame is shown by
// some step or arrival.
TEST(PlaceholderDrawn, AWalkShowsOnlyTheFramesItsBlockLists) {
    constexpr s32 MAP = 1, FIGURE = 9, BLOCK = 2000;
    ArcBuilder b;
    world_put_basics(b, MAP);
    world_put_map(
        b, MAP, 1024, 768, [](s32, s32) { return WORLD_GROUND; }, 1);
    world_start(b);
    world_place_player(MAP, 500, 500);
    world_place_object(FIGURE, MAP, 500, 500, 0, 0);

    std::set<s32> listed, shown;
    frames_of_walk(FrameVisit{collect, &listed}, BLOCK + 7);
    for (s32 from = BLOCK; from < BLOCK + WALK_BLOCK; ++from)
        for (s32 dir = 0; dir < 360; dir += 15)
            for (const s32 far : {100, 10}) { // a step on the way, and one that arrives
                attr_set(FIGURE, ATTR_X, 500);
                attr_set(FIGURE, ATTR_Y, 500);
                attr_set(FIGURE, ATTR_FRAME, from);
                const s32 tx = 500 + s32(far * std::cos(dir * 3.14159265 / 180));
                const s32 ty = 500 + s32(far * std::sin(dir * 3.14159265 / 180));
                if (obj_step_to(FIGURE, tx, ty, 10) == 0)
                    shown.insert(attr_get(FIGURE, ATTR_FRAME));
            }
    world_stop();
    EXPECT_EQ(shown, listed);
}

// A route walks from every frame it leaves its figure on, and a loop that wraps to a standing
// frame runs from the frame the walk arrives on, not from that standing frame: a pacer that
// arrives on 30108, loops up to 30128 and wraps to its standing frame -4522.
TEST(PlaceholderDrawn, ARouteListsItsWalksAndTheLoopsItEntersPartWay) {
    using namespace route;
    static constexpr RouteStep LEGS[] = {
        go(0, 321, 248, at_frame(30108_f)),
        idle(1, -4522_f, 30128_f, 2, 7, 10).next_at_wrap(),
    };
    static constexpr RouteWindow WINDOWS[] = {always(LEGS)};
    const Route pacer{.interval = 10, .windows = WINDOWS};
    std::set<s32> listed;
    route_frames(FrameVisit{collect, &listed}, pacer);
    std::set<s32> expected;
    for (s32 f = 30108; f <= 30128; f += 2) expected.insert(f);
    for (const s32 block : {4500, 30100}) frames_of_walk(FrameVisit{collect, &expected}, block + 2);
    expected.insert(4522);
    EXPECT_EQ(listed, expected);
}

} // namespace
