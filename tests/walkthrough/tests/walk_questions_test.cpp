// The executor on a small world, by input alone: a listening question whose options name pieces
// in an order the plan gives, answered by the piece heard last (a piece asked for while it already
// plays is not played anew); the trial station's three grid boards, drawn one after another with
// no prompt, each answered at its red disc; a round of talks repeated until the person shows
// the thing the next step goes to, drawn on the screen; and a round passed over once a thing is
// gone from the map.
#include "tests/walkthrough/player.h"

#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/kit.h"
#include "scripts/towns/city_trials.h"
#include "tests/support/script_harness.h"
#include "tools/placeholder_city_boards.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr s32 PX = SH_MAP_W / 2, PY = SH_MAP_H / 2;
constexpr s32 PERSON = 91, THING = 92;
constexpr s32 LINE = 700, OPTIONS[] = {701, 702, 703};
constexpr s32 PIECES[] = {10021, 10027, 10060};

s32 talks = 0, things_clicked = 0;
std::vector<s32> chosen;

// The questions a person asks in turn: the pieces played before each, and the option that names
// the one heard last (the last piece; the second of two; one asked for again while it plays).
struct Question {
    s32 first, again, option;
};
constexpr Question QUESTIONS[] = {
    {PIECES[2], -1, 2},
    {PIECES[0], PIECES[1], 1},
    {PIECES[0], PIECES[0], 0},
};

class WalkthroughQuestions : public ::testing::Test {
  protected:
    void SetUp() override {
        sh_start();
        chosen.clear();
        talks = things_clicked = 0;
    }
    void TearDown() override {
        walk_finish();
        sh_stop();
    }
    Plan plan_;
};

TEST_F(WalkthroughQuestions, TheOptionOfThePieceHeardInThePlansOrder) {
    const s32 ask = sh_script([] {
        for (const Question& q : QUESTIONS) {
            say(0, 1000, LINE);
            mssw_play_music(q.first, 1);
            if (q.again >= 0) mssw_play_music(q.again, 1);
            chosen.push_back(choose(3, 1000, OPTIONS[0], OPTIONS[1], OPTIONS[2]));
        }
        end_episode(-1, 0);
    });
    sh_person(PERSON, PX + 300, PY, ask);
    const std::vector<s32> pieces(std::begin(PIECES), std::end(PIECES));
    plan_ = {"listening",
             {{"ask the person", Walk::TalkTo, {PERSON}, Until::OnMap, 2}},
             {},
             {{0, Decide::ByPieceHeard, 0, "the last piece", 0, pieces},
              {0, Decide::ByPieceHeard, 0, "the second of two", 0, pieces},
              {0, Decide::ByPieceHeard, 0, "the piece asked for again", 0, pieces}},
             0,
             {}};
    walk_begin(plan_);
    const WorldRun run = world_run_field(8000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    std::vector<s32> right;
    for (const Question& q : QUESTIONS) right.push_back(q.option);
    EXPECT_EQ(chosen, right);
    EXPECT_EQ(walk_record().decisions, 3u);
}

// The person puts up the station's three grid boards one after another, each until a click, as
// the station does: every board is answered once, at its right point.
TEST_F(WalkthroughQuestions, GridBoardsFollowingOneAnotherAreEachAnsweredAtTheirRedDisc) {
    sh_stop();
    sh_start([](ArcBuilder& b) { image_put_placeholder_city_boards(b); });
    static std::vector<s32> hits;
    hits.clear();
    const s32 boards = sh_script([] {
        mouse_buttons = 0;
        for (const GridBoard& b : GRID_BOARDS) {
            for (;;) {
                draw_image(GRID_BOARD_X, GRID_BOARD_Y, b.image, 0);
                screen_present();
                if (mouse_buttons == 1) {
                    mouse_buttons = 0;
                    hits.push_back(grid_point_at(click_x, click_y));
                    break;
                }
            }
        }
        end_episode(-1, 0);
    });
    sh_person(PERSON, PX + 300, PY, boards);
    plan_ = {"grid boards",
             {{"ask the person", Walk::TalkTo, {PERSON}, Until::OnMap, 2}},
             {},
             {{0, Decide::RedPoint, 0, "the first board"},
              {0, Decide::RedPoint, 0, "the second board"},
              {0, Decide::RedPoint, 0, "the third board"}},
             0,
             {}};
    walk_begin(plan_);
    const WorldRun run = world_run_field(8000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    std::vector<s32> right;
    for (const GridBoard& b : GRID_BOARDS) right.push_back(b.col * GRID_POINTS + b.row);
    EXPECT_EQ(hits, right);
    EXPECT_EQ(walk_record().decisions, 3u);
}

// The person shows the thing at the second talk as the scene does not draw it (hidden, on layer 0
// where only the pointer finds it, without a frame, or off the screen), which a player does not
// see, and drawn at the third; the round talks until it is drawn, then the next step clicks it.
// Each way is a pair of the person's scenes, played by the scripts' own scene player.
constexpr s32 THING_X = PX + 150, THING_Y = PY - 100, FAR_X = THING_X - 1000;
constexpr ObjId THING_OBJ{THING};
constexpr FrameId THING_FRAME{SH_FIGURE_FIRST};

constexpr Cue HIDDEN[] = {cue::attr(THING_OBJ, ATTR_HIDDEN, 1)};
constexpr Cue UNHIDDEN[] = {cue::attr(THING_OBJ, ATTR_HIDDEN, 0)};
constexpr Cue ON_LAYER_0[] = {cue::attr(THING_OBJ, ATTR_LAYER, 0)};
constexpr Cue ON_LAYER_3[] = {cue::attr(THING_OBJ, ATTR_LAYER, 3)};
constexpr Cue FRAMELESS[] = {cue::attr(THING_OBJ, ATTR_FRAME, 0)};
constexpr Cue FRAMED[] = {cue::frame(THING_OBJ, THING_FRAME)};
constexpr Cue AWAY[] = {cue::place(THING_OBJ, FAR_X, THING_Y, THING_FRAME)};
constexpr Cue BACK[] = {cue::place(THING_OBJ, THING_X, THING_Y, THING_FRAME)};

struct Undrawn {
    const char* what;
    Checked<Cue> undrawn, drawn;
};
void PrintTo(const Undrawn& u, std::ostream* os) {
    *os << u.what;
}

class WalkthroughRoundUntilDrawn : public WalkthroughQuestions,
                                   public ::testing::WithParamInterface<Undrawn> {};

TEST_P(WalkthroughRoundUntilDrawn, RoundRepeatsUntilTheThingIsDrawn) {
    static const Undrawn* way;
    way = &GetParam();
    const s32 talk = sh_script([] {
        say(0, 1000, LINE);
        ++talks;
        if (talks == 2) {
            set_active(THING, 1);
            cues_run(way->undrawn);
        }
        if (talks == 3) cues_run(way->drawn);
    });
    sh_person(PERSON, PX + 300, PY, talk);
    const s32 click = sh_script([] {
        ++things_clicked;
        end_episode(-1, 0);
    });
    sh_person(THING, THING_X, THING_Y, click);
    set_active(THING, 0);
    plan_ = {"a round until drawn",
             {
                 {"talk to the person", Walk::TalkTo, {PERSON}, Until::SaidAgain},
                 {"again until the thing is shown", Walk::Again, {THING}, Until::Shown, 0, 1},
                 {"click the thing", Walk::TalkTo, {THING}, Until::OnMap, 2},
             },
             {},
             {},
             0,
             {}};
    walk_begin(plan_);
    const WorldRun run = world_run_field(20000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(talks, 3) << GetParam().what;
    EXPECT_EQ(things_clicked, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, WalkthroughRoundUntilDrawn,
                         ::testing::Values(Undrawn{"hidden", HIDDEN, UNHIDDEN},
                                           Undrawn{"on layer 0", ON_LAYER_0, ON_LAYER_3},
                                           Undrawn{"without a frame", FRAMELESS, FRAMED},
                                           Undrawn{"off the screen", AWAY, BACK}),
                         [](const ::testing::TestParamInfo<Undrawn>& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// A round of talks that goes on while the thing stands on the map, passed over once the thing is
// gone for good (the person's second talk takes it away, as the work spot closes once its prize
// is paid): the next step talks to another person, whose talk ends the episode. A skip that held
// while the thing stood would leave after one talk; one that missed its going, never.
TEST_F(WalkthroughQuestions, SkipPassesOverTheRoundOnceTheThingIsGone) {
    constexpr s32 OTHER = 93;
    static s32 others;
    others = 0;
    const s32 talk = sh_script([] {
        say(0, 1000, LINE);
        ++talks;
        if (talks == 2) set_active(THING, 0);
    });
    sh_person(PERSON, PX + 300, PY, talk);
    sh_person(THING, THING_X, THING_Y, sh_script([] { ++things_clicked; }));
    const s32 other = sh_script([] {
        ++others;
        end_episode(-1, 0);
    });
    sh_person(OTHER, PX - 300, PY, other);
    plan_ = {"a round until the thing is gone",
             {
                 {"talk to the person", Walk::TalkTo, {PERSON}, Until::SaidAgain},
                 {"the thing gone? then the round is over", Walk::Skip, {THING}, Until::Gone, 0, 1},
                 {"again", Walk::Again, {}, Until::OnMap, 2, 2},
                 {"talk to the other person", Walk::TalkTo, {OTHER}, Until::OnMap, 2},
             },
             {},
             {},
             0,
             {}};
    walk_begin(plan_);
    const WorldRun run = world_run_field(20000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(talks, 2);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(things_clicked, 0);
}

} // namespace
