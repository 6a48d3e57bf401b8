// The script building blocks: each block's rules as tables of cases, and the blocks on the
// script harness (transcript, frames, fakes).
#include "game/game_run.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/kit.h"

#include "battle/battle.h"
#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/labels.h"
#include "engine/shell.h"
#include "engine/world/events.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/info_screen.h"
#include "game/inventory.h"
#include "game/makers.h"
#include "game/player.h"
#include "platform/platform.h"
#include "scripts/scripts_register.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr s32 PX = SH_MAP_W / 2; // the player's place in the harness
constexpr s32 PY = SH_MAP_H / 2;
// Test frames are written as offsets from this one, and a negative value is the mirrored figure,
// so -(FIG + 14) is the mirror of FIG + 14.
constexpr s32 FIG = SH_FIGURE_FIRST;

// ---- Pure rules ------------------------------------------------------------------------------

TEST(ScriptKitRules, TooFarCountsTheLimitAsNearUnlessTheRowSaysOtherwise) {
    // The rows leave out trailing rule fields, so {150} has limit_is_far false. Distance 150 is
    // then near and 151 far; with {150, true} the limit itself is far and 149 is the last near
    // distance.
    struct Case {
        s32 distance;
        FarRule rule;
        bool far;
    };
    const Case cases[] = {
        {150, {150}, false},      {151, {150}, true},        {0, {100}, false},
        {150, {150, true}, true}, {149, {150, true}, false}, // the map-67 quiz
        {3001, {3000}, true},     {3000, {3000}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(too_far(c.distance, c.rule), c.far)
            << c.distance << " against " << c.rule.limit
            << (c.rule.limit_is_far ? " (limit far)" : "");
}

TEST(ScriptKitRules, ResidentsBoxIsTheMirrorOfThePlayers) {
    // Indexed by the player's position: 0 and 3 swap, and so do 1 and 2. Position 4, the player on
    // the resident's own spot, has no opposite and gives 1, so applying the mirror twice does not
    // always return the first value.
    const s32 want[] = {3, 2, 1, 0, 1};
    for (s32 pos = 0; pos <= 4; ++pos) EXPECT_EQ(mirror_position(pos), want[pos]) << pos;
}

TEST(ScriptKitRules, IdleCycleWrapsPastTheLimitBothWays) {
    // Each row is one step from frame under the cycle c. From 108 a step of 2 gives 110, which is
    // still shown; from 109 it gives 111, past the limit, so the result is the start, 100, and
    // wrapped is true. Counting down works the same with the signs turned.
    struct Case {
        s32 frame;
        IdleCycle c;
        s32 next;
        bool wrapped;
    };
    IdleCycle up;
    up.start = 100;
    up.limit = 110;
    up.step = 2;
    IdleCycle down = up; // a mirrored figure counting down
    down.start = -100;
    down.limit = -110;
    down.step = -2;
    IdleCycle reach = up; // wraps on reaching the limit: the limit is never shown
    // Now 108 + 2 = 110 reaches the limit and already wraps to 100, so 108 is the last frame
    // shown, where the plain cycle would show 110.
    reach.wrap_at_limit = true;
    const Case cases[] = {
        {100, up, 102, false},    {108, up, 110, false},     {110, up, 100, true},
        {109, up, 100, true},     {-100, down, -102, false}, {-108, down, -110, false},
        {-110, down, -100, true}, {106, reach, 108, false},  {108, reach, 100, true},
    };
    for (const Case& c : cases) {
        // Set to false again for each row, so that a true left by the row before cannot pass for
        // this row's result.
        bool wrapped = false;
        EXPECT_EQ(idle_next_frame(c.frame, c.c, &wrapped), c.next) << c.frame;
        EXPECT_EQ(wrapped, c.wrapped) << c.frame;
    }
}

// The frames a placeholder check visits for an idle cycle are those the cycle shows, either way;
// a cycle stepping away from its limit shows its start only, and a wide one stops at the bound.
TEST(ScriptKitRules, TheFramesOfACycleAreTheFramesItShows) {
    // The visitor is a plain function pointer with a context pointer, so the lambda captures
    // nothing and reaches the vector through ctx. The vector has to outlive the call, which it
    // does as a local of this lambda.
    auto visited = [](const IdleCycle& c) {
        std::vector<s32> frames;
        frames_of_cycle(
            {[](s32 f, void* ctx) { static_cast<std::vector<s32>*>(ctx)->push_back(f); }, &frames},
            c);
        return frames;
    };
    // Builds the expected list by stepping the cycle itself. The start goes in first, because the
    // step that reports the wrap returns the start again and ends the loop before it is added. The
    // loop ends only at a wrap, so the cycles further down are compared with written-out lists
    // instead.
    auto shown = [](const IdleCycle& c) {
        std::vector<s32> frames{c.start};
        bool wrapped = false;
        for (s32 f = idle_next_frame(c.start, c, &wrapped); !wrapped;
             f = idle_next_frame(f, c, &wrapped))
            frames.push_back(f);
        return frames;
    };
    IdleCycle up;
    up.start = 100;
    up.limit = 110;
    up.step = 2;
    IdleCycle down = up;
    down.start = -100;
    down.limit = -110;
    down.step = -2;
    for (const IdleCycle& c : {up, down}) EXPECT_EQ(visited(c), shown(c)) << c.start;
    IdleCycle away = up;
    // The step is still +2 from 100, so the frames grow while the limit lies below them; only the
    // start is visited.
    away.limit = 0;
    EXPECT_EQ(visited(away), std::vector<s32>{100});
    // A run longer than FRAME_RUN_MAX steps, or one from a mirrored start to an unmirrored limit,
    // is entered part way by its owner: its start is only where it wraps to.
    IdleCycle wide = up;
    // From 100 in steps of 2 this limit is 499,950 steps away, past the bound on a run, so the
    // visit falls back to the start alone instead of a shortened run.
    wide.limit = 1'000'000;
    EXPECT_EQ(visited(wide), std::vector<s32>{100});
    IdleCycle entered = up;
    // The start is negative and the limit positive, so the run would cross from mirrored to
    // unmirrored frames. Only the start is visited here too.
    entered.start = -4522;
    entered.limit = 30128;
    EXPECT_EQ(visited(entered), std::vector<s32>{-4522});
}

// A resident shows its cycle only when it idles and its turn frames only when its talk turns it;
// both members of a pair turn.
TEST(ScriptKitRules, AResidentAndAPairVisitTheFramesTheyShow) {
    // The visitor appends to this one list and nothing empties it in between, so the order of
    // calls and the clear before the pair matter to the expected lists.
    std::vector<s32> frames;
    const FrameVisit v{[](s32 f, void* ctx) { static_cast<std::vector<s32>*>(ctx)->push_back(f); },
                       &frames};
    IdleCycle cycle;
    cycle.start = 100;
    cycle.limit = 104;
    cycle.step = 2;
    Resident r;
    r.idle = cycle;
    r.talk.frames = {-200, 200, -202, 202};
    // The cycle and the turn frames are both filled in, yet neither is visited: idle_on is still
    // at its default and the talk turns nobody. Filled-in data alone does not count as shown.
    r.talk.turn = TURN_NOBODY;
    frames_of_resident(v, r);
    EXPECT_TRUE(frames.empty());
    r.idle_on = true;
    r.talk.turn = TURN_BOTH;
    frames_of_resident(v, r);
    // The idle cycle comes first, 100 to 104 by 2, then the four turn frames in the order of the
    // positions they belong to.
    EXPECT_EQ(frames, (std::vector<s32>{100, 102, 104, -200, 200, -202, 202}));

    frames.clear();
    PairTalk p;
    p.members[0] = {.obj = 1, .frames = {300, 300, 300, 300}, .idle_on = true, .idle = cycle};
    // This member has a cycle but idle_on is false, so only its turn frames are visited. Equal
    // frames are not merged: 400 is reported four times, once for each position.
    p.members[1] = {.obj = 2, .frames = {400, 400, 400, 400}, .idle_on = false, .idle = cycle};
    frames_of_pair(v, p);
    EXPECT_EQ(frames, (std::vector<s32>{100, 102, 104, 300, 300, 300, 300, 400, 400, 400, 400}));
}

TEST(ScriptKitRules, BattleLossRules) {
    // LOSS_ZERO counts only BATTLE_LOST as a loss, so running out of time passes. LOSS_NOT_WON
    // counts running out of time as well, and LOSS_NONE does not count even BATTLE_LOST.
    struct Case {
        s32 result, rule;
        bool lost;
    };
    const Case cases[] = {
        {BATTLE_LOST, LOSS_ZERO, true},    {BATTLE_TIME_UP, LOSS_ZERO, false},
        {BATTLE_WON, LOSS_ZERO, false},    {BATTLE_TIME_UP, LOSS_NOT_WON, true},
        {BATTLE_LOST, LOSS_NOT_WON, true}, {BATTLE_WON, LOSS_NOT_WON, false},
        {BATTLE_LOST, LOSS_NONE, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(battle_lost(c.result, c.rule), c.lost) << c.result << " rule " << c.rule;
}

TEST(ScriptRegions, NoSlotIsTakenTwiceAndEveryRegionOwnsItsSlots) {
    scripts_register_all();
    // Maps each slot to the first region that claimed it, so a clash can be reported with both
    // owners.
    std::map<s32, const char*> seen;
    for (const ScriptRegion& r : script_regions())
        for (const ScriptSlot& s : r.slots()) {
            EXPECT_TRUE(s.slot >= 0 && s.slot < OBJECT_EVENT_COUNT) << r.owner << " " << s.slot;
            // When the slot is already present, emplace inserts nothing and returns the existing
            // entry; it->second is then the earlier owner, which the message below names.
            const auto [it, fresh] = seen.emplace(s.slot, r.owner);
            EXPECT_TRUE(fresh) << "slot " << s.slot << " in " << r.owner << " and " << it->second;
            // Registration must have put this region's own script in the table, and the reverse
            // lookup from slot to owner must agree with the region that lists the slot.
            EXPECT_EQ(object_event_table[size_t(s.slot)], s.script) << s.slot;
            EXPECT_STREQ(event_owner(s.slot), r.owner) << s.slot;
        }
    // With no regions registered, the loops above would check nothing and the test would pass;
    // this line makes an empty registry fail.
    EXPECT_FALSE(seen.empty());
}

// ---- Blocks on the harness -------------------------------------------------------------------

class ScriptKit : public ScriptTest {};

TEST_F(ScriptKit, TooFarGuardFloatsTheRemarkOverThePlayerOnly) {
    sh_object(10, {.x = PX + 150, .y = PY, .frame = FIG});
    // The limit is taken from the measured distance, so the two guards below sit exactly on either
    // side of the border: d against d is near, d against d - 1 is far.
    const s32 d = obj_distance(0, 10);
    // The guard takes only a limit, so it has to run inside a script fired on object 10, whose
    // distance to the player it judges. The expectations in these scripts are therefore checked
    // only when the object is fired.
    s32 slot_near = sh_script([d] { EXPECT_FALSE(too_far_guard(d)); });
    s32 slot_far = sh_script([d] { EXPECT_TRUE(too_far_guard(d - 1)); });
    attr_set(10, ATTR_EVENT, slot_near);
    sh_fire(10, TRIG_CLICK);
    EXPECT_TRUE(sh_lines().empty());
    attr_set(10, ATTR_EVENT, slot_far);
    sh_fire(10, TRIG_CLICK);
    // One label on object 0, the player, with the text, its offset and 2000 ms. The near click
    // before it added nothing.
    EXPECT_EQ(sh_lines(), std::vector<std::string>{"label 0 10000 -112 -108 2000"});
    EXPECT_EQ(obj_get_frame(10), FIG); // the frame is left alone

    // From a fixed point, and the quiz rule that counts the limit itself as far for 1500 ms.
    sh_clear_lines();
    const s32 dp = player_distance(PX + 80, PY);
    // The variant for a point is given the place directly, so it can be called outside a script
    // run. Only the second call is too far, and it adds the 2000 ms label that comes first in the
    // list below.
    EXPECT_FALSE(too_far_guard_point(PX + 80, PY, dp));
    EXPECT_TRUE(too_far_guard_point(PX + 80, PY, dp - 1));
    attr_set(10, ATTR_EVENT, sh_script([d] { EXPECT_TRUE(too_far_guard_rule({d, true, 1500})); }));
    sh_fire(10, TRIG_CLICK);
    EXPECT_EQ(sh_lines(), (std::vector<std::string>{"label 0 10000 -112 -108 2000",
                                                    "label 0 10000 -112 -108 1500"}));
}

TEST_F(ScriptKit, TurnToTalkGivesThePositionByWhereThePlayerStands) {
    // The position follows from the signs of dx and dy, and the cases on an axis settle the ties:
    // (-50, 0) is 0, (0, -40) is 1, (0, 40) is 2 and (60, 0) is 3. Only (0, 0) gives 4, where self
    // keeps its frame.
    struct Case {
        s32 dx, dy; // player minus self
        s32 pos;
        s32 frame; // self's frame afterwards
    };
    // One frame for each of the positions 0 to 3, in that order; the third is mirrored, so the
    // sign has to survive the turn.
    const TurnFrames frames{FIG + 10, FIG + 12, -(FIG + 14), FIG + 16};
    const Case cases[] = {
        {-50, -20, 0, FIG + 10}, {-50, 0, 0, FIG + 10},     {30, -40, 1, FIG + 12},
        {0, -40, 1, FIG + 12},   {-10, 40, 2, -(FIG + 14)}, {0, 40, 2, -(FIG + 14)},
        {60, 20, 3, FIG + 16},   {60, 0, 3, FIG + 16},      {0, 0, 4, FIG},
    };
    TalkTurn got;
    const s32 slot = sh_script([&] { got = turn_to_talk(frames); });
    for (const Case& c : cases) {
        // dx and dy are player minus self, so self goes to the player's place minus the offset.
        // Setting the object up anew also puts its frame back to FIG, which the last case relies
        // on.
        sh_object(20, {.x = PX - c.dx, .y = PY - c.dy, .frame = FIG, .slot = slot});
        sh_fire(20, TRIG_CLICK);
        EXPECT_EQ(got.pos, c.pos) << c.dx << "," << c.dy;
        EXPECT_EQ(got.other, mirror_position(c.pos));
        EXPECT_EQ(obj_get_frame(20), c.frame) << c.dx << "," << c.dy;
        // At position 4 both stand on the same spot and there is no direction to face, so the
        // player's frame is not compared there.
        if (c.pos != 4) {
            EXPECT_EQ(obj_get_frame(0), player_face_frame(PX, PY, PX - c.dx, PY - c.dy));
        }
    }
}

TEST_F(ScriptKit, TurnVariantsKeepSelfOrEveryoneStill) {
    sh_object(20, {.x = PX + 100, .y = PY + 40, .frame = FIG});
    // Kept from before the first talk, so that the check for TURN_NOBODY can show the player did
    // not turn.
    const s32 player_before = obj_get_frame(0);
    TalkTurn got;
    attr_set(20, ATTR_EVENT, sh_script([&] {
                 got = turn_to_talk_mode(TURN_NOBODY, {FIG + 2, FIG + 2, FIG + 2, FIG + 2}, {2, 1});
             }));
    // By place alone the player, up and to the left of the object, would be at position 0. The
    // result is the {2, 1} passed in, so in this mode the caller sets the positions; the frames
    // FIG + 2 are there to make an unwanted turn visible.
    sh_fire(20, TRIG_CLICK);
    EXPECT_EQ(got.pos, 2);
    EXPECT_EQ(got.other, 1);
    EXPECT_EQ(obj_get_frame(20), FIG);
    EXPECT_EQ(obj_get_frame(0), player_before);

    attr_set(
        20, ATTR_EVENT, sh_script([&] {
            got = turn_to_talk_mode(TURN_PLAYER_ONLY, {FIG + 2, FIG + 2, FIG + 2, FIG + 2}, {3, 0});
        }));
    // Self still keeps FIG and the given {3, 0} is returned as it stands, but the player now turns
    // towards the object's place.
    sh_fire(20, TRIG_CLICK);
    EXPECT_EQ(got.pos, 3);
    EXPECT_EQ(obj_get_frame(20), FIG);
    EXPECT_EQ(obj_get_frame(0), player_face_frame(PX, PY, PX + 100, PY + 40));
}

TEST_F(ScriptKit, IdleCycleRearmsPausesAndRemarksOnlyOnItsMap) {
    IdleCycle c;
    c.rearm = 8;
    c.start = FIG;
    c.limit = FIG + 4;
    c.step = 2;
    c.pause = 50;
    c.pause_rand = 50;
    c.remark_frame = FIG + 2;
    c.remark_text = 20466;
    c.remark_dx = -25;
    c.remark_dy = -80;
    c.remark_ms = 2000;
    const s32 slot = sh_script([&] { idle_cycle(c); });
    // A timer of 1 makes the script run on the first frame; after that it runs once every rearm
    // frames, which is why the later steps advance 8 frames at a time.
    sh_object(30, {.x = PX + 300, .y = PY, .frame = FIG, .slot = slot, .timer = 1});

    sh_frames(1); // FIG + 2 with the remark
    EXPECT_EQ(obj_get_frame(30), FIG + 2);
    EXPECT_EQ(attr_get(30, ATTR_TIMER), 8);
    sh_frames(8); // FIG + 4 (the limit is shown)
    EXPECT_EQ(obj_get_frame(30), FIG + 4);
    // Queued just before the wrap, because that is the step that draws for the pause. The drawn 17
    // is added to the pause of 50, and 67 replaces the usual re-arm of 8.
    sh_rand({17});
    sh_frames(8); // wraps to the start with the pause 50 + 17
    EXPECT_EQ(obj_get_frame(30), FIG);
    EXPECT_EQ(attr_get(30, ATTR_TIMER), 67);
    EXPECT_EQ(sh_lines(), std::vector<std::string>{"label 30 20466 -25 -80 2000"});

    // On another map the cycle goes on without the remark.
    sh_clear_lines();
    // The object moves to another map while the player stays. Its timer still runs and the step
    // again lands on the remark frame, so only the difference in maps can hold the remark back.
    attr_set(30, ATTR_MAP, SH_MAP + 1);
    attr_set(30, ATTR_TIMER, 1);
    sh_frames(1);
    EXPECT_EQ(obj_get_frame(30), FIG + 2);
    EXPECT_TRUE(sh_lines().empty());
}

TEST_F(ScriptKit, IdleCycleWithTwoRemarksDrawsWhichOne) {
    // The slot-8 shape: the first remark when script_rand(10) > 5, the second otherwise, each
    // with its own offset and duration.
    IdleCycle c;
    // The step is left at its default, and the checks below show it to be 1: from FIG the next
    // frame is FIG + 1, the remark frame.
    c.rearm = 5;
    c.start = FIG;
    c.limit = FIG + 4;
    c.pause = 100;
    c.remark_frame = FIG + 1;
    c.remark_text = 10033;
    c.remark_dx = -64;
    c.remark_dy = -100;
    c.remark_ms = 5000;
    c.remark2_text = 10034;
    c.remark2_dx = -56;
    c.remark2_dy = -100;
    c.remark2_ms = 3000;
    const s32 slot = sh_script([&] { idle_cycle(c); });
    sh_object(32, {.frame = FIG, .slot = slot});
    // The rows 6 and 5 lie on either side of the border: 6 > 5 takes the first remark, and 5 takes
    // the second with its own offset and duration.
    struct Case {
        s32 draw;
        std::string line;
    };
    const Case cases[] = {
        {6, "label 32 10033 -64 -100 5000"},
        {9, "label 32 10033 -64 -100 5000"},
        {5, "label 32 10034 -56 -100 3000"},
        {0, "label 32 10034 -56 -100 3000"},
    };
    for (const Case& k : cases) {
        sh_clear_lines();
        // Back to FIG before each draw, so that the single step of this frame lands on the remark
        // frame again.
        obj_set_frame(32, FIG);
        world_arm_timer(32, 1, true);
        sh_rand({k.draw});
        sh_frames(1);
        EXPECT_EQ(sh_lines(), std::vector<std::string>{k.line}) << "draw " << k.draw;
    }
    // Away from the remark frame nothing is drawn (the empty queue would fail the draw).
    sh_clear_lines();
    world_arm_timer(32, 1, true);
    sh_frames(1);
    EXPECT_EQ(obj_get_frame(32), FIG + 2);
    EXPECT_TRUE(sh_lines().empty());
    EXPECT_EQ(sh_rand_left(), 0u);
}

TEST_F(ScriptKit, IdleCycleVariants) {
    // Frozen while VAR_B is set: no step, the re-arm still happens.
    IdleCycle c;
    c.rearm = 5;
    c.start = FIG;
    c.limit = FIG + 10;
    c.step = 1;
    c.pause = -1; // no pause: the re-arm stays at the wrap
    c.frozen_by_var_b = true;
    c.band_lo = FIG + 3;
    c.band_hi = FIG + 4;
    c.band_rearm = 40;
    const s32 slot = sh_script([&] { idle_cycle(c); });
    // The timer fires on the first frame while VAR_B is 1: the frame stays at FIG + 2 but the
    // timer is set to 5, so the cycle can go on once VAR_B is cleared.
    sh_object(31, {.frame = FIG + 2, .slot = slot, .var_b = 1, .timer = 1});
    sh_frames(1);
    EXPECT_EQ(obj_get_frame(31), FIG + 2);
    EXPECT_EQ(attr_get(31, ATTR_TIMER), 5);
    attr_set(31, ATTR_VAR_B, 0);
    // Five frames use up the re-arm of 5, and the step from FIG + 2 gives FIG + 3. That lies in
    // the band from FIG + 3 to FIG + 4, so the timer gets 40 instead of 5.
    sh_frames(5); // into the band: the longer re-arm
    EXPECT_EQ(obj_get_frame(31), FIG + 3);
    EXPECT_EQ(attr_get(31, ATTR_TIMER), 40);
    // Placed on the limit by hand, so the next step passes it and wraps. FIG lies outside the
    // band, so the ordinary re-arm of 5 applies.
    obj_set_frame(31, FIG + 10);
    attr_set(31, ATTR_TIMER, 1);
    sh_frames(1); // the wrap without a pause keeps the re-arm
    EXPECT_EQ(obj_get_frame(31), FIG);
    EXPECT_EQ(attr_get(31, ATTR_TIMER), 5);
}

TEST_F(ScriptKit, LegWalkArrivesLoopsAndStops) {
    // A way-point holds x, y, the frame to show there and a pause. The first has a pause of 0 and
    // the second one of 30, which the timer check after the round looks for.
    static constexpr WayPoint legs[] = {{PX + 40, PY, FIG + 2, 0}, {PX, PY + 40, FIG + 4, 30}};
    // VAR_B holds the current leg. LEG_LOOP sends it back to 0 after the last one; any other
    // after_last is stored as it is, so 7 leaves the walker on a leg that does not exist. Hiding
    // at the last way-point clears ATTR_ACTIVE but still resets the leg.
    struct Case {
        s32 after_last;
        bool hide;
        s32 leg_after_round; // VAR_B after both legs
        bool active_after;
    };
    const Case cases[] = {
        {LEG_LOOP, false, 0, true}, {7, false, 7, true}, {LEG_LOOP, true, 0, false}};
    LegWalk w;
    s32 arrivals = 0;
    // leg_walk returns 1 on the run that reaches a way-point, so the sum counts arrivals. The walk
    // is captured by reference, and the settings changed for each case reach the same script.
    const s32 slot = sh_script([&] { arrivals += leg_walk(w); });
    for (const Case& k : cases) {
        w.legs = legs;
        w.speed = 10;
        w.rearm = 7;
        w.after_last = k.after_last;
        w.hide_at_last = k.hide;
        arrivals = 0;
        // Set up anew for each case, so that the walk starts at the player's place on leg 0
        // although the case before may have left 7 in VAR_B.
        sh_object(40, {.x = PX, .y = PY, .frame = FIG, .slot = slot, .timer = 1});
        // The bound of 200 runs keeps a walker that does not arrive from hanging the test; the
        // assertion after the loop then reports it.
        for (s32 run = 0; run < 200 && arrivals < 2; ++run) {
            // Forces a script run on each frame instead of waiting out the re-arm of 7, so one
            // pass of the loop is one step of the walk.
            attr_set(40, ATTR_TIMER, 1);
            const s32 before = arrivals;
            sh_frames(1);
            // True only on the pass of the first arrival, before the second leg moves the object
            // on: it stands exactly on the way-point and shows that way-point's frame.
            if (before == 0 && arrivals == 1) {
                EXPECT_EQ(obj_get_frame(40), FIG + 2);
                EXPECT_EQ(attr_get(40, ATTR_X), PX + 40);
            }
        }
        ASSERT_EQ(arrivals, 2);
        EXPECT_EQ(attr_get(40, ATTR_VAR_B), k.leg_after_round);
        // The way-point's own pause replaces the re-arm of 7 set on the walk.
        EXPECT_EQ(attr_get(40, ATTR_TIMER), 30); // the pause at the second way-point
        EXPECT_EQ(obj_get_frame(40), FIG + 4);
        EXPECT_EQ(attr_get(40, ATTR_ACTIVE) == 1, k.active_after);
    }
}

TEST_F(ScriptKit, LegWithoutAWayPointStandsWithoutRearm) {
    static constexpr WayPoint legs[] = {{PX + 40, PY}};
    LegWalk w;
    w.legs = legs;
    const s32 slot = sh_script([&] { leg_walk(w); });
    // VAR_B is 5 while the walk has a single leg, so there is no way-point to go to and the object
    // must stay in place.
    sh_object(41, {.x = PX, .y = PY, .frame = FIG, .slot = slot, .var_b = 5, .timer = 1});
    sh_frames(1);
    EXPECT_EQ(attr_get(41, ATTR_X), PX);
    EXPECT_EQ(attr_get(41, ATTR_TIMER), 0); // quiet until another script re-arms it
    // With this set the script keeps running at the default re-arm of 7 while the object stands,
    // so it can walk on its own once VAR_B names a leg again.
    w.rearm_when_stopped = true;
    attr_set(41, ATTR_TIMER, 1);
    sh_frames(1);
    EXPECT_EQ(attr_get(41, ATTR_TIMER), 7);
    EXPECT_EQ(attr_get(41, ATTR_X), PX);
}

TEST_F(ScriptKit, WaitingTimerRearmsUntilItsMomentThenPlaysOnce) {
    s32 scenes = 0;
    // The usual shape of a waiting script: while the condition fails, waiting_timer re-arms for 5
    // frames and returns false, so the scene is skipped. Without waiting_done at the end, nothing
    // here would switch the object and its timer off after the scene.
    const s32 slot = sh_script([&] {
        if (!waiting_timer(5, {WAIT_HOUR_FROM, 10})) return;
        ++scenes;
        waiting_done();
    });
    sh_object(50, {.slot = slot, .timer = 1});
    sh_clock(9, 59, 3); // three frames a minute
    sh_frames(1);
    EXPECT_EQ(attr_get(50, ATTR_TIMER), 5);
    EXPECT_EQ(scenes, 0);
    // At three frames a minute 10:00 is only a few frames away, but the condition is looked at
    // just once every 5 frames. Thirty frames leave room for that check and for a second scene,
    // which must not come.
    sh_frames(30);
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(attr_get(50, ATTR_ACTIVE), 0);
    EXPECT_EQ(attr_get(50, ATTR_TIMER_ON), 0);
    sh_frames(30);
    EXPECT_EQ(scenes, 1);
}

TEST_F(ScriptKit, WaitConditions) {
    // VAR_A is the stage that WAIT_STAGE_EQ compares, here 3.
    sh_object(51, {.var_a = 3});
    player_record.story_flags[84] = 2;
    world_state.hour = 12;
    struct Case {
        WaitFor w;
        bool holds;
    };
    // The hour condition includes its own hour, so 12 holds at twelve. Flag 500 and object 9999
    // fail even when compared with 0: an id out of range does not read as an empty value.
    const Case cases[] = {
        {{WAIT_MAP, SH_MAP}, true},      {{WAIT_MAP, SH_MAP + 1}, false},
        {{WAIT_HOUR_FROM, 12}, true},    {{WAIT_HOUR_FROM, 13}, false},
        {{WAIT_FLAG_EQ, 84, 2}, true},   {{WAIT_FLAG_EQ, 84, 1}, false},
        {{WAIT_FLAG_EQ, 500, 0}, false}, {{WAIT_STAGE_EQ, 51, 3}, true},
        {{WAIT_STAGE_EQ, 51, 2}, false}, {{WAIT_STAGE_EQ, 9999, 0}, false},
        {{WAIT_ALWAYS}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(wait_condition(c.w), c.holds) << c.w.kind << " " << c.w.a;
    // One draw for each of the two calls, on either side of the bound: 3 is below 4, and 4 is not.
    sh_rand({3, 4});
    EXPECT_TRUE(wait_condition({WAIT_RAND_BELOW, 10, 4}));
    EXPECT_FALSE(wait_condition({WAIT_RAND_BELOW, 10, 4}));
}

TEST_F(ScriptKit, MinuteUpkeepActsOncePerMinuteWithinItsBounds) {
    struct Case {
        s32 stamina, fatigue, sleep, fullness;
        s32 want_stamina, want_fatigue, want_sleep, want_fullness;
    };
    // The bounds are tested before the gain is added. Stamina 994 still gets its 10 and ends at
    // 1004, while 995 gets nothing; fatigue and sleep need go from 997 to 999 but stay put at 998.
    // Fullness falls by 1 and stops at 0.
    const Case cases[] = {
        {500, 10, 10, 50, 510, 12, 12, 49},
        {994, 997, 997, 1, 1004, 999, 999, 0},
        {995, 998, 998, 0, 995, 998, 998, 0},
        {1000, 1000, 1000, 150, 1000, 1000, 1000, 149},
    };
    for (const Case& c : cases) {
        PlayerRecord& p = player_record;
        p.stamina = c.stamina;
        p.fatigue = c.fatigue;
        p.sleep_need = c.sleep;
        p.fullness = c.fullness;
        // Set back for each case, because the upkeep of the case before stored minute 8, and equal
        // minutes mean there is nothing to do.
        p.last_minute = 7;
        world_state.minute = 8;
        EXPECT_EQ(minute_upkeep(), 1);
        EXPECT_EQ(minute_upkeep(), 0); // the same minute: nothing more
        EXPECT_EQ(p.last_minute, 8);
        EXPECT_EQ(p.stamina, c.want_stamina);
        EXPECT_EQ(p.fatigue, c.want_fatigue);
        EXPECT_EQ(p.sleep_need, c.want_sleep);
        EXPECT_EQ(p.fullness, c.want_fullness);
    }
}

TEST_F(ScriptKit, EndEpisodeStoresTheOutcomeAndEndsTheLoopAfterThePass) {
    s32 later_runs = 0;
    const s32 ender = sh_script([] { end_episode(90, 2); });
    const s32 later = sh_script([&] { ++later_runs; });
    sh_object(60, {.slot = ender, .timer = 3});
    sh_object(61, {.slot = later, .timer = 3});
    // Ten frames are asked for, but the loop stops after the third, when both timers run out and
    // the first script ends the episode.
    EXPECT_EQ(sh_frames(10), 3);
    EXPECT_EQ(player_record.story_flags[90], 2);
    EXPECT_EQ(world_state.field_active, 0);
    EXPECT_EQ(later_runs, 1); // an object after the ender still fires in the same pass

    player_record.story_flags[90] = 7;
    // The first half switched the field off, so it is set on again to show that this call ends it
    // too. END_NO_FLAG leaves the flags alone, and the outcome 5 is not stored.
    world_state.field_active = 1;
    end_episode(END_NO_FLAG, 5);
    EXPECT_EQ(player_record.story_flags[90], 7);
    EXPECT_EQ(world_state.field_active, 0);
}

TEST_F(ScriptKit, GameEndSetsTheExitCodeOnlyForACompletedGame) {
    exit_code = 0;
    // Ending the game leaves by throwing PlatUnwind, so nothing after the call runs in a script.
    // The exit code is set before the throw, to 99, only when the game was completed.
    EXPECT_THROW(game_end(false), PlatUnwind);
    EXPECT_EQ(exit_code, 0);
    EXPECT_THROW(game_end(true), PlatUnwind);
    EXPECT_EQ(exit_code, 99);
    // The exit code is global, so it is put back for the tests that follow.
    exit_code = 0;
}

TEST_F(ScriptKit, MenuChoiceSetsColoursAndCursor) {
    // Starts from other colours, so that the two colour checks below show menu_choice setting them
    // itself.
    menu_colours(1, 2);
    // The answer is queued before the call; menu_choice returns it, and the transcript shows it
    // after the arrow.
    sh_answers({1});
    EXPECT_EQ(menu_choice(3, 1000, 20012, 20013), 1);
    EXPECT_EQ(menu_highlight_colour, MENU_HIGHLIGHT);
    EXPECT_EQ(menu_normal_colour, 0);
    const u32 cursor = world_state.cursor_id;
    EXPECT_EQ(cursor, u32(MENU_CURSOR));
    EXPECT_EQ(sh_lines(), std::vector<std::string>{"choose 3 1000 20012 20013 -> 1"});
    // A plain choice right after a menu reuses its colours and cursor (as the menus of some
    // scripts do); a clear starts the next run from the start look.
    sh_answers({0});
    choose(3, 1000, 20012, 20013);
    EXPECT_EQ(dialog_choice_kinds(), (std::vector<std::string>{"menu", "menu"}));
    sh_clear_lines();
    sh_answers({0});
    choose(3, 1000, 20012, 20013);
    EXPECT_EQ(dialog_choice_kinds(), std::vector<std::string>{"plain"});
}

TEST_F(ScriptKit, AlternatingLinesAndFrameSteps) {
    sh_object(70, {.x = PX + 50, .y = PY, .frame = FIG});
    // The texts from 10078 to 10082, both included, go to the two speakers in turn, beginning with
    // the first. Object 70 speaks from its own place; the second speaker has -1 for an object and
    // uses the box position 2 and the id 1000 given with it. Five lines mean the first speaker
    // also has the last word.
    alternate_lines(10078, 10082, {70}, {-1, 2, 1000});
    EXPECT_EQ(sh_lines(),
              (std::vector<std::string>{"say_at 70 10078", "say 2 1000 10079", "say_at 70 10080",
                                        "say 2 1000 10081", "say_at 70 10082"}));
    // Four frames starting with FIG itself, so the last one is FIG + 2 * 3 and not FIG + 8.
    frame_steps(70, FIG, 2, 4, 100);
    EXPECT_EQ(obj_get_frame(70), FIG + 6);
}

// A count past the run bound shows the bound's frames and no more; a count below one shows none.
TEST_F(ScriptKit, FrameStepsStopAtTheRunBound) {
    struct Case {
        s32 count;
        s32 last_shown;
    };
    // The run begins with the first frame, so CUE_RUN_MAX frames contain one step fewer than that.
    const s32 at_bound = FIG + 2 * (CUE_RUN_MAX - 1);
    const Case cases[] = {
        {CUE_RUN_MAX, at_bound}, {CUE_RUN_MAX + 1, at_bound}, {100000, at_bound}, {0, FIG - 1},
        {-3, FIG - 1},
    };
    for (const Case& c : cases) {
        // FIG - 1 is a frame the run itself does not show, so finding it afterwards proves that
        // counts of 0 and -3 set no frame at all.
        sh_object(70, {.x = PX + 50, .y = PY, .frame = FIG - 1});
        frame_steps(70, FIG, 2, c.count, 0);
        EXPECT_EQ(obj_get_frame(70), c.last_shown) << c.count;
    }
}

TEST_F(ScriptKit, AMistypedRunOfLinesSaysNothing) {
    sh_object(70, {.x = PX + 50, .y = PY, .frame = FIG});
    struct Case {
        s32 first, last;
        size_t boxes;
    };
    // Both ends count, so a run has last - first + 1 lines. A run that is too long or reversed is
    // refused whole, not cut at the bound as frame_steps does: 1078 to 10078 would be 9001 boxes
    // and gives none.
    const Case cases[] = {
        {10078, 10078 + LINE_RUN_MAX - 1, size_t(LINE_RUN_MAX)}, // the longest run
        {10078, 10078 + LINE_RUN_MAX, 0},                        // one line too many
        {10078, 1078, 0},                                        // a digit short: reversed
        {1078, 10078, 0},                                        // thousands of boxes
    };
    for (const Case& c : cases) {
        sh_clear_lines();
        alternate_lines(c.first, c.last, {70}, {-1, 2, 1000});
        EXPECT_EQ(sh_lines().size(), c.boxes) << c.first << ".." << c.last;
    }
}

TEST_F(ScriptKit, BattleBlockFightsThroughTheSeamAndHeals) {
    player_record.hp = 1;
    // Only one result is queued. The second battle below finds the queue empty and comes out as
    // won, as its check shows.
    sh_battle_results({BATTLE_TIME_UP});
    BattleBlock b;
    b.encounter = 12;
    // Who 0 is the player, whose hp is filled after the battle even though it ended on time and
    // not with a win.
    b.heal_full.who = 0;
    EXPECT_EQ(battle_block(b), BATTLE_TIME_UP);
    EXPECT_EQ(player_record.hp, player_record.hp_max);
    // The block's default loss rule does not count running out of time as a defeat.
    EXPECT_FALSE(battle_lost(BATTLE_TIME_UP, b.loss));

    player_record.hp = 1;
    // No healing is set here, so the hp of 1 from before the battle is left as it is.
    BattleBlock unhealed;
    unhealed.encounter = 13;
    EXPECT_EQ(battle_block(unhealed), BATTLE_WON);
    EXPECT_EQ(player_record.hp, 1);
    EXPECT_EQ(sh_calls(), (std::vector<std::string>{"battle 12 -> 2", "battle 13 -> 1"}));
}

TEST_F(ScriptKit, LessonsAndMeetings) {
    // The last member of a lesson makes it a single one: when the entry is already known, nothing
    // is given and lesson returns 0. Without it the lesson is given again. A growth of -1 teaches
    // only the known entry and still returns 1.
    struct Case {
        Lesson l;
        bool known_before;
        s32 given;
    };
    const Case cases[] = {
        {{22, 200, 22, 0, false}, false, 1}, // the cook: known added
        {{22, 200, 22, 0, false}, true, 1},  // given again, the entry not doubled
        {{21, 300, 21, 0, true}, true, 0},   // the master: once
        {{21, 300, 21, 0, true}, false, 1},
        {{-1, 0, 12, 57, false}, false, 1}, // only the known entry
    };
    for (const Case& c : cases) {
        // A fresh player for each case; otherwise the entry learned in one case would count as
        // already known in the next.
        init_player();
        if (c.known_before) known_add(c.l.known_list, c.l.known_id);
        // A growth of -1 is no index, so it must not be looked up; zero only fills the place, as
        // the comparison below is skipped as well.
        const s32 value = c.l.growth >= 0 ? growth_value(c.l.growth) : 0;
        const s32 pool = c.l.growth >= 0 ? growth_pool(c.l.growth) : 0;
        EXPECT_EQ(lesson(c.l), c.given);
        EXPECT_EQ(known_has(c.l.known_list, c.l.known_id), 1);
        if (c.l.growth >= 0) {
            // A gain may show in the value or in the pool, so a change in either one counts as
            // given.
            const bool changed =
                growth_value(c.l.growth) != value || growth_pool(c.l.growth) != pool;
            EXPECT_EQ(changed, c.given == 1);
        }
    }
    init_player();
    meeting(167, 50);
    EXPECT_EQ(acquaint_has(167), 1);
    // Read after the first meeting, so it already contains what that meeting gave; the second one
    // must add nothing to it.
    const s32 affection = player_record.affection[167];
    meeting(167, 50); // only a new person
    EXPECT_EQ(player_record.affection[167], affection);
}

// ---- Posed services and the closing click ----------------------------------------------------

TEST_F(ScriptKit, PoseEnterAndLeave) {
    // Entering puts the player at the place and frame, stores 41 as the player's event and starts
    // the player's timer, so that script then runs the pose. The shadow goes off and the layer
    // changes to 2, which leaving has to undo.
    pose_enter({PX + 10, PY + 20, FIG + 8, 41, true});
    EXPECT_EQ(attr_get(0, ATTR_TIMER_ON), 1);
    EXPECT_EQ(attr_get(0, ATTR_TIMER), POSE_REARM);
    EXPECT_EQ(attr_get(0, ATTR_EVENT), 41);
    EXPECT_EQ(attr_get(0, ATTR_X), PX + 10);
    EXPECT_EQ(attr_get(0, ATTR_SHADOW), 0);
    EXPECT_EQ(attr_get(0, ATTR_LAYER), 2);
    EXPECT_EQ(obj_get_frame(0), FIG + 8);
    // posed_in tells which pose is running by its event slot, so it is true for 41 only, and false
    // again once pose_leave has cleared the event.
    EXPECT_TRUE(posed_in(41));
    EXPECT_FALSE(posed_in(88));

    // High enough that the relief of 200 passed to pose_leave shows as a drop.
    player_record.fatigue = 500;
    pose_leave({PX + 40, PY, 418, true, 200});
    EXPECT_EQ(attr_get(0, ATTR_TIMER_ON), 0);
    EXPECT_EQ(attr_get(0, ATTR_EVENT), 0);
    EXPECT_EQ(attr_get(0, ATTR_X), PX + 40);
    EXPECT_EQ(attr_get(0, ATTR_SHADOW), 1);
    EXPECT_EQ(attr_get(0, ATTR_LAYER), 3);
    EXPECT_EQ(obj_get_frame(0), 418);
    EXPECT_LT(player_record.fatigue, 500);
    EXPECT_FALSE(posed_in(41));
}

TEST_F(ScriptKit, PoseLoopStepsWrapsSwitchesAndOpensTheScreenOnAClick) {
    PoseLoop p;
    p.first = FIG;
    p.last = FIG + 3;
    p.step = 1;
    p.pause = 10;
    // A switch names a frame, an object and the active state it gets when the loop shows that
    // frame: object 80 goes off at FIG + 1 and comes back at FIG + 3.
    p.switches[0] = {FIG + 1, 80, 0};
    p.switches[1] = {FIG + 3, 80, 1};
    const s32 slot = sh_script([&] { pose_loop_step(p); });
    sh_object(80, {.x = PX + 300, .y = PY, .frame = FIG});
    // POSE_NO_PLACE leaves the player where they stand; only the frame, the event and the timer
    // are taken from the pose.
    pose_enter({POSE_NO_PLACE, 0, FIG, slot, true});
    // Set beforehand so that the last check can show the character screen opened from a pose
    // leaves it as it was.
    game_run.info_save_request = 1;

    sh_frames(7); // the player's timer runs the loop every 7 frames
    EXPECT_EQ(obj_get_frame(0), FIG + 1);
    EXPECT_EQ(attr_get(80, ATTR_ACTIVE), 0);
    sh_fire(0, TRIG_CLICK); // a click on the posed player: a step and the character screen
    EXPECT_EQ(obj_get_frame(0), FIG + 2);
    EXPECT_EQ(sh_calls(), std::vector<std::string>{"info_screen 0"});
    sh_frames(7);
    EXPECT_EQ(obj_get_frame(0), FIG + 3);
    EXPECT_EQ(attr_get(80, ATTR_ACTIVE), 1);
    // The step from FIG + 3 passes the last frame and returns to the first, and the pause of 10
    // takes the place of the usual 7 frames.
    sh_frames(7);
    EXPECT_EQ(obj_get_frame(0), FIG); // the wrap, with the pause
    EXPECT_EQ(attr_get(0, ATTR_TIMER), 10);
    EXPECT_EQ(game_run.info_save_request, 1); // a pose loop leaves the save request alone
}

// A screen closed by a click leaves the button and the click in the input words; the next field
// frame would take that click for a click on the map object under it. Every modal helper clears
// them on return.
TEST_F(ScriptKit, TheClickThatClosesAModalScreenDoesNotReachTheMap) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"info_screen", [] { modal_info_screen(); }},
        {"ranking", [] { modal_ranking(); }},
        {"shop_buy", [] { modal_shop_buy(3); }},
        {"shop_sell", [] { modal_shop_sell(3); }},
        {"pose loop",
         [] {
             PoseLoop p{FIG, FIG + 3, 1, 10, true};
             pose_loop_step(p);
         }},
    };
    s32 hits = 0;
    // The opener script is made once and looks up the case through this pointer when it runs, so
    // the pointer must be set before the opener is fired.
    const Case* current = nullptr;
    const s32 resident = sh_script([&] { ++hits; });
    const s32 opener = sh_script([&] { current->open(); });
    for (const Case& c : cases) {
        hits = 0;
        current = &c;
        sh_object(90, {.x = PX + 100, .y = PY, .frame = FIG, .slot = resident, .click = true});
        // The click point on the screen: the middle of the resident's figure.
        sh_screens_leave_click(PX + 100 - world_state.camera_x,
                               PY - SH_FIGURE_H / 2 - world_state.camera_y);
        sh_object(91, {.slot = opener});
        sh_fire(91, TRIG_CLICK);
        EXPECT_EQ(mouse_buttons.peek(), 0u) << c.name;
        EXPECT_EQ(click_kind.peek(), 0u) << c.name;
        // One field frame is enough for a leftover click to be handled, so a hit here would mean
        // the helper had not cleared it.
        sh_field_frames(1);
        EXPECT_EQ(hits, 0) << c.name << ": the closing click reached the resident";

        // The same click made on purpose does reach it (the road of the test is sound).
        click_kind = 1;
        click_x = PX + 100 - world_state.camera_x;
        click_y = PY - SH_FIGURE_H / 2 - world_state.camera_y;
        sh_field_frames(1);
        EXPECT_EQ(hits, 1) << c.name;
        pose_leave({POSE_NO_PLACE, 0, 418, true, 0});
    }
}

TEST_F(ScriptKit, PictureViewWaitsForAButtonAndClearsIt) {
    dialog_record_draws(true);
    // Scheduled before the call, because picture_view does not return until a button is pressed.
    // The moment is counted from the presents made so far, so it falls while the picture is up.
    harness_click(320, 240, 1, at_present(harness_presents() + 3)); // during the marker's blink
    picture_view(100, 50, 500);
    EXPECT_EQ(mouse_buttons.peek(), 0u);
    EXPECT_EQ(click_kind.peek(), 0u);
    const auto draws = dialog_draws();
    // Stops the test here if fewer than two draws were recorded, as both are indexed next: first
    // the picture at the place given, then the marker.
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(dialog_describe(draws[0]), "draw 500 100 50");
    EXPECT_EQ(dialog_describe(draws[1]), "draw 12 392 304");
}

} // namespace

namespace {

// ---- Shared small blocks ---------------------------------------------------------------------

constexpr std::array<Cell, 2> JOIN_A{cell::stage(0), cell::S(TextId(10))};
constexpr std::array<Cell, 1> JOIN_B{cell::S(TextId(11))};
// The parts are joined in the order given and one may be used twice: 2 + 1 + 2 gives 5 cells, with
// the cell of JOIN_B at index 2 and the last cell of JOIN_A at index 4. The check runs at compile
// time.
constexpr auto JOINED = join_cells(JOIN_A, JOIN_B, JOIN_A);
static_assert(JOINED.size() == 5 && JOINED[2].a == JOIN_B[0].a && JOINED[4].a == JOIN_A[1].a);

TEST_F(ScriptKit, SceneTimerWaitsForItsMapThenPlaysOnceOrStaysArmed) {
    s32 once = 0, armed = 0;
    // scene_due is true on the run that should play the scene and switches its object and timer
    // off by itself. scene_due_armed also says when to play but keeps the timer going, so its
    // scene has to end it.
    const s32 slot_once = sh_script([&] { once += scene_due(SH_MAP) ? 1 : 0; });
    const s32 slot_armed = sh_script([&] { armed += scene_due_armed(SH_MAP) ? 1 : 0; });
    sh_object(60, {.slot = slot_once, .timer = 1});
    sh_object(61, {.slot = slot_armed, .timer = 1});

    world_state.current_map = SH_MAP + 1; // the player elsewhere: both re-arm and wait
    sh_frames(1);
    EXPECT_EQ(once + armed, 0);
    EXPECT_EQ(attr_get(60, ATTR_TIMER), SCENE_TIMER_REARM);
    EXPECT_EQ(attr_get(61, ATTR_TIMER), SCENE_TIMER_REARM);
    sh_fire(60, TRIG_CLICK); // only the timer plays the scene
    EXPECT_EQ(once, 0);

    world_state.current_map = SH_MAP;
    // Both timers were just set to SCENE_TIMER_REARM, so this span holds exactly two runs: the
    // armed one plays on both, the other only on the first.
    sh_frames(2 * SCENE_TIMER_REARM);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(attr_get(60, ATTR_ACTIVE), 0);
    EXPECT_EQ(attr_get(60, ATTR_TIMER_ON), 0);
    EXPECT_EQ(armed, 2); // still armed: it plays on every run until its scene switches it off
    EXPECT_EQ(attr_get(61, ATTR_ACTIVE), 1);
    EXPECT_EQ(attr_get(61, ATTR_TIMER), SCENE_TIMER_REARM);
}

// A group member steps on another member's timer: its own timer is set only by the pause.
TEST_F(ScriptKit, IdleStepLeavesTheTimerAloneUntilTheWrap) {
    // Counts down from -FIG to -(FIG + 4) by 2, with a re-arm of 20 and a pause of 15 plus a draw
    // below 10. The re-arm must not show up in the timer, which starts at 33 so that the two can
    // be told apart.
    const IdleCycle c = idle_rand(idle_row(20, -FIG, -(FIG + 4), -2, 15), 10);
    sh_object(62, {.frame = -FIG, .timer = 33});
    EXPECT_EQ(idle_step_on(62, c), -(FIG + 2));
    EXPECT_EQ(attr_get(62, ATTR_TIMER), 33);
    EXPECT_EQ(idle_step_on(62, c), -(FIG + 4));
    // The step from the limit wraps and is the only one that draws: 15 + 4 = 19 goes into the
    // timer.
    sh_rand({4});
    bool wrapped = false;
    EXPECT_EQ(idle_step_on(62, c, &wrapped), -FIG);
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(attr_get(62, ATTR_TIMER), 19);

    sh_object(63, {.frame = FIG, .var_b = 1, .timer = 33}); // frozen: nothing moves
    EXPECT_EQ(idle_step_on(63, idle_frozen(c)), FIG);
    EXPECT_EQ(obj_get_frame(63), FIG);
}

TEST_F(ScriptKit, HealsOutsideABattleTakeOnlyTheListedPersons) {
    // Thirteen ids for eleven places: 21 at index 10 is the last one kept, while 22 and 23 drop
    // out. The -1 keeps its place at index 0, so 12 stands at index 1.
    const s32 ids[] = {-1, 12, 0, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    const HealList h = heal_list_of(-1, ids);
    EXPECT_EQ(h.ids[1], 12);
    EXPECT_EQ(h.ids[10], 21); // the ids past the list's eleven places are left out
    // Person 22 is prepared like the other two, so its hp staying at 1 shows that an id past the
    // list is not healed.
    for (const s32 p : {12, 14, 22}) {
        roster[p].hp_max = 500;
        roster[p].hp = 1;
    }
    player_record.hp = 1;
    heal_in_full(h);
    EXPECT_EQ(roster[12].hp, roster[12].hp_max);
    EXPECT_EQ(roster[14].hp, roster[14].hp_max);
    EXPECT_EQ(roster[22].hp, 1);
    EXPECT_EQ(player_record.hp, 1); // who -1: not the player

    // The full healing filled it, so it is lowered again to leave room for a partial one.
    roster[12].hp = 1;
    // Only the first two ids, -1 and 12, are passed, and who is 0 this time, so the player is
    // healed as well. The result must lie between the old hp and the maximum.
    heal_in_part(heal_list_of(0, std::span<const s32>(ids, 2)));
    EXPECT_GT(roster[12].hp, 1);
    EXPECT_LT(roster[12].hp, roster[12].hp_max);
    EXPECT_GT(player_record.hp, 1);
}

TEST_F(ScriptKit, FlagsPresenceAndShownObjects) {
    player_record.story_flags[84] = 1;
    player_record.story_flags[85] = 2;
    roster[40].presence = 1;
    roster[41].presence = 0;
    struct Case {
        bool got;
        bool want;
        const char* what;
    };
    // The calls are made while the table is built, so the flags and the roster have to be set
    // before it. A flag counts as set only when it holds exactly 1, so 2 reads as false, and ids
    // just outside either range read as false.
    const Case cases[] = {
        {story_flag(84), true, "flag 84"},
        {story_flag(85), false, "flag 85 holds 2"},
        {story_flag(-1), false, "flag -1"},
        {story_flag(STORY_FLAGS), false, "past the flags"},
        {roster_present(40), true, "person 40"},
        {roster_present(41), false, "person 41 gone"},
        {roster_present(-1), false, "person -1"},
        {roster_present(ROSTER_SIZE), false, "past the roster"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    const s32 leaving[] = {40, -1, ROSTER_SIZE}; // the ids outside the roster change nothing
    roster_gone(leaving);
    EXPECT_FALSE(roster_present(40));

    for (s32 obj = 64; obj <= 67; ++obj) sh_object(obj, {});
    // Both ends are included: 66 goes off and 67 stays on.
    set_active(64, 66, 0);
    EXPECT_EQ(attr_get(66, ATTR_ACTIVE), 0);
    EXPECT_EQ(attr_get(67, ATTR_ACTIVE), 1);
    const s32 some[] = {64, 67};
    // This form takes a list and touches only the objects in it: 64 and 67 are on and 65 between
    // them stays off, hence the sum of 2.
    set_active(some, 1);
    EXPECT_EQ(attr_get(64, ATTR_ACTIVE) + attr_get(65, ATTR_ACTIVE) + attr_get(67, ATTR_ACTIVE), 2);
    // hide_self takes no object; it hides the one whose script is running, so it has to be fired
    // through object 67.
    const s32 slot = sh_script([] { hide_self(); });
    attr_set(67, ATTR_EVENT, slot);
    sh_fire(67, TRIG_CLICK);
    EXPECT_EQ(attr_get(67, ATTR_ACTIVE), 0);
}

} // namespace
