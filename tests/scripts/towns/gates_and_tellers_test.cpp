// The mini-game gates of both towns, the fishing contest and the ranking tellers on the script
// harness, with their objects made by the new game's population rows and brought onto the test
// map: the gates' checks in order with the games' arguments (the light ring by the party), the
// aiming contest's win and its retry after a loss, the game's closing click over a gate, the
// contest's catch against the drawn need by stage, and the tellers' answers.
#include "scripts/towns/gates_and_tellers.h"

#include "data/world_population.h"
#include "engine/shell.h"
#include "engine/world/events.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "scripts/scripts_register.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The player stands at the middle of the harness map; bring() and the click of the closing-click
// test are both measured from this point.
constexpr s32 PX = SH_MAP_W / 2;
constexpr s32 PY = SH_MAP_H / 2;
constexpr s32 TELLER_A = 403;
constexpr s32 TELLER_B = 1532;

// Keeps just the spoken, asked and floated lines, in order, so whatever else the harness records
// in its line log cannot disturb an exact comparison of a dialogue.
Lines talk() {
    return sh_only(sh_lines(), {"say", "choose", "label"});
}
// Texts first..last alternating between the player's box (position 0) and obj's bubble.
Lines player_then(s32 obj, s32 first, s32 last) {
    Lines out;
    // Turns are counted from first and not by the text's own parity, so the player opens even on
    // an odd number: 25345..25346 gives the player's box for 25345, then obj's bubble for 25346.
    for (s32 t = first; t <= last; ++t)
        out.push_back((t - first) % 2 == 0 ? sh_box(0, 1000, t) : sh_bubble(obj, t));
    return out;
}
// The left side is taken by value and extended, so shared pieces such as invitation and greeting
// stay unchanged and can head several expected dialogues.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The refusals of the gates differ just in their text and in the x offset; the other numbers of
// the floated line are the same for each of them.
std::string label(s32 text, s32 dx) {
    return "label 0 " + std::to_string(text) + " " + std::to_string(dx) + " -108 2000";
}

// Registers the scripts, puts the player at the centre with an empty party and populates each
// object the tests touch. That includes the portal, the barrier and the archer, which are not
// clicked here but are changed by a win at the target gate.
class GatesAndTellers : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        scripts_register_all();
        sh_player(PX, PY);
        // The light ring's arguments depend on who is in the party, so each entry starts empty
        // (-1).
        std::fill(std::begin(player_record.party), std::end(player_record.party), -1);
        for (const s32 obj : {GATE_AIM_OBJ, GATE_BAIT_OBJ, GATE_TARGET_OBJ, GATE_RING_OBJ, HOST_OBJ,
                              TELLER_A, TELLER_B, TARGET_PORTAL, TARGET_BARRIER, TARGET_ARCHER})
            populate(obj);
    }
    // The object as the new game's population makes it.
    static void populate(s32 obj) {
        // An object missing from the table is a fatal failure. It leaves only this function, but
        // as it is raised during SetUp, googletest then skips the test body.
        bool made = false;
        for (size_t i = 0; i < world_population_towns_count; ++i)
            if (world_population_towns[i].obj == obj) {
                // Runs a single row. The scan does not stop at the first match, so an object with
                // several rows gets all of them, in table order.
                world_rows_run(&world_population_towns[i], 1);
                made = true;
            }
        ASSERT_TRUE(made) << "object " << obj;
    }
    // Brought onto the test map at dx right of the player, with its slot, frame and stage kept.
    static void bring(s32 obj, s32 dx) {
        // Only the map and the position are written. The object is put level with the player, so
        // its distance is simply dx, which the range checks of the host and the tellers rely on.
        attr_set(obj, ATTR_MAP, SH_MAP);
        attr_set(obj, ATTR_X, PX + dx);
        attr_set(obj, ATTR_Y, PY);
    }
    // Both logs are emptied before the trigger, so the returned lines and a later sh_calls()
    // belong to this one trigger and not to the setup or an earlier click.
    static Lines fire(s32 obj, s32 trigger = TRIG_CLICK) {
        sh_clear_lines();
        sh_clear_calls();
        sh_fire(obj, trigger);
        return talk();
    }
};

// ---- Gates -----------------------------------------------------------------------------------

TEST_F(GatesAndTellers, EachGateChecksToolSupplyAndStaminaInOrderBeforeItsGame) {
    struct Case {
        const char* name;
        s32 obj;
        std::vector<s32> items;
        s32 stamina;
        s32 party_member; // put into party entry 3 (-1: none)
        // Also tells the two outcomes apart: a value starting with "label" is a refusal, and any
        // other value is the one game call expected with its arguments.
        std::string expect;
    };
    // The items sit at the ends of ranges of ten: 2210 and 2219 both pass as the bow, 2200 and
    // 2209 as arrows, while 2249 is one short of the ring's tool at 2250. The stamina limits are
    // inclusive, as 150 starts the aiming game and 149 does not. The bowless case also has 0
    // stamina yet expects the bow's text 10560 and not the stamina text 10558, which fixes the
    // order of those checks.
    const std::vector<Case> cases = {
        {"aiming at 150", GATE_AIM_OBJ, {2219, 2209}, 150, -1, "aim 0 -1 2 3 30 150"},
        {"aiming at 149", GATE_AIM_OBJ, {2210, 2200}, 149, -1, label(10558, -80)},
        {"aiming without a bow, tired too", GATE_AIM_OBJ, {2200}, 0, -1, label(10560, -112)},
        {"aiming without arrows", GATE_AIM_OBJ, {2210}, 1000, -1, label(10564, -128)},
        {"bait catch at 100", GATE_BAIT_OBJ, {2230, 2249}, 100, -1, "bait_catch 0"},
        {"bait catch at 99", GATE_BAIT_OBJ, {2230, 2240}, 99, -1, label(10558, -80)},
        {"bait catch without a rod", GATE_BAIT_OBJ, {2240}, 1000, -1, label(10562, -112)},
        {"bait catch without bait", GATE_BAIT_OBJ, {2239}, 1000, -1, label(10565, -88)},
        {"target needs no stamina",
         GATE_TARGET_OBJ,
         {2210, 2200},
         0,
         -1,
         "aim_target 102 -1 1 3 0 0"},
        {"target without arrows", GATE_TARGET_OBJ, {2210}, 1000, -1, label(10564, -128)},
        {"light ring alone", GATE_RING_OBJ, {2250}, 0, -1, "light_ring 19 -1 -1 -1 -1 -1 -1 -1"},
        {"light ring with another companion",
         GATE_RING_OBJ,
         {2259},
         0,
         117,
         "light_ring 19 -1 -1 -1 -1 -1 -1 -1"},
        {"light ring with person 118",
         GATE_RING_OBJ,
         {2250},
         0,
         RING_COMPANION,
         "light_ring -1 -1 -1 -1 -1 -1 -1 4"},
        {"light ring without its tool", GATE_RING_OBJ, {2249}, 1000, -1, label(10561, -120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh record the items would pile up: the third case would still hold bows
        // 2219 and 2210 from the first two and would not be refused.
        init_player();
        std::fill(std::begin(player_record.party), std::end(player_record.party), -1);
        // This entry is the only one that can be filled. RING_COMPANION here turns the ring's
        // first argument from 19 to -1 and its last from -1 to 4, while person 117 in the same
        // entry changes nothing.
        player_record.party[3] = c.party_member;
        for (const s32 item : c.items) inv_add(item, 1);
        player_record.stamina = c.stamina;
        const Lines said = fire(c.obj);
        // The two outcomes exclude each other: a refusal must start no game, and a started game
        // must say nothing.
        if (c.expect.starts_with("label")) {
            EXPECT_EQ(said, Lines{c.expect});
            EXPECT_TRUE(sh_calls().empty());
        } else {
            EXPECT_TRUE(said.empty());
            EXPECT_EQ(sh_calls(), Lines{c.expect});
        }
        // The gate takes no stamina and uses up nothing.
        EXPECT_EQ(player_record.stamina, c.stamina);
        for (const s32 item : c.items) EXPECT_EQ(inv_has(item), 1) << item;
        // Only a click starts anything.
        sh_clear_calls();
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_TRUE(sh_calls().empty());
    }
}

// Plays the target gate twice without resetting anything in between, so the second click meets
// exactly the state that the loss left behind.
TEST_F(GatesAndTellers, TheAimingContestMayBeRetriedAfterALossAndOpensTheWayOnAWin) {
    inv_add(2210, 1);
    inv_add(2200, 1);
    // The archer's stage must differ from the winning one beforehand, or the check after the win
    // would pass without any change. The same goes for the portal, which starts inactive, and the
    // barrier, which starts active.
    const s32 archer_stage = attr_get(TARGET_ARCHER, ATTR_VAR_A);
    ASSERT_NE(archer_stage, TARGET_ARCHER_STAGE);
    ASSERT_EQ(attr_get(TARGET_PORTAL, ATTR_ACTIVE), 0);
    ASSERT_EQ(attr_get(TARGET_BARRIER, ATTR_ACTIVE), 1);

    // Results are used up in order: the first click gets 0, a loss, and the second gets 1, a win.
    sh_results("aim_target", {0, 1});
    EXPECT_TRUE(fire(GATE_TARGET_OBJ).empty());
    EXPECT_EQ(sh_calls(), Lines{"aim_target 102 -1 1 3 0 0"});
    // The gate must stay active after a loss, since that is what leaves it open to the second
    // click. Portal, barrier, archer and prize must all be as before.
    EXPECT_EQ(attr_get(GATE_TARGET_OBJ, ATTR_ACTIVE), 1);
    EXPECT_EQ(attr_get(TARGET_PORTAL, ATTR_ACTIVE), 0);
    EXPECT_EQ(attr_get(TARGET_BARRIER, ATTR_ACTIVE), 1);
    EXPECT_EQ(attr_get(TARGET_ARCHER, ATTR_VAR_A), archer_stage);
    EXPECT_EQ(inv_has(TARGET_PRIZE), 0);

    EXPECT_EQ(fire(GATE_TARGET_OBJ),
              (Lines{sh_box(3, 1000, 25844), sh_box(2, 1087, 25841), sh_box(3, 1000, 25842)}));
    // The two counts together pin the prize at exactly one: at least one is held, but not two.
    EXPECT_EQ(inv_has_count(TARGET_PRIZE, 1), 1);
    EXPECT_EQ(inv_has_count(TARGET_PRIZE, 2), 0);
    // A win closes the gate itself, so the contest cannot be won again for a second prize.
    EXPECT_EQ(attr_get(GATE_TARGET_OBJ, ATTR_ACTIVE), 0);
    EXPECT_EQ(attr_get(TARGET_PORTAL, ATTR_ACTIVE), 1);
    EXPECT_EQ(attr_get(TARGET_BARRIER, ATTR_ACTIVE), 0);
    // The archer is moved as well as advanced: stage, map, position and frame all have to match
    // the constants of the script's header.
    EXPECT_EQ(attr_get(TARGET_ARCHER, ATTR_VAR_A), TARGET_ARCHER_STAGE);
    EXPECT_EQ(attr_get(TARGET_ARCHER, ATTR_ACTIVE), 1);
    EXPECT_EQ(attr_get(TARGET_ARCHER, ATTR_MAP), TARGET_ARCHER_MAP);
    EXPECT_EQ(attr_get(TARGET_ARCHER, ATTR_X), TARGET_ARCHER_X);
    EXPECT_EQ(attr_get(TARGET_ARCHER, ATTR_Y), TARGET_ARCHER_Y);
    EXPECT_EQ(obj_get_frame(TARGET_ARCHER), TARGET_ARCHER_FRAME);
}

// The game's closing click lies over the (undrawn) gate: the next field frames must not start the
// game again.
TEST_F(GatesAndTellers, TheGamesClosingClickOverAGateDoesNotRestartIt) {
    // Tool, arrows and ample stamina remain after the game, so the gate's own checks would let a
    // second start through. Only the handling of the leftover click can prevent it.
    for (const s32 item : {2210, 2200}) inv_add(item, 1);
    player_record.stamina = 1000;
    bring(GATE_AIM_OBJ, 100);
    obj_set_frame(GATE_AIM_OBJ, SH_FIGURE_FIRST); // a picture the test map's archive holds
    // Clicks are in screen coordinates, so the camera is subtracted from the map position. The
    // point is half a figure's height above the object's y, which puts it in the middle of the
    // picture.
    const s32 sx = PX + 100 - world_state.camera_x;
    const s32 sy = PY - SH_FIGURE_H / 2 - world_state.camera_y;
    sh_clear_calls();
    // Makes the game leave a click of its own at this same point when it closes; the click that
    // opens the game is set by hand just below.
    sh_games_leave_click(sx, sy);
    click_kind = 1;
    click_x = u32(sx);
    click_y = u32(sy);
    sh_field_frames(1);
    // Fatal on purpose: if the first click started no game, the frames that follow would prove
    // nothing, and the failure message further down reads the last entry of the log.
    ASSERT_EQ(sh_calls(), Lines{"aim 0 -1 2 3 30 150"});
    // Three more frames give the leftover click time to be handled. The log must still hold the
    // single call from the first frame.
    sh_field_frames(3);
    EXPECT_EQ(sh_calls().size(), 1u) << "the closing click started " << sh_calls().back();
}

// ---- The fishing contest ---------------------------------------------------------------------

TEST_F(GatesAndTellers, TheContestWinsOnACatchAboveTheNeedFirstAndAtTheNeedOnARetry) {
    // The need is 4 plus the draw, and the host answers with text 25331 plus the draw. A first try
    // must beat the need, whereas a retry only has to reach it.
    constexpr s32 H = HOST_OBJ;
    const Lines invitation = player_then(H, 25321, 25330);
    const Lines won = player_then(H, 25336, 25342);
    const Lines lost = player_then(H, 25345, 25346);
    const std::string offer = "choose 0 1000 25348 25349";
    struct Case {
        const char* name;
        s32 stage;
        std::vector<s32> items; // besides the fish
        s32 fish_before;
        s32 caught;    // fish the game adds (-1: no game expected)
        s32 need_draw; // 0..4, the need is 4 more
        s32 answer;    // to the retry offer (-1: none asked)
        Lines lines;
        s32 stage_after;
    };
    // On a first try a draw of 0 makes the need 4, so 4 fish lose, while a draw of 4 makes it 8
    // and 9 fish win. Only the game's own catch counts: with 6 held, 5 caught and a need of 5 the
    // try is lost, and on the retry 2 held plus 7 caught still miss 8. Lacking the rod or bait
    // 2240 also uses up the first try, as the stage goes on to HOST_RETRY after the full
    // invitation.
    const std::vector<Case> cases = {
        {"not yet invited", HOST_NEW, {2230, 2240}, 0, -1, 0, -1, {sh_bubble(H, 25320)}, HOST_NEW},
        {"first try equal to the need",
         HOST_INVITED,
         {2230, 2240},
         0,
         4,
         0,
         -1,
         invitation + Lines{sh_bubble(H, 25331)} + lost,
         HOST_RETRY},
        {"first try above the need, no fish before",
         HOST_INVITED,
         {2239, 2240},
         0,
         9,
         4,
         -1,
         invitation + Lines{sh_bubble(H, 25335)} + won,
         HOST_WON},
        {"first try: fish held before do not count",
         HOST_INVITED,
         {2230, 2240},
         6,
         5,
         1,
         -1,
         invitation + Lines{sh_bubble(H, 25332)} + lost,
         HOST_RETRY},
        {"invited with another bait",
         HOST_INVITED,
         {2230, 2241},
         0,
         -1,
         0,
         -1,
         invitation + Lines{sh_bubble(H, 25301)},
         HOST_RETRY},
        {"invited without a rod",
         HOST_INVITED,
         {2240},
         0,
         -1,
         0,
         -1,
         invitation + Lines{sh_bubble(H, 25301)},
         HOST_RETRY},
        {"retry equal to the need",
         HOST_RETRY,
         {2230, 2240},
         0,
         4,
         0,
         0,
         Lines{sh_bubble(H, 25347), offer + " -> 0", sh_bubble(H, 25331)} + won,
         HOST_WON},
        {"retry below the need",
         HOST_RETRY,
         {2230, 2240},
         2,
         7,
         4,
         0,
         Lines{sh_bubble(H, 25347), offer + " -> 0", sh_bubble(H, 25335)} + lost,
         HOST_RETRY},
        {"retry declined",
         HOST_RETRY,
         {2230, 2240},
         0,
         -1,
         0,
         1,
         Lines{sh_bubble(H, 25347), offer + " -> 1"},
         HOST_RETRY},
        {"retry without bait",
         HOST_RETRY,
         {2230},
         0,
         -1,
         0,
         -1,
         Lines{sh_bubble(H, 25347), sh_bubble(H, 25301)},
         HOST_RETRY},
        {"won", HOST_WON, {2230, 2240}, 0, -1, 0, -1, {sh_bubble(H, 25343)}, HOST_WON},
        {"the delivery stage, its first option",
         HOST_DELIVERY,
         {2230, 2240},
         0,
         -1,
         0,
         0,
         {"choose 0 1000 25372 25371 -> 0"},
         HOST_DELIVERY},
    };
    // One placement serves all cases, well within the distance from which the host answers; the
    // loop changes only the player's record and the host's stage.
    bring(H, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the fish and the prize of the case before, so the prize check below sees only what
        // this case gave.
        init_player();
        for (const s32 item : c.items) inv_add(item, 1);
        if (c.fish_before > 0) inv_add(HOST_FISH, c.fish_before);
        attr_set(H, ATTR_VAR_A, c.stage);
        const s32 caught = c.caught;
        // The fish are added from inside the game call, between the host's look at the inventory
        // before and after it, which is how a real catch would reach the script. The count is
        // captured by value, so the callback does not depend on the loop's reference.
        sh_on_call("bait_catch", [caught] { inv_add(HOST_FISH, caught); });
        // A draw is queued only where a game is expected. With the check for leftovers at the end
        // of the loop this shows that the need is drawn when the game is played.
        if (c.caught >= 0) sh_rand({c.need_draw});
        if (c.answer >= 0) sh_answers({c.answer});
        EXPECT_EQ(fire(H), c.lines);
        EXPECT_EQ(sh_calls(), c.caught >= 0 ? Lines{"bait_catch 0"} : Lines{});
        EXPECT_EQ(attr_get(H, ATTR_VAR_A), c.stage_after);
        // The prize comes with the step into HOST_WON alone. A talk that already starts in that
        // stage gives none.
        EXPECT_EQ(inv_has(HOST_PRIZE), c.stage_after == HOST_WON && c.stage != HOST_WON ? 1 : 0);
        EXPECT_EQ(sh_rand_left(), 0u);
    }
    // Removes the callback so that it does not outlast this test.
    sh_on_call("bait_catch", {});
}

// The host keeps its frame through the talk, answers only from within 300, and idles on its timer
// with a longer hold on frames 46204-46210.
TEST_F(GatesAndTellers, TheHostGuardsItsDistanceAndIdlesWithItsHold) {
    bring(HOST_OBJ, 340); // the engine's square root is coarse: clear of the limit
    EXPECT_EQ(fire(HOST_OBJ), Lines{"label 0 10000 -112 -108 2000"});
    bring(HOST_OBJ, 270);
    // A frame outside the held range 46204-46210, so that a talk which reset or advanced the idle
    // would be noticed.
    obj_set_frame(HOST_OBJ, 46215);
    EXPECT_EQ(fire(HOST_OBJ), Lines{sh_bubble(HOST_OBJ, 25320)});
    EXPECT_EQ(obj_get_frame(HOST_OBJ), 46215);

    struct Step {
        s32 from, to, timer;
    };
    // The timer depends on the frame being entered, not on the one being left: going from 46203 to
    // 46204 sets 50, and going from 46210 to 46211 is back to 10. After the last frame, 46227, the
    // idle wraps to 46200 with a pause of 20.
    for (const Step s : {Step{46202, 46203, 10}, Step{46203, 46204, 50}, Step{46210, 46211, 10},
                         Step{46226, 46227, 10}, Step{46227, 46200, 20}}) {
        SCOPED_TRACE(s.from);
        obj_set_frame(HOST_OBJ, s.from);
        sh_fire(HOST_OBJ, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(HOST_OBJ), s.to);
        EXPECT_EQ(attr_get(HOST_OBJ, ATTR_TIMER), s.timer);
    }
}

// ---- Ranking tellers -------------------------------------------------------------------------

TEST_F(GatesAndTellers, EachTellerGivesATipShowsTheRankingOrSaysNothingMore) {
    const Lines greeting = {sh_box(3, 1163, 14900)};
    const std::string menu = "choose 0 1000 14901 14902 14903";
    struct Case {
        const char* name;
        s32 answer;
        s32 draw; // the tip's draw (-1: none)
        Lines lines;
        Lines calls;
    };
    // The tip's text is 14920 plus the draw, so 7 gives 14927. The ranking and the last option use
    // no draw, and only the ranking calls anything outside the talk.
    const std::vector<Case> cases = {
        {"a tip", 0, 7, greeting + Lines{menu + " -> 0", sh_box(3, 1163, 14927)}, {}},
        {"the first tip", 0, 0, greeting + Lines{menu + " -> 0", sh_box(3, 1163, 14920)}, {}},
        {"the ranking",
         1,
         -1,
         greeting + Lines{menu + " -> 1", sh_box(3, 1163, 14909)},
         {"ranking"}},
        {"nothing", 2, -1, greeting + Lines{menu + " -> 2"}, {}},
    };
    // Both tellers run through the same table, which shows that they share their texts, range and
    // idle.
    for (const s32 teller : {TELLER_A, TELLER_B}) {
        bring(teller, 80);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(teller) + " " + c.name);
            obj_set_frame(teller, 21304);
            if (c.draw >= 0) sh_rand({c.draw});
            sh_answers({c.answer});
            EXPECT_EQ(fire(teller), c.lines);
            EXPECT_EQ(sh_calls(), c.calls);
            EXPECT_EQ(obj_get_frame(teller), 21304); // the idle goes on where it was
        }
        // Back out of range, where a click floats the remark and neither greets nor asks.
        bring(teller, 290);
        EXPECT_EQ(fire(teller), Lines{"label 0 10000 -112 -108 2000"});
        // The idle wraps after its last frame with a pause.
        obj_set_frame(teller, 21310);
        sh_fire(teller, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(teller), 21300);
        EXPECT_EQ(attr_get(teller, ATTR_TIMER), 20);
    }
}

// ---- Pictures --------------------------------------------------------------------------------

TEST(GatesAndTellersPictures, EveryFrameShownHasAPicture) {
    const FramesShown shown = frames_shown(gates_and_tellers_frames);
    // Guards the next check, which would pass trivially on an empty set of frames.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
