/*
 * Walks the symbol rows in order and stops at the first unsaid lesson line, so the fault names one
 * row even when several are missing.
 */
#include "tests/walkthrough/course_lessons.h"

namespace course_lessons {

std::string test_fault(s32 date, const std::function<bool(s32)>& said) {
    for (s32 row = 0; row < LESSONS; ++row) {
        const s32 line = LESSON_FIRST_LINE + row;
        if (said(line)) continue;
        return "the ingredient course's test (line " + std::to_string(TEST_LINE) +
               ") came on date " + std::to_string(date) + " with its lesson of symbol row " +
               std::to_string(row) + " (line " + std::to_string(line) + ") never taught";
    }
    return "";
}

} // namespace course_lessons
