// The executor on the opening's pointing screens over the placeholder archive, by sight and input
// alone: the grid board answered by a left click on its red disc, the picture pair by the right
// button on the red mark of the cell that differs (its left button only opens a cell to look at),
// the shop-3 keeper's portrait quiz by a left click on the one portrait that carries a red disc.
// A decision the game's draws bring on some date of a range is taken on any date of it, and on no
// other.
#include "calendar/calendar_run.h"
#include "calendar/opening_screens.h"
#include "data/hub_block.h"
#include "scripts/home/shopkeepers.h"
#include "tests/support/opening_player.h"
#include "tests/walkthrough/player.h"

#include <gtest/gtest.h>

namespace {

class WalkthroughPointScreens : public OpeningTest {
  protected:
    void TearDown() override {
        walk_finish();
        OpeningTest::TearDown();
    }
    // Runs `screen` with the executor following a plan of the one decision.
    s32 play(s32 (*screen)(), Decision decision) {
        plan_ = {"point screens", {}, {}, {decision}, 0, {}};
        walk_begin(plan_);
        return screen();
    }
    Plan plan_;
};

constexpr s32 DATE = 40;

s32 first_grid_board() {
    return grid_point_puzzle(1);
}

TEST_F(WalkthroughPointScreens, EachScreenIsAnsweredOnItsRedMarkWithItsOwnButton) {
    struct Case {
        s32 (*screen)();
        const char* what;
    };
    for (const Case& c :
         {Case{first_grid_board, "grid board"}, Case{picture_pair_game, "picture pair"},
          Case{portrait_quiz, "portrait quiz"}}) {
        SCOPED_TRACE(c.what);
        hub_block.calendar_turn = DATE;
        EXPECT_EQ(play(c.screen, {DATE, Decide::RedPoint, 0, c.what}), 1);
        EXPECT_EQ(walk_record().decisions, 1u);
        walk_finish();
    }
    EXPECT_EQ(calendar_run.opening_screen_state.answer, PAIR_RIGHT_CELL);
}

TEST_F(WalkthroughPointScreens, ADecisionOfADateRangeIsTakenOnlyInsideIt) {
    struct Case {
        s32 date;
        bool taken;
    };
    for (const Case& c : {Case{DATE - 1, false}, Case{DATE, true}, Case{DATE + 2, true},
                          Case{DATE + 4, true}, Case{DATE + 5, false}}) {
        SCOPED_TRACE(c.date);
        hub_block.calendar_turn = c.date;
        const Decision d = {DATE, Decide::RedPoint, 0, "the picture pair", DATE + 4};
        if (c.taken)
            EXPECT_EQ(play(picture_pair_game, d), 1);
        else
            EXPECT_THROW(play(picture_pair_game, d), WalkFailure);
        walk_finish();
    }
}

} // namespace
