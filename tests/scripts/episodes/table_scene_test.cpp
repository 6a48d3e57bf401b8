// The episode on maps 93 and 180 on the objects its scene set-up makes: the line transcript of the
// three ways the choice opens, their fights, outcomes and affection, the arrival lines by fame and
// the four figures' answers.
#include "scripts/episodes/table_scene.h"

#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr s32 ZONE = TABLE_ZONE;
constexpr s32 AFFECTION = 50; // persons 11 and 33 before the episode

// Who says a line of the table, by speaker code as the scene's voices are written.
std::string spoken(const DialogueLine& l) {
    struct Box {
        s32 position, portrait;
    };
    // Indexed by the speaker code without a check, so a new code needs a new row at its own place.
    // Row 16 is a filler that keeps 17 in position: that code speaks in a bubble over the zone and
    // returns before the lookup.
    static constexpr Box BOXES[] = {{3, 1000}, {3, 1121}, {2, 1167}, {3, 1081}, {2, 1087},
                                    {2, 1071}, {2, 1078}, {3, 1055}, {3, 1089}, {0, 1009},
                                    {3, 1039}, {3, 1012}, {1, 1011}, {1, 1033}, {3, 1236},
                                    {0, 1001}, {-1, -1},  {2, 1018}};
    if (l.speaker == 16) return sh_bubble(ZONE, l.text);
    const Box& b = BOXES[l.speaker];
    return sh_box(b.position, b.portrait, l.text);
}
void add_table(Lines& out, s32 first, s32 last) {
    // Both ends are taken: 65 to 68 adds four lines.
    for (s32 i = first; i <= last; ++i) out.push_back(spoken(map93_lines[size_t(i)]));
}

std::vector<s32> encounters_fought() {
    std::vector<s32> out;
    // The seven characters of the prefix are cut off, and stoi stops at the first character after
    // the number, so whatever follows the encounter in the call is ignored.
    for (const std::string& c : sh_calls())
        if (c.rfind("battle ", 0) == 0) out.push_back(std::stoi(c.substr(7)));
    return out;
}

// The fixture holds the world just after the player comes onto map 93, with both affections at 50
// so that a gain or loss of 20 is read directly. SetUp makes a complete fresh world, and tests
// with several cases call it again between them.
class TableScene : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            world_put_map(b, 93, 2600, 2000, world_ground);
            world_put_map(b, 180, 640, 480, world_ground, 600);
        });
        sh_register_all();
        sh_new_player();
        const SceneDescriptor& d = scene_descriptor(SCENE_197);
        for (const SceneRows& part : d.objects)
            if (part.count != 0) world_rows_run(part.rows, part.count);
        change_map(93, 2350, 1730);
        player_record.affection[11] = AFFECTION;
        player_record.affection[33] = AFFECTION;
        world_state.field_active = 1;
        // Taken after the new player and the scene rows, so that the comparison at the end sees
        // what the episode itself changed.
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    std::vector<s32> before;
};

TEST_F(TableScene, TheChoiceSetsTheWayTheFightAndTheOutcome) {
    struct Case {
        s32 choice;
        Lines talk;
        s32 battle;
        s32 outcome;
        s32 affection_11, affection_33;
        bool pair_near_shown; // else the host stands at the start
    };
    const Lines opening{sh_box(3, 1000, 61136)};
    Lines first = opening, second = opening, third = opening;
    add_table(first, 0, 63);
    add_table(first, 65, 68);
    first.push_back(sh_box(3, 1236, 61080));
    add_table(first, 70, 73);
    first.push_back(sh_box(0, 1000, 61090));
    add_table(second, 0, 68);
    second.push_back(sh_box(3, 1236, 61080));
    add_table(second, 70, 73);
    second.push_back(sh_box(0, 1000, 61090));
    add_table(third, 0, 63);
    add_table(third, 76, 103);
    // Choice 1 moves 20 points of affection from person 11 to person 33, giving 30 and 70; choice
    // 2 does the reverse, and choice 0 leaves both at 50. The encounter number falls as the choice
    // rises, from 89 to 87.
    const Case cases[] = {
        {0, first, 89, TABLE_FIRST_WAY, AFFECTION, AFFECTION, true},
        {1, second, 88, TABLE_SECOND_WAY, AFFECTION - 20, AFFECTION + 20, true},
        {2, third, 87, TABLE_THIRD_WAY, AFFECTION + 20, AFFECTION - 20, false},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        if (!fresh) {
            // Playing the choice turns its zone off and closes the field, so each further case
            // needs a new world.
            TearDown();
            SetUp();
        }
        fresh = false;
        // The fight's result is not read: a loss goes the same way.
        sh_results("battle", {0});
        sh_answers({c.choice});
        sh_fire(ZONE, TRIG_STEP);

        EXPECT_EQ(sh_only(sh_lines(), {"say ", "say_at "}), c.talk);
        EXPECT_EQ(dialog_choice_kinds(), Lines{"plain"});
        EXPECT_EQ(encounters_fought(), std::vector<s32>{c.battle});
        EXPECT_EQ(player_record.story_flags[TABLE_OUTCOME_FLAG], c.outcome);
        expect_episode_outcome(197, before);
        EXPECT_EQ(world_state.field_active, 0);
        EXPECT_EQ(player_record.affection[11], c.affection_11);
        EXPECT_EQ(player_record.affection[33], c.affection_33);
        EXPECT_FALSE(active_nonzero(ZONE));
        EXPECT_EQ(active_nonzero(3076), c.pair_near_shown);
        EXPECT_EQ(active_nonzero(3077), c.pair_near_shown);
        // The talk ends back on map 93 without the shadow; on the third way the host waits at the
        // start in the place of the first pair.
        EXPECT_EQ(world_state.current_map, 93);
        EXPECT_EQ(active_nonzero(3067), !c.pair_near_shown);
        EXPECT_FALSE(active_nonzero(3069));
    }
}

TEST_F(TableScene, TheArrivalLinesDependOnFameAboveThreeHundred) {
    struct Case {
        s32 fame;
        Lines talk;
    };
    const Case cases[] = {
        {300,
         {sh_bubble(TABLE_ARRIVAL, 61140), sh_box(3, 1000, 61141),
          sh_bubble(TABLE_ARRIVAL, 61142)}},
        {301, {sh_bubble(TABLE_ARRIVAL, 61139)}},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fame);
        if (!fresh) {
            TearDown();
            SetUp();
        }
        fresh = false;
        player_record.fame = c.fame;
        // The arrival speaks on the fifth frame: four pass in silence, one more brings the lines.
        // It is then switched off, and ten further frames stay silent.
        sh_frames(4);
        EXPECT_TRUE(sh_talk_lines().empty());
        sh_frames(1);
        EXPECT_EQ(sh_talk_lines(), c.talk);
        EXPECT_FALSE(active_nonzero(TABLE_ARRIVAL));
        sh_clear_lines();
        sh_frames(10);
        EXPECT_TRUE(sh_talk_lines().empty());
    }
}

TEST_F(TableScene, EachPairOfFiguresAnswersItsLineFromCloseBy) {
    struct Case {
        s32 figure;
        s32 text;
    };
    for (const Case& c :
         {Case{3076, 61137}, Case{3077, 61137}, Case{3078, 61138}, Case{3079, 61138}}) {
        SCOPED_TRACE(c.figure);
        sh_clear_lines();
        EXPECT_EQ(sh_click(c.figure, {}, 40), Lines{sh_bubble(c.figure, c.text)});
        EXPECT_EQ(attr_get(c.figure, ATTR_TIMER), 10);
        // The last argument sets how far off the click is made: 40 gets the answer, 120 does not.
        // The check counts this one bubble instead of asking for an empty list, so other lines
        // from afar would not fail it.
        const Lines far = sh_click(c.figure, {}, 120);
        EXPECT_EQ(std::count(far.begin(), far.end(), sh_bubble(c.figure, c.text)), 0);
    }
}

TEST(TableScenePlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(table_scene_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
