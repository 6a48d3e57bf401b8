// The executor's step onto the tile a sign counts, on the floor tiles of maps 90 and 91 as their
// scene sets them up and the placeholder archive draws them: each sign of the hint table shows
// its right tile by its red dots, and the walk reads it off the screen and steps onto that tile,
// stage after stage, until the fourth right step opens the way to map 91.
#include "tests/walkthrough/player.h"

#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "game/scenes.h"
#include "game/world_rows.h"
#include "scripts/episodes/floor_tiles.h"
#include "tests/support/floor_tiles_fixture.h"
#include "tests/support/placeholder_look.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_floor_sign.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The separate patches (4-connected) of `colour_555` in a picture.
s32 patches(const PlaceholderLook& look, s32 colour_555) {
    std::vector<u8> seen(look.colour.size(), 0);
    s32 found = 0;
    for (s32 y = 0; y < look.h; ++y)
        for (s32 x = 0; x < look.w; ++x) {
            if (seen[size_t(y * look.w + x)] || look.at(x, y) != colour_555) continue;
            ++found;
            std::vector<std::pair<s32, s32>> todo = {{x, y}};
            seen[size_t(y * look.w + x)] = 1;
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const s32 nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= look.w || ny >= look.h) continue;
                    if (seen[size_t(ny * look.w + nx)] || look.at(nx, ny) != colour_555) continue;
                    seen[size_t(ny * look.w + nx)] = 1;
                    todo.emplace_back(nx, ny);
                }
            }
        }
    return found;
}

s32 tiles_map_h = 0;

class WalkthroughCountedTiles : public ScriptTest {
  protected:
    // How tall map 90 is built: on a short map the camera shows the sign from every stage's start,
    // on a tall one it follows the player and leaves the sign above the screen there.
    virtual s32 tiles_map_height() const { return 560; }
    void SetUp() override {
        tiles_map_h = tiles_map_height();
        sh_start([](ArcBuilder& b) { floor_tiles_maps(b, tiles_map_h); });
        sh_register_all();
        sh_new_player();
    }
    void TearDown() override {
        walk_finish();
        ScriptTest::TearDown();
    }
    // A new play of the episode: the scene set-up's objects and start.
    static void play() { floor_tiles_new_play(); }
    void each_step_onto_the_counted_tile();
    Plan plan_;
};

// Every sign the scene can show, the set-up's among them, counts its right tile by red dots and
// by nothing else in red.
TEST(FloorSignPlaceholder, EachSignShowsItsRightTileByItsDots) {
    std::vector<std::pair<s32, s32>> signs = {{TILES_SIGN_SETUP_FRAME, TILES_HINTS[0].tile}};
    for (const TileHint& h : TILES_HINTS) signs.emplace_back(h.sign_frame, h.tile);
    for (const auto& [image, tile] : signs) {
        const PlaceholderLook look = placeholder_look(image);
        EXPECT_EQ(patches(look, FLOOR_SIGN_DOT), tile + 1) << image;
    }
}

// The right tiles drawn after each step make the walk read every tile of the row from a sign; a
// misread step would cost a miss and take a draw more than the queue holds, which fails the test.
// The fight on map 91 is lost, which ends the play there.
void WalkthroughCountedTiles::each_step_onto_the_counted_tile() {
    struct Case {
        const char* what;
        std::initializer_list<s32> draws; // the right tile of stages 1, 2, 3, then the fourth's
    };
    const Case cases[] = {
        {"tiles 0, 2, 1, 3", {2, 1, 3, 0}},
        {"tiles 0, 3, 0, 2", {3, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        sh_rand(c.draws);
        sh_battle_results({0});
        plan_ = {"the floor tiles",
                 {
                     {"read the sign and step onto its tile", Walk::StepOnCounted,
                      Target{TILES_SIGN, 0, 0, 0, TILES_FIRST}, Until::Moved},
                     {"again until the way opens", Walk::Again, {}, Until::OnMap, 91, 1},
                 },
                 {},
                 {},
                 0,
                 {}};
        walk_begin(plan_);
        const WorldRun run = world_run_field(40000);
        walk_finish();
        ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
        EXPECT_EQ(world_state.current_map, 91);
        EXPECT_EQ(player_record.story_flags[TILES_OUTCOME_FLAG], TILES_FIGHT_NOT_WON);
        EXPECT_EQ(sh_rand_left(), 0u);
    }
}

TEST_F(WalkthroughCountedTiles, EachStepGoesOntoTheTileTheSignCounts) {
    each_step_onto_the_counted_tile();
}

// The sign stands above the screen at each stage's start: the player first walks up below it to
// read it.
class WalkthroughCountedTilesTall : public WalkthroughCountedTiles {
  protected:
    s32 tiles_map_height() const override { return 1200; }
};
TEST_F(WalkthroughCountedTilesTall, TheSignIsWalkedUpToUntilItReads) {
    each_step_onto_the_counted_tile();
}

} // namespace
