// Seams: the guards that are their only setters, the registry the test program checks after each
// test, and the random source's pins.
#include "battle/battle.h"
#include "engine/math.h"
#include "engine/random_draw.h"
#include "engine/seam.h"
#include "engine/transcript.h"
#include "game/save.h"
#include "minigames/dice.h"
#include "scripts/kit/script_seams.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

s32 one(s32) {
    return 1;
}
s32 two(s32) {
    return 2;
}
s32 three(s32) {
    return 3;
}

// A seam of this file's own, so that its default is known here.
Seam<s32(s32)> test_seam{"test_seam", one};

TEST(Seam, AFakeStandsUntilItsGuardEndsAndThenTheDefaultStandsWhateverStoodBefore) {
    EXPECT_EQ(test_seam(0), 1);
    {
        const FakeSeam outer(test_seam, two);
        EXPECT_EQ(test_seam(0), 2);
        EXPECT_FALSE(test_seam.at_default());
        {
            const FakeSeam inner(test_seam, three);
            EXPECT_EQ(test_seam(0), 3);
        }
        // Not the outer fake: a fake's end puts the default back.
        EXPECT_EQ(test_seam(0), 1);
        EXPECT_TRUE(test_seam.at_rest());
    }
    EXPECT_EQ(test_seam(0), 1);
    EXPECT_TRUE(test_seam.at_rest());
}

TEST(Seam, AnInstallIsTheDefaultAFakePutsBackAndItsEndPutsBackWhatStoodBefore) {
    {
        const SeamInstall installed(test_seam, two);
        EXPECT_EQ(test_seam(0), 2);
        EXPECT_TRUE(test_seam.at_default());
        EXPECT_FALSE(test_seam.at_rest()) << "an install is not the built-in default";
        {
            const FakeSeam fake(test_seam, three);
            EXPECT_EQ(test_seam(0), 3);
        }
        EXPECT_EQ(test_seam(0), 2) << "the fake's end put back the installed default";
        {
            // A tool's install over a test's fake: the fake stands again after the install.
            const FakeSeam fake(test_seam, three);
            {
                const SeamInstall counted(test_seam, one);
                EXPECT_EQ(test_seam(0), 1);
            }
            EXPECT_EQ(test_seam(0), 3);
        }
    }
    EXPECT_EQ(test_seam(0), 1);
    EXPECT_TRUE(test_seam.at_rest());
}

TEST(Seam, TheRegistryNamesEverySeamOnceAndTheCheckNamesTheOneAway) {
    std::set<std::string> names;
    for (const SeamSlot* s = seam_first(); s != nullptr; s = s->next())
        EXPECT_TRUE(names.insert(s->name()).second) << s->name() << " listed twice";
    for (const char* name :
         {"test_seam", "random_source", "battle_run_seam", "game_start_seam", "start_needs_seam",
          "script_save_seam", "scene_field_loop_seam", "save_calls.open", "save_calls.write",
          "save_calls.truncate", "save_calls.sync", "save_calls.sync_directory", "save_calls.close",
          "save_calls.link", "save_calls.swap", "save_calls.rename", "save_calls.unlink",
          "save_calls.stat", "save_calls.read",
          "transcript_observer", "counted_inner"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_TRUE(seams_away_from_default().empty());
    {
        const FakeSeam won(battle_run_seam, one);
        EXPECT_EQ(seams_away_from_default(), std::vector<std::string>{"battle_run_seam"});
    }
    {
        const FakeSeam cannot_swap(save_calls.swap, [](const char*, const char*) { return -1; });
        EXPECT_EQ(seams_away_from_default(), std::vector<std::string>{"save_calls.swap"});
    }
    {
        const FakeSeam heard(transcript_observer, [](const TranscriptEntry&) { return 0; });
        EXPECT_EQ(seams_away_from_default(), std::vector<std::string>{"transcript_observer"});
    }
    {
        const DrawPin pin(DICE_DRAW, one);
        EXPECT_EQ(seams_away_from_default(),
                  (std::vector<std::string>{"random_source", "draw pins"}));
    }
    EXPECT_TRUE(seams_away_from_default().empty());
}

TEST(Seam, AFakeForTheTestEndsWithFakesRestore) {
    const size_t mark = fakes_mark();
    fake_seam(test_seam, two);
    fake_seam(test_seam, three);
    EXPECT_EQ(test_seam(0), 3);
    fakes_restore(mark);
    EXPECT_EQ(test_seam(0), 1);
    EXPECT_TRUE(test_seam.at_rest());
}

s32 echo_kind(const TranscriptEntry& e) {
    return e.kind;
}

// The transcript's observer: its default observes nothing (a note answers TRANSCRIPT_RUN and asks
// for no entry), a test's fake or a tool's install observes until its guard ends.
TEST(TranscriptObserver, ObservesOnlyWhileAFakeOrAnInstallStands) {
    TranscriptEntry e;
    e.kind = TRANSCRIPT_CHOOSE;
    EXPECT_FALSE(transcript_observed());
    EXPECT_EQ(transcript_note(e), TRANSCRIPT_RUN);
    {
        const FakeSeam heard(transcript_observer, echo_kind);
        EXPECT_TRUE(transcript_observed());
        EXPECT_EQ(transcript_note(e), TRANSCRIPT_CHOOSE);
    }
    EXPECT_FALSE(transcript_observed());
    {
        const SeamInstall tool(transcript_observer, echo_kind);
        EXPECT_TRUE(transcript_observed());
        {
            const FakeSeam silent(transcript_observer, transcript_unobserved);
            EXPECT_FALSE(transcript_observed()) << "a fake of the default observes nothing";
        }
        EXPECT_EQ(transcript_note(e), TRANSCRIPT_CHOOSE) << "the install stands again";
    }
    EXPECT_FALSE(transcript_observed());
    EXPECT_TRUE(transcript_observer.at_rest());
}

// The dialogue driver observes through a fake: a mode started again, stopped, or left standing
// when the test ends (its restore), leaves the observer at its default, also under an observer
// that chains to the driver's.
TEST(TranscriptObserver, TheDialogueDriversObserverEndsWithItsStopOrTheTest) {
    const size_t mark = fakes_mark();
    dialog_transcript_mode();
    EXPECT_TRUE(transcript_observed());
    dialog_real_mode();
    dialog_driver_stop();
    EXPECT_FALSE(transcript_observed());
    EXPECT_TRUE(transcript_observer.at_rest());

    dialog_transcript_mode();
    static TranscriptObserver driver = nullptr;
    static s32 seen = 0;
    driver = transcript_observer.current();
    seen = 0;
    fake_seam(transcript_observer, [](const TranscriptEntry& entry) {
        ++seen;
        return driver(entry);
    });
    TranscriptEntry wait;
    wait.kind = TRANSCRIPT_WAIT;
    EXPECT_EQ(transcript_note(wait), TRANSCRIPT_SKIP) << "the driver answers through the chain";
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(dialog_transcript().size(), 1u);
    fakes_restore(mark);
    EXPECT_FALSE(transcript_observed());
    EXPECT_TRUE(seams_away_from_default().empty());
}

// The draws of `n` sites from the generator seeded alike.
std::vector<s32> draws_at(const std::vector<const DrawSite*>& sites) {
    rt_srand(4321);
    rand_counter = RAND_COUNTER_START;
    std::vector<s32> out;
    for (const DrawSite* site : sites) out.push_back(random_draw(1000, *site));
    return out;
}

TEST(RandomSource, APinAnswersItsSiteAloneAndTheOtherSitesDrawAsTheGameDoes) {
    const std::vector<const DrawSite*> sites = {&DICE_DRAW, &SCRIPT_DRAW, &DICE_DRAW, &SCRIPT_DRAW};
    const std::vector<s32> game = draws_at(sites);
    rt_srand(4321);
    rand_counter = RAND_COUNTER_START;
    std::vector<s32> below;
    for (size_t i = 0; i < sites.size(); ++i) below.push_back(rand_below(1000));
    EXPECT_EQ(game, below) << "the source's default is rand_below, draw for draw";
    {
        const DrawPin pin(DICE_DRAW, [](s32 n) { return n - 1; });
        const std::vector<s32> pinned = draws_at(sites);
        // The dice draws answered by the pin; the script's draws are the generator's first two,
        // as the pinned draws no longer take numbers from it.
        EXPECT_EQ(pinned, (std::vector<s32>{999, below[0], 999, below[1]}));
        {
            const DrawPin later(DICE_DRAW, [](s32) { return 7; });
            EXPECT_EQ(random_draw(10, DICE_DRAW), 7) << "the latest pin of a site answers";
            const DrawPin script(SCRIPT_DRAW, [](s32) { return 5; });
            EXPECT_EQ(random_draw(10, SCRIPT_DRAW), 5);
        }
        EXPECT_EQ(random_draw(10, DICE_DRAW), 9) << "the earlier pin answers again";
    }
    EXPECT_EQ(draws_at(sites), game);
    EXPECT_TRUE(random_source.at_rest());
}

// Left standing on purpose when MORVANTA_LEAVE_A_FAKE is set: the test program's check after the
// test has to fail it by the seam's name. The next test runs it so in a program of its own.
TEST(SeamLeftStanding, ByATest) {
    if (std::getenv("MORVANTA_LEAVE_A_FAKE") == nullptr) GTEST_SKIP() << "run by the next test";
    static std::optional<FakeSeam<s32(s32)>> left;
    left.emplace(battle_run_seam, one);
}

TEST(SeamLeftStanding, FailsTheTestThatLeftItByTheSeamsName) {
    // The run's own shard, count file and report stay this program's.
    const std::string command =
        "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u MORVANTA_TEST_COUNTS -u GTEST_OUTPUT "
        "MORVANTA_LEAVE_A_FAKE=1 /proc/" +
        std::to_string(getpid()) + "/exe --gtest_filter=SeamLeftStanding.ByATest 2>&1";
    std::FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string out;
    std::array<char, 4096> chunk;
    while (const size_t n = std::fread(chunk.data(), 1, chunk.size(), run))
        out.append(chunk.data(), n);
    const int status = pclose(run);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("the seam battle_run_seam was left away from its default"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("[  FAILED  ] SeamLeftStanding.ByATest"), std::string::npos) << out;
}

} // namespace
