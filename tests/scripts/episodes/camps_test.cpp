// The episode of the two camps on maps 61 to 66, route 2: the crowd, the barred ways, the three
// ambushes, the finale and the closing visit, on the objects the route-2 set-up makes.
#include "scripts/episodes/camps.h"

#include "data/scene_rows.h"
#include "engine/gisk.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "scripts/scripts_run.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The full record of a crowd shout. The last three values are the same for every crowd member, so
// a label with another offset or duration fails the comparison.
std::string label(s32 obj, s32 text) {
    return "label " + std::to_string(obj) + " " + std::to_string(text) + " -52 -108 1000";
}

// Each SetUp starts the harness anew and plays the route-2 scene rows, so nothing carries over
// between tests. A test that needs a fresh episode per row has to go through TearDown and SetUp
// itself.
class Camps : public ScriptTest {
  protected:
    void SetUp() override {
        // Maps 61 to 66 share the harness map's grid.
        sh_start([](ArcBuilder& b) {
            // Each map number gets an archive entry that points to the harness map's data, so
            // changing map works and positions behave alike on all six. It must happen while the
            // archive is being built.
            for (s32 map = 61; map <= 66; ++map)
                b.alias(u32(ARC_MAP_BASE + map), u32(ARC_MAP_BASE + SH_MAP));
        });
        sh_register_all();
        sh_new_player();
        sh_player(1584, 1178, 61);
        const SceneDescriptor& d = scene_descriptor(SCENE_129_2);
        // Parts of the scene without rows are skipped.
        for (const SceneRows& part : d.objects)
            if (part.count != 0) world_rows_run(part.rows, part.count);
        world_state.field_active = 1;
        // Taken once the scene is made and before any script of the route is fired. The logs are
        // cleared after it, so what the set-up recorded is not taken for the route's.
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    // The player is put on the zone's own map and position first, because the scripts walk him on
    // from where he stands. The step is then fired directly, without the field loop.
    static void step_on(s32 zone) {
        sh_player(attr_get(zone, ATTR_X), attr_get(zone, ATTR_Y), attr_get(zone, ATTR_MAP));
        sh_fire(zone, TRIG_STEP);
    }
    std::vector<s32> before; // the outcome flags of every episode as the episode starts
};

// ---- The crowd ---------------------------------------------------------------------------------

struct CrowdCase {
    // The four crowd scripts differ only in these numbers: the runs before a shout and the point
    // where the frame cycle starts over.
    s32 slot;
    s32 n;
    s32 near_wrap, wrapped; // a timer run from the first frame shows the second
};

TEST_F(Camps, CrowdShoutsAfterMoreThanNRunsOfItsSlotWhereverTheyRan) {
    const CrowdCase cases[] = {
        {1206, 30, -52548, -52532},
        {1207, 25, -52568, -52552},
        {1208, 25, 52661, 52653},
        {1209, 30, 52661, 52653},
    };
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(c.slot);
        const CrowdRow* row = nullptr;
        for (const CrowdRow& r : camps_crowd())
            if (r.slot == c.slot) row = &r;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->shout_after, c.n);
        // One member from each map's list. Both carry the same script slot, and that is why their
        // runs add up in one count.
        const s32 a = row->map61[0];
        const s32 b = row->map63[1];
        EXPECT_EQ(attr_get(a, ATTR_EVENT), c.slot);
        EXPECT_EQ(attr_get(b, ATTR_EVENT), c.slot);
        sh_clear_lines();
        // Members of both maps share one count; the runs on map 62 count too.
        world_state.current_map = 61;
        // For n = 30 these are 25 runs, and the ten on map 62 make 35. The count is past the limit
        // by then, yet nothing is said, and it is not reset either: the next run, on map 63,
        // shouts at once. Had map 62 not counted, that run would be only the 26th and stay silent.
        for (s32 i = 0; i < c.n - 5; ++i) sh_fire(i % 2 == 0 ? a : b, TRIG_CLICK);
        world_state.current_map = 62;
        for (s32 i = 0; i < 10; ++i) sh_fire(b, TRIG_CLICK);
        EXPECT_EQ(sh_talk_lines(), Lines{});
        world_state.current_map = 63;
        sh_fire(b, TRIG_CLICK);
        EXPECT_EQ(sh_talk_lines(), Lines{label(b, row->shout)});
        // The shout starts the count over, so the next one again takes more than n runs.
        EXPECT_EQ(*row->count, 0);
        // A click run does not animate; a timer run steps the cycle, wraps and re-arms 3.
        obj_set_frame(a, c.near_wrap);
        sh_fire(a, TRIG_CLICK);
        EXPECT_EQ(obj_get_frame(a), c.near_wrap);
        // Only the timer run moves the picture. The frame was set to the last one before the wrap,
        // so a single run shows the cycle starting over.
        sh_fire(a, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(a), c.wrapped);
        EXPECT_EQ(attr_get(a, ATTR_TIMER), 3);
    }
}

TEST_F(Camps, CrowdHoldsOneMemberInStateOneAndStandsStillInStateTwo) {
    const CrowdRow& r = camps_crowd()[0]; // slot 1206, held member 3539 at 6280
    // The state sits on one object that the whole crowd reads, so setting it here changes how each
    // member's next run behaves.
    script_set_stage(CROWD_STATE_OBJ, CROWD_HELD);
    // The frame is moved off the held one and the timer is set to 0, so that a restored frame and
    // a timer that was not armed again can both be seen.
    obj_set_frame(r.held.obj, -52540);
    attr_set(r.held.obj, ATTR_TIMER, 0);
    sh_fire(r.held.obj, TRIG_TIMER);
    EXPECT_EQ(scripts_run.shout_count_1206, 0);
    EXPECT_EQ(obj_get_frame(r.held.obj), r.held.frame);
    EXPECT_EQ(attr_get(r.held.obj, ATTR_TIMER), 0);
    // Another member counts, animates and puts the held member back on its frame.
    obj_set_frame(r.held.obj, -52540);
    // The held member does not depend on its own timer, which has stopped: the run of any other
    // member of the slot puts its picture back. That other member still counts, so the count goes
    // from 0 to 1.
    sh_fire(3550, TRIG_TIMER);
    EXPECT_EQ(scripts_run.shout_count_1206, 1);
    EXPECT_EQ(obj_get_frame(3550), -52538);
    EXPECT_EQ(obj_get_frame(r.held.obj), r.held.frame);

    // In this state a run neither counts nor animates: the count stays at 1 and object 3570 keeps
    // its frame and its stopped timer.
    script_set_stage(CROWD_STATE_OBJ, CROWD_STILL);
    obj_set_frame(3570, -52535);
    attr_set(3570, ATTR_TIMER, 0);
    sh_fire(3570, TRIG_TIMER);
    EXPECT_EQ(scripts_run.shout_count_1206, 1);
    EXPECT_EQ(obj_get_frame(3570), -52535);
    EXPECT_EQ(attr_get(3570, ATTR_TIMER), 0);
    // One run of 3570 is enough to put all four of these on their still frames, though none of
    // them ran.
    const std::pair<s32, s32> still[] = {{3539, 6280}, {3550, 6270}, {3552, 6280}, {3555, 6270}};
    for (const auto& [obj, frame] : still) EXPECT_EQ(obj_get_frame(obj), frame) << obj;
}

// ---- The barred ways ---------------------------------------------------------------------------

TEST_F(Camps, BarredWaysSayTheirLineWalkBackAndStay) {
    struct Case {
        s32 zone;
        std::string line;
        s32 x, y;
    };
    const Case cases[] = {
        {3679, sh_box(3, 1118, 60435), 796, 552},
        {3613, sh_bubble(3613, 57506), 796, 552},
        {3622, sh_box(2, 1000, 57526), 946, 645},
        {3623, sh_box(2, 1000, 57526), 469, 792},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        attr_set(c.zone, ATTR_ACTIVE, 1); // 3623 waits hidden for a refusal on route 1
        sh_clear_lines();
        step_on(c.zone);
        EXPECT_EQ(sh_talk_lines(), Lines{c.line});
        EXPECT_EQ(attr_get(0, ATTR_X), c.x);
        EXPECT_EQ(attr_get(0, ATTR_Y), c.y);
        // The zone stays on after it has turned the player back, so it bars the way again the next
        // time.
        EXPECT_TRUE(active_nonzero(c.zone));
    }
}

// ---- Route 2 -----------------------------------------------------------------------------------

TEST_F(Camps, AmbushesPlayInAnyOrderAndEquipTheGiftOverWhatWasThere) {
    // The slot is filled beforehand, so the 6 found at the end proves that the gift replaces what
    // was worn.
    player_record.equip[3] = 2;
    // The third ambush is played first, then the second, then the first, so none of them may rely
    // on an earlier one having run.
    step_on(3553);
    step_on(3517);
    sh_fire(3500, TRIG_CLICK); // the first ambush answers its step only
    EXPECT_TRUE(active_nonzero(3500));
    step_on(3500);
    // Three battles for three steps, so the click on the first ambush fought none.
    EXPECT_EQ(sh_battle_fighters().size(), 3u);
    for (const s32 zone : {3500, 3517, 3553}) EXPECT_FALSE(active_nonzero(zone)) << zone;
    EXPECT_EQ(player_record.equip[3], 6);
    EXPECT_TRUE(inv_has(1506));
    EXPECT_EQ(player_record.story_flags[ROUTE2_OUTCOME_FLAG], 0);
    EXPECT_EQ(world_state.field_active, 1);
    // The second ambush came after the third: the crowd is held.
    EXPECT_EQ(script_stage(CROWD_STATE_OBJ), CROWD_HELD);
    for (const s32 member : {3539, 3540, 3545, 3546, 3547, 3552, 3554, 3555})
        EXPECT_TRUE(active_nonzero(member)) << member;
    for (const s32 bystander : {3501, 3504, 3507})
        EXPECT_FALSE(active_nonzero(bystander)) << bystander;
}

TEST_F(Camps, EveryLostBattleEndsTheRouteBeforeItsNextStep) {
    struct Case {
        const char* what;
        s32 zone;
        bool second;   // the loss is the second battle, the first won
        // If this object is still shown after the loss, the script stopped at the lost battle and
        // did not run the step behind it.
        s32 untouched; // an object the next step would hide
    };
    // The finale has two rows because it fights twice: losing battle 42 must leave 3564 in place,
    // and losing 43 must leave 3562, which a won finale hides.
    const Case cases[] = {
        {"first ambush", 3500, false, 3502},     {"second ambush", 3517, false, 3504},
        {"third ambush", 3553, false, 3507},     {"finale, battle 42", 3563, false, 3564},
        {"finale, battle 43", 3563, true, 3562},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row uses the set-up the test started with. Later rows need a new one, since a
        // loss leaves the outcome flag set, the field stopped and its battles in the list.
        if (!fresh) {
            TearDown();
            SetUp();
        }
        fresh = false;
        // Results are taken in order, so {1, 0} wins battle 42 and loses 43, which makes two
        // fights. The other rows end at their first.
        if (c.second) {
            sh_battle_results({1, 0});
        } else {
            sh_battle_results({0});
        }
        step_on(c.zone);
        EXPECT_EQ(sh_battle_fighters().size(), c.second ? 2u : 1u);
        EXPECT_EQ(player_record.story_flags[ROUTE2_OUTCOME_FLAG], ROUTE2_LOST);
        expect_episode_outcome(129, before);
        EXPECT_EQ(world_state.field_active, 0);
        EXPECT_TRUE(active_nonzero(c.untouched));
        // A lost zone stays on, while a won ambush switches its own off.
        EXPECT_TRUE(active_nonzero(c.zone));
    }
}

TEST_F(Camps, ARoundLimitResultGoesOnAsAWin) {
    sh_battle_results({2});
    step_on(3553);
    // A won ambush leaves the outcome open, so the flag is still 0. The crowd's new state and the
    // player's move to (446, 731) show that the script went on after the fight.
    EXPECT_EQ(player_record.story_flags[ROUTE2_OUTCOME_FLAG], 0);
    EXPECT_EQ(script_stage(CROWD_STATE_OBJ), CROWD_STILL);
    EXPECT_EQ(attr_get(0, ATTR_X), 446);
    EXPECT_EQ(attr_get(0, ATTR_Y), 731);
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_bubble(3553, 57311), sh_box(3, 1118, 57312)}));
}

TEST_F(Camps, FinaleWinsTheRouteAndClosesWithTheVisit) {
    const s32 money = player_record.money;
    // Battle 42 is won and 43 runs into its round limit, which must also count as a win.
    sh_battle_results({1, 2});
    step_on(3563);
    const auto& fought = sh_battle_fighters();
    ASSERT_EQ(fought.size(), 2u);
    EXPECT_EQ(player_record.story_flags[ROUTE2_OUTCOME_FLAG], ROUTE2_WON);
    expect_episode_outcome(129, before);
    EXPECT_EQ(world_state.field_active, 0);
    // Compared with the money held at the start, so the reward must be exactly 5000 whatever a new
    // player owns.
    EXPECT_EQ(player_record.money, money + 5000);
    EXPECT_TRUE(inv_has(1281));
    EXPECT_FALSE(active_nonzero(3563));
    EXPECT_FALSE(active_nonzero(3562));
    EXPECT_EQ(attr_get(3561, ATTR_X), 155);
    EXPECT_EQ(obj_get_frame(3561), 6322);
    EXPECT_EQ(obj_get_frame(3560), 10228);
    EXPECT_EQ(obj_get_frame(3566), -6402);
    // The effect of the other route is not touched.
    EXPECT_FALSE(active_nonzero(2070));
    EXPECT_NE(obj_get_frame(2070), 23747);

    const Lines lines = sh_talk_lines();
    // The visit is cut from the end of the list, and stepping back seven lines is valid only when
    // at least seven exist.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines.front(), sh_box(3, 1118, 57313));
    // The visit of person 163: two lines of his, then five alternating from the player.
    const Lines visit(lines.end() - 7, lines.end());
    EXPECT_EQ(visit, (Lines{sh_box(2, 1163, 18162), sh_box(2, 1163, 18163), sh_box(3, 1000, 18164),
                            sh_box(2, 1163, 18165), sh_box(3, 1000, 18166), sh_box(2, 1163, 18167),
                            sh_box(3, 1000, 18168)}));
    // The visitor keeps the place on map 62 where he stood and is only hidden once the talk is
    // over.
    EXPECT_EQ(attr_get(VISITOR_OBJ, ATTR_MAP), 62);
    EXPECT_EQ(attr_get(VISITOR_OBJ, ATTR_X), 293);
    EXPECT_EQ(attr_get(VISITOR_OBJ, ATTR_Y), 301);
    EXPECT_FALSE(active_nonzero(VISITOR_OBJ));
    EXPECT_EQ(obj_get_frame(0), 424);
}

TEST(CampsPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(camps_frames);
    // An empty list would have nothing missing and pass, so at least one frame must have been
    // looked at.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
