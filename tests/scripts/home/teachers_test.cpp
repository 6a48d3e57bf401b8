// The teachers of the interiors on the script harness: the board teacher's quiz and first meeting,
// the riddle teacher's quiz, the dish teacher's menu, the walking teacher's walk over three maps
// and its lesson, the meeting scene of map 40 and the board teacher's pacing.
#include "scripts/home/teachers.h"

#include "engine/gisk.h"
#include "engine/world/events.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/scripts_register.h"
#include "scripts/scripts_run.h"
#include "tests/support/frames_shown.h"
#include "tests/support/home_script_fixture.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Map numbers, used both to build the maps in SetUp and to place teachers and the player on them.
constexpr s32 BOARD_ROOM = 32, HALL = 40, DISH_ROOM = 48;

// Counts whole lines that are equal, not prefixes, so every number in the searched line has to
// match.
s32 count_of(const Lines& lines, const std::string& l) {
    return s32(std::count(lines.begin(), lines.end(), l));
}

// The pool and the value of a growth index together: a lesson changes one of them.
struct Growth {
    // The constructor takes a snapshot and taught() reads the live values again. An instance must
    // therefore be made after init_player and before the click, or the lesson would already be
    // part of the snapshot.
    s32 index;
    s32 pool, value;
    explicit Growth(s32 i) : index(i), pool(growth_pool(i)), value(growth_value(i)) {}
    bool taught() const { return growth_pool(index) != pool || growth_value(index) != value; }
};

class Teachers : public ScriptTest {
  protected:
    void SetUp() override {
        // The harness is started here with a map builder of its own in place of the base SetUp.
        // Scripts and player follow once the world exists, and 10:00 is the hour for tests that
        // set no other.
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            for (const s32 m : {BOARD_ROOM, HALL, DISH_ROOM, 43})
                world_put_map(b, m, 1600, 1200, ground, 500);
        });
        scripts_register_all();
        init_player();
        sh_clock(10, 0);
    }
    // A standing teacher; with `timer` its timer is armed (0: off, so that only a click runs).
    static void teacher(s32 obj, s32 map, s32 x, s32 y, s32 frame, s32 slot, s32 stage = 0,
                        s32 timer = 0) {
        // var_a holds the stage that script_stage reads back, so a test can enter a teacher's
        // story at any point. Calling this again for the same object puts it back to its start for
        // the next case.
        sh_object(obj, {.map = map,
                        .x = x,
                        .y = y,
                        .frame = frame,
                        .slot = slot,
                        .var_a = stage,
                        .timer = timer,
                        .click = true,
                        .cursor = 13});
    }
};

// ---- The board teacher (object 188) ---------------------------------------------------------

TEST_F(Teachers, BoardQuizScoresByTheFirstWrongAnswer) {
    // The index of the right option for each of the ten questions.
    constexpr s32 RIGHT[] = {2, 3, 2, 0, 1, 0, 0, 2, 1, 2};
    // wrong_at 10: every answer right.
    for (s32 wrong_at = 0; wrong_at <= 10; ++wrong_at) {
        // A pass in one round adds to what the player knows and to growth, so each round starts
        // from a new player.
        init_player();
        teacher(BOARD_TEACHER, BOARD_ROOM, 344, 265, 4872, 95);
        sh_player(400, 320, BOARD_ROOM);
        // From 11:00 the teacher offers the quiz. At the fixture's 10:00 it would not ask yet.
        sh_clock(11, 0);
        sh_clear_lines();
        // The first answer accepts the quiz; the answers to the questions follow it in order.
        sh_answers({0});
        for (s32 q = 0; q < 10 && q <= wrong_at; ++q)
            sh_answers({q == wrong_at ? (RIGHT[q] + 1) % 4 : RIGHT[q]});
        // Index 12 is the growth this teacher raises, and the same number is checked with
        // known_has below.
        const Growth g(12);
        sh_fire(BOARD_TEACHER, TRIG_CLICK);

        const Lines said = home_talk_lines();
        const bool passed = wrong_at >= 9;
        const bool middling = wrong_at >= 4 && wrong_at <= 8;
        // The score stops at 9, so ten right answers and nine give the same value.
        EXPECT_EQ(scripts_run.board_quiz_score, std::min(wrong_at, 9)) << wrong_at;
        EXPECT_EQ(count_of(said, "say_at 188 10920"), wrong_at) << wrong_at;
        if (wrong_at < 10) {
            // The wrong line of the question, then the player's reply.
            const auto wrong = std::find(said.begin(), said.end(),
                                         "say_at 188 " + std::to_string(10910 + wrong_at));
            // Both the wrong line and the one after it must exist, as the next check reads the
            // following element.
            ASSERT_TRUE(wrong != said.end() && wrong + 1 != said.end()) << wrong_at;
            EXPECT_TRUE(wrong[1].starts_with("say ") && wrong[1].ends_with(" 1000 10921"))
                << wrong_at;
        }
        EXPECT_EQ(count_of(said, "say_at 188 10930"), passed ? 1 : 0) << wrong_at;
        EXPECT_EQ(count_of(said, "say_at 188 10926"), middling ? 1 : 0) << wrong_at;
        EXPECT_EQ(script_stage(BOARD_TEACHER), middling ? 2 : 0) << wrong_at;
        EXPECT_EQ(known_has(12, 0), passed ? 1 : 0) << wrong_at;
        EXPECT_EQ(g.taught(), passed) << wrong_at;
        // One choice to accept plus one per question asked. A mistake at question 3 gives 1 + 4 =
        // 5, which also shows that the quiz stops at the first mistake; a perfect round gives 11.
        EXPECT_EQ(sh_only(said, {"choose"}).size(), size_t(1 + std::min(wrong_at + 1, 10)))
            << wrong_at;
    }
}

TEST_F(Teachers, BoardTeachersFirstMeetingDependsOnTheHour) {
    struct Case {
        s32 hour, minute;
        Lines tail; // what follows the opening lines
        s32 stage;
    };
    // The times are the two sides of each border: up to 10:59 the player is told 10922, from 11:00
    // to 12:59 the quiz is offered, and from 13:00 the line is 10924 and the stage goes to 2.
    const Case cases[] = {
        {10, 59, {"say_at 188 10922"}, 1},
        {11, 0, {"say_at 188 10923", "choose"}, 1},
        {12, 59, {"say_at 188 10923", "choose"}, 1},
        {13, 0, {"say_at 188 10924"}, 2},
    };
    for (const Case& c : cases) {
        teacher(BOARD_TEACHER, BOARD_ROOM, 344, 265, 4872, 95);
        sh_player(400, 320, BOARD_ROOM);
        sh_clock(c.hour, c.minute);
        sh_clear_lines();
        // Only the two middle cases ask. Every round supplies the same answer, so one left unused
        // cannot change a later round.
        sh_answers({1}); // not now
        sh_fire(BOARD_TEACHER, TRIG_CLICK);
        Lines said = home_talk_lines();
        // Eleven opening lines come before the tail, making 12 lines at 10:59 and 13 at 11:00.
        // Stopping here on a wrong count keeps the indexing below inside the list.
        ASSERT_EQ(said.size(), 11 + c.tail.size()) << c.hour << ":" << c.minute;
        EXPECT_EQ(said[0], "say_at 188 20332");
        EXPECT_EQ(said[5], "say_at 188 20337");
        // Only the start of each line is compared, so "choose" matches whatever options follow it.
        for (size_t i = 0; i < c.tail.size(); ++i)
            EXPECT_EQ(said[11 + i].substr(0, c.tail[i].size()), c.tail[i])
                << c.hour << ":" << c.minute;
        EXPECT_EQ(script_stage(BOARD_TEACHER), c.stage) << c.hour << ":" << c.minute;
    }
}

TEST_F(Teachers, BoardTeacherPacesToTheBoardWorksThereAndComesBack) {
    // The timer starts at 1 because the pacing is driven by the teacher's timer and no click is
    // fired. The player stands well away from the path.
    teacher(BOARD_TEACHER, BOARD_ROOM, 332, 255, 4852, 95, 0, 1);
    sh_player(600, 600, BOARD_ROOM);
    // One counter runs through all three phases, with limits of 400, 800 and 1200 in total. A
    // phase that never ends thus fails the test instead of hanging it. VAR_B is the phase: 0 on
    // the way to the board, 1 at work, 2 on the way back.
    s32 frames = 0;
    while (attr_get(BOARD_TEACHER, ATTR_VAR_B) == 0 && frames < 400) frames += sh_frames(1);
    // From 332, 255 the walk goes 81 left and 81 down, and it must end exactly on the board's
    // point.
    EXPECT_EQ(attr_get(BOARD_TEACHER, ATTR_X), 251);
    EXPECT_EQ(attr_get(BOARD_TEACHER, ATTR_Y), 336);
    EXPECT_EQ(obj_get_frame(BOARD_TEACHER), 32010);
    EXPECT_EQ(count_of(sh_lines(), "label 188 20344 -152 -120 5000"), 1);
    // Ten work frames of twelve, then the way back.
    while (attr_get(BOARD_TEACHER, ATTR_VAR_B) == 1 && frames < 800) frames += sh_frames(1);
    EXPECT_EQ(attr_get(BOARD_TEACHER, ATTR_VAR_B), 2);
    EXPECT_EQ(obj_get_frame(BOARD_TEACHER), 4852);
    while (attr_get(BOARD_TEACHER, ATTR_VAR_B) == 2 && frames < 1200) frames += sh_frames(1);
    // Back on the exact starting point, so repeated rounds cannot drift.
    EXPECT_EQ(attr_get(BOARD_TEACHER, ATTR_X), 332);
    EXPECT_EQ(attr_get(BOARD_TEACHER, ATTR_Y), 255);
    EXPECT_GT(count_of(sh_lines(), "label 188 20345 -40 -120 1500"), 1);
    // Below the last limit, which shows that the phase change ended the loop and not the count.
    EXPECT_LT(frames, 1200);
}

// ---- The riddle teacher (object 204) --------------------------------------------------------

TEST_F(Teachers, RiddleQuizPassesOnlyWithAllSixteenRight) {
    // -1 stands for no mistake. The other values put it at the first question, in the middle and
    // at the last, where fifteen right answers are still not enough.
    for (const s32 wrong_at : {-1, 0, 7, 15}) {
        init_player();
        teacher(RIDDLE_TEACHER, HALL, 572, 770, 32540, 108);
        sh_player(620, 820, HALL);
        sh_clear_lines();
        sh_answers({0});
        // The right option of question q is q % 4, and the next one round is always wrong:
        // question 7 wants 3 and gets 0. No answers are supplied beyond the mistake, because the
        // quiz ends there.
        for (s32 q = 0; q < 16 && (wrong_at < 0 || q <= wrong_at); ++q)
            sh_answers({q == wrong_at ? (q + 1) % 4 : q % 4});
        const Growth g(30);
        sh_fire(RIDDLE_TEACHER, TRIG_CLICK);
        const Lines said = home_talk_lines();
        const bool passed = wrong_at < 0;
        EXPECT_EQ(count_of(said, "say_at 204 10801"), passed ? 1 : 0) << wrong_at;
        EXPECT_EQ(count_of(said, "say 3 1000 10802"), passed ? 1 : 0) << wrong_at;
        EXPECT_EQ(count_of(said, "say_at 204 10803"), passed ? 0 : 1) << wrong_at;
        // There is no middle result as with the board teacher: stage 1 after a pass, stage 2 after
        // any mistake.
        EXPECT_EQ(script_stage(RIDDLE_TEACHER), passed ? 1 : 2) << wrong_at;
        EXPECT_EQ(g.taught(), passed) << wrong_at;
        EXPECT_EQ(obj_get_frame(RIDDLE_TEACHER), 32532) << wrong_at;
        // The last question asked shows the options of its group of four.
        const Lines asked = sh_only(said, {"choose"});
        // The opening choice is in the list too, so the index of the last question is the size
        // minus 2. A mistake at question 7 leaves 9 choices, and 9 - 2 = 7.
        const s32 last = s32(asked.size()) - 2;
        EXPECT_EQ(last, passed ? 15 : wrong_at) << wrong_at;
        // Four questions in a row share one set of options. For question 7 the first option is
        // 10784 + 4 * 1 = 10788, for question 15 it is 10796. The 19 characters compared are the
        // 14 of the fixed start plus these five digits.
        const std::string first = std::to_string(10784 + 4 * (last / 4));
        EXPECT_EQ(asked.back().substr(0, 19), "choose 3 1000 " + first) << wrong_at;
    }
}

// ---- The fee teacher (object 184) ------------------------------------------------------------

TEST_F(Teachers, FeeIsTakenWithoutAMoneyTestAndTheRoadWaitsForTheTimerObject) {
    struct Case {
        s32 stage, money;
        bool timer_object_on;
        s32 stage_after, money_after;
        s32 last; // the last text said
    };
    // The first two rows pay a fee of 1000 at stage 2: 5000 becomes 4000, and 500 becomes 0 yet
    // still moves on to stage 3. The other two are at stage 3, where money stays as it is and
    // object 2373 decides: while it is active the teacher only says 26547, once it is off the
    // stage becomes 4.
    const Case cases[] = {
        {2, 5000, true, 3, 4000, 26546},
        {2, 500, true, 3, 0, 26546}, // less than the fee: money_add stops at 0
        {3, 500, true, 3, 500, 26547},
        {3, 500, false, 4, 500, 26551},
    };
    for (const Case& c : cases) {
        teacher(FEE_TEACHER, HALL, 1090, 557, 31851, 91, c.stage);
        sh_object(2373, {.map = HALL, .x = 10, .y = 10, .active = c.timer_object_on});
        sh_player(1120, 590, HALL);
        player_record.money = c.money;
        sh_clear_lines();
        sh_answers({0});
        sh_fire(FEE_TEACHER, TRIG_CLICK);
        EXPECT_EQ(script_stage(FEE_TEACHER), c.stage_after) << c.stage << " " << c.money;
        EXPECT_EQ(player_record.money, c.money_after) << c.stage << " " << c.money;
        const Lines said = sh_only(home_talk_lines(), {"say"});
        ASSERT_FALSE(said.empty());
        // The space before the number makes the whole last field match, while box and speaker are
        // left open.
        EXPECT_TRUE(said.back().ends_with(" " + std::to_string(c.last))) << said.back();
    }
}

// ---- The dish teacher (object 183) ----------------------------------------------------------

TEST_F(Teachers, DishMenuListsOwnedDishesAndTakesTheOnePicked) {
    struct Case {
        std::vector<s32> owned;
        std::vector<s32> answers;
        Lines asked;
        s32 reply; // the teacher's line after tasting
        s32 stage;
    };
    // An option's place is fixed by the dish: item 2050 + i has text 20496 + i, and a dish not
    // owned leaves -1 in its place. Answer 4 is thus text 20500 and item 2054, which earns the
    // lesson; answer 2 is item 2052, which is tasted but leaves stage 1. With 2050 and 2053 alone
    // the third entry of the first menu, 20477, is not offered.
    const Case cases[] = {
        {{2050, 2052, 2054},
         {2, 4},
         {"choose 3 1000 20204 20205 20477 -> 2", "choose 3 1000 20496 -1 20498 -1 20500 -> 4"},
         20480,
         2},
        {{2050, 2052, 2054},
         {2, 2},
         {"choose 3 1000 20204 20205 20477 -> 2", "choose 3 1000 20496 -1 20498 -1 20500 -> 2"},
         20479,
         1},
        {{2050, 2053}, {0}, {"choose 3 1000 20204 20205 -> 0"}, 0, 1},
    };
    for (const Case& c : cases) {
        init_player();
        for (const s32 item : c.owned) inv_add(item, 1);
        teacher(DISH_TEACHER, DISH_ROOM, 352, 269, 32040, 90, 1);
        sh_player(400, 320, DISH_ROOM);
        sh_clear_lines();
        for (const s32 a : c.answers) sh_answers({a});
        const Growth g(19);
        sh_fire(DISH_TEACHER, TRIG_CLICK);
        const Lines said = home_talk_lines();
        EXPECT_EQ(sh_only(said, {"choose"}), c.asked);
        EXPECT_EQ(said.front(), "say_at 183 20203");
        // A reply of 0 marks the row in which no dish is tasted, so only the closing line is
        // checked.
        if (c.reply != 0) {
            EXPECT_EQ(count_of(said, "say_at 183 20478"), 1);
            EXPECT_EQ(count_of(said, "say_at 183 " + std::to_string(c.reply)), 1);
            // The second answer is the position in the dish menu, counted with its gaps, so it
            // leads directly to the item. The dish is gone even when it did not earn the lesson.
            const s32 picked = 2050 + c.answers[1];
            EXPECT_EQ(inv_has(picked), 0) << picked;
        } else {
            EXPECT_EQ(said.back(), "say_at 183 20481");
        }
        EXPECT_EQ(script_stage(DISH_TEACHER), c.stage);
        // Growth and the known entry may change only together with stage 2.
        EXPECT_EQ(g.taught(), c.stage == 2);
        EXPECT_EQ(known_has(19, 1), c.stage == 2 ? 1 : 0);
        EXPECT_EQ(obj_get_frame(DISH_TEACHER), 32034);
    }
}

// ---- The walking teacher (object 187) -------------------------------------------------------

TEST_F(Teachers, WalkingTeacherChangesMapsAtItsArrivals) {
    struct Case {
        s32 stage, map, x, y; // where it starts, a few steps from its way-point
        s32 next_stage, next_map, next_x, next_y, next_frame;
    };
    // The first three rows end on another map at its entry point; the last stays on map 43 and
    // reaches the lesson spot, where the frame changes to 33982.
    const Case cases[] = {
        {2, 45, 298, 236, 3, 42, 564, 896, 5972},
        {7, 42, 1290, 600, 8, 41, 147, 1293, 5972},
        {21, 41, 2470, 1010, 22, 43, 125, 408, 5952},
        {23, 43, 370, 305, 24, 43, 378, 300, 33982},
    };
    // The player stays in the hall, which is on none of these routes, so the teacher has to walk
    // and change maps without the player there.
    sh_player(100, 100, HALL);
    for (const Case& c : cases) {
        teacher(WALKING_TEACHER, c.map, c.x, c.y, 5972, 94, c.stage, 1);
        // Single frames, so the loop stops as soon as the stage changes and the position is read
        // before the teacher walks on. The limit of 400 ends a walk that never arrives.
        s32 frames = 0;
        while (script_stage(WALKING_TEACHER) == c.stage && frames < 400) frames += sh_frames(1);
        EXPECT_EQ(script_stage(WALKING_TEACHER), c.next_stage) << c.stage;
        EXPECT_EQ(attr_get(WALKING_TEACHER, ATTR_MAP), c.next_map) << c.stage;
        EXPECT_EQ(attr_get(WALKING_TEACHER, ATTR_X), c.next_x) << c.stage;
        EXPECT_EQ(attr_get(WALKING_TEACHER, ATTR_Y), c.next_y) << c.stage;
        EXPECT_EQ(obj_get_frame(WALKING_TEACHER), c.next_frame) << c.stage;
        EXPECT_EQ(attr_get(WALKING_TEACHER, ATTR_TIMER), 6) << c.stage;
    }
    // At its spot it idles until 18:00 and then stands still.
    for (const s32 hour : {17, 18}) {
        // This uses the teacher as the last case left it, at stage 24 on its spot. One minute
        // before 18:00 a single timer run moves the frame from 33990 to 33992; at 18:00 it must
        // stay.
        sh_clock(hour, hour == 17 ? 59 : 0);
        obj_set_frame(WALKING_TEACHER, 33990);
        world_arm_timer(WALKING_TEACHER, 1, true);
        sh_frames(1);
        EXPECT_EQ(obj_get_frame(WALKING_TEACHER), hour == 17 ? 33992 : 33990);
    }
}

TEST_F(Teachers, WalkingTeacherAnswersOnItsWayAndTeachesAtItsLastSpot) {
    // Stage 10 is in the middle of the walk. The timer is off, so the unchanged frame shows that a
    // click there gives the one line and does not turn the teacher.
    teacher(WALKING_TEACHER, 43, 378, 300, 5972, 94, 10);
    sh_player(400, 340, 43);
    sh_fire(WALKING_TEACHER, TRIG_CLICK);
    EXPECT_EQ(home_talk_lines(), (Lines{"say_at 187 10331"}));
    EXPECT_EQ(obj_get_frame(WALKING_TEACHER), 5972);

    // The stage is set directly, which reaches the lesson without the walk. The same object is
    // kept, so its frame is set again to have a known value to return to.
    script_set_stage(WALKING_TEACHER, WALK_LESSON_STAGE);
    obj_set_frame(WALKING_TEACHER, 33990);
    sh_clear_lines();
    const Growth g(16);
    sh_fire(WALKING_TEACHER, TRIG_CLICK);
    const Lines said = home_talk_lines();
    // The exact count is checked first because said[1] is read next.
    ASSERT_EQ(said.size(), 9u);
    EXPECT_EQ(said[1], "say_at 187 10333");
    // The lesson moves the stage on by one from 24, gives item 2220, which the pop-up targets
    // accept as their tool, and raises growth index 16.
    EXPECT_EQ(script_stage(WALKING_TEACHER), 25);
    EXPECT_EQ(inv_has(2220), 1);
    EXPECT_TRUE(g.taught());
    EXPECT_EQ(obj_get_frame(WALKING_TEACHER), 33990);
}

// ---- The meeting scene of map 40 (object 186) -----------------------------------------------

TEST_F(Teachers, MeetingScenePlaysOnceAndGivesThePlayerBack) {
    teacher(FEE_TEACHER, HALL, 1090, 557, 31851, 91);
    teacher(FEE_COMPANION, HALL, 1049, 585, 31900, 92);
    // The area shares the player's point, but the scene is started by firing the step trigger and
    // not by movement.
    sh_object(MEETING_AREA, {.map = HALL, .x = 1120, .y = 560, .frame = 3090, .slot = 93});
    sh_player(1120, 560, HALL);
    sh_fire(MEETING_AREA, TRIG_STEP);
    const Lines said = sh_only(home_talk_lines(), {"say"});
    // Speaker 1055 keeps box 2, 1005 box 1 and the player, 1000, box 3. Comparing the whole list
    // fixes the order of the turns as well as the texts.
    const Lines expected = {
        "say 2 1055 20231", "say 1 1005 20232", "say 2 1055 20233", "say 1 1005 20234",
        "say 2 1055 20235", "say 1 1005 20236", "say 2 1055 20237", "say 1 1005 20238",
        "say 3 1000 20239", "say 3 1000 20240", "say 2 1055 20241", "say 3 1000 20242",
        "say 1 1005 20243", "say 2 1055 20244", "say 3 1000 20245", "say 1 1005 20246"};
    EXPECT_EQ(said, expected);
    // The scene switches its own area off, which is what keeps a later step from playing it again.
    EXPECT_EQ(attr_get(MEETING_AREA, ATTR_ACTIVE), 0);
    // The scene leaves the player at 1102, 590, away from the 1120, 560 where it began.
    EXPECT_EQ(attr_get(0, ATTR_X), 1102);
    EXPECT_EQ(attr_get(0, ATTR_Y), 590);
    EXPECT_EQ(obj_get_frame(0), -418);
    EXPECT_EQ(obj_get_frame(FEE_COMPANION), 31946);
    // The player must be clickable and on layer 3 again at the end; otherwise the scene would not
    // have handed control back.
    EXPECT_EQ(attr_get(0, ATTR_CLICK), 1);
    EXPECT_EQ(attr_get(0, ATTR_LAYER), 3);
}

// ---- Placeholders ----------------------------------------------------------------------------

TEST(TeachersPlaceholders, EveryFrameShownHasAPicture) {
    const FramesShown shown = frames_shown(teachers_frames);
    // The lower bound guards against a list that is empty or cut short, for which nothing missing
    // would prove little.
    EXPECT_GT(shown.count, 100u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
