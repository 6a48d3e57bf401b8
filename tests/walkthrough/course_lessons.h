// The ingredient course's lessons as the player hears them: before its symbol screens each lesson
// has the teacher say which row of symbols it shows (row r: line 55212 + r), and the course's test
// begins with line 55220. The test is to come only once all four rows have been taught; a test
// heard before that fails the run, naming the lesson never taught.
#pragma once
#include "engine/types.h"

#include <functional>
#include <string>

namespace course_lessons {

constexpr s32 LESSON_FIRST_LINE = 55212, LESSONS = 4;
constexpr s32 TEST_LINE = 55220;

// The fault of a test heard on `date` when `said` tells the lines said so far: the first lesson
// whose line has not been said, or "".
std::string test_fault(s32 date, const std::function<bool(s32)>& said);

} // namespace course_lessons
