// The morning episode of map 10 on the script harness, with the episode's objects made by the real
// scene set-up: the opening's hand-back to the player's own script, the sparring group by the
// earlier event's result, the chain of person 143 and the exchanges, the guessing table, and the
// two ways into the closing scene (the fight on map 41, or the clock at 11:00).
#include "scripts/episodes/morning.h"

#include "data/battle_tables.h"
#include "data/hub_block.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/scenes.h"
#include "scripts/frame_lists.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/fakes.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The event number passed to expect_episode_outcome, matching the set-up scene_play_221 that
// reset() runs.
constexpr s32 LAUNCHER = 221;
constexpr s32 PARTNERS[] = {14, 15, 16, 17};
constexpr s32 HOME_MEMBER = 18, LEADER = 19;
// Object numbers, not person numbers: person 156 is object 2004, while the text boxes name the
// same speaker 1156. Stages and attributes go by the object, expected lines by the speaker.
constexpr s32 P146 = 2002, P156 = 2004, P143 = 2005, SPOT_23 = 2006, SPOT_42 = 2007;
constexpr s32 P144 = MORNING_GUESS, ZONE_41 = 2009, P131 = 2010;

// Counts whole lines that match exactly, so a test can demand that a line was said once, or not at
// all.
s32 count(const Lines& lines, const std::string& line) {
    return s32(std::count(lines.begin(), lines.end(), line));
}
// Rebuilds the battles from the harness's call log, in the order they were fought: the seven
// characters of "battle " are cut off and the rest read as a number, so "battle 14" gives 14. The
// log runs on until it is cleared, so a test that compares several cases has to call reset()
// between them.
std::vector<s32> encounters_fought() {
    std::vector<s32> out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle ", 0) == 0) out.push_back(std::stoi(c.substr(7)));
    return out;
}
// The four stages in the order of PARTNERS, so one comparison with four equal values shows that
// the whole group moved together.
std::vector<s32> partner_stages() {
    std::vector<s32> out;
    for (const s32 p : PARTNERS) out.push_back(script_stage(p));
    return out;
}

// Stands in for the field loop during set-up, so that scene_play_221 creates the episode's objects
// and returns without playing the morning.
void no_field_loop() {}

// Each test starts from the episode's set-up with the opening still pending. Tests fire the
// triggers themselves, and call reset() again when they run through several cases.
class Morning : public ScriptTest {
  protected:
    // Builds small maps for the places the episode visits, registers the scripts and then runs the
    // first reset().
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            world_put_map(b, 10, 2800, 2200, ground, 1000);
            world_put_map(b, 41, 2400, 1400, ground, 1200);
            // Gives each of the small maps its own number, 20 apart: map 16 gets 1300, map 22 gets
            // 1320, and so on up to 1420 for map 53.
            s32 zone = 1300;
            for (const s32 map : {16, 22, 23, 24, 42, 52, 53}) {
                world_put_map(b, map, 640, 480, ground, zone);
                zone += 20;
            }
        });
        sh_register_all();
        reset();
    }
    // A new game's player and every object cleared, then the episode's set-up; the opening has
    // not played (its timer is pending), the player stands on map 10 at 9:00.
    void reset() {
        // The order matters: player and objects are cleared before the set-up fills them, and the
        // clock, flags, snapshot and logs are put right after it, so that nothing the set-up did
        // is taken for an effect of the test.
        sh_new_player();
        for (auto& o : object_table) std::memset(&o, 0, sizeof o);
        world_state.field_active = 0;
        // Map 299 is none of the maps built in SetUp, so the player's place on map 10 afterwards
        // comes from the set-up and not from an earlier case.
        world_state.current_map = 299;
        {
            // The inner braces limit the fake's lifetime to the set-up call.
            const FakeSeam no_loop(scene_field_loop_seam, no_field_loop);
            scene_play_221();
        }
        sh_clock(9, 0, 0);
        // Set by hand because no loop is running. Tests read it as the sign of the episode's end:
        // it stays 1 while the morning goes on and is 0 after the closing scene.
        world_state.field_active = 1;
        // All entries start at 0, so a 1 in the morning's entry can only come from the script
        // under test.
        for (auto& e : hub_block.encounter_pool_b) e.on = 0;
        // Taken after the set-up, so the outcome check compares against the state in which the
        // morning begins.
        before = episode_outcomes_now();
        sh_clear_lines();
        sh_clear_calls();
    }
    // The player on obj's map beside it, then a click with the answers. Every choice of the
    // episode is a plain `choose`: each answered choice is checked for it.
    static Lines click(s32 obj, const std::vector<s32>& answers = {}) {
        // The map is changed only when the object is elsewhere; the object's own coordinates are
        // the arrival point.
        if (world_state.current_map != attr_get(obj, ATTR_MAP))
            change_map(attr_get(obj, ATTR_MAP), attr_get(obj, ATTR_X), attr_get(obj, ATTR_Y));
        for (const s32 a : answers) sh_answers({a});
        const Lines lines = sh_click(obj);
        // One "plain" is expected per answer. With no answers the list must be empty, so a choice
        // that a test did not expect fails here too.
        EXPECT_EQ(dialog_choice_kinds(), Lines(answers.size(), "plain"));
        return lines;
    }
    // The outcomes as they stood at the last reset(), for expect_episode_outcome.
    std::vector<s32> before;
};

// ---- The opening -------------------------------------------------------------------------------

TEST_F(Morning, TheOpeningHandsThePlayerBackToItsOwnScriptAndStartsTheClock) {
    // Until the opening has played, the player object carries script 1000 in place of its own
    // script 0, and the morning's clock is not yet running.
    EXPECT_EQ(attr_get(0, ATTR_EVENT), 1000);
    EXPECT_FALSE(active_nonzero(MORNING_CLOCK));
    sh_fire(0, TRIG_TIMER);
    const Lines lines = sh_talk_lines();
    // Stops the test here if nothing was said, since front() and back() on an empty vector are
    // undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), sh_box(2, 1000, 13524));
    EXPECT_EQ(lines.back(), sh_box(2, 1000, 13536));
    EXPECT_EQ(attr_get(0, ATTR_EVENT), 0);
    // With the timer off the opening cannot start a second time, and with the click flag on the
    // player can be clicked again.
    EXPECT_EQ(attr_get(0, ATTR_TIMER_ON), 0);
    EXPECT_EQ(attr_get(0, ATTR_CLICK), 1);
    EXPECT_FALSE(active_nonzero(2000));
    EXPECT_FALSE(active_nonzero(2001));
    EXPECT_FALSE(active_nonzero(P146));
    EXPECT_TRUE(active_nonzero(MORNING_CLOCK));
    EXPECT_EQ(world_state.field_active, 1);
    // A click on the player now reaches the player's own script: the character screen.
    sh_clear_calls();
    // The log was cleared just before, so the single entry expected must come from this click.
    sh_fire(0, TRIG_CLICK);
    EXPECT_EQ(sh_calls(), Lines{"info_screen 0"});
}

// ---- The sparring group ------------------------------------------------------------------------

TEST_F(Morning, TheSparringGroupMeetsThePlayerByTheEarlierEventsResult) {
    // One meeting with the group: story flag 8 and the object clicked go in, with the answers and
    // battle results to feed; the battles, the stages reached and the fame gained are expected
    // back.
    struct Case {
        const char* what;
        s32 flag;
        s32 clicked; // the leader or a partner at stage 1
        std::vector<s32> answers, results;
        std::vector<s32> fought;
        s32 partners, leader, home_member, fame;
    };
    // Fame shows which bouts counted. From the leader, winning only 14 gives 1 and winning both
    // gives 4, so 15 adds 3. Started from a partner, the same two wins give 3 in total. With flag
    // 1 only 15 is fought, again for 3, and with flag 2 or 5 there is no bout and the home
    // member's stage rises to 1.
    const Case cases[] = {
        {"no event, later", 0, LEADER, {0}, {}, {}, 0, 1, 0, 0},
        {"no event, both won", 0, LEADER, {1}, {1, 1}, {14, 15}, 2, 2, 0, 4},
        {"no event, the leader lost", 0, LEADER, {1}, {1, 0}, {14, 15}, 2, 3, 0, 1},
        {"no event, the group lost", 0, LEADER, {1}, {0}, {14}, 3, 4, 0, 0},
        {"no event, from a partner", 0, PARTNERS[2], {}, {1, 1}, {14, 15}, 2, 2, 0, 3},
        {"event 1, won", 1, LEADER, {}, {1}, {15}, 2, 5, 0, 3},
        {"event 1, lost", 1, LEADER, {}, {0}, {15}, 3, 6, 0, 0},
        {"event 1, from a partner", 1, PARTNERS[0], {}, {0}, {15}, 3, 6, 0, 0},
        {"event 2, no bout", 2, LEADER, {}, {}, {}, 2, 7, 1, 0},
        {"event 5, from a partner", 5, PARTNERS[1], {}, {}, {}, 2, 7, 1, 0},
    };
    // SetUp has already run reset(), so only the second and later cases need another.
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) reset();
        fresh = false;
        player_record.story_flags[8] = c.flag;
        // A partner is clicked with the whole group at stage 1, the state these rows of the table
        // describe.
        if (c.clicked != LEADER)
            for (const s32 p : PARTNERS) script_set_stage(p, 1);
        const s32 fame = player_record.fame;
        for (const s32 r : c.results) sh_battle_results({r});
        const Lines lines = click(c.clicked, c.answers);
        EXPECT_EQ(encounters_fought(), c.fought);
        EXPECT_EQ(partner_stages(), std::vector<s32>(4, c.partners));
        EXPECT_EQ(script_stage(LEADER), c.leader);
        EXPECT_EQ(script_stage(HOME_MEMBER), c.home_member);
        EXPECT_EQ(player_record.fame - fame, c.fame);
        // The group's opening line only from the leader.
        EXPECT_EQ(count(lines, sh_bubble(14, 13563)),
                  c.clicked == LEADER && c.flag == 0 && !c.fought.empty() ? 1 : 0);
        EXPECT_EQ(world_state.field_active, 1) << "no bout ends the episode";
    }
    // The home member's gift: once per raise of its stage.
    EXPECT_EQ(click(HOME_MEMBER, {2}).front(), sh_bubble(HOME_MEMBER, 13559));
    EXPECT_EQ(inv_has(1414), 1);
    EXPECT_EQ(click(HOME_MEMBER), Lines{sh_bubble(HOME_MEMBER, 13557)});
    // Answer 2 gave item 1414. The sum is 0 only if neither of the other two items was handed out
    // as well.
    EXPECT_EQ(inv_has(1412) + inv_has(1413), 0);
}

// ---- The chain: person 143 and the exchanges ----------------------------------------------------

TEST_F(Morning, TheExchangesLeadPerson143OnToTheGuessingGame) {
    // A value of 40 is low enough for person 143 to refuse, which is the branch that opens the two
    // spots.
    player_record.skill[22] = 40;
    // Shown by hand; in play, person 156's talk does this.
    attr_set(P143, ATTR_ACTIVE, 1);
    // Without the appetite: her refusal, and the two spots open.
    const Lines refused = click(P143);
    EXPECT_EQ(refused.back(), sh_box(3, 1000, 13638));
    EXPECT_TRUE(active_nonzero(SPOT_23));
    EXPECT_TRUE(active_nonzero(SPOT_42));
    EXPECT_EQ(script_stage(P143), 0);
    // Neither item: the spots only say their refusal lines.
    EXPECT_EQ(click(SPOT_42), (Lines{sh_box(1, 1000, 13650), sh_box(1, 1000, 13651)}));
    EXPECT_EQ(click(SPOT_23), Lines{sh_box(1, 1000, 13649)});
    // 2266 -> 2267 at map 42 (declining first changes nothing), 2267 -> 2266 at map 23.
    inv_add(2266, 1);
    // Answer 1 declines: the item stays and the spot remains active, so the same exchange can be
    // taken by the next click.
    click(SPOT_42, {1});
    EXPECT_EQ(inv_has(2266), 1);
    EXPECT_TRUE(active_nonzero(SPOT_42));
    EXPECT_EQ(click(SPOT_42, {0}).back(), sh_box(1, 1000, 13714));
    EXPECT_EQ(inv_has(2266), 0);
    EXPECT_EQ(inv_has(2267), 1);
    EXPECT_FALSE(active_nonzero(SPOT_42));
    // The second exchange turns 2267 back into 2266, so the player ends with the item the chain
    // began with and both spots are gone.
    EXPECT_EQ(click(SPOT_23, {0}).back(), sh_box(1, 1000, 13652));
    EXPECT_EQ(inv_has(2267), 0);
    EXPECT_EQ(inv_has(2266), 1);
    EXPECT_FALSE(active_nonzero(SPOT_23));
    // Her stage was still 0 after the refusal; with both exchanges made it is 2, and the next
    // click gets the lead-on.
    EXPECT_EQ(script_stage(P143), 2);
    // Her lead-on: the guessing game opens and the home residents move on.
    const Lines lead_on = click(P143);
    EXPECT_EQ(lead_on.back(), sh_box(3, 1000, 13647));
    EXPECT_TRUE(active_nonzero(P144));
    EXPECT_EQ(script_stage(140), 2);
    EXPECT_EQ(script_stage(141), 2);
    EXPECT_EQ(script_stage(142), 1);
    // Stages are not a rising count here: the lead-on takes her from 2 down to 1, where a click
    // gets a single line.
    EXPECT_EQ(script_stage(P143), 1);
    EXPECT_EQ(click(P143), Lines{sh_box(2, 1143, 13648)});
}

// ---- The visitors: person 169, and person 156 at the head of the chain --------------------------

// Person 156's talk that opens person 143's way: 13623-13631, the player first.
Lines talk_156() {
    Lines lines;
    // Even offsets from 13623 are the player's, odd ones person 156's. There are nine lines, so
    // 13631, at offset 8, is the player's again.
    for (s32 t = 13623; t <= 13631; ++t)
        lines.push_back((t - 13623) % 2 == 0 ? sh_box(3, 1000, t) : sh_box(2, 1156, t));
    return lines;
}

TEST_F(Morning, TheVisitorsTalkByStageFameAndTheItem) {
    constexpr s32 P169 = 2003;
    const Lines visit_169 = {sh_box(3, 1000, 13567), sh_box(0, 1169, 13568), sh_box(3, 1000, 13569),
                             sh_box(0, 1169, 13570)};
    const Lines asked_156 = {sh_box(3, 1000, 13613), sh_box(2, 1156, 13614)};
    struct Case {
        const char* what;
        s32 obj, stage, fame;
        bool item; // item 1864 owned
        std::vector<s32> answers;
        Lines said;
        bool talk; // person 156's talk follows, and person 143 is shown
        std::vector<s32> fought;
        s32 stage_after, fame_gained;
    };
    // Takes the head by value, so the shared lists visit_169 and asked_156 stay unchanged from
    // case to case.
    const auto with = [](Lines head, const Lines& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Fame 30 and 31 sit on either side of the limit that picks person 169's first line. For
    // person 156, owning item 1864 adds 13617 as a third option, so answer 2 exists only in the
    // rows that own it.
    const Case cases[] = {
        {"169, fame above 30",
         P169,
         0,
         31,
         false,
         {},
         with({sh_box(0, 1169, 13571)}, visit_169),
         false,
         {},
         1,
         0},
        {"169, fame 30",
         P169,
         0,
         30,
         false,
         {},
         with({sh_box(0, 1169, 13566)}, visit_169),
         false,
         {},
         1,
         0},
        {"169, later", P169, 1, 31, false, {}, {sh_box(0, 1169, 13570)}, false, {}, 1, 0},
        {"156, the bout won",
         P156,
         0,
         0,
         false,
         {0},
         with(asked_156, {"choose 3 1000 13615 13616 -> 0", sh_box(2, 1156, 13620)}),
         true,
         {16},
         2,
         4},
        {"156, declined",
         P156,
         0,
         0,
         true,
         {1},
         with(asked_156, {"choose 3 1000 13615 13616 13617 -> 1"}),
         false,
         {},
         0,
         0},
        {"156, the item shown",
         P156,
         0,
         0,
         true,
         {2},
         with(asked_156, {"choose 3 1000 13615 13616 13617 -> 2", sh_box(2, 1156, 13621),
                          sh_box(2, 1156, 13622)}),
         true,
         {},
         2,
         0},
        {"156, after the talk", P156, 2, 0, true, {}, {sh_box(2, 1156, 13632)}, false, {}, 2, 0},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fresh) reset();
        fresh = false;
        attr_set(c.obj, ATTR_ACTIVE, 1);
        // The stage is set directly, without playing the talks that lead to it. That is why person
        // 143 stays hidden in the "after the talk" case.
        script_set_stage(c.obj, c.stage);
        player_record.fame = c.fame;
        if (c.item) inv_add(1864, 1);
        EXPECT_EQ(click(c.obj, c.answers), c.talk ? with(c.said, talk_156()) : c.said);
        EXPECT_EQ(encounters_fought(), c.fought);
        EXPECT_EQ(script_stage(c.obj), c.stage_after);
        EXPECT_EQ(player_record.fame - c.fame, c.fame_gained);
        EXPECT_EQ(active_nonzero(P143), c.talk);
        EXPECT_EQ(inv_has(1864), c.item ? 1 : 0) << "the item is shown, not taken";
    }
}

// Follows person 156 through a lost bout: the stage becomes 1, a click without the item gets the
// two opening lines and no choice, and owning the item opens the way on.
TEST_F(Morning, Person156LostLeavesTheChainWaitingForTheItem) {
    attr_set(P156, ATTR_ACTIVE, 1);
    sh_battle_results({0});
    click(P156, {0});
    EXPECT_EQ(encounters_fought(), std::vector<s32>{16});
    EXPECT_EQ(script_stage(P156), 1);
    EXPECT_EQ(click(P156), (Lines{sh_box(3, 1000, 13613), sh_box(2, 1156, 13614)}));
    inv_add(1864, 1);
    // At stage 1 the item is answer 1, whereas at stage 0 it was answer 2. The talk that follows
    // ends on 13631 and shows person 143, as after a won bout.
    const Lines talk = click(P156, {1});
    EXPECT_EQ(talk.back(), sh_box(3, 1000, 13631));
    EXPECT_EQ(inv_has(1864), 1) << "the item is shown, not taken";
    EXPECT_EQ(script_stage(P156), 2);
    EXPECT_TRUE(active_nonzero(P143));
}

// ---- The guessing game -------------------------------------------------------------------------

TEST_F(Morning, TheGuessWinsOnlyAgainstAHintAndALossTakesAllMoney) {
    struct Case {
        s32 guess, hint;
        bool wins;
    };
    // Hints 1 and 3 are won by guess 1, hints 2 and 4 by guess 0, and with hint 0 both guesses
    // lose.
    const Case cases[] = {
        {0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}, {0, 2, true},
        {1, 2, false}, {0, 3, false}, {1, 3, true},  {0, 4, true}, {1, 4, false},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "guess " << c.guess << " hint " << c.hint);
        if (!fresh) reset();
        fresh = false;
        // The rule is checked alone first, then through the whole talk below, so a failure shows
        // whether the rule or the script is at fault.
        EXPECT_EQ(ep10_guess_wins(c.guess, c.hint), c.wins);
        attr_set(P144, ATTR_ACTIVE, 1);
        attr_set(P144, ATTR_VAR_B, c.hint);
        // Any amount other than 0 would do: a loss must bring it to 0 and a win must leave it as
        // it was.
        player_record.money = 777;
        // The first answer accepts the game, the second is the guess itself.
        const Lines lines = click(P144, {0, c.guess});
        const s32 k = c.hint == 0 ? c.guess : c.hint - 1;
        EXPECT_EQ(count(lines, sh_box(0, 1144, 13672 + k)), 1);
        EXPECT_EQ(count(lines, sh_box(0, 1144, c.wins ? 13678 : 13679)), 1);
        EXPECT_EQ(player_record.money, c.wins ? 777 : 0);
        // Won or lost, the game ends at stage 2 and opens the zone and the persons for map 41, so
        // a loss costs money but does not block the episode.
        EXPECT_EQ(script_stage(P144), 2);
        EXPECT_TRUE(active_nonzero(ZONE_41));
        EXPECT_TRUE(active_nonzero(P131));
        EXPECT_TRUE(active_nonzero(P146));
        EXPECT_EQ(attr_get(P146, ATTR_MAP), 41);
    }
    // Declined at first: stage 1 asks again; at stage 2 one line.
    reset();
    attr_set(P144, ATTR_ACTIVE, 1);
    click(P144, {1});
    EXPECT_EQ(script_stage(P144), 1);
    EXPECT_EQ(click(P144, {1}), (Lines{sh_box(0, 1144, 13671), "choose 3 1000 13667 13668 -> 1"}));
    script_set_stage(P144, 2);
    EXPECT_EQ(click(P144), Lines{sh_box(0, 1144, 13681)});
}

// ---- The two ways into the closing scene
// ---------------------------------------------------------

TEST_F(Morning, TheDeadlineSkipsTheFightOnMap41AndLeavesThePoolEntryOff) {
    struct Case {
        std::vector<s32> results; // battle 21, then 22 when 21 was lost
        std::vector<s32> fought;
        bool line_59990;
    };
    // Battle 22 is fought only after a lost 21, and 59990 is said only when that 22 is won. Battle
    // 29 closes every case.
    const Case cases[] = {
        {{1}, {21, 29}, false},
        {{0, 1}, {21, 22, 29}, true},
        {{0, 0}, {21, 22, 29}, false},
    };
    bool fresh = true;
    for (const Case& c : cases) {
        if (!fresh) reset();
        fresh = false;
        // reset() leaves the opening unplayed, so the clock it would start is switched on by hand.
        attr_set(MORNING_CLOCK, ATTR_ACTIVE, 1);
        for (const s32 r : c.results) sh_battle_results({r});
        sh_clock(10, 59, 0);
        // Fired once a minute early and once on the hour, to show that the script acts at 11:00
        // and not before.
        sh_fire(MORNING_CLOCK, TRIG_TIMER);
        EXPECT_EQ(world_state.field_active, 1) << "10:59 is still the morning";
        sh_clock(11, 0, 0);
        sh_fire(MORNING_CLOCK, TRIG_TIMER);
        const Lines lines = sh_talk_lines();
        EXPECT_EQ(encounters_fought(), c.fought);
        EXPECT_EQ(count(lines, sh_box(1, 1000, 13706)), 1);
        EXPECT_EQ(count(lines, sh_box(0, 1077, 59990)), c.line_59990 ? 1 : 0);
        EXPECT_EQ(lines.back(), sh_box(3, 1203, 59972));
        EXPECT_EQ(world_state.current_map, 10);
        EXPECT_FALSE(active_nonzero(MORNING_CLOCK));
        // The entry stays off on this way in; the fight on map 41 is what switches it on.
        EXPECT_EQ(hub_block.encounter_pool_b[MORNING_POOL_B_ENTRY].on, 0);
        EXPECT_EQ(world_state.field_active, 0);
        expect_episode_outcome(LAUNCHER, before);
    }
}

// The other way into the closing scene: stepping on the zone on map 41 starts battle 17, and the
// closing scene follows whether it is won or lost.
TEST_F(Morning, TheFightOnMap41SwitchesThePoolEntryOnAndKeepsTheCompanionInLineUp18) {
    for (const s32 result_17 : {1, 0}) {
        SCOPED_TRACE(result_17);
        if (result_17 == 0) reset();
        // Clock, zone and person 131 are activated by hand, in place of playing the opening and
        // the guessing game.
        attr_set(MORNING_CLOCK, ATTR_ACTIVE, 1);
        attr_set(ZONE_41, ATTR_ACTIVE, 1);
        attr_set(P131, ATTR_ACTIVE, 1);
        change_map(41, 2232, 770);
        sh_battle_results({result_17});
        sh_fire(ZONE_41, TRIG_STEP);
        // A lost 17 brings battle 18 in before the closing scene; a won 17 goes straight on to 21.
        const std::vector<s32> expected =
            result_17 == 1 ? std::vector<s32>{17, 21, 29} : std::vector<s32>{17, 18, 21, 29};
        EXPECT_EQ(encounters_fought(), expected);
        const EncounterRecord& lineup = encounters[MORNING_FIGHT_ENCOUNTER];
        EXPECT_EQ(MORNING_FIGHT_ENCOUNTER, 18);
        // Slot 1 of line-up 18 must hold fighter 203 at column 9, row 8 in both runs, even in the
        // one where battle 18 is not fought.
        EXPECT_EQ((std::vector<s32>{lineup.fighter[1], lineup.col[1], lineup.row[1]}),
                  (std::vector<s32>{203, 9, 8}));
        EXPECT_EQ(hub_block.encounter_pool_b[MORNING_POOL_B_ENTRY].on, 1);
        EXPECT_EQ(acquaint_has(146), 1);
        // With clock and zone both off, neither 11:00 nor another step can start the closing scene
        // again.
        EXPECT_FALSE(active_nonzero(MORNING_CLOCK));
        EXPECT_FALSE(active_nonzero(ZONE_41));
        EXPECT_FALSE(active_nonzero(P131));
        EXPECT_EQ(world_state.current_map, 10);
        EXPECT_EQ(world_state.field_active, 0);
        expect_episode_outcome(LAUNCHER, before);
    }
}

// ---- The home region's residents the set-up re-creates ----------------------------------------

// A re-created resident keeps its own script, whose idle cycle steps on from the frame the set-up
// gives it: one outside the cycle is never wrapped and the figure walks through every image past
// it. Each resident whose timer runs shows only frames its script lists.
TEST_F(Morning, ReCreatedResidentsIdleOnlyThroughTheFramesTheirScriptsList) {
    std::set<s32> listed;
    // The lambda captures nothing and reaches the set through ctx. Negative frames are stored by
    // their absolute value, as the frames read back below are, so both sides compare alike.
    script_frames(
        [](s32 f, void* ctx) { static_cast<std::set<s32>*>(ctx)->insert(f < 0 ? -f : f); },
        &listed);
    s32 timed = 0;
    for (const s32 obj : {12, 13, 14, 15, 16, 17, 18, 19, 21, 112, 185, 207, 213, 242}) {
        // Residents without a running timer have no idle cycle to check, and those on script 7 are
        // left out.
        if (attr_get(obj, ATTR_TIMER_ON) == 0 || attr_get(obj, ATTR_EVENT) == 7) continue;
        ++timed;
        std::set<s32> shown;
        // Fires the timer 200 times and gathers the distinct frames, so that a figure stepping
        // past its cycle has time to show it.
        for (s32 tick = 0; tick < 200; ++tick) {
            sh_fire(obj, TRIG_TIMER);
            shown.insert(std::abs(obj_get_frame(obj)));
        }
        for (const s32 f : shown)
            EXPECT_EQ(listed.count(f), 1u) << "object " << obj << " frame " << f;
    }
    // Keeps the test from passing on nothing: if the set-up left the timers off, every resident
    // would be skipped above.
    EXPECT_GE(timed, 3);
}

// Needs no episode set-up, so it runs without the fixture.
TEST(MorningPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(morning_frames);
    // An empty frame list would also have nothing missing, so the count is checked first.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
