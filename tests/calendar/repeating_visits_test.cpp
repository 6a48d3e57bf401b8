// The repeating visits of places 0.1, 0.2 and 0.4 (the sparring partners' talk, scene and bouts,
// the riddles and the gifts) and the after-turn event of turn 38.
#include "calendar/frame.h"
#include "calendar/repeating_visits.h"
#include "data/roster.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/player.h"
#include "minigames/aim.h"
#include "tests/calendar/cases.h"
#include "tests/calendar/text_runs.h"
#include "tests/support/calendar_fixture.h"
#include "tests/support/fakes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<s32>;

// The fake below is a plain function used as a template argument, so it cannot capture anything.
// These two globals carry its recorded calls out to the tests and the wanted result in.
std::vector<std::string> aim_calls;
s32 aim_result = 0;
s32 fake_aim(s32 a, s32 b, s32 c, s32 d, s32 e, s32 f) {
    std::string s;
    // Each argument is followed by a space, the last one too, so an expected call string has to
    // end with a space.
    for (s32 v : {a, b, c, d, e, f}) s += std::to_string(v) + ' ';
    aim_calls.push_back(s);
    return aim_result;
}

class RepeatingVisitsTest : public CalendarHandlerTest {
  protected:
    void SetUp() override {
        CalendarHandlerTest::SetUp();
        aim_calls.clear();
        aim_result = 0;
        fake_launch<fake_aim>(GAME_AIM_TARGET);
        // Turn 38 has two neighbouring rows that each expect exactly one recorded call, and its
        // body does not clear the list. This reset therefore has to run between rows, not only
        // once per test.
        state.keep([] {
            aim_calls.clear();
            aim_result = 0;
        });
    }
    CalCaseState state;
};

} // namespace

// ---- Sparring -----------------------------------------------------------------------------------

TEST_F(RepeatingVisitsTest, SparringVisitsTalkHoldTheSceneOnceThenFight) {
    // One row is one visit: the state before it, the scripted input it uses up and the state
    // expected after it. The rows for 118 that reach the bout have no choices, because only 117
    // asks before fighting.
    struct Case {
        const char* name;
        s32 slot;
        s32 turn, affection, scene_flag, growth_flag;
        s32 stamina;
        s32 partner_hp; // -1: full
        s32 attr5, equip3, base;
        std::vector<s32> choices, results, draws;
        Texts said;
        s32 grown_skill; // the scene's skill, -1 none
        // These follow the outcome and not the raw battle result. The 118 row with result 0 counts
        // as passed, because the partner has 99 of 400 hp left, below the quarter of 100; at
        // exactly 100 the same result is a loss.
        bool passed, lost;
        s32 sick_turns; // 0 none
        s32 move;       // known list 9 id taught, -1 none
    };
    const Texts intro117 = {56450, 56451, 56452, 56453};
    // A negative number closes a run that the number before it opened, so this is 56510, 56511,
    // 56512, 56513.
    const Texts intro118 = text_runs({56510, -56513});
    // clang-format off
    const Case cases[] = {
        {"117 before turn 31", 117, 30, 90, 0, 0, 500, -1, 0, 0, 0, {}, {}, {},
         {56450, 56454, 56455}, -1, false, false, 0, -1},
        {"118 before turn 31", 118, 0, 90, 0, 0, 500, -1, 0, 0, 0, {}, {}, {},
         text_join({{56480}, text_runs({56481, -56484}), {56488, 56489}}), -1, false, false, 0, -1},
        {"117 scene, flag 79 at 2", 117, 31, 65, 0, 2, 500, -1, 0, 0, 0, {}, {}, {},
         {15300, 15301, 15303, 15305, 15306}, 3, false, false, 0, -1},
        {"117 scene, flag 79 at 7", 117, 40, 65, 0, 7, 500, -1, 0, 0, 0, {}, {}, {},
         {15300, 15301, 15303, 15305, 15306}, 0, false, false, 0, -1},
        {"118 scene, flag 78 at 1", 118, 40, 80, 0, 1, 500, -1, 0, 0, 0, {}, {}, {},
         {15300, 15302, 15304, 15305, 15306}, 6, false, false, 0, -1},
        {"117 declines the bout", 117, 40, 65, 1, 0, 500, -1, 0, 0, 0, {1}, {}, {},
         text_join({intro117, {56469}}), -1, false, false, 0, -1},
        {"117 won", 117, 40, 50, 0, 0, 500, -1, 0, 0, 0, {0}, {1}, {},
         text_join({intro117, text_runs({56460, -56463})}), -1, true, false, 0, -1},
        {"118 lost but the partner below a quarter", 118, 40, 50, 1, 0, 500, 0, 0, 0, 0, {}, {0}, {},
         text_join({intro118, text_runs({56520, -56522})}), -1, true, false, 0, -1},
        {"117 lost, fond partner teaches", 117, 40, 100, 1, 0, 500, -2, 0, 0, 70, {0}, {2}, {4},
         text_join({intro117, text_runs({56464, -56468}), text_runs({56540, -56547})}), -1, false, true, 0, 1},
        {"117 lost, the draw denies the move", 117, 40, 100, 1, 0, 500, -2, 0, 0, 70, {0}, {0}, {5},
         text_join({intro117, text_runs({56464, -56468})}), -1, false, true, 0, -1},
        {"117 lost, spent and ill", 117, 40, 100, 1, 0, 250, -2, 0, 0, 70, {0}, {0}, {2, 1},
         text_join({intro117, text_runs({56464, -56468}), {471}}), -1, false, true, 3, -1},
        {"117 lost, spent, not ill, not fond", 117, 40, 99, 1, 0, 250, -2, 0, 0, 70, {0}, {0}, {3},
         text_join({intro117, text_runs({56464, -56468})}), -1, false, true, 0, -1},
        {"118 lost, presence 50 with the bonus item", 118, 40, 100, 1, 0, 500, -2, 50, 7, 0, {}, {0}, {0},
         text_join({intro118, text_runs({56530, -56532}), text_runs({56550, -56552})}), -1, false, true, 0, 0},
        {"118 lost, presence 60 without it", 118, 40, 100, 1, 0, 500, -2, 60, 6, 0, {}, {0}, {0},
         text_join({intro118, text_runs({56530, -56532})}), -1, false, true, 0, -1},
    };
    // clang-format on
    state.each(cases, [&](const Case& c) {
        PlayerRecord& p = player_record;
        // The two slots run through the same checks and differ in partner, flags and encounter.
        // Slot 117 uses person 203 with flags 20 and 79, slot 118 uses person 204 with flags 21
        // and 78.
        const s32 partner = c.slot == 117 ? 203 : 204;
        const s32 scene_flag = c.slot == 117 ? 20 : 21;
        const s32 growth_flag = c.slot == 117 ? 79 : 78;
        // The limit is tested from both sides for 117: turn 30 gives only the short refusal, turn
        // 31 already plays the scene.
        hub_block.calendar_turn = c.turn;
        p.affection[partner] = c.affection;
        p.story_flags[scene_flag] = c.scene_flag;
        p.story_flags[growth_flag] = c.growth_flag;
        // A loss costs 300, so 500 leaves 200 while 250 runs out at 0. Only the rows that run out
        // may fall ill: draws 2 and 1 bring illness, a single 3 does not.
        p.stamina = c.stamina;
        p.attr[5] = c.attr5;
        p.equip[3] = c.equip3;
        p.skill[0] = c.base;
        p.sick_turns = 0;
        p.condition = 0;
        RosterEntry& r = roster[partner];
        r.hp_max = 400;
        // 0: one below a quarter; -2: just a quarter (not below); -1: full.
        r.hp = c.partner_hp == 0 ? 99 : c.partner_hp == -2 ? 100 : 400;
        // Starting almost dead makes the healing visible, whether or not the visit came to a bout.
        p.hp = 1;
        // The copy is taken after skill 0 got the row's base and before the visit, so a difference
        // can only come from the visit. The array must be at least as long as the player's skill
        // array, since the copy goes by the source's length.
        s32 skills[25];
        std::copy(std::begin(p.skill), std::end(p.skill), skills);
        dialog_answers(c.choices);
        for (s32 v : c.results) battles({v});
        for (s32 d : c.draws) draws({d});
        // Both logs keep growing from row to row. Remembering their length here lets the checks
        // look at nothing but what this visit added.
        const size_t fights = fought().size();
        const size_t m = mark();
        run_slot(c.slot);
        EXPECT_EQ(texts_from(m), c.said);
        EXPECT_EQ(hub_block.scene_backdrop, 60401);
        const bool fought_bout = !c.results.empty();
        // The log holds encounter numbers: 0 for the bout of 117 and 1 for that of 118. A row
        // without a battle result must leave it untouched.
        EXPECT_EQ(std::vector<s32>(fought().begin() + long(fights), fought().end()),
                  fought_bout ? std::vector<s32>{c.slot == 117 ? 0 : 1} : std::vector<s32>{});
        // The flag turns 1 only when the scene played. With the flag at 1 the same affection leads
        // to the bout, as in the row that declines at 65.
        EXPECT_EQ(p.story_flags[scene_flag], c.grown_skill >= 0 ? 1 : c.scene_flag);
        // The amount of growth is left open, but every other skill must be unchanged. A
        // grown_skill of -1 matches no index, so then all 25 are compared for equality.
        for (s32 s = 0; s < 25; s++)
            if (s == c.grown_skill)
                EXPECT_GT(p.skill[s], skills[s]) << s;
            else
                EXPECT_EQ(p.skill[s], skills[s]) << s;
        // A win from 500 leaves 400. A visit without a bout, or with a declined one, costs
        // nothing.
        const s32 stamina_change = c.passed ? -100 : c.lost ? -300 : 0;
        EXPECT_EQ(p.stamina, std::max(0, c.stamina + stamina_change));
        EXPECT_EQ(r.hp_max, c.passed ? 405 : 400);
        EXPECT_EQ(r.hp, r.hp_max); // healed after every visit
        EXPECT_EQ(p.hp, p.hp_max);
        EXPECT_EQ(p.sick_turns, c.sick_turns);
        EXPECT_EQ(p.condition, c.sick_turns > 0 ? 5 : 0);
        // Both moves are checked in every row, so teaching the other partner's move fails as well.
        // A move of -1 matches neither id and expects both to be unknown.
        for (s32 id : {0, 1}) EXPECT_EQ(known_has(9, id), id == c.move ? 1 : 0) << id;
        // A draw left over means that the handler took another path than the row describes, even
        // if the texts happen to agree.
        EXPECT_EQ(draws_left(), 0u);
    });
}

// ---- Riddles ------------------------------------------------------------------------------------

TEST_F(RepeatingVisitsTest, RiddlesRaiseTheCounterOrCostMood) {
    // The first draw picks the kind and answer1 has to name it. Kinds 1 and 2 then ask a second
    // question, which answer2 answers; kind 0 ends after the first.
    struct Case {
        const char* name;
        std::vector<s32> draws;
        s32 answer1, answer2; // -1 none
        Texts said;
        s32 counter_change, mood_after;
    };
    const Texts kinds = {56375, 56376, 56377};
    const Texts right = {56363, 56379, 234};
    const Texts wrong = {56364, 56378, 284};
    // In the first kind 1 row the options become 0, 5, 4, 1, shown as 56240 plus the value, and
    // answer2 must give the zero-based position of the 4. For kind 2 the question's block starts
    // at 56380 plus five times its number: 56385 for question 1, 56410 for question 6.
    const Case cases[] = {
        {"kind 0 right", {0}, 0, -1, text_join({{56359, 56360}, kinds, right}), 1, 1},
        {"kind 0, another kind named", {0}, 2, -1, text_join({{56359, 56360}, kinds, wrong}), 0, 3},
        // a = 4 at position 2; the others draw 4 again (taken), 0, 5 and 1.
        {"kind 1 right",
         {1, 4, 2, 4, 0, 5, 1},
         1,
         2,
         text_join({{56359, 56361}, kinds, {56370, 56240, 56245, 56244, 56241}, right}),
         2,
         0},
        {"kind 1 wrong position",
         {1, 4, 2, 0, 5, 1},
         1,
         1,
         text_join({{56359, 56361}, kinds, {56370, 56240, 56245, 56244, 56241}, wrong}),
         0,
         3},
        {"kind 2, question 6 right",
         {2, 6},
         2,
         3,
         text_join({{56359, 56362}, kinds, {56410}, text_runs({56411, -56414}), right}),
         3,
         0},
        {"kind 2, question 1 wrong",
         {2, 1},
         2,
         1,
         text_join({{56359, 56362}, kinds, {56385}, text_runs({56386, -56389}), wrong}),
         0,
         3},
    };
    state.each(cases, [&](const Case& c) {
        PlayerRecord& p = player_record;
        // From 2 the mood can move both ways: a wrong answer takes it to 3, a right one lowers it
        // to 1 or 0.
        p.mood = 2;
        // The counter has to stay below ten here, or the first draw would decide between riddle
        // and gift instead of picking the kind.
        p.story_flags[49] = 5;
        std::vector<s32> plan = {c.answer1};
        if (c.answer2 >= 0) plan.push_back(c.answer2);
        dialog_answers(plan);
        for (s32 d : c.draws) draws({d});
        const size_t m = mark();
        run_slot(142);
        EXPECT_EQ(texts_from(m), c.said);
        EXPECT_EQ(hub_block.scene_backdrop, 60423);
        EXPECT_EQ(p.story_flags[49], 5 + c.counter_change);
        EXPECT_EQ(p.mood, c.mood_after);
        EXPECT_EQ(draws_left(), 0u);
    });
}

// From a counter of 10 a draw of 1 brings a gift instead: each test draws its own number, the
// first two gifts come once each.
TEST_F(RepeatingVisitsTest, GiftsFromACounterOfTen) {
    // After the leading 1, each draw tests one gift in turn: 7 hits the first, 5 the second, 4 the
    // third, and both 0 and 2 hit the fourth. A number is drawn even for a gift already given,
    // which is why rows with flags set still list it. If all four miss, the last gift remains.
    struct Case {
        const char* name;
        s32 counter;
        s32 arts_flag, item_flag;
        s32 base, attr5;
        std::vector<s32> draws;
        Texts said;
        s32 arts_list, arts_id; // known list 5 or 6, -1 none
        s32 item, count;        // -1 none
        bool base_grows, attr_grows, stamina_grows;
    };
    const Texts opening = {56359, 56432, 56433, 56434};
    // clang-format off
    const Case cases[] = {
        {"counter 9: a riddle", 9, 0, 0, 50, 50, {0}, {}, -1, -1, -1, 0, false, false, false},
        {"gift 1, list 5", 10, 0, 0, 50, 50, {1, 7, 0}, text_join({opening, {56438}}),
         5, 53, -1, 0, false, false, false},
        {"gift 1, list 6", 12, 0, 0, 50, 50, {1, 7, 1}, text_join({opening, {56438}}),
         6, 51, -1, 0, false, false, false},
        {"gift 1 given: the last gift", 10, 1, 0, 50, 50, {1, 7, 9, 9, 9},
         text_join({opening, {56435, 233, 222}}), -1, -1, -1, 0, false, false, true},
        {"gift 2, first item", 10, 0, 0, 50, 50, {1, 0, 5, 0}, text_join({opening, {56439}}),
         -1, -1, 1448, 1, false, false, false},
        {"gift 2, second item", 10, 0, 0, 50, 50, {1, 0, 5, 1, 0}, text_join({opening, {56439}}),
         -1, -1, 1468, 1, false, false, false},
        {"gift 2, third item", 10, 0, 0, 50, 50, {1, 0, 5, 2, 2}, text_join({opening, {56439}}),
         -1, -1, 1556, 10, false, false, false},
        {"gift 3", 10, 1, 1, 50, 50, {1, 7, 5, 4}, text_join({opening, {56436, 200}}),
         -1, -1, -1, 0, true, false, false},
        {"gift 3 at 100", 10, 1, 1, 100, 50, {1, 0, 0, 4}, text_join({opening, {56436}}),
         -1, -1, -1, 0, false, false, false},
        {"gift 4", 10, 0, 0, 50, 50, {1, 0, 0, 0, 2}, text_join({opening, {56437, 230}}),
         -1, -1, -1, 0, false, true, false},
        {"gift 4 at 100", 10, 0, 0, 50, 100, {1, 0, 0, 0, 0}, text_join({opening, {56437}}),
         -1, -1, -1, 0, false, false, false},
    };
    // clang-format on
    state.each(cases, [&](const Case& c) {
        PlayerRecord& p = player_record;
        p.story_flags[49] = c.counter;
        p.story_flags[50] = c.arts_flag;
        p.story_flags[51] = c.item_flag;
        p.skill[0] = c.base;
        // The pool is emptied so that growth left over from an earlier row cannot decide whether
        // skill 0 rises in this one.
        growth_pool(0) = 0;
        p.attr[5] = c.attr5;
        p.stamina = 0;
        p.mood = 2;
        // Items from earlier rows would satisfy the inventory checks below, so far more than a row
        // can give is taken away first.
        for (s32 i : {1448, 1468, 1556}) inv_remove(i, 1000);
        if (c.counter < 10) {
            dialog_answers({1}); // the riddle of kind 0, answered wrong
        }
        for (s32 d : c.draws) draws({d});
        const size_t m = mark();
        run_slot(142);
        // This row lists no expected texts and checks only that the second one is the opening of
        // riddle kind 0. The return leaves the lambda, so the remaining rows still run.
        if (c.counter < 10) {
            EXPECT_EQ(texts_from(m).at(1), 56360);
            return;
        }
        EXPECT_EQ(texts_from(m), c.said);
        // A gift does not use up the counter, so later visits can bring another one.
        EXPECT_EQ(p.story_flags[49], c.counter);
        EXPECT_EQ(known_has(5, 53), c.arts_list == 5 ? 1 : 0);
        EXPECT_EQ(known_has(6, 51), c.arts_list == 6 ? 1 : 0);
        EXPECT_EQ(p.story_flags[50], c.arts_list >= 0 ? 1 : c.arts_flag);
        EXPECT_EQ(p.story_flags[51], c.item >= 0 ? 1 : c.item_flag);
        // The query asks for at least the given count: 1556 comes ten at a time and still answers
        // 1 here. The full amount is checked separately below.
        for (s32 i : {1448, 1468, 1556}) EXPECT_EQ(inv_has_count(i, 1), i == c.item ? 1 : 0) << i;
        if (c.item >= 0) {
            EXPECT_EQ(inv_has_count(c.item, c.count), 1);
        }
        EXPECT_EQ(p.skill[0] > c.base, c.base_grows);
        EXPECT_EQ(p.attr[5], c.attr5 + (c.attr_grows ? 1 : 0));
        EXPECT_EQ(p.stamina > 0, c.stamina_grows);
        EXPECT_EQ(draws_left(), 0u);
    });
}

// A draw source that keeps giving one value must not hold the second kind's options in a loop:
// after its tries each option takes the smallest value still free.
TEST_F(RepeatingVisitsTest, RiddleOptionsStayDistinctWhateverTheDraws) {
    // With 3 as the only draw, every option after the first 3 has to come from the fallback.
    pin_draws(CALENDAR_DRAW, [](s32) { return 3; });
    // The answer 3 takes position 0. The other places keep drawing the taken 3 and fall back to 0,
    // 1 and 2 in turn.
    const RiddleNumbers n = riddle_numbers(3, 0);
    EXPECT_EQ(std::vector<s32>(std::begin(n.value), std::end(n.value)),
              (std::vector<s32>{3, 0, 1, 2}));
    // The answer 5 is put at position 3 first. Place 0 can then use the drawn 3, and places 1 and
    // 2 fall back to 0 and 1.
    const RiddleNumbers m = riddle_numbers(5, 3);
    EXPECT_EQ(std::vector<s32>(std::begin(m.value), std::end(m.value)),
              (std::vector<s32>{3, 0, 1, 5}));
}

// ---- Turn 38 ------------------------------------------------------------------------------------

TEST_F(RepeatingVisitsTest, Turn38ShotDecidesTheRegardAndOpensTheCourse) {
    // The shot needs an item from both ranges. The row with one range sets aim to 1 and still
    // expects the losing outcome, so launching the game without the second tool would show.
    struct Case {
        const char* name;
        bool tool_a, tool_b; // an item of 2210..2219, of 2200..2209
        s32 aim;
        Texts middle;
        s32 regard;
    };
    const Texts lost = {42389, 42390, 42392, 42393};
    const Case cases[] = {
        {"no tools", false, false, 0, {11420, 42390, 42392, 42393}, 50},
        {"one range only", true, false, 1, {11420, 42390, 42392, 42393}, 50},
        {"tools, won", true, true, 1, text_join({{42368}, text_runs({42369, -42371}), {42372}}),
         60},
        {"tools, missed", true, true, 0, text_join({{42368}, lost}), 50},
    };
    const Texts start = text_join(
        {{42352}, text_runs({42353, -42356}), {42359, 244}, text_runs({42360, -42366}), {42367}});
    const Texts end = text_join({text_runs({42373, -42379}), {42383, 42384}});
    state.each(cases, [&](const Case& c) {
        PlayerRecord& p = player_record;
        // The player may hold any of the twenty items from an earlier row, so both ranges are
        // emptied before the row's own tools are added.
        for (s32 i = 2200; i <= 2219; i++) inv_remove(i, 1000);
        if (c.tool_a) inv_add(2214, 1);
        if (c.tool_b) inv_add(2200, 1);
        p.affection[203] = 40;
        p.affection[149] = -1;
        aim_result = c.aim;
        // The handler must set this to 1 whatever it held; starting from 3 tells setting from
        // counting up.
        hub_block.turns_consumed = 3;
        const size_t m = mark();
        run_slot(33);
        EXPECT_EQ(texts_from(m), text_join({start, c.middle, end}));
        const bool shot = c.tool_a && c.tool_b;
        EXPECT_EQ(aim_calls,
                  shot ? std::vector<std::string>{"0 -1 1 3 0 0 "} : std::vector<std::string>{});
        const std::vector<std::string> lines = lines_from(m);
        const bool sound = std::find(lines.begin(), lines.end(), "sound 698 1") != lines.end();
        // The sound belongs to every outcome but the won shot, so it is also expected when no shot
        // was possible.
        EXPECT_EQ(sound, !(shot && c.aim == 1));
        EXPECT_EQ(p.affection[149], c.regard);
        EXPECT_GT(p.affection[203], 40);
        EXPECT_EQ(hub_block.scene_backdrop, 60423);
        // The course is checked in the stored entry and through the query. The two take the
        // indices 1 and 4 in opposite order.
        EXPECT_EQ(hub_block.place_events[1][4][0].on, 1);
        EXPECT_EQ(cal_place_button_on(4, 1), 1);
        EXPECT_EQ(hub_block.turns_consumed, 1);
    });
}
