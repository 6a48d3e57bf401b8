// The opening events run through the calendar table: for each case the text ids shown, in order,
// and the state the handler leaves, with forced draws, queued answers and scripted clicks on the
// screens they start. The two music waits end when the piece asked for is not the one playing.
#include "calendar/opening.h"

#include "calendar/opening_screens.h"
#include "data/hub_block.h"
#include "engine/mssw.h"
#include "engine/shell.h"
#include "engine/world_state.h"
#include "game/dashboard.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/save.h"
#include "platform/harness.h"
#include "platform/platform.h"
#include "tests/support/calendar_fixture.h"
#include "tests/support/opening_player.h"
#include "tools/wav.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Text ids in order: runs a..b and single ids.
struct Texts {
    // Expected ids in the order they must appear. Each builder method appends here and returns the
    // object, so calls chain and their order is the expected order.
    std::vector<s32> ids;
    // Both ends are included: run(11220, 11223) appends four ids. A run whose first id is above
    // its last appends nothing.
    Texts& run(s32 a, s32 b) {
        for (s32 t = a; t <= b; ++t) ids.push_back(t);
        return *this;
    }
    Texts& add(std::initializer_list<s32> list) {
        ids.insert(ids.end(), list);
        return *this;
    }
    Texts& then(const std::vector<s32>& more) {
        ids.insert(ids.end(), more.begin(), more.end());
        return *this;
    }
    // Appends part's ids the given number of times, and nothing for 0. part must be another
    // object: the insert reads from part.ids while ids grows, which is not allowed on the same
    // vector.
    Texts& repeat(const Texts& part, s32 times) {
        for (s32 i = 0; i < times; ++i) ids.insert(ids.end(), part.ids.begin(), part.ids.end());
        return *this;
    }
};

bool save_file_exists(s32 slot) {
    char name[16];
    save_image_name(slot, name);
    return std::filesystem::exists(name);
}

// A click four pixels into the window of the board's right intersection, which is its middle.
// Kinds count from 1 and the table from 0, so grid_right(4) reads GRID_BOARDS[3].
OpeningClick grid_right(s32 kind) {
    const GridBoard& b = GRID_BOARDS[kind - 1];
    return {GRID_POINT_OFFSETS[b.column] + GRID_POINT_WINDOW_X + 4,
            GRID_POINT_OFFSETS[b.row] + GRID_POINT_WINDOW_Y + 4};
}

// The shift must land inside another intersection's window. A click between two lines changes
// nothing and would leave the board waiting instead of giving a wrong answer, so the right column
// must have a neighbour to its right.
OpeningClick grid_wrong(s32 kind) {
    OpeningClick c = grid_right(kind);
    c.x += GRID_POINT_OFFSETS[1] - GRID_POINT_OFFSETS[0]; // the next column
    return c;
}

// Index 8 is the sought point in the cases below; another index, such as 3, stands for a decoy
// clicked first.
OpeningClick search_point(s32 index) {
    return {PICTURE_POINTS[index].x, PICTURE_POINTS[index].y};
}

// A run of the entry test: the teacher's affection, the answers, draws and board clicks, and the
// lines of the verdict.
struct EntryCase {
    const char* name;
    // Decides whether the test is run at all: the cases below expect a pass from 54, a failure up
    // to 46 and the test from 47 to 53.
    s32 teacher;
    // Answers are used up in order across the question and the picture's options. The first draw
    // selects the board and the second the picture, so a run that ends early lists fewer of them.
    std::vector<s32> answers, draws;
    // One inner list of clicks for each board screen, in the order the screens come up.
    std::vector<std::vector<OpeningClick>> boards;
    // Only the ids between the event's common opening and the passed or failed ending, including
    // those the test itself shows.
    std::vector<s32> verdict;
};

class CalOpeningTest : public OpeningTest {
  protected:
    // Sets everything an entry test run consumes, so it must come before run_slot. The queues are
    // expected to be empty afterwards, which is how a question or draw too few is noticed.
    static void arrange(const EntryCase& c) {
        player_record.affection[OPENING_TEACHER] = c.teacher;
        dialog_answers(c.answers);
        for (s32 d : c.draws) draws({d});
        opening_play(c.boards);
    }
    // Compares whole lines, so a line that goes on with a picture is not counted for the same text
    // without one. The result is unsigned to match the sizes and literals it is compared with.
    static size_t count_line(const std::vector<std::string>& lines, const std::string& line) {
        return size_t(std::count(lines.begin(), lines.end(), line));
    }
};

} // namespace

// ---- Turn 1 ------------------------------------------------------------------------------------

TEST_F(CalOpeningTest, ArrivalSavesAtTheHubAndMeetsHostAndTeacher) {
    // The values set here differ from those expected at the end, so a handler that left affection
    // or the turn count alone would fail the checks.
    player_record.area = 1;
    player_record.affection[OPENING_HOST] = -1;
    player_record.affection[OPENING_TEACHER] = -1;
    hub_block.turns_consumed = 3;
    hub_block.scene_backdrop = 60407; // set at the turn's start
    const size_t m = mark();
    run_slot(24);
    // 11000 is expected twice: hub_show puts it up first, and the run of lines then begins with
    // the same id.
    EXPECT_EQ(texts_from(m), Texts{}.add({11000}).run(11000, 11022).ids);
    const std::vector<std::string> lines = lines_from(m);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "hub_show 0 0 -1 11000");
    EXPECT_EQ(count_line(lines, "hub_say 1 1 30 11007"), 1u);
    EXPECT_EQ(count_line(lines, "hub_say 1 1 40 11014"), 1u);
    EXPECT_TRUE(save_file_exists(2));
    EXPECT_EQ(player_record.area, AREA_HUB);
    EXPECT_EQ(player_record.affection[OPENING_HOST], 55);
    EXPECT_EQ(player_record.affection[OPENING_TEACHER], 50);
    EXPECT_EQ(hub_block.turns_consumed, 1);
    EXPECT_EQ(hub_block.scene_backdrop, 60407); // no backdrop of its own
}

// ---- Turn 3 ------------------------------------------------------------------------------------

TEST_F(CalOpeningTest, CureTakesWithConstitutionChanceOrLowersAttributes) {
    struct Case {
        const char* name;
        s32 answer;
        s32 constitution;
        // Empty where the event must not draw at all, as when the cure is declined.
        std::vector<s32> draw;
        std::vector<s32> texts_after;
        // Accepting moves the host's affection from 55 to 56 whether or not the cure works;
        // declining takes it to 52.
        s32 host_after, condition_after, sick_after, stamina_after;
    };
    const std::vector<Case> cases = {
        // Constitution 40: draws 0..3 of ten cure.
        {"cured", 0, 40, {3}, Texts{}.run(30468, 30471).add({233, 244}).ids, 56, 3, 0, 400},
        {"not cured",
         0,
         40,
         {4},
         Texts{}.run(30468, 30470).add({30472, 277, 278, 279, 244}).ids,
         56,
         6,
         5,
         100},
        {"constitution below 10 never cures",
         0,
         9,
         {0},
         Texts{}.run(30468, 30470).add({30472, 277, 278, 279, 244}).ids,
         56,
         6,
         5,
         100},
        {"declined", 1, 40, {}, Texts{}.run(30473, 30475).add({294}).ids, 52, 6, 5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord& p = player_record;
        // The cases fit a cure when the draw is below a tenth of constitution, rounded down: 40
        // gives 4, so draw 3 cures and draw 4 does not; 9 gives 0, so even draw 0 fails.
        p.constitution = c.constitution;
        p.condition = 6;
        p.sick_turns = 5;
        p.stamina = 100;
        p.affection[OPENING_HOST] = 55;
        for (s32 d : c.draw) draws({d});
        answers({c.answer});
        // A failed cure lowers these and the cases share one record, so they go back to 40 before
        // each run; the check below compares against that value.
        for (s32 a = 2; a <= 4; ++a) p.attr[a] = 40;
        const size_t m = mark();
        run_slot(1);
        EXPECT_EQ(texts_from(m), Texts{}.run(30461, 30467).then(c.texts_after).ids);
        EXPECT_EQ(p.affection[OPENING_HOST], c.host_after);
        EXPECT_EQ(p.condition, c.condition_after);
        EXPECT_EQ(p.sick_turns, c.sick_after);
        EXPECT_EQ(p.stamina, c.stamina_after);
        // The attributes 2..4 are lowered only when the cure fails.
        const bool lowered = c.answer == 0 && c.condition_after != 3;
        // Checks the direction only: each of the three must be below 40 after a failed cure and
        // must not be after a cure or a refusal.
        for (s32 a = 2; a <= 4; ++a) EXPECT_EQ(p.attr[a] < 40, lowered) << a;
        EXPECT_EQ(hub_block.scene_backdrop, 60400);
        EXPECT_EQ(hub_block.turns_consumed, 1);
        // The forced draw must be used up even with constitution 9, where no draw can cure.
        EXPECT_EQ(draws_left(), 0u);
    }
}

// ---- Turn 4 ------------------------------------------------------------------------------------

namespace {

// One pass of the demonstration in the order shown, with 11224 as its second line. A pass is
// expected to play sounds 600 and 604 once each.
const Texts SOUND_DEMONSTRATION =
    Texts{}.add({11074, 11224, 11075, 11076, 11077, 11078, 11079, 11080, 11081});
// The question and its options, shown again in full each time the fourth option asks for a repeat.
const Texts SOUND_QUIZ = Texts{}.run(11220, 11223);

} // namespace

TEST_F(CalOpeningTest, SoundLessonRepeatsOnRequestAndGradesTheQuiz) {
    struct Case {
        const char* name;
        // For example {1, 0, 3, 0}: 1 plays the demonstration again, 0 goes on to the quiz, 3 has
        // the question repeated and the last 0 is the right answer. That makes two demonstrations
        // and two quizzes.
        std::vector<s32> answers; // demonstration choices, then quiz choices
        s32 demonstrations, quizzes;
        s32 skill10_before;
        std::vector<s32> texts_after;
        s32 teacher_delta;
        // Zero selects the check that skill 10 stays at 100; another value selects the check that
        // it grew. The figure itself is not compared.
        s32 skill_pool_gain; // into skill 10's and skill 1's pools
    };
    const std::vector<Case> cases = {
        {"right at once", {0, 0}, 1, 1, 20, Texts{}.run(11085, 11086).add({210, 240}).ids, 2, 100},
        {"demonstration twice, asked again, right",
         {1, 0, 3, 0},
         2,
         2,
         20,
         Texts{}.run(11085, 11086).add({210, 240}).ids,
         2,
         100},
        {"wrong", {0, 1}, 1, 1, 20, Texts{}.add({11087, 210, 290}).ids, -1, 30},
        {"third option is wrong too", {0, 2}, 1, 1, 20, Texts{}.add({11087, 210, 290}).ids, -1, 30},
        // A skill at the top gains nothing and queues no line.
        {"skill already full", {0, 0}, 1, 1, 100, Texts{}.run(11085, 11086).add({240}).ids, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord& p = player_record;
        p.affection[OPENING_TEACHER] = 50;
        p.skill[10] = c.skill10_before;
        p.skill[1] = 0;
        // Growth left in the pools by the case before would satisfy the checks below, so both
        // start from zero. A gain may raise the skill or stay in its pool, and the checks accept
        // either.
        growth_pool(10) = 0;
        growth_pool(1) = 0;
        const s32 skill1_before = p.skill[1];
        dialog_answers(c.answers);
        const size_t m = mark();
        run_slot(7);
        // The demonstration and the quiz repeat separately, each as one block, before the lines
        // that depend on the answer.
        EXPECT_EQ(texts_from(m), Texts{}
                                     .add({11066, 11067})
                                     .run(11068, 11073)
                                     .repeat(SOUND_DEMONSTRATION, c.demonstrations)
                                     .run(11082, 11084)
                                     .repeat(SOUND_QUIZ, c.quizzes)
                                     .then(c.texts_after)
                                     .ids);
        const std::vector<std::string> lines = lines_from(m);
        // Sound 600 belongs to both parts and 604 to the demonstration alone. With two of each
        // part, 600 is heard four times and 604 twice.
        EXPECT_EQ(count_line(lines, "sound 600 1"), size_t(c.demonstrations + c.quizzes));
        EXPECT_EQ(count_line(lines, "sound 604 1"), size_t(c.demonstrations));
        EXPECT_EQ(p.affection[OPENING_TEACHER], 50 + c.teacher_delta);
        // The side skill grows with the lesson but has no summary line of its own.
        EXPECT_TRUE(p.skill[1] > skill1_before || growth_pool(1) > 0);
        if (c.skill_pool_gain == 0)
            EXPECT_EQ(p.skill[10], 100);
        else
            EXPECT_TRUE(p.skill[10] > c.skill10_before || growth_pool(10) > 0);
        EXPECT_EQ(hub_block.scene_backdrop, 60401);
        EXPECT_EQ(hub_block.turns_consumed, 1);
        EXPECT_EQ(dialog_answers_left(), 0u);
    }
}

namespace {

// Music for the waits: the lesson's piece and the closing piece as short tones, and a piece that
// loops as the music of the place.
constexpr s32 LOOPING_PIECE = 10046;
// Length of both tones in milliseconds, and so the least time a scene must take if it really waits
// for one of them.
constexpr u32 PIECE_MS = 1500;

// Adds tones to the placeholder archive so that the waits have real music to follow. Tests on this
// class run without the two awaited pieces; the class derived from it supplies them.
class CalOpeningMusicTest : public CalOpeningTest {
  protected:
    // Reads with_pieces, which the derived constructor sets, so it must run after construction. A
    // call from a base class constructor would not reach this override.
    void add_content(ArcBuilder& b) const override {
        if (with_pieces) {
            b.put(ARC_SOUND_BASE + 10045, wav_tone(WavFormat{}, PIECE_MS, 440));
            b.put(ARC_SOUND_BASE + 10003, wav_tone(WavFormat{}, PIECE_MS, 520));
        }
        // Present in both set-ups. At 200 ms it is much shorter than the awaited pieces and is
        // started by the tests that need music already playing.
        b.put(ARC_SOUND_BASE + LOOPING_PIECE, wav_tone(WavFormat{}, 200, 330));
    }
    bool with_pieces = false;
};

class CalOpeningPiecesTest : public CalOpeningMusicTest {
  public:
    CalOpeningPiecesTest() { with_pieces = true; }
};

} // namespace

// The lesson's piece is played once under its first line and the lesson waits for its end.
TEST_F(CalOpeningPiecesTest, SoundLessonWaitsForThePieceToEnd) {
    // Without sound there is no piece to wait for and the timing below would prove nothing, so the
    // test stops here.
    ASSERT_EQ(mssw_enabled, 1);
    // The shortest way through the lesson: one demonstration, then the right answer.
    answers({0, 0});
    const u64 start = harness_elapsed_ms();
    const s32 music_before = player_record.music_id;
    run_slot(7);
    // A lower bound on the whole lesson: it cannot take less than 1500 ms if the piece was heard
    // to its end.
    EXPECT_GE(harness_elapsed_ms() - start, PIECE_MS);
    // The lesson's piece must not be recorded as the music of the place.
    EXPECT_EQ(player_record.music_id, music_before);
    EXPECT_EQ(mssw_music_playing(), 0); // stopped after the lesson's first lines
}

// An empty entry for the lesson's piece leaves the looping music of the place playing: the wait
// must end at once instead of waiting for the loop to end.
TEST_F(CalOpeningMusicTest, SoundLessonWithoutItsPieceDoesNotWaitForTheLoopingMusic) {
    ASSERT_EQ(mssw_enabled, 1);
    // The loop has to be playing before the lesson starts, and the next line makes sure of it;
    // otherwise the wait would have nothing to mistake for its own piece.
    mssw_play_music(LOOPING_PIECE, 0);
    ASSERT_EQ(mssw_music_id, LOOPING_PIECE);
    answers({0, 0});
    const size_t m = mark();
    EXPECT_NO_THROW(run_slot(7));
    // An upper bound on all the harness time that has passed, so a wait that hangs on the loop for
    // long fails here.
    EXPECT_LT(harness_elapsed_ms(), 60'000u);
    // 240 is the closing line of a rightly answered lesson, so reaching it shows that the lesson
    // ran on to its end after the wait.
    EXPECT_EQ(texts_from(m).back(), 240);
}

// ---- Turn 6 ------------------------------------------------------------------------------------

TEST_F(CalOpeningTest, GridBoardsStopAtTheFirstWrongBoard) {
    struct Case {
        const char* name;
        // The lists stop at the first wrong board because no further board may come up.
        std::vector<std::vector<OpeningClick>> boards;
        s32 skill11_before;
        std::vector<s32> texts_after;
        s32 teacher_delta;
        // A board counts as known once it has been shown, even if answered wrongly: a mistake on
        // the second leaves ids 1 and 2 known and 3 unknown.
        s32 boards_known;
    };
    // Shared by every wrong answer, whichever board it falls on. 11050 is also part of the ending
    // for three right boards.
    const Texts wrong_lines = Texts{}.add({11052, 11053, 11050, 11054});
    // 11028 follows a right first or second board but not the third, so three right answers show
    // it twice. In the summary, 211 reports the skill and is missing when that is full; 240 goes
    // with a gain of 2 in affection, 290 with a loss of 1, and neither appears when it is
    // unchanged.
    const std::vector<Case> cases = {
        {"all three right",
         {{grid_right(1)}, {grid_right(2)}, {grid_right(3)}},
         20,
         Texts{}.add({11028, 11028}).run(11048, 11051).add({211, 240}).ids,
         2,
         3},
        {"first wrong",
         {{grid_wrong(1)}},
         20,
         Texts{}.then(wrong_lines.ids).add({211, 290}).ids,
         -1,
         1},
        {"second wrong",
         {{grid_right(1)}, {grid_wrong(2)}},
         20,
         Texts{}.add({11028}).then(wrong_lines.ids).add({211, 290}).ids,
         -1,
         2},
        // Two right answers keep the teacher's affection.
        {"third wrong",
         {{grid_right(1)}, {grid_right(2)}, {grid_wrong(3)}},
         20,
         Texts{}.add({11028, 11028}).then(wrong_lines.ids).add({211}).ids,
         0,
         3},
        {"skill full, all right",
         {{grid_right(1)}, {grid_right(2)}, {grid_right(3)}},
         100,
         Texts{}.add({11028, 11028}).run(11048, 11051).add({240}).ids,
         2,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord& p = player_record;
        p.affection[OPENING_TEACHER] = 50;
        p.skill[11] = c.skill11_before;
        // The case before leaves its boards known, which would break the check that boards not
        // reached stay unknown. An id of -1 empties the entry.
        for (s32 id = 1; id <= 3; ++id)
            for (KnownEntry& e : p.known[11])
                if (e.id == id) e.id = -1;
        opening_play(c.boards);
        const size_t m = mark();
        run_slot(5);
        EXPECT_EQ(texts_from(m), Texts{}.run(11030, 11047).then(c.texts_after).ids);
        EXPECT_EQ(p.affection[OPENING_TEACHER], 50 + c.teacher_delta);
        for (s32 id = 1; id <= 3; ++id)
            EXPECT_EQ(known_has(11, id), id <= c.boards_known ? 1 : 0) << id;
        EXPECT_EQ(hub_block.scene_backdrop, 60405);
        EXPECT_EQ(hub_block.turns_consumed, 1);
        EXPECT_EQ(harness_pending_input(), 0u);
    }
    // Reads the transcript of all the cases together, so a line shown once per run must be found
    // as often as there are cases.
    const std::vector<std::string> lines = lines_from(0);
    EXPECT_EQ(count_line(lines, "hub_say 1 -1 40 11039 pic 60000 224 143"), cases.size());
    EXPECT_EQ(count_line(lines, "hub_say 1 -1 40 11044 pic 60002 224 143"), cases.size());
}

// ---- Turns 7, 8, 12, 21 and 35: lines, values and buttons --------------------------------------

TEST_F(CalOpeningTest, SmithOpensItsPlace) {
    // Both switches start closed, so finding them at 1 afterwards shows that the event opened
    // them.
    hub_block.hub_third_avail[3][0] = 0;
    hub_block.place_events[0][3][0].on = 0;
    const size_t m = mark();
    run_slot(2);
    EXPECT_EQ(texts_from(m), Texts{}.run(56120, 56129).ids);
    const std::vector<std::string> lines = lines_from(m);
    // Guards the indexing below. The fixed positions check the order: the sound comes before
    // everything, and the travel directly before 56121.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "sound 505 1");
    EXPECT_EQ(lines[2], "hub_travel");
    EXPECT_EQ(lines[3], "hub_say 1 -1 50 56121");
    EXPECT_EQ(player_record.affection[OPENING_SMITH], 50);
    EXPECT_EQ(hub_block.hub_third_avail[3][0], 1);
    EXPECT_EQ(hub_block.place_events[0][3][0].on, 1);
    EXPECT_EQ(hub_block.scene_backdrop, 60403);
    EXPECT_EQ(hub_block.turns_consumed, 1);
}

TEST_F(CalOpeningTest, PictureLessonAndPictureOfTurn12) {
    struct Case {
        s32 slot;
        s32 skill, skill_before;
        // Each slot is run with its skill at 10 and at 100. The summary line, 220 or 214, ends the
        // list only when the skill can still grow.
        std::vector<s32> texts;
        s32 backdrop;
    };
    const std::vector<Case> cases = {
        {10, 20, 10, Texts{}.run(11141, 11163).run(11741, 11754).add({11753, 220}).ids, 60404},
        {10, 20, 100, Texts{}.run(11141, 11163).run(11741, 11754).add({11753}).ids, 60404},
        {6, 14, 10, Texts{}.run(11055, 11063).add({214}).ids, 60402},
        {6, 14, 100, Texts{}.run(11055, 11063).ids, 60402},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " skill " << c.skill_before);
        player_record.skill[c.skill] = c.skill_before;
        growth_pool(c.skill) = 0;
        const size_t m = mark();
        run_slot(c.slot);
        EXPECT_EQ(texts_from(m), c.texts);
        if (c.skill_before < 100) {
            EXPECT_TRUE(player_record.skill[c.skill] > c.skill_before || growth_pool(c.skill) > 0);
        }
        EXPECT_EQ(hub_block.scene_backdrop, c.backdrop);
        EXPECT_EQ(hub_block.turns_consumed, 1);
    }
    // Each slot ran twice and the transcript holds both runs, hence the counts of 2.
    const std::vector<std::string> lines = lines_from(0);
    EXPECT_EQ(count_line(lines, "hub_say 1 0 40 11146 pic 60081 270 148"), 2u);
    EXPECT_EQ(count_line(lines, "hub_say 1 0 40 11155 pic 60083 270 148"), 2u);
    // 11753 is shown twice in a run, once within 11741 to 11754 and once after it. Two runs show
    // it four times, but only one showing per run has this exact form, so 2 are expected.
    EXPECT_EQ(count_line(lines, "hub_say 1 -1 41 11753"), 2u);
    EXPECT_EQ(count_line(lines, "hub_say 1 0 40 11062 pic 60062 169 141"), 2u);
    EXPECT_EQ(count_line(lines, "hub_say 1 0 40 11063"), 2u);
    EXPECT_EQ(known_has(14, 1), 1); // after turn 12's summary
}

TEST_F(CalOpeningTest, FirstArtIsLearntAndKeptInItsFlag) {
    struct Case {
        // Choices 0 and 1 teach two arts of the same list, ids 50 and 51; choices 2 and 3 teach id
        // 50 of lists 3 and 4. The list and the id therefore both have to be checked.
        s32 choice, list, id;
    };
    const Case cases[] = {{0, 2, 50}, {1, 2, 51}, {2, 3, 50}, {3, 4, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Empties the three lists an art can go to, so the art counted at the end can only come
        // from this choice.
        for (s32 list = 2; list <= 4; ++list)
            for (KnownEntry& e : player_record.known[list]) e.id = -1;
        // -1 is no choice, so a flag the event never wrote cannot pass for choice 0.
        player_record.story_flags[OPENING_ART_FLAG] = -1;
        answers({c.choice});
        const size_t m = mark();
        run_slot(15);
        // One line depends on the choice: choice 2, for example, shows 15618 between the common
        // lines.
        EXPECT_EQ(texts_from(m),
                  Texts{}.run(15610, 15615).add({15616 + c.choice, 15620, 15621}).ids);
        EXPECT_EQ(known_has(c.list, c.id), 1);
        s32 arts = 0;
        // A total of 1 over the three lists means that the other two were left empty.
        for (s32 list = 2; list <= 4; ++list) arts += known_any(list);
        EXPECT_EQ(arts, 1);
        EXPECT_EQ(player_record.story_flags[OPENING_ART_FLAG], c.choice);
        EXPECT_EQ(hub_block.turns_consumed, 1);
    }
}

TEST_F(CalOpeningTest, Turn35OpensTheFullMenusAndKeepsTheTurnsOfTheAction) {
    HubBlock& h = hub_block;
    // With every menu and place closed beforehand, each 1 found afterwards was set by the event.
    for (auto& level : h.hub_menu_avail)
        for (s32& b : level) b = 0;
    for (auto& place : h.hub_third_avail)
        for (s32& s : place) s = 0;
    h.place_events[0][0][5].on = 0;
    // The other events tested here leave 1, so a 2 that survives shows that this one does not
    // touch the count.
    h.turns_consumed = 2;
    const size_t m = mark();
    run_slot(17);
    EXPECT_EQ(texts_from(m), (std::vector<s32>{15661, 15662}));
    // One string per menu level, with button 0 first: "11000111" opens buttons 0, 1, 5, 6 and 7 of
    // level 0.
    const char* const expected[HUB_MENU_LEVELS] = {"11000111", "11111111", "11111100", "00000000",
                                                   "00000000", "00000000", "11101000", "10111111"};
    for (s32 level = 0; level < HUB_MENU_LEVELS; ++level) {
        std::string row;
        // Building the level as text lets a failure print the whole row instead of a single
        // button.
        for (s32 b = 0; b < HUB_MENU_BUTTONS; ++b) row += h.hub_menu_avail[level][b] ? '1' : '0';
        EXPECT_EQ(row, expected[level]) << "level " << level;
    }
    for (s32 b = 0; b < HUB_PLACES; ++b) {
        // Only the first entry of places 0 to 3 opens; the second entry stays closed everywhere.
        EXPECT_EQ(h.hub_third_avail[b][0], b <= 3 ? 1 : 0) << b;
        EXPECT_EQ(h.hub_third_avail[b][1], 0) << b;
    }
    EXPECT_EQ(h.place_events[0][0][5].on, 1);
    EXPECT_EQ(h.turns_consumed, 2);
    EXPECT_EQ(h.scene_backdrop, 60402);
}

// ---- Turn 20 -----------------------------------------------------------------------------------

TEST_F(CalOpeningTest, PaymentByTeacherValuesAndMoodWhenWell) {
    struct Case {
        s32 teacher, chivalry, fame, condition;
        s32 money_after;
        s32 mood_after;
    };
    // 30 x affection + 30 x chivalry + 10 x skills 10..13 (1 + 2 + 3 + 4) + 20 x fame.
    const Case cases[] = {
        {50, 10, 5, 3, 100 + 1500 + 300 + 100 + 100, 0},
        {40, 0, 0, 4, 100 + 1200 + 100, 0},
        {50, 10, 5, 5, 100 + 2000, 2}, // injured: the mood stays
        // A damaged fame must not wrap the sum into a loss: the purse fills to its top.
        {50, 10, 2'000'000'000, 3, 99999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        PlayerRecord& p = player_record;
        p.affection[OPENING_TEACHER] = c.teacher;
        p.chivalry = c.chivalry;
        // The largest case makes the fame part 20 x 2,000,000,000 = 40,000,000,000, which does not
        // fit in 32 bits. The expected result is a purse filled to 99999.
        p.fame = c.fame;
        // Skills 10 to 13 become 1, 2, 3 and 4; their sum of 10 times 10 is the 100 that every sum
        // contains.
        for (s32 i = 0; i < 4; ++i) p.skill[10 + i] = i + 1;
        p.condition = c.condition;
        // Mood and its remaining turns change together: conditions 3 and 4 clear both to 0, while
        // condition 5 leaves the 2 and the 4 set here.
        p.mood = 2;
        p.mood_turns = 4;
        // The payment is added to what is there, so the purse returns to 100 before each case.
        p.money = 100;
        const size_t m = mark();
        run_slot(12);
        EXPECT_EQ(texts_from(m), Texts{}.run(42051, 42057).add({42059}).ids);
        EXPECT_EQ(p.money, c.money_after);
        EXPECT_EQ(p.mood, c.mood_after);
        EXPECT_EQ(p.mood_turns, c.mood_after == 0 ? 0 : 4);
        EXPECT_EQ(hub_block.scene_backdrop, 60415);
    }
    const std::vector<std::string> lines = lines_from(0);
    EXPECT_EQ(count_line(lines, "hub_say 1 31 40 42051"), std::size(cases));
    EXPECT_EQ(count_line(lines, "hub_say 1 25 40 42052"), std::size(cases));
}

// ---- Turn 14 -----------------------------------------------------------------------------------

TEST_F(CalOpeningTest, PointSearchDecidesTheRelationAndOpensThePlace) {
    struct Case {
        const char* name;
        // The clicks for the one search screen. Anything but the sought point at the first counted
        // try changes the outcome.
        std::vector<OpeningClick> clicks;
        s32 skill14_before;
        // Finding the point at once gives 245, followed by 214 if skill 14 can still grow. After a
        // decoy only 295 follows, even with the skill at 10.
        std::vector<s32> found_lines, summary;
        // Starts from 50 in each case: 5 more when the first try is right, 5 less after a decoy.
        s32 affection;
    };
    const std::vector<Case> cases = {
        {"first try", {search_point(8)}, 10, {30952, 30953}, {245, 214}, 55},
        {"first try, skill full", {search_point(8)}, 100, {30952, 30953}, {245}, 55},
        {"after a decoy", {search_point(3), search_point(8)}, 10, {30959, 30960}, {295}, 45},
    };
    // Shown after either outcome. The ids are not continuous: 30966, 30968, 30984 and 30985 are
    // expected not to appear.
    const Texts rest = Texts{}
                           .run(30961, 30965)
                           .add({30967, 30969, 30970, 30971})
                           .run(30972, 30983)
                           .add({30986, 30987, 30988, 30989});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_record.skill[14] = c.skill14_before;
        player_record.affection[OPENING_SEARCH] = 50;
        hub_block.hub_third_avail[2][0] = 0;
        opening_play({c.clicks});
        const size_t m = mark();
        run_slot(11);
        EXPECT_EQ(texts_from(m),
                  Texts{}.run(30948, 30951).then(c.found_lines).then(rest.ids).then(c.summary).ids);
        EXPECT_EQ(player_record.affection[OPENING_SEARCH], c.affection);
        // The place opens whether or not the search went well.
        EXPECT_EQ(hub_block.hub_third_avail[2][0], 1);
        EXPECT_EQ(hub_block.scene_backdrop, 60407);
        const std::vector<std::string> lines = lines_from(m);
        EXPECT_EQ(count_line(lines, "sound 689 1"), 3u);
        EXPECT_EQ(count_line(lines, "hub_say 1 40 23 30965"), 1u);
    }
}

// ---- Turn 10 -----------------------------------------------------------------------------------

namespace {

// Shown in every run of this event, before affection decides which way it goes.
const Texts ENTRY_OPENING = Texts{}.run(11172, 11185);
const Texts PASSED = Texts{}.run(11196, 11200).run(55010, 55015);
// The test's own lines stand between 11190 and its verdict: 11191, the question, 11192, the
// picture's question and its three options.
const std::vector<s32> TEST_VERDICT_PASSED = Texts{}
                                                 .run(11187, 11191)
                                                 .run(11220, 11223)
                                                 .add({11192, 11193})
                                                 .run(11207, 11209)
                                                 .add({11195})
                                                 .ids;
// The order shown is not the order of the ids: 11216 comes before 11212.
const Texts FAILED = Texts{}.add({11204, 11205, 11210, 11211, 11216, 11212, 11213, 11214, 11215});

} // namespace

TEST_F(CalOpeningTest, EntryTestPassesByAffectionOrByTheTest) {
    // 54 is the lowest affection that passes without the test, and 53 and 47 are the two ends of
    // the range that takes it. In the last case draw 2 brings up board 6 and draw 0 picture 0, so
    // the second answer must be 0.
    const std::vector<EntryCase> cases = {
        {"affection 54", 54, {}, {}, {}, {11186}},
        {"affection 90", 90, {}, {}, {}, {11186}},
        // 47..53: question, board 4 + draw, picture k named.
        {"affection 53, test passed", 53, {0, 1}, {0, 1}, {{grid_right(4)}}, TEST_VERDICT_PASSED},
        {"affection 47, test passed on board 6",
         47,
         {0, 0},
         {2, 0},
         {{grid_right(6)}},
         TEST_VERDICT_PASSED},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord& p = player_record;
        HubBlock& h = hub_block;
        // A mood with turns left, so the zeros below show that passing clears both.
        p.mood = 3;
        p.mood_turns = 5;
        // All buttons start closed. Passing must open button 0 of level 0 and the whole of level
        // 1, while button 1 of level 0 stays shut.
        for (auto& level : h.hub_menu_avail)
            for (s32& b : level) b = 0;
        arrange(c);
        const size_t m = mark();
        run_slot(4);
        EXPECT_EQ(texts_from(m),
                  Texts{}.then(ENTRY_OPENING.ids).then(c.verdict).then(PASSED.ids).ids);
        EXPECT_EQ(p.mood, 0);
        EXPECT_EQ(p.mood_turns, 0);
        EXPECT_EQ(h.hub_menu_avail[0][0], 1);
        for (s32 b = 0; b < HUB_MENU_BUTTONS; ++b) EXPECT_EQ(h.hub_menu_avail[1][b], 1) << b;
        EXPECT_EQ(h.hub_menu_avail[0][1], 0);
        EXPECT_EQ(h.scene_backdrop, 60402);
        EXPECT_EQ(h.turns_consumed, 1);
        EXPECT_EQ(draws_left(), 0u);
        EXPECT_EQ(dialog_answers_left(), 0u);
    }
}

namespace {

// One case for each way to fail: too little affection, then a mistake at each of the three stages.
// In the first of these, 3 repeats the question and 1 is wrong, so no draw is made. In the last,
// draw 1 selects picture 1 but answer 2 names another. 11206 refuses without a test, 11203 after
// one.
const std::vector<EntryCase> FAIL_CASES = {
    {"affection 46", 46, {}, {}, {}, {11206}},
    {"affection 0", 0, {}, {}, {}, {11206}},
    {"wrong answer to the question",
     50,
     {3, 1},
     {},
     {},
     Texts{}.run(11187, 11191).run(11220, 11223).run(11220, 11223).add({11203}).ids},
    {"wrong board",
     52,
     {0},
     {1},
     {{grid_wrong(5)}},
     Texts{}.run(11187, 11191).run(11220, 11223).add({11192, 11203}).ids},
    {"another picture named",
     48,
     {0, 2},
     {0, 1},
     {{grid_right(4)}},
     Texts{}
         .run(11187, 11191)
         .run(11220, 11223)
         .add({11192, 11193})
         .run(11207, 11209)
         .add({11203})
         .ids},
};

// The parameter is an index into FAIL_CASES. Each failing run leaves through an exception, so each
// case gets a test and a fixture object of its own.
class CalOpeningEntryFailTest : public CalOpeningTest,
                                public testing::WithParamInterface<size_t> {};

} // namespace

// A failed entry test plays the closing scene and ends the program through game_quit: the window
// is asked to close, and the ending's exit code (which would start the follow-up program) stays
// unset.
TEST_P(CalOpeningEntryFailTest, FailedTestEndsTheGameWithoutTheEndingsExitCode) {
    const EntryCase& c = FAIL_CASES[GetParam()];
    SCOPED_TRACE(c.name);
    // A global that might hold an earlier value; it is cleared so the check after the run speaks
    // for this run alone.
    exit_code = 0;
    dialog_record_draws(true);
    arrange(c);
    const size_t m = mark();
    // The exception leaves the event half way up the call stack, so nothing after the quit is run.
    // What was recorded before it can still be read below.
    EXPECT_THROW(run_slot(4), PlatUnwind);
    EXPECT_EQ(texts_from(m), Texts{}.then(ENTRY_OPENING.ids).then(c.verdict).then(FAILED.ids).ids);
    const std::vector<u32>& posted = harness_posted_messages();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), u32(WM_CLOSE)), 1);
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(hub_block.scene_backdrop, 60406);
    // The closing animation over the dashboard, then the closing picture over the whole screen.
    std::vector<s32> centre;
    bool closing_picture = false;
    for (const TranscriptEntry& e : dialog_draws()) {
        // Picks the animation out of all the draws by its position; as the draws are in order, the
        // list also shows the order of the pictures.
        if (e.x == DASH_CLOSING_X && e.y == DASH_CLOSING_Y) centre.push_back(e.id);
        if (e.id == 63500 && e.x == 0 && e.y == 0) closing_picture = true;
    }
    EXPECT_EQ(centre, (std::vector<s32>{60100, 60101, 60102, 60103}));
    EXPECT_TRUE(closing_picture);
    const std::vector<std::string> lines = lines_from(m);
    EXPECT_EQ(count_line(lines, "music 10023 1"), 1u);
    EXPECT_EQ(count_line(lines, "music 10003 1"), 1u);
    EXPECT_EQ(count_line(lines, "hub_say 0 4 -1 11216"), 1u);
    EXPECT_EQ(count_line(lines, "hub_say 1 -1 80 11215"), 1u);
    EXPECT_EQ(draws_left(), 0u);
    EXPECT_EQ(dialog_answers_left(), 0u);
}

// The range leaves out its end, so the indices run from 0 to the last case, and a case added to
// FAIL_CASES is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, CalOpeningEntryFailTest,
                         testing::Range(size_t(0), FAIL_CASES.size()));

// The closing piece is played once and the scene waits for its end before the program ends.
TEST_F(CalOpeningPiecesTest, FailedTestWaitsForTheClosingPiece) {
    ASSERT_EQ(mssw_enabled, 1);
    // 40 is below 47, so the event fails without the test and needs no answers, draws or clicks.
    player_record.affection[OPENING_TEACHER] = 40;
    u64 started = 0;
    // Notes the time of the first frame presented with the closing piece as the current music.
    // Zero means not yet seen, which is why the value is checked before it is used.
    harness_on_present([&started](const u16*, u64) {
        if (mssw_music_id == 10003 && started == 0) started = harness_elapsed_ms();
    });
    EXPECT_THROW(run_slot(4), PlatUnwind);
    ASSERT_GT(started, 0u);
    // Measured from that frame to the quit, so time spent on earlier scenes cannot make up for a
    // missing wait.
    EXPECT_GE(harness_elapsed_ms() - started, PIECE_MS);
}

// Without its closing piece (an empty entry) the looping music of the place keeps playing: the
// scene must not wait for it and ends the program.
TEST_F(CalOpeningMusicTest, FailedTestWithoutItsClosingPieceStillEnds) {
    ASSERT_EQ(mssw_enabled, 1);
    mssw_play_music(LOOPING_PIECE, 0);
    player_record.affection[OPENING_TEACHER] = 40;
    EXPECT_THROW(run_slot(4), PlatUnwind);
    // The loop is still the current music: asking for the empty entry neither replaced nor stopped
    // it, so a wait for silence would have had no end.
    EXPECT_EQ(mssw_music_id, LOOPING_PIECE);
    const std::vector<u32>& posted = harness_posted_messages();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), u32(WM_CLOSE)), 1);
}
