// The launch table: every id has its entry once the layers have registered (as the program's
// start checks), a hole or a second claim is named, and a test's fake is put back.
#include "game/launch.h"

#include "minigames/minigames_register.h"
#include "scripts/scripts_register.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

s32 twice(const LaunchArgs& a) {
    return 2 * a[0] + a[7];
}

// The test program registers every layer as the program does (tests/support/test_main.cpp).
TEST(LaunchTable, EveryIdHasItsEntryFromTheLayerThatBuildsIt) {
    EXPECT_EQ(launch_faults(), std::vector<std::string>{});
    struct Case {
        LaunchId id;
        const char* owner;
    };
    const Case cases[] = {
        {SCREEN_INFO, "game"},        {EPISODE_OPEN_WORLD, "game"},
        {GAME_AIM, "minigames"},      {GAME_TILE_SWAP, "minigames"},
        {SCREEN_RECIPES, "calendar"}, {GAME_TIMED_ACTION, "calendar"},
        {SCREEN_RANKING, "scripts"},  {EPISODE_COMPANION_LEAVE, "scripts"},
    };
    for (const Case& c : cases) EXPECT_STREQ(launch_owner(c.id), c.owner) << launch_name(c.id);
    for (s32 id = LAUNCH_NONE + 1; id < LAUNCH_COUNT; id++)
        EXPECT_NE(launch_owner(LaunchId(id)), nullptr) << launch_name(LaunchId(id));
}

TEST(LaunchTable, AHoleAndASecondClaimAreNamedAndTheFirstClaimStays) {
    const size_t refusals = launch_refusal_count();
    const LaunchLoan hole = launch_borrow(GAME_AIM, nullptr, "test");
    EXPECT_TRUE(has(launch_faults(), "GAME_AIM: no module registers it"));
    launch_restore(hole);

    const LaunchRow intruder[] = {{GAME_DICE, twice}, {LAUNCH_NONE, twice}, {LAUNCH_COUNT, twice}};
    EXPECT_EQ(launch_install(intruder, "intruder"), 3);
    const std::vector<std::string> faults = launch_faults();
    EXPECT_TRUE(has(faults, "GAME_DICE: claimed by intruder, held by minigames"));
    EXPECT_TRUE(has(faults, "LAUNCH_NONE: claimed by intruder, which names no entry of the table"));
    EXPECT_STREQ(launch_owner(GAME_DICE), "minigames");
    launch_refusals_truncate(refusals);
    EXPECT_EQ(launch_faults(), std::vector<std::string>{});

    // A layer that registers again, also while a test's fake stands in for one of its entries,
    // claims nothing twice; the fake keeps running until it is put back.
    const size_t mark = fakes_mark();
    fake_launch(SCREEN_RANKING, twice);
    scripts_register_launches();
    minigames_register();
    EXPECT_EQ(launch(SCREEN_RANKING, {20, 0, 0, 0, 0, 0, 0, 1}), 41);
    EXPECT_EQ(launch_refusal_count(), refusals);
    fakes_restore(mark);
    EXPECT_STREQ(launch_owner(SCREEN_RANKING), "scripts");
}

TEST(LaunchTable, AFakeRunsWithTheCallersArgumentsAndIsPutBack) {
    const size_t mark = fakes_mark();
    fake_launch(GAME_TILE_SWAP, twice);
    EXPECT_EQ(launch(GAME_TILE_SWAP, {3, 0, 0, 0, 0, 0, 0, 5}), 11);
    EXPECT_STREQ(launch_owner(GAME_TILE_SWAP), "test");
    EXPECT_EQ(launch(LAUNCH_NONE, {3}), 0);
    EXPECT_EQ(launch(LAUNCH_COUNT, {3}), 0);
    fakes_restore(mark);
    EXPECT_STREQ(launch_owner(GAME_TILE_SWAP), "minigames");
}

} // namespace
