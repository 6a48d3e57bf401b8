// The shop keepers of the two towns and the delivery errand, on the objects the new game's
// population makes: the errand's acceptance by the hour, the delivery by what the player holds and
// what the keeper wants (with the parked stage put back exactly), the token trade by the count,
// the keepers' own stages, the walking keeper's quiz, and the menus of town A.
#include "scripts/towns/shops_and_delivery.h"

#include "data/world_population.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "scripts/kit/cells.h"
#include "scripts/scripts_register.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// This array is the fixture's template argument, which is why it is a constexpr at namespace
// scope. Objects the tests address by number, such as 1065, which one trade moves on, are listed
// beside the keepers; a case for another object needs its number added here first.
constexpr s32 OBJECTS[] = {454,  458,  464,  508,  1011, 1012, 1019, 1020, 1025, 1029, 1030, 1031,
                           1032, 1034, 1035, 1037, 1038, 1040, 1041, 1057, 1064, 1065, 1091};

// Builds the line the harness records for a message box. The arguments are not in the order of the
// line: text comes second here but last in the string, so box(2, 25955, 1201) gives "say 2 1201
// 25955", and leaving out the portrait puts 1000 in the middle.
std::string box(s32 pos, s32 text, s32 portrait = 1000) {
    return "say " + std::to_string(pos) + " " + std::to_string(portrait) + " " +
           std::to_string(text);
}

// How many of the item the player holds.
s32 held(s32 item) {
    // The sum runs over every entry, so an item spread over several entries is counted in full and
    // one that is absent gives 0.
    s32 n = 0;
    for (const InventoryEntry& e : player_record.inventory)
        if (e.item == item) n += e.count;
    return n;
}

class ShopsAndDelivery : public PopulatedScriptTest<OBJECTS> {
  protected:
    // A click on obj with the player beside it and the answers queued; the boxes, bubbles and
    // choices said.
    static Lines click(s32 obj, std::initializer_list<s32> answers = {}) {
        sh_click(obj, answers);
        // Dropping the other kinds of recorded line lets the tests compare whole conversations
        // exactly without listing side effects such as sounds.
        return sh_only(sh_lines(), {"say", "choose"});
    }
};

// ---- Acceptance ------------------------------------------------------------------------------

TEST_F(ShopsAndDelivery, TheErrandIsOfferedFrom11To1459AndParksThirteenKeepers) {
    struct Case {
        const char* name;
        s32 hour, minute;
        bool zone_active; // the street scene is still to come
        bool offered;
    };
    // The first four rows sit on both sides of each limit: 10:59 and 15:00 refuse, 11:00 and 14:59
    // offer. The last row is inside the hours but with the zone already inactive, which changes
    // what acceptance does to the walkers.
    const Case cases[] = {
        {"10:59", 10, 59, true, false},       {"11:00", 11, 0, true, true},
        {"14:59", 14, 59, true, true},        {"15:00", 15, 0, true, false},
        {"scene played", 12, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world. An accepted errand leaves keepers parked and six goods in
        // the inventory, which would spoil the counts of the next row.
        populate();
        sh_clock(c.hour, c.minute);
        // The two keepers get different stages, 1 and 2, so that the check of the saved values can
        // tell a real copy from a constant. Keeper 1012 stays at 0 as the plain case.
        attr_set(1011, ATTR_VAR_A, 1); // a pending stage of its own
        attr_set(1091, ATTR_VAR_A, 2);
        attr_set(ERRAND_ZONE, ATTR_ACTIVE, c.zone_active ? 1 : 0);
        // An offer takes two answers, one for each of its menus. Outside the hours the ordinary
        // menu takes one, and answer 1 picks text 25352.
        const Lines lines = c.offered ? click(ERRAND_KEEPER, {0, 0}) : click(ERRAND_KEEPER, {1});
        if (!c.offered) {
            EXPECT_EQ(lines, (Lines{sh_bubble(1025, 25350), sh_bubble(1025, 25359),
                                    "choose 3 1000 25351 25352 -> 1"}));
            // A refusal by the hour must leave no trace: the errand keeper stays at stage 0, 1011
            // keeps its own stage 1, and no goods are handed out.
            EXPECT_EQ(attr_get(ERRAND_KEEPER, ATTR_VAR_A), 0);
            EXPECT_EQ(attr_get(1011, ATTR_VAR_A), 1);
            EXPECT_EQ(held(2366), 0);
            continue;
        }
        EXPECT_EQ(lines, (Lines{sh_bubble(1025, 25353), "choose 3 1000 25354 25355 -> 0",
                                sh_bubble(1025, 25356), "choose 3 1000 25357 25358 -> 0"}));
        EXPECT_EQ(attr_get(ERRAND_KEEPER, ATTR_VAR_A), 1);
        // Acceptance overwrites ATTR_VAR_A of every keeper in the list, whatever stage it was in.
        // The earlier stage survives only in ATTR_VAR_B, which the checks after this loop read: 1
        // for 1011, 2 for 1091 and 0 for 1012.
        for (const s32 obj : ERRAND_KEEPERS) {
            SCOPED_TRACE(obj);
            EXPECT_EQ(attr_get(obj, ATTR_VAR_A), ERRAND_STAGE);
        }
        EXPECT_EQ(attr_get(1011, ATTR_VAR_B), 1);
        EXPECT_EQ(attr_get(1091, ATTR_VAR_B), 2);
        EXPECT_EQ(attr_get(1012, ATTR_VAR_B), 0);
        // Items 2366 to 2371 are the six goods, and exactly one of each is handed over.
        for (s32 item = 2366; item <= 2371; ++item) EXPECT_EQ(held(item), 1) << item;
        EXPECT_EQ(attr_get(ERRAND_ZONE, ATTR_ACTIVE), 0);
        // With the zone active at acceptance, the zone goes inactive, its ATTR_VAR_B becomes 1 and
        // the walkers are inactive. With the zone already inactive, both walkers end up active and
        // ATTR_VAR_B is 0. The delivery test starts from these same two values.
        EXPECT_EQ(attr_get(ERRAND_WALKER_A, ATTR_ACTIVE), c.zone_active ? 0 : 1);
        EXPECT_EQ(attr_get(ERRAND_WALKER_B, ATTR_ACTIVE), c.zone_active ? 0 : 1);
        EXPECT_EQ(attr_get(ERRAND_ZONE, ATTR_VAR_B), c.zone_active ? 1 : 0);
    }
}

TEST_F(ShopsAndDelivery, DecliningTheErrandLeavesEverything) {
    sh_clock(12, 0);
    // The first menu is answered as for acceptance and only the second is declined, so this shows
    // that nothing is written before the last answer.
    EXPECT_EQ(click(ERRAND_KEEPER, {0, 1}),
              (Lines{sh_bubble(1025, 25353), "choose 3 1000 25354 25355 -> 0",
                     sh_bubble(1025, 25356), "choose 3 1000 25357 25358 -> 1"}));
    EXPECT_EQ(attr_get(ERRAND_KEEPER, ATTR_VAR_A), 0);
    EXPECT_EQ(attr_get(1012, ATTR_VAR_A), 0);
    EXPECT_EQ(held(2366), 0);
}

// ---- Delivery --------------------------------------------------------------------------------

TEST_F(ShopsAndDelivery, ADeliveryPaysForWantedGoodsAndLosesOthers) {
    struct Case {
        const char* name;
        s32 keeper;
        s32 parked;      // the stage the errand parked
        s32 goods_index; // 0..5 of the delivery menu
        bool owned;
        s32 zone_var_b; // object 1040's ATTR_VAR_B (1: hidden by the errand)
        Lines said;     // after the menus
        s32 stage_after;
        s32 tokens;
        bool walkers_shown;
    };
    // The rows differ in one thing at a time. Keeper 1012 takes goods 2 but not goods 0; a parked
    // stage of 1 or 2 comes back as 1 or 2; and the walkers return only in the row where 1012 is
    // satisfied while the zone's ATTR_VAR_B is 1. Keeper 1011 with the same value brings nobody
    // back.
    const Case cases[] = {
        {"not owned", 1012, 0, 2, false, 1, {box(3, 25373)}, 60, 0, false},
        {"unwanted", 1012, 0, 0, true, 1, {sh_bubble(1012, 25370)}, 60, 0, false},
        {"wanted by 1012, walkers back", 1012, 0, 2, true, 1, {sh_bubble(1012, 25369)}, 0, 1, true},
        {"wanted by 1012, scene played",
         1012,
         0,
         2,
         true,
         0,
         {sh_bubble(1012, 25369)},
         0,
         1,
         false},
        {"1012's pending offer back", 1012, 1, 2, true, 0, {sh_bubble(1012, 25369)}, 1, 1, false},
        {"1011's pending trade back", 1011, 1, 5, true, 1, {sh_bubble(1011, 25369)}, 1, 1, false},
        {"1032 in map 207", 1032, 0, 0, true, 1, {sh_bubble(1032, 25369)}, 0, 1, false},
        {"1030 wants none", 1030, 0, 5, true, 1, {sh_bubble(1030, 25370)}, 60, 0, false},
        {"the host", 1091, 2, 1, true, 1, {sh_bubble(1091, 25369)}, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        populate();
        // The keeper's own stage has to be written before stage_park, because that is the stage a
        // successful delivery must restore. Written afterwards, it would replace the errand stage
        // and the delivery option would not be there.
        attr_set(c.keeper, ATTR_VAR_A, c.parked);
        stage_park(c.keeper, ERRAND_STAGE);
        attr_set(ERRAND_ZONE, ATTR_VAR_B, c.zone_var_b);
        // All three start inactive, so any of them found active at the end was shown by the
        // delivery itself.
        for (const s32 obj : {ERRAND_ZONE, ERRAND_WALKER_A, ERRAND_WALKER_B})
            attr_set(obj, ATTR_ACTIVE, 0);
        const s32 goods = ERRAND_GOODS[c.goods_index];
        // Two are given so that taking one can be told from taking all: an owned good ends at 1
        // whether the keeper wanted it or not.
        if (c.owned) inv_add(goods, 2);
        // The keeper's menu with the errand option at its index (the host's is its second).
        const s32 option = c.keeper == 1011 || c.keeper == 1030 ? 4
                           : c.keeper == 1032                   ? 3
                           : c.keeper == ERRAND_HOST            ? ERRAND_HOST_OPTION
                                                                : 2;
        const Lines lines = click(c.keeper, {option, c.goods_index});
        // The tail is cut by stepping back from the end, which would run before the start of a
        // shorter list, so too few lines must stop the test here.
        ASSERT_GE(lines.size(), c.said.size());
        // Only the tail is compared, since the greeting and the first menu differ from keeper to
        // keeper. The line just before the tail must be the goods menu with the chosen index.
        EXPECT_EQ(Lines(lines.end() - s32(c.said.size()), lines.end()), c.said);
        EXPECT_EQ(lines[lines.size() - c.said.size() - 1],
                  "choose 3 1000 25363 25364 25365 25366 25367 25368 -> " +
                      std::to_string(c.goods_index));
        // After a refusal the stage stays 60 and the keeper can be tried again. After a success it
        // is the parked stage, and one token is held.
        EXPECT_EQ(attr_get(c.keeper, ATTR_VAR_A), c.stage_after);
        EXPECT_EQ(held(ERRAND_TOKEN), c.tokens);
        EXPECT_EQ(held(goods), c.owned ? 1 : 0);
        for (const s32 obj : {ERRAND_ZONE, ERRAND_WALKER_A, ERRAND_WALKER_B}) {
            EXPECT_EQ(attr_get(obj, ATTR_ACTIVE), c.walkers_shown ? 1 : 0) << obj;
        }
    }
}

// The keepers' stage-60 menus: the greeting (1011 and 1020 only in stages 0 and 60), the
// ordinary options, and the errand option at the row's index.
TEST_F(ShopsAndDelivery, ErrandMenusAppendTheDeliveryOption) {
    struct Case {
        s32 keeper;
        Lines lines;
    };
    // The index of the errand option follows from the row before it. Keeper 1011 has an empty -1
    // entry that still takes a place, so its option is at 4; for 1019 it is at 3, for 1031 and
    // 1037 at 2, and for 1091 at 1.
    const Case cases[] = {
        {1011, {sh_bubble(1011, 34870), "choose 3 1000 34871 34872 -1 34873 25362 -> 0"}},
        {1019, {sh_bubble(1019, 33610), "choose 3 1000 35032 35033 35034 25362 -> 0"}},
        {1031, {sh_bubble(1031, 33590), "choose 3 1000 35039 35041 25361 -> 0"}},
        {1037, {sh_bubble(1037, 33560), "choose 3 1000 35035 35041 25361 -> 0"}},
        {1091, {"choose 3 1000 25372 25371 -> 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keeper);
        populate();
        stage_park(c.keeper, ERRAND_STAGE);
        // Answer 0 takes an ordinary option, not the delivery, so the keeper's normal business has
        // to work during the errand and leave it parked.
        EXPECT_EQ(click(c.keeper, {0}), c.lines);
        EXPECT_EQ(attr_get(c.keeper, ATTR_VAR_A), ERRAND_STAGE);
    }
}

// Outside the errand the menus hold no errand option (1011's empty row stays in its place); in
// stages without a menu a keeper that always greets still greets, and one that greets over its
// menu says nothing.
TEST_F(ShopsAndDelivery, OutsideTheErrandMenusLackItsOptionAndOtherStagesOnlyGreet) {
    struct Case {
        s32 keeper;
        s32 stage;
        s32 answer; // -1: no menu to answer
        Lines lines;
        s32 stage_after;
    };
    // Keeper 1031 is the one row whose stage moves: at 0 it says 25102 before its greeting and
    // goes to 2, where that line is no longer said. In 1011's menu the empty entry keeps text
    // 34873 at index 3. Keeper 1025 at stage 2 lacks the token option that stage 1 adds.
    const Case cases[] = {
        {1011, 0, 3, {sh_bubble(1011, 34870), "choose 3 1000 34871 34872 -1 34873 -> 3"}, 0},
        {1011, 5, -1, {}, 5},
        {1020, 5, -1, {}, 5},
        {1012, 5, -1, {sh_bubble(1012, 33360)}, 5},
        {1057, 7, -1, {sh_bubble(1057, 33510)}, 7},
        {1057, 0, 1, {sh_bubble(1057, 33510), "choose 3 1000 45026 45027 -> 1"}, 0},
        {1031,
         0,
         1,
         {sh_bubble(1031, 25102), sh_bubble(1031, 33590), "choose 3 1000 35039 35041 -> 1"},
         2},
        {1031, 2, 1, {sh_bubble(1031, 33590), "choose 3 1000 35039 35041 -> 1"}, 2},
        {1025, 2, 1, {sh_bubble(1025, 25359), "choose 3 1000 25351 25352 -> 1"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keeper) + " at stage " + std::to_string(c.stage));
        populate();
        attr_set(c.keeper, ATTR_VAR_A, c.stage);
        // Rows with -1 queue no answer at all, as their stage is expected to open no menu.
        EXPECT_EQ(c.answer < 0 ? click(c.keeper) : click(c.keeper, {c.answer}), c.lines);
        EXPECT_EQ(attr_get(c.keeper, ATTR_VAR_A), c.stage_after);
    }
}

// ---- Tokens ----------------------------------------------------------------------------------

TEST_F(ShopsAndDelivery, TheTokenTradeGivesThePrizeOfTheCountHandedIn) {
    struct Case {
        s32 n;
        s32 prize, count;
    };
    // Counts from 1 to 6 each have a prize, and 6 gives three pieces of item 1271. The rows 0 and
    // 7 lie just outside the table and give nothing.
    const Case cases[] = {{0, 0, 0},    {1, 1254, 1}, {2, 1250, 1}, {3, 1258, 1},
                          {4, 2004, 1}, {5, 2003, 1}, {6, 1271, 3}, {7, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        populate();
        // Stage 1 is the one acceptance leaves, and it adds the token option as the third entry,
        // index 2.
        attr_set(ERRAND_KEEPER, ATTR_VAR_A, 1);
        if (c.n > 0) inv_add(ERRAND_TOKEN, c.n);
        const Lines lines = click(ERRAND_KEEPER, {2});
        // Only an empty hand gets the different reply. With 7 tokens the keeper says the same text
        // as for a trade, so the inventory has to tell the two apart.
        const std::string answer = c.n == 0 ? sh_bubble(1025, 25356) : sh_bubble(1025, 25374);
        EXPECT_EQ(lines,
                  (Lines{sh_bubble(1025, 25359), "choose 3 1000 25351 25352 25360 -> 2", answer}));
        // A trade takes all the tokens at once; without a prize they stay with the player. For n =
        // 7 the player therefore still holds 7.
        EXPECT_EQ(held(ERRAND_TOKEN), c.count > 0 ? 0 : c.n);
        if (c.count > 0) {
            EXPECT_EQ(held(c.prize), c.count);
        }
        EXPECT_EQ(attr_get(ERRAND_KEEPER, ATTR_VAR_A), 1);
    }
}

// Each trade counts only the tokens held at that moment. Two and then one give the prizes for 2
// and for 1, items 1250 and 1254, and not the prize for 3.
TEST_F(ShopsAndDelivery, TokensGatheredLaterTradeAgain) {
    attr_set(ERRAND_KEEPER, ATTR_VAR_A, 1);
    inv_add(ERRAND_TOKEN, 2);
    click(ERRAND_KEEPER, {2});
    inv_add(ERRAND_TOKEN, 1);
    click(ERRAND_KEEPER, {2});
    EXPECT_EQ(held(1250), 1);
    EXPECT_EQ(held(1254), 1);
    EXPECT_EQ(held(ERRAND_TOKEN), 0);
}

// ---- Keepers' own stages ---------------------------------------------------------------------

TEST_F(ShopsAndDelivery, Keeper1031TakesItem2280AndGivesItem2295AtOnce) {
    // Stage 2 is where the first greeting leaves this keeper. Holding item 2280 there replaces the
    // greeting and the menu, so the click queues no answer.
    attr_set(1031, ATTR_VAR_A, 2);
    inv_add(2280, 1);
    EXPECT_EQ(click(1031), (Lines{box(3, 25103), sh_bubble(1031, 25104)}));
    EXPECT_EQ(held(2280), 0);
    EXPECT_EQ(held(2295), 1);
    EXPECT_EQ(attr_get(1031, ATTR_VAR_A), 4);
    // The trade also reaches another object: 1065 is moved to stage 1 along with the keeper's own
    // step to 4.
    EXPECT_EQ(attr_get(1065, ATTR_VAR_A), 1);
}

TEST_F(ShopsAndDelivery, Keeper1012OffersItem2321OnlyToASkilledPlayerWithTheMoney) {
    struct Case {
        const char* name;
        s32 skill;
        s32 money;
        std::vector<s32> answers;
        bool sold; // the sell screen opened
        s32 bought;
        s32 money_after;
    };
    // The item costs 200 on the first offer and 100 after that offer is turned down: 500 - 200
    // leaves 300, and 100 - 100 leaves 0. Skill 70 is the lowest that gets an offer; at 69 the
    // same first answer opens the sell screen. With 199 the purchase fails and no money is taken.
    const Case cases[] = {
        {"skill 69", 69, 500, {0}, true, 0, 500},
        {"skill 70, 200", 70, 500, {0, 0}, false, 1, 300},
        {"skill 70, 200 short", 70, 199, {0, 0}, false, 0, 199},
        {"skill 70, 100", 70, 100, {0, 1, 0}, false, 1, 0},
        {"skill 70, sell", 70, 100, {0, 1, 1}, true, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        populate();
        attr_set(1012, ATTR_VAR_A, 1);
        player_record.skill[17] = c.skill;
        player_record.money = c.money;
        // The answers are a vector here, which the click helper cannot take, so the player is
        // placed beside the keeper and the trigger fired by hand. The answers are queued one by
        // one in order.
        attr_set(0, ATTR_X, attr_get(1012, ATTR_X) + 40);
        attr_set(0, ATTR_Y, attr_get(1012, ATTR_Y));
        for (const s32 a : c.answers) sh_answers({a});
        sh_fire(1012, TRIG_CLICK);
        const auto& calls = sh_calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "shop_sell 25"), c.sold ? 1 : 0);
        EXPECT_EQ(held(2321), c.bought);
        EXPECT_EQ(player_record.money, c.money_after);
        // Only a purchase uses up the offer and returns the keeper to stage 0. After a sale screen
        // or a failed purchase it stays at 1 and the offer can come again.
        EXPECT_EQ(attr_get(1012, ATTR_VAR_A), c.bought > 0 ? 0 : 1);
    }
}

TEST_F(ShopsAndDelivery, Keeper1011TradesItem2376WithoutAGreeting) {
    attr_set(1011, ATTR_VAR_A, 1);
    inv_add(2376, 1);
    // The bubbles and the boxes alternate without any menu, and the text numbers skip 33630.
    EXPECT_EQ(click(1011),
              (Lines{sh_bubble(1011, 33626), box(0, 33627), sh_bubble(1011, 33628), box(0, 33629),
                     sh_bubble(1011, 33631), box(0, 33632), sh_bubble(1011, 33633)}));
    EXPECT_EQ(held(2376), 0);
    EXPECT_EQ(held(2363), 1);
    EXPECT_EQ(attr_get(1011, ATTR_VAR_A), 0);
}

// ---- The walking keeper ----------------------------------------------------------------------

TEST_F(ShopsAndDelivery, Keeper1029AsksItsQuizOnceWhateverTheResult) {
    struct Case {
        const char* name;
        s32 hour;
        std::vector<s32> answers;
        Lines tail;
        s32 prize;
    };
    // Both rows begin with answers 0, 1, 2 and part at the fourth: 1 ends the quiz there without a
    // prize, while 0 leads on to the last question and one item 1058. The hours 9 and 10 both lie
    // in the quiz time.
    const Case cases[] = {
        {"wrong at question 2",
         9,
         {0, 1, 2, 1},
         {"choose 3 1000 34809 34810 34811 -> 1", sh_bubble(1029, 34682), box(3, 34831)},
         0},
        {"all right",
         10,
         {0, 1, 2, 0, 1, 0},
         {"choose 3 1000 34817 34818 34819 -> 0", sh_bubble(1029, 34795), box(3, 34796)},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        populate();
        sh_clock(c.hour, 0);
        attr_set(1029, ATTR_VAR_A, 2);
        attr_set(0, ATTR_X, attr_get(1029, ATTR_X) + 40);
        attr_set(0, ATTR_Y, attr_get(1029, ATTR_Y));
        for (const s32 a : c.answers) sh_answers({a});
        sh_clear_lines();
        sh_fire(1029, TRIG_CLICK);
        const Lines lines = sh_only(sh_lines(), {"say", "choose"});
        ASSERT_GE(lines.size(), c.tail.size());
        EXPECT_EQ(Lines(lines.end() - s32(c.tail.size()), lines.end()), c.tail);
        EXPECT_EQ(held(1058), c.prize);
        // Stage 3 is set after a failure as well as a success, which is what keeps the quiz from
        // being asked again.
        EXPECT_EQ(attr_get(1029, ATTR_VAR_A), 3);
        // Asked once: the next click in the quiz hour is the shop.
        EXPECT_EQ(click(1029, {2}),
                  (Lines{sh_bubble(1029, 34782), "choose 3 1000 35035 35033 35034 -> 2"}));
    }
}

TEST_F(ShopsAndDelivery, Keeper1029IsAShopOutsideTheQuizHour) {
    sh_clock(11, 0);
    attr_set(1029, ATTR_VAR_A, 2);
    EXPECT_EQ(click(1029, {1}),
              (Lines{sh_bubble(1029, 34782), "choose 3 1000 35035 35033 35034 -> 1"}));
    EXPECT_EQ(sh_calls(), (std::vector<std::string>{"shop_buy 22"}));
    // A visit outside the quiz hour must not use up the quiz, so stage 2 has to survive the
    // shopping.
    EXPECT_EQ(attr_get(1029, ATTR_VAR_A), 2);
}

// Its walk: to the sign, the sign's frames, back to the counter, then again.
TEST_F(ShopsAndDelivery, Keeper1029WalksToItsSignAndBack) {
    attr_set(1029, ATTR_VAR_B, 0);
    s32 seen_sign = 0;
    s32 back = 0;
    s32 last = 0;
    // The bound of 400 runs turns a walk that does not come back into a failed check instead of an
    // endless loop.
    for (s32 run = 0; run < 400 && back == 0; ++run) {
        // Clearing the timer makes each run due at once, so the walk needs no game time to pass.
        attr_set(1029, ATTR_TIMER, 0);
        sh_fire(1029, TRIG_TIMER);
        const s32 stage = attr_get(1029, ATTR_VAR_B);
        if (stage == 1) {
            EXPECT_EQ(attr_get(1029, ATTR_X), 230);
            EXPECT_EQ(attr_get(1029, ATTR_Y), 362);
            seen_sign = 1;
        }
        // Stage 0 is also the starting stage, so being in it proves nothing. Only the change from
        // 2 to 0 shows that the round was completed.
        if (last == 2 && stage == 0) back = 1;
        last = stage;
    }
    EXPECT_EQ(seen_sign, 1);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(attr_get(1029, ATTR_X), 330);
    EXPECT_EQ(attr_get(1029, ATTR_Y), 286);
    EXPECT_EQ(obj_get_frame(1029), 4852);
}

// ---- Town A ----------------------------------------------------------------------------------

TEST_F(ShopsAndDelivery, TownAKeepersGreetAndOpenTheirShops) {
    struct Case {
        s32 keeper;
        s32 answer;
        Lines lines;
        std::vector<std::string> calls;
    };
    // The rows cover the sell screen, the buy screen and an option that only talks: 464's third
    // option says one more bubble and makes no shop call. Keeper 508 speaks through a box with its
    // own portrait 1201 and not through a bubble.
    const Case cases[] = {
        {454, 0, {sh_bubble(454, 25952), "choose 3 1000 25953 25954 -> 0"}, {"shop_sell 35"}},
        {458, 1, {sh_bubble(458, 10118), "choose 3 1000 10120 10121 10122 -> 1"}, {"shop_buy 27"}},
        {464,
         2,
         {sh_bubble(464, 10154), "choose 3 1000 10155 10156 10157 -> 2", sh_bubble(464, 10265)},
         {}},
        {508, 0, {box(2, 25955, 1201), "choose 3 1000 25956 25957 25958 -> 0"}, {"shop_sell 30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keeper);
        populate();
        const s32 frame = obj_get_frame(c.keeper);
        EXPECT_EQ(click(c.keeper, {c.answer}), c.lines);
        EXPECT_EQ(sh_calls(), c.calls);
        // Whatever frame the keeper shows while talking, it must be back on the one it had before
        // the click.
        EXPECT_EQ(obj_get_frame(c.keeper), frame);
        // Keeper 464's menu leaves cursor 13.
        if (c.keeper == 464) {
            EXPECT_EQ(u32(world_state.cursor_id), 13u);
        }
    }
}

TEST_F(ShopsAndDelivery, Keeper454TalksOnlyFromNear) {
    // At 120 to the side the keeper is out of reach, while the tests above talk from 40. Labels
    // are filtered out here, so the check covers boxes, bubbles and choices alone.
    attr_set(0, ATTR_X, attr_get(454, ATTR_X) + 120);
    attr_set(0, ATTR_Y, attr_get(454, ATTR_Y));
    sh_clear_lines();
    sh_fire(454, TRIG_CLICK);
    EXPECT_EQ(sh_only(sh_lines(), {"say", "choose"}), Lines{});
}

// ---- Placeholders ----------------------------------------------------------------------------

TEST(ShopsAndDeliveryPlaceholders, EveryFrameShownHasAPicture) {
    const FramesShown shown = frames_shown(shops_and_delivery_frames);
    // An empty list of frames would have nothing missing and pass the next check without testing
    // anything, so some frames must have been counted.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
