// The executor with what the game's draws bring, on a small world and by input alone: questions
// answered from the plan's book whenever they come (known by an option they offer or by the line
// that asks them), the plan's own decisions kept for the others; and a loss that the plan plays
// again: the save made on the map loaded from the character screen's load page, the walk taken up
// again where the plan stood when the game was saved, as often as the plan allows.
#include "tests/walkthrough/player.h"

#include "data/hub_block.h"
#include "data/schedule.h"
#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/dashboard.h"
#include "game/info_screen.h"
#include "game/save.h"
#include "scripts/home/player.h"
#include "scripts/kit/kit.h"
#include "scripts/kit/script_seams.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr s32 PX = SH_MAP_W / 2, PY = SH_MAP_H / 2;
constexpr s32 PERSON = 91, DOOR = 93;

// ---- The book ----------------------------------------------------------------------------------

constexpr s32 LINE = 700, ASKING = 710, PLAN_LINE = 720;
constexpr s32 BY_OPTION[] = {701, 702, 703}, BY_LINE[] = {711, 712, 713}, PLANNED[] = {721, 722};

std::vector<s32> chosen;

class WalkthroughBook : public ::testing::Test {
  protected:
    void SetUp() override {
        sh_start();
        chosen.clear();
    }
    void TearDown() override {
        walk_finish();
        sh_stop();
    }
    Plan plan_;
};

// The person asks three questions: one the book knows by an option, one it knows by the line that
// asks it, and one it does not know, which the plan's decision answers.
TEST_F(WalkthroughBook, TheBookAnswersTheQuestionsItKnowsAndThePlanTheOthers) {
    const s32 ask = sh_script([] {
        say(0, 1000, LINE);
        chosen.push_back(choose(3, 1000, BY_OPTION[0], BY_OPTION[1], BY_OPTION[2]));
        say(0, 1000, ASKING);
        chosen.push_back(choose(3, 1000, BY_LINE[0], BY_LINE[1], BY_LINE[2]));
        say(0, 1000, PLAN_LINE);
        chosen.push_back(choose(3, 1000, PLANNED[0], PLANNED[1]));
        end_episode(END_NO_FLAG, 0);
    });
    sh_person(PERSON, PX + 300, PY, ask);
    plan_ = {
        "the book", {{"ask the person", Walk::TalkTo, {PERSON}, Until::OnMap, 2}},
        {},         {{0, Decide::Saying, PLANNED[1], "the planned question: its second answer"}},
        0,          {}};
    plan_.book = {
        {BY_OPTION[0], Decide::Saying, BY_OPTION[2], "known by an option: the third"},
        {ASKING, Decide::Option, 1, "known by the line asking it: the second"},
    };
    walk_begin(plan_);
    const WorldRun run = world_run_field(8000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(chosen, (std::vector<s32>{2, 1, 1}));
    EXPECT_EQ(walk_record().decisions, 1u);
    EXPECT_EQ(walk_record().book_answers, 2);
}

// ---- Playing again -----------------------------------------------------------------------------

constexpr s32 LOST = 740, WON = 741, ANSWERS[] = {731, 732};

s32 talks = 0, losses_to_come = 0, doors = 0;

// The world of a bout: a person who, at each talk, saves the game where it stands (as an
// episode's set-up does), asks a question and then says whether the bout was lost, as long as
// losses are to come; a door that ends the field. The player's figure opens the character screen,
// whose load page loads the saves. The parameter: the losses to come, and whether the walk gets
// through them (the plan plays the bout three times at most).
struct Losses {
    s32 losses;
    bool passes;
};
class WalkthroughPlayAgain : public ScriptTest, public ::testing::WithParamInterface<Losses> {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        sh_register_all();
        sh_player_with_screens(PX, PY);
        // A game a save can hold: a new game's player and its hub (a date, the dashboard's
        // backdrop).
        sh_new_player();
        init_hub_state();
        talks = doors = 0;
        chosen.clear();
        const s32 bout = sh_script([] {
            if (talks++ == 0) save_game(0);
            chosen.push_back(choose(3, 1000, ANSWERS[0], ANSWERS[1]));
            say(0, 1000, losses_to_come-- > 0 ? LOST : WON);
        });
        sh_person(PERSON, PX + 300, PY, bout);
        const s32 enter = sh_script([] {
            ++doors;
            end_episode(END_NO_FLAG, 0);
        });
        sh_object(DOOR, {.x = PX,
                         .y = PY - 300,
                         .frame = SH_FIGURE_FIRST,
                         .slot = enter,
                         .layer = 0,
                         .step = true});
        plan_ = {"a bout",
                 {
                     {"talk to the person: the bout", Walk::TalkTo, {PERSON}, Until::SaidAgain},
                     {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
                 },
                 {},
                 {{0, Decide::Option, 1, "the bout's question: the second answer"}},
                 0,
                 {}};
        plan_.retries = {{LOST, 0, 3, "the bout"}};
    }
    void TearDown() override {
        walk_finish();
        ScriptTest::TearDown();
    }
    Plan plan_;
};

TEST_P(WalkthroughPlayAgain, ALostBoutIsPlayedAgainFromTheSaveOnTheMapAsOftenAsThePlanAllows) {
    const Losses c = GetParam();
    losses_to_come = c.losses;
    walk_begin(plan_);
    if (!c.passes) {
        EXPECT_THROW(world_run_field(20000), WalkFailure);
        EXPECT_EQ(talks, 3) << "played more often than the plan allows";
        return;
    }
    const WorldRun run = world_run_field(20000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    // Every play talked and answered the question again, from the walk's first step: the
    // decision made after the save is made anew after each load.
    EXPECT_EQ(talks, c.losses + 1);
    EXPECT_EQ(chosen, std::vector<s32>(size_t(c.losses + 1), 1));
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(walk_record().decisions, 1u);
    EXPECT_EQ(walk_record().losses, std::vector<s32>{c.losses});
}

INSTANTIATE_TEST_SUITE_P(Losses, WalkthroughPlayAgain,
                         ::testing::Values(Losses{0, true}, Losses{2, true}, Losses{3, false}));

} // namespace
