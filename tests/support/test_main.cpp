// The test program's entry. Besides GoogleTest's own report, a run that had failures ends with
// the commands that repeat them: each failing test alone, and the same order of the same shard
// (the shuffled runs of the suite are cut into shards, see tests/shuffled.sh). With
// MORVANTA_TEST_COUNTS naming a file, the run appends one line "passed failed" to it, so that a
// runner of several shards can add up the tests. With MORVANTA_RUN_RECORDS_TO naming a file, the
// program writes there every running record as a new process holds it (`run_records_text`),
// before anything else runs, and ends: tests/app/fresh_state_test.cpp starts it so.
#include "app/fresh_state.h"
#include "calendar/calendar_register.h"
#include "game/game_start.h"
#include "minigames/minigames_register.h"
#include "scripts/scripts_register.h"
#include "tests/support/fakes.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Every launch entry and seam a test replaced (tests/support/fakes.h) is put back when it ends,
// and a seam that still does not hold its built-in default then (a guard the test left standing)
// fails the test, by the seam's name.
class FakesRestored : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        fakes_restore();
        for (const std::string& name : seams_away_from_default())
            ADD_FAILURE() << "the seam " << name << " was left away from its default";
    }
};

class RepeatHints : public ::testing::EmptyTestEventListener {
  public:
    explicit RepeatHints(std::string program) : program_(std::move(program)) {}

  private:
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
        const int failed = unit.failed_test_count();
        if (const char* counts = std::getenv("MORVANTA_TEST_COUNTS"); counts && *counts) {
            if (std::FILE* f = std::fopen(counts, "a")) {
                std::fprintf(f, "%d %d\n", unit.successful_test_count(), failed);
                std::fclose(f);
            }
        }
        if (failed == 0) return;
        std::string filter;
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count(); ++j) {
                const ::testing::TestInfo& test = *suite.GetTestInfo(j);
                if (!test.result()->Failed()) continue;
                if (!filter.empty()) filter += ':';
                filter += std::string(suite.name()) + "." + test.name();
            }
        }
        std::printf("\nTo run the failing tests alone:\n  %s --gtest_filter='%s'\n",
                    program_.c_str(), filter.c_str());
        if (::testing::GTEST_FLAG(shuffle)) {
            const char* total = std::getenv("GTEST_TOTAL_SHARDS");
            const char* index = std::getenv("GTEST_SHARD_INDEX");
            std::printf("To repeat this run's order:\n  ");
            if (total && index)
                std::printf("GTEST_TOTAL_SHARDS=%s GTEST_SHARD_INDEX=%s ", total, index);
            std::printf("%s --gtest_shuffle --gtest_random_seed=%d\n", program_.c_str(),
                        unit.random_seed());
        }
        std::fflush(stdout);
    }
    std::string program_;
};

} // namespace

int main(int argc, char** argv) {
    if (const char* to = std::getenv("MORVANTA_RUN_RECORDS_TO"); to && *to) {
        const std::string text = run_records_text();
        std::FILE* f = std::fopen(to, "wb");
        if (f == nullptr) return 1;
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        return std::fclose(f) == 0 && written ? 0 : 1;
    }
    // `--placeholder-content` only makes the placeholder content that every test starts from
    // (kept where MORVANTA_PLACEHOLDER_CACHE says), so that the shards that start next find it.
    if (argc == 2 && std::strcmp(argv[1], "--placeholder-content") == 0) {
        ArcBuilder b;
        arc_put_placeholder_content(b);
        return b.entries().empty() ? 1 : 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    // The program keeps its archive and saved games in the working directory, and the shards run
    // at once: each process works in a directory of its own, so that no shard reads an archive
    // or a save that another is writing. The program's path is taken before the move.
    const std::string program = std::filesystem::absolute(argv[0]).string();
    const char* tmp = std::getenv("TMPDIR");
    std::string work = std::string(tmp && *tmp ? tmp : "/tmp") + "/morvanta-tests-XXXXXX";
    if (mkdtemp(work.data()) == nullptr || chdir(work.c_str()) != 0) {
        std::perror("morvanta_tests: no working directory of its own");
        return 1;
    }
    // Every layer's launch entries, as the program registers them at its start; the event tables
    // stay empty for the tests that fill them.
    game_register_launches();
    minigames_register();
    calendar_register_launches();
    scripts_register_launches();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FakesRestored);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RepeatHints(program));
    const int status = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return status;
}
