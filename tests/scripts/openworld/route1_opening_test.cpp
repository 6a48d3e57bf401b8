// The route-1 opening on the script harness, with its objects made by the route-1 start's real
// rows: the teaching of the school skills, person 205's lines by the day, the persons' idle
// cycles, the one-shot scenes, the companion's scene on map 93 by the player's skill and the work
// spot's refusals.
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/openworld/route1_opening.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

s32& flag(s32 n) {
    return player_record.story_flags[n];
}
// Texts first..last said in boxes alternating (pa, ka) and (pb, kb) from the first.
Lines boxes(s32 first, s32 last, s32 pa, s32 ka, s32 pb, s32 kb) {
    Lines out;
    for (s32 t = first; t <= last; ++t)
        out.push_back((t - first) % 2 == 0 ? sh_box(pa, ka, t) : sh_box(pb, kb, t));
    return out;
}
Lines joined(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

constexpr s32 SCENE_MAPS[][3] = {{2, 640, 480},    {94, 640, 800},   {195, 640, 480},
                                 {101, 1280, 480}, {231, 1600, 480}, {93, 2400, 1800},
                                 {206, 640, 480},  {176, 640, 480}};
constexpr s32 SCHOOLS[] = {2249, 2251, 2255, 2257};

class Route1Opening : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            s32 zone = 1;
            for (const auto& m : SCENE_MAPS) {
                world_put_map(b, m[0], m[1], m[2], world_ground, zone);
                zone += 100;
            }
        });
        sh_register_all();
        sh_new_player();
        sh_open_world(1);
        sh_clear_lines();
        sh_clear_calls();
    }
    // The player on `map`, then a run of obj's timer.
    static void timer_on(s32 obj, s32 map) {
        change_map(map, 100, 100);
        sh_fire(obj, TRIG_TIMER);
    }
};

TEST_F(Route1Opening, TheSchoolSkillsAreTaughtOnceWhileASchoolOffersThem) {
    const Lines list5 = boxes(27974, 27977, 2, 1205, 3, 1000);
    const Lines list6 = boxes(27970, 27973, 2, 1205, 3, 1000);
    struct Case {
        const char* what;
        s32 school, stage; // the school object at that stage (the others at 0)
        bool taught_before;
        bool known5, known6;
        s32 result;
        Lines said;
    };
    const Case cases[] = {
        {"no school offers", 2249, 0, false, false, false, 0, {}},
        {"a school at another stage", 2251, 1, false, false, false, 0, {}},
        {"taught already", 2249, 1, true, false, false, 0, {}},
        {"nothing known", 2249, 1, false, false, false, 1, joined({list5, list6})},
        {"list 5 known", 2257, 5, false, true, false, 1, list6},
        {"list 6 known", 2251, 5, false, false, true, 1, list5},
        {"both known: silent", 2255, 1, false, true, true, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sh_new_player();
        for (const s32 s : SCHOOLS) attr_set(s, ATTR_VAR_A, 0);
        attr_set(c.school, ATTR_VAR_A, c.stage);
        flag(SCHOOL_SKILLS_FLAG) = c.taught_before ? 1 : 0;
        if (c.known5) known_add(5, 51);
        if (c.known6) known_add(6, 52);
        sh_clear_lines();

        EXPECT_EQ(teach_school_skills(), c.result);
        EXPECT_EQ(sh_talk_lines(), c.said);
        EXPECT_EQ(flag(SCHOOL_SKILLS_FLAG), c.result == 1 || c.taught_before ? 1 : 0);
        EXPECT_EQ(known_has(5, 50), c.result == 1 && !c.known5 ? 1 : 0);
        EXPECT_EQ(known_has(6, 50), c.result == 1 && !c.known6 ? 1 : 0);
    }
}

// Person 205 says the day's lines when there is nothing to teach, and nothing at all on the click
// that taught with both lists known; person 206 has one line. Neither changes stage, and only
// stage 0 talks.
TEST_F(Route1Opening, ThePersonsOfMap2TalkByTheDayAtStage0) {
    struct Case {
        const char* what;
        s32 obj, stage, day;
        bool lesson; // a school offers the lesson and both lists are known
        Lines said;
    };
    const Case cases[] = {
        {"205 day 9", 2103, 0, 9, false, {sh_box(3, 1000, 28438)}},
        {"205 day 10", 2103, 0, 10, false,
         joined({boxes(28439, 28442, 3, 1000, 2, 1205), {sh_box(3, 1000, 28443)}})},
        {"205 day 19", 2103, 0, 19, false,
         joined({boxes(28439, 28442, 3, 1000, 2, 1205), {sh_box(3, 1000, 28443)}})},
        {"205 day 20", 2103, 0, 20, false, boxes(28445, 28447, 2, 1205, 3, 1000)},
        {"205 teaching with both lists known", 2103, 0, 20, true, {}},
        {"205 at stage 1", 2103, 1, 9, false, {}},
        {"206", 2101, 0, 9, false, {sh_box(2, 1206, 26488)}},
        {"206 at stage 1", 2101, 1, 9, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sh_new_player();
        world_state.day = u8(c.day);
        attr_set(2249, ATTR_VAR_A, c.lesson ? 1 : 0);
        if (c.lesson) {
            known_add(5, 50);
            known_add(6, 50);
        }
        attr_set(c.obj, ATTR_VAR_A, c.stage);
        EXPECT_EQ(sh_click(c.obj), c.said);
        EXPECT_EQ(attr_get(c.obj, ATTR_VAR_A), c.stage);
        EXPECT_EQ(flag(SCHOOL_SKILLS_FLAG), c.lesson ? 1 : 0);
    }
}

// Person 206 (mirrored) steps down by 2 and wraps once below its limit; person 205 wraps as its
// frame reaches 8820, which it never shows.
TEST_F(Route1Opening, TheIdleCyclesOfMap2WrapWithTheirPauses) {
    struct Case {
        s32 obj, before, after, timer;
    };
    const Case cases[] = {
        {2101, -8771, -8773, 10}, {2101, -8789, -8771, 150}, {2101, -8787, -8789, 10},
        {2103, 8800, 8802, 5},    {2103, 8816, 8818, 5},     {2103, 8818, 8800, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.obj) + " from " + std::to_string(c.before));
        obj_set_frame(c.obj, c.before);
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(c.obj), c.after);
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), c.timer);
    }
}

TEST_F(Route1Opening, TheOneShotScenesPlayOnceOnTheirMaps) {
    // The companion's opening fires at once on map 2.
    timer_on(2102, 2);
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_box(2, 1203, 26440), sh_box(3, 1000, 26441)}));
    EXPECT_FALSE(active(2102));
    EXPECT_FALSE(active(2100));

    // The scenes of maps 94 and 195 wait off their maps.
    struct Case {
        s32 obj, map;
        std::string first, last;
    };
    const Case cases[] = {{2104, 94, sh_box(2, 1000, 27000), sh_box(3, 1071, 27011)},
                          {2105, 195, sh_box(1, 1001, 27028), sh_box(3, 1203, 27050)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obj);
        sh_clear_lines();
        timer_on(c.obj, 2);
        EXPECT_EQ(sh_talk_lines(), Lines{});
        EXPECT_TRUE(active(c.obj));
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), 5);
        timer_on(c.obj, c.map);
        const Lines said = sh_talk_lines();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), c.first);
        EXPECT_EQ(said.back(), c.last);
        EXPECT_FALSE(active(c.obj));
        EXPECT_FALSE(active(2100)) << "the companion walks back into the player";
    }
    EXPECT_EQ(sh_talk_lines().size(), 23u) << "map 195's lines 27028-27050";

    // The heap of goods gives its items once and is no longer clickable.
    sh_clear_lines();
    sh_fire(2107, TRIG_CLICK);
    EXPECT_EQ(sh_talk_lines(), Lines{sh_box(3, 1000, 27113)});
    EXPECT_EQ(inv_has_count(1253, 2), 1);
    EXPECT_EQ(inv_has(2220), 1);
    EXPECT_EQ(inv_has(2389), 1);
    EXPECT_EQ(attr_get(2107, ATTR_CLICK), 0);
    EXPECT_EQ(obj_get_frame(2107), 1361);
}

// The scene on map 93 by skill 14: at 100 the player is taken along (stage of 2233 1, flag 31);
// below, the townsfolk's stages are set for the other way.
TEST_F(Route1Opening, TheScenesOnMap93WriteTheStagesOfTheSkillsBranch) {
    struct Case {
        s32 skill;
        s32 s2219, s2228, s2233, s2236, flag31, map;
        s32 last_text;
    };
    const Case cases[] = {{99, 1, 1, 0, 3, 0, 206, 27221}, {100, 0, 0, 1, 0, 1, 176, 27216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        sh_new_player();
        for (const s32 o : {2219, 2228, 2233, 2236}) attr_set(o, ATTR_VAR_A, 0);
        for (s32 o = 2229; o <= 2235; ++o) attr_set(o, ATTR_ACTIVE, 0);
        attr_set(2130, ATTR_ACTIVE, 1);
        player_record.skill[14] = c.skill;
        sh_clear_lines();
        timer_on(2130, 93);
        const Lines said = sh_talk_lines();
        ASSERT_GE(said.size(), 2u);
        EXPECT_EQ(said.front(), sh_box(3, 1000, 27169));
        EXPECT_EQ(said.back().substr(said.back().rfind(' ') + 1), std::to_string(c.last_text));
        EXPECT_EQ(attr_get(2219, ATTR_VAR_A), c.s2219);
        EXPECT_EQ(attr_get(2228, ATTR_VAR_A), c.s2228);
        EXPECT_EQ(attr_get(2233, ATTR_VAR_A), c.s2233);
        EXPECT_EQ(attr_get(2236, ATTR_VAR_A), c.s2236);
        EXPECT_EQ(flag(ROUTE1_MAP93_FLAG), c.flag31);
        EXPECT_EQ(world_state.current_map, c.map);
        for (s32 o = 2229; o <= 2235; ++o) EXPECT_TRUE(active(o)) << o;
        EXPECT_FALSE(active(2130));
        EXPECT_FALSE(active(2100));
    }
}

// The work spot checks the tool before the stamina, plays the pop-up game, and closes for good
// once item 2390 is owned.
TEST_F(Route1Opening, TheWorkSpotRefusesInOrderAndClosesOnceItsItemIsOwned) {
    struct Case {
        const char* what;
        bool tool;
        s32 stamina;
        bool game_gives_item;
        Lines said;
        Lines calls;
        bool open_after;
    };
    const Case cases[] = {
        {"no tool, tired", false, 0, false, {"label 0 10563 -112 -108 2000"}, {}, true},
        {"no tool, rested", false, 1000, false, {"label 0 10563 -112 -108 2000"}, {}, true},
        {"tool, tired", true, 149, false, {"label 0 10558 -80 -108 2000"}, {}, true},
        {"tool, rested", true, 150, false, {}, {"popup 1"}, true},
        {"the game gives 2390", true, 150, true, {}, {"popup 1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sh_new_player();
        attr_set(2108, ATTR_ACTIVE, 1);
        if (c.tool) inv_add(2225, 1);
        player_record.stamina = c.stamina;
        sh_on_call("popup", c.game_gives_item ? std::function<void()>([] { inv_add(2390, 1); })
                                              : std::function<void()>());
        sh_clear_calls();
        EXPECT_EQ(sh_click(2108), c.said);
        EXPECT_EQ(sh_calls(), c.calls);
        EXPECT_EQ(active(2108), c.open_after);
    }
}

TEST(Route1OpeningPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(route1_opening_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
