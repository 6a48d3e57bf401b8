// The quiz-maze contest (calendar slot 192) as a player meets it: headless on the placeholder
// archive on a new game's world, by real input, with the real launcher, scene set-up, field loop
// and scripts. The player walks up to the host and clicks him; in the quiz room he clicks the
// question post, reads the door the question names on the placeholder archive and walks through a
// door: the first time the
// wrong one, so that five right answers in the penalty room bring him back with a point, then the
// right one until the eighth point. The line-up and the final follow with every bout won through
// the battle seam, the prize is chosen by a click, person 163 visits, and the launcher closes the
// turn and saves slot 2.
#include "battle/battle.h"
#include "calendar/calendar_register.h"
#include "calendar/launchers.h"
#include "data/hub_block.h"
#include "engine/text.h"
#include "engine/transcript.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/game_run.h"
#include "game/hub.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/save.h"
#include "platform/harness.h"
#include "scripts/episodes/quiz_maze.h"
#include "scripts/scripts_run.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/fakes.h"
#include "tests/support/map_walk.h"
#include "tests/support/object_active.h"
#include "tests/support/scenario_game.h"
#include "tests/support/world_harness.h"
#include "tools/text_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr s32 WATCHER = 4094; // a test object whose timer runs every frame on any map
constexpr s32 TURN = 75;
constexpr s32 QUIZ_POST = 2050, PENALTY_POST = 2051;
// The doors of each room by the answer they stand for: the right-hand door is answer 0.
constexpr s32 QUIZ_DOORS[2] = {2052, 2053};
constexpr s32 PENALTY_DOORS[2] = {2054, 2055};
constexpr s32 PRIZE_CHOICE = 3; // item 1468, once

enum class Step { ToHost, ClickPost, ToDoor, Left };
Step step = Step::ToHost;
MapWalk walker;
s32 door_taken = -1;
std::vector<s32> doors; // every door walked through, in order
s32 quiz_posts_clicked = 0, penalty_posts_clicked = 0;
s32 last_maze_minutes = 0; // the contest clock at the last field frame in the rooms
std::vector<s32> battles;

s32 battle_won(s32 encounter) {
    battles.push_back(encounter);
    return 1;
}

void next(Step s) {
    step = s;
    walker.new_step();
}

// The door the question in the post's bubble names, as the screen shows its text: 0 the
// right-hand door, 1 the left-hand; -1 when it names neither or both.
s32 door_named() {
    const std::vector<TranscriptEntry>& seen = dialog_transcript();
    const auto asked = std::find_if(seen.rbegin(), seen.rend(), [](const TranscriptEntry& e) {
        return e.kind == TRANSCRIPT_SAY_AT;
    });
    if (asked == seen.rend()) return -1;
    std::string shown = text_expand(asked->text[0]);
    for (char& c : shown)
        if (u8(c) >= 0x80) c = char(u8(c) ^ TEXT_KEY);
    const bool right_hand = shown.find(TEXT_QUIZ_DOOR[0]) != std::string::npos;
    const bool left_hand = shown.find(TEXT_QUIZ_DOOR[1]) != std::string::npos;
    return right_hand == left_hand ? -1 : left_hand ? 1 : 0;
}

void watch() {
    attr_set(WATCHER, ATTR_TIMER, 1);
    const s32 map = world_state.current_map;
    const bool in_maze = map == QUIZ_MAP_ROOM || map == QUIZ_MAP_PENALTY;
    if (in_maze) last_maze_minutes = world_state.hour * 60 + world_state.minute;
    const s32 post = map == QUIZ_MAP_PENALTY ? PENALTY_POST : QUIZ_POST;
    switch (step) {
    case Step::ToHost:
        if (map == QUIZ_MAP_ROOM) return next(Step::ClickPost);
        walker.click_beside(QUIZ_HOST_OBJ);
        return;
    case Step::ClickPost:
        if (!in_maze) return next(Step::Left);
        walker.click_beside(post);
        if (!active(post)) {
            // The post has spoken its question and opened the doors.
            (post == QUIZ_POST ? quiz_posts_clicked : penalty_posts_clicked)++;
            const bool first = doors.empty();
            const s32 named = door_named();
            EXPECT_EQ(named, scripts_run.quiz_answer) << "the question names the wrong door";
            // The very first answer goes through the other door on purpose.
            const s32 side = first ? 1 - named : named;
            door_taken = (post == QUIZ_POST ? QUIZ_DOORS : PENALTY_DOORS)[side != 0 ? 1 : 0];
            doors.push_back(door_taken);
            next(Step::ToDoor);
        }
        return;
    case Step::ToDoor:
        // The door's closing steps light the posts again.
        if (!in_maze) return next(Step::Left);
        if (active(post)) return next(Step::ClickPost);
        walker.through_door(door_taken);
        return;
    case Step::Left: // the maze left by another way than its last door
        return;
    }
}

bool said(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
bool any_ends_with(const std::vector<std::string>& lines, s32 text) {
    const std::string id = " " + std::to_string(text);
    return std::any_of(lines.begin(), lines.end(),
                       [&id](const std::string& l) { return l.ends_with(id); });
}

class QuizMazeScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        scenario_new_game(2 * 60 * 60 * 1000, 60000);
        calendar_register_all();
        game_run.hub_restart = -1; // the hub runs the turn's event, with no game loaded
        step = Step::ToHost;
        walker.reset();
        door_taken = -1;
        doors.clear();
        quiz_posts_clicked = penalty_posts_clicked = 0;
        last_maze_minutes = 0;
        battles.clear();
        fake_seam(battle_run_seam, battle_won);
    }
    void TearDown() override { scenario_end(); }
    HarnessTempDir dir;
};

TEST_F(QuizMazeScenario, ContestOneWrongDoorFivePenaltyAnswersEightPointsFinalAndPrize) {
    hub_block.calendar_turn = TURN;
    player_record.affection[205] = 80; // enough to be taken along at once, without a test fight
    const s32 item_before = inv_has_count(1468, 1);
    const std::vector<s32> before = episode_outcomes_now();
    dialog_answers({PRIZE_CHOICE});
    const s32 watcher = world_script(watch);
    world_place_object(WATCHER, QUIZ_MAP_GROUND, 0, 0, 0, watcher, 0);
    world_arm_timer(WATCHER, 1, true);

    calendar_event_192();

    EXPECT_EQ(dialog_answers_left(), 0u);
    EXPECT_EQ(dialog_choice_kinds(), std::vector<std::string>{"plain"}) << "the prize";
    // One wrong door, five right answers in the penalty room, seven more points in the quiz room.
    EXPECT_EQ(quiz_posts_clicked, 8);
    EXPECT_EQ(penalty_posts_clicked, 5);
    ASSERT_EQ(doors.size(), 13u) << "the contest stopped at step " << int(step);
    EXPECT_EQ(std::count_if(doors.begin(), doors.begin() + 6,
                            [](s32 d) { return d == PENALTY_DOORS[0] || d == PENALTY_DOORS[1]; }),
              5);
    EXPECT_EQ(scripts_run.quiz_score, QUIZ_POINTS);
    EXPECT_EQ(scripts_run.quiz_room, QUIZ_IN_QUIZ_ROOM);
    // The final: every bout in encounter 40, as many as the place after the maze asks for.
    const s32 place = quiz_place_for(last_maze_minutes);
    ASSERT_LT(place, QUIZ_PLACES) << "too slow: " << last_maze_minutes << " minutes";
    EXPECT_EQ(battles, std::vector<s32>(size_t(place == QUIZ_PLACES - 1 ? place : place + 1),
                                        QUIZ_ENCOUNTER))
        << "place " << place;
    EXPECT_EQ(player_record.story_flags[QUIZ_OUTCOME_FLAG], QUIZ_WON);
    EXPECT_EQ(inv_has_count(1468, item_before + 1), 1) << "the prize chosen";
    expect_episode_outcome(192, before);

    const std::vector<std::string> lines = dialog_lines();
    EXPECT_TRUE(said(lines, "change_map 242 165 384") || said(lines, "change_map 242 485 388"));
    EXPECT_TRUE(said(lines, "sound 513 1")) << "the wrong door's sound";
    EXPECT_TRUE(any_ends_with(lines, 14031 + place)) << "the host names the place";
    EXPECT_TRUE(any_ends_with(lines, 14070 + PRIZE_CHOICE));
    EXPECT_TRUE(said(lines, "say 0 1163 18116")) << "person 163 visits";
    EXPECT_TRUE(said(lines, "say 1 1000 18127"));
    EXPECT_FALSE(any_ends_with(lines, 14009)) << "closing time never came";
    // The launcher's success lines, three turns, back in the hub, the outcome saved in slot 2.
    for (s32 t = 14027; t <= 14029; ++t) EXPECT_TRUE(any_ends_with(lines, t)) << t;
    EXPECT_FALSE(any_ends_with(lines, 14023)) << "no failure line";
    EXPECT_EQ(hub_block.calendar_turn, TURN + 3);
    EXPECT_EQ(player_record.area, AREA_HUB);
    EXPECT_EQ(saved_story_flag(slot_file(2), QUIZ_OUTCOME_FLAG), QUIZ_WON);
}

} // namespace
