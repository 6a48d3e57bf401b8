// The script harness's own checks: what fails every script test that breaks a rule of the game.
#include "engine/mssw.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ScriptHarness = ScriptTest;

// An effect played with loop count 0 would sound for ever and keep its id from sounding again.
TEST_F(ScriptHarness, AnEffectPlayedOtherThanOnceFailsTheTest) {
    for (const s32 loops : {0, 2, -1}) {
        SCOPED_TRACE(loops);
        sh_clear_lines();
        EXPECT_NONFATAL_FAILURE(mssw_play_sound(513, loops), "played with loop count");
        // The transcript still holds it, as the driver recorded it.
        EXPECT_EQ(sh_lines(), std::vector<std::string>{"sound 513 " + std::to_string(loops)});
    }
    sh_clear_lines();
    mssw_play_sound(513, 1);
    EXPECT_EQ(sh_lines(), std::vector<std::string>{"sound 513 1"});
}

} // namespace
