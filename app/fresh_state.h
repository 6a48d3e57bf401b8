// What a program holds before its game starts, as a new process has it.
#pragma once

#include <span>

// One layer's running record, as the list below names it: its name, the assignment of its start
// value, and whether the whole record now equals its start value.
struct RunRecord {
    const char* name;
    void (*start)();
    bool (*at_start)();
};
template <auto& record, auto& start_value> constexpr RunRecord run_record(const char* name) {
    return {name, [] { record = start_value; }, [] { return record == start_value; }};
}

// Every layer's running record (the engine's, `GameRun`, `BattleRun`, `MinigamesRun`,
// `CalendarRun`, `ScriptKitRun`, `ScriptsRun`): the one list of the words a new game constructs
// rather than resets.
std::span<const RunRecord> run_records();

// Every saved record cleared and every running record of `run_records` at its start value. The
// program's start sets it before anything is installed (`app_start`), and the tests start from
// it, so that a test's fresh state is the program's.
void program_fresh_state();
