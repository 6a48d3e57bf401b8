// A new game's running state is constructed, not reset word by word: after play and
// `program_fresh_state`, every layer's record of `run_records` holds, whole, what a new process of
// this program holds before anything runs (tests/support/test_main.cpp writes it when asked), so a
// word added to a record later is covered without being named here, and a start value that is
// not what a new process holds fails by the record's name.
#include "app/fresh_state.h"
#include "game/clock.h"
#include "game/game_run.h"
#include "platform/harness.h"
#include "tests/support/battle_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// This program started again as a new process that writes its running records and ends; their
// text (`run_records_text`), or a failure.
std::string records_of_a_new_process() {
    const std::string file = "run_records_of_a_new_process";
    std::vector<std::string> env = {"MORVANTA_RUN_RECORDS_TO=" + file};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "MORVANTA_RUN_RECORDS_TO=", 24) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) {
        ADD_FAILURE() << "the test program could not start again";
        return {};
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the new process did not write its running records";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const RunRecord& record_named(const char* name) {
    for (const RunRecord& r : run_records())
        if (std::strcmp(r.name, name) == 0) return r;
    throw std::logic_error(std::string("no running record ") + name);
}

constexpr s32 E = 3;

using FreshState = BattleTest;

TEST_F(FreshState, EveryRunningRecordAfterPlayAndAFreshStartIsWholeAsANewProcessHoldsIt) {
    const std::string new_process = records_of_a_new_process();
    ASSERT_FALSE(new_process.empty());
    // A record that the text leaves out is named.
    EXPECT_EQ(run_records_unlike("").size(), run_records().size());

    // Play: a computer battle cut off after its first round, a turn's end, and the pointer moved.
    line_up(E, {0, 1}, {250}, 1);
    place(E, 0, 11, 11);
    place(E, 1, 10, 11);
    place(E, ENCOUNTER_SIDE, 0, 0);
    computer_protagonist();
    EXPECT_EQ(battle_run(E), BATTLE_TIME_UP);
    hub_end_turn(1);
    harness_move(123, 45, at_time(harness_now()));
    harness_pump();
    for (const char* moved : {"battle_words", "game_run", "math_run", "kanji_run", "canvas_run",
                              "anim_run", "input_run"})
        EXPECT_FALSE(record_named(moved).at_start()) << moved;
    EXPECT_NE(game_run.mood_last_seen, GAME_RUN_START.mood_last_seen);
    EXPECT_NE(run_records_unlike(new_process), std::vector<std::string>{});

    program_fresh_state();
    EXPECT_EQ(run_records_unlike(new_process), std::vector<std::string>{});
}

} // namespace
