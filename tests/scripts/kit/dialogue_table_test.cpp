// Dialogue tables on small tables of their own: voices with their camera moves in each camera
// mode, actions that move the next line, shorten the table, stop it or leave a mark for a later
// action, the bound on a run sent backwards, and the table check.
#include "scripts/kit/cells.h"

#include "data/roster.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cell;
using Lines = std::vector<std::string>;
using Spot = std::pair<s32, s32>;

constexpr s32 SPEAKER = 300; // self of the table
constexpr s32 MARK = 301;    // the object camera's target

// A line's first number picks an entry here. Entries 0 to 2 speak in boxes, so {0, 100} comes out
// as sh_box(3, 1000, 100), and entry 4 speaks as a bubble over the table's own object.
constexpr Speaker VOICES[] = {
    person_at(1000_img, 3), person_at(1169_img, 1), person_at(1121_img, 2), SILENT, SELF,
};
// Runs parallel to VOICES: entry i is the move for voice i, so the order must match. The third
// aims at the object MARK plus an offset, 1500 - 320 = 1180 and 1300 - 430 = 870.
constexpr DialogueCamera CAMERAS[] = {
    camera_home(), camera_at(700, 100), camera_by(ObjId(MARK), -320, -430), {}, camera_at(40, 50),
};
// Indexed by the run's mode. Modes 0 and 2 hold the same empty entry, yet only mode 0 lets CAMERAS
// act.
constexpr DialogueCamera MODES[] = {{}, camera_at(0, 0), {}};

// Where the camera stood as each line was said (recorded by an action after every line).
std::vector<Spot> cameras;
void note_camera() {
    cameras.emplace_back(world_state.camera_x, world_state.camera_y);
}
constexpr Cell NOTE[] = {call(note_camera)};

// The spans are views, not copies, so the arrays passed in have to outlive the run. Callers here
// use static arrays or the case list of the test.
Dialogue table(std::span<const DialogueLine> lines, std::span<const DialogueAction> actions) {
    return {.voices = VOICES,
            .lines = lines,
            .actions = actions,
            .cameras = CAMERAS,
            .modes = MODES,
            .speed = 0};
}

class DialogueTable : public ScriptTest {
  protected:
    // The recorded spots outlive a single test, so they are emptied here. Expected spots depend on
    // the player at (1000, 900), MARK at (1500, 1300) and a camera that starts at (0, 0).
    void SetUp() override {
        ScriptTest::SetUp();
        cameras.clear();
        sh_player(1000, 900);
        sh_object(MARK, {.map = SH_MAP, .x = 1500, .y = 1300});
        world_state.camera_x = 0;
        world_state.camera_y = 0;
    }
    // Runs the table as the script of SPEAKER; returns the lines said.
    static s32 run(const Dialogue& d, DialogueRun& r) {
        s32 said = 0;
        // The lambda captures locals by reference, so the script has to finish inside sh_fire.
        // Only then is the count in place when it is returned.
        const s32 slot =
            sh_script([&] { said = dialogue_run(d, r, TalkContext{.self = script_self()}); });
        // The slot ties the script to this object, so the click fired next starts it and
        // script_self() names SPEAKER.
        sh_object(SPEAKER, {.map = SH_MAP, .x = 900, .y = 900, .frame = 0, .slot = slot});
        sh_fire(SPEAKER, TRIG_CLICK);
        return said;
    }
};

TEST_F(DialogueTable, EachVoiceMovesTheCameraToItsSpeakerThenSpeaks) {
    // Voice 3 is silent: it neither speaks nor moves the camera.
    static constexpr DialogueLine LINES[] = {{0, 100}, {1, 101}, {3, 102}, {2, 103}, {4, 104}};
    static constexpr DialogueAction NOTES[] = {
        {0, NOTE}, {1, NOTE}, {2, NOTE}, {3, NOTE}, {4, NOTE}};
    const Dialogue t = table(LINES, NOTES);
    DialogueRun r = dialogue_start(t);
    // The home spot belongs to the run, not to the table, and is set between start and run. It
    // gives (680, 520), the first spot expected below.
    r.home_x = 1000 - 320;
    r.home_y = 900 - 380;
    // The silent line counts as said: five lines are reported though only four texts come out.
    EXPECT_EQ(run(t, r), 5);
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_box(3, 1000, 100), sh_box(1, 1169, 101),
                                      sh_box(2, 1121, 103), sh_bubble(SPEAKER, 104)}));
    // The second (700, 100) is the silent line, which leaves the camera where voice 1 put it.
    EXPECT_EQ(cameras,
              (std::vector<Spot>{{680, 520}, {700, 100}, {700, 100}, {1180, 870}, {40, 50}}));
}

// Mode 1 pans to its point before every line and the voices' own moves wait for mode 0; mode 2
// moves nothing at all.
TEST_F(DialogueTable, OutsideModeZeroOnlyTheModeMovesTheCamera) {
    // Voices 1, 2 and 0 each have a camera entry of their own, so a voice move that slipped
    // through would show.
    static constexpr DialogueLine LINES[] = {{1, 100}, {2, 101}, {0, 102}};
    static constexpr DialogueAction NOTES[] = {{0, NOTE}, {1, NOTE}, {2, NOTE}};
    const Dialogue t = table(LINES, NOTES);
    for (const s32 mode : {1, 2}) {
        SCOPED_TRACE(mode);
        cameras.clear();
        // Starting at (10, 20) tells the modes apart: mode 1 must bring the camera to (0, 0),
        // while mode 2 must leave this value alone.
        world_state.camera_x = 10;
        world_state.camera_y = 20;
        DialogueRun r = dialogue_start(t);
        r.mode = mode;
        run(t, r);
        const Spot expected = mode == 1 ? Spot{0, 0} : Spot{10, 20};
        EXPECT_EQ(cameras, std::vector<Spot>(3, expected));
    }
}

constexpr Cell JUMP_TO_4[] = {next_line(4)};
constexpr Cell SHORTEN_TO_6[] = {line_count(6)};
constexpr Cell STOP[] = {stop_lines()};
constexpr Cell MODE_1[] = {camera_mode(1)};
constexpr Cell HOME_BY_PLAYER[] = {home_by_player(-700, -800)};
constexpr Cell MARK_2[] = {mark(2)};
// The jump runs only if mark 2 was left earlier in the same run; otherwise the table goes on with
// the following line.
constexpr Cell ON_MARK_2_TO_7[] = {when(marked(2)), next_line(7), end()};

TEST_F(DialogueTable, ActionsMoveTheNextLineTheCountTheModeAndTheMark) {
    static constexpr DialogueLine LINES[] = {{0, 100}, {0, 101}, {0, 102}, {0, 103},
                                             {0, 104}, {0, 105}, {0, 106}, {0, 107}};
    struct Case {
        const char* what;
        std::vector<DialogueAction> actions;
        std::vector<s32> texts;
    };
    const Case cases[] = {
        {"a jump leaves lines out", {{1, JUMP_TO_4}}, {100, 101, 104, 105, 106, 107}},
        {"a shorter count ends the run early",
         {{1, JUMP_TO_4}, {1, SHORTEN_TO_6}},
         {100, 101, 104, 105}},
        {"a stop ends at once, before the line's later actions",
         {{2, STOP}, {2, JUMP_TO_4}},
         {100, 101, 102}},
        {"a later action of the line sees an earlier one's change",
         {{0, SHORTEN_TO_6}, {0, STOP}},
         {100}},
        {"a mark left after one line steers a later action",
         {{0, MARK_2}, {3, ON_MARK_2_TO_7}},
         {100, 101, 102, 103, 107}},
        {"without the mark the later action does nothing",
         {{3, ON_MARK_2_TO_7}},
         {100, 101, 102, 103, 104, 105, 106, 107}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Spoken lines pile up across runs, so without this each case would also see the texts of
        // the one before.
        sh_clear_lines();
        const Dialogue t = table(LINES, c.actions);
        DialogueRun r = dialogue_start(t);
        run(t, r);
        Lines expected;
        for (const s32 text : c.texts) expected.push_back(sh_box(3, 1000, text));
        EXPECT_EQ(sh_talk_lines(), expected);
    }

    // A mode or a home spot set after a line holds from the next line on.
    static constexpr DialogueAction MODE_AFTER_0[] = {{0, NOTE}, {0, MODE_1}, {1, NOTE}};
    const Dialogue m = table(LINES, MODE_AFTER_0);
    cameras.clear();
    DialogueRun r = dialogue_start(m);
    r.count = 2;
    r.home_x = 300;
    r.home_y = 200;
    run(m, r);
    EXPECT_EQ(cameras, (std::vector<Spot>{{300, 200}, {0, 0}}));
    static constexpr DialogueAction HOME_AFTER_0[] = {{0, NOTE}, {0, HOME_BY_PLAYER}, {1, NOTE}};
    const Dialogue h = table(LINES, HOME_AFTER_0);
    cameras.clear();
    r = dialogue_start(h);
    r.count = 2;
    run(h, r);
    // The player stands at (1000, 900), so the offsets -700 and -800 make the new home (300, 100).
    EXPECT_EQ(cameras, (std::vector<Spot>{{0, 0}, {300, 100}}));
}

TEST_F(DialogueTable, ARunSentBackwardsForEverIsBounded) {
    // Both lines are silent, so the long loop 0, 1, 0, 1 leaves no talk behind and only the step
    // count matters.
    static constexpr DialogueLine LINES[] = {{3, 100}, {3, 101}};
    static constexpr Cell BACK_TO_0[] = {next_line(0)};
    static constexpr DialogueAction LOOP[] = {{1, BACK_TO_0}};
    const Dialogue t = table(LINES, LOOP);
    DialogueRun r = dialogue_start(t);
    EXPECT_EQ(run(t, r), DIALOGUE_STEPS_MAX);
    // A run that starts outside the table says nothing.
    DialogueRun outside = dialogue_start(t);
    // Tries both sides of the two-line table: a negative index, then 2, the first index past the
    // end.
    outside.next = -3;
    EXPECT_EQ(run(t, outside), 0);
    outside.next = 2;
    EXPECT_EQ(run(t, outside), 0);
}

// Outside a dialogue table the steering cells do nothing.
TEST_F(DialogueTable, SteeringCellsOutsideATableDoNothing) {
    // Since mark(1) has no effect, when(marked(1)) fails and the otherwise branch says 101. A
    // working mark would give 100, and a working stop would give nothing.
    static constexpr Cell CELLS[] = {next_line(3), stop_lines(), mark(1),  when(marked(1)),
                                     S(100_t),     otherwise(),  S(101_t), end()};
    sh_object(SPEAKER, {.map = SH_MAP, .x = 900, .y = 900});
    cells_run(CELLS, TalkContext{.self = SPEAKER});
    EXPECT_EQ(sh_talk_lines(), Lines{sh_bubble(SPEAKER, 101)});
}

// A heal cell with the party heals the members as they stand.
TEST_F(DialogueTable, AHealCellWithThePartyHealsItsMembers) {
    // Id 7 is left out of the party as the control: it starts at 1 hp like the others and must
    // stay there.
    const s32 party[] = {5, 0, 12, -1, -1};
    for (size_t i = 0; i < std::size(party); ++i) player_record.party[i] = party[i];
    for (const s32 p : {5, 12, 7}) {
        roster[p].hp_max = 900;
        roster[p].hp = 1;
    }
    static constexpr Cell HEAL[] = {part_heal(heal_with_party(0))};
    cells_run(HEAL, TalkContext{.self = SPEAKER});
    EXPECT_GT(roster[5].hp, 1);
    EXPECT_GT(roster[12].hp, 1);
    EXPECT_EQ(roster[7].hp, 1);
}

constexpr DialogueLine TWO_LINES[] = {{0, 1}, {1, 2}};
constexpr Cell JUMP_PAST[] = {next_line(3)};
constexpr Cell COUNT_PAST[] = {line_count(3)};
// Index 2 equals the number of lines and is still valid as the end position; 3 is the first value
// refused.
constexpr Cell JUMP_TO_END[] = {next_line(2), line_count(2)};
constexpr DialogueAction PAST_JUMP[] = {{0, JUMP_PAST}};
constexpr DialogueAction PAST_COUNT[] = {{0, COUNT_PAST}};
constexpr DialogueAction TO_END[] = {{0, JUMP_TO_END}};
constexpr DialogueCamera THREE_CAMERAS[] = {{}, {}, {}};
constexpr Speaker TWO_VOICES[] = {SELF, PLAYER};

TEST(DialogueValid, RefusesEachBrokenShape) {
    struct Case {
        const char* name;
        Dialogue d;
        bool valid;
    };
    // The initialisers follow the field order voices, lines, actions, cameras, so {} in the last
    // case means no actions.
    const Case cases[] = {
        {"a jump to the end of the table", {TWO_VOICES, TWO_LINES, TO_END}, true},
        {"a jump past the table", {TWO_VOICES, TWO_LINES, PAST_JUMP}, false},
        {"a count past the table", {TWO_VOICES, TWO_LINES, PAST_COUNT}, false},
        {"more cameras than voices", {TWO_VOICES, TWO_LINES, {}, THREE_CAMERAS}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(dialogue_valid(c.d), c.valid) << c.name;
}

} // namespace
