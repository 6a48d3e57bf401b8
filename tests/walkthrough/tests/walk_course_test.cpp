// The executor's check of the ingredient course's order: a test heard before every one of the
// four lessons has been taught fails the walk, naming the lesson never taught; heard after all
// four, in any order, it passes.
#include "tests/walkthrough/course_lessons.h"
#include "tests/walkthrough/player.h"

#include "engine/dialog.h"
#include "scripts/kit/kit.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr s32 PX = SH_MAP_W / 2, PY = SH_MAP_H / 2;
constexpr s32 TEACHER = 91;

using namespace course_lessons;
constexpr s32 ROW0 = LESSON_FIRST_LINE, ROW1 = ROW0 + 1, ROW2 = ROW0 + 2, ROW3 = ROW0 + 3;

// The lines the teacher says at the talk, in order, and the row of the lesson the walk's failure
// names (-1: the walk passes).
struct Heard {
    std::vector<s32> lines;
    s32 untaught;
};
std::vector<s32> lines;

class WalkthroughCourse : public ::testing::TestWithParam<Heard> {
  protected:
    void SetUp() override {
        sh_start();
        lines = GetParam().lines;
        const s32 talk = sh_script([] {
            for (const s32 line : lines) say(0, 1000, line);
            end_episode(END_NO_FLAG, 0);
        });
        sh_person(TEACHER, PX + 300, PY, talk);
        plan_ = {"the course",
                 {{"talk to the teacher", Walk::TalkTo, {TEACHER}, Until::OnMap, 2}},
                 {},
                 {},
                 0,
                 {}};
    }
    void TearDown() override {
        walk_finish();
        sh_stop();
    }
    Plan plan_;
};

TEST_P(WalkthroughCourse, TheTestBeforeItsLastLessonFailsNamingTheLesson) {
    const Heard& c = GetParam();
    walk_begin(plan_);
    if (c.untaught < 0) {
        const WorldRun run = world_run_field(8000);
        EXPECT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
        return;
    }
    std::string why;
    try {
        world_run_field(8000);
    } catch (const WalkFailure& f) {
        why = f.what();
    }
    const std::string row = "lesson of symbol row " + std::to_string(c.untaught) + " (line " +
                            std::to_string(ROW0 + c.untaught) + ") never taught";
    EXPECT_NE(why.find(row), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Orders, WalkthroughCourse,
                         ::testing::Values(Heard{{ROW3, ROW1, ROW0, ROW2, TEST_LINE}, -1},
                                           Heard{{ROW1, ROW2, ROW3, TEST_LINE}, 0},
                                           Heard{{ROW0, ROW2, ROW3, TEST_LINE}, 1},
                                           Heard{{ROW3, ROW0, ROW1, TEST_LINE}, 2},
                                           // the last lesson only after the test
                                           Heard{{ROW0, ROW1, ROW2, TEST_LINE, ROW3}, 3}));

} // namespace
