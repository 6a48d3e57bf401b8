// The morning on the home map (calendar slot 221) as a player meets it: headless on the
// placeholder archive on a new game's world, by real input, with the real launcher, scene set-up,
// field loop, clock and scripts. The opening plays on the player's own timer and hands the player
// back to its own script: a click on the player opens the character screen, a click on its close
// tab ends it. The player walks to the sparring group and clicks its leader, takes the group's
// bout and wins both fights; the clock is then set once to 10:59, so that 11:00 cuts the morning
// short and the closing scene follows with battle 21 lost and battle 22 won. The launcher closes
// the turn, the set-up's meeting of its ten persons follows the loop, and the hub stands at the
// next turn. Only the battles answer through their seam.
#include "battle/battle.h"
#include "calendar/calendar_register.h"
#include "calendar/launchers.h"
#include "data/hub_block.h"
#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/game_run.h"
#include "game/hub.h"
#include "game/info_screen.h"
#include "game/inventory.h"
#include "game/player.h"
#include "platform/harness.h"
#include "scripts/episodes/morning.h"
#include "scripts/kit/kit.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/fakes.h"
#include "tests/support/map_walk.h"
#include "tests/support/scenario_game.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr s32 WATCHER = 4094; // a test object whose timer runs every frame on any map
constexpr s32 TURN = 65;
constexpr s32 LEADER = 19;
constexpr s32 PARTNERS[] = {14, 15, 16, 17};
constexpr s32 HOME_MEMBER = 18;
constexpr s32 GROUP_BOUT = 1; // the leader's question: fight now
constexpr s32 LOST_ENCOUNTER = 21;
constexpr s32 CLOSE_TAB_X = 565, CLOSE_TAB_Y = 60; // the character screen's close tab
constexpr s32 RECLICK_FRAMES = 60;                 // a click on the player not taken: again

enum class Step { Opening, ClickPlayer, ToLeader, Talked, Deadline };
Step step = Step::Opening;
MapWalk walker;
s32 player_event_first = -1; // the player's script at the watcher's first frame
s32 player_clicked_at = 0;   // watcher frames at the last click on the player
s32 watcher_frames = 0;
s32 screens = 0, screen_from_hub = -1, screen_running = 0;
s32 player_event_at_screen = -1;
s32 clock_sets = 0, hour_at_set = -1;
s32 last_seen_minutes = -1; // the clock at the watcher's last frame after the set
std::vector<s32> battles;

// Battle 21 is lost, every other one won.
s32 battle_scripted(s32 encounter) {
    battles.push_back(encounter);
    return encounter == LOST_ENCOUNTER ? 0 : 1;
}

// The real character screen, counted; its close tab is clicked once it is up.
void screen_watched(s32 from_hub) {
    ++screens;
    screen_from_hub = from_hub;
    player_event_at_screen = attr_get(0, ATTR_EVENT);
    dialog_timed_click(CLOSE_TAB_X, CLOSE_TAB_Y);
    info_screen(from_hub);
    screen_running = game_run.info_running;
}

void next(Step s) {
    step = s;
    walker.new_step();
}

void watch() {
    attr_set(WATCHER, ATTR_TIMER, 1);
    if (watcher_frames++ == 0) player_event_first = attr_get(0, ATTR_EVENT);
    switch (step) {
    case Step::Opening:
        // The opening runs inside the player's timer script; once it has handed the player
        // back, the player's own script answers a click.
        if (attr_get(0, ATTR_EVENT) == 0) next(Step::ClickPlayer);
        return;
    case Step::ClickPlayer:
        if (screens > 0) return next(Step::ToLeader);
        if (player_clicked_at == 0 || watcher_frames - player_clicked_at > RECLICK_FRAMES) {
            player_clicked_at = watcher_frames;
            world_click_map(attr_get(0, ATTR_X), attr_get(0, ATTR_Y) - 20);
        }
        return;
    case Step::ToLeader:
        walker.click_beside(LEADER);
        if (script_stage(LEADER) != 0) next(Step::Talked);
        return;
    case Step::Talked:
        // The leader's talk is over: the morning is cut short at 11:00.
        ++clock_sets;
        hour_at_set = world_state.hour;
        world_state.hour = 10;
        world_state.minute = 59;
        return next(Step::Deadline);
    case Step::Deadline:
        last_seen_minutes = world_state.hour * 60 + world_state.minute;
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
// The lines `wanted` appear in `lines` in this order (others may come between them); the first
// one missing is returned, or "".
std::string first_out_of_order(const std::vector<std::string>& lines,
                               const std::vector<std::string>& wanted) {
    auto at = lines.begin();
    for (const std::string& w : wanted) {
        at = std::find(at, lines.end(), w);
        if (at == lines.end()) return w;
        ++at;
    }
    return "";
}

class MorningScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        scenario_new_game(2 * 60 * 60 * 1000, 60000);
        calendar_register_all();
        game_run.hub_restart = -1; // the hub runs the turn's event, with no game loaded
        step = Step::Opening;
        walker.reset();
        player_clicked_at = watcher_frames = 0;
        player_event_first = -1;
        screens = screen_running = 0;
        screen_from_hub = player_event_at_screen = -1;
        clock_sets = 0;
        hour_at_set = -1;
        last_seen_minutes = -1;
        battles.clear();
        fake_seam(battle_run_seam, battle_scripted);
        fake_launch<screen_watched>(SCREEN_INFO);
    }
    void TearDown() override { scenario_end(); }
    HarnessTempDir dir;
};

TEST_F(MorningScenario, OpeningScreenSparringBoutsThenTheDeadlineAndTheClosingScene) {
    hub_block.calendar_turn = TURN;
    player_record.story_flags[8] = 0; // the earlier sparring event did not happen
    const s32 fame = player_record.fame, money = player_record.money;
    const s32 pool_entry = hub_block.encounter_pool_b[MORNING_POOL_B_ENTRY].on;
    for (const s32 person : scene_meet_persons) ASSERT_EQ(acquaint_has(person), 0) << person;
    const std::vector<s32> before = episode_outcomes_now();
    dialog_answers({GROUP_BOUT});
    const s32 watcher = world_script(watch);
    world_place_object(WATCHER, 10, 0, 0, 0, watcher, 0);
    world_arm_timer(WATCHER, 1, true);

    calendar_event_221();

    EXPECT_EQ(dialog_answers_left(), 0u);
    ASSERT_EQ(step, Step::Deadline) << "the morning stopped at step " << int(step);
    // The opening ran on the player itself, then handed it back to its own script.
    EXPECT_EQ(player_event_first, 1000);
    // The character screen, opened from the map by the player's own script and closed again.
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(screen_from_hub, 0);
    EXPECT_EQ(player_event_at_screen, 0);
    EXPECT_EQ(screen_running, 0);
    // The bouts, then at 11:00 the closing scene: 21 lost, so 22, then 29; no fight on map 41.
    EXPECT_EQ(clock_sets, 1);
    EXPECT_LT(hour_at_set, MORNING_DEADLINE_HOUR);
    // The morning ends in the frame that reaches 11:00: the watcher sees no later minute.
    EXPECT_EQ(last_seen_minutes, MORNING_DEADLINE_HOUR * 60);
    EXPECT_EQ(battles, (std::vector<s32>{14, 15, 21, 22, 29}));
    EXPECT_EQ(player_record.fame - fame, 1 + 3 + 7);
    EXPECT_EQ(player_record.money, money);
    EXPECT_EQ(script_stage(LEADER), 2);
    for (const s32 p : PARTNERS) EXPECT_EQ(script_stage(p), 2) << p;
    EXPECT_EQ(script_stage(HOME_MEMBER), 0);
    EXPECT_EQ(attr_get(MORNING_CLOCK, ATTR_ACTIVE), 0);
    EXPECT_EQ(hub_block.encounter_pool_b[MORNING_POOL_B_ENTRY].on, pool_entry);
    expect_episode_outcome(221, before);

    const std::vector<std::string> lines = dialog_lines();
    EXPECT_EQ(first_out_of_order(lines,
                                 {
                                     "hub_say 1 -1 40 13506",          // the launcher's intro
                                     "hub_say 1 0 30 13511",           // its last line
                                     "say 2 1000 13524",               // the opening
                                     "say 2 1000 13536",               // its last line
                                     "say 0 1081 13540",               // the leader
                                     "choose 3 1000 13541 13542 -> 1", // the bout taken
                                     "say_at 14 13563",                // the group's line
                                     "say 0 1081 13545",               // 14 won
                                     "say 0 1081 13549",               // 15 won
                                     "say 0 1000 13704",               // 11:00
                                     "say 0 1000 13705",               // its second
                                     "change_map 10 1435 1134",        // back on map 10
                                     "say 1 1000 13706",               // the deadline's lines
                                     "say 3 1203 59902",               // person 55 not met yet
                                     "say 0 1077 59920",               // the gathering
                                     "say 1 1233 59962",               // 21 lost
                                     "say 1 1233 59970",               // 22 won
                                     "say 0 1077 59971",               // before 29
                                     "say 0 1077 59990",               // said after a won 22
                                     "say 3 1203 59972",               // the episode's last
                                     "hub_say 1 30 40 59992", // the launcher's closing lines
                                     "hub_say 1 30 40 59993", // their last
                                 }),
              "");
    for (const s32 text : {13682, 13691, 59900, 59965})
        EXPECT_FALSE(any_ends_with(lines, text)) << text;
    EXPECT_FALSE(said(lines, "say_at 14 13564")) << "the group's bout was won";
    EXPECT_EQ(dialog_choice_kinds(), std::vector<std::string>{"plain"}) << "the leader's choice";

    // The turn closed, back in the hub, the game saved by the set-up in slot 0 and by the
    // launcher in slot 2, and the ten persons met after the loop (person 55 was still unmet in
    // the closing scene).
    EXPECT_EQ(hub_block.calendar_turn, TURN + 1);
    EXPECT_EQ(player_record.area, AREA_HUB);
    EXPECT_EQ(world_state.field_active, 0);
    EXPECT_FALSE(slot_file(0).empty());
    EXPECT_FALSE(slot_file(2).empty());
    for (const s32 person : scene_meet_persons) EXPECT_EQ(acquaint_has(person), 1) << person;
}

} // namespace
