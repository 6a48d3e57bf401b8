// The calendar's running state: the open screens of its courses, lessons and routines (none of
// it is saved). One record with its start value: a new program, and every new start of one
// (`program_fresh_state`), assigns it whole, so a word added here is covered without being named
// anywhere else.
#pragma once
#include "calendar/companion_picker.h"
#include "calendar/ingredient_course.h"
#include "calendar/launchers.h"
#include "calendar/opening_screens.h"
#include "calendar/picture_lessons.h"
#include "calendar/pool_routines.h"
#include "calendar/recipe_screen.h"
#include "calendar/timed_action_game.h"
#include "engine/types.h"

struct CalendarRun {
    PictureScreen picture_screen{};
    RecipeScreenState recipe_state{};
    OpeningScreenState opening_screen_state{};
    SumGuessState sum_guess_state{};
    PickerState picker_state{};
    SpotQuizState spot_quiz_state{};
    SymbolScreenState symbol_screen_state{};
    TimedActionState timed_action_state{};
    // The launcher being run (the frame's protocol calls back into its row), and how the episode
    // of slot 192 was entered (calendar/launchers.h).
    const LauncherRow* launcher_running = nullptr;
    Entry192 entry_192 = Entry192::Direct;

    bool operator==(const CalendarRun&) const = default;
};

inline constexpr CalendarRun CALENDAR_RUN_START{};
extern constinit CalendarRun calendar_run;
