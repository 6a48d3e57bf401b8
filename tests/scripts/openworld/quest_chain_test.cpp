// The chain of quests over maps 183, 44, 102 and 251 on the world of each route as its start makes
// it: the meeting of map 183 with person 132 (who never holds two party entries), the merchant's
// stages by the money, the figure of map 251 becoming clickable, and its game on route 1 and on
// the other routes, where a lost fight ends the game.
#include "data/roster.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/openworld/quest_chain.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Fires the scripts of a small chain of quest objects on a test world and compares what they leave
// behind: the recorded text lines, stages, items, money, party entries, active figures and
// battles. The fixture builds the map data once per test, and reset makes a new player and world
// for one route. Table tests either call reset for each row or put back by hand the state that the
// row before it changed. Results for the aiming game and the fights are queued before the object
// is fired, since the script takes them while it runs. Expected texts come from sh_bubble and
// sh_box, so they compare directly with the recorded lines.
constexpr s32 ME = 1000;
constexpr s32 MEETING_OBJ = 2319;

// Keeps the spoken lines and drops the other recorded kinds, so a row can list its whole
// conversation in order without naming anything else the script logs.
Lines boxes_and_bubbles(const Lines& all) {
    return sh_only(all, {"say"});
}
// Matches the whole line, so the speaker and the box number have to agree as well as the text
// number.
bool said(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Counts the entries instead of looking for one, so that a person who joined twice shows as 2 and
// fails the check for 1.
s32 entries_of(s32 person) {
    return s32(std::count(std::begin(player_record.party), std::end(player_record.party), person));
}
// rfind with position 0 can match only at the start, which makes it a prefix test. The calls stay
// in the order they were made and carry their result, as in "battle 131 -> 0".
Lines battles() {
    Lines out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle", 0) == 0) out.push_back(c);
    return out;
}

class QuestChain : public ScriptTest {
  protected:
    // The order matters: the world data has to exist before the scripts are registered, and both
    // before reset opens the world on it. Map 182 is put into the data because the meeting carries
    // the player there when the allies are missing.
    void SetUp() override {
        sh_start([](ArcBuilder& b) { world_put_map(b, 182, 1000, 600, world_ground, 5000); });
        sh_register_all();
        reset(1);
    }
    // Stops the presses begun by keep_pressing before the base class takes the harness down, so
    // that none is left running into the next test.
    void TearDown() override {
        stop_pressing();
        ScriptTest::TearDown();
    }
    // The records are cleared last, so that whatever opening the world and placing the player
    // wrote doesn't count as output of the script under test. Results queued for games and fights
    // aren't dropped here, so a row should queue only what it will use.
    static void reset(s32 route) {
        sh_new_player();
        sh_open_world(route);
        sh_player(200, 300);
        sh_clear_lines();
        sh_clear_calls();
    }
};

// ---- The meeting of map 183 ------------------------------------------------------------------

TEST_F(QuestChain, PersonOneThirtyTwoJoinsAtTheMeetingOnlyWhenNotInThePartyAlready) {
    // The same value that marks an empty party entry, so a row with NOBODY simply leaves entry 1
    // empty.
    constexpr s32 NOBODY = -1;
    struct Case {
        const char* name;
        s32 route, stage, affection, ally_flag;
        s32 member; // put into party entry 1 before the meeting, or NOBODY
        bool join_line, figure_stays, closing;
        s32 stage_after, map_after;
    };
    // The rows at 99 and 100 fix the affection needed for the offer. Without the ally flag the
    // affection makes no difference: the player ends on map 182 and the stage is 1, whether it was
    // 0 or 1 before. With the flag the stage keeps its value and the player stays on map 183.
    const Case cases[] = {
        {"route 1: joins, says so and leaves", 1, 0, 100, 1, NOBODY, true, false, true, 0, 183},
        {"route 1: already a member", 1, 0, 100, 1, 132, false, true, true, 0, 183},
        {"route 2: joins without the line", 2, 0, 100, 1, NOBODY, false, true, true, 0, 183},
        {"route 2: already a member", 2, 0, 100, 1, 132, false, true, true, 0, 183},
        {"route 3: already a member", 3, 0, 150, 1, 132, false, true, true, 0, 183},
        {"again on route 1: joins after the line", 1, 1, 100, 1, NOBODY, true, false, true, 1, 183},
        {"again on route 1: already a member", 1, 1, 100, 1, 132, true, true, true, 1, 183},
        {"again on route 2: no offer", 2, 1, 100, 1, NOBODY, false, true, true, 1, 183},
        {"a friend without the allies: carried off", 1, 0, 100, 0, NOBODY, false, true, false, 1,
         182},
        {"a stranger without the allies: carried off", 1, 0, 99, 0, NOBODY, false, true, false, 1,
         182},
        {"a stranger with the allies: no offer", 1, 0, 99, 1, NOBODY, false, true, true, 0, 183},
        {"again without the allies: carried off, the stage kept", 1, 1, 100, 0, NOBODY, false, true,
         false, 1, 182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own world, because the route decides how the meeting runs and the row
        // before may have moved the player to map 182 or switched the figures.
        reset(c.route);
        sh_player(200, 300);
        world_state.current_map = MEETING_MAP;
        // Empties the whole party first, so that an entry found afterwards comes either from the
        // member put in below or from the meeting itself.
        for (s32& member : player_record.party) member = -1;
        player_record.party[1] = c.member;
        player_record.affection[MEETING_PERSON] = c.affection;
        player_record.story_flags[31] = c.ally_flag;
        script_set_stage(MEETING_OBJ, c.stage);
        // The figures and the errand start opposite to what a closed meeting leaves, so that each
        // change seen below is the script's doing.
        attr_set(MEETING_FIGURE, ATTR_ACTIVE, 1);
        attr_set(NIGHT_FIGURE, ATTR_ACTIVE, 0);
        script_set_stage(ERRAND_PERSON_OBJ, 0);
        sh_clear_lines();

        sh_fire(MEETING_OBJ, TRIG_TIMER);

        const Lines lines = boxes_and_bubbles(sh_lines());
        // front() on an empty vector is undefined, so the test stops here when nothing was said.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), sh_bubble(2279, 26500));
        // The offer needs the allies, an affection of at least 100, and either the first meeting
        // or route 1. "Again on route 2" has flag 1, affection 100 and stage 1, so the last part
        // fails and nobody joins.
        const bool offered =
            c.ally_flag > 0 && c.affection >= 100 && (c.stage == 0 || c.route == 1);
        // The count is 1 both for a new member and for one who was there before. In "again on
        // route 1: already a member" both sides of the condition hold, and a second entry would
        // give 2.
        EXPECT_EQ(entries_of(MEETING_PERSON), offered || c.member == 132 ? 1 : 0);
        EXPECT_EQ(said(lines, sh_box(2, 1132, 26517)), c.join_line);
        EXPECT_EQ(active(MEETING_FIGURE), c.figure_stays);
        // The closing line goes together with the whole handover: the meeting object switches off,
        // the night figure switches on and the errand moves to stage 1. In the rows that carry the
        // player off none of this happens and the object stays active for another meeting.
        EXPECT_EQ(said(lines, sh_box(3, 1154, 27397)), c.closing);
        EXPECT_EQ(active(MEETING_OBJ), !c.closing);
        EXPECT_EQ(active(NIGHT_FIGURE), c.closing);
        EXPECT_EQ(script_stage(ERRAND_PERSON_OBJ), c.closing ? 1 : 0);
        EXPECT_EQ(script_stage(MEETING_OBJ), c.stage_after);
        EXPECT_EQ(world_state.current_map, c.map_after);
    }
}

// Away from map 183 the script says nothing and only sets its timer to 5. The object has to stay
// active, or the meeting could not start once the player arrives.
TEST_F(QuestChain, TheMeetingWaitsForItsMap) {
    world_state.current_map = 182;
    sh_fire(MEETING_OBJ, TRIG_TIMER);
    EXPECT_EQ(sh_talk_lines(), Lines{});
    EXPECT_EQ(attr_get(MEETING_OBJ, ATTR_TIMER), 5);
    EXPECT_TRUE(active(MEETING_OBJ));
}

// ---- The person of map 44 -------------------------------------------------------------------

TEST_F(QuestChain, TheErrandOfMapFortyFourTradesBothItemsForTheKey) {
    const s32 P = ERRAND_PERSON_OBJ;
    struct Case {
        const char* name;
        s32 stage;
        std::vector<s32> items;
        Lines said;
        std::vector<s32> items_after;
        s32 stage_after;
    };
    // Builds the long talk from its alternating numbers: the player has the odd ones and the
    // person the even ones. The loop makes five pairs, 27421 and 27422 up to 27429 and 27430, and
    // the player's 27431 closes it, eleven lines in all.
    Lines opened;
    for (s32 t = 27421; t <= 27429; t += 2) {
        opened.push_back(sh_box(3, ME, t));
        opened.push_back(sh_bubble(P, t + 1));
    }
    opened.push_back(sh_box(3, ME, 27431));
    // Stage 2 waits for both items. With just one of them the person repeats 27432, takes nothing
    // and keeps the stage; with both they are swapped for the key and the stage becomes 3.
    const Case cases[] = {
        {"before the meeting", 0, {}, {sh_box(3, ME, 26519), sh_bubble(P, 26520)}, {}, 0},
        {"after the meeting", 1, {}, opened, {}, 2},
        {"one of the two items", 2, {ERRAND_ITEM}, {sh_bubble(P, 27432)}, {ERRAND_ITEM}, 2},
        {"the other one", 2, {MERCHANT_ITEM}, {sh_bubble(P, 27432)}, {MERCHANT_ITEM}, 2},
        {"both",
         2,
         {ERRAND_ITEM, MERCHANT_ITEM},
         {sh_box(3, ME, 27488), sh_bubble(P, 27489), sh_bubble(P, 27490), sh_box(3, ME, 27491)},
         {NIGHT_KEY_ITEM},
         3},
        {"afterwards", 3, {}, {sh_bubble(P, 27492)}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one world without a reset, so leftovers are taken out first. The key
        // earned in "both" would otherwise still be there in "afterwards", which expects no item
        // at all.
        for (const s32 item : {ERRAND_ITEM, MERCHANT_ITEM, NIGHT_KEY_ITEM})
            while (inv_has(item) != 0) inv_remove(item, 99);
        for (const s32 item : c.items) inv_add(item, 1);
        script_set_stage(P, c.stage);
        // Back to 0 for each row, so that a 1 found after the click can only have been set by that
        // click.
        script_set_stage(MERCHANT_OBJ, 0);
        EXPECT_EQ(boxes_and_bubbles(sh_click(P)), c.said);
        // All three items are checked in each row, so an item wrongly kept shows up just like one
        // wrongly taken.
        for (const s32 item : {ERRAND_ITEM, MERCHANT_ITEM, NIGHT_KEY_ITEM}) {
            const bool want = std::count(c.items_after.begin(), c.items_after.end(), item) > 0;
            EXPECT_EQ(inv_has(item) != 0, want) << item;
        }
        EXPECT_EQ(script_stage(P), c.stage_after);
        // The errand opens the merchant's offer.
        EXPECT_EQ(script_stage(MERCHANT_OBJ), c.stage == 1 ? 1 : 0);
    }
}

// ---- The merchant of map 102 -----------------------------------------------------------------

TEST_F(QuestChain, TheMerchantSellsForTwentyThousandAndKeepsTheOfferOpen) {
    constexpr s32 PRICE = MERCHANT_PRICE;
    // An answer of -1 means that the row makes no choice; 0 buys and 1 refuses.
    struct Case {
        const char* name;
        s32 stage, money, answer;
        Lines said;
        s32 money_after, stage_after;
        bool sold;
    };
    const Lines offer1 = {sh_bubble(MERCHANT_OBJ, 27466), sh_box(3, ME, 27467),
                          sh_bubble(MERCHANT_OBJ, 27468), sh_box(3, ME, 27469),
                          sh_bubble(MERCHANT_OBJ, 27470)};
    const Lines offer2 = {sh_box(3, ME, 27473), sh_bubble(MERCHANT_OBJ, 27474)};
    // The first list is taken by value, so the lines are added to a copy and offer1 and offer2
    // stay as they are for the other rows.
    auto plus = [](Lines a, const Lines& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Lines short_purse = {sh_bubble(MERCHANT_OBJ, 27464)};
    // A sale takes exactly the price (PRICE + 5 leaves 5) and sets the stage back to 0. A refusal
    // or a purse one short leaves the money alone and the stage at 2, from which the shorter offer
    // is made next time.
    const Case cases[] = {
        {"before the errand",
         0,
         PRICE,
         -1,
         {sh_bubble(MERCHANT_OBJ, 27466), sh_box(3, ME, 27465)},
         PRICE,
         0,
         false},
        {"first offer, 20000", 1, PRICE, 0, offer1, 0, 0, true},
        {"first offer, 19999", 1, PRICE - 1, 0, plus(offer1, short_purse), PRICE - 1, 2, false},
        {"first offer refused", 1, PRICE, 1, offer1, PRICE, 2, false},
        {"later offer, 20000", 2, PRICE + 5, 0, offer2, 5, 0, true},
        {"later offer, 19999", 2, PRICE - 1, 0, plus(offer2, short_purse), PRICE - 1, 2, false},
        {"later offer refused", 2, PRICE, 1, offer2, PRICE, 2, false},
    };
    // The world is shared by the rows, so the item, the money and the stage are set again each
    // time. The item bought in "first offer, 20000" would otherwise make the row with 19999 look
    // like a sale.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (inv_has(MERCHANT_ITEM) != 0) inv_remove(MERCHANT_ITEM, 99);
        player_record.money = c.money;
        script_set_stage(MERCHANT_OBJ, c.stage);
        const Lines lines =
            c.answer < 0 ? sh_click(MERCHANT_OBJ) : sh_click(MERCHANT_OBJ, {c.answer});
        EXPECT_EQ(boxes_and_bubbles(lines), c.said);
        EXPECT_EQ(player_record.money, c.money_after);
        EXPECT_EQ(script_stage(MERCHANT_OBJ), c.stage_after);
        EXPECT_EQ(inv_has(MERCHANT_ITEM) != 0, c.sold);
    }
}

// ---- The figure of map 251 -------------------------------------------------------------------

TEST_F(QuestChain, TheNightFigureBecomesClickableOnlyOnItsMapWithTheKey) {
    struct Case {
        const char* name;
        s32 map;
        bool key, clickable;
    };
    // The second and third rows each lack one of the two conditions, so neither the map nor the
    // key is enough alone.
    const Case cases[] = {
        {"on map 251 with item 2217", NIGHT_MAP, true, true},
        {"on map 251 without it", NIGHT_MAP, false, false},
        {"elsewhere with it", 250, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attr_set(NIGHT_FIGURE, ATTR_ACTIVE, 1);
        // Cleared for each row, because the first one switches both on and the others expect 0.
        attr_set(NIGHT_FIGURE, ATTR_CLICK, 0);
        attr_set(NIGHT_FIGURE, ATTR_HOVER_CURSOR, 0);
        while (inv_has(NIGHT_KEY_ITEM) != 0) inv_remove(NIGHT_KEY_ITEM, 99);
        if (c.key) inv_add(NIGHT_KEY_ITEM, 1);
        world_state.current_map = u16(c.map);
        // The timer moves the frame on by one, 9030 to 9031, in each row, so the animation doesn't
        // depend on the key or the map.
        obj_set_frame(NIGHT_FIGURE, 9030);
        sh_fire(NIGHT_FIGURE, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(NIGHT_FIGURE), 9031);
        EXPECT_EQ(attr_get(NIGHT_FIGURE, ATTR_CLICK), c.clickable ? 1 : 0);
        EXPECT_EQ(attr_get(NIGHT_FIGURE, ATTR_HOVER_CURSOR), c.clickable ? 1 : 0);
        // The cursor is compared only here because the loop doesn't reset it: the 4 from the first
        // row may still stand in the later ones.
        if (c.clickable) {
            EXPECT_EQ(attr_get(NIGHT_FIGURE, ATTR_CURSOR), 4);
        }
    }
}

TEST_F(QuestChain, TheNightGameGivesItsPrizeOnRouteOneAndAfterAFightElsewhere) {
    constexpr s32 NO_BATTLE = -1;
    struct Case {
        const char* name;
        s32 route, hits, battle, known_flag;
        std::vector<s32> lines_in;  // texts said
        std::vector<s32> lines_out; // texts not said
        bool prize;
    };
    // On route 1 the flag picks the variant of the talk and no fight follows. On routes 2 and 3 a
    // fight comes before the prize, and the results 1 and 2 both earn it. Result 0 has a test of
    // its own, because it ends the program. A miss gives no talk and no prize on either kind of
    // route.
    const Case cases[] = {
        {"route 1, known",
         1,
         1,
         NO_BATTLE,
         1,
         {27500, 27501, 27504, 27525, 27526, 27527},
         {27530, 27533, 26880},
         true},
        {"route 1, not known",
         1,
         1,
         NO_BATTLE,
         0,
         {27500, 27530, 27526, 27533, 27539},
         {27501, 27527, 26880},
         true},
        {"route 1, missed", 1, 0, NO_BATTLE, 1, {}, {27500}, false},
        {"route 2, the fight won", 2, 1, 1, 0, {27500, 26880}, {27504}, true},
        {"route 3, the fight to the round limit", 3, 1, 2, 0, {27500, 26880}, {27504}, true},
        {"route 2, missed", 2, 0, NO_BATTLE, 0, {}, {27500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset(c.route);
        world_state.current_map = NIGHT_MAP;
        player_record.story_flags[77] = c.known_flag;
        attr_set(NIGHT_FIGURE, ATTR_ACTIVE, 1);
        // The roster isn't remade with the new player, so the bag slot is emptied by hand;
        // otherwise the item 1253 of an earlier fight would pass the check below.
        roster[236].bag[0] = {-1, 0};
        sh_results("aim_night", {c.hits});
        // Queued only for rows that fight, since an unused result would wait and be taken by the
        // next row's battle.
        if (c.battle != NO_BATTLE) sh_battle_results({c.battle});
        const Lines lines = boxes_and_bubbles(sh_click(NIGHT_FIGURE));
        for (const s32 t : c.lines_in) {
            // A row gives only text numbers, so either of the two speakers may have said the line.
            EXPECT_TRUE(said(lines, sh_box(2, 1236, t)) || said(lines, sh_box(3, ME, t))) << t;
        }
        for (const s32 t : c.lines_out) {
            EXPECT_FALSE(said(lines, sh_box(2, 1236, t)) || said(lines, sh_box(3, ME, t))) << t;
        }
        EXPECT_EQ(inv_has(NIGHT_PRIZE_ITEM) != 0, c.prize);
        EXPECT_EQ(active(NIGHT_FIGURE), !c.prize) << "the figure keeps offering until a success";
        EXPECT_FALSE(active(NIGHT_PARTNER));
        // Compares the whole list, which also rules out a second battle or one on a route that
        // should have none.
        EXPECT_EQ(battles(), c.battle == NO_BATTLE
                                 ? Lines{}
                                 : Lines{"battle 131 -> " + std::to_string(c.battle)});
        if (c.battle != NO_BATTLE) {
            EXPECT_EQ(roster[236].bag[0].item, 1253);
            EXPECT_EQ(roster[236].bag[0].count, 2);
        }
        // Object 0 is the player, who ends at the same place in each row, whether the game was hit
        // or missed.
        EXPECT_EQ(attr_get(0, ATTR_X), 429);
        EXPECT_EQ(attr_get(0, ATTR_Y), 377);
    }
}

TEST_F(QuestChain, ALostFightAfterTheNightGameEndsTheGame) {
    reset(2);
    world_state.current_map = NIGHT_MAP;
    attr_set(NIGHT_FIGURE, ATTR_ACTIVE, 1);
    sh_results("aim_night", {1});
    sh_battle_results({0});
    // The presses have to be running before the click, because the script goes straight from the
    // lost fight into the game-over screen, which waits for input.
    keep_pressing(10);
    // The program's end is caught here and returned as a value, so the checks after it can still
    // read the inventory and the calls.
    const ShEnd end = sh_expect_end([] { sh_fire(NIGHT_FIGURE, TRIG_CLICK); });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_FALSE(end.hand_over);
    EXPECT_EQ(inv_has(NIGHT_PRIZE_ITEM), 0);
    EXPECT_EQ(battles(), Lines{"battle 131 -> 0"});
}

TEST(QuestChainPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(quest_chain_frames);
    // Without this an empty frame list would pass, as nothing could be missing from it.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
