// The simple persons of the common quests on the route-1 world as its start makes them: the
// figures' cycles and the trader's ranges by stage, the two trades, the talkers' lines by stage
// and the patrol of map 80 with its rests.
#include "engine/world/object.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/openworld/common_quests.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Entries = std::vector<std::pair<s32, s32>>; // item, count

// Passed to `sh_box` for the player's own lines. The 1000 in the inventory entries below is an
// item number and has nothing to do with it.
constexpr s32 ME = 1000;

class CommonQuests : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        sh_register_all();
        reset();
    }
    // The clears come last, so whatever opening the world says or calls is not counted against a
    // test. The trade cases run this before each row, since a trade changes the inventory, the
    // stage and whether the trader is shown.
    static void reset() {
        sh_new_player();
        sh_open_world(1);
        sh_clear_lines();
        sh_clear_calls();
    }
};

// Item -1 marks an empty slot. Entries fill the slots from the first on, so there must be no more
// of them than the record has slots.
void set_inventory(const Entries& entries) {
    for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
    size_t i = 0;
    for (const auto& [item, count] : entries) player_record.inventory[i++] = {item, count};
}
// Skips empty slots but keeps slot order, so a comparison checks the order of the entries and not
// the gaps between them.
Entries inventory() {
    Entries out;
    for (const InventoryEntry& e : player_record.inventory)
        if (e.item >= 0) out.emplace_back(e.item, e.count);
    return out;
}

TEST_F(CommonQuests, FiguresWrapWhenTheyReachTheLimitAndTheTraderIdlesOnTheRangeOfItsStage) {
    // No real draw can be -1, while 0 is a valid one: the mirrored figure's wrap below draws it
    // and gets the shortest pause.
    constexpr s32 NO_PAUSE = -1;
    struct Case {
        const char* name;
        s32 obj, stage, frame;
        s32 want_frame;
        s32 pause_draw; // the draw of a wrap's pause, or NO_PAUSE when the cycle does not wrap
    };
    // These cycles move two frames a run. From 8642 the next is 8644; from 8656 it would be 8658,
    // the limit, so the figure returns to 8642. Mirrored figures count the same way below zero:
    // -8640 would become -8642 and returns to -8624.
    const Case cases[] = {
        {"a step on", 2300, 0, 8642, 8644, NO_PAUSE},
        {"reaching the limit wraps: the limit is never shown", 2300, 0, 8656, 8642, 30},
        {"a mirrored figure steps down", 2301, 0, -8624, -8626, NO_PAUSE},
        {"a mirrored figure wraps on reaching its limit", 2301, 0, -8640, -8624, 0},
        {"a figure without a click part", 2313, 0, -7992, -7974, 49},
        {"the route-1 figure of map 101", 2314, 0, 9000, 8976, 7},
        {"the trader before the trade", 2340, 1, 9125, 9127, NO_PAUSE},
        {"the trader before the trade wraps at 9131", 2340, 0, 9129, 9117, 10},
        {"the trader after the trade", 2340, 2, 9101, 9103, NO_PAUSE},
        {"the trader after the trade wraps at 9117", 2340, 2, 9115, 9101, 10},
        {"the trader stands after stage 2", 2340, 3, 9105, 9105, NO_PAUSE},
        {"the trader of map 102", 2341, 0, 9151, 9131, 20},
    };
    for (const Case& c : cases) {
        script_set_stage(c.obj, c.stage);
        obj_set_frame(c.obj, c.frame);
        // Starting from 0 shows whether the run sets the timer again: the trader at stage 3 must
        // leave it at 0.
        attr_set(c.obj, ATTR_TIMER, 0);
        // A draw is queued only for rows that wrap, and the check of `sh_rand_left` proves that
        // the wrap used it.
        if (c.pause_draw != NO_PAUSE) sh_rand({c.pause_draw});
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(c.obj), c.want_frame) << c.name;
        // A plain step waits 5 frames and a wrap 50 plus the draw, so a draw of 30 gives 80.
        const s32 want_timer = c.pause_draw == NO_PAUSE ? (c.stage > 2 ? 0 : 5) : 50 + c.pause_draw;
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), want_timer) << c.name;
        EXPECT_EQ(sh_rand_left(), 0u) << c.name;
    }
}

TEST_F(CommonQuests, TheTradesWantTheirItemsInOneEntry) {
    struct Case {
        const char* name;
        s32 obj, stage;
        Entries before;
        Lines said;
        Entries after;
        s32 stage_after;
        bool shown_after;
    };
    // The fifteen must sit in one entry, so 14 and 1 apart are refused and stay untouched. With 20
    // of item 2278 and 3 of 2241, the trade leaves 5 and 18.
    const Case cases[] = {
        {"map 40: fourteen only repeat the request",
         2340,
         1,
         {{2278, 14}},
         {sh_bubble(2340, 28277)},
         {{2278, 14}},
         1,
         true},
        {"map 40: fifteen in two entries are not fifteen in one",
         2340,
         1,
         {{2278, 14}, {1000, 1}, {2278, 1}},
         {sh_bubble(2340, 28277)},
         {{2278, 14}, {1000, 1}, {2278, 1}},
         1,
         true},
        {"map 40: fifteen are traded for fifteen of item 2241",
         2340,
         1,
         {{1000, 1}, {2278, 15}},
         {sh_bubble(2340, 28278), sh_box(3, ME, 28279)},
         {{1000, 1}, {2241, 15}},
         2,
         true},
        {"map 40: what is left over stays",
         2340,
         1,
         {{2278, 20}, {2241, 3}},
         {sh_bubble(2340, 28278), sh_box(3, ME, 28279)},
         {{2278, 5}, {2241, 18}},
         2,
         true},
        {"map 40: after the trade", 2340, 2, {}, {sh_bubble(2340, 28281)}, {}, 2, true},
        {"map 102: without item 2375", 2341, 1, {}, {sh_bubble(2341, 28296)}, {}, 1, true},
        {"map 102: item 2375 for fifteen of 2241, and the trader leaves",
         2341,
         1,
         {{2375, 1}},
         {sh_bubble(2341, 28297), sh_box(3, ME, 28298), sh_bubble(2341, 28300)},
         {{2241, 15}},
         1,
         false},
    };
    for (const Case& c : cases) {
        reset();
        set_inventory(c.before);
        script_set_stage(c.obj, c.stage);
        const Lines said = sh_click(c.obj);
        EXPECT_EQ(said, c.said) << c.name;
        EXPECT_EQ(inventory(), c.after) << c.name;
        EXPECT_EQ(script_stage(c.obj), c.stage_after) << c.name;
        // The trader of map 102 keeps stage 1 after the trade, so only its being hidden sets that
        // row apart by state.
        EXPECT_EQ(attr_get(c.obj, ATTR_ACTIVE) == 1, c.shown_after) << c.name;
    }
    // The trade of map 40 shows the range of the next stage at once.
    reset();
    set_inventory({{2278, 15}});
    script_set_stage(2340, 1);
    sh_click(2340);
    // No timer has fired since the click, so the click itself must have moved the trader to 9101,
    // where the range of stage 2 starts.
    EXPECT_EQ(obj_get_frame(2340), 9101);
}

TEST_F(CommonQuests, TalkersSayTheirLinesByStage) {
    // The pairs of lines: the person's bubble, then the player's box at 3.
    auto pairs = [](s32 obj, s32 first, s32 last) {
        Lines out;
        // `last` is the person's last line, and the player's answer to it is one higher: 27340 to
        // 27342 gives the four texts 27340 to 27343.
        for (s32 t = first; t <= last; t += 2) {
            out.push_back(sh_bubble(obj, t));
            out.push_back(sh_box(3, ME, t + 1));
        }
        return out;
    };
    // Adds a closing line that the player does not answer. `a` is a copy, so the caller's list is
    // unchanged.
    auto with = [](Lines a, const std::string& line) {
        a.push_back(line);
        return a;
    };
    struct Case {
        const char* name;
        s32 obj, stage;
        Lines said;
        s32 stage_after;
    };
    const Case cases[] = {
        {"the patrol, first", 2315, 0, with(pairs(2315, 27344, 27352), sh_bubble(2315, 27354)), 1},
        {"the patrol, later", 2315, 1, {sh_bubble(2315, 27355)}, 1},
        {"2316, first", 2316, 0, pairs(2316, 27340, 27342), 1},
        {"2316, later", 2316, 1, {sh_bubble(2316, 27342)}, 1},
        {"2317, first", 2317, 0, pairs(2317, 27356, 27364), 1},
        {"2317, later", 2317, 1, {sh_bubble(2317, 27366)}, 1},
        {"2332 on map 110", 2332, 0, {sh_box(2, 1012, 27653)}, 0},
        {"2332 on map 75", 2332, 1, {sh_box(3, 1012, 28413), sh_box(2, ME, 28414)}, 1},
        {"2332 after", 2332, 2, {}, 2},
        {"map 40, first", 2340, 0, with(pairs(2340, 28270, 28274), sh_bubble(2340, 28276)), 1},
        {"map 102, first", 2341, 0, with(pairs(2341, 28285, 28293), sh_bubble(2341, 28295)), 1},
        {"2343", 2343, 0, {sh_bubble(2343, 27876)}, 0},
        {"2343 at another stage", 2343, 1, {}, 1},
        {"a figure's click does nothing", 2300, 1, {}, 1},
    };
    // The world is not reset between rows, so each sets the stage it needs.
    for (const Case& c : cases) {
        script_set_stage(c.obj, c.stage);
        EXPECT_EQ(sh_click(c.obj), c.said) << c.name;
        EXPECT_EQ(script_stage(c.obj), c.stage_after) << c.name;
    }
    // The first talk of 2317 opens the catch spot of map 80.
    reset();
    // The table above has already played this talk, so the reset is needed for the spot to be
    // closed again here.
    ASSERT_EQ(attr_get(2318, ATTR_ACTIVE), 0);
    script_set_stage(2317, 0);
    sh_click(2317);
    EXPECT_EQ(attr_get(2318, ATTR_ACTIVE), 1);
}

TEST_F(CommonQuests, ThePatrolRestsTwoHundredFramesAtEachOfItsSixPoints) {
    struct Point {
        // Read from ATTR_VAR_B, which at a rest already holds the leg to be walked next.
        s32 x, y, next_leg;
    };
    // The patrol passes two of the places in both directions, so only the leg tells such visits
    // apart: at 704, 1368 it is 2 on the way out and 4 on the way back. The seventh entry repeats
    // the first to show that the round closes.
    const std::vector<Point> want = {{974, 1124, 1}, {704, 1368, 2}, {310, 1140, 3}, {704, 1368, 4},
                                     {974, 1124, 5}, {626, 728, 0},  {974, 1124, 1}};
    std::vector<Point> rests;
    constexpr s32 RUNS_MAX = 2000; // the round is about 2,700 pixels
    // The bound ends the loop if the patrol never arrives; the size check below then fails.
    for (s32 run = 0; run < RUNS_MAX && rests.size() < want.size(); ++run) {
        // Firing the timer by hand skips the waiting, so a whole rest costs one run.
        sh_fire(2315, TRIG_TIMER);
        const s32 timer = attr_get(2315, ATTR_TIMER);
        if (timer == PATROL_REST)
            rests.push_back(
                {attr_get(2315, ATTR_X), attr_get(2315, ATTR_Y), attr_get(2315, ATTR_VAR_B)});
        else
            ASSERT_EQ(timer, 7) << "between points the patrol steps every 7 frames (run " << run
                                << ")";
    }
    // Must stop the test here, because the loop below indexes `rests` by the size of `want`.
    ASSERT_EQ(rests.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // Arrived: within 7 pixels of the point on both axes.
        EXPECT_LE(std::abs(rests[i].x - want[i].x), 7) << "point " << i;
        EXPECT_LE(std::abs(rests[i].y - want[i].y), 7) << "point " << i;
        EXPECT_EQ(rests[i].next_leg, want[i].next_leg) << "point " << i;
    }
}

TEST(CommonQuestsPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(common_quests_frames);
    // Without this, an empty frame list would pass the check for missing images.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
