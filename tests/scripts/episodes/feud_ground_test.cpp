// The episode on map 192 on the objects its scene set-up makes: the line transcript of each of the
// five ways through the table, the party in the line-ups of the three fights, the foes of each
// fight standing as it starts, the heals and the camera on the player's lines after the last
// fight.
#include "scripts/episodes/feud_ground.h"

#include "data/battle_tables.h"
#include "data/roster.h"
#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr s32 ZONE = FEUD_ZONE;
constexpr s32 MEMBER = 5; // in the party with 12 and 7; entries 1 and 3 are empty
constexpr std::array<s32, 5> PARTY{MEMBER, 0, 12, -1, 7};

// Who says a line of the table, by speaker code as the scene's voices are written.
std::string spoken(const DialogueLine& l) {
    switch (l.speaker) {
    case 0:
        return sh_box(3, 1000, l.text);
    case 1:
        return sh_box(2, 1121, l.text);
    case 2:
        return sh_box(2, 1120, l.text);
    case 3:
        return sh_box(3, 1167, l.text);
    case 4:
        return sh_box(3, 1165, l.text);
    case 8:
        return sh_box(1, 1169, l.text);
    case 10:
        return sh_box(1, 1081, l.text);
    case 11:
        return sh_box(0, 1086, l.text);
    case 14:
        return sh_bubble(ZONE, l.text);
    default:
        return "silent";
    }
}
void add_table(Lines& out, s32 first, s32 last) {
    for (s32 i = first; i <= last; ++i) out.push_back(spoken(map192_lines[i]));
}
void add(Lines& out, const Lines& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// What the scene says between the table's lines on each way.
const Lines AFTER_80 = {sh_box(2, 1165, 16659), sh_box(3, 1120, 16660), sh_box(2, 1238, 16650),
                        sh_box(3, 1000, 16651), sh_box(2, 1238, 16652)};
const Lines ASIDE = {sh_box(2, 1238, 16655), sh_box(3, 1000, 16662)};
const Lines TO_81 = {sh_box(2, 1238, 16656)};
const Lines AFTER_81 = {sh_box(2, 1238, 16658)};
const Lines AFTER_82 = {sh_box(2, 1163, 18177), sh_box(3, 1000, 18178), sh_box(2, 1163, 18179),
                        sh_box(3, 1000, 18180), sh_box(2, 1163, 18181), sh_box(3, 1000, 18182),
                        sh_box(2, 1163, 18183)};

std::vector<s32> encounters_fought() {
    std::vector<s32> out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle ", 0) == 0) out.push_back(std::stoi(c.substr(7)));
    return out;
}

class FeudGround : public ScriptTest {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            world_put_map(b, 101, 2400, 2000, world_ground);
            world_put_map(b, 192, 1600, 1600, world_ground, 600);
        });
        sh_register_all();
        sh_new_player();
        const SceneDescriptor& d = scene_descriptor(SCENE_135);
        for (const SceneRows& part : d.objects)
            if (part.count != 0) world_rows_run(part.rows, part.count);
        change_map(192, 1060, 1300);
        for (size_t p = 0; p < PARTY.size(); ++p) player_record.party[p] = PARTY[p];
        player_record.affection[167] = 50;
        player_record.affection[121] = 50;
        world_state.field_active = 1;
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    std::vector<s32> before;
};

TEST_F(FeudGround, EachWaySpeaksItsLinesAndEndsWithItsOutcome) {
    struct Case {
        const char* what;
        std::vector<s32> results;
        s32 choice;
        std::vector<s32> battles;
        s32 outcome;
        Lines talk;
        bool healed; // the member's hp, set to 1 in every battle, is healed at the end
    };
    Lines lost_80, aside, lost_81, lost_82, won;
    add_table(lost_80, 0, 10);
    aside = lost_80;
    add(aside, AFTER_80);
    lost_81 = aside;
    add(aside, ASIDE);
    add(lost_81, TO_81);
    lost_82 = lost_81;
    add(lost_82, AFTER_81);
    add_table(lost_82, 11, 13);
    won = lost_82;
    add(won, AFTER_82);
    add_table(won, 14, 37);
    const Case cases[] = {
        {"80 lost", {0}, -1, {80}, FEUD_LOST, lost_80, true},
        {"stood aside", {1}, 0, {80}, FEUD_STOOD_ASIDE, aside, true},
        {"81 lost", {1, 0}, 1, {80, 81}, FEUD_LOST, lost_81, false},
        {"82 lost", {2, 1, 0}, 1, {80, 81, 82}, FEUD_LOST, lost_82, false},
        {"both won", {1, 2, 1}, 1, {80, 81, 82}, FEUD_WON, won, false},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) {
            TearDown();
            SetUp();
        }
        fresh = false;
        const EncounterRecord e80 = encounters[80];
        for (const s32 r : c.results) sh_results("battle", {r});
        if (c.choice >= 0) sh_answers({c.choice});
        // Every fighter of the roster at full hit points before the first fight. The fights as the
        // battle leaves a win: every foe fallen, and nothing in the episode stands a foe up again,
        // so a foe who fell in one fight and stands in the next would start it fallen.
        for (RosterEntry& r : roster) r.hp = r.hp_max = 300;
        roster[MEMBER].hp_max = 900;
        std::vector<std::string> fallen;
        sh_on_call("battle", [&fallen] {
            roster[MEMBER].hp = 1;
            const std::vector<s32>& f = sh_battle_fighters().back();
            for (size_t i = ENCOUNTER_SIDE; i < f.size(); ++i) {
                if (f[i] < 0) continue;
                if (roster[f[i]].hp <= 0)
                    fallen.push_back("fight " + std::to_string(sh_battle_fighters().size()) +
                                     ": foe " + std::to_string(f[i]) + " at 0 hp");
                roster[f[i]].hp = 0;
            }
        });
        sh_fire(ZONE, TRIG_STEP);
        sh_on_call("battle", {});
        EXPECT_EQ(fallen, std::vector<std::string>{});

        EXPECT_EQ(sh_only(sh_lines(), {"say ", "say_at "}), c.talk);
        EXPECT_EQ(dialog_choice_kinds(), Lines(c.choice >= 0 ? 1 : 0, "plain"));
        EXPECT_EQ(encounters_fought(), c.battles);
        EXPECT_EQ(player_record.story_flags[FEUD_OUTCOME_FLAG], c.outcome);
        expect_episode_outcome(135, before);
        EXPECT_EQ(world_state.field_active, 0);
        EXPECT_EQ(roster[MEMBER].hp > 1, c.healed);
        EXPECT_EQ(player_record.affection[167], c.battles.size() > 1 || c.choice == 0 ? 30 : 50);
        EXPECT_EQ(player_record.affection[121], player_record.affection[167]);
        for (s32 obj = ZONE; obj <= 3053; ++obj) EXPECT_EQ(attr_get(obj, ATTR_ACTIVE), 0) << obj;

        // Every fight has the party from fighter 1 on; the fighters of empty entries stay.
        ASSERT_EQ(sh_battle_fighters().size(), c.battles.size());
        for (size_t k = 0; k < c.battles.size(); ++k) {
            const std::vector<s32>& f = sh_battle_fighters()[k];
            EXPECT_EQ(f[1], MEMBER);
            EXPECT_EQ(f[3], 12);
            EXPECT_EQ(f[5], 7);
            if (k == 0) {
                EXPECT_EQ(f[2], e80.fighter[2]);
                EXPECT_EQ(f[4], e80.fighter[4]);
            }
        }
        // The line-up written lasts.
        EXPECT_EQ(encounters[80].fighter[1], MEMBER);
    }
    // After the last fight the player's lines turn the camera to the hill, not to the player.
    EXPECT_EQ(world_state.camera_x, 700);
    EXPECT_EQ(world_state.camera_y, 100);
    EXPECT_EQ(attr_get(999, ATTR_MAP), 192);
    EXPECT_EQ(attr_get(999, ATTR_X), 927);
    EXPECT_EQ(attr_get(999, ATTR_ACTIVE), 0);
    EXPECT_EQ(obj_get_frame(3054), 1425);
}

TEST(FeudGroundPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(feud_ground_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
