// The episode on maps 94 to 97 and 8 on the objects its scene set-up makes: the deal path from
// the greeting to the deal's finale, the fight path to the fight's finale, the clicks on the band
// by the path, and a replay from the episode's first save in the same run.
#include "scripts/episodes/patrols.h"

#include "data/hub_block.h"
#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/dashboard.h"
#include "game/player.h"
#include "game/save.h"
#include "game/scenes.h"
#include "game/world_rows.h"
#include "scripts/scripts_run.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr s32 FIGURE_A = 3727, FIGURE_B = 3728;
constexpr s32 P71 = PATROLS_PERSON_71;
constexpr s32 GATE = PATROLS_GATE;
constexpr s32 BAND_A = 3731, BAND_B = 3732, BAND_C = 3750;
constexpr s32 MAP8_FIGURE = 3757;
constexpr s32 CALENDAR_SLOT = 198;

std::vector<s32> encounters_fought() {
    std::vector<s32> out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle ", 0) == 0) out.push_back(std::stoi(c.substr(7)));
    return out;
}

long said(const Lines& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

// The player on a map at a place (the map entered when it is not the current one).
void at(s32 map, s32 x, s32 y) {
    if (world_state.current_map != map) change_map(map, x, y);
    attr_set(0, ATTR_X, x);
    attr_set(0, ATTR_Y, y);
}

class Patrols : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            world_put_map(b, 94, 720, 720, ground, 600);
            world_put_map(b, 95, 2400, 1700, ground, 620);
            world_put_map(b, 96, 1280, 860, ground, 700);
            world_put_map(b, 97, 640, 480, ground, 720);
            world_put_map(b, 8, 640, 640, ground, 730);
            world_put_map(b, 9, 720, 760, ground, 740);
        });
        sh_register_all();
        sh_new_player();
        const SceneDescriptor& d = scene_descriptor(SCENE_198);
        for (const SceneRows& part : d.objects)
            if (part.count != 0) world_rows_run(part.rows, part.count);
        change_map(94, 265, 638);
        world_state.field_active = 1;
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    // The gate stepped on with the band's offer (flag 92) and the answer to it; the lines are the
    // gate's. The band's offer is a plain `choose`.
    static void gate(s32 offer, const std::vector<s32>& answers = {}) {
        player_record.story_flags[PATROLS_DEAL_OFFER_FLAG] = offer;
        sh_clear_lines();
        for (const s32 a : answers) sh_answers({a});
        at(94, 434, 196);
        sh_fire(GATE, TRIG_STEP);
        EXPECT_EQ(dialog_choice_kinds(), Lines(answers.size(), "plain"));
    }
    std::vector<s32> before;
};

TEST_F(Patrols, TheDealLeadsOverMaps95And8ToTheDealsFinale) {
    // The greeting plays once, as soon as the player is up at y 632; a click later says one line.
    at(94, 300, 640);
    sh_fire(P71, TRIG_TIMER);
    EXPECT_EQ(sh_talk_lines(), Lines{});
    at(94, 300, 632);
    sh_fire(P71, TRIG_TIMER);
    Lines greeting;
    for (s32 t = 61940; t <= 61947; ++t)
        greeting.push_back(t % 2 == 0 ? sh_box(2, 1000, t) : sh_box(1, 1071, t));
    EXPECT_EQ(sh_talk_lines(), greeting);
    EXPECT_EQ(scripts_run.ep94_greeting_done, 1);
    sh_clear_lines();
    sh_fire(P71, TRIG_TIMER);
    EXPECT_EQ(sh_talk_lines(), Lines{});
    EXPECT_EQ(sh_click(P71), Lines{sh_box(1, 1071, 61947)});

    // The deal at the gate.
    gate(1, {0});
    EXPECT_EQ(encounters_fought(), std::vector<s32>{});
    EXPECT_EQ(script_stage(GATE), GATE_DEAL);
    for (const s32 obj : {GATE, BAND_A, BAND_B}) EXPECT_FALSE(active_nonzero(obj)) << obj;
    Lines lines = sh_talk_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), sh_bubble(2, 61950));
    EXPECT_EQ(lines.back(), sh_box(1, 1237, 61978));

    // Held north of y 407 on map 94, every time.
    struct Hold {
        s32 y;
        bool held;
    };
    for (const Hold h : {Hold{450, true}, Hold{420, true}, Hold{406, false}}) {
        SCOPED_TRACE(h.y);
        sh_clear_lines();
        at(94, 300, h.y);
        sh_fire(P71, TRIG_TIMER);
        EXPECT_EQ(sh_talk_lines(), h.held ? Lines{sh_box(1, 1234, 61957)} : Lines{});
        EXPECT_EQ(attr_get(0, ATTR_Y), h.held ? h.y - 30 : h.y);
    }

    // Map 96 before the scene on map 8: nothing plays.
    sh_clear_lines();
    at(96, 900, 700);
    sh_fire(P71, TRIG_TIMER);
    sh_fire(PATROLS_FIRST, TRIG_TIMER);
    EXPECT_EQ(sh_talk_lines(), Lines{});
    EXPECT_EQ(world_state.field_active, 1);

    // Map 95: the warning once; each patrol within reach fights once, a lost fight adds a line.
    sh_clear_lines();
    sh_battle_results({0, 1});
    at(95, 722 + 100, 1450); // 100 px from the first patrol
    sh_frames(3);
    at(95, 1282 + 60, 1607); // 60 px from the second
    sh_frames(3);
    EXPECT_EQ(encounters_fought(), (std::vector<s32>{85, 85}));
    lines = sh_talk_lines();
    EXPECT_EQ(said(lines, sh_box(2, 1000, 61980)), 1);
    EXPECT_EQ(said(lines, sh_box(1, 1237, 61981)), 1);
    EXPECT_EQ(said(lines, sh_bubble(PATROLS_FIRST, 61985)), 1);
    EXPECT_EQ(said(lines, sh_bubble(PATROLS_FIRST + 1, 61985)), 1);
    EXPECT_EQ(said(lines, sh_box(1, 1237, 61986)), 1) << "only the lost fight";
    for (const s32 obj : {PATROLS_FIRST, PATROLS_FIRST + 1}) {
        EXPECT_EQ(attr_get(obj, ATTR_VAR_B), 1) << obj;
        EXPECT_EQ(obj_get_frame(obj), 7005) << obj;
    }
    EXPECT_EQ(attr_get(PATROLS_LAST, ATTR_VAR_B), 0);

    // The scene on map 8.
    sh_clear_lines();
    at(8, 170, 484);
    sh_fire(PATROLS_MAP8_ZONE, TRIG_STEP);
    EXPECT_EQ(script_stage(PATROLS_MAP8_ZONE), MAP8_SCENE_PLAYED);
    for (const s32 obj : {PATROLS_MAP8_ZONE, BAND_A, BAND_B})
        EXPECT_FALSE(active_nonzero(obj)) << obj;
    EXPECT_EQ(obj_get_frame(MAP8_FIGURE), 7090);
    EXPECT_EQ(sh_talk_lines(),
              (Lines{sh_box(2, 1237, 61990), sh_box(2, 1234, 61991), sh_box(2, 1231, 61992),
                     sh_box(2, 1231, 61993), sh_box(2, 1237, 61994), sh_box(2, 1231, 61995),
                     sh_box(2, 1234, 61996)}));

    // Back on map 96 the deal's finale plays at once; battle 83's loss goes on as a win.
    sh_clear_lines();
    sh_clear_calls();
    sh_battle_results({0});
    at(96, 300, 800);
    sh_fire(P71, TRIG_TIMER);
    EXPECT_EQ(encounters_fought(), std::vector<s32>{83});
    EXPECT_EQ(player_record.story_flags[PATROLS_OUTCOME_FLAG], PATROLS_DEAL_DONE);
    expect_episode_outcome(CALENDAR_SLOT, before);
    EXPECT_EQ(world_state.field_active, 0);
    EXPECT_EQ(world_state.current_map, 9);
    EXPECT_EQ(script_stage(P71), PERSON_71_ON_MAP_96);
    EXPECT_EQ(attr_get(BAND_C, ATTR_MAP), 9);
    EXPECT_EQ(obj_get_frame(BAND_C), -64836);
    for (s32 obj = 3751; obj <= 3755; ++obj) EXPECT_TRUE(active_nonzero(obj)) << obj;
    lines = sh_talk_lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), sh_box(2, 1001, 61997));
    EXPECT_EQ(lines.back(), sh_box(2, 1000, 62022));
    EXPECT_EQ(said(lines, sh_box(2, 1234, 62013)), 1);
}

TEST_F(Patrols, TheFightEndsInTheFightsFinaleOnMap96) {
    struct Case {
        const char* what;
        s32 offer;
        std::vector<s32> answers;
        s32 result; // battle 84's, which changes nothing
        Lines before_fight;
    };
    const Case cases[] = {
        {"no offer", 0, {}, 0, {sh_box(1, 1000, 62110)}},
        {"the deal refused", 1, {1}, 1, {sh_box(2, 1000, 62110), sh_box(1, 1237, 62111)}},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) {
            TearDown();
            SetUp();
        }
        fresh = false;
        sh_battle_results({c.result});
        gate(c.offer, c.answers);
        EXPECT_EQ(encounters_fought(), std::vector<s32>{84});
        EXPECT_EQ(script_stage(GATE), GATE_FIGHT);
        for (const s32 obj : {GATE, P71, FIGURE_A, FIGURE_B, BAND_A, BAND_B})
            EXPECT_FALSE(active_nonzero(obj)) << obj;
        Lines lines = sh_talk_lines();
        const auto fight = std::find(lines.begin(), lines.end(), c.before_fight.front());
        ASSERT_NE(fight, lines.end());
        EXPECT_EQ(Lines(fight, fight + long(c.before_fight.size())), c.before_fight);
        EXPECT_EQ(lines.back(), sh_box(1, 1071, 62114));

        // The patrols lie beaten and the band gathers on map 96; short of x 713 nothing plays.
        sh_clear_lines();
        at(96, 713, 700);
        sh_frames(5); // past the patrols' first countdown
        EXPECT_EQ(sh_talk_lines(), Lines{});
        EXPECT_EQ(obj_get_frame(PATROLS_LAST), 7005);
        for (const s32 obj : {FIGURE_A, FIGURE_B}) {
            EXPECT_TRUE(active_nonzero(obj)) << obj;
            EXPECT_EQ(attr_get(obj, ATTR_MAP), 96) << obj;
            EXPECT_EQ(obj_get_frame(obj), 7000) << obj;
        }
        for (const s32 obj : {BAND_A, BAND_B, BAND_C, 3751, 3755})
            EXPECT_TRUE(active_nonzero(obj)) << obj;
        EXPECT_EQ(script_stage(P71), PERSON_71_ON_MAP_96);

        // Past x 713 one patrol plays the finale; the others of the pass stay silent.
        at(96, 714, 700);
        sh_frames(2);
        EXPECT_EQ(encounters_fought(), (std::vector<s32>{84, 86}));
        EXPECT_EQ(player_record.story_flags[PATROLS_OUTCOME_FLAG], PATROLS_FIGHT_DONE);
        expect_episode_outcome(CALENDAR_SLOT, before);
        EXPECT_EQ(world_state.field_active, 0);
        lines = sh_talk_lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), sh_box(1, 1071, 62120));
        EXPECT_EQ(said(lines, sh_box(1, 1231, 62101)), 1);
        EXPECT_EQ(said(lines, sh_box(2, 1000, 62150)), 1);
        EXPECT_EQ(lines.back(), sh_box(1, 1001, 62161));
    }
}

TEST_F(Patrols, ClicksOnTheBandSayByThePath) {
    struct Case {
        s32 obj;
        s32 path;
        s32 fought; // the patrol's ATTR_VAR_B
        Lines lines;
    };
    const s32 p = PATROLS_FIRST;
    const Case cases[] = {
        {FIGURE_A, GATE_BEFORE, 0, {sh_bubble(FIGURE_A, 61956)}},
        {FIGURE_B, GATE_DEAL, 0, {sh_bubble(FIGURE_B, 61947)}},
        {FIGURE_A, GATE_FIGHT, 0, {sh_bubble(FIGURE_A, 62013)}},
        {p, GATE_DEAL, 0, {}},
        {p, GATE_DEAL, 1, {sh_bubble(p, 62013)}},
        {p, GATE_FIGHT, 0, {sh_bubble(p, 62013)}},
        {p, GATE_FIGHT, 1, {sh_bubble(p, 62013), sh_bubble(p, 62013)}},
    };
    at(94, 100, 100); // off the patrols' map and off map 96
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.obj << " path " << c.path << " fought " << c.fought);
        script_set_stage(GATE, c.path);
        attr_set(c.obj, ATTR_VAR_B, c.fought);
        sh_clear_lines();
        sh_fire(c.obj, TRIG_CLICK);
        EXPECT_EQ(sh_talk_lines(), c.lines);
    }
    EXPECT_EQ(encounters_fought(), std::vector<s32>{});
}

// The guards of the run outlive a load: the greeting stays played, and the fight's finale, which
// no other script can replace on that path, plays again.
TEST_F(Patrols, AReplayFromTheFirstSaveReachesTheFightsFinaleAgain) {
    // The episode's first save, taken as the launcher takes it: at turn 233 of the calendar.
    sh_turn(233);
    hub_block.scene_backdrop = DASH_BACKDROP_FIRST;
    world_state.month = 10;
    world_state.day = 1;
    world_state.hour = 9;
    ASSERT_EQ(save_game(0), 1);
    at(94, 300, 600);
    sh_fire(P71, TRIG_TIMER);
    EXPECT_EQ(scripts_run.ep94_greeting_done, 1);
    for (s32 round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) {
            ASSERT_EQ(load_game(0), 1);
            world_state.field_active = 1;
            EXPECT_EQ(player_record.story_flags[PATROLS_OUTCOME_FLAG], 0);
            EXPECT_EQ(scripts_run.ep94_finale_done, 1);
            sh_clear_lines();
            at(94, 300, 600);
            sh_fire(P71, TRIG_TIMER);
            EXPECT_EQ(said(sh_talk_lines(), sh_box(2, 1000, 61940)), 0) << "greeted once a run";
        }
        sh_clear_calls();
        sh_clear_lines();
        gate(0);
        at(96, 900, 700);
        sh_frames(5);
        EXPECT_EQ(encounters_fought(), (std::vector<s32>{84, 86}));
        EXPECT_EQ(player_record.story_flags[PATROLS_OUTCOME_FLAG], PATROLS_FIGHT_DONE);
        EXPECT_EQ(world_state.field_active, 0);
        EXPECT_EQ(said(sh_talk_lines(), sh_box(1, 1001, 62161)), 1);
    }
}

TEST(PatrolsPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(patrols_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
