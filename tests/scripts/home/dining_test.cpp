// The seated services of the home region on the script harness: the paid practice of object 4,
// the dining room with its waiter and the first taste of each dish, and the served table of the
// food shop.
#include "scripts/home/dining.h"

#include "data/item_tables.h"
#include "data/items.h"
#include "data/shops.h"
#include "engine/gisk.h"
#include "engine/shell.h"
#include "engine/world/events.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/scripts_register.h"
#include "tests/support/frames_shown.h"
#include "tests/support/home_script_fixture.h"
#include "tests/support/script_harness.h"
#include "tests/support/service_release.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// All three places stand on one interior map here; their scripts never look at the map.
constexpr s32 ROOM = 22;
// The spot is what the player clicks and sits on, while object 4 does most of the talking in the
// practice.
constexpr s32 SPOT = 165, TUTOR = 4;
// The table's ATTR_VAR_B holds the dish ordered and the waiter's holds the countdown until it
// arrives. COOK has the same number as ROOM, but one is an object and the other a map.
constexpr s32 TABLE = 166, WAITER = 167, DISH_A = 168, DISH_B = 169, COOK = 22;
constexpr s32 KEEPER = 170, SERVED_TABLE = 177, SERVER = 178, SERVING_A = 179, SERVING_B = 180;
constexpr s32 PRICE = 80; // every row of both price lists

// The first list is taken by value, so the shared lists of a test stay as they are when a case
// adds its own lines.
Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Dining : public ScriptTest {
  protected:
    // The map and scripts come first, then the item and food tables, and the objects last. world()
    // is kept apart because table loops run it again for each case, while the rest is needed once
    // per test.
    void SetUp() override {
        home_start(ROOM);
        scripts_register_all();
        init_item_master(); // the dishes are food
        init_food_table();
        world();
    }
    // The objects as the world population makes them (timers off, so that only the script under
    // test runs), and one price for every practice kind and dish.
    static void world() {
        // A new player record for each case: money, tallies, skills and fullness changed by the
        // case before must not carry over. Cases write their own values after calling world().
        init_player();
        sh_object(SPOT, {.map = ROOM,
                         .x = 313,
                         .y = 201,
                         .frame = 3086,
                         .slot = 73,
                         .click = true,
                         .cursor = 11});
        sh_object(TUTOR, {.map = ROOM, .x = 345, .y = 335, .frame = 30400, .slot = 7});
        sh_object(TABLE, {.map = ROOM,
                          .x = 241,
                          .y = 295,
                          .frame = 3088,
                          .slot = 75,
                          .click = true,
                          .cursor = 10});
        sh_object(WAITER, {.map = ROOM,
                           .x = 372,
                           .y = 280,
                           .frame = 31244,
                           .slot = 77,
                           .click = true,
                           .cursor = 13});
        sh_object(KEEPER, {.map = ROOM,
                           .x = 402,
                           .y = 258,
                           .frame = 31116,
                           .slot = 78,
                           .click = true,
                           .cursor = 13});
        sh_object(SERVED_TABLE, {.map = ROOM,
                                 .x = 133,
                                 .y = 266,
                                 .frame = 3087,
                                 .slot = 85,
                                 .click = true,
                                 .cursor = 10});
        sh_object(SERVER, {.map = ROOM,
                           .x = 268,
                           .y = 263,
                           .frame = 31450,
                           .slot = 87,
                           .click = true,
                           .cursor = 13});
        // The dishes start inactive so that a serving shows as their activation and clearing the
        // table as their return to 0.
        for (const s32 o : {DISH_A, DISH_B, SERVING_A, SERVING_B})
            sh_object(o, {.map = ROOM, .x = 290, .y = 309, .frame = 1349, .active = false});
        sh_object(COOK, {.map = ROOM, .x = 150, .y = 150, .frame = 2498});
        // The same price in each row of both shops means that the cost does not depend on which
        // kind or dish a case picks.
        for (const s32 shop : {PRACTICE_SHOP, DINING_SHOP})
            for (s32 row = 0; row < SERVICE_KINDS; row++) shop_stock[shop][row].price = PRICE;
        // Defaults that let a meal go ahead: money well above the price, and fullness 20 far below
        // twice the appetite of 50.
        player_record.money = 1000;
        player_record.fullness = 20;
        player_record.skill[GROWTH_APPETITE] = 50;
    }
    static void order_from_table(s32 dish) {
        sh_player(294, 330, ROOM);
        // The first answer accepts the meal and the second picks the dish. Menu options count from
        // 0 and dishes from 1, so dish 3 is option 2.
        sh_answers({0, dish - 1});
        sh_fire(TABLE, TRIG_CLICK);
    }
};

// ---- Payment ---------------------------------------------------------------------------------

TEST_F(Dining, OnlyMoneyAboveThePricePaysForADish) {
    struct Case {
        s32 money;
        bool served;
    };
    // The money has to exceed the price. With 79 and with exactly 80 the dish is refused and the
    // money kept; with 81 it is served and 1 is left.
    for (const Case c : {Case{PRICE - 1, false}, Case{PRICE, false}, Case{PRICE + 1, true}}) {
        world();
        // Set after world(), which would put the money back to 1000.
        player_record.money = c.money;
        sh_clear_lines();
        order_from_table(3);
        // Paid or refused, the talk is the same up to the choice of the dish, because the money is
        // looked at only once a dish is picked.
        const Lines asked = {"say_at 167 20120", "choose 2 1000 20121 20122 -> 0",
                             "say_at 167 20104", "say_at 167 20125",
                             "choose 2 1000 10614 10615 10616 10617 10618 -> 2"};
        EXPECT_EQ(home_talk_lines(),
                  concat(asked, {c.served ? "say_at 167 20046" : "say_at 167 10642"}))
            << c.money;
        EXPECT_EQ(player_record.money, c.served ? 1 : c.money) << c.money;
        // An order on its way is the dish number in the table's ATTR_VAR_B together with the
        // countdown in the waiter's. The table takes no click in the meantime. A refusal must
        // leave none of these behind.
        EXPECT_EQ(attr_get(TABLE, ATTR_VAR_B), c.served ? 3 : 0) << c.money;
        EXPECT_EQ(attr_get(TABLE, ATTR_CLICK), c.served ? 0 : 1) << c.money;
        EXPECT_EQ(attr_get(WAITER, ATTR_VAR_B), c.served ? SERVING_COUNTDOWN : 0) << c.money;
        // Refused: the waiter is back at its place and the player stands again.
        EXPECT_EQ(attr_get(0, ATTR_TIMER_ON), c.served ? 1 : 0) << c.money;
        // While fetching the dish the waiter stands at x 480; its usual place is 372.
        EXPECT_EQ(attr_get(WAITER, ATTR_X), c.served ? 480 : 372) << c.money;
    }
    // A closed menu (no option) pays nothing.
    player_record.money = 1000;
    EXPECT_FALSE(service_pay(DINING_SHOP, -1));
    // SERVICE_KINDS is the first option past the last row, so this pair checks both ends of the
    // range. Neither call may read a price or take money.
    EXPECT_FALSE(service_pay(DINING_SHOP, SERVICE_KINDS));
    EXPECT_EQ(player_record.money, 1000);
}

// ---- The practice ----------------------------------------------------------------------------

struct PracticeCase {
    const char* name;
    bool seated;                // chosen with 20113 while seated, else with 20107
    // Index 0 belongs to kind 1, so kind k is read at k - 1 here but stored at the tally base plus
    // k.
    std::array<s32, 5> tallies; // of kinds 1-5 before
    s32 month, year;            // the clock
    s32 kind;                   // 1-5
    // The numbers the random source hands out, in order. A practice that leaves the kind's tally
    // at 10 or more adds no experience and draws only once, so those rows list a single value.
    std::vector<s32> draws;     // fullness, then experience when it grows
    // The very first practice of a kind counts in month 3 too. After that the tally rises only in
    // month 9 of year 1 among these rows.
    s32 tally_after;            // of the kind
    // The reward comes when the practice brings the sum of the five tallies to exactly 10: 3 + 3 +
    // 2 + 1 is 9 and becomes 10, while 4 + 3 + 2 + 1 is already 10 and becomes 11 without a
    // reward.
    bool reward;                // lines 16229-16233 and item 1901
    // An ordinary practice adds 20 plus the second draw, so a draw of 19 gives 39. The first
    // practice of a kind adds 200 on top: 200 + 20 + 7 is 227.
    s32 pool_after;             // experience added to growth 21
};

TEST_F(Dining, APracticeGrowsByTheKindsTallyAndRewardsTheTenthOnce) {
    const Lines reward = {"say 3 1163 16229", "say 0 1000 16230", "say 3 1163 16231",
                          "say 0 1000 16232", "say 3 1163 16233"};
    // clang-format off
    const PracticeCase cases[] = {
        {"first practice: the lesson, 200 and 20-39", false, {0, 0, 0, 0, 0}, 3, 1, 2,
         {5, 7}, 1, false, 227},
        {"later practice outside month 9: the tally stays, it grows", true, {4, 1, 0, 0, 0}, 3, 1,
         1, {5, 19}, 4, false, 39},
        {"month 9 of year 1: the tally rises", true, {1, 0, 0, 0, 0}, 9, 1, 1, {5, 0}, 2, false,
         20},
        {"month 9 of year 2: no tally", true, {1, 0, 0, 0, 0}, 9, 2, 1, {5, 0}, 1, false, 20},
        {"the sum reaches 10: the reward", true, {3, 3, 2, 1, 0}, 9, 1, 1, {5, 0}, 4, true, 20},
        {"the sum passes 10: no reward", true, {4, 3, 2, 1, 0}, 9, 1, 1, {5, 0}, 5, false, 20},
        {"a tally at 10 no longer grows", true, {9, 0, 0, 0, 0}, 9, 1, 1, {5}, 10, true, 0},
        // With one kind at 10 the sum is 10 before the practice; the tally passes 10 on either
        // path, so the reward does not come again.
        {"one kind at 10, chosen seated", true, {10, 0, 0, 0, 0}, 9, 1, 1, {5}, 11, false, 0},
        {"one kind at 10, chosen on sitting down", false, {10, 0, 0, 0, 0}, 9, 1, 1, {5}, 11,
         false, 0},
    };
    // clang-format on
    for (const PracticeCase& c : cases) {
        // Names the row in the message of any check that fails below, so those checks do not have
        // to repeat it.
        SCOPED_TRACE(c.name);
        world();
        world_state.month = u8(c.month);
        world_state.year = u8(c.year);
        for (s32 k = 1; k <= 5; k++)
            player_record.item_tally[PRACTICE_TALLY_BASE + k] = c.tallies[size_t(k - 1)];
        // At the top level the experience stays in the pool, where the case can read it.
        player_record.skill[PRACTICE_GROWTH] = 100;
        // growth_pool gives access to the stored value itself, so it can be emptied here and read
        // back after the practice.
        growth_pool(PRACTICE_GROWTH) = 0;
        // The first draw is 5 in each row, which is why one expected loss of 15, from 50 to 35,
        // fits them all.
        player_record.fullness = 50;
        const s32 item_before = inv_has(PRACTICE_REWARD_ITEM);
        sh_player(365, 240, ROOM);
        if (c.seated) {
            // Being seated is two things, the pose in slot 74 and stage 1 on the spot. A paid
            // practice leaves exactly this state, and the checks at the end of the loop confirm
            // it.
            pose_enter({.x = 395, .y = 233, .frame = 2000, .slot = 74, .on_top = true});
            attr_set(SPOT, ATTR_VAR_A, 1);
            // When seated, the practice is the second option, 20113; when standing it is the
            // first, 20107. The second answer is the kind, counted from 0.
            sh_answers({1, c.kind - 1});
        } else {
            sh_answers({0, c.kind - 1});
        }
        for (const s32 d : c.draws) sh_rand({d});
        sh_clear_lines();
        sh_fire(SPOT, TRIG_CLICK);

        const std::string kinds = "10661 10662 10663 10664 10665 -> " + std::to_string(c.kind - 1);
        // The two ways in differ in their opening lines. Seated, the question about the kind comes
        // from the spot itself, object 165, and not from object 4. After the choice of the kind
        // both paths agree.
        Lines expected = c.seated
                             ? Lines{"say_at 4 20111", "choose 1 1000 20112 20113 20114 -> 1",
                                     "say_at 165 10737", "choose 1 1000 " + kinds, "say_at 4 20046"}
                             : Lines{"say_at 4 20106", "choose 1 1000 20107 20108 -> 0",
                                     "say_at 4 20109", "choose 1 1000 " + kinds, "say_at 4 20046"};
        // The lesson is given only for a kind not practised before. Its two texts follow from the
        // kind: for kind 2 they are 10670 and 10671.
        if (c.tallies[size_t(c.kind - 1)] == 0)
            expected = concat(expected, {"say 0 1000 " + std::to_string(10666 + 2 * c.kind),
                                         "say 3 1163 " + std::to_string(10667 + 2 * c.kind)});
        // The reward lines come after the lesson, so the order in which the lists are joined
        // matters.
        if (c.reward) expected = concat(expected, reward);
        EXPECT_EQ(home_talk_lines(), expected);
        EXPECT_EQ(player_record.item_tally[PRACTICE_TALLY_BASE + c.kind], c.tally_after);
        EXPECT_EQ(inv_has(PRACTICE_REWARD_ITEM) - item_before, c.reward ? 1 : 0);
        EXPECT_EQ(growth_pool(PRACTICE_GROWTH), c.pool_after);
        EXPECT_EQ(player_record.fullness, 50 - 15);
        EXPECT_EQ(player_record.money, 1000 - PRICE);
        // Seated in pose 74 after a paid practice, the spot and object 4 at stage 1.
        EXPECT_TRUE(posed_in(74));
        EXPECT_EQ(attr_get(SPOT, ATTR_VAR_A), 1);
        // No draw may be left over. This is what shows that the second draw really took place in
        // the rows where experience is added.
        EXPECT_EQ(sh_rand_left(), 0u);
        // The player must stand again before the next row, which may begin unseated.
        pose_leave({.frame = 422, .on_top = true});
    }
}

TEST_F(Dining, APracticeRestoresTheBodyUpToTenTimesTheSkillPlusNine) {
    // With skill 30 the limit is 10 * 30 + 9 = 309 stamina. At 309 the body is restored, at 310 it
    // is not.
    for (const s32 extra : {9, 10}) {
        world();
        world_state.month = 3;
        // With a tally of 1 the practice is not the first of its kind, and month 3 keeps it from
        // counting, so no lesson or reward mixes in.
        player_record.item_tally[PRACTICE_TALLY_BASE + 1] = 1;
        player_record.skill[PRACTICE_GROWTH] = 30;
        player_record.stamina = 10 * 30 + extra;
        // Low values, so that a restoring practice visibly raises both.
        player_record.hp = 10;
        player_record.mp = 10;
        pose_enter({.x = 395, .y = 233, .frame = 2000, .slot = 74, .on_top = true});
        attr_set(SPOT, ATTR_VAR_A, 1);
        sh_answers({1, 0});
        // One zero for the fullness and one for the experience, so that chance does not affect the
        // result.
        sh_rand({0, 0});
        sh_fire(SPOT, TRIG_CLICK);
        const bool restored = extra == 9;
        // Restoring adds 150 stamina, half of the 300 that the skill stands for here: 309 becomes
        // 459, while 310 stays 310.
        EXPECT_EQ(player_record.stamina, 300 + extra + (restored ? 150 : 0)) << extra;
        EXPECT_EQ(player_record.hp > 10, restored) << extra;
        EXPECT_EQ(player_record.mp > 10, restored) << extra;
        pose_leave({.frame = 422, .on_top = true});
    }
}

TEST_F(Dining, ARefusedFirstPracticeLeavesTheSpotFree) {
    // Exactly the price is not enough, so the refusal comes after the kind has been chosen.
    player_record.money = PRICE;
    sh_player(365, 240, ROOM);
    sh_answers({0, 4});
    sh_fire(SPOT, TRIG_CLICK);
    EXPECT_EQ(home_talk_lines(),
              (Lines{"say_at 4 20106", "choose 1 1000 20107 20108 -> 0", "say_at 4 20109",
                     "choose 1 1000 10661 10662 10663 10664 10665 -> 4", "say_at 4 10736"}));
    // The refusal has to undo the sitting down: stage 0 makes the spot available again, and the
    // player's timer must not keep running.
    EXPECT_EQ(attr_get(SPOT, ATTR_VAR_A), 0);
    EXPECT_EQ(attr_get(0, ATTR_TIMER_ON), 0);
    // The player does not return to x 365, where he clicked, but is put down at 444 beside the
    // spot.
    EXPECT_EQ(attr_get(0, ATTR_X), 444);
    EXPECT_EQ(obj_get_frame(0), -424);
    EXPECT_EQ(player_record.money, PRICE);
}

// ---- The dining room -------------------------------------------------------------------------

TEST_F(Dining, TooFullAMealIsRefusedBeforeSeating) {
    struct Case {
        s32 fullness, appetite;
        bool served;
    };
    // Two limits are tested. Fullness 99 is refused although an appetite of 60 would allow 120,
    // and 81 is refused at appetite 40 because it is above 2 * 40. 98 at appetite 49 equals 2 * 49
    // and is still allowed.
    for (const Case c : {Case{99, 60, false}, Case{2 * 40 + 1, 40, false}, Case{98, 49, true}}) {
        world();
        player_record.fullness = c.fullness;
        player_record.skill[GROWTH_APPETITE] = c.appetite;
        sh_player(294, 330, ROOM);
        // Option 1 declines the meal, so an accepted case ends right after the offer. A refused
        // case asks nothing and leaves this answer unused.
        sh_answers({1});
        sh_clear_lines();
        sh_fire(TABLE, TRIG_CLICK);
        const Lines offered = {"say_at 167 20120", "choose 2 1000 20121 20122 -> 1"};
        // The refusal is spoken by 1000 and not by the waiter, before any seat is offered.
        const Lines refused = {"say 3 1000 10699"};
        EXPECT_EQ(home_talk_lines(), c.served ? offered : refused)
            << c.fullness << " " << c.appetite;
    }
}

TEST_F(Dining, TheDinnerIsOrderedServedEatenAndCleared) {
    struct Case {
        const char* name;
        s32 dish;
        s32 tally_before;
        // The lines said on tasting a dish for the first time; the list is empty for a dish whose
        // tally is already above 0.
        Lines taste;
    };
    const Case cases[] = {
        {"first taste of dish 1",
         1,
         0,
         {"say 1 1000 10620", "say 2 1147 10621", "say 1 1000 10622", "say 2 1147 10623",
          "say 1 1000 10624"}},
        {"first taste of dish 5",
         5,
         0,
         {"say 1 1000 10635", "say 2 1147 10636", "say 1 1000 10637", "say 2 1147 10638",
          "say 1 1000 10639", "say 2 1147 10640"}},
        {"dish 2 tasted before", 2, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world();
        // world() leaves the timers off, and the countdown is carried by the waiter's timer.
        // Without arming it here the dish would never arrive.
        attr_set(WAITER, ATTR_TIMER, SERVING_REARM);
        attr_set(WAITER, ATTR_TIMER_ON, 1);
        player_record.item_tally[DISH_TALLY_BASE + c.dish] = c.tally_before;
        growth_value(28) = 100; // at the top level the experience stays in the pool
        // The experience is checked as a difference from this value, so the starting content of
        // the pool does not matter.
        const s32 pool28 = growth_pool(28);
        order_from_table(c.dish);
        // The rest of the case depends on the waiter being on its way, so a failed order stops
        // here instead of causing a row of later failures.
        ASSERT_EQ(attr_get(WAITER, ATTR_VAR_B), SERVING_COUNTDOWN);
        EXPECT_EQ(attr_get(WAITER, ATTR_LAYER), 0);

        // Away, the waiter is not drawn but still under the pointer: a click there does nothing.
        sh_clear_lines();
        const s32 money = player_record.money;
        sh_fire(WAITER, TRIG_CLICK);
        EXPECT_TRUE(home_talk_lines().empty());
        // The pending dish, the money and the countdown must all be as before the click; a changed
        // dish number would mean a second order had replaced the first.
        EXPECT_EQ(attr_get(TABLE, ATTR_VAR_B), c.dish);
        EXPECT_EQ(player_record.money, money);
        EXPECT_EQ(attr_get(WAITER, ATTR_VAR_B), SERVING_COUNTDOWN);

        // Five timer runs of ten frames.
        sh_frames(4 * SERVING_REARM + SERVING_REARM / 2);
        // After four and a half periods, 45 frames, the fifth run is still due and nothing may
        // have been said.
        EXPECT_EQ(attr_get(0, ATTR_EVENT), 0);
        EXPECT_TRUE(home_talk_lines().empty());
        // This brings the wait to 55 frames, half a period past the fifth run. Both checks fall in
        // the middle of a period and so do not depend on the exact frame in which the timer fires.
        sh_frames(SERVING_REARM);
        EXPECT_EQ(home_talk_lines(), concat({"say_at 167 20047"}, c.taste));
        EXPECT_TRUE(posed_in(76));
        // Stage 1 on the table and the waiter means that the player is eating. The table can be
        // clicked again, now to clear it, and the waiter is drawn on layer 3 once more.
        EXPECT_EQ(attr_get(TABLE, ATTR_VAR_A), 1);
        EXPECT_EQ(attr_get(TABLE, ATTR_CLICK), 1);
        EXPECT_EQ(attr_get(TABLE, ATTR_CURSOR), 10);
        EXPECT_EQ(attr_get(WAITER, ATTR_VAR_A), 1);
        EXPECT_EQ(attr_get(WAITER, ATTR_LAYER), 3);
        EXPECT_EQ(attr_get(DISH_A, ATTR_ACTIVE), 1);
        EXPECT_EQ(attr_get(DISH_B, ATTR_ACTIVE), 1);
        // The first taste marks the tally, and eating counts the dish once more.
        EXPECT_EQ(player_record.item_tally[DISH_TALLY_BASE + c.dish],
                  c.tally_before == 0 ? 2 : c.tally_before + 1);
        // Among these cases only the first taste of dish 5 adds to growth 28, and it adds 30.
        EXPECT_EQ(growth_pool(28) - pool28, c.dish == 5 && c.tally_before == 0 ? 30 : 0);

        // A click on the table clears it.
        sh_clear_lines();
        // Option 1 of the clearing question ends the meal.
        sh_answers({1});
        sh_fire(TABLE, TRIG_CLICK);
        EXPECT_EQ(home_talk_lines(), (Lines{"say_at 167 20127", "choose 2 1000 20128 20129 -> 1"}));
        // Clearing gives the player back his control and resets the table to stage 0, while the
        // waiter goes to stage 2 and not to 0. Both dishes disappear.
        EXPECT_EQ(attr_get(0, ATTR_EVENT), 0);
        EXPECT_EQ(attr_get(0, ATTR_TIMER_ON), 0);
        EXPECT_EQ(attr_get(0, ATTR_Y), 292);
        EXPECT_EQ(attr_get(TABLE, ATTR_VAR_A), 0);
        EXPECT_EQ(attr_get(WAITER, ATTR_VAR_A), 2);
        EXPECT_EQ(attr_get(DISH_A, ATTR_ACTIVE), 0);
        EXPECT_EQ(attr_get(DISH_B, ATTR_ACTIVE), 0);
        EXPECT_EQ(obj_get_frame(WAITER), 31244);
    }
}

// Seated and eating, the player orders a second dish from the waiter. While the waiter is away
// (not drawn, yet still under the pointer) a click at its place takes no order over the first.
TEST_F(Dining, ASecondDishComesOnceAndTheAwayWaiterTakesNoFurtherOrder) {
    sh_player(314, 345, ROOM);
    // The state after a first serving is built by hand: pose 76, the table at stage 1 with dish 1,
    // the waiter at stage 1 and its timer armed. This skips the first order, so only the second is
    // paid for here.
    pose_enter({.x = 314, .y = 345, .frame = 31070, .slot = 76, .on_top = false});
    attr_set(TABLE, ATTR_VAR_A, 1);
    attr_set(TABLE, ATTR_VAR_B, 1);
    attr_set(WAITER, ATTR_VAR_A, 1);
    attr_set(WAITER, ATTR_TIMER, SERVING_REARM);
    attr_set(WAITER, ATTR_TIMER_ON, 1);
    sh_answers({0, 1});
    sh_fire(WAITER, TRIG_CLICK);
    EXPECT_EQ(home_talk_lines(),
              (Lines{"say_at 167 20041", "choose 2 1000 20130 20131 -> 0", "say_at 167 20125",
                     "choose 2 1000 10614 10615 10616 10617 10618 -> 1", "say_at 167 20046"}));
    EXPECT_EQ(player_record.money, 1000 - PRICE);
    // The new order overwrites dish 1 with dish 2, since the table remembers a single dish.
    EXPECT_EQ(attr_get(TABLE, ATTR_VAR_B), 2);
    EXPECT_EQ(attr_get(WAITER, ATTR_VAR_B), SERVING_COUNTDOWN);

    sh_clear_lines();
    // Two answers are queued that would order dish 4 if the menu opened. Both must still be
    // waiting afterwards, which shows that no question was asked.
    sh_answers({0, 3});
    sh_fire(WAITER, TRIG_CLICK);
    EXPECT_TRUE(home_talk_lines().empty());
    EXPECT_EQ(dialog_answers_left(), 2u) << "no menu was offered";
    EXPECT_EQ(player_record.money, 1000 - PRICE);
    EXPECT_EQ(attr_get(TABLE, ATTR_VAR_B), 2);
    EXPECT_EQ(attr_get(WAITER, ATTR_VAR_B), SERVING_COUNTDOWN);

    // Served like the first: dish 2 is tasted for the first time.
    sh_frames(5 * SERVING_REARM);
    EXPECT_EQ(home_talk_lines(), (Lines{"say_at 167 20047", "say 1 1000 10625", "say 2 1147 10626",
                                        "say 1 1000 10627", "say 2 1147 10628"}));
    EXPECT_TRUE(posed_in(76));
    // The dish goes from 0 to 2: one for the first taste and one for eating it.
    EXPECT_EQ(player_record.item_tally[DISH_TALLY_BASE + 2], 2);
}

// ---- The food shop ---------------------------------------------------------------------------

TEST_F(Dining, TheServedTableServesForNothingAndTheKeeperOnlyGreetsTheSeated) {
    sh_player(181, 295, ROOM);
    // As in the dining room, the serving is counted down on a timer that world() leaves off, here
    // the server's.
    attr_set(SERVER, ATTR_TIMER, SERVING_REARM);
    attr_set(SERVER, ATTR_TIMER_ON, 1);
    // One answer is enough, because this table offers no choice of dishes.
    sh_answers({0});
    sh_fire(SERVED_TABLE, TRIG_CLICK);
    EXPECT_EQ(obj_get_frame(SERVER), 0);
    // Until the food arrives neither the keeper nor the table takes a click, so nothing else can
    // be started during the wait. The server is away with frame 0.
    EXPECT_EQ(attr_get(KEEPER, ATTR_CLICK), 0);
    EXPECT_EQ(attr_get(SERVED_TABLE, ATTR_CLICK), 0);
    EXPECT_EQ(player_record.money, 1000);
    sh_frames(5 * SERVING_REARM);
    EXPECT_TRUE(posed_in(86));
    EXPECT_EQ(attr_get(KEEPER, ATTR_CLICK), 1);
    EXPECT_EQ(attr_get(SERVING_A, ATTR_ACTIVE), 1);
    EXPECT_EQ(attr_get(SERVING_B, ATTR_ACTIVE), 1);
    EXPECT_EQ(player_record.money, 1000);

    sh_clear_lines();
    // The keeper is put in a frame other than the expected 31114, so that the check after the
    // click proves a change.
    obj_set_frame(KEEPER, 31130);
    sh_fire(KEEPER, TRIG_CLICK);
    EXPECT_EQ(home_talk_lines(), (Lines{"say_at 170 20331"}));
    EXPECT_EQ(obj_get_frame(KEEPER), 31114);
    // The same click opens the shop menu for a standing player. For a seated one it must end with
    // the greeting and reach no shop.
    EXPECT_TRUE(sh_calls().empty());
}

// ---- Moved away while seated -------------------------------------------------------------------

// A scene that takes the player to another map while a seated service holds him lets him go as
// the service's own leaving does: the place, its server, the dishes and the keeper end as leaving
// leaves them, and so does his pose. Waiting for his order he cannot leave by a click; there the
// leaving is the serving and the clearing (his body then differs by the dish he ate).
TEST_F(Dining, AMoveAwayLetsThePlayerGoAsLeavingTheServiceDoes) {
    static constexpr Cue AWAY[] = {cue::map_change(22_map, 100, 100)};
    // Each of these functions starts from a new world, so a service can be entered twice under
    // equal conditions and the two ways of ending it compared.
    auto practice = [] {
        world();
        sh_player(365, 240, ROOM);
        sh_rand({0, 0});
        sh_answers({0, 0});
        sh_fire(SPOT, TRIG_CLICK);
    };
    // Stops with the order placed and the waiter still away; the eating case lets time run on from
    // here.
    auto order = [] {
        world();
        attr_set(WAITER, ATTR_TIMER, SERVING_REARM);
        attr_set(WAITER, ATTR_TIMER_ON, 1);
        order_from_table(1);
    };
    auto sit = [] {
        world();
        attr_set(SERVER, ATTR_TIMER, SERVING_REARM);
        attr_set(SERVER, ATTR_TIMER_ON, 1);
        sh_player(181, 295, ROOM);
        sh_answers({0});
        sh_fire(SERVED_TABLE, TRIG_CLICK);
    };
    // Five periods bring the food, and the extra half makes sure that the fifth run is over.
    auto served = [] { sh_frames(5 * SERVING_REARM + SERVING_REARM / 2); };
    const std::vector<s32> dining = {TABLE, WAITER, DISH_A, DISH_B};
    const std::vector<s32> serving = {SERVED_TABLE, SERVER, KEEPER, SERVING_A, SERVING_B};
    // The answers are those that leave the service: option 2 of the seated practice menu and
    // option 1 at the tables. The waiting cases pass `served` as well, because the player can only
    // leave after the food has come. The object lists name what must end up equal.
    const ServiceRelease cases[] = {
        {"practice", practice, SPOT, {2}, {}, {SPOT, TUTOR}},
        {"dining, eating",
         [order, served] {
             order();
             served();
         },
         TABLE,
         {1},
         {},
         dining},
        {"dining, waiting", order, TABLE, {1}, served, dining, false},
        {"served table, eating",
         [sit, served] {
             sit();
             served();
         },
         SERVED_TABLE,
         {1},
         {},
         serving},
        {"served table, waiting", sit, SERVED_TABLE, {1}, served, serving},
    };
    for (const ServiceRelease& c : cases) expect_move_releases_as_leaving(c, AWAY);
}

TEST_F(Dining, TheKeeperSellsFromShopFourAndSendsTheServer) {
    sh_player(402, 300, ROOM);
    // Option 1 leads to buying and option 2 to selling, both at shop 4. The calls add up over the
    // two clicks and are checked together.
    sh_answers({1});
    sh_fire(KEEPER, TRIG_CLICK);
    sh_answers({2});
    sh_fire(KEEPER, TRIG_CLICK);
    EXPECT_EQ(sh_calls(), (std::vector<std::string>{"shop_buy 4", "shop_sell 4"}));
    sh_clear_lines();
    // Option 0 is the meal: the keeper only asks, and it is the server, object 178, who then
    // speaks.
    sh_answers({0});
    sh_fire(KEEPER, TRIG_CLICK);
    EXPECT_EQ(home_talk_lines(), (Lines{"say_at 170 20179", "choose 2 1000 10500 10501 10502 -> 0",
                                        "say_at 178 20180"}));
}

// The waiter, the keeper and the server idle on their timers while no serving is on its way.
TEST_F(Dining, TheAttendantsIdleOnTheirTimers) {
    struct Case {
        s32 obj, frame;
        s32 next, timer;
    };
    // Two rows for each attendant: a step inside the movement, two frames on with a short wait,
    // and the last frame, which returns to the resting one with a wait of 100. The keeper's short
    // wait is 8, that of the others 10.
    const Case cases[] = {
        {WAITER, 31244, 31246, 10},  {WAITER, 31316, 31244, 100}, {KEEPER, 31146, 31148, 8},
        {KEEPER, 31148, 31114, 100}, {SERVER, 31496, 31498, 10},  {SERVER, 31498, 31450, 100},
    };
    for (const Case& c : cases) {
        obj_set_frame(c.obj, c.frame);
        // The timer trigger is fired directly, so it does not matter that the timers are off, and
        // each row needs only its starting frame.
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(c.obj), c.next) << c.obj << " at " << c.frame;
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), c.timer) << c.obj << " at " << c.frame;
    }
}

// ---- Placeholders ----------------------------------------------------------------------------

TEST(DiningPlaceholders, EveryFrameShownHasAPicture) {
    const FramesShown shown = frames_shown(dining_frames);
    // Guards the next check: with an empty list of frames nothing could be missing, and it would
    // pass without having looked at a picture.
    EXPECT_GT(shown.count, 100u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
