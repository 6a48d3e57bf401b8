// The quiz block: questions asked in order, the first wrong answer ends it, the number right is
// returned; the praise, the wrong-answer line (base + question) and the player's reply.
#include "scripts/kit/quiz.h"

#include "tests/support/home_script_fixture.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr s32 ASKER = 50;
// The right answers are options 1, 2 and 0, counted from 0, so a perfect run answers 1, 2, 0. The
// second question has one bubble and three options, with QUIZ_NONE filling the unused places at
// the end.
constexpr QuizQuestion QUESTIONS[] = {
    {.bubbles = {100, 101}, .options = {110, 111, 112, 113}, .right = 1},
    {.bubbles = {102, QUIZ_NONE}, .options = {114, 115, 116, QUIZ_NONE}, .right = 2},
    {.bubbles = {103, QUIZ_NONE}, .options = {117, 118, 119, 120}, .right = 0},
};
// The wrong-answer line is wrong_base plus the question's index: 140 for the first question, 141
// for the second, 142 for the third.
constexpr Quiz QUIZ{
    .questions = QUESTIONS, .right_line = 130, .wrong_base = 140, .wrong_player = 150};

class Quizzes : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        sh_object(ASKER, {.x = 100, .y = 100, .frame = 40000});
        sh_player(150, 150);
    }
};

TEST_F(Quizzes, AsksInOrderAndStopsAtTheFirstWrongAnswer) {
    const Lines q0 = {"say_at 50 100", "say_at 50 101"};
    const Lines q1 = {"say_at 50 102"};
    const Lines q2 = {"say_at 50 103"};
    struct Case {
        std::vector<s32> answers;
        s32 right;
        // Compared whole and in order, so an extra, missing or misplaced line fails the case.
        Lines said; // without the choices
    };
    // Each case gives just as many answers as questions get asked. With {1, 0} the first is right
    // and brings 130, the second is wrong and brings 141 and the player's 150, and 102 is the last
    // question shown.
    const Case cases[] = {
        {{1, 2, 0},
         3,
         {q0[0], q0[1], "say_at 50 130", q1[0], "say_at 50 130", q2[0], "say_at 50 130"}},
        {{0}, 0, {q0[0], q0[1], "say_at 50 140", "say 2 1000 150"}},
        {{1, 0}, 1, {q0[0], q0[1], "say_at 50 130", q1[0], "say_at 50 141", "say 2 1000 150"}},
        {{1, 2, 3},
         2,
         {q0[0], q0[1], "say_at 50 130", q1[0], "say_at 50 130", q2[0], "say_at 50 142",
          "say 2 1000 150"}},
    };
    for (const Case& c : cases) {
        sh_clear_lines();
        for (const s32 a : c.answers) sh_answers({a});
        EXPECT_EQ(quiz_run(QUIZ, ASKER, 2), c.right) << c.answers.size();
        EXPECT_EQ(sh_only(home_talk_lines(), {"say"}), c.said) << c.answers.size();
        // One choice for each answer shows that no question follows a wrong one.
        EXPECT_EQ(sh_only(home_talk_lines(), {"choose"}).size(), c.answers.size());
    }
}

// The position passed to quiz_run comes back as the first number of the choose line, and an absent
// fourth option is dropped from it.
TEST_F(Quizzes, ShowsThreeOrFourOptionsInTheBoxOfItsPosition) {
    sh_answers({1, 0});
    EXPECT_EQ(quiz_run(QUIZ, ASKER, 1), 1);
    const Lines asked = sh_only(home_talk_lines(), {"choose"});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "choose 1 1000 110 111 112 113 -> 1");
    EXPECT_EQ(asked[1], "choose 1 1000 114 115 116 -> 0");
}

TEST_F(Quizzes, LinesLeftOutSayNothingAndAMalformedTableAsksNothing) {
    constexpr Quiz PLAIN{.questions = QUESTIONS};
    // The second answer is wrong, since option 2 is right there, so the result is 1 and bubble 103
    // never appears.
    sh_answers({1, 1});
    EXPECT_EQ(quiz_run(PLAIN, ASKER, 3), 1);
    EXPECT_EQ(sh_only(home_talk_lines(), {"say"}),
              (Lines{"say_at 50 100", "say_at 50 101", "say_at 50 102"}));

    // Each of these tables breaks one rule while keeping the others: here the right option exists,
    // but two options are too few.
    constexpr QuizQuestion TWO_OPTIONS[] = {
        {.bubbles = {100, QUIZ_NONE}, .options = {110, 111, QUIZ_NONE, QUIZ_NONE}, .right = 0}};
    // Three options are enough, but index 3 points at the empty place.
    constexpr QuizQuestion RIGHT_ABSENT[] = {
        {.bubbles = {100, QUIZ_NONE}, .options = {110, 111, 112, QUIZ_NONE}, .right = 3}};
    // Three options and a present right one, but the empty place lies between them instead of at
    // the end.
    constexpr QuizQuestion GAP[] = {
        {.bubbles = {100, QUIZ_NONE}, .options = {110, QUIZ_NONE, 112, 113}, .right = 0}};
    static_assert(!quiz_valid(Quiz{.questions = TWO_OPTIONS}));
    static_assert(!quiz_valid(Quiz{.questions = RIGHT_ABSENT}));
    static_assert(!quiz_valid(Quiz{.questions = GAP}));
    static_assert(!quiz_valid(Quiz{}));
    // The lines of the PLAIN run would otherwise make the emptiness check below fail.
    sh_clear_lines();
    EXPECT_EQ(quiz_run(Quiz{.questions = GAP}, ASKER, 3), 0);
    EXPECT_TRUE(home_talk_lines().empty());
}

} // namespace
