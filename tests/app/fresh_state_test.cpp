// A new game's running state is constructed, not reset word by word: every layer's record of
// `run_records` starts whole at its start value in a new process and after `program_fresh_state`,
// whatever a test played before.
#include "app/fresh_state.h"
#include "game/clock.h"
#include "game/game_run.h"
#include "tests/support/battle_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The records that were at their start value when this process began, before any test ran (what
// a new process holds).
std::vector<std::string> records_away_from_start() {
    std::vector<std::string> away;
    for (const RunRecord& r : run_records())
        if (!r.at_start()) away.push_back(r.name);
    return away;
}
const std::vector<std::string> away_at_process_start = records_away_from_start();

const RunRecord& record_named(const char* name) {
    for (const RunRecord& r : run_records())
        if (std::strcmp(r.name, name) == 0) return r;
    throw std::logic_error(std::string("no running record ") + name);
}

constexpr s32 E = 3;

using FreshState = BattleTest;

TEST_F(FreshState, EveryRunningRecordIsWholeAtItsStartInANewProcessAndAfterAFreshStart) {
    EXPECT_EQ(away_at_process_start, std::vector<std::string>{});

    // Play: a computer battle cut off after its first round, then a turn's end.
    line_up(E, {0, 1}, {250}, 1);
    place(E, 0, 11, 11);
    place(E, 1, 10, 11);
    place(E, ENCOUNTER_SIDE, 0, 0);
    computer_protagonist();
    EXPECT_EQ(battle_run(E), BATTLE_TIME_UP);
    hub_end_turn(1);
    EXPECT_FALSE(record_named("battle_words").at_start());
    EXPECT_FALSE(record_named("game_run").at_start());
    for (const char* engine : {"math_run", "kanji_run", "canvas_run", "anim_run"})
        EXPECT_FALSE(record_named(engine).at_start()) << engine;
    EXPECT_NE(game_run.mood_last_seen, GAME_RUN_START.mood_last_seen);

    program_fresh_state();
    EXPECT_EQ(records_away_from_start(), std::vector<std::string>{});
}

} // namespace
