// The calendar's last episode into route 3 as a player meets it: headless on the placeholder
// archive on a new game's world, by real input, with the real launcher, scene set-up, field loop,
// route start and scripts. At turn 233, with the band's offer standing, the player walks up map
// 94 past person 71's greeting onto the first gate and takes the deal by a click; through the
// portal onto map 95 he crosses it by a few fixed corners (the patrols within reach fight him),
// goes on over maps 96 and 97 to map 8 and steps on its zone; back over map 97 onto map 96 the
// deal's finale plays. The launcher's route-3 lines follow, the route's start puts the player on
// map 9, the story's timer plays it, its eleven fights are won and the last caption is clicked
// away: the game ends with exit code 99 and the hand-over. Only the battles answer through their
// seam.
#include "battle/battle.h"
#include "calendar/calendar_register.h"
#include "calendar/launchers.h"
#include "data/battle_tables.h"
#include "data/hub_block.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/game_run.h"
#include "game/hub.h"
#include "game/open_world.h"
#include "game/player.h"
#include "scripts/episodes/patrols.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/openworld/route3_story.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/fakes.h"
#include "tests/support/map_walk.h"
#include "tests/support/scenario_game.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr s32 WATCHER = 4094; // a test object whose timer runs every frame on any map
constexpr s32 TURN = 233;
constexpr s32 TAKE_DEAL = 0;
constexpr s32 GATE_X = 434, GATE_Y = 196;
constexpr s32 PORTAL_94_TO_95 = 3128, PORTAL_95_TO_96 = 3130, PORTAL_96_TO_97 = 3132;
constexpr s32 PORTAL_97_TO_8 = 3134, PORTAL_8_TO_97 = 3135, PORTAL_97_TO_96 = 3133;
constexpr s32 MAP8_ZONE_X = 170, MAP8_ZONE_Y = 484;
constexpr s32 PATROL_COUNT = PATROLS_LAST - PATROLS_FIRST + 1;
// The corners of the way over map 95 before its portal: past the patrols 3733, 3742 and 3739,
// far from the others.
constexpr MapPoint CROSSING[] = {{820, 1450}, {820, 300}};
constexpr s32 PATROL_ENCOUNTER = 85, DEAL_FINALE_ENCOUNTER = 83;
constexpr s32 ROUTE3_MAP = 9, ROUTE3_AREA = 20, ROUTE3_COMPANION = 237;

enum class Step { ToGate, To95, Cross95, To97, To8, Map8Zone, Back97, Back96, Done };
Step step = Step::ToGate;
MapWalk walker;
size_t corner = 0;
std::array<s32, PATROL_COUNT> nearest{}; // each patrol's least distance to the player on map 95
std::vector<s32> battles;
std::vector<s32> first_foes; // the first opponent of each fight of the route's encounter
s32 map_at_start = -1, area_at_start = -1;
std::vector<s32> party_at_start;

s32 battle_won(s32 encounter) {
    battles.push_back(encounter);
    if (encounter == ROUTE3_ENCOUNTER)
        first_foes.push_back(encounters[encounter].fighter[LINEUP_FOE_FIRST]);
    return 1;
}

void next(Step s) {
    step = s;
    walker.new_step();
}

void watch() {
    attr_set(WATCHER, ATTR_TIMER, 1);
    const s32 map = world_state.current_map;
    if (map == 95)
        for (s32 k = 0; k < PATROL_COUNT; ++k)
            nearest[size_t(k)] = std::min(nearest[size_t(k)], obj_distance(0, PATROLS_FIRST + k));
    switch (step) {
    case Step::ToGate:
        if (script_stage(PATROLS_GATE) == GATE_DEAL) return next(Step::To95);
        walker.toward(GATE_X, GATE_Y, 4);
        return;
    case Step::To95:
        if (map == 95) return next(Step::Cross95);
        return walker.through_door(PORTAL_94_TO_95);
    case Step::Cross95:
        if (map == 96) return next(Step::To97);
        if (corner < std::size(CROSSING)) {
            if (walker.toward(CROSSING[corner].x, CROSSING[corner].y)) ++corner;
            return;
        }
        return walker.through_door(PORTAL_95_TO_96);
    case Step::To97:
        if (map == 97) return next(Step::To8);
        return walker.through_door(PORTAL_96_TO_97);
    case Step::To8:
        if (map == 8) return next(Step::Map8Zone);
        return walker.through_door(PORTAL_97_TO_8);
    case Step::Map8Zone:
        if (script_stage(PATROLS_MAP8_ZONE) == MAP8_SCENE_PLAYED) return next(Step::Back97);
        walker.toward(MAP8_ZONE_X, MAP8_ZONE_Y, 4);
        return;
    case Step::Back97:
        if (map == 97) return next(Step::Back96);
        return walker.through_door(PORTAL_8_TO_97);
    case Step::Back96:
        if (map == 96) return next(Step::Done);
        return walker.through_door(PORTAL_97_TO_96);
    case Step::Done: // the deal's finale plays on map 96
        return;
    }
}

// The route's start hands over to the field loop with the player made: what it made is noted,
// and from here on the player keeps pressing, for the closing caption that waits for a press.
void field_loop_noted() {
    map_at_start = world_state.current_map;
    area_at_start = player_record.area;
    party_at_start.assign(std::begin(player_record.party), std::end(player_record.party));
    keep_pressing(10);
    field_loop();
}

bool any_ends_with(const std::vector<std::string>& lines, s32 text) {
    const std::string id = " " + std::to_string(text);
    return std::any_of(lines.begin(), lines.end(),
                       [&id](const std::string& l) { return l.ends_with(id); });
}
// The texts `wanted` end lines of `lines` in this order (others may come between them); the
// first one missing is returned, or 0.
s32 first_out_of_order(const std::vector<std::string>& lines, const std::vector<s32>& wanted) {
    auto at = lines.begin();
    for (const s32 w : wanted) {
        const std::string id = " " + std::to_string(w);
        at = std::find_if(at, lines.end(), [&id](const std::string& l) { return l.ends_with(id); });
        if (at == lines.end()) return w;
        ++at;
    }
    return 0;
}

class Route3Scenario : public ::testing::Test {
  protected:
    void SetUp() override {
        scenario_new_game(4 * 60 * 60 * 1000, 60000);
        calendar_register_all();
        game_run.hub_restart = -1; // the hub runs the turn's event, with no game loaded
        step = Step::ToGate;
        walker.reset();
        corner = 0;
        nearest.fill(1 << 30);
        battles.clear();
        first_foes.clear();
        map_at_start = area_at_start = -1;
        party_at_start.clear();
        fake_seam(battle_run_seam, battle_won);
        fake_seam(open_world_field_loop_seam, field_loop_noted);
    }
    void TearDown() override {
        stop_pressing();
        scenario_end();
    }
    HarnessTempDir dir;
};

TEST_F(Route3Scenario, TheDealOverMaps95And8ThenRouteThreeToItsEnding) {
    hub_block.calendar_turn = TURN;
    player_record.story_flags[PATROLS_DEAL_OFFER_FLAG] = 1;
    dialog_answers({TAKE_DEAL});
    const s32 watcher = world_script(watch);
    world_place_object(WATCHER, 94, 0, 0, 0, watcher, 0);
    world_arm_timer(WATCHER, 1, true);

    const ShEnd end = sh_expect_end([] { calendar_event_198(); });

    ASSERT_TRUE(end.ended) << "stopped at step " << int(step);
    EXPECT_EQ(dialog_answers_left(), 0u);
    EXPECT_EQ(step, Step::Done);
    EXPECT_EQ(script_stage(PATROLS_GATE), GATE_DEAL);
    EXPECT_EQ(player_record.story_flags[PATROLS_OUTCOME_FLAG], PATROLS_DEAL_DONE);
    EXPECT_EQ(player_record.story_flags[STORY_ROUTE], 3);

    // Map 95: every patrol that came within reach fought once, and no other.
    std::vector<s32> in_reach, fought;
    for (s32 k = 0; k < PATROL_COUNT; ++k) {
        if (nearest[size_t(k)] < PATROL_REACH) in_reach.push_back(PATROLS_FIRST + k);
        if (attr_get(PATROLS_FIRST + k, ATTR_VAR_B) == 1) fought.push_back(PATROLS_FIRST + k);
    }
    EXPECT_EQ(fought, in_reach);
    EXPECT_EQ(in_reach, (std::vector<s32>{3733, 3739, 3742})) << "the crossing's corners";

    // The battles: the patrols', the deal's finale, then the route's eleven in their order.
    std::vector<s32> want(in_reach.size(), PATROL_ENCOUNTER);
    want.push_back(DEAL_FINALE_ENCOUNTER);
    want.insert(want.end(), ROUTE3_LINEUPS, ROUTE3_ENCOUNTER);
    EXPECT_EQ(battles, want);
    std::vector<s32> want_foes;
    for (const s32 n : {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10})
        want_foes.push_back(route3_foes[size_t(n)][0]);
    EXPECT_EQ(first_foes, want_foes);

    // The route's start: map 9, its area, person 237 in the party.
    EXPECT_EQ(map_at_start, ROUTE3_MAP);
    EXPECT_EQ(area_at_start, ROUTE3_AREA);
    EXPECT_NE(std::find(party_at_start.begin(), party_at_start.end(), ROUTE3_COMPANION),
              party_at_start.end());

    const std::vector<std::string> lines = dialog_lines();
    EXPECT_EQ(first_out_of_order(lines,
                                 {
                                     61940, // person 71's greeting
                                     61966, // the band's offer
                                     61970, // the deal taken
                                     61978, // its last line
                                     61980, // the warning on map 95
                                     61985, // a patrol
                                     61990, // the scene on map 8
                                     61996, // its last line
                                     61997, // the deal's finale
                                     62022, // its last line
                                     62030, // the launcher's route-3 lines
                                     62099, // their last
                                     26920, // the story on map 9
                                     26989, // its last spoken line
                                 }),
              0);
    EXPECT_FALSE(any_ends_with(lines, 62110)) << "the deal was not refused";
    EXPECT_FALSE(any_ends_with(lines, 62174)) << "the calendar does not go on";
    EXPECT_GT(presses_made(), 0u);
    EXPECT_EQ(end.exit_code, 99);
    EXPECT_TRUE(end.hand_over);
}

} // namespace
