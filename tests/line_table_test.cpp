// The line-table runner on a small table of its own: voices by speaker code with their camera
// moves, the camera modes, and actions that move the next line, shorten the table or stop it.
#include "scripts/episodes/line_table.h"

#include "engine/world/object.h"
#include "engine/world_state.h"
#include "tests/script_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Spot = std::pair<s32, s32>;

constexpr s32 SPEAKER = 300; // self of the scene
constexpr s32 MARK = 301;    // the object camera's target

constexpr LineVoice VOICES[] = {
    line_voice::box(3, 1000, line_camera::home()),
    line_voice::box(1, 1169, line_camera::point(700, 100)),
    line_voice::box(2, 1121, line_camera::object(MARK, -320, -430)),
    {},
    line_voice::bubble(line_camera::point(40, 50)),
};
constexpr LineCamera MODES[] = {{}, line_camera::point(0, 0), {}};

// Where the camera stood as each line was said (recorded by an action after every line).
std::vector<Spot> cameras;
void note_camera(LineRun&) {
    cameras.emplace_back(world_state.camera_x, world_state.camera_y);
}

class LineTableRun : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        cameras.clear();
        sh_player(1000, 900);
        sh_object(MARK, {.map = SH_MAP, .x = 1500, .y = 1300});
        world_state.camera_x = 0;
        world_state.camera_y = 0;
    }
    // Runs the table as the script of SPEAKER; returns the lines spoken.
    static s32 run(const LineTable& t, LineRun& r) {
        s32 spoken = 0;
        const s32 slot = sh_script([&] { spoken = line_table_run(t, r); });
        sh_object(SPEAKER, {.map = SH_MAP, .x = 900, .y = 900, .frame = 0, .slot = slot});
        sh_fire(SPEAKER, TRIG_CLICK);
        return spoken;
    }
};

TEST_F(LineTableRun, EachCodeMovesTheCameraToItsSpeakerThenSpeaks) {
    // Codes 3 (silent) and 9 (beyond the voices) neither speak nor move the camera.
    static constexpr LineEntry LINES[] = {{0, 100}, {1, 101}, {3, 102},
                                          {2, 103}, {9, 104}, {4, 105}};
    static constexpr LineAction NOTES[] = {{0, note_camera}, {1, note_camera}, {2, note_camera},
                                           {3, note_camera}, {4, note_camera}, {5, note_camera}};
    const LineTable T{
        .lines = LINES, .voices = VOICES, .modes = MODES, .actions = NOTES, .speed = 0};
    LineRun r = line_run_start(T);
    line_home_from_player(r, -320, -380);
    EXPECT_EQ(run(T, r), 6);
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_box(3, 1000, 100), sh_box(1, 1169, 101),
                                      sh_box(2, 1121, 103), sh_bubble(SPEAKER, 105)}));
    EXPECT_EQ(cameras,
              (std::vector<Spot>{
                  {680, 520}, {700, 100}, {700, 100}, {1180, 870}, {1180, 870}, {40, 50}}));
}

// Mode 1 pans to its point before every line and the speakers' own moves wait for mode 0; mode 2
// moves nothing at all.
TEST_F(LineTableRun, OutsideModeZeroOnlyTheModeMovesTheCamera) {
    static constexpr LineEntry LINES[] = {{1, 100}, {2, 101}, {0, 102}};
    static constexpr LineAction NOTES[] = {{0, note_camera}, {1, note_camera}, {2, note_camera}};
    const LineTable T{
        .lines = LINES, .voices = VOICES, .modes = MODES, .actions = NOTES, .speed = 0};
    for (const s32 mode : {1, 2}) {
        SCOPED_TRACE(mode);
        cameras.clear();
        world_state.camera_x = 10;
        world_state.camera_y = 20;
        LineRun r = line_run_start(T);
        r.mode = mode;
        run(T, r);
        const Spot expected = mode == 1 ? Spot{0, 0} : Spot{10, 20};
        EXPECT_EQ(cameras, std::vector<Spot>(3, expected));
    }
}

void jump_to_4(LineRun& r) {
    r.next = 4;
}
void shorten_to_6(LineRun& r) {
    r.count = 6;
}
void stop(LineRun& r) {
    r.stopped = true;
}
void back_to_0(LineRun& r) {
    r.next = 0;
}
void mode_1(LineRun& r) {
    r.mode = 1;
}

TEST_F(LineTableRun, ActionsMoveTheNextLineTheCountAndTheMode) {
    static constexpr LineEntry LINES[] = {{0, 100}, {0, 101}, {0, 102}, {0, 103},
                                          {0, 104}, {0, 105}, {0, 106}, {0, 107}};
    struct Case {
        const char* what;
        std::vector<LineAction> actions;
        std::vector<s32> texts;
    };
    const Case cases[] = {
        {"a jump leaves lines out", {{1, jump_to_4}}, {100, 101, 104, 105, 106, 107}},
        {"a shorter count ends the run early",
         {{1, jump_to_4}, {1, shorten_to_6}},
         {100, 101, 104, 105}},
        {"a stop ends at once, before the line's later actions",
         {{2, stop}, {2, jump_to_4}},
         {100, 101, 102}},
        {"a later action of the line sees an earlier one's change",
         {{0, shorten_to_6}, {0, stop}},
         {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sh_clear_lines();
        const LineTable t{
            .lines = LINES, .voices = VOICES, .modes = MODES, .actions = c.actions, .speed = 0};
        LineRun r = line_run_start(t);
        run(t, r);
        Lines expected;
        for (const s32 text : c.texts) expected.push_back(sh_box(3, 1000, text));
        EXPECT_EQ(sh_talk_lines(), expected);
    }

    // A mode set after a line holds from the next line on.
    static constexpr LineAction MODE_AFTER_0[] = {{0, note_camera}, {0, mode_1}, {1, note_camera}};
    const LineTable M{
        .lines = LINES, .voices = VOICES, .modes = MODES, .actions = MODE_AFTER_0, .speed = 0};
    cameras.clear();
    LineRun r = line_run_start(M);
    r.count = 2;
    r.home_x = 300;
    r.home_y = 200;
    run(M, r);
    EXPECT_EQ(cameras, (std::vector<Spot>{{300, 200}, {0, 0}}));
}

TEST_F(LineTableRun, ARunSentBackwardsForEverIsBounded) {
    static constexpr LineEntry LINES[] = {{3, 100}, {3, 101}};
    static constexpr LineAction LOOP[] = {{1, back_to_0}};
    const LineTable T{
        .lines = LINES, .voices = VOICES, .modes = MODES, .actions = LOOP, .speed = 0};
    LineRun r = line_run_start(T);
    EXPECT_EQ(run(T, r), LINE_TABLE_STEPS_MAX);
    // A run that starts outside the table speaks nothing.
    LineRun outside = line_run_start(T);
    outside.next = -3;
    EXPECT_EQ(run(T, outside), 0);
    outside.next = 2;
    EXPECT_EQ(run(T, outside), 0);
}

} // namespace
