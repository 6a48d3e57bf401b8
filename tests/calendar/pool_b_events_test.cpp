// The pool B meetings: each handler's branches as a table of cases (fake battles, forced draws,
// queued answers, the replaced mini-games), each with the texts it shows and the state it
// leaves; the aiming score that slot 149 must not leave behind; slot 219's fame within 999; and
// slot 155's fights of encounter 98, each with the round limit the one before left, and the
// limit its second answer writes for the rest of the run.
#include "battle/battle_run.h"
#include "calendar/pool_b_events.h"

#include "battle/battle.h"
#include "calendar/pool_routines.h"
#include "data/battle_tables.h"
#include "data/hub_block.h"
#include "data/roster.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/game_run.h"
#include "game/hub.h"
#include "game/inventory.h"
#include "game/player.h"
#include "minigames/aim.h"
#include "platform/harness.h"
#include "tests/calendar/pool_fixture.h"
#include "tests/support/fakes.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<s32>;
using Changes = std::vector<std::string>;

// Returns the live global record by reference, so a setup can write through it and a check can
// read what the handler left there.
PlayerRecord& P() {
    return player_record;
}
// A reference too, so the same call sets a flag in a setup and reads it back in a check.
s32& flag(s32 n) {
    return player_record.story_flags[n];
}
// The index is the number used in the change strings: switching B(14) on in a setup is what lets a
// case expect "B14 off".
EventEntry& B(s32 k) {
    return hub_block.encounter_pool_b[k];
}

// One run of a handler: the state it starts from, the inputs queued for it and everything it must
// leave. The initializer_list members do not own their numbers, so a Case is good for the
// run_cases call it is written in and must not be stored beyond it. The setup must be callable,
// while the check may be nullptr.
struct Case {
    const char* what;
    s32 slot;
    std::function<void()> setup;
    std::initializer_list<s32> battles, draws, answers;
    Texts texts;
    Changes changes;
    std::function<void()> check;
};

class PoolBEventsTest : public PoolHandlerTest {
  protected:
    // Plays the cases one after another, each on a new game, so that no case depends on what an
    // earlier one changed. Hooks installed by a setup are another matter: the cases here that
    // install one take it off again in their check.
    void run_cases(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            fresh();
            PlayerRecord& p = P();
            // The common starting values behind the numbers in the checks: a fame of 110 means the
            // handler gave 10, and money of 4000 means it took 1000. Changing one of them shifts
            // the expectations of many cases.
            p.fame = 100;
            p.money = 5000;
            p.mood = 2;
            p.chivalry = 50;
            hub_block.calendar_turn = 50;
            // The setup runs after the starting values so that it can override them, and before
            // the snapshot so that the entries it switches on itself do not count as changes made
            // by the handler.
            c.setup();
            battles(c.battles);
            draws(c.draws);
            answers(c.answers);
            const PoolSnapshot before = pool_snapshot();
            const size_t m = mark();
            run_slot(c.slot);
            EXPECT_EQ(texts_from(m), c.texts);
            // Both lists are sorted copies, so a case may name its changes in whatever order reads
            // best. The comparison is still complete: an entry switched without being listed fails
            // the case.
            Changes changes = pool_changes(before), expect = c.changes;
            std::sort(changes.begin(), changes.end());
            std::sort(expect.begin(), expect.end());
            EXPECT_EQ(changes, expect);
            // A queued draw or answer left over means that the handler took a shorter path than
            // the case describes, even if the texts happen to agree.
            EXPECT_EQ(draws_left(), 0u);
            EXPECT_EQ(dialog_answers_left(), 0u);
            if (c.check) c.check();
        }
    }
};

// The setup for cases that need none. run_cases calls the setup without testing it, and calling an
// empty std::function throws, so nullptr will not do there.
void nothing() {}

// Entry A1 is expected in the won case alone, where the setup has switched entry 0 of pool A off.
// The lost case leaves that entry as the new game has it and expects no change in pool A.
TEST_F(PoolBEventsTest, Slot119) {
    const Texts head = cat({{31018}, run(31020, 31026)});
    run_cases({
        {"first option: no fight",
         119,
         nothing,
         {},
         {},
         {0},
         cat({head, {31027, 31029, 31030, 31031}}),
         {"B7 off"},
         [] {
             // Flag 3 tells the three endings apart: 2 without a fight, 1 after a win, and 0 after
             // a defeat.
             EXPECT_EQ(flag(3), 2);
             EXPECT_EQ(P().mood, 3);
             EXPECT_EQ(hub_block.scene_backdrop, 60407);
         }},
        {"fight won after 021 ran",
         119,
         [] { hub_block.encounter_pool_a[0].on = 0; },
         {1},
         {},
         {1},
         cat({head, run(31032, 31045)}),
         {"B7 off", "A1 on"},
         [] {
             EXPECT_EQ(flag(3), 1);
             EXPECT_EQ(P().fame, 110);
         }},
        {"fight lost",
         119,
         nothing,
         {0},
         {1},
         {1},
         cat({head, run(31032, 31043), {31049}, run(31051, 31057), {471}}),
         {"B7 off"},
         [] {
             EXPECT_EQ(flag(3), 0);
             EXPECT_EQ(P().sick_turns, 3);
         }},
    });
}

TEST_F(PoolBEventsTest, Slot132) {
    const Texts head = cat({run(30288, 30297), {30305}});
    const Texts won = run(30314, 30354);
    // Shared by the stories 0, 1 and 2, which differ in the texts before the fight and must end in
    // the same state once it is won.
    auto won_check = [] {
        EXPECT_EQ(flag(13), 1);
        EXPECT_EQ(hub_block.turn_events_before[109], 133);
        EXPECT_EQ(P().fame, 110);
    };
    // Returns the setup instead of acting at once, because the whole table is built before the
    // first case runs and each case starts with fresh(). The story number is captured by value,
    // since the call to start is over long before the setup is run.
    auto start = [](s32 f) {
        return [f] {
            flag(12) = f;
            B(14).on = 1;
        };
    };
    run_cases({
        {"walks away",
         132,
         start(0),
         {},
         {},
         {0},
         cat({run(30288, 30297), run(30298, 30304)}),
         {"B14 off"},
         [] { EXPECT_EQ(flag(13), 0); }},
        {"story 0",
         132,
         start(0),
         {1},
         {},
         {1},
         cat({head, run(30306, 30311), won}),
         {"B14 off"},
         won_check},
        {"story 1",
         132,
         start(1),
         {1},
         {},
         {1},
         cat({head, run(30272, 30274), won}),
         {"B14 off"},
         won_check},
        {"story 2",
         132,
         start(2),
         {1},
         {},
         {1},
         cat({head, run(30275, 30277), won}),
         {"B14 off"},
         won_check},
        {"other story: the fight at once, lost",
         132,
         start(7),
         {0},
         {0},
         {1},
         cat({head, {30313, 470}}),
         {"B14 off"},
         [] {
             // Flag 13 is 2 after a defeat, against 1 after a win and 0 for walking away, so the
             // defeat is recorded as an outcome of its own.
             EXPECT_EQ(flag(13), 2);
             EXPECT_EQ(hub_block.scene_backdrop, 60407);
         }},
    });
}

TEST_F(PoolBEventsTest, Slot138) {
    const Texts head = cat({run(60140, 60143), run(60150, 60153), {60158, 60154, 60155}});
    // Both cases own the three items and have skill 14 at 70, so the turn alone decides between
    // them: 66 is accepted and 65 is one turn short.
    auto ready = [](s32 turn) {
        return [turn] {
            hub_block.calendar_turn = turn;
            for (s32 item : {1230, 1232, 1234}) inv_add(item, 1);
            P().skill[14] = 70;
            B(17).on = 1;
        };
    };
    run_cases({
        {"ready",
         138,
         ready(66),
         {},
         {},
         {},
         cat({head, run(60170, 60176)}),
         {"B17 off"},
         [] {
             // Success sets flag 74 and uses up item 1232. The early visit sets flag 14 instead
             // and leaves the item with the player, and the entry is switched off either way.
             EXPECT_EQ(flag(74), 1);
             EXPECT_EQ(inv_has(1232), 0);
         }},
        {"too early",
         138,
         ready(65),
         {},
         {},
         {},
         cat({head, run(60160, 60162)}),
         {"B17 off"},
         [] {
             EXPECT_EQ(flag(14), 1);
             EXPECT_EQ(inv_has(1232), 1);
         }},
    });
}

TEST_F(PoolBEventsTest, LessonsRepeatWhileTheSecondOptionIsTaken) {
    // The texts of one round of each lesson, counted out in the cases by the answers. For slot 139
    // the first 0 accepts, each 1 asks for another round and the last 0 stops, so {0, 1, 1, 0}
    // shows the block three times; for slot 140, {1, 0} shows its block twice.
    const Texts lesson_139 = cat({run(56180, 56185), {56234, 56235}});
    const Texts lesson_140 = cat({run(56310, 56313), {56327, 56328}});
    run_cases({
        {"139 lesson",
         139,
         nothing,
         {},
         {},
         {0, 1, 1, 0},
         cat({run(56199, 56205),
              run(56210, 56217),
              {56220, 56221},
              run(56222, 56227),
              {56229},
              run(56232, 56233),
              lesson_139,
              lesson_139,
              lesson_139}),
         {"B18 off", "B19 on"},
         nullptr},
        {"139 refused",
         139,
         nothing,
         {},
         {},
         {1},
         cat({run(56199, 56205), run(56274, 56280), {56281, 56283, 56290, 56291, 56296}}),
         {"B18 off"},
         [] { EXPECT_EQ(inv_has_count(1881, 5), 1); }},
        {"140",
         140,
         [] { B(19).on = 1; },
         {},
         {},
         {1, 0},
         cat({run(56320, 56323), {56325}, lesson_140, lesson_140, run(56330, 56332)}),
         {"B19 off", "B20 on"},
         nullptr},
        {"141",
         141,
         [] { B(20).on = 1; },
         {},
         {},
         {0},
         cat({run(56340, 56343), {56350, 56345, 56346, 56352, 56353, 56354, 56355}}),
         {"B20 off"},
         nullptr},
    });
}

TEST_F(PoolBEventsTest, Slot148) {
    const Texts head = {60630, 60631, 60632};
    // Items 2213 and 2200 are the tools without which the handler stops after the opening texts.
    // The target handed to the replaced aiming game decides the rest: 0 is a miss and 5 a hit. The
    // three bait items are optional because they matter after a hit.
    auto tools = [](s32 target, bool bait) {
        return [target, bait] {
            inv_add(2213, 1);
            inv_add(2200, 1);
            if (bait)
                for (s32 item : {1212, 1211, 1221}) inv_add(item, 1);
            next_aim_target(target);
        };
    };
    const Texts aimed = {60633, 60640, 60641, 60642};
    run_cases({
        {"no tools", 148, nothing, {}, {}, {}, cat({head, {60636}}), {"B22 off"}, nullptr},
        {"missed",
         148,
         tools(0, false),
         {},
         {},
         {},
         cat({head, {60633, 60634, 60635}}),
         {"B22 off"},
         nullptr},
        {"hit, bait owned",
         148,
         tools(5, true),
         {},
         {},
         {},
         cat({head, aimed, {60643, 60644}, run(60645, 60651)}),
         {"B22 off", "B23 on"},
         [] {
             EXPECT_EQ(acquaint_has(132), 1);
             EXPECT_TRUE(ring_games().empty());
         }},
        {"hit, bait won at the ring game",
         148,
         [t = tools(5, false)] {
             // The setup made by tools is kept in the capture and run first, then the ring game is
             // made to hand over the bait. The items thus arrive during the handler and not before
             // it, which sends the case down the path through the game.
             t();
             on_ring_game([] {
                 for (s32 item : {1212, 1211, 1221}) inv_add(item, 1);
             });
         },
         {},
         {},
         {},
         cat({head, aimed, {60660, 60661}, run(60645, 60651)}),
         {"B22 off", "B23 on"},
         [] {
             // The ring game must be offered exactly the missing bait: 11, 12 and 21 are the item
             // numbers 1211, 1212 and 1221 less 1200, and the unused places hold -1.
             EXPECT_EQ(ring_games().back(), (std::vector<s32>{11, 12, 21, -1, -1, -1, -1, -1}));
             // Without this the next case, which expects no bait, would be given it by the same
             // hook.
             on_ring_game(nullptr);
         }},
        {"hit, no bait",
         148,
         tools(5, false),
         {},
         {},
         {},
         cat({head, aimed, run(60662, 60664)}),
         {"B22 off"},
         [] { EXPECT_EQ(acquaint_has(132), 0); }},
    });
}

// The aiming game leaves its score in turn_done, which the hub reads as "this turn has already
// ended" from turn 10 on: slot 149 reads the score and clears the field.
TEST_F(PoolBEventsTest, Slot149ReadsTheAimingScoreAndClearsIt) {
    // The closing texts that both played cases share. The visit without tools stops before them.
    const Texts after = cat({run(60700, 60704), run(60710, 60728), run(60730, 60737)});
    // The two played cases stand on either side of the limits: score 150 on turn 100, and score
    // 149 on turn 101. The first gives 15 affection, the second gives 10 and also switches A11 on.
    auto tools = [](s32 score, s32 turn) {
        return [score, turn] {
            inv_add(2210, 1);
            inv_add(2200, 1);
            next_aim_score(score);
            hub_block.calendar_turn = turn;
            P().affection[132] = 50;
            B(23).on = 1;
        };
    };
    // Used for the visit without tools as well, so the cleared field and flag 82 are demanded on
    // every path tested here. Affection starts at 50, which makes 65, 60 and 40 a gain of 15, a
    // gain of 10 and a loss of 10.
    auto cleared = [](s32 affection) {
        return [affection] {
            EXPECT_EQ(P().turn_done, 0) << "the score left behind would end the hub's turns";
            EXPECT_EQ(P().affection[132], affection);
            EXPECT_EQ(flag(82), 1);
        };
    };
    run_cases({
        {"score 150",
         149,
         tools(150, 100),
         {},
         {},
         {},
         cat({run(60670, 60672), run(60680, 60682), run(60690, 60694), after}),
         {"B23 off"},
         cleared(65)},
        {"score 149 after turn 100",
         149,
         tools(149, 101),
         {},
         {},
         {},
         cat({run(60670, 60672), run(60680, 60682), run(60685, 60687), after}),
         {"B23 off", "A11 on"},
         cleared(60)},
        {"no tools",
         149,
         [] { P().affection[132] = 50; },
         {},
         {},
         {},
         run(60670, 60674),
         {},
         cleared(40)},
    });
}

TEST_F(PoolBEventsTest, Slots152And215And216) {
    run_cases({
        {"152",
         152,
         [] { B(24).on = 1; },
         {},
         {},
         {},
         run(61300, 61305),
         {"B24 off"},
         [] { EXPECT_EQ(hub_block.turn_events_after[155], 191); }},
        {"215",
         215,
         [] { B(12).on = 1; },
         {},
         {},
         {},
         run(58000, 58017),
         {"B12 off", "B13 on"},
         [] { EXPECT_EQ(hub_block.turns_consumed, 1); }},
        {"216",
         216,
         [] { B(13).on = 1; },
         {},
         {},
         {},
         cat({run(58030, 58034), {58034, 58035}}),
         {"B13 off"},
         [] {
             EXPECT_EQ(flag(9), 1);
             EXPECT_EQ(hub_block.turn_events_after[195], 135);
         }},
    });
}

// Four results are queued for four fights, and the last one decides the ending. The first case
// mixes a win, a 0 and a 2 into the earlier three and still ends well; the second wins all three
// and loses the meeting with the last.
TEST_F(PoolBEventsTest, Slot155) {
    const Texts head = cat({run(61819, 61827), run(61830, 61835), run(61840, 61843)});
    run_cases({
        {"the last fight won",
         155,
         [] { B(25).on = 1; },
         {1, 0, 2, 1},
         {},
         {0},
         cat({head, run(61844, 61864), {61828}, run(61865, 61878), {61885}, run(61879, 61883)}),
         {"B25 off"},
         [] {
             // With the first answer the fourth fight is encounter 50. With the second answer it
             // is encounter 98 once more, which the tests further down rely on.
             EXPECT_EQ(fought(), (std::vector<s32>{98, 98, 98, 50}));
             EXPECT_EQ(flag(92), 1);
             EXPECT_EQ(P().fame, 125);
         }},
        {"the last fight lost",
         155,
         [] { B(25).on = 1; },
         {1, 1, 1, 2},
         {0},
         {0},
         cat({head, run(61844, 61849), run(61890, 61893), {470}}),
         {"B25 off"},
         [] {
             EXPECT_EQ(flag(92), 2);
             EXPECT_EQ(hub_block.scene_backdrop, 60407);
         }},
    });
}

// Kept as the game has it: the second answer shortens encounter 98 to six rounds, and the table
// keeps it until it is built again at the next program start.
TEST_F(PoolBEventsTest, Slot155SecondAnswerShortensEncounter98ForTheRestOfTheRun) {
    // Written out instead of going through run_cases because the table must be looked at again
    // after another fresh().
    B(25).on = 1;
    battles({1, 1, 1, 1});
    answers({1});
    const size_t m = mark();
    run_slot(155);
    EXPECT_EQ(texts_from(m),
              cat({run(61819, 61827), run(61830, 61835), run(61840, 61843), run(61895, 61902)}));
    EXPECT_EQ(encounters[98].round_limit, POOL_B_ROUNDS_98);
    // Resetting the game does not touch the encounter table, so a limit written in one game is
    // still in force in the next one of the same process.
    fresh(); // a new game in the same run
    EXPECT_EQ(encounters[98].round_limit, POOL_B_ROUNDS_98);
}

// Slot 155's fights of encounter 98 with the real battle: each gets the round limit the one before
// left in the record. The first runs out its 3 rounds; the 0 it leaves ends the second after one
// round and is left at -1, so the third has no limit and lasts until its opponents fall (by
// poison, at the end of its fifth round); the second answer writes 6 rounds for the fourth. The
// fighters stand at the far ends of the grid and are stunned from the first frame on, so no blow
// decides a fight.
struct Fight98 {
    // The limit is noted on both sides of the fight because the battle counts it down in the
    // shared record: what one fight leaves is what the next one starts with.
    s32 limit_before, result, limit_after;
    bool operator==(const Fight98&) const = default;
};
// Kept outside the fixture because the battle's replacement is a plain function with no object of
// its own. It outlives a test, so it has to be emptied before use.
std::vector<Fight98> fights_98;

// Stands in for the battle call of the handler, but plays the real battle and writes down what it
// did to the record.
s32 battle_98_logged(s32 encounter) {
    EncounterRecord& e = encounters[encounter];
    // Two finished fights in the log mean that the third is about to start. The opponents are
    // weakened here and not in the test body, since with so few hit points they could already fall
    // in the first two fights, which are meant to run out of time.
    if (encounter == 98 && fights_98.size() == 2) {
        for (const s32 foe : {233, 238}) {
            roster[foe].hp = 5;
            roster[foe].poison = 2; // one hit point a round
        }
    }
    // Has to be read before the battle, which changes this very field.
    const s32 before = e.round_limit;
    const s32 result = battle_run(encounter);
    fights_98.push_back({before, result, e.round_limit});
    return result;
}

TEST_F(PoolBEventsTest, Slot155sFightsShareEncounter98sRoundLimit) {
    // The expected chain of limits starts from 3, the value in the table as built. If another test
    // in the same process has already had the limit rewritten, the test stops here instead of
    // failing on every fight.
    ASSERT_EQ(encounters[98].round_limit, 3);
    const s32 cells[][3] = {{1, 5, 11}, {2, 6, 11}, {6, 5, 0}, {7, 6, 0}}; // fighter, col, row
    // The first column is the fighter's place in the encounter, not a roster number; the roster
    // entry is looked up through the encounter's fighter list below. Two stand in row 11 and two
    // in row 0.
    for (const auto& [fighter, col, row] : cells) {
        encounters[98].col[fighter] = col;
        encounters[98].row[fighter] = row;
        RosterEntry& r = roster[encounters[98].fighter[fighter]];
        r.speed = 0; // one cell a turn
        // Enough hit points that nobody falls before the rounds are used up. The third fight is
        // the exception and sets its own values.
        r.hp_max = r.hp = 1000;
        // With empty bags no fighter has an item that could affect the outcome.
        for (RosterBagSlot& b : r.bag) b = {ROSTER_NO_ITEM, 0};
    }
    // The stun is written again on every frame, so it cannot wear off during a long fight. The
    // test of battle_active keeps the slots untouched while the handler is showing its texts
    // between the fights.
    harness_on_present([](const u16*, u64) {
        if (game_run.battle_active != 0)
            for (BattleSlot& s : battle_words.battle_slots) s.stunned = 1000;
    });
    fights_98.clear();
    fake_seam(battle_run_seam, battle_98_logged);
    B(25).on = 1;
    answers({1});
    run_slot(155);
    // Taken off before the comparison, so that the hook is gone even if the expectation fails and
    // later battles are not stunned.
    harness_on_present(nullptr);
    // Each row's first number must equal the last number of the row above, except in the fourth,
    // where the answer has written a new limit in between. The third is won because nothing stops
    // it earlier: its limit stays unset throughout.
    EXPECT_EQ(fights_98, (std::vector<Fight98>{{3, BATTLE_TIME_UP, 0},
                                               {0, BATTLE_TIME_UP, ENCOUNTER_NO_LIMIT},
                                               {ENCOUNTER_NO_LIMIT, BATTLE_WON, ENCOUNTER_NO_LIMIT},
                                               {POOL_B_ROUNDS_98, BATTLE_TIME_UP, 0}}));
}

TEST_F(PoolBEventsTest, Slot201ByTheEpisodesOutcome) {
    const Texts intro = {56649, 56650, 56651, 56652};
    // The replaced field loop delivers the outcome as flag 4 while it runs and clears
    // field_active, so the handler finds the flag on its return. The number is captured by value
    // because the loop runs long after outcome has returned.
    auto outcome = [](s32 f) {
        return [f] {
            B(5).on = 1;
            P().affection[146] = 50;
            on_field_loop([f] {
                flag(4) = f;
                world_state.field_active = 0;
            });
        };
    };
    run_cases({
        {"declined",
         201,
         [] { B(5).on = 1; },
         {},
         {},
         {1},
         {56649, 56650, 56651},
         {"B5 off"},
         [] { EXPECT_EQ(field_loops(), 0); }},
        {"outcome 1",
         201,
         outcome(1),
         {},
         {0},
         {0},
         cat({intro, {56692, 56693, 470}}),
         {"B5 off"},
         [] { EXPECT_EQ(P().condition, 5); }},
        {"outcome 2, first answer",
         201,
         outcome(2),
         {},
         {},
         {0, 0},
         cat({intro, run(56685, 56689)}),
         {"B5 off", "B6 on"},
         [] {
             // Outcome 2 is followed by a second question. Its first answer takes affection from
             // 50 to 65 and fame from 100 to 106; the second answer gives 10 affection.
             EXPECT_EQ(P().affection[146], 65);
             EXPECT_EQ(P().fame, 106);
         }},
        {"outcome 2, second answer",
         201,
         outcome(2),
         {},
         {},
         {0, 1},
         cat({intro, run(56685, 56688), {56690}}),
         {"B5 off", "B6 on"},
         [] { EXPECT_EQ(P().affection[146], 60); }},
        {"outcome 3",
         201,
         outcome(3),
         {},
         {},
         {0},
         cat({intro, {56691}}),
         {"B5 off", "B6 on"},
         [] { EXPECT_EQ(P().fame, 103); }},
        {"outcome 5", 201, outcome(5), {}, {}, {0}, cat({intro, {56645}}), {"B5 off"}, nullptr},
        {"other outcome", 201, outcome(0), {}, {}, {0}, intro, {"B5 off"}, nullptr},
    });
}

TEST_F(PoolBEventsTest, Slot202) {
    const Texts head = run(56720, 56730);
    const Texts q = run(56733, 56736);
    // The money chooses the branch as much as the answers do: 999 is one short of the purchase at
    // 1000, and 50 does not cover the payment of 100.
    auto start = [](s32 money) {
        return [money] {
            B(6).on = 1;
            P().money = money;
            P().affection[146] = 50;
        };
    };
    run_cases({
        {"first, then pays",
         202,
         start(500),
         {},
         {},
         {0, 0},
         cat({head,
              {56731},
              q,
              {56737, 56626, 56738},
              run(56739, 56742),
              {56626, 56743, 56744, 56745}}),
         {"B6 off"},
         [] {
             // Paying costs 100 money and 4 fame but leaves affection alone. Agreeing without the
             // money costs 10 affection, the same as the refusal of a player who bought nothing.
             EXPECT_EQ(P().money, 400);
             EXPECT_EQ(P().fame, 96);
             EXPECT_EQ(P().affection[146], 50);
             EXPECT_EQ(hub_block.scene_backdrop, 60406);
         }},
        {"first, then cannot pay",
         202,
         start(50),
         {},
         {},
         {0, 0},
         cat({head, {56731}, q, {56748, 56746}}),
         {"B6 off"},
         [] { EXPECT_EQ(P().affection[146], 40); }},
        {"buys, then refuses",
         202,
         start(2000),
         {},
         {},
         {1, 1},
         cat({head, {56732}, q, {56747}}),
         {"B6 off"},
         [] {
             // The purchase took 1000 and gave item 1409. Affection ends at 53 in spite of the
             // refusal that follows, and that refusal has its own text, 56747 instead of 56746.
             EXPECT_EQ(P().money, 1000);
             EXPECT_EQ(inv_has(1409), 1);
             EXPECT_EQ(P().affection[146], 53);
         }},
        {"cannot buy, refuses",
         202,
         start(999),
         {},
         {},
         {1, 1},
         cat({head, q, {56746}}),
         {"B6 off"},
         [] {
             // One coin short of the price, the first answer buys nothing and its text 56732 is
             // missing, but the second question is still asked.
             EXPECT_EQ(P().money, 999);
             EXPECT_EQ(P().affection[146], 40);
         }},
    });
}

TEST_F(PoolBEventsTest, Slots204And205StartTheRingBattle) {
    // Both entries are switched on so that the change list also shows which one survives:
    // declining slot 205 switches B8 off and leaves B9 as it was.
    auto offer = [] {
        B(8).on = 1;
        B(9).on = 1;
        P().affection[40] = 80;
    };
    run_cases({
        {"204 declined",
         204,
         offer,
         {},
         {},
         {1},
         cat({run(13300, 13305), {13345, 13346}}),
         {"B8 off"},
         nullptr},
        {"205 declined stays open",
         205,
         offer,
         {},
         {},
         {1},
         cat({run(13350, 13353), {13304, 13305, 13345, 13346}}),
         {"B8 off"},
         nullptr},
    });
}

TEST_F(PoolBEventsTest, Slot209) {
    const Texts head = run(57060, 57066);
    // The prize draws after a won fight, one item each, numbered 1200 plus the draw: 0 gives item
    // 1200, and the two 36s at the end give item 1236 twice. The list is a named variable, so its
    // numbers stay alive for the whole call of run_cases.
    std::initializer_list<s32> twenty = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                         10, 11, 12, 13, 14, 15, 16, 17, 36, 36};
    run_cases({
        {"fight won",
         209,
         nothing,
         {1},
         twenty,
         {1},
         cat({head, run(57100, 57103), {57110, 56626, 57111}}),
         {"B10 off"},
         [] {
             EXPECT_EQ(inv_has_count(1236, 2), 1);
             EXPECT_EQ(inv_has(1200), 1);
             EXPECT_EQ(P().fame, 110);
         }},
        {"fight lost",
         209,
         nothing,
         {0},
         {1},
         {1},
         cat({head, run(57100, 57103), {57112, 471, 281}}),
         {"B10 off"},
         [] { EXPECT_EQ(acquaint_has(118), 1); }},
        {"ring game, plenty won",
         209,
         [] { on_ring_game([] { inv_add(1201, 12); }); },
         {},
         {},
         {0, 0},
         cat({head, {57070, 57071, 57072, 57073, 57074}, run(57080, 57086)}),
         {"B10 off"},
         [] {
             // Exactly two are left, since a count of 2 is met and a count of 3 is not. Ten of the
             // twelve were taken, and the money rose by 1000.
             EXPECT_EQ(inv_has_count(1201, 2), 1);
             EXPECT_EQ(inv_has_count(1201, 3), 0);
             EXPECT_EQ(P().money, 6000);
             on_ring_game(nullptr);
         }},
        {"ring game, few: the whole stack goes",
         209,
         [] { inv_add(1201, 3); },
         {},
         {},
         {0, 0},
         cat({head, {57070, 57071, 57072, 57073, 57074}, run(57090, 57096)}),
         {"B10 off"},
         [] {
             // With three items there are not ten to take, so all three go, for 200 money.
             EXPECT_EQ(inv_has(1201), 0);
             EXPECT_EQ(P().money, 5200);
         }},
        {"no game",
         209,
         nothing,
         {},
         {},
         {0, 1},
         cat({head, {57070, 57071, 57072}}),
         {"B10 off"},
         [] {
             EXPECT_EQ(acquaint_has(118), 1);
             EXPECT_EQ(hub_block.turns_consumed, 1);
         }},
    });
}

TEST_F(PoolBEventsTest, Slot214) {
    const Texts head = cat({run(57820, 57832),
                            {57840, 57841, 57833},
                            run(57842, 57844),
                            run(57834, 57835),
                            run(57845, 57851),
                            run(57860, 57866),
                            {57866, 57866}});
    const Texts given = {57867, 57868, 57870, 57871, 57872, 57873};
    // The picker's click: a left click on the first name whenever nothing else is queued.
    auto item = [](s32 id) {
        // Leaves the given item as the only one in the picker's range, so the first name in the
        // list is known to be that item and a fixed click position is enough.
        return [id] {
            for (s32 k = ITEM_PICKER_FIRST; k <= ITEM_PICKER_LAST; ++k) inv_remove(k, 1000);
            inv_add(id, 1);
            // A click is queued when no input is pending. Clicking on every frame regardless would
            // pile up clicks that the later screens would then receive.
            harness_on_present([](const u16*, u64) {
                if (harness_pending_input() == 0) harness_click(ITEM_PICKER_X + 5, 400);
            });
        };
    };
    // The hook goes first: left in place it would keep clicking through the cases that follow.
    // Then the item must be gone, with flag 8 telling its kind, 1 for item 1401 and 2 for item
    // 1403.
    auto done = [](s32 id, s32 story) {
        return [id, story] {
            harness_on_present(nullptr);
            EXPECT_EQ(inv_has(id), 0);
            EXPECT_EQ(flag(8), story);
            EXPECT_EQ(acquaint_has(87), 1);
            EXPECT_EQ(acquaint_has(81), 1);
        };
    };
    run_cases({
        {"no item",
         214,
         [] {
             for (s32 k = ITEM_PICKER_FIRST; k <= ITEM_PICKER_LAST; ++k) inv_remove(k, 1000);
         },
         {},
         {},
         {},
         cat({head, run(57970, 57976), {56626}, run(57977, 57982)}),
         {"B11 off"},
         [] { EXPECT_EQ(flag(8), 0); }},
        {"an item kept back",
         214,
         item(1401),
         {},
         {},
         {1},
         cat({head, {57867, 57868}, run(57970, 57976), {56626}, run(57977, 57982)}),
         {"B11 off"},
         [] {
             // This case does not use done, since its item must remain, and so it has to take the
             // click hook off itself. Its texts join the ending of the case without an item.
             harness_on_present(nullptr);
             EXPECT_EQ(inv_has(1401), 1);
         }},
        {"first kind, fight lost",
         214,
         item(1401),
         {0},
         {},
         {0, 0},
         cat({head, given, run(57880, 57897), run(57900, 57907), {57911}}),
         {"B11 off"},
         [d = done(1401, 1)] {
             // The common checks run first, which also removes the hook; the rest belongs to the
             // lost fight, where mood goes from 2 to 4.
             d();
             EXPECT_EQ(P().mood, 4);
             EXPECT_EQ(hub_block.scene_backdrop, 60406);
         }},
        {"other kind, no fight",
         214,
         item(1403),
         {},
         {},
         {0, 1},
         cat({head, given, run(57920, 57942), {57962}}),
         {"B11 off"},
         done(1403, 2)},
    });
}

TEST_F(PoolBEventsTest, Slot219) {
    const Texts head = cat({run(31255, 31271), {31273}});
    // Shown again before each of the four questions, whether or not the previous answer was right,
    // so both cases below can share the list.
    const Texts q = {31295, 31296, 31297, 31298};
    const Texts asked = cat({run(31286, 31293),
                             {31254, 31294},
                             q,
                             {31299},
                             q,
                             {31304},
                             q,
                             {31309},
                             q,
                             {31314, 31315, 31316, 31317}});
    // The money decides whether paying comes up. With 5000 the single queued answer accepts the
    // price of 1000; with 500 all four queued answers belong to the questions.
    auto start = [](s32 money, s32 fame) {
        return [money, fame] {
            B(15).on = 1;
            P().money = money;
            P().fame = fame;
            P().affection[200] = 50;
            // The two get known hit points, so that the check can tell 20 after the won fight from
            // the untouched 100 after the lost one.
            for (s32 person : {277, 278}) roster[person].hp = roster[person].hp_max = 100;
        };
    };
    run_cases({
        {"pays",
         219,
         start(5000, 100),
         {},
         {},
         {0},
         cat({head, {31274, 31275}, run(31276, 31285), {231, 232}}),
         {"B15 off", "A13 on"},
         [] {
             EXPECT_EQ(P().money, 4000);
             EXPECT_EQ(P().fame, 110);
             EXPECT_EQ(P().affection[200], 45);
         }},
        // Every answer right and the fight won: fame 996 + 6 stays within 999, without a log line.
        {"all right, won",
         219,
         start(500, 996),
         {1},
         {},
         {0, 1, 3, 2},
         cat({head,
              asked,
              {31318},
              run(31319, 31323),
              run(31324, 31327),
              {31328, 31329, 31329},
              run(31330, 31340),
              {56626},
              run(31341, 31349)}),
         {"B15 off", "A13 on"},
         [] {
             EXPECT_EQ(P().fame, FAME_MAX);
             EXPECT_EQ(P().affection[200], 67);
             EXPECT_EQ(roster[277].hp, 20);
         }},
        {"all wrong, lost",
         219,
         start(500, 100),
         {0},
         {0},
         {1, 0, 0, 0},
         cat({head,
              asked,
              run(31319, 31321),
              run(31324, 31326),
              {31328},
              run(31332, 31337),
              run(31350, 31358),
              {470, 281}}),
         {"B15 off", "A13 on"},
         [] {
             // Unlike the win, the defeat takes the last 500 of the money and 5 fame.
             EXPECT_EQ(P().money, 0);
             EXPECT_EQ(P().fame, 95);
             EXPECT_EQ(roster[277].hp, 100);
         }},
    });
}

TEST_F(PoolBEventsTest, Slot223) {
    const Texts head = cat({run(59430, 59437), run(59440, 59449)});
    auto start = [] {
        B(21).on = 1;
        P().affection[89] = 50;
    };
    run_cases({
        {"won",
         223,
         start,
         {1},
         {},
         {0},
         cat({head, run(59450, 59453)}),
         {"B21 off"},
         [] {
             // Flag 18 records how the fight ended, 1 for a win and 2 for a defeat. The win adds
             // 10 affection, the same amount that refusing the fight takes away.
             EXPECT_EQ(flag(18), 1);
             EXPECT_EQ(P().affection[89], 60);
         }},
        {"lost",
         223,
         start,
         {2},
         {0},
         {0},
         cat({head, run(59460, 59463), {470, 281}}),
         {"B21 off"},
         [] {
             // The queued battle result here is 2, not 0, and the handler must treat it as a
             // defeat all the same. It costs 1000 of the 5000 money.
             EXPECT_EQ(flag(18), 2);
             EXPECT_EQ(P().money, 4000);
         }},
        {"refused",
         223,
         start,
         {},
         {},
         {1},
         cat({head, {59470, 56626}, run(59471, 59474)}),
         {"B21 off"},
         [] { EXPECT_EQ(P().affection[89], 40); }},
    });
}

} // namespace
