// The lesson course of place 1.1: the lessons read once or again, the exams refused, failed and
// passed by kind, and the seventeen entries run in order.
#include "calendar/frame.h"
#include "calendar/lessons.h"
#include "game/growth.h"
#include "game/player.h"
#include "tests/support/calendar_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr s32 LOW_POOL = -1000000; // a pool this low keeps every gain without a level bought

// The tests share the global hub_block and player_record. The helpers set up and read that state,
// so loops that run several cases must reset whatever a previous case changed.
class CalLessonsTest : public CalendarHandlerTest {
  protected:
    void SetUp() override {
        CalendarHandlerTest::SetUp();
        // These are the growth indices whose gains the tests read back through gained().
        for (s32 g : {8, 11, 30}) growth_pool(g) = LOW_POOL;
        player_record.mood = 2;
        // An unlikely value that a slot would overwrite if it set the turn count; the tests expect
        // to find -7 again afterwards.
        hub_block.turns_consumed = -7;
    }
    // Place 1.1 entry k.
    static EventEntry& entry(s32 k) { return hub_block.place_events[1][1][k]; }
    // Experience added since the pool was last set to LOW_POOL: a pool at -999500 gives 500. It
    // means nothing if the pool was set to another value.
    static s32 gained(s32 g) { return growth_pool(g) - LOW_POOL; }
    // Only entry k of the place is open.
    static void open_only(s32 k) {
        // Writes every entry, closed ones included, so nothing opened by an earlier case survives.
        for (s32 i = 0; i < HUB_PLACE_POOL_SIZE; i++) entry(i).on = i == k ? 1 : 0;
    }
    // Lists entry numbers in ascending order, so a comparison with {k} proves both that k is open
    // and that all the others are closed.
    static std::vector<s32> open_entries() {
        std::vector<s32> v;
        for (s32 i = 0; i < HUB_PLACE_POOL_SIZE; i++)
            if (entry(i).on == 1) v.push_back(i);
        return v;
    }
};

// Both ends are included: run(12183, 12186) gives four numbers. A last below first gives an empty
// vector.
std::vector<s32> run(s32 first, s32 last) {
    std::vector<s32> v;
    for (s32 t = first; t <= last; t++) v.push_back(t);
    return v;
}

// The two arguments must be different vectors, since inserting a vector's own range into itself is
// undefined.
void append(std::vector<s32>& v, const std::vector<s32>& more) {
    v.insert(v.end(), more.begin(), more.end());
}

// Adds up the counts of every matching entry, so an item spread over several entries is still
// counted in full; an absent item gives 0.
s32 inv_count(s32 item) {
    s32 n = 0;
    for (const InventoryEntry& e : player_record.inventory)
        if (e.item == item) n += e.count;
    return n;
}

// The transcript lines that are not hub_say / hub_choose: sounds, travels, summaries.
std::vector<std::string> scene_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // The travel line has no arguments and is compared whole.
    for (const std::string& l : lines)
        if (l.rfind("sound", 0) == 0 || l == "hub_travel" || l.rfind("hub_say_lines", 0) == 0)
            out.push_back(l);
    return out;
}

} // namespace

TEST_F(CalLessonsTest, IntroductionShowsItsPicturesAndOpensTheFirstLessonAndTwoMenus) {
    open_only(0);
    // Both menus are cleared first so that the 1s expected below can come only from the slot.
    hub_block.hub_menu_avail[5][1] = 0;
    hub_block.hub_menu_avail[0][4] = 0;
    const size_t m = mark();
    // In this course slot 80 + k runs entry k of the place, so 80 is the introduction.
    run_slot(80);
    EXPECT_EQ(texts_from(m), run(55950, 55975));
    const std::vector<std::string> lines = lines_from(m);
    EXPECT_EQ(lines[0], "hub_say 0 0 -1 55950");
    EXPECT_EQ(lines[2], "hub_travel");
    // The travel line takes index 2 without being a text, so from there on a text's index is its
    // number minus 55949: 55956 is at 7.
    EXPECT_EQ(lines[7], "hub_say 1 0 140 55956 over 63279 200 55");
    for (s32 k = 0; k < 7; k++) {
        const std::string over = " over " + std::to_string(63280 + k) + " 200 55";
        EXPECT_EQ(lines[size_t(11 + 2 * k)],
                  "hub_say 1 0 140 " + std::to_string(55960 + 2 * k) + over);
        EXPECT_EQ(lines[size_t(12 + 2 * k)],
                  "hub_say 1 0 140 " + std::to_string(55961 + 2 * k) + over);
    }
    // The whole string is compared, so the closing text must come without a picture.
    EXPECT_EQ(lines.back(), "hub_say 1 0 140 55975");
    EXPECT_EQ(hub_block.scene_backdrop, 60421);
    // Entry 0 has to close itself as well as open entry 1, or the list would hold both.
    EXPECT_EQ(open_entries(), std::vector<s32>{1});
    EXPECT_EQ(hub_block.hub_menu_avail[5][1], 1);
    EXPECT_EQ(hub_block.hub_menu_avail[0][4], 1);
    EXPECT_EQ(hub_block.turns_consumed, -7);
}

TEST_F(CalLessonsTest, EveryLessonShowsItsPagesThenOpensTheNextEntry) {
    // The course's twelve lessons by entry: first text, the teacher's opening lines, first page
    // text, pages, first picture, skill 11's experience, attribute 30 trained by a single reading.
    struct Lesson {
        s32 step, t, intro, page, pages, picture, exp, reading;
    };
    // Entries 5, 10, 15 and 16 are absent because they are exams. The first lesson alone pays
    // nothing to attribute 30.
    const Lesson lessons[] = {
        {1, 12000, 3, 12004, 8, 63100, 500, 0},     {2, 12020, 2, 12023, 10, 63110, 200, 300},
        {3, 12040, 2, 12043, 14, 63120, 200, 300},  {4, 12060, 2, 12063, 16, 63140, 200, 300},
        {6, 12080, 2, 12083, 16, 63160, 300, 300},  {7, 12100, 2, 12103, 6, 63180, 300, 300},
        {8, 12120, 2, 12123, 10, 63190, 300, 300},  {9, 12140, 2, 12143, 12, 63200, 300, 300},
        {11, 12160, 2, 12163, 10, 63220, 400, 300}, {12, 12180, 2, 12183, 4, 63230, 400, 300},
        {13, 12200, 2, 12203, 18, 63240, 400, 300}, {14, 12240, 2, 12243, 16, 63260, 400, 300},
    };
    for (const Lesson& l : lessons) {
        SCOPED_TRACE(l.step);
        // gained() measures from LOW_POOL, so without this reset each row would also count the
        // rows before it.
        for (s32 g : {11, 30}) growth_pool(g) = LOW_POOL;
        open_only(l.step);
        // Starts from a different backdrop, so finding 60421 afterwards shows that the slot set
        // it.
        hub_block.scene_backdrop = 60407;
        answers({0});
        const size_t m = mark();
        run_slot(80 + l.step);
        // Gives intro + 1 texts, as the first text comes before the teacher's lines: entry 1 has
        // 12000 to 12003, then its pages from 12004 to 12011.
        std::vector<s32> texts = run(l.t, l.t + l.intro);
        append(texts, run(l.page, l.page + l.pages - 1));
        // The two options of the closing choice count as texts too, so they follow 12012 here
        // although one transcript line holds both.
        append(texts, {12012, 12013, 12014});
        EXPECT_EQ(texts_from(m), texts);
        const std::vector<std::string> lines = lines_from(m);
        // Index and text count agree here because no travel or sound line comes before the pages;
        // for entry 1 the first page is at index 4.
        const size_t first_page = size_t(l.intro + 1);
        EXPECT_EQ(lines[0], "hub_say 0 0 -1 " + std::to_string(l.t));
        for (s32 j = 0; j < l.pages; j++)
            EXPECT_EQ(lines[first_page + size_t(j)], "hub_say 1 0 140 " +
                                                         std::to_string(l.page + j) + " over " +
                                                         std::to_string(l.picture + j) + " 200 55");
        // The two zeros are unused options. Being the last line, it also shows that nothing is
        // said once the reader is done.
        EXPECT_EQ(lines.back(), "hub_choose 0 0 140 12013 12014 0 0 -> 0");
        EXPECT_EQ(gained(11), l.exp);
        EXPECT_EQ(gained(30), l.reading);
        EXPECT_EQ(hub_block.scene_backdrop, 60421);
        EXPECT_EQ(open_entries(), std::vector<s32>{l.step + 1});
    }
}

TEST_F(CalLessonsTest, ReadingALessonAgainShowsItAgainAndTrainsLess) {
    struct Case {
        std::vector<s32> choices; // 1 = read again, 0 = done
        s32 reading_exp;
    };
    // Each rereading takes 100 off the 300 paid to attribute 30, down to a floor of 0: two
    // rereadings leave 100, and three or four leave nothing.
    const Case cases[] = {
        {{0}, 300}, {{1, 0}, 200}, {{1, 1, 0}, 100}, {{1, 1, 1, 0}, 0}, {{1, 1, 1, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices.size());
        for (s32 g : {11, 30}) growth_pool(g) = LOW_POOL;
        dialog_answers(c.choices);
        const size_t m = mark();
        // Lesson numbers count the rows of the lesson table above from 0, skipping the exams, so 9
        // is the lesson of entry 12 with texts from 12180.
        illustrated_lesson(9); // four pages
        std::vector<s32> texts = {12180, 12181, 12182};
        // The opening lines are said once, while the pages and the closing choice return for every
        // answer given.
        for (size_t i = 0; i < c.choices.size(); i++)
            append(texts, {12183, 12184, 12185, 12186, 12012, 12013, 12014});
        EXPECT_EQ(texts_from(m), texts);
        // Skill 11 is paid once per lesson, however often it is read.
        EXPECT_EQ(gained(11), 400);
        EXPECT_EQ(gained(30), c.reading_exp);
    }
    // A lesson number outside 1..11 shows nothing.
    const size_t m = mark();
    illustrated_lesson(0);
    illustrated_lesson(12);
    EXPECT_TRUE(texts_from(m).empty());
}

TEST_F(CalLessonsTest, ExamBelowItsRequirementIsRefusedAndChangesNothing) {
    struct Case {
        s32 slot, draw, skill, refusal;
    };
    // Each skill is one point below what the drawn question needs. The draw is an offset from the
    // exam's first question, so draw 3 in slot 95 means question 8 + 3 = 11, while slot 96 counts
    // from question 0.
    const Case cases[] = {
        {85, 3, 39, 12302}, // exam 1 asks questions 0..3, which need 40
        {90, 0, 59, 12303}, // exam 2: question 4 needs 60
        {95, 3, 79, 12304}, // exam 3: question 11 needs 80
        {96, 8, 79, 12304}, // the final exam may ask a question of exam 3
        {96, 4, 59, 12303},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        player_record.skill[11] = c.skill;
        const s32 own = c.slot - 80;
        open_only(own);
        draws({c.draw});
        // A copy of the whole record, so later changes to player_record do not reach it.
        const PlayerRecord before = player_record;
        const size_t m = mark();
        run_slot(c.slot);
        // The question's own texts are missing from the list: the refusal comes before it is
        // asked.
        EXPECT_EQ(texts_from(m), (std::vector<s32>{12300, 12301, c.refusal}));
        EXPECT_EQ(lines_from(m)[2], "hub_travel");
        // The exam's entry stays open, so it can be tried again once the skill is high enough.
        EXPECT_EQ(open_entries(), std::vector<s32>{own});
        EXPECT_EQ(player_record.mood, before.mood);
        EXPECT_EQ(player_record.skill_exp[11], before.skill_exp[11]);
        // The draw is used up even by a refusal, because the requirement depends on which question
        // was drawn.
        EXPECT_EQ(draws_left(), 0u);
    }
}

TEST_F(CalLessonsTest, WrongAnswerCostsMoodAndTheExamComesAgain) {
    // 80 meets the highest requirement of any question, so no exam here is refused before it is
    // asked.
    player_record.skill[11] = 80;
    for (s32 slot : {85, 90, 95, 96}) {
        SCOPED_TRACE(slot);
        player_record.mood = 2;
        const s32 own = slot - 80;
        open_only(own);
        draws({1});
        // A draw of 1 lands on the second question of each exam's range: 0 + 1, 4 + 1, 8 + 1, and
        // 0 + 1 again for the final exam.
        const s32 q = slot == 85 ? 1 : slot == 90 ? 5 : slot == 95 ? 9 : 1;
        answers({0}); // question q's right option is q mod 4 = 1
        const size_t m = mark();
        run_slot(slot);
        // Each question owns five consecutive texts, itself and four options: question 5 is 12335
        // with options 12336 to 12339.
        std::vector<s32> texts = {12300, 12301, 12310 + 5 * q};
        append(texts, run(12311 + 5 * q, 12314 + 5 * q));
        append(texts, {12306, 284});
        EXPECT_EQ(texts_from(m), texts);
        const std::vector<std::string> lines = lines_from(m);
        const LessonQuestion& lq = LESSON_QUESTION_TABLE[q];
        const std::string over = " over " + std::to_string(lq.picture) + " 200 55";
        // Index 3 follows the two opening texts and the travel line.
        EXPECT_EQ(lines[3], "hub_say 1 0 140 " + std::to_string(12310 + 5 * q) + over);
        EXPECT_EQ(lines[4], "hub_choose 0 0 140 " + std::to_string(12311 + 5 * q) + " " +
                                std::to_string(12312 + 5 * q) + " " +
                                std::to_string(12313 + 5 * q) + " " +
                                std::to_string(12314 + 5 * q) + over + " -> 0");
        // A wrong answer raises the stored mood number by one, which is why it is put back to 2
        // for each slot.
        EXPECT_EQ(player_record.mood, 3);
        EXPECT_EQ(open_entries(), std::vector<s32>{own});
    }
}

TEST_F(CalLessonsTest, ExamPassedByKind) {
    struct Case {
        const char* name;
        s32 slot, skill, draw;
        std::vector<s32> texts_after_question;
        std::vector<std::string> scene; // sounds, travels, summaries in order
        s32 skill11_exp, skill8_exp;
        bool art, items;
        std::vector<s32> open_after;
        s32 button_after;
    };
    const Case cases[] = {
        {"exam 1",
         85,
         40,
         2,
         {12400, 12401, 12402, 12403, 12404, 12405, 12406, 12407},
         {"hub_travel", "sound 693 1", "sound 698 1", "sound 695 1", "hub_travel"},
         1000,
         1000,
         true,
         false,
         {6},
         1},
        {"exam 2",
         90,
         60,
         3,
         {12410, 12411, 12412, 12413, 12414, 12415, 12416},
         {"hub_travel", "sound 693 1", "sound 698 1", "sound 693 1", "sound 698 1", "sound 695 1"},
         1000,
         1500,
         false,
         false,
         {11},
         1},
        {"exam 3 shows 12410 before 12408",
         95,
         80,
         0,
         {12410, 12408},
         {"hub_travel", "sound 501 1"}, // the item received
         1000,
         2000,
         false,
         true,
         {16},
         1},
        {"final exam below 100 repeats",
         96,
         99,
         11,
         {12307},
         {"hub_travel"},
         500,
         0,
         false,
         false,
         {16},
         1},
        {"final exam at 100 closes the place",
         96,
         100,
         6,
         {12420, 12421, 12422, 12423, 12424},
         {"hub_travel"},
         0,
         0,
         false,
         false,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord& p = player_record;
        p.skill[11] = c.skill;
        p.skill[8] = 0;
        for (s32 g : {8, 11}) growth_pool(g) = LOW_POOL;
        // Empties the list so that entry 50, if found later, was taught by this exam and not by an
        // earlier case.
        for (KnownEntry& k : p.known[8]) k = {-1, 0, 0};
        // The inventory carries over between cases, so the count is taken first and only the
        // difference of 10 is expected.
        const s32 items = inv_count(1556);
        const s32 mood = p.mood;
        hub_block.hub_third_avail[1][1] = 1;
        const s32 own = c.slot - 80;
        open_only(own);
        // Exams 1 to 3 start at questions 0, 4 and 8, the final exam at 0. Slot 90 with draw 3
        // asks question 7, whose right option is 7 % 4 = 3.
        const s32 first = c.slot == 85 ? 0 : c.slot == 90 ? 4 : c.slot == 95 ? 8 : 0;
        const s32 q = first + c.draw;
        draws({c.draw});
        answers({q % 4});
        const size_t m = mark();
        run_slot(c.slot);
        std::vector<s32> texts = {12300, 12301, 12310 + 5 * q};
        append(texts, run(12311 + 5 * q, 12314 + 5 * q));
        append(texts, c.texts_after_question);
        EXPECT_EQ(texts_from(m), texts);
        EXPECT_EQ(scene_lines(lines_from(m)), c.scene);
        EXPECT_EQ(gained(11), c.skill11_exp);
        EXPECT_EQ(gained(8), c.skill8_exp);
        bool art = false;
        for (const KnownEntry& k : p.known[8]) art = art || k.id == 50;
        EXPECT_EQ(art, c.art);
        EXPECT_EQ(inv_count(1556), items + (c.items ? 10 : 0));
        EXPECT_EQ(p.mood, mood);
        EXPECT_EQ(open_entries(), c.open_after);
        EXPECT_EQ(hub_block.hub_third_avail[1][1], c.button_after);
        EXPECT_EQ(hub_block.turns_consumed, -7);
    }
    // Arguments outside the question and kind tables do nothing.
    const size_t m = mark();
    // Each call has one bad argument and keeps the other valid, so both range checks are tested
    // separately: questions run 0 to 11, and kind 4 is past the end.
    lesson_exam(12, 1);
    lesson_exam(-1, 1);
    lesson_exam(0, 4);
    lesson_course_stage(17);
    EXPECT_TRUE(texts_from(m).empty());
}

TEST_F(CalLessonsTest, TheCourseRunsItsSeventeenEntriesInOrder) {
    // From slot 077's opening of entry 0 to the final exam passed at skill 11 of 100: every visit
    // runs the one open entry, which opens the next.
    open_only(0);
    hub_block.hub_third_avail[1][1] = 1;
    // 100 clears every exam's requirement and is also what the final exam needs to close the place
    // instead of repeating.
    player_record.skill[11] = 100;
    for (s32 step = 0; step < LESSON_STEPS; step++) {
        SCOPED_TRACE(step);
        // An assertion, not an expectation: once the chain breaks, the queued answers and draws of
        // later steps would no longer match what runs.
        ASSERT_EQ(open_entries(), std::vector<s32>{step});
        const LessonStep& s = LESSON_STEP_TABLE[step];
        // Answers are queued only for steps that ask something; the introduction needs none.
        if (s.kind == LessonStepKind::Lesson) answers({0});
        if (s.kind == LessonStepKind::Exam) {
            draws({0});
            answers({0}); // the first question of each draw range has option 0 right
        }
        // Takes the slot from the entry itself and not from 80 + step, so the place's table is
        // tested along with the chain.
        run_slot(hub_block.place_events[1][1][step].slot);
        EXPECT_EQ(draws_left(), 0u);
    }
    EXPECT_TRUE(open_entries().empty());
    EXPECT_EQ(hub_block.hub_third_avail[1][1], 0);
}

TEST_F(CalLessonsTest, TrainingPaysWhateverTheLevelAndSaturatesItsPool) {
    PlayerRecord& p = player_record;
    p.skill[11] = 100;
    growth_pool(11) = 5;
    cal_train(cal_skill(11), 200);
    EXPECT_EQ(growth_pool(11), 205); // at the top the pool keeps it
    EXPECT_EQ(p.skill[11], 100);
    // Adding 200 here would pass the largest 32-bit value, so the pool must stop at INT32_MAX and
    // not wrap to a negative number.
    growth_pool(11) = INT32_MAX - 5;
    cal_train(cal_skill(11), 200);
    EXPECT_EQ(growth_pool(11), INT32_MAX);
    // Only skills and attributes: fame and the indices past it are left alone.
    const s32 fame_exp = p.fame_exp;
    // 31 is the index just after attribute 30, which the lessons do train; -1 tries the lower end.
    cal_train(CalGrowth{31}, 100);
    cal_train(CalGrowth{-1}, 100);
    EXPECT_EQ(p.fame_exp, fame_exp);
}
