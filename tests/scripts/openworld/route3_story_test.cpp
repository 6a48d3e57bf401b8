// The route-3 story: the line-up of each of its eleven fights (who fights by roster hp, the heal
// before the fight on map 92, the opponents, the cleared placements), the game ended without an
// exit code by a lost fight at any point of the story, and the whole story won ending with the
// hand-over to the follow-up program.
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/open_world.h"
#include "game/player.h"
#include "scripts/openworld/route3_story.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<s32>;

constexpr s32 STORY_TIMER = 2123;

Ids fighters_of(const EncounterRecord& e) {
    return Ids(std::begin(e.fighter), std::end(e.fighter));
}

void roster_standing(const std::set<s32>& fallen) {
    for (s32 id = 0; id < ROSTER_SIZE; ++id) {
        roster[id].hp_max = 100;
        roster[id].hp = fallen.count(id) ? 0 : 100;
    }
}

class Route3Story : public ScriptTest {};

// Every fight's line-up over a record left full of another fight's values: the player always
// fights, the allies of the fight join only while standing (except before the fight on map 92,
// which heals them and the player first), and every placement is random again.
TEST_F(Route3Story, EachFightsLineupByWhoIsStillStanding) {
    struct Case {
        s32 n;
        std::set<s32> fallen;
        Ids fighters;
        s32 background;
    };
    const Case cases[] = {
        {0, {231, 234, 236, 237}, {0, 231, 234, 236, 237, -1, 207, 232, 233, 235, 238, -1}, 25858},
        {1, {}, {0, 231, 234, 237, -1, -1, 156, 143, 131, 144, 276, 275}, 25863},
        {2, {234}, {0, 231, -1, 237, -1, -1, 142, 104, 161, 145, 274, 273}, 25863},
        {3, {231, 237}, {0, -1, 234, -1, -1, -1, 111, 174, 175, 68, 69, 70}, 25863},
        {4, {231}, {0, -1, 234, 237, 236, -1, 36, 38, 39, 13, 120, 121}, 25863},
        {5, {236}, {0, -1, 234, 237, -1, -1, 86, 87, 81, 169, 162, 78}, 25863},
        {6, {}, {0, -1, 234, 237, 236, -1, 77, 55, 165, 166, 167, 28}, 25863},
        {7, {234, 237, 236}, {0, -1, -1, -1, -1, -1, 129, 154, 37, 89, 50, 51}, 25863},
        {8, {}, {0, -1, 234, 237, 236, -1, 9, 10, 11, 33, 31, 284}, 25863},
        {9, {237}, {0, -1, 234, -1, 236, -1, 42, 5, 46, 47, 135, 150}, 25863},
        {10, {}, {0, -1, 234, 237, 236, -1, 1, 2, 3, 4, 71, 203}, 25863},
    };
    EncounterRecord& e = encounters[ROUTE3_ENCOUNTER];
    for (const Case& c : cases) {
        SCOPED_TRACE("fight " + std::to_string(c.n));
        e.background = 1;
        std::fill(std::begin(e.fighter), std::end(e.fighter), 99);
        std::fill(std::begin(e.col), std::end(e.col), 3);
        std::fill(std::begin(e.row), std::end(e.row), 4);
        roster_standing(c.fallen);
        player_record.hp_max = 500;
        player_record.hp = 1;

        route3_lineup(c.n);

        EXPECT_EQ(fighters_of(e), c.fighters);
        EXPECT_EQ(e.background, c.background);
        EXPECT_TRUE(std::all_of(std::begin(e.col), std::end(e.col), [](s32 v) { return v == -1; }));
        EXPECT_TRUE(std::all_of(std::begin(e.row), std::end(e.row), [](s32 v) { return v == -1; }));
        if (c.n == 0) {
            EXPECT_EQ(player_record.hp, 500);
            for (const s32 id : {231, 234, 236, 237}) EXPECT_EQ(roster[id].hp, 100) << id;
        } else {
            EXPECT_EQ(player_record.hp, 1) << "only the fight on map 92 heals";
        }
    }
}

// The story on the objects that the route-3 start makes.
class Route3StoryWorld : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            for (const s32 map : {9, 92, 252}) world_put_map(b, map, 2048, 2048, ground, 400);
        });
        sh_register_all();
        start();
    }
    static void start() {
        sh_open_world(3);
        roster_standing({});
        player_record.hp = player_record.hp_max = 500;
        sh_clear_calls();
        sh_clear_lines();
    }
    static ShEnd play() {
        keep_pressing(10);
        return sh_expect_end([] { sh_fire(STORY_TIMER, TRIG_TIMER); });
    }
};

// A fight lost at the start, on map 92 or at the very end ends the game at once by the game-over
// screen: no later fight, no later line, no exit code.
TEST_F(Route3StoryWorld, ALostFightEndsTheGameWithoutAnExitCode) {
    struct Case {
        const char* what;
        std::vector<s32> results; // the last one is the lost fight
        s32 line_not_said;        // the first line after that fight
    };
    const Case cases[] = {
        {"the first fight", {0}, 26941},
        {"the fight on map 92", {1, 2, 1, 0}, 26953},
        {"the last fight", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 26971},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        const size_t before = sh_battle_fighters().size();
        for (const s32 r : c.results) sh_battle_results({r});
        const ShEnd end = play();
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_FALSE(end.hand_over);
        EXPECT_EQ(std::count(sh_calls().begin(), sh_calls().end(), "battle 149 -> 0"), 1);
        EXPECT_EQ(sh_battle_fighters().size() - before, c.results.size());
        const auto lines = sh_talk_lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.find(" " + std::to_string(c.line_not_said)) !=
                                           std::string::npos;
                                }),
                  0);
    }
}

// The whole story won (a round-limit result 2 goes on as a win): eleven fights in the story's
// order, a companion who fell sitting out the next fights until the heal before the fight on map
// 92, the two figures of map 92 shown there (and 2561 again on map 252), the elder's talk on map
// 252, and the end with exit code 99 and the hand-over.
TEST_F(Route3StoryWorld, TheWonStoryEndsWithTheHandOver) {
    sh_battle_results({1, 2});
    // The two figures of map 92 as the fight there finds them (shown, map, frame): each shown on
    // its last frame.
    std::vector<Ids> on_92;
    sh_on_call("battle", [&on_92] {
        const s32 first_foe = encounters[ROUTE3_ENCOUNTER].fighter[6];
        if (first_foe == 156) roster[237].hp = 0;
        if (first_foe == 207)
            for (const s32 obj : {2560, 2561})
                on_92.push_back(
                    {attr_get(obj, ATTR_ACTIVE), attr_get(obj, ATTR_MAP), obj_get_frame(obj)});
    });
    const ShEnd end = play();
    sh_on_call("battle", {});
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 99);
    EXPECT_TRUE(end.hand_over);

    const auto& fought = sh_battle_fighters();
    ASSERT_EQ(fought.size(), 11u);
    Ids first_foes;
    for (const Ids& f : fought) first_foes.push_back(f[6]);
    EXPECT_EQ(first_foes, (Ids{156, 142, 111, 207, 36, 86, 77, 129, 9, 42, 1}));
    EXPECT_EQ(fought[0][3], 237);
    EXPECT_EQ(fought[1][3], -1) << "237 fell in the first fight";
    EXPECT_EQ(fought[3][4], 237) << "healed before the fight on map 92";
    EXPECT_EQ(fought[4][1], -1) << "231 fights no more after the fight on map 92";

    const auto lines = sh_talk_lines();
    const auto at = std::find(lines.begin(), lines.end(), sh_box(0, 1203, 26956));
    ASSERT_LE(lines.end() - at, lines.end() - lines.begin());
    ASSERT_GE(lines.end() - at, 15);
    const std::vector<std::string> elder_talk(at, at + 15);
    const std::vector<std::string> expected{
        sh_box(0, 1203, 26956), sh_box(3, 1000, 26957), sh_box(0, 1203, 26958),
        sh_box(3, 1000, 26959), sh_box(3, 1237, 26960), sh_box(3, 1000, 26961),
        sh_box(0, 1203, 26962), sh_box(3, 1000, 26963), sh_box(0, 1203, 26964),
        sh_box(3, 1000, 26965), sh_box(0, 1203, 26966), sh_box(3, 1000, 26967),
        sh_box(3, 1237, 26968), sh_box(3, 1236, 26969), sh_box(0, 1203, 26970)};
    EXPECT_EQ(elder_talk, expected);
    EXPECT_EQ(lines.front(), sh_box(2, 1237, 26920));
    EXPECT_EQ(lines.back(), sh_box(3, 1000, 26989));

    EXPECT_EQ(attr_get(STORY_TIMER, ATTR_ACTIVE), 0);
    EXPECT_EQ(world_state.current_map, 252);
    for (s32 obj = 2543; obj <= 2574; ++obj) {
        if (obj != 2561) {
            EXPECT_EQ(attr_get(obj, ATTR_ACTIVE), 0) << obj;
        }
    }
    EXPECT_EQ(on_92, (std::vector<Ids>{{1, 92, -7180}, {1, 92, 64822}}));
    EXPECT_EQ(attr_get(2561, ATTR_ACTIVE), 1) << "2561 stays shown on map 252";
    EXPECT_EQ(attr_get(2561, ATTR_MAP), 252);
    EXPECT_EQ(attr_get(2561, ATTR_X), 481);
    EXPECT_EQ(attr_get(2561, ATTR_Y), 779);
    EXPECT_EQ(obj_get_frame(2561), 64820);
}

TEST(Route3StoryPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(route3_story_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
