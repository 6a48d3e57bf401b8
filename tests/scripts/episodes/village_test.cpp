// The village of maps 80-88 on the objects its scene set-up makes: the opening, the call for help,
// the catch game, the meeting with and without the person of map 85, the hidden spot, the
// villagers' group animation and the gathering zone that no game ever shows.
#include "scripts/episodes/village.h"

#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "game/scenes.h"
#include "game/world_rows.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr s32 OPENING_ZONE = 3672;
// The names carry the last two digits of the object number, so V73 is 3673.
constexpr s32 V73 = 3673, V74 = 3674, V76 = 3676, V77 = 3677, V90 = 3690;
constexpr s32 FRIEND_80 = 3680, FRIEND_85 = 3684;
// MARK_FIRST is the first of five marks with consecutive numbers, 3706 to 3710, which the hidden
// spot switches on together.
constexpr s32 SPOT = 3705, NORTH_PORTAL = 3126, MARK_FIRST = 3706;
constexpr s32 GATHER_ZONE = 3685;
constexpr s32 ASKER = VILLAGE_ASKER, CATCHER = VILLAGE_CATCHER;

size_t count_of(const Lines& lines, const std::string& line) {
    return size_t(std::count(lines.begin(), lines.end(), line));
}
// rfind with position 0 can only match at the start, which makes it a prefix test. It is used
// where the rest of a logged line does not matter.
size_t starting_with(const Lines& lines, const std::string& prefix) {
    return size_t(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Puts the player on map 80 in a freshly built village. The static helpers below drive one step of
// the episode each, and the tests chain them in story order.
class Village : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            world_put_map(b, 80, 2048, 2048, ground, 600);
            world_put_map(b, 85, 640, 560, ground, 700);
            world_put_map(b, 88, 640, 560, ground, 800);
        });
        sh_register_all();
        sh_new_player();
        // The portal is put into the world by itself, ahead of the scene's own rows. The
        // hidden-spot test expects it to be off at this point.
        const s32 portal[] = {NORTH_PORTAL};
        sh_populate(portal);
        const SceneDescriptor& d = scene_descriptor(SCENE_143);
        for (const SceneRows& part : d.objects)
            if (part.count != 0) world_rows_run(part.rows, part.count);
        change_map(80, 1800, 368);
        world_state.field_active = 1;
        // The starting point for the meeting's changes: its four answers are expected to end at
        // 60, 45, 40 and 50.
        player_record.chivalry = 50;
        // Taken once the world is complete, so that the comparison after the meeting shows only
        // what the episode changed.
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    // The player at (x, y) on map, then a click on obj.
    static void click_from(s32 obj, s32 map, s32 x, s32 y) {
        // The map is changed only when it differs. The coordinates are written in either case,
        // since a click on the same map needs the new position too.
        if (world_state.current_map != map) change_map(map, x, y);
        attr_set(0, ATTR_X, x);
        attr_set(0, ATTR_Y, y);
        sh_fire(obj, TRIG_CLICK);
    }
    // Sets only the coordinates and fires the zone directly, without changing the map itself. The
    // asker's test calls it straight after a click on map 88.
    static void opening() {
        attr_set(0, ATTR_X, 594);
        attr_set(0, ATTR_Y, 1371);
        sh_fire(OPENING_ZONE, TRIG_STEP);
    }
    // The catch game on map 85 with the score given.
    static void catch_game(s32 score) {
        // The score must be queued before the click, because the click plays the scene and the
        // game to the end.
        sh_results("falling_catch", {score});
        click_from(CATCHER, 85, 300, 400);
    }
    // A click on the asker at its place on map 80.
    static void asker_click(std::initializer_list<s32> answers = {}) {
        sh_answers(answers);
        // 40 to the right of wherever the asker now stands, which is near enough to talk; 240 is
        // already too far.
        click_from(ASKER, 80, attr_get(ASKER, ATTR_X) + 40, attr_get(ASKER, ATTR_Y));
    }
    std::vector<s32> before;
};

TEST_F(Village, TheOpeningGathersTheVillageAndHidesItsZone) {
    opening();
    const Lines lines = sh_talk_lines();
    // Stops the test on an empty list, as front() and back() need at least one line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), sh_bubble(V73, 60440));
    EXPECT_EQ(lines.back(), sh_bubble(ASKER, 60460));
    EXPECT_EQ(attr_get(ASKER, ATTR_MAP), 80);
    // Later tests click relative to this point: 405 is 40 to its right and 605 is 240 to its
    // right.
    EXPECT_EQ(attr_get(ASKER, ATTR_X), 365);
    EXPECT_EQ(attr_get(ASKER, ATTR_Y), 1616);
    EXPECT_EQ(attr_get(V77, ATTR_MAP), 86);
    // Stage 1 makes this villager hold its frame from now on, as the group animation's test shows.
    EXPECT_EQ(script_stage(V73), 1);
    for (const s32 obj : {SPOT, V90}) EXPECT_TRUE(active_nonzero(obj)) << obj;
    for (const s32 obj : {V76, OPENING_ZONE}) EXPECT_FALSE(active_nonzero(obj)) << obj;
    EXPECT_EQ(world_state.field_active, 1);
}

// Stage as ATTR_VAR_A holds it: -1 is far above 2 when read unsigned.
TEST_F(Village, TheCallForHelpOnlyOnTheAskersMapAndBelowTheMeeting) {
    struct Case {
        s32 asker_map, player_map, stage;
        bool calls;
    };
    // Calls come only with both on the same map and stage 0 or 1. Stage 2 is the first one that
    // stays silent, and -1 read unsigned is 4294967295, so it is silent too.
    const Case cases[] = {
        {88, 88, 0, true},  {88, 80, 0, false}, {80, 80, 0, true},   {80, 80, 1, true},
        {80, 88, 1, false}, {80, 80, 2, false}, {80, 80, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.asker_map) + " " + std::to_string(c.player_map) + " " +
                     std::to_string(c.stage));
        attr_set(ASKER, ATTR_MAP, c.asker_map);
        if (world_state.current_map != c.player_map) change_map(c.player_map, 300, 300);
        script_set_stage(ASKER, c.stage);
        sh_clear_lines();
        sh_fire(ASKER, TRIG_TIMER);
        // Re-armed in every case, silent ones included, so that a later run can call again once
        // the maps match.
        EXPECT_EQ(attr_get(ASKER, ATTR_TIMER), 40);
        // Compares only the start of the line, so what follows the text number is left open.
        EXPECT_EQ(starting_with(sh_talk_lines(), "label " + std::to_string(ASKER) + " 60434"),
                  c.calls ? 1u : 0u);
    }
}

TEST_F(Village, TheAskerTalksByMapDistanceAndStage) {
    // On map 88 before the opening: one bubble, nothing changes.
    click_from(ASKER, 88, 340, 320);
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_bubble(ASKER, 60436)}));
    // Brings the asker from map 88 to map 80, where the remaining clicks take place.
    opening();
    // From too far on map 80: only the too-far remark.
    sh_clear_lines();
    click_from(ASKER, 80, 365 + 240, 1616);
    EXPECT_EQ(starting_with(sh_talk_lines(), "label 0 10000"), 1u);
    // A click from too far must not use up the first talk.
    EXPECT_EQ(script_stage(ASKER), ASKER_FIRST);
    // The first talk: person 83 joins, then walks off into the player.
    sh_clear_lines();
    asker_click();
    Lines lines = sh_talk_lines();
    EXPECT_EQ(lines, (Lines{sh_bubble(ASKER, 60462), sh_box(2, 1000, 60463),
                            sh_bubble(ASKER, 60464), sh_box(2, 1083, 60465)}));
    EXPECT_EQ(script_stage(ASKER), ASKER_TALKED);
    EXPECT_FALSE(active_nonzero(FRIEND_80));
    // The click came from x 405, so this position shows that the talk itself moves the player.
    EXPECT_EQ(attr_get(0, ATTR_X), 426);
    EXPECT_EQ(attr_get(0, ATTR_Y), 1580);
    sh_clear_lines();
    // The second click finds the asker at its next stage and gets a single bubble; the first talk
    // does not repeat.
    asker_click();
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_bubble(ASKER, 60466)}));
}

TEST_F(Village, TheCatchGameIsWonWithThirtyFive) {
    struct Case {
        s32 score;
        s32 catcher_stage;
        std::string last_line;
    };
    // 34 and 35 sit on either side of the winning score, and 80 checks that a much higher one
    // changes nothing more.
    const Case cases[] = {
        {34, CATCHER_STAYS, sh_box(1, 1000, 60536)},
        {35, CATCHER_COMES, sh_box(2, 1083, 60475)},
        {80, CATCHER_COMES, sh_box(2, 1083, 60475)},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        if (!fresh) {
            TearDown();
            SetUp();
        }
        fresh = false;
        catch_game(c.score);
        EXPECT_EQ(starting_with(sh_calls(), "falling_catch"), 1u);
        EXPECT_EQ(script_stage(CATCHER), c.catcher_stage);
        // The asker moves on to the meeting whatever the score. Only the catcher's stage records
        // whether the game was won.
        EXPECT_EQ(script_stage(ASKER), ASKER_MEETING);
        // Switched off after a lost game as well as a won one, so being hidden does not tell the
        // two apart.
        EXPECT_FALSE(active_nonzero(CATCHER));
        EXPECT_FALSE(active_nonzero(FRIEND_85));
        const Lines lines = sh_talk_lines();
        // Five lines are needed because lines[4] is read next.
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[4], sh_box(1, 1000, 60486));
        EXPECT_EQ(lines.back(), c.last_line);
        if (c.catcher_stage == CATCHER_COMES) {
            EXPECT_EQ(obj_get_frame(CATCHER), 6764);
            EXPECT_EQ(attr_get(0, ATTR_X), 293);
        }
        EXPECT_EQ(world_state.field_active, 1);
    }
    // A timer run of the person of map 85 starts no game.
    sh_clear_calls();
    sh_fire(CATCHER, TRIG_TIMER);
    EXPECT_EQ(starting_with(sh_calls(), "falling_catch"), 0u);
}

TEST_F(Village, TheMeetingOffersTheChoiceOnlyWhenThePersonOfMap85Came) {
    struct Case {
        const char* what;
        s32 score;
        std::vector<s32> answers;
        s32 flag;
        s32 chivalry;
    };
    // From a chivalry of 50 the answers give +10, -5, -10 and 0, and only the fourth sets the
    // flag. In the last row that same answer is queued after a lost game and must have no effect.
    const Case cases[] = {
        {"came, first answer", 35, {0}, 0, 60},
        {"came, second answer", 35, {1}, 0, 45},
        {"came, third answer", 35, {2}, 0, 40},
        {"came, fourth answer", 35, {3}, VILLAGE_AGREED, 50},
        {"stayed, the fourth answer queued", 34, {3}, 0, 50},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) {
            TearDown();
            SetUp();
        }
        fresh = false;
        // Opening, game and meeting are played in order, because the meeting depends on the
        // asker's place from the first and the stages from the second.
        opening();
        catch_game(c.score);
        sh_clear_lines();
        for (const s32 a : c.answers) sh_answers({a});
        click_from(ASKER, 80, 405, 1616);
        const Lines lines = sh_talk_lines();
        // Uses the script's own winning score, so the expectations follow the same limit as the
        // scene.
        const bool came = c.score >= VILLAGE_CATCH_WIN;
        EXPECT_EQ(starting_with(lines, "choose 2 1000 60497 60498 60499 60500"), came ? 1u : 0u);
        EXPECT_EQ(dialog_choice_kinds(), Lines(came ? 1 : 0, "plain"));
        // This line is the counterpart of the choice: it is said once if the catcher stayed away
        // and not at all if the catcher came.
        EXPECT_EQ(count_of(lines, sh_box(2, 1000, 60551)), came ? 0u : 1u);
        EXPECT_EQ(active_nonzero(CATCHER), came);
        // Holds in both cases: the catcher is moved to map 80 even when it stays switched off
        // there.
        EXPECT_EQ(attr_get(CATCHER, ATTR_MAP), 80);
        EXPECT_EQ(attr_get(0, ATTR_X), 936);
        EXPECT_EQ(obj_get_frame(ASKER), -41472);
        // Puts 3674 into its second loop, the one that runs on positive frames in the animation
        // test below.
        EXPECT_EQ(script_stage(V74), 1);
        EXPECT_EQ(lines.back(), sh_bubble(ASKER, 60553));
        EXPECT_EQ(player_record.story_flags[VILLAGE_OUTCOME_FLAG], c.flag);
        EXPECT_EQ(player_record.chivalry, c.chivalry);
        // The meeting closes the episode after any answer, and also when no choice was offered.
        EXPECT_EQ(world_state.field_active, 0);
        expect_episode_outcome(143, before);
    }
}

TEST_F(Village, TheHiddenSpotOpensTheWayNorthOnEveryClick) {
    EXPECT_FALSE(active_nonzero(NORTH_PORTAL));
    attr_set(SPOT, ATTR_ACTIVE, 1); // as the opening leaves it
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        // Marks and portal are switched off again before each round, so the second click has to do
        // the whole work anew and cannot pass on what the first one left.
        for (s32 i = 0; i < 5; i++) attr_set(MARK_FIRST + i, ATTR_ACTIVE, 0);
        attr_set(NORTH_PORTAL, ATTR_ACTIVE, 0);
        sh_clear_lines();
        click_from(SPOT, 88, 250, 40);
        EXPECT_EQ(sh_talk_lines(), (Lines{sh_box(2, 1000, 61442), sh_box(2, 1000, 61443)}));
        EXPECT_TRUE(active_nonzero(NORTH_PORTAL));
        for (s32 i = 0; i < 5; i++) EXPECT_TRUE(active_nonzero(MARK_FIRST + i)) << MARK_FIRST + i;
        // The spot stays on, which is what makes the second click possible.
        EXPECT_TRUE(active_nonzero(SPOT));
    }
}

TEST_F(Village, EveryVillagerRunStepsTheWholeGroup) {
    // Two runs (a timer of 3675 and a click on 3676) move each loop two steps.
    sh_fire(3675, TRIG_TIMER);
    sh_fire(V76, TRIG_CLICK);
    // Each value lies 4 beyond the frame its loop wraps to, two steps of 2: -34215 gives -34219,
    // -32450 gives -32454 and 34153 gives 34157.
    EXPECT_EQ(obj_get_frame(V74), -34219);
    EXPECT_EQ(obj_get_frame(V76), -32454);
    EXPECT_EQ(obj_get_frame(V77), 34157);
    EXPECT_EQ(attr_get(3675, ATTR_TIMER), 20);
    EXPECT_EQ(attr_get(V76, ATTR_TIMER), 20);
    EXPECT_EQ(sh_talk_lines(), Lines{}); // 3676 says nothing

    // The wraps, each with its pause, and the meeting's loop of 3674 drawn unmirrored.
    struct Case {
        s32 obj, stage, before, after;
        bool pause;
    };
    // In stage 0 the loop of 3674 turns back after -34223. In stage 1 it has one more frame, so
    // 34223 goes on to 34225 and only then back to 34215.
    const Case cases[] = {
        {V74, 0, -34223, -34215, true}, {V74, 0, -34221, -34223, false},
        {V74, 1, 34225, 34215, true},   {V74, 1, 34223, 34225, false},
        {V76, 0, -32486, -32450, true}, {V77, 0, 34165, 34153, true},
        {V77, 0, 34163, 34165, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.obj) + " " + std::to_string(c.before));
        script_set_stage(c.obj, c.stage);
        obj_set_frame(c.obj, c.before);
        // 99 is a marker: it survives an ordinary step, while a wrap overwrites it with the pause
        // of 15.
        attr_set(c.obj, ATTR_TIMER, 99);
        // The run is started on another villager, so the change must come from the group step and
        // not from the object's own script run.
        sh_fire(V90, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(c.obj), c.after);
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), c.pause ? 15 : 99);
    }
    // After the opening 3673 holds its frame.
    script_set_stage(V73, 1);
    sh_clear_lines();
    sh_fire(V73, TRIG_CLICK);
    // The runs fired above have stepped the group many times, so an unchanged frame here shows
    // that stage 1 really stops this villager.
    EXPECT_EQ(obj_get_frame(V73), -32892);
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_bubble(V73, 60445)}));
}

// The set-up leaves this zone hidden and nothing shows it; fired by hand it plays its scene.
TEST_F(Village, TheGatheringZoneRaisesTheAppetiteAndHidesItself) {
    attr_set(GATHER_ZONE, ATTR_ACTIVE, 1);
    // Read just before the step, so the check is on the gain of 10 and not on a starting value.
    const s32 appetite = player_record.skill[22];
    sh_fire(GATHER_ZONE, TRIG_STEP);
    EXPECT_EQ(player_record.skill[22], appetite + 10);
    EXPECT_FALSE(active_nonzero(GATHER_ZONE));
    const Lines lines = sh_talk_lines();
    // Counted, not just found, so a line said twice would fail.
    EXPECT_EQ(count_of(lines, sh_box(2, 1000, 60573)), 1u);
    EXPECT_EQ(count_of(lines, sh_box(2, 1083, 60581)), 1u);
    EXPECT_EQ(attr_get(0, ATTR_X), 1531);
    // This scene is no ending: the field goes on afterwards.
    EXPECT_EQ(world_state.field_active, 1);
}

TEST(VillagePlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(village_frames);
    EXPECT_GT(shown.count, 0u);
    // Comparing the list itself, and not its size, makes a failure print the frame numbers that
    // have no image.
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
