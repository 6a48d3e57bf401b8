// What a program holds before its game starts, as a new process has it.
#pragma once

#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// One layer's running record, as the list below names it: its name, the assignment of its start
// value, whether the whole record now equals its start value, a text of its value as it is now,
// and whether the record now holds the value that such a text (another process's) gives.
//
// A record that copies as bytes (the most) is its bytes, and holds another's when the bytes,
// copied into a record of its type, compare equal by the record's own `==`: word by word, so that
// padding never counts. A record that owns memory (`GameRun`'s lists) cannot be carried between
// processes as bytes; its text says whether it equals its start value (by its `==`), so that it
// holds another's when both are at the start value.
struct RunRecord {
    const char* name;
    void (*start)();
    bool (*at_start)();
    std::string (*value)();
    bool (*holds)(std::string_view value);
};
inline constexpr std::string_view RUN_RECORD_AT_START = "at start";
template <auto& record, auto& start_value> constexpr RunRecord run_record(const char* name) {
    using Record = std::remove_cvref_t<decltype(record)>;
    static_assert(std::is_default_constructible_v<Record>);
    constexpr bool as_bytes = std::is_trivially_copyable_v<Record>;
    return {name, [] { record = start_value; }, [] { return record == start_value; },
            []() -> std::string {
                if constexpr (as_bytes)
                    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
                else
                    return std::string(record == start_value ? RUN_RECORD_AT_START : "away");
            },
            [](std::string_view value) {
                if constexpr (as_bytes) {
                    if (value.size() != sizeof(Record)) return false;
                    Record copy{};
                    std::memcpy(static_cast<void*>(&copy), value.data(), sizeof copy);
                    return record == copy;
                } else {
                    return value == RUN_RECORD_AT_START && record == start_value;
                }
            }};
}

// Every layer's running record (the platform's input words, the engine's, `GameRun`, `BattleRun`,
// `MinigamesRun`, `CalendarRun`, `ScriptKitRun`, `ScriptsRun`): the one list of the words a new
// game constructs rather than resets.
std::span<const RunRecord> run_records();

// Every saved record cleared and every running record of `run_records` at its start value. The
// program's start sets it before anything is installed (`app_start`), and the tests start from
// it, so that a test's fresh state is the program's.
void program_fresh_state();

// Every record of `run_records` as a text, a line for each: its name, a space, and its value's
// text (`RunRecord::value`) in hexadecimal. A new process writes it before anything runs
// (tests/support/test_main.cpp).
std::string run_records_text();
// The names of the records of `run_records` that do not now hold the value that `text` (as
// `run_records_text` wrote it) gives them; a record that `text` leaves out is named too.
std::vector<std::string> run_records_unlike(std::string_view text);
