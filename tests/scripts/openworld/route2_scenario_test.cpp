// Route 2 as a player meets it, from the end of the calendar to its ending: headless on the
// placeholder archive, by real input, with the real calendar end, route start, field loop, clock,
// day end and scripts. The farewell's route offer is answered by clicks; on map 252 the player
// walks through the door south of the start onto the travel map, where the ambush strikes (its
// draws scripted); the clock is set once to 14:59 of day 15, so that the day end plays the
// decisive scene, and once to 14:59 of day 30, so that the next day end plays the ending in
// waves. Battles answer through their seam: every one is won, and those of the waves fell the
// fighters they are given. The caption is clicked away and the game ends with exit code 99.
#include "battle/battle.h"
#include "calendar/calendar_end.h"
#include "calendar/calendar_register.h"
#include "calendar/launchers.h"
#include "data/battle_tables.h"
#include "data/hub_block.h"
#include "data/roster.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/open_world.h"
#include "game/player.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/day_end.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/fakes.h"
#include "tests/support/map_walk.h"
#include "tests/support/scenario_game.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr s32 WATCHER = 4094; // a test object whose timer runs every frame on any map
constexpr s32 START_MAP = 252;
constexpr s32 DOOR_SOUTH = 624; // map 252's way onto the travel map
constexpr s32 AMBUSH_ENCOUNTER = 153, DECISIVE_ENCOUNTER = 132, WAVES_ENCOUNTER = 149;
constexpr s32 FIRST_FOE_SLOT = 6;
// The fighters that a won ambush never marks as gone.
constexpr s32 KEEPERS[] = {1,  2,  3,  4,  36, 55,  37,  38,  39,  77,  78,  71,  81,
                           86, 87, 89, 91, 93, 120, 121, 150, 152, 162, 165, 166, 167};

enum class Step { ToDoor, Travel, DayFifteen, DayThirty };
Step step = Step::ToDoor;
MapWalk walker;
bool ambush_wanted = false;
s32 area_on_travel = -1, rate_on_travel = -1;
std::vector<s32> battles;
std::vector<s32> ambushers;
std::vector<s32> presence_after_ambush;
std::vector<s32> party_on_day21;

bool keeper(s32 id) {
    return std::find(std::begin(KEEPERS), std::end(KEEPERS), id) != std::end(KEEPERS);
}

// Every battle is won; the waves' battles fell every fighter of the other side.
s32 battle_won(s32 encounter) {
    battles.push_back(encounter);
    const EncounterRecord& e = encounters[encounter];
    if (encounter == AMBUSH_ENCOUNTER)
        for (s32 k = FIRST_FOE_SLOT; k < LINEUP_FIGHTERS; ++k)
            if (e.fighter[k] >= 0) ambushers.push_back(e.fighter[k]);
    if (encounter == WAVES_ENCOUNTER)
        for (s32 k = FIRST_FOE_SLOT; k < LINEUP_FIGHTERS; ++k)
            if (e.fighter[k] >= 0) roster[e.fighter[k]].hp = 0;
    return 1;
}

// The ambush's chance of 1 in 200 comes up while the test wants it; its other draws take the
// last candidate left, so the band reaches past the keepers at the head of the list.
s32 draw(s32 n) {
    if (n == 200) return ambush_wanted ? 7 : 0;
    return n - 1;
}

void set_clock(s32 day) {
    world_state.day = day;
    world_state.hour = 14;
    world_state.minute = 59;
}

void watch() {
    attr_set(WATCHER, ATTR_TIMER, 1);
    switch (step) {
    case Step::ToDoor:
        if (world_state.current_map != TRAVEL_MAP) return walker.through_door(DOOR_SOUTH);
        ambush_wanted = true;
        step = Step::Travel;
        return;
    case Step::Travel:
        // The clock object has run on the travel map by now.
        area_on_travel = player_record.area;
        rate_on_travel = world_state.frames_per_minute;
        if (std::find(battles.begin(), battles.end(), AMBUSH_ENCOUNTER) == battles.end()) return;
        ambush_wanted = false;
        for (s32 id : ambushers) presence_after_ambush.push_back(roster[id].presence);
        set_clock(15);
        step = Step::DayFifteen;
        return;
    case Step::DayFifteen:
        if (world_state.day != 21) return;
        party_on_day21.assign(std::begin(player_record.party), std::end(player_record.party));
        set_clock(30);
        keep_pressing(10); // the ending's caption waits for a press
        step = Step::DayThirty;
        return;
    case Step::DayThirty:
        return;
    }
}

// The route start's field loop, with the test's watcher placed on the built world.
void field_loop_watched() {
    const s32 watcher = world_script(watch);
    world_place_object(WATCHER, START_MAP, 0, 0, 0, watcher, 0);
    world_arm_timer(WATCHER, 1, true);
    field_loop();
}

class Route2Scenario : public ::testing::Test {
  protected:
    void SetUp() override {
        scenario_new_game(4 * 60 * 60 * 1000, 20000);
        calendar_register_all();
        step = Step::ToDoor;
        walker.reset();
        ambush_wanted = false;
        area_on_travel = rate_on_travel = -1;
        battles.clear();
        ambushers.clear();
        presence_after_ambush.clear();
        party_on_day21.clear();
        fake_seam(battle_run_seam, battle_won);
        pin_draws(SCRIPT_DRAW, draw);
        fake_seam(open_world_field_loop_seam, field_loop_watched);
    }
    void TearDown() override {
        stop_pressing();
        scenario_end();
    }
    HarnessTempDir dir;
};

TEST_F(Route2Scenario, FromTheCalendarsEndThroughTheAmbushAndTheDecisiveSceneToTheEnding) {
    player_record.story_flags[94] = 1; // the mark that offers the second route
    player_record.chivalry = 0;
    dialog_answers({1, 0}); // the offer taken, and kept at the last question

    const ShEnd end = sh_expect_end([] { calendar_event_159(); });

    ASSERT_TRUE(end.ended) << "stopped at step " << int(step);
    EXPECT_EQ(player_record.story_flags[STORY_ROUTE], 2);
    // On the travel map the area is the travel map's and the clock runs five times faster.
    EXPECT_EQ(area_on_travel, AREA_TRAVEL);
    EXPECT_EQ(rate_on_travel, TRAVEL_FRAMES_PER_MINUTE);
    // The ambush: its band is beaten, and those of it who are not keepers are gone.
    ASSERT_FALSE(ambushers.empty());
    ASSERT_EQ(presence_after_ambush.size(), ambushers.size());
    bool some_gone = false;
    for (size_t i = 0; i < ambushers.size(); ++i) {
        SCOPED_TRACE(ambushers[i]);
        if (keeper(ambushers[i])) {
            EXPECT_NE(presence_after_ambush[i], 0);
        } else {
            EXPECT_EQ(presence_after_ambush[i], 0);
            some_gone = true;
        }
    }
    EXPECT_TRUE(some_gone) << "the band held someone who is not a keeper";
    // The day end of day 15 played the decisive scene: day 21, and 112 instead of 207.
    ASSERT_FALSE(party_on_day21.empty()) << "day 21 never came";
    EXPECT_NE(std::find(party_on_day21.begin(), party_on_day21.end(), 112), party_on_day21.end());
    EXPECT_EQ(std::find(party_on_day21.begin(), party_on_day21.end(), 207), party_on_day21.end());
    EXPECT_NE(std::find(battles.begin(), battles.end(), DECISIVE_ENCOUNTER), battles.end());
    // The ending: the waves, then the three single fights, and the hand-over.
    EXPECT_NE(std::find(battles.begin(), battles.end(), WAVES_ENCOUNTER), battles.end());
    const std::vector<s32> last_three(battles.end() - 3, battles.end());
    EXPECT_EQ(last_three, (std::vector<s32>{150, 151, 152}));
    EXPECT_EQ(end.exit_code, 99);
    EXPECT_TRUE(end.hand_over);
}

} // namespace
