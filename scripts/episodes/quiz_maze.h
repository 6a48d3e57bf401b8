#pragma once
// Maps 240-242 (the quiz-maze contest; calendar slot 192): object_event_1020-1030, 1032-1046.
//
// The quiz-maze contest (calendar slot 192): eighteen contestants and a host on map 240; after the
// host's opening the player answers true-or-false questions in the quiz room (map 241) by walking
// through one of two doors, and a wrong answer sends him to the penalty room (map 242), where five
// right answers bring him back with one point. Eight points end the maze; the time taken sets his
// place among the ten strongest contestants, from which he fights his way up. The outcome is
// `story_flag_96`: 1 the prize, 2 a lost bout or too slow; 23:00 ends the day without a flag.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <array>
#include <iterator>
#include <span>

constexpr const char* QUIZ_MAZE_OWNER = "the quiz-maze contest of maps 240-242";

constexpr s32 QUIZ_OUTCOME_FLAG = 96;
constexpr s32 QUIZ_WON = 1;
constexpr s32 QUIZ_LOST = 2;

constexpr s32 QUIZ_QUESTION_COUNT = 175;
constexpr s32 QUIZ_TEXT_BASE = 19100;  // question n says text 19100 + n
constexpr s32 QUIZ_POINTS = 8;         // right answers that end the maze
constexpr s32 QUIZ_PENALTY_POINTS = 5; // right answers in the penalty room that bring one point
constexpr s32 QUIZ_IN_QUIZ_ROOM = -1;  // quiz_room while the player answers in the quiz room

constexpr s32 QUIZ_MAP_GROUND = 240;
constexpr s32 QUIZ_MAP_ROOM = 241;
constexpr s32 QUIZ_MAP_PENALTY = 242;
constexpr s32 QUIZ_HOST_OBJ = 2034;
constexpr s32 QUIZ_ENCOUNTER = 40;
constexpr s32 QUIZ_CONTESTANTS = 18;
constexpr s32 QUIZ_PLACES = 10;
constexpr s32 QUIZ_CLOSING_HOUR = 23;
constexpr s32 QUIZ_CLOSING_REARM = 5;

// The contest's counters (quiz_questions, quiz_answer, quiz_score, quiz_room) are the script
// content's running record's (`scripts_run`, scripts/scripts_run.h); the host's opening sets them.

// The answer bits, question 0 first, 25 a row: 0 the right-hand door is right, 1 the left-hand.
inline constexpr const char* QUIZ_ANSWER_BITS[] = {
    "0011001001110111011101100", "1000100010011000101100110", "1110111001110100110101100",
    "0100001000011110110010001", "0010010000100100101000101", "1100110011010000101010100",
    "1101010111011000001101110",
};
constexpr s32 QUIZ_BITS_PER_ROW = 25;
static_assert(std::size(QUIZ_ANSWER_BITS) * QUIZ_BITS_PER_ROW == QUIZ_QUESTION_COUNT);

// The answer bit of question n (0 for n outside the questions).
constexpr s32 quiz_answer_bit(s32 n) {
    if (n < 0 || n >= QUIZ_QUESTION_COUNT) return 0;
    return QUIZ_ANSWER_BITS[n / QUIZ_BITS_PER_ROW][n % QUIZ_BITS_PER_ROW] == '1' ? 1 : 0;
}

// One contestant in ranking order: object, person, and where and how he waits at the finish.
struct QuizContestant {
    s32 obj = 0;
    s32 slot = 0;
    s32 person = 0;
    s32 line_x = 0, line_y = 0, line_frame = 0;
};
std::span<const QuizContestant> quiz_contestants();

// A place of the ranking: the contestant's index in ranking order (-1 nobody) and his score.
struct QuizPlace {
    s32 who = -1;
    s64 score = 0;
};
// The ten best contestants in descending score; an earlier contestant stays ahead of a later one
// of equal score.
std::array<QuizPlace, QUIZ_PLACES> quiz_rank();
// How many contestants already wait when the maze took `minutes` (all eighteen from 1000).
s32 quiz_waiting_count(s32 minutes);
// The player's place after `minutes` (10: too slow).
s32 quiz_place_for(s32 minutes);

// The contestants at their line-up places and frames, and of them only the best-ranked that
// already wait after `minutes` switched on (the first steps of `quiz_line_up`).
void quiz_waiting_show(s32 minutes);
// After the eighth point, `minutes` being the clock (hour x 60 + minute) at that moment: the
// contestants wait at the finish, and the final sets the player's place and fights the bouts.
void quiz_line_up(s32 minutes);
void quiz_final(s32 minutes);

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void quiz_maze_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> quiz_maze_slots();
ScriptRegion quiz_maze_region();
