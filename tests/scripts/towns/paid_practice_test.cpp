// The paid practice of the two towns as the new game's population and shop stock make it: the
// talk's paths (paid at exactly the price, declined, unaffordable, repeated), the counter of each
// offer and the experience it gives, the recovery by integer division, the fullness, and the city
// offer that moves object 1116 on.
#include "scripts/towns/paid_practice.h"

#include "data/items.h"
#include "data/shops.h"
#include "data/world_population.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "scripts/scripts_register.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr s32 TOWN_A_TEACHER = 402;
constexpr s32 CITY_TEACHER = 1036;
constexpr s32 WAITER = 1116;
// Object 1116 is populated with the two teachers because the city's practice can change its stage.
constexpr s32 OBJECTS[] = {TOWN_A_TEACHER, CITY_TEACHER, WAITER};

std::string question(s32 answer) {
    return "choose 3 1000 25947 25948 -> " + std::to_string(answer);
}
// The menu always lists six consecutive texts: offers(26400, 0) names 26400 to 26405 and then the
// answer 0.
std::string offers(s32 first, s32 answer) {
    std::string s = "choose 3 1000";
    for (s32 k = 0; k < 6; ++k) s += " " + std::to_string(first + k);
    return s + " -> " + std::to_string(answer);
}

class PaidPractice : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        scripts_register_all();
        populate();
    }
    // Gives each case the same start. Position (100, 100) and frame 422 are what a declined talk
    // must leave untouched. With skill 0 against 500 stamina the body does not recover unless a
    // test changes these values.
    static void populate() {
        init_player();
        init_item_master(); // the prices: twice the values drawn for items 1950-1999
        init_shop_stock();
        sh_populate(OBJECTS);
        sh_player(100, 100);
        obj_set_frame(0, 422);
        player_record.fullness = 100;
        player_record.stamina = 500;
        player_record.skill[21] = 0;
    }
    // Adds its answers to those already queued, so a test can queue its own beforehand and pass an
    // empty list here.
    static Lines click(s32 obj, std::initializer_list<s32> answers) {
        sh_answers(answers);
        sh_clear_lines();
        sh_fire(obj, TRIG_CLICK);
        return sh_only(sh_lines(), {"say", "choose"});
    }
    static s32 price(s32 shop, s32 k) { return shop_stock[shop][k].price; }
    // The count lives in the player's item tally, under 1950 plus the offset that the stock gives
    // the offer. It is returned by reference so that a test can also set it.
    static s32& counter(s32 shop, s32 k) {
        return player_record.item_tally[1950 + shop_stock[shop][k].offset];
    }
};

// ---- The talk ---------------------------------------------------------------------------------

TEST_F(PaidPractice, TheTalkPaysAtThePriceAndEndsWhereTheAnswersLeadIt) {
    struct Case {
        const char* name;
        s32 obj;
        s32 shop;
        s32 offer_text, first_line;
        // The stock decides the price, so a case states its money relative to it: 0 is exactly
        // enough, -1 is one short.
        s32 money_minus_price; // money before, against the price of offer 0
        std::vector<s32> answers;
        std::vector<s32> draws;
        Lines lines;
        s32 practices; // of offer 0, paid
        bool moved;
        s32 after_x = 0, after_y = 0;
    };
    const s32 a = TOWN_A_TEACHER, c = CITY_TEACHER;
    // With exactly the price, the first practice takes all the money and a second choice in the
    // same talk is refused with text 583. The closing question is still asked after a refusal, but
    // no further offers follow, even for the answer 0 that leads to more practice after a paid
    // one. A refusal also moves the player to the practice spot; declining at the first question
    // does not.
    const Case cases[] = {
        {"money equal to the price pays",
         a,
         34,
         25935,
         25941,
         0,
         {0, 0, 1},
         {3},
         {sh_bubble(a, 25934), question(0), offers(25935, 0), "say 1 1163 25941",
          sh_bubble(a, 25949), question(1)},
         1,
         true,
         304,
         252},
        {"declined at the first question",
         a,
         34,
         25935,
         25941,
         50,
         {1},
         {},
         {sh_bubble(a, 25934), question(1)},
         0,
         false},
        {"unaffordable first choice still ends at the spot",
         c,
         23,
         26400,
         26410,
         -1,
         {0, 0, 0},
         {},
         {sh_bubble(c, 25934), question(0), offers(26400, 0), sh_bubble(c, 583),
          sh_bubble(c, 25949), question(0)},
         0,
         true,
         295,
         300},
        {"two practices in one talk, the second short of money",
         c,
         23,
         26400,
         26410,
         0,
         {0, 0, 0, 0, 1},
         {4},
         {sh_bubble(c, 25934), question(0), offers(26400, 0), "say 1 1163 26410",
          sh_bubble(c, 25949), question(0), offers(26400, 0), sh_bubble(c, 583),
          sh_bubble(c, 25949), question(1)},
         1,
         true,
         295,
         300},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        populate();
        // A sensible price keeps the case that is one short from starting with negative money.
        ASSERT_GE(price(k.shop, 0), 60);
        const s32 money = price(k.shop, 0) + k.money_minus_price;
        player_record.money = money;
        for (const s32 d : k.draws) sh_rand({d});
        // Queued one at a time because an initializer_list cannot be made from the vector; click()
        // then adds nothing of its own.
        for (const s32 x : k.answers) sh_answers({x});
        const Lines lines = click(k.obj, {});
        EXPECT_EQ(lines, k.lines);
        EXPECT_EQ(player_record.money, money - k.practices * price(k.shop, 0));
        // The tally counts paid practices, so a refused choice must not raise it.
        EXPECT_EQ(counter(k.shop, 0), k.practices);
        if (k.moved) {
            EXPECT_EQ(attr_get(0, ATTR_X), k.after_x);
            EXPECT_EQ(attr_get(0, ATTR_Y), k.after_y);
            EXPECT_EQ(obj_get_frame(0), -424);
            EXPECT_EQ(attr_get(0, ATTR_LAYER), 3);
            EXPECT_EQ(attr_get(0, ATTR_SHADOW), 1);
        } else {
            EXPECT_EQ(attr_get(0, ATTR_X), 100);
            EXPECT_EQ(attr_get(0, ATTR_Y), 100);
            EXPECT_EQ(obj_get_frame(0), 422);
            // Declining costs no fullness either, and no draw may be left over in any case.
            EXPECT_EQ(player_record.fullness, 100);
        }
        EXPECT_EQ(sh_rand_left(), 0u);
    }
}

// ---- The counter, the experience and the body ---------------------------------------------------

TEST_F(PaidPractice, EachOffersCounterGivesItsExperienceAndStopsAtTen) {
    struct Case {
        s32 before;
        std::vector<s32> draws; // fullness, then the experience draw
        s32 after;
        s32 exp; // experience paid into growth 21
        bool first_line;
    };
    // The first practice pays a fixed 200 and has its own line. Later ones pay 20 plus the draw,
    // so 0 gives 20 and 19 gives 39. At 10 the counter stops, nothing is paid, and only the
    // fullness draw is used.
    const Case cases[] = {
        {0, {0}, 1, 200, true},
        {1, {0, 0}, 2, 20, false},
        {9, {0, 19}, 10, 39, false},
        {10, {0}, 10, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.before);
        populate();
        player_record.money = 1000;
        // Set before the snapshot, so the replay below starts from the same record as the
        // practice.
        counter(34, 2) = k.before;
        const PlayerRecord before = player_record;
        for (const s32 d : k.draws) sh_rand({d});
        // Answers yes, the third offer, then stop. That offer's line is 25943, two after the first
        // offer's 25941.
        const Lines lines = click(TOWN_A_TEACHER, {0, 2, 1});
        EXPECT_EQ(counter(34, 2), k.after);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "say 1 1163 25943"), k.first_line ? 1 : 0);
        // The same experience paid by hand to the record as it was.
        const PlayerRecord now = player_record;
        // The payment is replayed on the global record, as grow() works on that one, and the real
        // record is put back before comparing. With no experience paid, grow() is not called at
        // all.
        player_record = before;
        growth_pool(21) += k.exp;
        if (k.exp > 0) grow(21);
        const s32 skill = player_record.skill[21], pool = player_record.skill_exp[21];
        player_record = now;
        EXPECT_EQ(player_record.skill[21], skill);
        EXPECT_EQ(player_record.skill_exp[21], pool);
        EXPECT_EQ(sh_rand_left(), 0u);
    }
}

TEST_F(PaidPractice, TheBodyRecoversWhenTheSkillReachesATenthOfTheStamina) {
    struct Case {
        s32 stamina, fullness, draw;
        s32 stamina_after, fullness_after;
    };
    // Fullness falls by 10 plus the draw: 100 becomes 90 with a draw of 0 and 81 with 9, while 5
    // would lose 12 and stops at 0. Recovery adds 200 stamina, and it happens when the skill, here
    // 30, is at least the divided stamina.
    const Case cases[] = {
        {309, 100, 0, 509, 90}, // 309 / 10 = 30: recovers
        {310, 100, 9, 310, 81}, // 31: does not
        {310, 5, 2, 310, 0},    // fullness stops at 0
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stamina);
        populate();
        player_record.money = 1000;
        player_record.skill[21] = 30;
        player_record.stamina = k.stamina;
        player_record.fullness = k.fullness;
        // Emptied first, so that any recovery shows as a value above 0.
        player_record.hp = 0;
        player_record.mp = 0;
        // One draw is enough, for the fullness: the counter starts at 0, and a first practice pays
        // its fixed experience without drawing.
        sh_rand({k.draw});
        click(CITY_TEACHER, {0, 0, 1});
        const bool recovered = k.stamina_after != k.stamina;
        EXPECT_EQ(player_record.stamina, k.stamina_after);
        EXPECT_EQ(player_record.fullness, k.fullness_after);
        EXPECT_EQ(player_record.hp > 0, recovered);
        EXPECT_EQ(player_record.mp > 0, recovered);
    }
}

TEST_F(PaidPractice, TheCitysSixthOfferMovesObject1116FromStage1To2) {
    struct Case {
        s32 obj, offer, stage_before, stage_after;
    };
    // Only the city's offer 5 advances the object, and only from stage 1. Stages 0 and 2 stay as
    // they are, as does stage 1 after the city's offer 4 or after the same offer index in the
    // other town.
    const Case cases[] = {
        {CITY_TEACHER, 5, 1, 2}, {CITY_TEACHER, 5, 0, 0},   {CITY_TEACHER, 5, 2, 2},
        {CITY_TEACHER, 4, 1, 1}, {TOWN_A_TEACHER, 5, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.obj) + " offer " + std::to_string(k.offer) + " stage " +
                     std::to_string(k.stage_before));
        populate();
        player_record.money = 1000;
        attr_set(WAITER, ATTR_VAR_A, k.stage_before);
        sh_rand({0});
        click(k.obj, {0, k.offer, 1});
        EXPECT_EQ(attr_get(WAITER, ATTR_VAR_A), k.stage_after);
    }
}

// ---- Placeholders ----------------------------------------------------------------------------

TEST(PaidPracticePlaceholders, EveryFrameShownHasAPicture) {
    const FramesShown shown = frames_shown(paid_practice_frames);
    // Without this, an empty set of frames would pass the next check.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
