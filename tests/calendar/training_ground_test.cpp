// The training ground of place 1.6: its opener in pool B and the three trainings, each playing
// the real timed action game headless (lost by standing still, won by clicking back every track
// that comes near its end), with the training aftermath replaced by a fake.
#include "calendar/calendar_run.h"
#include "calendar/frame.h"
#include "calendar/timed_action_game.h"
#include "calendar/training_ground.h"
#include "engine/math.h"
#include "game/growth.h"
#include "game/player.h"
#include "game/titles.h"
#include "platform/harness.h"
#include "tests/calendar/cal_checks.h"
#include "tests/calendar/text_runs.h"
#include "tests/support/calendar_fixture.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The flags handed to the fake aftermath, in call order. Tests that play several games clear it
// before each one, so its size tells whether that game alone led to the aftermath.
std::vector<s32> aftermath_calls;
void fake_aftermath(s32 flag) {
    aftermath_calls.push_back(flag);
}
// Pins the game's own draws to 0, so its clocks run alike in each game. The handler's draws come
// from the separate queue that draws() fills.
s32 lowest_draw(s32) {
    return 0;
}

// Runs each handler with the real game inside it. run_slot returns only once the game is over, so
// the player's part is done by the present callback, which reads the live game state and queues
// clicks.
class TrainingGroundTest : public CalendarHandlerTest {
  protected:
    HarnessConfig harness_settings() const override {
        HarnessConfig c;
        c.present_step_ms = 40; // fewer frames for the same seventy seconds of play
        // Twenty minutes, since one test may play seven games in a row, each of them lasting a
        // minute or more when won.
        c.budget_ms = 20 * 60 * 1000;
        return c;
    }
    void SetUp() override {
        CalendarHandlerTest::SetUp();
        aftermath_calls.clear();
        fake_launch<fake_aftermath>(SCREEN_TRAINING_AFTERMATH);
        pin_draws(TIMED_ACTION_DRAW, lowest_draw);
        // Plays each game: standing still, or clicking back every track two positions in; then
        // the continue marker.
        harness_on_present([this](const u16*, u64) {
            const TimedActionState& s = calendar_run.timed_action_state;
            // Nothing to play before a game's first frame.
            if (s.frames == 0 && s.state == 0) return;
            if (s.state == 0) {
                // A running game makes the callback ready to click the continue marker again;
                // without this only the first game of a test would be continued.
                continued_ = false;
                // One click at a time: until the queued one is taken the positions are stale, and
                // a second click would aim at a track already thrown back.
                if (!win || harness_pending_input() != 0) return;
                for (s32 t = 0; t < TIMED_TRACKS; ++t) {
                    const s32 k = s.pos[t];
                    // Position 0 is left alone, and the upper bound keeps out a track at its end,
                    // which has no rectangle to index.
                    if (k >= 1 && k < TIMED_POSITIONS) {
                        const TimedRect& r = TIMED_RECTS[t][k];
                        harness_click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
                        return;
                    }
                }
            } else if (!continued_ && harness_pending_input() == 0) {
                continued_ = true;
                harness_click(609, 449);
            }
        });
    }
    void TearDown() override {
        // The callback holds this fixture's pointer, so it must go before the fixture does.
        harness_on_present(nullptr);
        CalendarHandlerTest::TearDown();
    }
    static s32 on(s32 k) { return hub_block.place_events[1][6][k].on; }
    // Skill 15 is compared by itself first so that a wrong growth shows its numbers; the byte
    // comparison then catches a change anywhere else in the record.
    static void expect_record(const PlayerRecord& want) {
        EXPECT_EQ(player_record.skill[15], want.skill[15]);
        EXPECT_EQ(player_record.skill_exp[15], want.skill_exp[15]);
        EXPECT_EQ(std::memcmp(&player_record, &want, sizeof want), 0) << "another field changed";
    }

    // Read on each frame, so it must be set before run_slot.
    bool win = false;

  private:
    bool continued_ = false;
};

} // namespace

TEST_F(TrainingGroundTest, OpenerLeadsFromTheCourseToTheTrainingGround) {
    hub_block.encounter_pool_b[3] = {98, 1};
    const size_t m = mark();
    run_slot(98);
    EXPECT_EQ(texts_from(m), text_runs({55790, -55814}));
    const std::vector<std::string> lines = lines_from(m);
    EXPECT_EQ(lines[1], "sound 686 1");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hub_travel"), 2);
    EXPECT_EQ(hub_block.scene_backdrop, 60423);
    EXPECT_EQ(player_record.affection[164], 50);
    // The opener switches off its own pool entry, then opens the first training and the hub
    // button.
    EXPECT_EQ(hub_block.encounter_pool_b[3].on, 0);
    EXPECT_EQ(on(0), 1);
    EXPECT_EQ(hub_block.hub_third_avail[6][1], 1);
}

TEST_F(TrainingGroundTest, FirstTrainingGrowsOnAWinAndEndsInTheAftermathOnALoss) {
    // Growth is a flat 200 on a win and nothing on a loss, unlike the repeating training, which
    // would give 250 and 50 at the same level 1 and pace 1.
    const struct {
        bool win;
        std::vector<s32> texts;
        s32 growth;
        size_t aftermaths;
    } cases[] = {
        {true, text_join({text_runs({55820, -55827}), text_runs({55830, -55833})}), 200, 0},
        {false, text_join({text_runs({55820, -55827}), text_runs({55840, -55844})}), 0, 1},
    };
    for (const auto& c : cases) {
        // The previous case left entry 0 off and entry 1 on.
        hub_block.place_events[1][6][0].on = 1;
        hub_block.place_events[1][6][1].on = 0;
        player_record.skill[0] = 33;
        player_record.skill[15] = 20;
        win = c.win;
        aftermath_calls.clear();
        // Worked out before the run, from the skills just set, because the handler changes the
        // same record.
        const PlayerRecord want = record_after([&] { skill_gain(15, c.growth); });
        const size_t m = mark();
        run_slot(99);
        EXPECT_EQ(texts_from(m), c.texts);
        expect_record(want);
        // Count and value: a loss expects one call with flag 1, a win an empty list.
        EXPECT_EQ(aftermath_calls, std::vector<s32>(c.aftermaths, 1));
        const TimedActionState& s = calendar_run.timed_action_state;
        EXPECT_EQ(s.level, 1);
        EXPECT_EQ(s.pace, 1);
        // The game's skill is skill 0 (33 here), not the trained skill 15.
        EXPECT_EQ(s.skill, 33);
        // Won or lost, the first training gives way to the repeating one.
        EXPECT_EQ(on(0), 0);
        EXPECT_EQ(on(1), 1);
        EXPECT_EQ(hub_block.scene_backdrop, 60421);
    }
}

TEST_F(TrainingGroundTest, RepeatingTrainingTakesItsSettingsFromSkill15) {
    struct Case {
        s32 skill15;
        std::initializer_list<s32> draws;
        bool win;
        s32 line, level, pace;
        bool done; // skill 15 at 95 afterwards: entry 2 opens
    };
    const Case cases[] = {
        {29, {2}, false, 55847, 1, 1, false},    {30, {0}, false, 55845, 1, 2, false},
        {49, {4}, false, 55849, 1, 3, false},    {50, {1, 0}, true, 55851, 2, 1, false},
        {79, {0, 2}, false, 55850, 2, 3, false}, {80, {3, 1}, false, 55858, 3, 3, false},
        {95, {4, 0}, false, 55859, 3, 2, true},
    };
    for (const Case& c : cases) {
        hub_block.place_events[1][6][1].on = 1;
        hub_block.place_events[1][6][2].on = 0;
        player_record.skill[15] = c.skill15;
        // Experience left by the case before would add to this one's growth.
        player_record.skill_exp[15] = 0;
        draws(c.draws);
        win = c.win;
        aftermath_calls.clear();
        // The won case, level 2 at pace 1, grows by 200 * 2 + 50 * 1 = 450; a loss at level 3
        // still grows by 150.
        const PlayerRecord want = record_after(
            [&] { skill_gain(15, c.win ? 200 * c.level + 50 * c.pace : 50 * c.level); });
        const size_t m = mark();
        run_slot(100);
        const std::vector<s32> outcome =
            c.win ? text_runs({55864, -55867}) : text_runs({55840, -55844});
        EXPECT_EQ(texts_from(m), text_join({{c.line}, outcome})) << c.skill15;
        expect_record(want);
        EXPECT_EQ(calendar_run.timed_action_state.level, c.level) << c.skill15;
        EXPECT_EQ(calendar_run.timed_action_state.pace, c.pace) << c.skill15;
        EXPECT_EQ(aftermath_calls.size(), c.win ? 0u : 1u);
        // The entry stays on, so the training can be repeated, until skill 15 reaches 95.
        EXPECT_EQ(on(1), c.done ? 0 : 1) << c.skill15;
        EXPECT_EQ(on(2), c.done ? 1 : 0) << c.skill15;
        EXPECT_EQ(draws_left(), 0u);
    }
}

TEST_F(TrainingGroundTest, FinalTestClosesThePlaceWhenWon) {
    // A loss leaves the entry and the hub button on for another try; a win switches both off.
    const struct {
        bool win;
        std::vector<s32> texts;
        s32 growth;
        s32 own_after, button_after;
    } cases[] = {
        {false, text_join({text_runs({55880, -55883}), text_runs({55840, -55844})}), 0, 1, 1},
        {true, text_join({text_runs({55880, -55883}), text_runs({55884, -55895})}), 10000, 0, 0},
    };
    for (const auto& c : cases) {
        hub_block.place_events[1][6][2].on = 1;
        hub_block.hub_third_avail[6][1] = 1;
        player_record.skill[15] = 96;
        player_record.skill[0] = 0;
        win = c.win;
        aftermath_calls.clear();
        // The title check follows the gain because it must see the grown skill.
        const PlayerRecord want = record_after([&] {
            skill_gain(15, c.growth);
            title_award_check(15);
        });
        // Marked after the expected record is built, so that title lines shown while building it
        // are not counted.
        const size_t m = mark();
        run_slot(101);
        // A won test at skill 15 of 100 may also award a title: its lines come after.
        const std::vector<s32> texts = texts_from(m);
        // Stops here if texts are short, as the prefix taken below would run past the end.
        ASSERT_GE(texts.size(), c.texts.size());
        EXPECT_EQ(std::vector<s32>(texts.begin(), texts.begin() + long(c.texts.size())), c.texts);
        if (c.win) {
            const std::vector<std::string> lines = lines_from(m);
            const auto last = std::find(lines.begin(), lines.end(), "hub_say 0 0 -1 55895");
            ASSERT_NE(last, lines.end());
            // The journey comes directly before the closing line.
            EXPECT_EQ(*(last - 1), "hub_travel");
        }
        expect_record(want);
        EXPECT_EQ(calendar_run.timed_action_state.level, 4);
        EXPECT_EQ(calendar_run.timed_action_state.pace, 3);
        EXPECT_EQ(aftermath_calls.size(), c.win ? 0u : 1u);
        EXPECT_EQ(on(2), c.own_after);
        EXPECT_EQ(hub_block.hub_third_avail[6][1], c.button_after);
    }
}
