// The open world's townsfolk on the route-1 world as its start builds it: idle cycles, call-outs,
// frozen figures, talkers by stage and walkers, each case one trigger on one figure.
#include "engine/world/creators.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "scripts/openworld/townsfolk.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr s32 TIMER_BEFORE = 33; // a timer value no script writes

std::string label(s32 obj, s32 text, s32 dx) {
    return "label " + std::to_string(obj) + " " + std::to_string(text) + " " + std::to_string(dx) +
           " -100 5000";
}

// Texts first..last in boxes, alternating between speakers a and b, a first.
Lines alternating(s32 first, s32 last, s32 pos_a, s32 portrait_a, s32 pos_b, s32 portrait_b) {
    Lines out;
    for (s32 t = first; t <= last; ++t)
        out.push_back((t - first) % 2 == 0 ? sh_box(pos_a, portrait_a, t)
                                           : sh_box(pos_b, portrait_b, t));
    return out;
}

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Townsfolk : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start();
        sh_register_all();
        sh_new_player();
        sh_open_world(1);
        attr_set(2102, ATTR_ACTIVE, 0); // the route's opening scene is not these figures'
        // The world holds one of the two persons of map 174 (story_flag_90 picks); the other is
        // made here as the build would make it.
        make_npc_timed(2241, 174, 358, 258, 1441, 13, -10822, 1, 10);
        sh_clear_lines();
    }
};

// One trigger on one figure: the state before it and what is expected after it.
struct Case {
    std::string name;
    s32 obj = 0;
    s32 trigger = TRIG_TIMER;
    s32 frame = 0; // shown before the trigger
    s32 stage = 0; // ATTR_VAR_A before
    s32 var_b = 0; // ATTR_VAR_B before (a walker's leg, a freeze)
    s32 map = 0;   // the player's map (0: the figure's for a click, a map of nobody else)
    s32 draw = -1; // the scripted draw of the rest (-1: none)
    s32 at_x = -1; // placed here before (-1: where it stands)
    s32 at_y = 0;
    Lines lines{};      // boxes, bubbles and remarks
    s32 want_frame = 0; // 0: the frame before
    s32 want_timer = TIMER_BEFORE;
    s32 want_stage = -1; // -1: the stage before
    s32 want_var_b = -1; // -1: ATTR_VAR_B before
    bool moves = false;
    s32 flag = 0;
    s32 flag_value = 0;

    Case& with_stage(s32 v) {
        stage = v;
        return *this;
    }
    Case& with_var_b(s32 v) {
        var_b = v;
        return *this;
    }
    Case& on_map(s32 v) {
        map = v;
        return *this;
    }
    Case& drawing(s32 v) {
        draw = v;
        return *this;
    }
    Case& placed(s32 x, s32 y) {
        at_x = x;
        at_y = y;
        return *this;
    }
    Case& says(Lines v) {
        lines = std::move(v);
        return *this;
    }
    Case& shows(s32 f, s32 timer) {
        want_frame = f;
        want_timer = timer;
        return *this;
    }
    Case& rearms(s32 timer) {
        want_timer = timer;
        return *this;
    }
    Case& to_stage(s32 v) {
        want_stage = v;
        return *this;
    }
    Case& to_leg(s32 v) {
        want_var_b = v;
        return *this;
    }
    Case& moving() {
        moves = true;
        return *this;
    }
    Case& sets(s32 f, s32 v) {
        flag = f;
        flag_value = v;
        return *this;
    }
};
Case timer(std::string name, s32 obj, s32 frame) {
    Case c;
    c.name = std::move(name);
    c.obj = obj;
    c.frame = frame;
    return c;
}
Case click(std::string name, s32 obj, s32 frame) {
    Case c = timer(std::move(name), obj, frame);
    c.trigger = TRIG_CLICK;
    return c;
}

TEST_F(Townsfolk, EachFigureAnswersItsTimerAndItsClick) {
    const Case cases[] = {
        // Idle cycles: a step every 5 frames, the wrap at E with a rest of 50 + draw.
        timer("1400 steps", 2200, 7300).shows(7302, 5),
        timer("1400 shows its last frame", 2200, 7318).shows(7320, 5),
        timer("1400 wraps at E and rests", 2200, 7320).drawing(49).shows(7300, 99),
        timer("1401 mirrored steps down", 2201, -7300).shows(-7302, 5),
        timer("1401 mirrored wraps to its first frame", 2201, -7320).drawing(0).shows(-7300, 50),
        timer("1434 steps by one", 2234, 8769).shows(8770, 5),
        timer("1434 wraps one past its last", 2234, 8770).drawing(7).shows(8760, 57),
        timer("1499 steps", 2299, 9026).shows(9028, 5),
        // Call-outs: the remark at the remark frame, only while the player is on map 95.
        timer("1404 calls out on map 95", 2204, -7558)
            .on_map(95)
            .says({label(2204, 26445, -32)})
            .shows(-7560, 5),
        timer("1404 is silent elsewhere", 2204, -7558).on_map(94).shows(-7560, 5),
        timer("1404 is silent at another frame", 2204, -7556).on_map(95).shows(-7558, 5),
        timer("1405 calls out", 2205, 7578)
            .on_map(95)
            .says({label(2205, 26446, -64)})
            .shows(7580, 5),
        timer("1407 calls out", 2207, 7578)
            .on_map(95)
            .says({label(2207, 26447, -64)})
            .shows(7580, 5),
        timer("1410 calls out", 2210, 7578)
            .on_map(95)
            .says({label(2210, 26446, -64)})
            .shows(7580, 5),
        timer("1406 has no remark", 2206, 7578).on_map(95).shows(7580, 5),
        // Frozen figures keep the frame another script gave them; the timer runs on at 5.
        timer("1419 frozen", 2219, 9295).with_var_b(1).shows(9295, 5),
        timer("1419 unfrozen", 2219, 7650).shows(7652, 5),
        timer("1427 frozen", 2227, 64032).with_var_b(1).shows(64032, 5),
        // Figures without a timer part.
        timer("1483 stands", 2283, 6322),
        timer("1443 does nothing", 2243, 10722),
        // Clicks that do nothing: no click part, a dead click, a still figure.
        click("1400 clickable without a click part", 2200, 7304),
        click("1411 dead click", 2211, 7450).with_stage(3),
        click("1483 still figure", 2283, 6322),
        // Talkers by stage, from across the map, nobody turning.
        click("1416 repeats its line", 2216, -7610).says({sh_box(2, 1003, 27051)}),
        click("1416 later stage says nothing", 2216, -7610).with_stage(1),
        click("1419 stage 0", 2219, 7650).says({sh_box(3, 1010, 27218)}),
        click("1419 stage 1", 2219, 7650).with_stage(1).says({sh_box(3, 1010, 27226)}),
        click("1419 stage 2", 2219, 7650).with_stage(2).says({sh_box(3, 1010, 27249)}),
        click("1419 stage 3", 2219, 7650).with_stage(3).says({sh_box(3, 1010, 27600)}),
        click("1427 while frozen", 2227, 64032).with_var_b(1).says({sh_box(2, 1009, 27710)}),
        click("1437 stage 1 raises the flag", 2237, -7792)
            .with_stage(1)
            .says({sh_box(3, 1036, 28415)})
            .sets(42, 1),
        click("1438 stage 1", 2238, -64152)
            .with_stage(1)
            .says({sh_box(3, 1039, 28411), sh_box(2, 1000, 28412)}),
        click("1441 first talk", 2241, -10822)
            .says(alternating(28420, 28425, 3, 1028, 2, 1000) + Lines{sh_box(3, 1028, 28426)})
            .to_stage(1)
            .sets(43, 1),
        click("1441 stage 1", 2241, -10822).with_stage(1).says({sh_box(3, 1028, 28427)}),
        click("1442 first talk", 2242, -10850)
            .says({sh_box(3, 1026, 28428), sh_box(2, 1000, 28429), sh_box(3, 1026, 28430)})
            .to_stage(1),
        click("1442 after the duel", 2242, -10850).with_stage(2).says({sh_box(3, 1026, 19325)}),
        click("1468 stage 0", 2268, 8166).says({sh_box(3, 1000, 26607), sh_box(2, 1165, 26608)}),
        click("1470 first talk", 2270, 37500)
            .says(alternating(26613, 26618, 3, 1000, 2, 1120) + Lines{sh_box(3, 1000, 26619)})
            .to_stage(1),
        click("1470 stage 1", 2270, 37500).with_stage(1).says({sh_box(3, 1000, 26619)}),
        click("1470 after the duel", 2270, 37500).with_stage(2).says({sh_box(2, 1120, 18973)}),
        click("1474 stage 0", 2274, 7994).says({sh_bubble(2274, 26850)}),
        click("1474 stays at stage 1", 2274, 7994)
            .with_stage(1)
            .says({sh_box(3, 1000, 26851), sh_bubble(2274, 26852), sh_box(3, 1000, 26853),
                   sh_bubble(2274, 26854)}),
        click("1490 after the duel", 2290, -8514).with_stage(2).says({sh_box(3, 1162, 19454)}),
        click("1466 walking talker", 2266, 5202)
            .with_stage(1)
            .with_var_b(1)
            .says({sh_box(2, 1167, 29352)}),
        // Walkers: a step toward the leg's point, one tick spent on arrival, then the turn; a leg
        // outside 0/1 stands without a re-arm.
        timer("1445 walks leg 0", 2245, 10722).rearms(7).moving(),
        timer("1445 arrives and turns", 2245, 10722).placed(540, 1450).rearms(7).to_leg(1),
        timer("1445 walks leg 1", 2245, 10722).with_var_b(1).placed(540, 1450).rearms(7).moving(),
        timer("1445 arrives home and turns", 2245, 10722)
            .with_var_b(1)
            .placed(262, 1342)
            .rearms(7)
            .to_leg(0),
        timer("1445 leg 2 stops", 2245, 10722).with_var_b(2),
        timer("1445 leg -1 (stored as 65535) stops", 2245, 10722).with_var_b(-1).to_leg(65535),
        timer("1471 walks away from its place", 2271, 38022).with_var_b(1).rearms(7).moving(),
        timer("1466 leg 5 stops", 2266, 5202).with_var_b(5),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.at_x >= 0) {
            attr_set(c.obj, ATTR_X, c.at_x);
            attr_set(c.obj, ATTR_Y, c.at_y);
        }
        attr_set(c.obj, ATTR_ACTIVE, 1);
        obj_set_frame(c.obj, c.frame);
        attr_set(c.obj, ATTR_VAR_A, c.stage);
        attr_set(c.obj, ATTR_VAR_B, c.var_b);
        attr_set(c.obj, ATTR_TIMER, TIMER_BEFORE);
        if (c.flag != 0) player_record.story_flags[c.flag] = 0;
        if (c.draw >= 0) sh_rand({c.draw});
        const s32 x = attr_get(c.obj, ATTR_X), y = attr_get(c.obj, ATTR_Y);
        // The player stands far off: on the figure's map for a click, on the case's map or on a
        // map of nobody else for a timer.
        const s32 map = c.map != 0                ? c.map
                        : c.trigger == TRIG_CLICK ? attr_get(c.obj, ATTR_MAP)
                                                  : 300;
        attr_set(0, ATTR_X, x + 1500);
        attr_set(0, ATTR_Y, y);
        world_state.current_map = u16(map);
        const s32 player_frame = obj_get_frame(0);
        sh_clear_lines();
        sh_fire(c.obj, c.trigger);

        EXPECT_EQ(sh_talk_lines(), c.lines);
        if (!c.moves) { // a step shows the walking frame obj_step_to picks
            EXPECT_EQ(obj_get_frame(c.obj), c.want_frame != 0 ? c.want_frame : c.frame);
        }
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), c.want_timer);
        EXPECT_EQ(attr_get(c.obj, ATTR_VAR_A), c.want_stage >= 0 ? c.want_stage : c.stage);
        EXPECT_EQ(attr_get(c.obj, ATTR_VAR_B), c.want_var_b >= 0 ? c.want_var_b : c.var_b);
        const s32 moved =
            std::abs(attr_get(c.obj, ATTR_X) - x) + std::abs(attr_get(c.obj, ATTR_Y) - y);
        if (c.moves) {
            EXPECT_GT(moved, 0);
            EXPECT_LE(moved, 14);
        } else {
            EXPECT_EQ(moved, 0);
        }
        EXPECT_EQ(obj_get_frame(0), player_frame) << "nobody turns to talk";
        EXPECT_EQ(attr_get(0, ATTR_X), x + 1500) << "the player does not walk";
        if (c.flag != 0) {
            EXPECT_EQ(player_record.story_flags[c.flag], c.flag_value);
        }
        EXPECT_EQ(sh_rand_left(), 0u);
    }
}

TEST(TownsfolkPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(townsfolk_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
