// The ending of route 2: who stands on which side, the waves bout by bout (the leader who decides
// the first wave, the empty second wave, the fallen who leave the lists and nobody healed), the
// ways a wave loses the game, and the whole ending on the open world's own objects.
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/math.h"
#include "engine/world/field.h"
#include "game/open_world.h"
#include "game/player.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/route1_epilogue.h"
#include "scripts/openworld/route2_ending.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/fakes.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<s32>;

Ids listed(const Route2Side& side) {
    Ids ids;
    for (const s32 id : side)
        if (id != -1) ids.push_back(id);
    return ids;
}
template <class List> Ids ids_of(const List& list) {
    return Ids(list.begin(), list.end());
}
Ids joined(Ids a, const Ids& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
void set_presence(const Ids& ids, s32 presence) {
    for (const s32 id : ids) roster[id].presence = presence;
}
Route2Side side_of(const Ids& ids) {
    Route2Side side;
    side.fill(-1);
    std::copy(ids.begin(), ids.end(), side.begin());
    return side;
}
Ids foes_of(const Ids& fighters) {
    return Ids(fighters.begin() + 6, fighters.end());
}

// The draws of the line-ups: 0, 1, 2, ... modulo the list's length, so that every place finds a
// fighter not yet drawn within one turn of the list.
s32 in_turn(s32 n) {
    static u32 next = 0;
    return s32(next++ % u32(n));
}

// The real generator, each draw logged with the number it was asked for.
struct Draw {
    s32 n, value;
};
std::vector<Draw> draw_log;
s32 logged_rand(s32 n) {
    const s32 v = rand_below(n);
    draw_log.push_back({n, v});
    return v;
}

class Route2Ending : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        prepare();
    }
    static void prepare() {
        sh_register_all();
        player_record.hp = player_record.hp_max = 500;
        for (RosterEntry& r : roster) r.hp = r.hp_max = 100;
    }
    // The battle fake fells the fighters of each bout's list (opponents and allies alike).
    void fell_by_bout(std::vector<std::set<s32>> bouts) {
        sh_on_call("battle", [this, bouts] {
            const size_t b = bout++;
            if (b >= bouts.size()) return;
            for (const s32 id : encounters[ROUTE2_WAVE_ENCOUNTER].fighter)
                if (id > 0 && bouts[b].count(id)) roster[id].hp = 0;
        });
    }
    size_t bout = 0;
};

// Who stands with the player is decided by presence alone: the won-over split fighters follow the
// three companions, the others follow the twenty foes, and the second wave keeps only the present.
TEST_F(Route2Ending, SidesFollowPresence) {
    const Ids split = ids_of(route2_split_fighters);
    const Ids second = ids_of(route2_second_wave);
    const Ids companions{204, 207, 112};
    set_presence(joined(split, second), 1);

    // none won over
    Route2Sides s = route2_sides();
    EXPECT_EQ(listed(s.allies), companions);
    EXPECT_EQ(listed(s.first_wave), joined(ids_of(route2_foes), split));
    EXPECT_EQ(listed(s.second_wave), second);

    // all won over; the second wave without two of its fighters
    set_presence(split, 0);
    set_presence({1, 205}, 0);
    s = route2_sides();
    EXPECT_EQ(listed(s.allies), joined(companions, split));
    EXPECT_EQ(listed(s.first_wave), ids_of(route2_foes));
    EXPECT_EQ(listed(s.second_wave), Ids(second.begin() + 1, second.end() - 1));

    // one of each: list order kept on both sides
    set_presence(split, 1);
    set_presence({37, 169}, 0);
    s = route2_sides();
    EXPECT_EQ(listed(s.allies), joined(companions, {37, 169}));
    EXPECT_EQ(s.first_wave[20], 26);
    EXPECT_EQ(s.first_wave[21], 77) << "37 is on the player's side";
    EXPECT_EQ(listed(s.first_wave).size(), 36u);
}

TEST_F(Route2Ending, SpectatorsShowWhetherTheirFighterIsGone) {
    const Route2Spectator left = route2_spectators[0];  // mirrored
    const Route2Spectator right = route2_spectators[6]; // plain
    roster[left.character].presence = roster[right.character].presence = 1;
    EXPECT_EQ(route2_spectator_frame(left), -64656);
    EXPECT_EQ(route2_spectator_frame(right), 64672);
    roster[left.character].presence = roster[right.character].presence = 0;
    EXPECT_EQ(route2_spectator_frame(left), -64658);
    EXPECT_EQ(route2_spectator_frame(right), 64674);
}

// With six or more left fighter 232 stays out, so the wave goes on whoever falls; below six he
// takes slot 6 in every bout, and only his fall ends the wave, even with others still standing.
// The fallen leave both lists, and nobody is healed between bouts.
TEST_F(Route2Ending, TheFirstWaveEndsOnlyWhenItsLeaderFalls) {
    Route2Side allies = side_of({204, 207, 112, 26});
    Route2Side foes = side_of({111, 114, 113, 131, 142, 143, 144, 145});
    sh_rand({0, 1, 2, 3, 4, 5}); // the six of the first bout: 111, 114, 113, 131, 142, 143
    fell_by_bout({{111, 114, 113, 131, 142, 143, 207}, {144}, {232}});
    roster[145].hp = 40;
    route2_wave(allies, foes, true);

    const auto& fought = sh_battle_fighters();
    ASSERT_EQ(fought.size(), 3u);
    EXPECT_EQ(foes_of(fought[0]), (Ids{111, 114, 113, 131, 142, 143}));
    EXPECT_EQ(foes_of(fought[1]), (Ids{232, 144, 145, -1, -1, -1}));
    EXPECT_EQ(foes_of(fought[2]), (Ids{232, 145, -1, -1, -1, -1}));
    EXPECT_EQ(fought[1][0], 0) << "the player is fighter 0";
    EXPECT_EQ((Ids(fought[1].begin() + 1, fought[1].begin() + 6)), (Ids{204, 112, 26, -1, -1}))
        << "207 fell in the first bout";
    EXPECT_EQ(listed(foes), Ids{145}) << "the wave is won with 145 still standing";
    EXPECT_EQ(roster[145].hp, 40) << "nobody is healed between bouts";
    EXPECT_EQ(sh_rand_left(), 0u);
}

TEST_F(Route2Ending, TheSecondWaveNeedsNoLeaderAndAnEmptyOneIsSkipped) {
    Route2Side allies = side_of({204});
    Route2Side empty = side_of({});
    route2_wave(allies, empty, false);
    EXPECT_TRUE(sh_battle_fighters().empty()) << "no bout against nobody";

    Route2Side wave = side_of({1, 2});
    fell_by_bout({{1}, {2}});
    route2_wave(allies, wave, false);
    const auto& fought = sh_battle_fighters();
    ASSERT_EQ(fought.size(), 2u);
    EXPECT_EQ(foes_of(fought[0]), (Ids{1, 2, -1, -1, -1, -1}));
    EXPECT_EQ(foes_of(fought[1]), (Ids{2, -1, -1, -1, -1, -1}));
}

// With a fixed seed, a side with six or more left fills each place as the game draws it:
// rand_below(38) over the whole list, again and again until an entry not yet drawn comes up;
// with fewer left it stands in list order (the first wave's behind fighter 232), nothing drawn.
// The fake battle fells everyone of the first bout and fighter 232 in the second.
TEST_F(Route2Ending, ASideOfSixOrMoreIsDrawnOverTheWholeList) {
    struct Case {
        const char* what;
        bool first;
        Ids allies, foes;
        size_t bouts;
    };
    const Case cases[] = {
        {"first wave: seven allies and eight foes drawn, then two and two in order",
         true,
         {204, 207, 112, 26, 37, 77, 78},
         {111, 114, 113, 131, 142, 143, 144, 145},
         2},
        {"second wave: six allies and exactly six foes drawn",
         false,
         {204, 207, 112, 26, 37, 77},
         {1, 2, 3, 4, 5, 10},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = sh_battle_fighters().size();
        s32 bouts = 0;
        sh_on_call("battle", [&bouts] {
            for (const s32 id : encounters[ROUTE2_WAVE_ENCOUNTER].fighter)
                if (id > 0 && (bouts == 0 || id == ROUTE2_WAVE_LEADER)) roster[id].hp = 0;
            ++bouts;
        });
        rt_srand(20250611);
        rand_counter = RAND_COUNTER_START;
        draw_log.clear();
        pin_draws(SCRIPT_DRAW, logged_rand);
        Route2Side allies = side_of(c.allies);
        Route2Side foes = side_of(c.foes);
        route2_wave(allies, foes, c.first);
        sh_on_call("battle", {});

        size_t at = 0;
        // The next drawn place of `side`: the first logged draw that hits an entry left.
        const auto drawn = [&at](const Route2Side& side) {
            while (at < draw_log.size()) {
                const Draw d = draw_log[at++];
                EXPECT_EQ(d.n, ROUTE2_SIDE) << "draw " << at - 1;
                if (d.value >= 0 && d.value < ROUTE2_SIDE && side[size_t(d.value)] != -1)
                    return size_t(d.value);
            }
            ADD_FAILURE() << "a place filled without a draw";
            return side.size();
        };
        // Places first, first + 1, ... of `expected` from `side`: drawn from six left on, else in
        // list order. Each one taken leaves the side (it falls in the first bout).
        const auto fill = [&drawn](Route2Side& side, Ids& expected, s32 first, s32 n) {
            const s32 left = s32(listed(side).size());
            for (s32 k = 0; k < std::min(n, left); ++k) {
                size_t i = 0;
                if (left < ROUTE2_DRAW_FROM) {
                    while (side[i] == -1) ++i;
                } else {
                    i = drawn(side);
                    if (i == side.size()) return;
                }
                expected[size_t(first + k)] = side[i];
                side[i] = -1;
            }
        };
        Route2Side a = side_of(c.allies), f = side_of(c.foes);
        const std::vector<Ids> fought(sh_battle_fighters().begin() + long(before),
                                      sh_battle_fighters().end());
        ASSERT_EQ(fought.size(), c.bouts);
        for (size_t b = 0; b < c.bouts; ++b) {
            SCOPED_TRACE("bout " + std::to_string(b + 1));
            Ids expected(size_t(ENCOUNTER_FIGHTERS), -1);
            expected[0] = 0;
            fill(a, expected, 1, ROUTE2_ALLY_SLOTS);
            const s32 lead = c.first && listed(f).size() < size_t(ROUTE2_FOE_SLOTS) ? 1 : 0;
            if (lead == 1) expected[size_t(LINEUP_FOE_FIRST)] = ROUTE2_WAVE_LEADER;
            fill(f, expected, LINEUP_FOE_FIRST + lead, ROUTE2_FOE_SLOTS - lead);
            EXPECT_EQ(fought[b], expected);
        }
        EXPECT_EQ(at, draw_log.size()) << "no draw beyond the places";
    }
}

// A lost bout, a fallen player with the wave undecided, and a wave in which nobody ever falls (the
// bound of bouts in a row without a fall) each end the game by the game-over screen, without an
// exit code. A wave in which somebody falls now and then is fought to its end however long it
// takes: the first wave until 232, who joins below six, falls; the second until nobody is left.
TEST_F(Route2Ending, AWaveEndsTheGameUnlessItIsWon) {
    struct Case {
        const char* what;
        bool first;
        s32 result;
        bool player_falls;
        s32 foes;       // the wave's fighters, from the start of the foes' list
        s32 fell_every; // the fighter of slot 6 falls in every n-th bout; 0 never
        size_t bouts;
        bool won;
    };
    const s32 full = ROUTE2_SIDE;
    const Case cases[] = {
        {"first wave, result 0", true, 0, false, 2, 0, 1, false},
        {"second wave, result 0", false, 0, false, 2, 0, 1, false},
        {"player fallen, 232 standing", true, 1, true, 2, 0, 1, false},
        {"nobody ever falls", false, 1, false, 2, 0, size_t(BOUTS_IDLE_MAX), false},
        {"first wave, one falls every third bout", true, 1, false, full, 3, 102, true},
        {"second wave, one falls every third bout", false, 1, false, full, 3, 114, true},
    };
    Ids many; // 100..137: none of them the player's ally 204 or the leader 232
    for (s32 i = 0; i < full; ++i) many.push_back(100 + i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = sh_battle_fighters().size();
        keep_pressing(10);
        player_record.hp = 500;
        for (RosterEntry& r : roster) r.hp = 100;
        sh_results("battle", {c.result});
        pin_draws(SCRIPT_DRAW, in_turn);
        s32 bouts = 0;
        sh_on_call("battle", [&] {
            if (c.player_falls) player_record.hp = 0;
            if (c.fell_every != 0 && ++bouts % c.fell_every == 0)
                roster[encounters[ROUTE2_WAVE_ENCOUNTER].fighter[LINEUP_FOE_FIRST]].hp = 0;
        });
        Route2Side allies = side_of({204});
        Route2Side foes = side_of(Ids(many.begin(), many.begin() + c.foes));
        const ShEnd end = sh_expect_end([&] { route2_wave(allies, foes, c.first); });
        sh_on_call("battle", {});
        EXPECT_EQ(end.ended, !c.won);
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_FALSE(end.hand_over);
        EXPECT_EQ(sh_battle_fighters().size() - before, c.bouts);
    }
}

// The whole ending on the objects that the route-2 start makes: the waves with the battle fake
// felling every opponent it is given, the three single fights won, the caption clicked away.
class Route2EndingWorld : public Route2Ending {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            for (const s32 map : {64, 252}) world_put_map(b, map, 2048, 2048, ground, 400);
        });
        prepare();
        sh_open_world(2);
        player_record.hp = player_record.hp_max = 500;
        for (RosterEntry& r : roster) r.hp = r.hp_max = 100;
    }
};

TEST_F(Route2EndingWorld, TheWonEndingExitsWithTheHandOver) {
    set_presence(ids_of(route2_split_fighters), 1);
    set_presence(ids_of(route2_second_wave), 1);
    set_presence({26}, 0); // one won over
    pin_draws(SCRIPT_DRAW, in_turn);
    // Every opponent falls; so does 207 in the first bout, and he stays out of the second wave.
    sh_on_call("battle", [this] {
        const EncounterRecord& e = encounters[ROUTE2_WAVE_ENCOUNTER];
        for (s32 j = 6; j < 12; ++j)
            if (e.fighter[j] > 0) roster[e.fighter[j]].hp = 0;
        if (bout++ == 0) roster[207].hp = 0;
    });
    keep_pressing(10);
    const ShEnd end = sh_expect_end([] { ending_route2(); });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 99);
    EXPECT_TRUE(end.hand_over);

    const auto& fought = sh_battle_fighters();
    // First wave: 37 opponents, six a bout, then 232 with the last one; second wave: 27, six a
    // bout; then 150, 151, 152.
    ASSERT_EQ(fought.size(), 7u + 5u + 3u);
    EXPECT_EQ(fought[6][6], 232);
    EXPECT_NE(fought[5][6], 232);
    EXPECT_EQ((Ids(fought[0].begin() + 1, fought[0].begin() + 6)), (Ids{204, 207, 112, 26, -1}));
    EXPECT_EQ((Ids(fought[7].begin() + 1, fought[7].begin() + 6)), (Ids{204, 112, 26, -1, -1}))
        << "the allies' list is shared by both waves";
    EXPECT_EQ(roster[207].hp, 100) << "207 is restored for the fight of encounter 150";
    EXPECT_EQ(roster[204].bag[0].item, 1253);
    EXPECT_EQ(roster[204].bag[0].count, 2);
    EXPECT_EQ(std::count(sh_calls().begin(), sh_calls().end(), "battle 149 -> 1"), 12);
    for (const char* single : {"battle 150 -> 1", "battle 151 -> 1", "battle 152 -> 1"})
        EXPECT_EQ(std::count(sh_calls().begin(), sh_calls().end(), single), 1) << single;
}

TEST(Route2EndingPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(route2_ending_frames);
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
