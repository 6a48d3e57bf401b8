// The duels and challengers of route 2 on the objects the route-2 start makes: the seven duels
// (each waits for its map, fights once, marks its opponents gone and takes its items), the figures
// and the challenge of map 6, the series on map 94 with its round limit, the fight on map 75, and
// the game's end on a lost fight.
#include "data/roster.h"
#include "engine/world/events.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/open_world.h"
#include "game/player.h"
#include "scripts/openworld/duels.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The only fighter that ready() puts in the party, so finding him among a battle's fighters shows
// that the party joined the fight.
constexpr s32 PARTY_MEMBER = 112;
// The item whose count the duels lower: ready() hands out an exact number, held_items() counts
// what is left.
constexpr s32 ITEM = 2399;

// The objects as the route-2 start makes them (the open world built on the way), the field loop
// left out.
class Duels : public ScriptTest {
  protected:
    // The start makes the objects, so 2113 can only be switched off after sh_open_world.
    void SetUp() override {
        ScriptTest::SetUp();
        sh_register_all();
        sh_open_world(2);
        // The route's opening scene, due five frames after the start, has played.
        attr_set(2113, ATTR_ACTIVE, 0);
    }
    // The presses are stopped here and not at the end of a test body, because a failed ASSERT
    // returns from the body early and would leave them running.
    void TearDown() override {
        stop_pressing();
        ScriptTest::TearDown();
    }
    // The player beside (x, y), the map `map` current, a known party, fame and chivalry with room
    // both ways, the clock at 9:00 and `held` items of the duels.
    static void ready(s32 map, s32 x, s32 y, s32 held = 0) {
        // The player starts 30 to the right of the spot, so a test that finds him at exactly (x,
        // y) when the battle begins knows the script moved him there.
        sh_player(x + 30, y);
        world_state.current_map = u16(map);
        // Every slot is emptied first, which leaves PARTY_MEMBER as the whole party.
        for (s32& member : player_record.party) member = -1;
        player_record.party[0] = PARTY_MEMBER;
        roster[PARTY_MEMBER].hp = 100;
        // The tests' expected values count from these: fame 100 becomes 150 after a won duel,
        // chivalry 50 becomes 45, or 40 for the challenge of map 6.
        player_record.fame = 100;
        player_record.chivalry = 50;
        sh_clock(9, 0);
        while (inv_has(ITEM) != 0) inv_remove(ITEM, 99);
        // The loop above has emptied the stock, so the count is now exactly `held`; with 0 nothing
        // is added.
        if (held > 0) inv_add(ITEM, held);
        // The logs are cleared last, so what a test reads afterwards comes only from the trigger
        // it fires after ready().
        sh_clear_calls();
        sh_clear_lines();
    }
};

// Counts by asking whether one more is held until the answer is no, which relies on inv_has_count
// meaning "at least". With 14 held, the question for 15 fails and n stays 14. The count stops at
// 100.
s32 held_items() {
    s32 n = 0;
    while (n < 100 && inv_has_count(ITEM, n + 1) != 0) ++n;
    return n;
}

// Looks only at the last battle logged, so after a series it speaks for the final fight alone;
// with no battle it is false.
bool fought_beside(s32 id) {
    const auto& battles = sh_battle_fighters();
    if (battles.empty()) return false;
    for (const s32 f : battles.back())
        if (f == id) return true;
    return false;
}

// The call log expected when each listed fight is won once, in order: {134} gives "battle 134 ->
// 1". Other results have to be written out by hand.
Lines battles(std::initializer_list<s32> encounters) {
    Lines out;
    for (const s32 e : encounters) out.push_back("battle " + std::to_string(e) + " -> 1");
    return out;
}

// The texts of the boxes said, in order.
std::vector<s32> texts(const Lines& lines) {
    // A box's text number is what follows its last space, so this depends on the format sh_box and
    // the talk log share. A line that doesn't end in a number makes std::stoi throw.
    std::vector<s32> out;
    for (const std::string& l : lines) out.push_back(std::stoi(l.substr(l.rfind(' ') + 1)));
    return out;
}
// Both ends are included: 19490 to 19496 gives seven texts. A last below first gives an empty
// list.
std::vector<s32> run_of(s32 first, s32 last) {
    std::vector<s32> out;
    for (s32 t = first; t <= last; ++t) out.push_back(t);
    return out;
}

// ---- The seven duels -------------------------------------------------------------------------

struct DuelCase {
    // The object whose timer trigger runs the duel; its ATTR_EVENT must hold `slot`.
    s32 timer;
    s32 slot;
    // The map the duel waits for, and the spot where the player must stand when the battle begins.
    s32 map, x, y;
    s32 encounter;
    // Whether PARTY_MEMBER is expected among the fighters; only the first duel has him.
    bool party;
    std::vector<s32> opponents;
    s32 held, left; // items 2399 before and after
    // Objects paired with the value their ATTR_VAR_A must hold after the duel. None of the values
    // is 0, since the test clears them to 0 beforehand.
    std::vector<std::pair<s32, s32>> stages;
    s32 first_text, last_text; // every text between them, in order
    // `first` and `last` must open and close the talk; `mid` may stand anywhere in it and pins the
    // speaker of one box, which the text numbers alone do not.
    std::string first, mid, last;
};

// Each case fires the same timer twice: once on a foreign map, where nothing but the timer may
// change, and once on the duel's own map, where the whole outcome is checked.
TEST_F(Duels, EachDuelWaitsForItsMapThenFightsAndMarksItsOpponentsGone) {
    const DuelCase cases[] = {
        {2514,
         1814,
         54,
         372,
         324,
         133,
         true,
         {77, 55, 165, 166, 167},
         19,
         14,
         {{2265, 1}, {2266, 1}, {2267, 1}, {2268, 1}, {2269, 3}},
         29335,
         29350,
         sh_box(2, 1077, 29335),
         sh_box(2, 1077, 29345),
         sh_box(3, 1000, 29350)},
        // The first day of route 2: no item held, none taken.
        {2515,
         1815,
         52,
         354,
         326,
         134,
         false,
         {81, 169},
         0,
         0,
         {{2250, 4}, {2251, 6}},
         29385,
         29400,
         sh_box(2, 1081, 29385),
         sh_box(3, 1000, 29392),
         sh_box(3, 1000, 29400)},
        {2516,
         1816,
         39,
         317,
         307,
         135,
         false,
         {89, 37},
         1,
         0,
         {{2261, 3}, {2262, 1}},
         19434,
         19443,
         sh_box(3, 1000, 19434),
         sh_box(2, 1089, 19442),
         sh_box(2, 1037, 19443)},
        {2517,
         1817,
         123,
         311,
         316,
         136,
         false,
         {86, 87},
         2,
         0,
         {{2256, 4}, {2257, 6}},
         29405,
         29417,
         sh_box(2, 1087, 29405),
         sh_box(2, 1087, 29416),
         sh_box(2, 1086, 29417)},
        {2518,
         1818,
         121,
         336,
         305,
         137,
         false,
         {120, 121},
         5,
         3,
         {{2270, 2}, {2271, 1}},
         18945,
         18973,
         sh_box(3, 1000, 18945),
         sh_box(2, 1120, 18948),
         sh_box(2, 1120, 18973)},
        {2519,
         1819,
         174,
         321,
         276,
         138,
         false,
         {26},
         3,
         2,
         {{2242, 2}},
         19300,
         19324,
         sh_box(2, 1000, 19300),
         sh_box(2, 1000, 19312),
         sh_box(2, 1000, 19324)},
        {2520,
         1820,
         145,
         387,
         417,
         139,
         false,
         {78, 162},
         19,
         17,
         {{2290, 2}, {2291, 1}},
         19446,
         19452,
         sh_box(3, 1078, 19446),
         sh_box(2, 1000, 19447),
         sh_box(3, 1000, 19452)},
    };
    for (const DuelCase& c : cases) {
        SCOPED_TRACE(c.slot);
        ASSERT_EQ(attr_get(c.timer, ATTR_EVENT), c.slot);
        // Map 1 belongs to none of the seven duels. The place and items are already those of the
        // case, so only the map can hold the duel back.
        ready(1, c.x, c.y, c.held);
        // With 1 hp before the fight, a later hp equal to hp_max shows that the duel restored the
        // opponent.
        for (const s32 id : c.opponents) {
            roster[id].presence = 1;
            roster[id].hp = 1;
        }
        for (const auto& [obj, value] : c.stages) attr_set(obj, ATTR_VAR_A, 0);

        // On another map the timer only waits.
        attr_set(c.timer, ATTR_TIMER, 0);
        sh_fire(c.timer, TRIG_TIMER);
        EXPECT_EQ(sh_calls(), Lines{});
        EXPECT_EQ(sh_talk_lines(), Lines{});
        // The timer stood at 0 before the trigger, so the 5 was set by the script: it checks again
        // later and stays active.
        EXPECT_EQ(attr_get(c.timer, ATTR_TIMER), 5);
        EXPECT_EQ(attr_get(c.timer, ATTR_ACTIVE), 1);

        ready(c.map, c.x, c.y, c.held);
        std::vector<s32> at_battle; // where the player stands for the fight
        // The place is taken at the moment of the battle, as the script may move the player again
        // afterwards.
        sh_on_call("battle", [&at_battle] {
            at_battle = {attr_get(0, ATTR_X), attr_get(0, ATTR_Y)};
        });
        sh_fire(c.timer, TRIG_TIMER);
        // The hook holds a reference to at_battle, which dies with this pass of the loop, so it
        // must be removed before the next.
        sh_on_call("battle", {});
        EXPECT_EQ(sh_calls(), battles({c.encounter}));
        EXPECT_EQ(fought_beside(PARTY_MEMBER), c.party);
        const Lines said = sh_talk_lines();
        EXPECT_EQ(texts(said), run_of(c.first_text, c.last_text));
        // front() and back() are undefined on an empty list, so the test stops here if nothing was
        // said.
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), c.first);
        EXPECT_NE(std::find(said.begin(), said.end(), c.mid), said.end()) << c.mid;
        EXPECT_EQ(said.back(), c.last);
        EXPECT_EQ(at_battle, (std::vector<s32>{c.x, c.y}));

        for (const s32 id : c.opponents) {
            EXPECT_EQ(roster[id].presence, 0) << id;
            EXPECT_EQ(roster[id].hp, roster[id].hp_max) << id;
        }
        EXPECT_EQ(held_items(), c.left);
        for (const auto& [obj, value] : c.stages)
            EXPECT_EQ(attr_get(obj, ATTR_VAR_A), value) << obj;
        EXPECT_EQ(player_record.fame, 150);
        EXPECT_EQ(player_record.chivalry, 45);
        // The duel takes two hours from the 9:00 that ready() sets.
        EXPECT_EQ(world_state.hour, 11);
        EXPECT_EQ(attr_get(c.timer, ATTR_ACTIVE), 0) << "a duel is fought once";
        EXPECT_EQ(attr_get(c.timer, ATTR_TIMER_ON), 0);
    }
}

// Through the field loop's timer pass: the timers of every duel count down on every map, and only
// the one whose map is current fights, once.
TEST_F(Duels, OnTheFieldOnlyTheDuelOfTheCurrentMapFightsAndOnlyOnce) {
    ready(52, 354, 326);
    for (s32 i = 0; i < 24; ++i) sh_rand({0}); // pauses that the idle townsfolk draw meanwhile
    sh_frames(12);
    EXPECT_EQ(sh_calls(), battles({134}));
    // The log is not cleared between the two runs, so a second fight would show as a second entry.
    sh_frames(12);
    EXPECT_EQ(sh_calls(), battles({134}));
    for (s32 timer = 2514; timer <= 2520; ++timer)
        EXPECT_EQ(attr_get(timer, ATTR_ACTIVE), timer == 2515 ? 0 : 1) << timer;
}

// ---- Map 6 -----------------------------------------------------------------------------------

TEST_F(Duels, TheTwoFiguresIdleAndAnswerAClickWithOneLine) {
    struct Case {
        s32 obj;
        s32 frame, next;
        s32 draw; // the pause's draw at the wrap (-1: none)
        s32 timer;
    };
    // The first figure's frame falls by 2 and wraps from -8016 to -8010; the second's rises by 2
    // and wraps from 8042 to 8032. A plain step waits 5; a wrap waits 50 plus the draw, so 7 gives
    // 57 and 49 gives 99.
    const Case cases[] = {
        {2521, -8010, -8012, -1, 5},
        {2521, -8016, -8010, 7, 57},
        {2522, 8040, 8042, -1, 5},
        {2522, 8042, 8032, 49, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.obj << " at " << c.frame);
        obj_set_frame(c.obj, c.frame);
        if (c.draw >= 0) sh_rand({c.draw});
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(c.obj), c.next);
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), c.timer);
        // Nothing left in the queue shows that the wrap really took its draw.
        EXPECT_EQ(sh_rand_left(), 0u);
    }
    EXPECT_EQ(sh_click(2521), Lines{sh_box(2, 1150, 19475)});
    EXPECT_EQ(sh_click(2522), Lines{sh_box(2, 1152, 19475)});
}

// Both challengers lead to fight 141 and the same closing texts. Object 2524 begins one text
// earlier, at 19476, and leaves the four companions present, while 2523 sends them away.
TEST_F(Duels, EitherChallengerFightsButOnlyOneSendsHisCompanionsAway) {
    struct Case {
        s32 obj;
        s32 first_text;
        std::string first;
        s32 companions_after;
    };
    const Case cases[] = {
        {2523, 19477, sh_box(3, 1000, 19477), 0},
        {2524, 19476, sh_box(2, 1203, 19476), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obj);
        // A won fight switches off all four objects whichever was clicked, so each case has to
        // switch them on again.
        for (s32 obj = 2521; obj <= 2524; ++obj) attr_set(obj, ATTR_ACTIVE, 1);
        for (const s32 id : {150, 152, 203, 205}) roster[id].presence = 1;
        ready(6, attr_get(c.obj, ATTR_X), attr_get(c.obj, ATTR_Y));
        sh_fire(c.obj, TRIG_CLICK);

        EXPECT_EQ(sh_calls(), battles({141}));
        EXPECT_TRUE(fought_beside(PARTY_MEMBER));
        const Lines said = sh_talk_lines();
        EXPECT_EQ(texts(said), run_of(c.first_text, 19489));
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), c.first);
        EXPECT_EQ(said[said.size() - 2], sh_box(2, 1205, 19488));
        for (s32 obj = 2521; obj <= 2524; ++obj) EXPECT_EQ(attr_get(obj, ATTR_ACTIVE), 0) << obj;
        EXPECT_EQ(player_record.fame, 150);
        EXPECT_EQ(player_record.chivalry, 40);
        EXPECT_EQ(world_state.hour, 11);
        for (const s32 id : {150, 152, 203, 205})
            EXPECT_EQ(roster[id].presence, c.companions_after) << id;
    }
}

// ---- Map 94 and map 75 -----------------------------------------------------------------------

TEST_F(Duels, TheSeriesEndsAtARoundLimitAndStillMarksTheNineGone) {
    struct Case {
        const char* what;
        std::vector<s32> results;
        Lines calls;
    };
    // Fight 142 comes before the series, 143 to 146 are the series. Result 2 is the round limit:
    // at 144 it stops the series, so 145 is not fought, but at 142 the series still follows.
    const Case cases[] = {
        {"four wins",
         {1, 1, 1, 1, 1},
         {"battle 142 -> 1", "battle 143 -> 1", "battle 144 -> 1", "battle 145 -> 1",
          "battle 146 -> 1"}},
        {"a round limit in the series",
         {1, 1, 2},
         {"battle 142 -> 1", "battle 143 -> 1", "battle 144 -> 2"}},
        {"a round limit before the series counts as a win",
         {2, 1, 1, 1, 1},
         {"battle 142 -> 2", "battle 143 -> 1", "battle 144 -> 1", "battle 145 -> 1",
          "battle 146 -> 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        attr_set(2525, ATTR_ACTIVE, 1);
        attr_set(2525, ATTR_TIMER_ON, 1);
        for (s32 obj = 2200; obj <= 2218; ++obj) attr_set(obj, ATTR_ACTIVE, 1);
        for (const s32 id : {1, 2, 3, 4, 71, 155, 157, 158, 159}) roster[id].presence = 1;
        ready(94, 383, 630);
        // One result is queued per fight, in the order the fights are expected.
        for (const s32 r : c.results) sh_results("battle", {r});
        sh_fire(2525, TRIG_TIMER);

        EXPECT_EQ(sh_calls(), c.calls);
        EXPECT_TRUE(fought_beside(PARTY_MEMBER));
        EXPECT_EQ(attr_get(2218, ATTR_MAP), 94);
        EXPECT_EQ(obj_get_frame(2218), -64000);
        // The same seven texts are said in all three cases, so an early end to the series skips
        // none of them.
        EXPECT_EQ(texts(sh_talk_lines()), run_of(19490, 19496));
        for (s32 obj = 2200; obj <= 2218; ++obj) EXPECT_EQ(attr_get(obj, ATTR_ACTIVE), 0) << obj;
        for (const s32 id : {1, 2, 3, 4, 71, 155, 157, 158, 159})
            EXPECT_EQ(roster[id].presence, 0) << id;
    }
}

TEST_F(Duels, TheFightOnMap75MarksItsSixGone) {
    for (const s32 id : {36, 38, 39, 289, 290, 292}) roster[id].presence = 1;
    ready(75, 280, 307);
    std::vector<s32> at_battle; // the player's place and frame
    sh_on_call("battle", [&at_battle] {
        at_battle = {attr_get(0, ATTR_X), attr_get(0, ATTR_Y), obj_get_frame(0)};
    });
    sh_fire(2526, TRIG_TIMER);
    sh_on_call("battle", {});
    EXPECT_EQ(sh_calls(), battles({147}));
    EXPECT_TRUE(fought_beside(PARTY_MEMBER));
    Lines said;
    // Two speakers alternate over three rounds, t being 19497, 19499 and 19501, which covers the
    // texts up to 19502. The closing 19053 lies outside that run, so the list is built by hand.
    for (s32 t = 19497; t <= 19502; t += 2) {
        said.push_back(sh_box(2, 1000, t));
        said.push_back(sh_box(3, 1036, t + 1));
    }
    said.push_back(sh_box(2, 1000, 19053));
    EXPECT_EQ(sh_talk_lines(), said);
    EXPECT_EQ(at_battle, (std::vector<s32>{280, 307, 418}));
    for (s32 obj = 2237; obj <= 2240; ++obj) EXPECT_EQ(attr_get(obj, ATTR_ACTIVE), 0) << obj;
    for (const s32 id : {36, 38, 39, 289, 290, 292}) EXPECT_EQ(roster[id].presence, 0) << id;
    EXPECT_EQ(world_state.hour, 11);
}

// ---- Lost fights -----------------------------------------------------------------------------

TEST_F(Duels, ALostFightEndsTheGameWithoutAnExitCodeAndNothingAfterIt) {
    struct Case {
        s32 obj;
        s32 trigger;
        s32 map;
        // The last result, 0, is the lost fight; the case of map 94 wins twice first, so the loss
        // falls inside the series.
        std::vector<s32> results;
        s32 beaten; // a fighter the win would mark gone
    };
    const Case cases[] = {
        {2516, TRIG_TIMER, 39, {0}, 89},
        {2524, TRIG_CLICK, 6, {0}, 150},
        {2525, TRIG_TIMER, 94, {1, 1, 0}, 155},
        {2526, TRIG_TIMER, 75, {0}, 36},
    };
    keep_pressing(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obj);
        ready(c.map, attr_get(c.obj, ATTR_X), attr_get(c.obj, ATTR_Y));
        // Set to present so that finding him still present after the loss shows the win's marking
        // did not run, not even after the two won fights on map 94.
        roster[c.beaten].presence = 1;
        for (const s32 r : c.results) sh_results("battle", {r});
        const ShEnd end = sh_expect_end([&c] { sh_fire(c.obj, c.trigger); });
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_FALSE(end.hand_over);
        // One call per queued result means the log ends with the lost fight.
        EXPECT_EQ(sh_calls().size(), c.results.size());
        EXPECT_EQ(roster[c.beaten].presence, 1);
        EXPECT_EQ(player_record.fame, 100);
    }
}

TEST(DuelsPlaceholders, EveryFrameAndPictureHasAnImage) {
    // The count is checked as well, because an empty list of frames would have no missing image
    // and pass unnoticed.
    const FramesShown shown = frames_shown(duels_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
