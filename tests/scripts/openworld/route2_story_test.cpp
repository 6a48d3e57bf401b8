// The route-2 story on the script harness, with its objects made by the route-2 start's real rows:
// the first two scenes waiting for their maps, the fight on map 78 with its second chance, the
// training reward of the decisive scene, the decisive scene's party swap, the day-16 path and the
// last scene with and without its fight.
#include "data/roster.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/open_world.h"
#include "game/player.h"
#include "scripts/openworld/route2_story.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Party = std::array<s32, PLAYER_PARTY>;

s32& flag(s32 n) {
    return player_record.story_flags[n];
}
Party party() {
    Party p{};
    std::copy(std::begin(player_record.party), std::end(player_record.party), p.begin());
    return p;
}
void set_party(const Party& p) {
    std::copy(p.begin(), p.end(), std::begin(player_record.party));
}
Lines battles() {
    Lines out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle", 0) == 0) out.push_back(c);
    return out;
}
// The bag refill of the decisive scene draws once for each of the 300 roster characters.
void queue_bag_draws() {
    for (s32 i = 0; i < ROSTER_SIZE; ++i) sh_rand({i % 2});
}

// The maps the scenes visit, each big enough for the places they name.
constexpr WorldMapSize SCENE_MAPS[] = {{110, 640, 480}, {93, 2400, 1800}, {252, 1024, 1280},
                                       {78, 640, 480},  {77, 640, 640},   {73, 2400, 1600},
                                       {92, 640, 480},  {64, 640, 480}};

class Route2Story : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) { world_put_ground_maps(b, SCENE_MAPS); });
        sh_register_all();
        reset();
    }
    // A new game's player and roster on the route-2 start.
    static void reset() {
        sh_new_player();
        init_roster();
        sh_open_world(2);
        sh_clear_lines();
        sh_clear_calls();
    }
    // The player on `map`, then a run of obj's timer.
    static void timer_on(s32 obj, s32 map) {
        change_map(map, 100, 100);
        sh_fire(obj, TRIG_TIMER);
    }
};

TEST_F(Route2Story, TheFirstTwoScenesWaitForTheirMapsAndPlayOnce) {
    attr_set(2502, ATTR_ACTIVE, 1); // shown by the opening once its first fight is won
    player_record.party[0] = -1;
    timer_on(2502, 93);
    EXPECT_EQ(sh_talk_lines(), Lines{});
    EXPECT_TRUE(active(2502)) << "off its map the timer waits";
    EXPECT_EQ(attr_get(2502, ATTR_TIMER), 5);

    timer_on(2502, 110);
    const Lines first = sh_talk_lines();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), sh_box(2, 1012, 27626));
    EXPECT_EQ(first.back(), sh_box(2, 1000, 18470));
    EXPECT_FALSE(active(2502));
    EXPECT_FALSE(active(2500));
    EXPECT_FALSE(active(2501));
    EXPECT_FALSE(active(2115)) << "the companion walks back into the player";
    EXPECT_EQ(player_record.party[0], 204);
    EXPECT_TRUE(inv_has(2398));
    EXPECT_TRUE(active(609));
    EXPECT_TRUE(active(2503));

    sh_clear_lines();
    timer_on(2503, 93);
    const Lines second = sh_talk_lines();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.back(), sh_box(2, 1204, 26844));
    EXPECT_EQ(flag(ROUTE2_SECOND_SCENE_FLAG), 2);
    EXPECT_EQ(attr_get(2114, ATTR_VAR_A), 1);
    EXPECT_EQ(attr_get(2274, ATTR_VAR_A), 1);
    EXPECT_TRUE(active(635));
    EXPECT_FALSE(active(609));
    EXPECT_FALSE(active(2115));
    EXPECT_FALSE(active(2503));
    EXPECT_EQ(world_state.current_map, 252);
}

// The fight on map 78: the second fight only after the first is lost; both lost end the game
// without an exit code; a won fight brings person 118 into the party.
TEST_F(Route2Story, TheFightOnMap78HasASecondChanceAndBothLostEndTheGame) {
    struct Case {
        const char* what;
        std::vector<s32> results;
        Lines fought;
        bool ended;
    };
    const Case cases[] = {
        {"first won", {1}, {"battle 129 -> 1"}, false},
        {"second won", {0, 1}, {"battle 129 -> 0", "battle 130 -> 1"}, false},
        {"both lost", {0, 0}, {"battle 129 -> 0", "battle 130 -> 0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        keep_pressing(10);
        for (const s32 r : c.results) sh_battle_results({r});
        const ShEnd end = sh_expect_end([] { timer_on(2504, 78); });
        EXPECT_EQ(battles(), c.fought);
        EXPECT_EQ(end.ended, c.ended);
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_EQ(roster[235].bag[0].item, 1253);
        const Lines said = sh_talk_lines();
        EXPECT_EQ(std::count(said.begin(), said.end(), sh_box(2, 1000, 26865)),
                  c.results.front() == 0 ? 1 : 0);
        if (c.ended) continue;
        EXPECT_EQ(player_record.party[1], 118);
        EXPECT_FALSE(active(2273)) << "118 joined: nobody waits in town";
        EXPECT_FALSE(active(2512));
        EXPECT_EQ(world_state.current_map, 73);
        EXPECT_EQ(world_state.player_sprite_set, 1u);
        EXPECT_FALSE(active(2504));
    }
}

// The reward for the days saved, into the pools of growth indices 25-29 and 32 (the stored
// places of 27 and 28 are swapped) and the known arts; values at their cap keep the pools whole.
TEST_F(Route2Story, TheTrainingRewardPaysTheDaysSaved) {
    struct Case {
        s32 day, m;
    };
    for (const Case c : {Case{10, 3600}, Case{15, 600}, Case{16, 0}}) {
        SCOPED_TRACE(c.day);
        for (s32 i = 0; i < 6; ++i) {
            player_record.attr[i] = 100;
            player_record.attr_exp[i] = 0;
        }
        player_record.combat_exp = 0;
        player_record.skill[1] = 100;
        player_record.skill_exp[1] = 0;
        player_record.known[1][0] = KnownEntry{};
        player_record.known[1][0].id = 50;
        world_state.day = u8(c.day);
        route2_training_reward();
        for (const s32 g : {25, 26, 27, 28}) EXPECT_EQ(growth_pool(g), 10 * c.m) << g;
        EXPECT_EQ(growth_pool(29), 5 * c.m);
        EXPECT_EQ(growth_pool(30), 0);
        EXPECT_EQ(player_record.combat_exp, 20 * c.m);
        EXPECT_EQ(player_record.skill_exp[1], c.m / 2) << "known arts trained by half";
    }
}

// The player's own decision on day 12 with a full party: person 207 takes the place the player
// gives up, fights beside the player in battle 132 and is replaced there by 112.
TEST_F(Route2Story, TheDecisiveSceneSwaps207For112InThePlaceItTook) {
    set_party({204, 10, 11, 12, 13});
    world_state.day = 12;
    attr_set(2513, ATTR_ACTIVE, 1);
    sh_answers({2});
    queue_bag_draws();
    timer_on(2513, 93);

    EXPECT_EQ(party(), (Party{204, 10, 112, 12, 13}));
    ASSERT_EQ(battles(), Lines{"battle 132 -> 1"});
    const std::vector<s32>& fighters = sh_battle_fighters().at(0);
    EXPECT_NE(std::find(fighters.begin(), fighters.end(), 207), fighters.end());
    EXPECT_EQ(flag(ROUTE2_OWN_DECISION_FLAG), 1);
    EXPECT_EQ(world_state.day, 21);
    EXPECT_GT(player_record.attr_exp[0] + player_record.attr[0], 0);
    EXPECT_TRUE(inv_has_count(ROUTE2_TOKEN_ITEM, ROUTE2_TOKEN_COUNT));
    EXPECT_TRUE(active(2527));
    EXPECT_FALSE(active(2513));
    EXPECT_EQ(attr_get(2114, ATTR_VAR_A), 3);
    EXPECT_EQ(obj_get_frame(2114), -8684);
    for (const s32 obj : {2110, 2111, 2112}) EXPECT_FALSE(active(obj)) << obj;
    EXPECT_EQ(roster[0].bag[0].item, 1253);
    EXPECT_EQ(roster[0].bag[0].count, 1);
    EXPECT_EQ(roster[1].bag[0].count, 2);
    EXPECT_EQ(sh_rand_left(), 0u);
}

// Day 16 without the decision: the scene from map 92 on, the earlier scenes' timers and doors
// closed, and the own-decision flag left alone.
TEST_F(Route2Story, DaySixteenClosesTheEarlierScenesAndLeavesTheFlag) {
    for (const s32 obj : {2500, 2501, 2502, 2503, 2513, 609, 635}) attr_set(obj, ATTR_ACTIVE, 1);
    ASSERT_TRUE(active(2504) && active(2117) && active(2118));
    world_state.day = 16;
    queue_bag_draws();
    route2_day16();

    for (const s32 obj : {2500, 2501, 2502, 2503, 2504, 2513, 2117, 2118, 2110, 2111, 2112, 635})
        EXPECT_FALSE(active(obj)) << obj;
    for (const s32 obj : {603, 607, 609, 639, 249, 320, 2527}) EXPECT_TRUE(active(obj)) << obj;
    EXPECT_EQ(flag(ROUTE2_OWN_DECISION_FLAG), 0);
    EXPECT_EQ(world_state.day, 21);
    EXPECT_EQ(player_record.party[1], 112);
    EXPECT_EQ(battles(), Lines{"battle 132 -> 1"});
    const Lines said = sh_talk_lines();
    EXPECT_NE(std::find(said.begin(), said.end(), sh_box(3, 1238, 26913)), said.end());
    EXPECT_EQ(std::find(said.begin(), said.end(), sh_box(2, 1232, 26883)), said.end());
    EXPECT_TRUE(inv_has_count(ROUTE2_TOKEN_ITEM, ROUTE2_TOKEN_COUNT));
}

TEST_F(Route2Story, ALostDecisiveFightEndsTheGame) {
    keep_pressing(10);
    sh_battle_results({0});
    const ShEnd end = sh_expect_end([] { route2_day16(); });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_FALSE(inv_has(ROUTE2_TOKEN_ITEM));
}

// The last scene: after the player's own decision it is only talk; otherwise fight 148 comes
// first, takes two hours, and a lost one ends the game.
TEST_F(Route2Story, TheLastSceneFightsOnlyWithoutTheOwnDecision) {
    struct Case {
        const char* what;
        s32 own;
        s32 result;
        Lines fought;
        bool ended;
        s32 minutes;
    };
    const Case cases[] = {
        {"own decision", 1, 1, {}, false, 0},
        {"day-16 path, won", 0, 1, {"battle 148 -> 1"}, false, 120},
        {"day-16 path, lost", 0, 0, {"battle 148 -> 0"}, true, 0},
    };
    constexpr s32 GONE[] = {10, 33, 279, 280, 281, 282, 283, 284};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        keep_pressing(10);
        flag(ROUTE2_OWN_DECISION_FLAG) = c.own;
        inv_add(ROUTE2_TOKEN_ITEM, 2);
        attr_set(2527, ATTR_ACTIVE, 1);
        attr_set(609, ATTR_ACTIVE, 1);
        for (const s32 id : GONE) roster[id].presence = 1;
        world_state.hour = 10;
        world_state.minute = 0;
        if (c.own == 0) sh_battle_results({c.result});
        const ShEnd end = sh_expect_end([] { timer_on(2527, 93); });
        EXPECT_EQ(end.ended, c.ended);
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_EQ(battles(), c.fought);
        if (c.ended) continue;
        EXPECT_EQ(world_state.hour * 60 + world_state.minute, 600 + c.minutes);
        for (const s32 id : GONE) EXPECT_EQ(roster[id].presence, 0) << id;
        EXPECT_TRUE(inv_has_count(ROUTE2_TOKEN_ITEM, 1));
        EXPECT_FALSE(inv_has_count(ROUTE2_TOKEN_ITEM, 2));
        EXPECT_FALSE(active(609));
        EXPECT_EQ(active(2219), c.own == 1) << "the watcher leaves after the fight";
        EXPECT_FALSE(active(2527));
        EXPECT_EQ(world_state.current_map, 73);
    }
}

TEST(Route2StoryPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(route2_story_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
