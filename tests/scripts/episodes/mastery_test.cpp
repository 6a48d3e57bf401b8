// The episode on map 67 on the objects its scene set-up makes: the walkers' legs and counters,
// person 151's stages and the test of piece 50, the three ways with person 75 to their closes,
// the distances that start the meeting and the quiz, the figures and the quest of 3704.
#include "scripts/episodes/mastery.h"

#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "scripts/kit/kit_run.h"
#include "scripts/kit/routes.h"
#include "scripts/scripts_run.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The three walkers. The shuttle goes back and forth over its legs and keeps its direction in
// scripts_run.walk_dir_1234.
constexpr s32 WALKER_1233 = 3693, SHUTTLE = 3694, WALKER_1235 = 3695;
constexpr s32 PERSON_5 = MASTERY_PERSON_5, TESTER = MASTERY_TESTER;
constexpr s32 CHALLENGER = MASTERY_CHALLENGER;

// Looks through the whole list and ignores the level, so a piece counts as known at any level and
// at any index.
bool knows(s32 id) {
    for (const KnownEntry& e : player_record.known[MASTERY_KNOWN_LIST])
        if (e.id == id) return true;
    return false;
}

bool acquainted(s32 person) {
    for (const s32 p : player_record.acquaintances)
        if (p == person) return true;
    return false;
}

// Matches a whole recorded line, so the place and speaker of a box have to be right as well as its
// text.
bool said(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Builds a line as the harness records it: label(0, 10000, -112, -108, 1500) gives "label 0 10000
// -112 -108 1500".
std::string label(s32 obj, s32 text, s32 dx, s32 dy, s32 ms) {
    return "label " + std::to_string(obj) + " " + std::to_string(text) + " " + std::to_string(dx) +
           " " + std::to_string(dy) + " " + std::to_string(ms);
}

// Holds the episode on map 67 in its starting state. SetUp builds the world once, and reset can be
// called again between the cases of a table without starting the harness anew.
class Mastery : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) { world_put_map(b, 67, 1600, 1800, world_ground, 600); });
        sh_register_all();
        reset();
    }
    // A new game's player and the episode's objects as the scene makes them (cleared first, so
    // that no stage of an earlier case stays), the player at his start on map 67, no piece known.
    void reset() {
        sh_new_player();
        // Both ends are included, 3693 to 3714. The slots have to be cleared before the scene rows
        // run, or the fresh objects would be wiped.
        for (s32 obj = 3693; obj <= 3714; ++obj)
            std::memset(&object_table[obj], 0, sizeof object_table[obj]);
        const SceneDescriptor& d = scene_descriptor(SCENE_196);
        for (const SceneRows& part : d.objects)
            if (part.count != 0) world_rows_run(part.rows, part.count);
        change_map(MASTERY_MAP, 644, 1629);
        // An id of -1 marks an unused entry, so knows finds nothing until a test or the episode
        // adds a piece.
        for (KnownEntry& e : player_record.known[MASTERY_KNOWN_LIST]) e = {-1, 0, 0};
        world_state.field_active = 1;
        // Taken once the start state is complete, for the comparison at the end of a case.
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    // Person 5 met and person 151 at the test, piece 50 at `level` (below 0: not in the list).
    static void at_the_test(s32 level) {
        // Sets the stages directly and so skips the talks that lead to them, which have their own
        // test.
        script_set_stage(PERSON_5, 1);
        script_set_stage(TESTER, TESTER_TEST);
        // Index 7 lies within the fifty entries that the test reads. The other tests pass a level;
        // the one on the list passes -1 and places its own entry.
        if (level >= 0) player_record.known[MASTERY_KNOWN_LIST][7] = {MASTERY_PIECE, level, 0};
    }
    // The player walks into person 75 (dx px to his right) and his timer runs. Every choice of
    // the episode is a plain `choose`: each answered choice is checked for it.
    static Lines walk_into(s32 dx, const std::vector<s32>& answers) {
        // The player stands level with person 75, so dx alone decides the distance. It is worked
        // out from where person 75 is now, since he moves in the course of a meeting.
        attr_set(0, ATTR_X, attr_get(CHALLENGER, ATTR_X) + dx);
        attr_set(0, ATTR_Y, attr_get(CHALLENGER, ATTR_Y));
        sh_clear_lines();
        for (const s32 a : answers) sh_answers({a});
        sh_fire(CHALLENGER, TRIG_TIMER);
        EXPECT_EQ(dialog_choice_kinds(), Lines(answers.size(), "plain"));
        return sh_talk_lines();
    }
    // The smallest offset to the right of person 75 at which the engine's distance reads d or
    // more (its square root is approximate, so one offset less reads below d).
    static s32 offset_for(s32 d) {
        // The search goes upward from 0 and stops at the first hit, which makes the offset the
        // smallest one. The limit leaves room for the inexact root: for d = 20 it tries 0 to 87.
        for (s32 dx = 0; dx < 4 * d + 8; dx++) {
            // This really moves the player, so a caller has to place him again before the trigger;
            // walk_into and sh_click are given the offset for that.
            sh_beside(CHALLENGER, dx);
            if (obj_distance(0, CHALLENGER) >= d) return dx;
        }
        // Marks the test as failed but lets it run on, so a value still has to be returned.
        ADD_FAILURE() << "no offset reads " << d;
        return d;
    }
    std::vector<s32> before;
};

// ---- The walkers --------------------------------------------------------------------------------

TEST_F(Mastery, WalkersLabelTheFirstRunAtAPointAndTakeTheNextLegAfterMoreThan25) {
    struct Case {
        const char* what;
        s32 obj;
        // Points into script_kit_run. It stays valid when the loop resets that object, because the
        // assignment writes new values into the same storage.
        s32* count;
        // The direction matters to the shuttle only; the rows of the other walkers start and end
        // with 0.
        s32 stage, dir;
        s32 x, y;          // the point of the leg
        s32 frame, text;   // the first run there
        s32 dx, dy;        // the label's offset
        s32 next, dir_out; // the stage and direction after the 26th run
        bool steps_on;     // the next leg steps in the same run
    };
    // The four shuttle rows make up its full round. Going out (0) it passes from leg 0 to 1 to 2;
    // on leaving leg 2 the direction becomes 1 and it returns over leg 1 to leg 0, where the next
    // departure sets it to 0 again.
    const Case cases[] = {
        {"1233 leg 0", WALKER_1233, &script_kit_run.route_pause_runs[1233], 0, 0, 758, 738, 6502,
         61408, -72, -100, 1, 0, true},
        {"1233 leg 2 back to 0", WALKER_1233, &script_kit_run.route_pause_runs[1233], 2, 0, 535,
         681, -6502, 61410, -72, -100, 0, 0, false},
        {"shuttle going out turns at the far point", SHUTTLE,
         &script_kit_run.route_pause_runs[1234], 1, 0, 935, 1333, 6572, 61412, -52, -85, 2, 0,
         true},
        {"shuttle coming back rests at its start", SHUTTLE, &script_kit_run.route_pause_runs[1234],
         1, 1, 1176, 986, 6572, 61412, -52, -85, 0, 1, false},
        {"shuttle leaves leg 2 coming back", SHUTTLE, &script_kit_run.route_pause_runs[1234], 2, 0,
         932, 1124, 6572, 61413, -52, -85, 1, 1, false},
        {"shuttle leaves leg 0 going out", SHUTTLE, &script_kit_run.route_pause_runs[1234], 0, 1,
         932, 1124, 6572, 61411, -52, -85, 1, 0, true},
        {"1235 leg 0", WALKER_1235, &script_kit_run.route_pause_runs[1235], 0, 0, 599, 1241, -6622,
         61414, -67, -100, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the counters and the direction left by the row before. This has to come before
        // the direction of the row is set, or it would be overwritten.
        scripts_run = SCRIPTS_RUN_START;
        script_kit_run = SCRIPT_KIT_RUN_START;
        scripts_run.walk_dir_1234 = c.dir;
        script_set_stage(c.obj, c.stage);
        attr_set(c.obj, ATTR_X, c.x);
        attr_set(c.obj, ATTR_Y, c.y);
        // A frame that no row expects, so that the check below proves that the run itself set the
        // frame.
        obj_set_frame(c.obj, 1);
        sh_clear_lines();
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_EQ(*c.count, 1);
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), 3);
        EXPECT_EQ(obj_get_frame(c.obj), c.frame);
        EXPECT_EQ(sh_talk_lines(), Lines{label(c.obj, c.text, c.dx, c.dy, 2700)});
        // Set back once more, so that a later run that set the frame again would be noticed.
        obj_set_frame(c.obj, 1);
        // The loop goes by reference, so comparing addresses picks out the first row.
        if (&c == &cases[0]) {
            // With the run above these make 25, the last count at which the walker still stands.
            for (s32 i = 0; i < 24; i++) sh_fire(c.obj, TRIG_TIMER);
            // The label and the frame come only with the first run; the walker waits 25 runs.
            EXPECT_EQ(sh_talk_lines().size(), 1u);
            EXPECT_EQ(obj_get_frame(c.obj), 1);
            EXPECT_EQ(*c.count, 25);
            EXPECT_EQ(script_stage(c.obj), c.stage);
        } else {
            *c.count = 25; // the other rows skip the wait that the first one shows
        }
        // The 26th run takes the count over 25: it goes back to 0 and the stage changes.
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_EQ(*c.count, 0);
        EXPECT_EQ(script_stage(c.obj), c.next);
        EXPECT_EQ(scripts_run.walk_dir_1234, c.dir_out);
        // Where steps_on is false, the new leg is only chosen in this run and the walker is still
        // at its old point.
        const bool moved = attr_get(c.obj, ATTR_X) != c.x || attr_get(c.obj, ATTR_Y) != c.y;
        EXPECT_EQ(moved, c.steps_on);
    }
}

TEST_F(Mastery, WalkersStandOffTheMapAndAnswerAClickWithTheirBubble) {
    script_set_stage(WALKER_1235, 0);
    // Any map other than the episode's will do; the walker must keep his place but set his timer
    // again, or he would not start moving once the player is back.
    world_state.current_map = 66;
    sh_fire(WALKER_1235, TRIG_TIMER);
    EXPECT_EQ(attr_get(WALKER_1235, ATTR_X), 614);
    EXPECT_EQ(attr_get(WALKER_1235, ATTR_TIMER), 3);
    // Back on the walker's map before he is clicked.
    world_state.current_map = MASTERY_MAP;
    EXPECT_TRUE(said(sh_click(WALKER_1235), sh_bubble(WALKER_1235, 61450)));
}

// ---- Person 151 ---------------------------------------------------------------------------------

TEST_F(Mastery, Person151WaitsForPerson5ThenMovesToTheTestWithoutAWord) {
    EXPECT_EQ(sh_click(TESTER),
              (Lines{sh_box(2, 1000, 61550), sh_box(1, 1151, 61551), sh_box(1, 1151, 61430)}));
    EXPECT_EQ(script_stage(TESTER), TESTER_WAITS_FOR_5);
    EXPECT_EQ(sh_click(TESTER), Lines{sh_box(1, 1151, 61430)});
    EXPECT_EQ(sh_click(PERSON_5),
              (Lines{sh_box(1, 1005, 61420), sh_box(2, 1000, 61421), sh_box(1, 1005, 61422)}));
    EXPECT_EQ(script_stage(PERSON_5), 1);
    EXPECT_EQ(sh_click(PERSON_5), Lines{sh_box(1, 1005, 61422)});
    // No line is expected here, so the change of stage is the one sign that the click did
    // something.
    EXPECT_EQ(sh_click(TESTER), Lines{});
    EXPECT_EQ(script_stage(TESTER), TESTER_TEST);
    // Person 75 comes with the first answer given at the test, not with the change of stage.
    EXPECT_FALSE(active_nonzero(CHALLENGER));
}

TEST_F(Mastery, TheTestReadsOnlyTheFirstFiftyEntriesOfTheList) {
    struct Case {
        s32 index, id, level;
        Lines said; // before person 75 arrives
        s32 var_b;
    };
    // The list is longer than fifty entries: index 49 is the last one read, and the same piece at
    // index 50 counts as absent. The other rows show the limits of the level: 100 is mastered, 70
    // to 99 gets the middle reply and 69 the low one. A piece that is not found gets no reply at
    // all, which is why its lines are empty.
    const Case cases[] = {
        {0, 50, 100, {sh_box(1, 1000, 61552), sh_box(1, 1151, 61553)}, 1},
        {49, 50, 100, {sh_box(1, 1000, 61552), sh_box(1, 1151, 61553)}, 1},
        {50, 50, 100, {}, 0},
        {10, 50, 99, {sh_box(1, 1000, 61554), sh_box(1, 1151, 61555)}, 0},
        {10, 50, 70, {sh_box(1, 1000, 61554), sh_box(1, 1151, 61555)}, 0},
        {10, 50, 69, {sh_box(1, 1000, 61556), sh_box(1, 1151, 61557)}, 0},
        {10, 51, 100, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "entry " << c.index << " id " << c.id << " level " << c.level);
        // The stages are set without an entry, then the list is emptied and the one entry of the
        // row goes in, so nothing of an earlier row can be found.
        at_the_test(-1);
        for (KnownEntry& e : player_record.known[MASTERY_KNOWN_LIST]) e = {-1, 0, 0};
        player_record.known[MASTERY_KNOWN_LIST][c.index] = {c.id, c.level, 0};
        // This loop does not call reset, so what the case before left on the two persons is undone
        // here.
        attr_set(TESTER, ATTR_VAR_B, 0);
        attr_set(CHALLENGER, ATTR_ACTIVE, 0);
        const Lines lines = sh_click(TESTER, {0});
        EXPECT_EQ(dialog_choice_kinds(), Lines{"plain"});
        const size_t n = c.said.size();
        // There has to be at least one line after the reply, because lines[n] is read below.
        ASSERT_GT(lines.size(), n);
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + s32(n)), c.said);
        // 61560 has to follow the reply directly. For a piece that was not found n is 0, so it is
        // the very first line.
        EXPECT_EQ(lines[n], sh_box(2, 1000, 61560));
        EXPECT_EQ(lines.back(), sh_box(1, 1151, 61571));
        EXPECT_EQ(attr_get(TESTER, ATTR_VAR_B), c.var_b);
        // Person 75 has come and waits for the player to walk into him.
        EXPECT_TRUE(active_nonzero(CHALLENGER));
        EXPECT_EQ(script_stage(CHALLENGER), CHALLENGER_MEETS);
        EXPECT_EQ(script_stage(TESTER), TESTER_WAITING);
    }
}

// ---- The three ways with person 75 --------------------------------------------------------------

enum Act { CLICK_TESTER, CLICK_CHALLENGER, WALK_INTO };
// One action of the player with the answers to the menus it opens, in their order.
struct Step {
    Act act;
    std::vector<s32> answers{};
};

// Plays each way from the test to the close of the episode and compares what it leaves behind: the
// flag, the pieces learnt, the acquaintance, the album and whether person 75 is still there.
TEST_F(Mastery, EveryWayWithPerson75EndsWithItsFlag) {
    struct Case {
        const char* what;
        // Chooses the level of piece 50: 100 if true, otherwise 50, which is below the 70 of the
        // middle reply.
        bool mastered;
        // The results that the fights are to have, 1 won and 0 lost; their number is also the
        // number of fights expected.
        std::vector<s32> battles;
        std::vector<Step> steps;
        s32 outcome;
        bool learnt_52;
        bool acquainted;
        bool challenger_left;    // person 75 walked off and was hidden
        std::vector<s32> sounds; // of the closes, 512 and 596, in order
        Lines also_said{};
    };
    // The first answer to person 151 picks the way: 0 brings the meeting, 1 the quiz and 2 the
    // demonstration. In the meeting the next answer chooses between the fight (0) and the talk
    // (1). The quiz is right with 0, 2, 1, 3; the row with 0, 2, 0 ends at its third question, so
    // a fourth answer would be left over.
    const Case cases[] = {
        {"meeting, fight won",
         true,
         {1},
         {{CLICK_TESTER, {0}}, {WALK_INTO, {0, 0}}, {CLICK_TESTER, {0}}},
         MASTERY_MASTERED,
         false,
         false,
         true,
         {512, 596},
         {sh_box(2, 1075, 61604), sh_box(1, 1005, 61630)}},
        {"meeting, fight lost goes on",
         false,
         {0},
         {{CLICK_TESTER, {0}}, {WALK_INTO, {0, 0}}, {CLICK_TESTER}},
         MASTERY_NOT_YET,
         false,
         false,
         true,
         {596},
         {sh_box(1, 1075, 61650), sh_box(2, 1000, 61651), sh_box(1, 1005, 61641)}},
        {"meeting, talk declined: person 75 stays",
         false,
         {},
         {{CLICK_TESTER, {0}}, {WALK_INTO, {0, 1}}, {CLICK_CHALLENGER}, {CLICK_TESTER}},
         MASTERY_NOT_YET,
         false,
         false,
         false,
         {596},
         {sh_box(2, 1000, 61435)}},
        {"quiz all right",
         true,
         {},
         {{CLICK_TESTER, {1}}, {CLICK_CHALLENGER, {0, 2, 1, 3}}, {CLICK_TESTER, {1}}},
         MASTERY_MASTERED,
         true,
         true,
         true,
         {512, 596},
         {sh_box(1, 1075, 61747), sh_box(1, 1005, 61640)}},
        {"quiz wrong at the third",
         true,
         {},
         {{CLICK_TESTER, {1}}, {CLICK_CHALLENGER, {0, 2, 0}}, {CLICK_TESTER, {0}}},
         MASTERY_MASTERED,
         false,
         false,
         true,
         {512, 596},
         {sh_box(2, 1075, 61753), sh_box(1, 1151, 61608)}},
        {"talk, short answer",
         false,
         {},
         {{CLICK_TESTER, {0}}, {WALK_INTO, {1, 2}}, {CLICK_TESTER}},
         MASTERY_NOT_YET,
         false,
         false,
         true,
         {596},
         {sh_box(2, 1075, 61720), sh_box(1, 1151, 61721)}},
        {"talk, long answer, lesson",
         true,
         {},
         {{CLICK_TESTER, {0}}, {WALK_INTO, {1, 1, 2}}},
         MASTERY_LESSON,
         false,
         true,
         false,
         {},
         {sh_box(2, 1005, 61702)}},
        {"talk, long answer, leaves",
         true,
         {},
         {{CLICK_TESTER, {0}}, {WALK_INTO, {1, 1, 0}}},
         MASTERY_MASTERED,
         false,
         false,
         true,
         {},
         {sh_box(1, 1000, 61695)}},
        {"talk, long answer, not mastered",
         false,
         {},
         {{CLICK_TESTER, {0}}, {WALK_INTO, {1, 1}}},
         MASTERY_NOT_YET,
         false,
         false,
         true,
         {},
         {sh_box(1, 1151, 61714)}},
        {"demonstration, mastered",
         true,
         {},
         {{CLICK_TESTER, {2, 1}}},
         MASTERY_MASTERED,
         true,
         false,
         false,
         {512},
         {sh_box(3, 1000, 61631), sh_box(3, 1005, 61640)}},
        {"demonstration, lesson",
         true,
         {},
         {{CLICK_TESTER, {2, 2}}},
         MASTERY_LESSON,
         true,
         true,
         false,
         {512},
         {sh_box(2, 1005, 61792)}},
        {"demonstration, not mastered",
         false,
         {},
         {{CLICK_TESTER, {2}}},
         MASTERY_NOT_YET,
         true,
         false,
         true,
         {},
         {sh_box(2, 1005, 61793), sh_box(1, 1151, 61714)}},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the state from SetUp; the later ones need a new player and new
        // objects.
        if (!first) reset();
        first = false;
        at_the_test(c.mastered ? 100 : 50);
        for (const s32 r : c.battles) sh_battle_results({r});
        Lines all;
        std::vector<s32> sounds;
        for (size_t i = 0; i < c.steps.size(); i++) {
            // Nothing before the last step closes the episode.
            EXPECT_EQ(world_state.field_active, 1) << "before step " << i;
            const Step& s = c.steps[i];
            Lines lines;
            if (s.act == WALK_INTO) {
                // 10 px is well inside the 20 below which the meeting starts.
                lines = walk_into(10, s.answers);
            } else {
                sh_clear_lines();
                sh_beside(s.act == CLICK_TESTER ? TESTER : CHALLENGER);
                // Queued before the click, as the menus open while its script runs.
                for (const s32 a : s.answers) sh_answers({a});
                sh_fire(s.act == CLICK_TESTER ? TESTER : CHALLENGER, TRIG_CLICK);
                lines = sh_talk_lines();
                EXPECT_EQ(dialog_choice_kinds(), Lines(s.answers.size(), "plain"));
            }
            // Gathered over the steps, because each step drops the lines of the one before.
            all.insert(all.end(), lines.begin(), lines.end());
            // The blank after the number keeps a longer number from matching. "sound " has six
            // characters, so substr(6) begins at the number and stoi reads 512 or 596.
            for (const std::string& line : sh_only(sh_lines(), {"sound 512 ", "sound 596 "}))
                sounds.push_back(std::stoi(line.substr(6)));
        }
        EXPECT_EQ(player_record.story_flags[MASTERY_OUTCOME_FLAG], c.outcome);
        expect_episode_outcome(196, before);
        EXPECT_EQ(world_state.field_active, 0);
        // The list held nothing but piece 50 at the start, so 51 can only have come from the
        // episode. It is learnt with each outcome except MASTERY_NOT_YET.
        EXPECT_EQ(knows(51), c.outcome != MASTERY_NOT_YET);
        EXPECT_EQ(knows(52), c.learnt_52);
        EXPECT_EQ(acquainted(75), c.acquainted);
        EXPECT_EQ(!active_nonzero(CHALLENGER), c.challenger_left);
        // Counts the calls of battle 76 whatever their result; the ways without a fight have to
        // give 0.
        EXPECT_EQ(
            std::count_if(sh_calls().begin(), sh_calls().end(),
                          [](const std::string& call) { return call.rfind("battle 76", 0) == 0; }),
            s32(c.battles.size()));
        EXPECT_EQ(sounds, c.sounds);
        // Counted and not just looked up, so that an entry made twice would fail as well.
        EXPECT_EQ(std::count(std::begin(player_record.album), std::end(player_record.album), 6),
                  c.outcome == MASTERY_NOT_YET ? 0 : 1);
        for (const std::string& line : c.also_said) EXPECT_TRUE(said(all, line)) << line;
    }
}

TEST_F(Mastery, TheMeetingNeedsLessThanTwentyPixelsAndTheQuizCountsOneHundredFiftyAsTooFar) {
    at_the_test(100);
    attr_set(CHALLENGER, ATTR_ACTIVE, 1);
    script_set_stage(CHALLENGER, CHALLENGER_AWAY);
    // At 5 px the player is near enough, so it is the stage that holds the meeting back. The timer
    // still has to be set again, or person 75 would stop looking for the player.
    EXPECT_EQ(walk_into(5, {}), Lines{});
    EXPECT_EQ(attr_get(CHALLENGER, ATTR_TIMER), 1);
    script_set_stage(CHALLENGER, CHALLENGER_MEETS);
    // At this offset the distance reads 20 or more and the meeting must not start; one pixel less,
    // in the next walk, it must.
    EXPECT_EQ(walk_into(offset_for(20), {}), Lines{});
    // Read before the meeting, because the recoil is measured from this place.
    const s32 x = attr_get(CHALLENGER, ATTR_X), y = attr_get(CHALLENGER, ATTR_Y);
    // Answers 0 and 1 decline the talk, so person 75 stays and can be used again below.
    const Lines met = walk_into(offset_for(20) - 1, {0, 1});
    ASSERT_FALSE(met.empty());
    EXPECT_EQ(met[0], sh_box(2, 1075, 61575));
    // The player stands right of him and level with him: he recoils down and to the left.
    EXPECT_EQ(attr_get(CHALLENGER, ATTR_X), x - 15);
    EXPECT_EQ(attr_get(CHALLENGER, ATTR_Y), y + 15);
    EXPECT_EQ(script_stage(CHALLENGER), CHALLENGER_DONE);
    EXPECT_EQ(script_stage(TESTER), TESTER_AFTER_MEETING);
    // The player left of him and below: he recoils up (four frames) and to the right.
    script_set_stage(CHALLENGER, CHALLENGER_MEETS);
    const s32 x2 = attr_get(CHALLENGER, ATTR_X), y2 = attr_get(CHALLENGER, ATTR_Y);
    // walk_into always places the player level with person 75, so the place below and to the left
    // is set by hand. Five pixels each way is still less than 20 in distance.
    attr_set(0, ATTR_X, x2 - 5);
    attr_set(0, ATTR_Y, y2 + 5);
    sh_clear_lines();
    sh_answers({0, 1});
    sh_fire(CHALLENGER, TRIG_TIMER);
    EXPECT_EQ(dialog_choice_kinds(), (Lines{"plain", "plain"}));
    EXPECT_EQ(attr_get(CHALLENGER, ATTR_X), x2 + 12);
    EXPECT_EQ(attr_get(CHALLENGER, ATTR_Y), y2 - 12);

    // The stage is set directly, without the talk with person 151 that leads to the quiz.
    script_set_stage(CHALLENGER, CHALLENGER_QUIZ);
    // A distance of 150 or more only brings up the label, and the stage stays, so the click below
    // can still open the quiz.
    EXPECT_EQ(sh_click(CHALLENGER, {}, offset_for(150)),
              (Lines{label(0, 10000, -112, -108, 1500)}));
    // One pixel nearer the quiz opens. Its first right answer is 0, so the 1 ends it after a
    // single question.
    const Lines quiz = sh_click(CHALLENGER, {1}, offset_for(150) - 1);
    EXPECT_EQ(dialog_choice_kinds(), Lines{"plain"});
    ASSERT_FALSE(quiz.empty());
    EXPECT_EQ(quiz[0], sh_box(2, 1000, 61730));
    EXPECT_EQ(quiz.back(), sh_box(2, 1075, 61753));
}

// ---- The figures and the quest of 3704 ----------------------------------------------------------

TEST_F(Mastery, TheQuestOf3704PlaysOnceAndOnlyWhenEverythingIsThere) {
    // Sets up what the quest needs, with the skill exactly at its lower limit of 70. Each case
    // starts from here, so that its one change is the one thing that can stop the quest.
    const auto ready = [] {
        player_record.story_flags[14] = 1;
        player_record.story_flags[MASTERY_QUEST_FLAG] = 0;
        player_record.skill[14] = 70;
        for (const s32 item : {1230, 1232, 1234}) inv_add(item, 1);
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*spoil)();
    };
    const Case cases[] = {
        {"flag 14 not 1", [] { player_record.story_flags[14] = 2; }},
        {"skill 69", [] { player_record.skill[14] = 69; }},
        {"item 1232 missing", [] { inv_remove(1232, 1); }},
        {"already done", [] { player_record.story_flags[MASTERY_QUEST_FLAG] = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ready();
        c.spoil();
        // Each refusal gives the same ordinary line.
        EXPECT_EQ(sh_click(MASTERY_QUEST_GIVER), Lines{sh_box(2, 1179, 61441)});
        // 9 is more than ready adds, so the items do not pile up from case to case.
        for (const s32 item : {1230, 1232, 1234}) inv_remove(item, 9);
    }
    ready();
    // The gain is measured against this, so the starting value does not matter.
    const s32 affection = player_record.affection[180];
    const Lines quest = sh_click(MASTERY_QUEST_GIVER);
    ASSERT_EQ(quest.size(), 7u);
    EXPECT_EQ(quest.front(), sh_box(3, 1000, 13737));
    EXPECT_EQ(quest.back(), sh_box(3, 1000, 13743));
    EXPECT_EQ(player_record.story_flags[MASTERY_QUEST_FLAG], 1);
    EXPECT_EQ(player_record.affection[180] - affection, 30);
    for (const s32 item : {1230, 1232, 1234}) EXPECT_FALSE(inv_has(item)) << item;
    // With the items back in hand, the quest flag is what refuses the second try.
    for (const s32 item : {1230, 1232, 1234}) inv_add(item, 1);
    EXPECT_EQ(sh_click(MASTERY_QUEST_GIVER), Lines{sh_box(2, 1179, 61441)});
    EXPECT_EQ(player_record.story_flags[MASTERY_QUEST_FLAG], 1);
}

TEST_F(Mastery, AnyFigureStepsTheAnimatedOneAndAnswersItsClick) {
    // Starts two below 6828, the last frame before the animation begins again at 6820.
    obj_set_frame(MASTERY_ANIMATED_FIGURE, 6826);
    // The click goes to figure 3702, yet the animated figure moves on as well: from 6826 to 6828,
    // with its timer set for the next step.
    EXPECT_EQ(sh_click(3702), (Lines{sh_box(2, 1055, 61438), sh_box(2, 1055, 61439)}));
    EXPECT_EQ(obj_get_frame(MASTERY_ANIMATED_FIGURE), 6828);
    EXPECT_EQ(attr_get(MASTERY_ANIMATED_FIGURE, ATTR_TIMER), 25);
    // From 6828 the next step goes back to 6820 instead of on to 6830.
    sh_fire(MASTERY_ANIMATED_FIGURE, TRIG_TIMER);
    EXPECT_EQ(obj_get_frame(MASTERY_ANIMATED_FIGURE), 6820);
    EXPECT_EQ(sh_click(3713), Lines{sh_bubble(3713, 61446)});
}

TEST(MasteryPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(mastery_frames);
    // An empty frame table has nothing missing and would pass, so at least one frame has to be
    // listed.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
