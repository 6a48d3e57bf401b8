// The ambush of route 2 on the travel map (its gate of map, chance and three a day, the band drawn
// from the present candidates, the heals before the fight, who is marked gone after it and the
// followers who leave with their leader) and the gathering spot's click.
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/world/events.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/openworld/ambush.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ids = std::vector<s32>;
constexpr s32 TIMER_OBJ = 2537;
constexpr s32 SPOT_OBJ = 2580;

Ids foes_of(const std::vector<s32>& fighters) {
    Ids ids(fighters.begin() + 6, fighters.end());
    while (!ids.empty() && ids.back() == -1) ids.pop_back();
    return ids;
}

class Ambush : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        sh_register_all();
        // The timer as the route-2 start makes it, the player on the travel map.
        sh_object(TIMER_OBJ, {.map = 73,
                              .x = 0,
                              .y = 0,
                              .frame = 0,
                              .slot = 1837,
                              .layer = 3,
                              .var_a = 0,
                              .var_b = 0,
                              .timer = 5});
        world_state.current_map = 73;
        for (RosterEntry& r : roster) r.presence = 0;
        player_record.hp = player_record.hp_max = 500;
    }
    static void present(const Ids& ids) {
        for (const s32 id : ids) roster[id].presence = 1;
    }
    static void ambush() { sh_fire(TIMER_OBJ, TRIG_TIMER); }
    static s32 today() { return attr_get(TIMER_OBJ, ATTR_VAR_A); }
};

// Off the travel map nothing is drawn; on it one draw in 200 passes, and only three a day. A draw
// that passes counts even when nobody is left to fight.
TEST_F(Ambush, OnlyALuckyDrawOnTheTravelMapAndThreeADayStartAnAmbush) {
    struct Case {
        const char* what;
        s32 map;
        std::vector<s32> draws;
        s32 today_before, today_after;
        bool fight;
    };
    const Case cases[] = {
        {"another map", 74, {}, 0, 0, false},
        {"an unlucky draw", 73, {6}, 0, 0, false},
        {"the fourth lucky draw of the day", 73, {7}, 3, 3, false},
        {"the third lucky draw of the day", 73, {7, 0, 6, 7, 12}, 2, 3, true},
        {"nobody left to fight", 73, {7}, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (RosterEntry& r : roster) r.presence = 0;
        if (c.fight) present({13, 31, 42});
        world_state.current_map = u16(c.map);
        attr_set(TIMER_OBJ, ATTR_VAR_A, c.today_before);
        sh_clear_lines();
        sh_clear_calls();
        for (const s32 d : c.draws) sh_rand({d});
        ambush();
        EXPECT_EQ(sh_rand_left(), 0u);
        EXPECT_EQ(attr_get(TIMER_OBJ, ATTR_TIMER), AMBUSH_REARM);
        EXPECT_EQ(today(), c.today_after);
        EXPECT_EQ(sh_calls().size(), c.fight ? 1u : 0u);
        EXPECT_EQ(sh_talk_lines().size(), c.fight ? 1u : 0u);
    }
}

// Fighter 139 stands twice among the candidates: alone, it counts two, the band is clamped to
// two and it fills both places. Before the fight the party and the band are healed and two hours
// pass; after a won fight the band leaves the world.
TEST_F(Ambush, FighterOneThirtyNineAloneFillsBothPlaces) {
    present({139, 207});
    roster[139].hp = 1;
    roster[139].hp_max = 90;
    player_record.party[0] = 207;
    roster[207].hp = 50;
    sh_clock(9, 0);
    s32 hp_in_battle = 0;
    sh_on_call("battle", [&] { hp_in_battle = roster[139].hp; });
    sh_rand({7, 3, 31, 62}); // n would be six; entries 31 and 62 drawn
    ambush();

    ASSERT_EQ(sh_battle_fighters().size(), 1u);
    const std::vector<s32>& fought = sh_battle_fighters()[0];
    EXPECT_EQ(foes_of(fought), (Ids{139, 139}));
    EXPECT_EQ(fought[1], 207) << "the party fights beside the player";
    EXPECT_EQ(hp_in_battle, 90) << "the band is healed before the fight";
    EXPECT_EQ(world_state.hour, 11);
    EXPECT_EQ(sh_talk_lines(), std::vector<std::string>{sh_bubble(TIMER_OBJ, AMBUSH_LINE)});
    EXPECT_EQ(sh_calls(), std::vector<std::string>{"battle 153 -> 1"});
    EXPECT_EQ(roster[139].presence, 0);
    EXPECT_EQ(roster[207].presence, 1);
    EXPECT_EQ(sh_rand_left(), 0u);
}

// A keeper stays after a won ambush, the others go; a leader gone takes its followers along at
// the next draw, before the band is drawn.
TEST_F(Ambush, KeepersStayAndALeaderGoneTakesItsFollowersAtTheNextDraw) {
    present({1, 10, 279, 280, 281, 282, 283, 284});
    sh_rand({7, 0, 0, 5, 53}); // three drawn, entries 0, 5 and 53: 1, 10, 279
    ambush();
    EXPECT_EQ(foes_of(sh_battle_fighters().at(0)), (Ids{1, 10, 279}));
    EXPECT_EQ(roster[1].presence, 1) << "a keeper";
    EXPECT_EQ(roster[10].presence, 0);
    EXPECT_EQ(roster[279].presence, 0);
    EXPECT_EQ(roster[280].presence, 1) << "the followers leave at the next draw";

    sh_rand({7, 0, 0});
    ambush();
    EXPECT_EQ(foes_of(sh_battle_fighters().at(1)), (Ids{1}));
    for (s32 f = 280; f <= 284; ++f) EXPECT_EQ(roster[f].presence, 0) << f;
    EXPECT_EQ(roster[1].presence, 1);
    EXPECT_EQ(today(), 2);
}

TEST_F(Ambush, ALostAmbushEndsTheGameWithoutAnExitCode) {
    present({13});
    sh_battle_results({0});
    sh_rand({7, 0, 6}); // entry 6: fighter 13
    keep_pressing(10);
    const ShEnd end = sh_expect_end([] { ambush(); });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_FALSE(end.hand_over);
    EXPECT_EQ(roster[13].presence, 1);
}

// The count is drawn first, then the item; the spot cannot be used again.
TEST_F(Ambush, AGatheringSpotGivesItsItemsOnce) {
    sh_object(SPOT_OBJ, {.map = SH_MAP,
                         .x = 0,
                         .y = 0,
                         .frame = 1360,
                         .slot = 1830,
                         .layer = 3,
                         .var_a = 0,
                         .var_b = 0,
                         .timer = 0,
                         .anymap = true,
                         .click = true,
                         .cursor = 3});
    sh_rand({2, 7});
    sh_fire(SPOT_OBJ, TRIG_CLICK);
    EXPECT_TRUE(inv_has_count(1263, 3));
    EXPECT_FALSE(inv_has_count(1263, 4));
    EXPECT_EQ(attr_get(SPOT_OBJ, ATTR_CLICK), 0);
    EXPECT_EQ(attr_get(SPOT_OBJ, ATTR_FRAME), GATHERING_USED_FRAME);
}

TEST(AmbushPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(ambush_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
