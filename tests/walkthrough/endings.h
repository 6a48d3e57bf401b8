// The open world's endings, each played by input from the saved games a calendar run leaves: the
// title menu's load page opens the game saved on the map, and the plan walks on from there until
// the game ends by itself. What the program does at its end is the ending's measure.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/plan.h"

#include <vector>

struct Ending {
    Plan plan;
    // The calendar run whose saved games the ending goes on from (its --keep-saves directory).
    const char* calendar;
    // The program's exit code at the end: 99 for an ending that hands over to the ending program,
    // 0 for one that quits without it.
    s32 exit_code;
    // Lines said on the way to the end, in this order, and the days the clock may show at the end
    // (a day the game's draws bring lies between the first and the last).
    std::vector<s32> lines;
    s32 first_day, last_day;
    // The last screen: the picture over the whole screen and the text printed on it; or
    // EPILOGUE_LAST_SLIDE, the epilogue's slide of the highest skill the protagonist holds at 100.
    s32 last_picture;
    s32 last_text;
    // The relationship marks (story flags) whose slide the epilogue ends on, as the game loaded
    // holds them (none: not a marks' slide).
    std::vector<s32> marks = {};
};
constexpr s32 EPILOGUE_LAST_SLIDE = -2;

// The endings, by name ("route1-game-over", ...); null for an unknown name.
const Ending* ending_named(const char* name);
