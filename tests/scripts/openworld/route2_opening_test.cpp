// The route-2 opening on the script harness, with its objects made by the route-2 start's real
// rows: the opening's branches by fame and by the earlier meeting with person 207, person 207's
// errand that needs all three items at once, the silent persons of map 92, and the two fights of
// which a lost one ends the game.
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/openworld/route2_opening.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The lines strictly between the line saying `after` and the one saying `before`.
Lines between(const Lines& all, const std::string& after, const std::string& before) {
    // Both searches stop at the first match, so a marker should be a line that is said once in the
    // scene.
    const auto a = std::find(all.begin(), all.end(), after);
    const auto b = std::find(all.begin(), all.end(), before);
    // A marker that was never said, or the two in the wrong order, gives one text that no dialog
    // line equals. The comparison then fails and names the markers, and no backwards range is
    // built. Callers pass two different markers, so a + 1 never lies past b.
    if (a == all.end() || b == all.end() || b < a) return {"missing " + after + " / " + before};
    return Lines(a + 1, b);
}
// Filters the harness's call log down to entries that start with "battle", such as "battle 127 ->
// 1" for a won fight 127. The log runs on until sh_clear_calls, so a test with several fights
// clears it between them.
Lines battles() {
    Lines out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle", 0) == 0) out.push_back(c);
    return out;
}

// Each row is a map number and its two sizes, handed to world_put_map below. A map that a test or
// a scene changes to needs a row here.
constexpr s32 SCENE_MAPS[][3] = {
    {92, 640, 480}, {252, 1024, 1280}, {110, 640, 480}, {93, 2400, 1800}, {73, 2400, 1600}};

class Route2Opening : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            // Every map gets its own zone start, 100 apart: 1 for map 92, 101 for 252, up to 401
            // for 73.
            s32 zone = 1;
            for (const auto& m : SCENE_MAPS) {
                world_put_map(b, m[0], m[1], m[2], world_ground, zone);
                zone += 100;
            }
        });
        sh_register_all();
        reset();
    }
    // Tests that loop over cases call this again for each case, so that no flag, party member or
    // object state carries over. The logs are cleared last, which keeps anything recorded while
    // the world opens out of the checks.
    static void reset() {
        sh_new_player();
        sh_open_world(2);
        sh_clear_lines();
        sh_clear_calls();
    }
    // The map changes first because the timer scripts compare the current map with their own. The
    // timer is then fired by hand, once, without running frames.
    static void timer_on(s32 obj, s32 map) {
        change_map(map, 100, 100);
        sh_fire(obj, TRIG_TIMER);
    }
};

// The opening fires on its own as the route starts, whatever the player does, and leaves the
// player on map 252 with the way home closed.
TEST_F(Route2Opening, TheOpeningBranchesOnFameAndTheEarlierMeeting) {
    const Lines famous{sh_box(3, 1232, 18286), sh_box(2, 1000, 18287)};
    const Lines unknown{sh_box(3, 1232, 18288), sh_box(2, 1000, 18289)};
    // Eleven lines in all: 18302, then 18303 to 18309 in turns, where even offsets from 18303
    // belong to 1207 and odd ones to 1000, then the three below that break the pattern.
    Lines met{sh_box(3, 1000, 18302)};
    for (s32 t = 18303; t <= 18309; ++t)
        met.push_back((t - 18303) % 2 == 0 ? sh_box(2, 1207, t) : sh_box(3, 1000, t));
    for (const std::string& l :
         {sh_box(3, 1204, 18310), sh_box(3, 1000, 18311), sh_box(2, 1207, 18312)})
        met.push_back(l);
    const Lines not_met{sh_box(2, 1207, 18318), sh_box(3, 1000, 18319), sh_box(2, 1207, 18320),
                        sh_box(3, 1204, 18321)};
    struct Case {
        s32 fame, flag47;
        const Lines& fame_lines;
        const Lines& meeting_lines;
    };
    // 599 and 600 sit on either side of the fame limit. The last case differs from the second only
    // in the flag: 2 counts as not met, so the script must test for exactly 1 and not for any
    // nonzero value.
    const Case cases[] = {
        {599, 0, unknown, not_met}, {600, 1, famous, met}, {600, 2, famous, not_met}};
    for (const Case& c : cases) {
        SCOPED_TRACE("fame " + std::to_string(c.fame) + ", flag " + std::to_string(c.flag47));
        reset();
        // Fame and flag go in after the reset, which makes a new player, and before the first
        // frame, in which the opening may already read them.
        player_record.fame = c.fame;
        player_record.story_flags[ROUTE2_MET_207_FLAG] = c.flag47;
        // Nothing is clicked or fired here; running frames alone has to set the opening off.
        sh_frames(6);
        const Lines said = sh_talk_lines();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), sh_box(2, 1207, 18280));
        EXPECT_EQ(said.back(), sh_box(3, 1204, 18317));
        EXPECT_EQ(between(said, sh_box(2, 1000, 18285), sh_box(3, 1232, 18290)), c.fame_lines);
        EXPECT_EQ(between(said, sh_box(3, 1204, 18301), sh_box(2, 1207, 18313)), c.meeting_lines);
        EXPECT_EQ(world_state.current_map, 252);
        EXPECT_EQ(player_record.area, 23);
        EXPECT_FALSE(active(2113));
        for (const s32 o : {2110, 2111, 2112, 2115, 603, 607, 609, 613, 615, 623, 629, 633, 635,
                            639, 249, 260, 315, 320})
            EXPECT_FALSE(active(o)) << o;
        EXPECT_TRUE(active(2114));
        EXPECT_EQ(attr_get(2114, ATTR_MAP), 252);
    }
}

// Person 207 talks by stage; the errand at stage 1 needs the three items at once and takes one of
// each. Person 204 has one line at stage 0; the persons of map 92 do nothing at all.
TEST_F(Route2Opening, ThePersonsTalkByStageAndTheErrandNeedsAllThreeItems) {
    struct Case {
        const char* what;
        s32 obj, stage;
        std::vector<s32> items;
        Lines said;
        s32 stage_after;
        bool errand_done;
    };
    const Lines asked{sh_box(2, 1207, 26758)};
    // The first case holds all three items at stage 0 and must keep them, which shows that the
    // stage gates the errand. The next four each lack something at stage 1 and must change
    // nothing.
    const Case cases[] = {
        {"207 stage 0", 2114, 0, {2394, 1843, 1204}, {sh_box(2, 1207, 26750)}, 0, false},
        {"207 without items", 2114, 1, {}, asked, 1, false},
        {"207 without 2394", 2114, 1, {1843, 1204}, asked, 1, false},
        {"207 without 1843", 2114, 1, {2394, 1204}, asked, 1, false},
        {"207 without 1204", 2114, 1, {2394, 1843}, asked, 1, false},
        {"207 with all three",
         2114,
         1,
         {2394, 1843, 1204},
         {sh_box(2, 1207, 26758), sh_box(3, 1000, 26759), sh_box(2, 1207, 26760)},
         2,
         true},
        {"207 stage 2", 2114, 2, {}, {sh_box(2, 1207, 26761)}, 2, false},
        {"207 stage 3", 2114, 3, {}, {sh_box(2, 1207, 18942)}, 3, false},
        {"207 stage 4", 2114, 4, {}, {}, 4, false},
        {"204 stage 0", 2115, 0, {}, {sh_box(3, 1204, 26772)}, 0, false},
        {"204 stage 1", 2115, 1, {}, {}, 1, false},
        {"2110", 2110, 0, {}, {}, 0, false},
        {"2110 stage 1", 2110, 1, {}, {}, 1, false},
        {"2111", 2111, 0, {}, {}, 0, false},
        {"2112", 2112, 0, {}, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sh_new_player();
        // The world is not reopened between cases, so the two objects that the errand switches on
        // are switched off by hand. Otherwise the successful case would show through in those
        // after it.
        attr_set(2513, ATTR_ACTIVE, 0);
        attr_set(609, ATTR_ACTIVE, 0);
        // Two of each, so that taking one can be told from taking all: afterwards a count of 2
        // must fail while the item is still held.
        for (const s32 item : c.items) inv_add(item, 2);
        attr_set(c.obj, ATTR_VAR_A, c.stage);
        EXPECT_EQ(sh_click(c.obj), c.said);
        EXPECT_EQ(attr_get(c.obj, ATTR_VAR_A), c.stage_after);
        EXPECT_EQ(active(2513), c.errand_done);
        EXPECT_EQ(active(609), c.errand_done);
        for (const s32 item : c.items)
            EXPECT_EQ(inv_has_count(item, 2), c.errand_done ? 0 : 1) << item;
        if (c.errand_done) {
            for (const s32 item : c.items) EXPECT_EQ(inv_has(item), 1) << item;
        }
    }
}

// Each fight waits for its map; fight 127 and fight 128 lost end the game without an exit code.
TEST_F(Route2Opening, TheTwoFightsEndTheGameWhenLost) {
    struct Case {
        s32 obj, map;
        const char* battle;
    };
    const Case cases[] = {{2117, 110, "battle 127 -> 0"}, {2118, 93, "battle 128 -> 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battle);
        reset();
        timer_on(c.obj, 252);
        EXPECT_TRUE(battles().empty()) << "off its map the timer waits";
        EXPECT_TRUE(active(c.obj));
        // The defeat is queued only after the check on the wrong map, and keep_pressing comes
        // before the fight because the game ends inside the call below.
        sh_battle_results({0});
        keep_pressing(10); // through the game-over screen
        const ShEnd end = sh_expect_end([&] { timer_on(c.obj, c.map); });
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_EQ(battles(), Lines{c.battle});
        EXPECT_EQ(player_record.party[0], 204) << "the companion stays in the party";
    }
}

// No results are queued, so the harness's default, a win, applies. Both fights run in one world
// without a reset: the second starts from what the first left, and object 609, switched on by the
// first, must be off after the second.
TEST_F(Route2Opening, TheWonFightsLeaveTheCompanionAndBringThePlayerToTheTravelMap) {
    timer_on(2117, 110);
    EXPECT_EQ(battles(), Lines{"battle 127 -> 1"});
    EXPECT_EQ(sh_talk_lines().back(), sh_box(2, 1000, 26771));
    EXPECT_EQ(player_record.party[0], -1);
    EXPECT_EQ(obj_get_frame(2116), 9095);
    EXPECT_TRUE(active(609));
    EXPECT_FALSE(active(2117));

    sh_clear_calls();
    sh_clear_lines();
    timer_on(2118, 93);
    EXPECT_EQ(battles(), Lines{"battle 128 -> 1"});
    const Lines said = sh_talk_lines();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), sh_bubble(2221, 26773));
    EXPECT_EQ(said.back(), sh_box(3, 1000, 26788));
    EXPECT_EQ(world_state.current_map, 73);
    EXPECT_EQ(world_state.player_sprite_set, 1);
    EXPECT_EQ(player_record.area, 23) << "the area of the route start stays";
    for (s32 o = 2500; o <= 2502; ++o) EXPECT_TRUE(active(o)) << o;
    for (const s32 o : {2221, 2226, 609, 2115, 2116, 2118}) EXPECT_FALSE(active(o)) << o;
    EXPECT_TRUE(active(2119));
}

// Needs no world, hence no fixture. The count check keeps an empty frame list from passing as one
// with nothing missing.
TEST(Route2OpeningPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(route2_opening_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
