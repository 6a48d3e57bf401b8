// The endings of route 1: the flags that shape the arena and the tournament's sides, the final
// tournament's bouts and verdicts, the trial's three fights with the survivors carried on, the
// series of single fights, the player's place, and the epilogue's last picture.
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/math.h"
#include "engine/transcript.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/open_world.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/home/ranking.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/route1_endings.h"
#include "scripts/openworld/route1_epilogue.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/fakes.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ids = std::vector<s32>;
using Lines = std::vector<std::string>;

// The draws of the bouts: 0, 1, 2, ... modulo the list's length, so that every place finds a
// free fighter within one turn of the list.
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

class Route1Endings : public ::testing::Test {
  protected:
    void SetUp() override {
        // The endings change to maps 2 and 6 besides the harness's map 1.
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            for (const s32 map : {2, 6}) world_put_map(b, map, 2048, 2048, ground, 300 + map * 10);
        });
        pin_draws(SCRIPT_DRAW, in_turn);
        player_record.hp = 500;
        for (s32& f : player_record.story_flags) f = 0;
        for (RosterEntry& r : roster) {
            r.hp_max = r.mp_max = 1000;
            r.hp = r.mp = 300;
        }
        keep_pressing(10);
    }
    HarnessTempDir dir;
    void TearDown() override {
        stop_pressing();
        sh_stop();
    }
};

void set_flags(std::initializer_list<std::pair<s32, s32>> flags) {
    for (const auto& [flag, value] : flags) player_record.story_flags[flag] = value;
}

Ids drawn_pictures() {
    Ids ids;
    for (const TranscriptEntry& e : dialog_transcript())
        if (e.kind == TRANSCRIPT_DRAW) ids.push_back(e.id);
    return ids;
}

Ids battles() {
    Ids ids;
    for (const std::string& call : sh_calls())
        if (call.rfind("battle ", 0) == 0) ids.push_back(std::stoi(call.substr(7)));
    return ids;
}

template <size_t N> Ids barred(const std::array<bool, N>& pool, const std::array<s32, N>& ids) {
    Ids out;
    for (size_t i = 0; i < N; ++i)
        if (!pool[i]) out.push_back(ids[i]);
    std::sort(out.begin(), out.end());
    return out;
}

// Queues the results of fights first..last: won up to `lost` (0: none lost), which is lost and
// ends the queue.
void queue_results(s32 first, s32 last, s32 lost) {
    for (s32 e = first; e <= last; ++e) {
        sh_battle_results({e == lost ? 0 : 1});
        if (e == lost) break;
    }
}

// ---- The flags: the arena's overlays and who may fight
// -------------------------------------------

TEST_F(Route1Endings, TheFlagsShapeTheArenaAndTheTournamentsSides) {
    struct Case {
        const char* what;
        s32 guest43, friend39, school44, school45, friends40;
        Ids arena;
        Ids allies_barred, opponents_barred;
    };
    const Case cases[] = {
        {"nothing earned",
         0,
         0,
         0,
         0,
         0,
         {63649, 63646, 63648},
         {3, 9, 10, 13, 28, 38, 47, 50, 81, 86, 89, 169},
         {}},
        {"the guest and the old friend came, enough friends",
         1,
         1,
         0,
         0,
         3,
         {63649, 63646, 63648, 63647, 63645},
         {},
         {26}},
        {"the first school gathered", 0, 1, 1, 0, 5, {63649, 63648, 63645}, {28, 81, 169}, {}},
        {"the second school gathered", 1, 0, 0, 1, 3, {63649, 63646, 63647}, {13, 86, 87}, {26}},
        {"both schools, two friends",
         0,
         1,
         1,
         1,
         2,
         {63649, 63645},
         {3, 9, 10, 28, 38, 47, 50, 81, 86, 87, 89, 169},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flags({{43, c.guest43},
                   {39, c.friend39},
                   {44, c.school44},
                   {45, c.school45},
                   {40, c.friends40}});
        dialog_record_draws(true);
        dialog_transcript_clear();
        arena_picture();
        EXPECT_EQ(drawn_pictures(), c.arena);
        const TournamentPool pool = tournament_pool_start();
        EXPECT_EQ(barred(pool.ally, tournament_allies), c.allies_barred);
        EXPECT_EQ(barred(pool.opponent, tournament_opponents), c.opponents_barred);
    }
}

// ---- The final tournament ----------------------------------------------------------------------

// The bound counts only bouts in a row in which nobody left: a leaving starts the count again, so
// a slow fight goes on until it is decided, and a bout's own verdict ends the fight at once.
TEST(FightsInBouts, OnlyBoutsInARowWithoutAnyoneLeavingAreBounded) {
    struct Case {
        const char* what;
        s32 leave_every; // one of three fighters leaves in every n-th bout; 0 never
        s32 verdict_in;  // the bout that decides by itself; 0 none
        Bout verdict;
        s32 bouts;
        bool won;
    };
    const Case cases[] = {
        {"nobody ever leaves: lost at the bound", 0, 0, Bout::OPEN, BOUTS_IDLE_MAX, false},
        {"one leaves just before the bound each time: won when the last leaves", BOUTS_IDLE_MAX, 0,
         Bout::OPEN, 3 * BOUTS_IDLE_MAX, true},
        {"one leaves just after the bound: lost at the bound", BOUTS_IDLE_MAX + 1, 0, Bout::OPEN,
         BOUTS_IDLE_MAX, false},
        {"a bout lost", 1, 2, Bout::LOST, 2, false},
        {"a bout won with fighters left", 0, 7, Bout::WON, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s32 standing = 3, bouts = 0;
        const bool won = bouts_until_decided(
            [&] {
                ++bouts;
                if (c.leave_every != 0 && bouts % c.leave_every == 0) --standing;
                if (bouts == c.verdict_in) return c.verdict;
                return standing == 0 ? Bout::WON : Bout::OPEN;
            },
            [&standing] { return standing; });
        EXPECT_EQ(won, c.won);
        EXPECT_EQ(bouts, c.bouts);
    }
}

// Who the fake battle fells among the opponents of a bout.
enum class Foes { ALL, FIRST, NONE };

TEST_F(Route1Endings, TheFinalTournamentIsDecidedByWhoIsLeftAfterTheBout) {
    struct Case {
        const char* what;
        Foes foes_fall;
        s32 every;           // opponents fall in every n-th bout only
        s32 player_falls_in; // bout number from 1; 0 never
        size_t bouts;
        bool won;
    };
    const Case cases[] = {
        {"the last opponents fall with the player: won", Foes::ALL, 1, 6, 6, true},
        {"the player falls while opponents are left: lost", Foes::ALL, 1, 3, 3, false},
        {"one opponent a bout, 232 joins below six and stays", Foes::FIRST, 1, 0, 35, true},
        {"one opponent every third bout: won after more than the bound of bouts", Foes::FIRST, 3, 0,
         105, true},
        {"nobody ever falls: lost at the bound", Foes::NONE, 1, 0, size_t(BOUTS_IDLE_MAX), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flags({{39, 1}, {43, 0}, {40, 3}}); // 26 allies, all 35 opponents
        for (s32 id = 0; id < ROSTER_SIZE; ++id) roster[id].hp = 300;
        player_record.hp = 500;
        sh_clear_calls();
        s32 bout = 0;
        sh_on_call("battle", [&c, &bout] {
            ++bout;
            const EncounterRecord& e = encounters[FINAL_ENCOUNTER];
            const bool falls = bout % c.every == 0;
            for (s32 f = LINEUP_FOE_FIRST; f <= LINEUP_FOE_LAST; ++f) {
                const s32 id = e.fighter[f];
                if (id < 0) continue;
                if (id == FINAL_LAST_STAND ||
                    (falls && (c.foes_fall == Foes::ALL ||
                               (c.foes_fall == Foes::FIRST && f == LINEUP_FOE_FIRST))))
                    roster[id].hp = 0;
            }
            if (bout == c.player_falls_in) player_record.hp = 0;
        });
        const size_t earlier = sh_battle_fighters().size();
        const ShEnd end = sh_expect_end([] { final_tournament(); });
        sh_on_call("battle", {});
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exit_code, c.won ? 99 : 0);
        EXPECT_EQ(end.hand_over, c.won);

        const std::vector<Ids> fought(sh_battle_fighters().begin() + s32(earlier),
                                      sh_battle_fighters().end());
        ASSERT_EQ(fought.size(), c.bouts);
        std::set<s32> fallen;
        for (size_t b = 0; b < fought.size(); ++b) {
            SCOPED_TRACE("bout " + std::to_string(b + 1));
            const Ids& f = fought[b];
            EXPECT_EQ(f[0], 0);
            std::set<s32> allies(f.begin() + 1, f.begin() + 6);
            EXPECT_EQ(allies.size(), 5u) << "five distinct allies while more are left";
            const s32 left = s32(tournament_opponents.size() - fallen.size());
            const s32 drawn = std::min(left, FINAL_SIDE);
            std::set<s32> foes;
            for (s32 k = 0; k < drawn; ++k) {
                const s32 id = f[size_t(LINEUP_FOE_FIRST + k)];
                EXPECT_EQ(fallen.count(id), 0u) << id << " fought again after falling";
                EXPECT_NE(std::find(tournament_opponents.begin(), tournament_opponents.end(), id),
                          tournament_opponents.end());
                foes.insert(id);
            }
            EXPECT_EQ(foes.size(), size_t(drawn));
            if (left < FINAL_SIDE) {
                EXPECT_EQ(f[size_t(LINEUP_FOE_FIRST + drawn)], FINAL_LAST_STAND);
            } else {
                EXPECT_EQ(std::count(f.begin(), f.end(), FINAL_LAST_STAND), 0);
            }
            if (s32(b + 1) % c.every != 0) continue;
            if (c.foes_fall == Foes::ALL) fallen.insert(foes.begin(), foes.end());
            if (c.foes_fall == Foes::FIRST) fallen.insert(f[size_t(LINEUP_FOE_FIRST)]);
        }
    }
}

// Allies who fall are not drawn again: 14 allies falling five a bout leave 4 for the third bout
// (its fifth place empty) and none after; the opponents fall six a bout.
TEST_F(Route1Endings, FallenAlliesLeaveTheirPlacesEmpty) {
    set_flags({{39, 0}, {43, 0}, {40, 0}, {45, 1}});
    sh_on_call("battle", [] {
        for (const s32 id : encounters[FINAL_ENCOUNTER].fighter)
            if (id > 0) roster[id].hp = 0;
    });
    const ShEnd end = sh_expect_end([] { final_tournament(); });
    sh_on_call("battle", {});
    EXPECT_EQ(end.exit_code, 99);
    Ids allies_a_bout;
    for (const Ids& f : sh_battle_fighters()) {
        allies_a_bout.push_back(
            s32(std::count_if(f.begin() + 1, f.begin() + 6, [](s32 id) { return id >= 0; })));
        EXPECT_TRUE(
            std::is_partitioned(f.begin() + 1, f.begin() + 6, [](s32 id) { return id >= 0; }));
    }
    EXPECT_EQ(allies_a_bout, (Ids{5, 5, 4, 0, 0, 0}));
}

// With a fixed seed, each place of a bout is filled as the game draws it: rand_below(27) for an
// ally, rand_below(35) for an opponent, again and again until an available fighter not yet drawn in
// the bout comes up, even when no more are left than places. The fake battle fells everyone it
// is given, so the 14 allies fill 5, 5 and 4 places, and the 35 opponents six places five times,
// then the five left and fighter 232.
TEST_F(Route1Endings, EachPlaceIsDrawnOverTheWholeListUntilANewFighterComesUp) {
    set_flags({{39, 0}, {43, 0}, {40, 0}, {45, 1}});
    sh_on_call("battle", [] {
        for (const s32 id : encounters[FINAL_ENCOUNTER].fighter)
            if (id > 0) roster[id].hp = 0;
    });
    TournamentPool pool = tournament_pool_start();
    rt_srand(20250611);
    rand_counter = RAND_COUNTER_START;
    draw_log.clear();
    pin_draws(SCRIPT_DRAW, logged_rand);
    const ShEnd end = sh_expect_end([] { final_tournament(); });
    sh_on_call("battle", {});
    EXPECT_EQ(end.exit_code, 99);

    size_t at = 0;
    // The next place: the first logged draw that hits an available fighter, who is then taken.
    const auto place = [&at]<size_t N>(std::array<bool, N>& available) {
        while (at < draw_log.size()) {
            const Draw d = draw_log[at++];
            EXPECT_EQ(d.n, s32(N)) << "draw " << at - 1;
            if (d.value >= 0 && d.value < s32(N) && available[size_t(d.value)]) {
                available[size_t(d.value)] = false; // drawn, and fallen after the bout
                return size_t(d.value);
            }
        }
        ADD_FAILURE() << "a place filled without a draw";
        return N;
    };
    Ids allies_a_bout;
    for (const Ids& fought : sh_battle_fighters()) {
        SCOPED_TRACE("bout " + std::to_string(allies_a_bout.size() + 1));
        Ids expected(size_t(ENCOUNTER_FIGHTERS), -1);
        expected[0] = 0;
        const s32 allies = std::min(tournament_available(pool.ally), FINAL_ALLY_SLOTS);
        for (s32 k = 0; k < allies; ++k) {
            const size_t i = place(pool.ally);
            if (i < tournament_allies.size()) expected[size_t(1 + k)] = tournament_allies[i];
        }
        const s32 left = tournament_available(pool.opponent);
        const s32 foes = std::min(left, FINAL_SIDE);
        for (s32 k = 0; k < foes; ++k) {
            const size_t i = place(pool.opponent);
            if (i < tournament_opponents.size())
                expected[size_t(LINEUP_FOE_FIRST + k)] = tournament_opponents[i];
        }
        if (left < FINAL_SIDE) expected[size_t(LINEUP_FOE_FIRST + foes)] = FINAL_LAST_STAND;
        EXPECT_EQ(fought, expected);
        allies_a_bout.push_back(allies);
    }
    EXPECT_EQ(allies_a_bout, (Ids{5, 5, 4, 0, 0, 0}));
    EXPECT_EQ(at, draw_log.size()) << "no draw beyond the places";
}

// ---- The trial ---------------------------------------------------------------------------------

// The fights follow one another only after a win; the winners still standing are healed and carried
// into the next encounter as fighters 0..2 (a fallen one leaves the record's fighter alone), and
// the last opponents carry item 1253. Passed or not, the game ends without an exit code.
TEST_F(Route1Endings, TheTrialsFightsCarryTheStandingCompanionsOn) {
    struct Case {
        const char* what;
        s32 area;
        s32 lost;   // the encounter lost, 0 none
        s32 fallen; // a companion felled in the first fight, -1 none
        s32 first_line;
        Ids fought;
        Ids own_of_116, own_of_117;
        bool passed;
    };
    const Case cases[] = {
        // clang-format off
        {"all three won at home", 2, 0, -1, 26678, {115, 116, 117}, {0, 203, 205}, {0, 203, 205}, true},
        {"205 falls in the first", 5, 0, 205, 26680, {115, 116, 117}, {0, 203, -7}, {0, 203, -7}, true},
        {"the second lost", 2, 116, -1, 26678, {115, 116}, {0, 203, 205}, {-7, -7, -7}, false},
        {"the first lost", 2, 115, -1, 26678, {115}, {-7, -7, -7}, {-7, -7, -7}, false},
        // clang-format on
    };
    sh_register_all();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sh_open_world(1); // the figures of the scenes as route 1 has them
        player_record.hp = 500;
        for (s32 e = TRIAL_FIRST_ENCOUNTER; e <= TRIAL_LAST_ENCOUNTER; ++e)
            for (s32 f = 0; f < 3; ++f) encounters[e].fighter[f] = -7; // a mark for "left alone"
        for (const s32 id : TRIAL_LAST_OPPONENTS) roster[id].bag[0] = {-1, 0};
        for (const s32 id : TRIAL_COMPANIONS) roster[id].hp = 300;
        player_record.area = c.area;
        sh_clear_calls();
        sh_clear_lines();
        queue_results(TRIAL_FIRST_ENCOUNTER, TRIAL_LAST_ENCOUNTER, c.lost);
        size_t fight = 0;
        sh_on_call("battle", [&c, &fight] {
            if (fight == 0 && c.fallen >= 0) roster[c.fallen].hp = 0;
            ++fight;
        });
        const ShEnd end = sh_expect_end([] { ending_trial(); });
        sh_on_call("battle", {});
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_FALSE(end.hand_over);
        EXPECT_EQ(battles(), c.fought);
        const Lines said = sh_talk_lines();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), sh_box(2, 1000, c.first_line));
        EXPECT_EQ(Ids(encounters[116].fighter, encounters[116].fighter + 3), c.own_of_116);
        EXPECT_EQ(Ids(encounters[117].fighter, encounters[117].fighter + 3), c.own_of_117);
        const bool armed = c.fought.size() == 3;
        for (const s32 id : TRIAL_LAST_OPPONENTS)
            EXPECT_EQ(roster[id].bag[0].item, armed ? TRIAL_OPPONENT_ITEM : -1) << id;
        EXPECT_EQ(said.back() == sh_box(3, 1000, 26716), c.passed) << said.back();
        for (s32 obj = 2229; obj <= 2235; ++obj) EXPECT_EQ(active_value(obj), 0) << obj;
        for (s32 obj = 2462; obj <= 2479; ++obj)
            EXPECT_EQ(active_value(obj), c.passed && obj >= 2465 ? 0 : 1) << obj;
        EXPECT_EQ(attr_get(2100, ATTR_MAP), 2);
        EXPECT_EQ(obj_get_frame(2101), -64878);
        EXPECT_EQ(world_state.current_map, 6);
        if (c.passed) {
            EXPECT_EQ(obj_get_frame(2462), 9330);
            EXPECT_EQ(obj_get_frame(2463), -4002);
        }
    }
}

// On the records as the program builds them: a companion felled in the first fight stands in
// neither of the next two, and one still standing stands in both.
TEST_F(Route1Endings, AFallenCompanionIsLeftOutOfTheTrialsNextFights) {
    sh_register_all();
    sh_open_world(1);
    init_battle_tables();
    player_record.hp = 500;
    for (const s32 id : TRIAL_COMPANIONS) roster[id].hp = 300;
    bool first = true;
    sh_on_call("battle", [&first] {
        if (first) roster[205].hp = 0;
        first = false;
    });
    const size_t earlier = sh_battle_fighters().size();
    queue_results(TRIAL_FIRST_ENCOUNTER, TRIAL_LAST_ENCOUNTER, 0);
    sh_expect_end([] { ending_trial(); });
    sh_on_call("battle", {});
    const std::vector<Ids> fought(sh_battle_fighters().begin() + s32(earlier),
                                  sh_battle_fighters().end());
    ASSERT_EQ(fought.size(), 3u);
    EXPECT_EQ(Ids(fought[0].begin(), fought[0].begin() + 6), (Ids{0, 203, 205, -1, -1, -1}));
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(Ids(fought[i].begin(), fought[i].begin() + 6), (Ids{0, 203, -1, -1, -1, -1}))
            << "fight " << i;
}

// ---- The tournament ending: the series of single fights --------------------------------------

// A school that gathered skips the series; otherwise it stops at the first fight not won, and only
// all eight won set story_flag_46 and the lines for it. Enough friends (story_flag_40 at 3) bring
// the opening with its own picture runs. The final tournament follows in every case (here lost at
// once).
TEST_F(Route1Endings, TheSeriesOfSingleFightsStopsAtTheFirstFightNotWon) {
    struct Case {
        const char* what;
        s32 school44, friends40;
        s32 lost_fight; // 118..125, 0 none
        Ids fought;
        s32 flag46;
        Lines said;      // among the lines, in this order
        Ids runs, other; // the first and last pictures of the runs shown, and of the runs not shown
    };
    const Ids friends_runs = {63621, 63644, 63736, 63771};
    const Ids alone_runs = {63651, 63668, 63600, 63620, 63700, 63735};
    const Ids all = {118, 119, 120, 121, 122, 123, 124, 125, 126};
    const Case cases[] = {
        {"a school gathered",
         1,
         3,
         0,
         {126},
         0,
         {sh_box(3, 1127, 28496), sh_box(0, 1077, 28536), sh_box(0, 1232, 28554)},
         friends_runs,
         alone_runs},
        {"all eight won, with friends",
         0,
         3,
         0,
         all,
         1,
         {sh_box(0, 1001, 28503), sh_box(0, 1077, 28524), sh_box(1, 1000, 28555)},
         friends_runs,
         alone_runs},
        {"the third lost, alone",
         0,
         2,
         120,
         {118, 119, 120, 126},
         0,
         {sh_box(0, 1001, 28492), sh_box(1, 1077, 28533), sh_box(1, 1009, 28545)},
         alone_runs,
         friends_runs},
        {"all eight won, alone",
         0,
         0,
         0,
         all,
         1,
         {sh_box(0, 1077, 28521), sh_box(1, 1077, 28541), sh_box(1, 1000, 28546)},
         alone_runs,
         friends_runs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flags({{44, c.school44}, {46, 0}, {40, c.friends40}});
        roster[37].hp = 1;
        sh_clear_calls();
        sh_clear_lines();
        dialog_record_draws(true);
        dialog_transcript_clear();
        // The final tournament's first bout fells the player.
        sh_on_call("battle", [] {
            if (encounters[FINAL_ENCOUNTER].fighter[0] == 0) player_record.hp = 0;
        });
        if (c.school44 == 0)
            queue_results(SERIES_FIRST_ENCOUNTER, SERIES_FIRST_ENCOUNTER + 7, c.lost_fight);
        for (s32 f = 0; f < LINEUP_FIGHTERS; ++f) encounters[FINAL_ENCOUNTER].fighter[f] = -1;
        const ShEnd end = sh_expect_end([] { ending_tournament(); });
        sh_on_call("battle", {});
        EXPECT_EQ(end.exit_code, 0);
        EXPECT_EQ(battles(), c.fought);
        EXPECT_EQ(player_record.story_flags[46], c.flag46);
        EXPECT_EQ(world_state.month, 9);
        EXPECT_EQ(world_state.day, 1);
        const Lines said = sh_talk_lines();
        auto at = said.begin();
        for (const std::string& line : c.said) {
            at = std::find(at, said.end(), line);
            EXPECT_NE(at, said.end()) << line;
        }
        const Ids drawn = drawn_pictures();
        for (const s32 picture : c.runs)
            EXPECT_GE(std::count(drawn.begin(), drawn.end(), picture), 1) << picture;
        for (const s32 picture : c.other)
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), picture), 0) << picture;
        if (c.lost_fight == 120) {
            EXPECT_EQ(roster[37].hp, roster[37].hp_max) << "the opponent of a fight is healed";
        }
    }
}

// Each single fight is the player alone against the one fighter the ending names; after it that
// opponent is healed in full, before the next the player in part (+200), and after the last fight
// fought the player in full. Nobody else is healed: not a fighter of a fight never reached, not
// anyone who did not fight. Played on the records as the program builds them.
TEST_F(Route1Endings, TheSeriesHealsEachOpponentAfterItsFightAndThePlayerLast) {
    struct Case {
        const char* what;
        s32 lost_fight; // 118..125, 0 none
        Ids opponents;  // of the fights fought, in order
    };
    const Case cases[] = {
        {"all eight won", 0, {120, 165, 37, 162, 77, 9, 42, 1}},
        {"the third lost", 120, {120, 165, 37}},
    };
    const Ids alone = {0, -1, -1, -1, -1, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        init_battle_tables();
        set_flags({{44, 0}, {45, 0}, {46, 0}, {40, 0}});
        for (RosterEntry& r : roster) r.hp = 1;
        player_record.hp_max = 1000;
        player_record.hp = 1;
        // The player's hp as each fight begins; each leaves him at 1, the tournament's first
        // bout at 0 (lost), so that only the series' heals show.
        Ids player_hp;
        sh_on_call("battle", [&player_hp] {
            player_hp.push_back(player_record.hp);
            const bool tournament = encounters[FINAL_ENCOUNTER].fighter[0] == 0;
            player_record.hp = tournament ? 0 : 1;
        });
        const size_t earlier = sh_battle_fighters().size();
        queue_results(SERIES_FIRST_ENCOUNTER, SERIES_FIRST_ENCOUNTER + 7, c.lost_fight);
        sh_expect_end([] { ending_tournament(); });
        sh_on_call("battle", {});

        const std::vector<Ids> fought(sh_battle_fighters().begin() + s32(earlier),
                                      sh_battle_fighters().end());
        ASSERT_EQ(fought.size(), c.opponents.size() + 1); // and the tournament's first bout
        std::set<s32> fought_against;
        for (size_t i = 0; i < c.opponents.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Ids(fought[i].begin(), fought[i].begin() + 6), alone);
            EXPECT_EQ(Ids(fought[i].begin() + 6, fought[i].end()),
                      (Ids{c.opponents[i], -1, -1, -1, -1, -1}));
            for (auto f = fought[i].begin() + 6; f != fought[i].end(); ++f)
                if (*f > 0) fought_against.insert(*f);
        }
        std::set<s32> healed;
        for (s32 id = 1; id < ROSTER_SIZE; ++id)
            if (roster[id].hp == roster[id].hp_max) healed.insert(id);
        EXPECT_EQ(healed, std::set<s32>(c.opponents.begin(), c.opponents.end()));
        EXPECT_EQ(healed, fought_against) << "only those who fought the player are healed";
        Ids want_hp = {1};
        for (size_t i = 1; i < c.opponents.size(); ++i) want_hp.push_back(201);
        want_hp.push_back(1000); // healed in full after the series, before the tournament
        EXPECT_EQ(player_hp, want_hp);
    }
}

// The won tournament's closing: asked by person 205 when close (affection 100) and famous (600),
// staying shows two captions over picture 63504 and the epilogue of variant 0; going, or not
// asked, one caption over 63502 and variant 1. The rank-one scene plays only for the first place.
TEST_F(Route1Endings, TheWonTournamentClosesByAffectionAndFame) {
    struct Case {
        const char* what;
        s32 affection, fame;
        s32 answer; // -1: not asked
        bool first_place;
        Ids captions;
        Ids pictures;
        Lines said;
    };
    const Case cases[] = {
        {"close and famous, staying",
         100,
         600,
         0,
         true,
         {19001, 19002, 19010},
         {63504, 63504, 63510},
         {sh_box(2, 1205, 28561), sh_box(2, 1205, 28560), sh_box(2, 1000, 19051)}},
        {"close and famous, going",
         100,
         600,
         1,
         false,
         {19025, 19030},
         {63502, 63510},
         {sh_box(2, 1205, 28561), sh_box(2, 1205, 28564)}},
        {"not famous enough",
         100,
         599,
         -1,
         true,
         {19026, 19030},
         {63502, 63510},
         {sh_box(2, 1205, 28557), sh_box(2, 1205, 28560), sh_box(3, 1163, 19052)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flags({{39, 1}, {40, 3}});
        for (RosterEntry& r : roster) r.hp = 300;
        roster[10].rank = c.first_place ? 0 : 5;
        player_record.affection[205] = c.affection;
        player_record.fame = c.fame;
        for (s32& v : player_record.skill) v = 0;
        player_record.skill[10] = 100;
        if (c.answer >= 0) sh_answers({c.answer});
        sh_on_call("battle", [] {
            for (s32 f = LINEUP_FOE_FIRST; f <= LINEUP_FOE_LAST; ++f)
                if (encounters[FINAL_ENCOUNTER].fighter[f] >= 0)
                    roster[encounters[FINAL_ENCOUNTER].fighter[f]].hp = 0;
        });
        sh_clear_lines();
        dialog_record_draws(true);
        const ShEnd end = sh_expect_end([] {
            dialog_transcript_clear();
            final_tournament();
        });
        sh_on_call("battle", {});
        EXPECT_EQ(end.exit_code, 99);
        Ids captions, pictures;
        for (const TranscriptEntry& e : dialog_transcript()) {
            if (e.kind == TRANSCRIPT_PRINT) captions.push_back(e.text[0]);
            if (e.kind == TRANSCRIPT_DRAW && e.id >= 63500 && e.id < 63600)
                pictures.push_back(e.id);
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(pictures, c.pictures);
        const Lines said = sh_talk_lines();
        auto at = said.begin();
        for (const std::string& line : c.said) {
            at = std::find(at, said.end(), line);
            EXPECT_NE(at, said.end()) << line;
        }
        EXPECT_EQ(std::count(said.begin(), said.end(), sh_box(2, 1000, 19051)),
                  c.first_place ? 1 : 0);
    }
}

// ---- The player's place and the epilogue ------------------------------------------------------

// Two fighters rank 5 and 3 (scores 500 and 300); the player without an art is third, and with a
// mastered art by the art's score.
TEST_F(Route1Endings, TheRankIsThePlaceTheRankingPanelShows) {
    roster[10].rank = 5;
    roster[11].rank = 3;
    const s32 art_best = art_score(50 * 2 + 60 - 50, 100);
    const s32 with_art = 1 + (500 > art_best) + (300 > art_best);
    for (const auto& [level, place] : {std::pair{0, 3}, std::pair{100, with_art}}) {
        SCOPED_TRACE(level);
        player_record.known[2][0] = {level > 0 ? 60 : -1, level, 0};
        dialog_record_draws(true);
        dialog_transcript_clear();
        show_ranking();
        s32 shown = -1;
        for (const TranscriptEntry& e : dialog_transcript())
            if (e.kind == TRANSCRIPT_PRINT_NUMBER) shown = e.number;
        EXPECT_EQ(fighter_rank(), shown);
        EXPECT_EQ(fighter_rank(), place);
    }
}

TEST_F(Route1Endings, TheLastSlideIsOnePictureOrTheComposite) {
    struct Case {
        const char* what;
        Ids set; // the friendship flags at 1
        std::vector<std::pair<s32, s32>> layers;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"all six", {62, 63, 64, 67, 68, 69}, {{63536, 0}}},
        {"all but 64", {62, 63, 67, 68, 69}, {{63537, 0}}},
        {"all but 67", {62, 63, 64, 68, 69}, {{63538, 0}}},
        {"all but 62", {63, 64, 67, 68, 69}, {{63539, 0}}},
        {"all but 68", {62, 63, 64, 67, 69}, {{63540, 0}}},
        {"all but 63", {62, 64, 67, 68, 69}, {{63541, 0}}},
        {"all but 69", {62, 63, 64, 67, 68}, {{63542, 0}}},
        {"only 67", {67}, {{63530, 0}}},
        {"only 62", {62}, {{63531, 0}}},
        {"only 68", {68}, {{63533, 0}}},
        {"only 64", {64}, {{63534, 0}}},
        {"only 63", {63}, {{63535, 0}}},
        {"only 69, as all six", {69}, {{63536, 0}}},
        {"two", {63, 67}, {{63543, 0}, {63544, 150}, {63545, 30}, {63549, 220}}},
        {"four, in the order 67 62 68 64 63 69",
         {69, 64, 62, 68},
         {{63543, 0}, {63544, 150}, {63546, 30}, {63547, 220}, {63548, -100}, {63550, 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const s32 flag : {62, 63, 64, 67, 68, 69}) player_record.story_flags[flag] = 0;
        for (const s32 flag : c.set) player_record.story_flags[flag] = 1;
        std::array<EpilogueLayer, EPILOGUE_LAYERS_MAX> out{};
        const s32 n = epilogue_layers(out);
        std::vector<std::pair<s32, s32>> got;
        for (s32 i = 0; i < n; ++i) got.emplace_back(out[size_t(i)].picture, out[size_t(i)].x);
        EXPECT_EQ(got, c.layers);
    }
    for (const s32 flag : {63, 64, 67, 68, 69}) player_record.story_flags[flag] = 0;
    player_record.story_flags[62] = 2; // a flag counts only at 1
    std::array<EpilogueLayer, EPILOGUE_LAYERS_MAX> out{};
    EXPECT_EQ(epilogue_layers(out), 0);
}

// One slide for each skill at 100 or more, in order, captioned by the variant; the last slide when
// a friendship flag is set; then exit code 99 and the hand-over.
TEST_F(Route1Endings, TheEpilogueShowsTheMasteredSkillsThenEndsWith99) {
    struct Case {
        const char* what;
        s32 variant;
        bool skills, friend62;
        Ids pictures, captions;
    };
    const Case cases[] = {
        {"nothing to show", 0, false, false, {}, {}},
        {"two skills and a friend, variant 1",
         1,
         true,
         true,
         {63510, 63523, 63531},
         {19030, 19043, 19044}},
        {"two skills, variant 0", 0, true, false, {63510, 63523}, {19010, 19023}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (s32& v : player_record.skill) v = 99;
        if (c.skills) {
            player_record.skill[10] = 100;
            player_record.skill[23] = 150;
        }
        player_record.story_flags[62] = c.friend62 ? 1 : 0;
        dialog_record_draws(true);
        dialog_transcript_clear();
        const s32 variant = c.variant;
        const ShEnd end = sh_expect_end([variant] { epilogue_slides(variant); });
        EXPECT_EQ(end.exit_code, 99);
        EXPECT_TRUE(end.hand_over);
        EXPECT_EQ(drawn_pictures(), c.pictures);
        Ids captions;
        for (const TranscriptEntry& e : dialog_transcript())
            if (e.kind == TRANSCRIPT_PRINT) captions.push_back(e.text[0]);
        EXPECT_EQ(captions, c.captions);
    }
}

TEST(Route1EndingsPlaceholders, EveryFrameAndPictureHasAnImage) {
    for (const FramesVisitor frames : {route1_endings_frames, route1_epilogue_frames}) {
        const FramesShown shown = frames_shown(frames);
        EXPECT_GT(shown.count, 0u);
        EXPECT_EQ(shown.missing, std::vector<s32>{});
    }
}

} // namespace
