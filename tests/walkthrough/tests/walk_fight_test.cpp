// The walkthrough's fight player in whole battles: it wins by clicks alone with an art that
// strikes one cell and with one that strikes along a line, loses on purpose by resting, takes its
// medicines when low, and a fight it cannot win ends in defeat or at the round limit; it tells a
// battle screen from the screens around it and counts each battle's turns from its first frame.
#include "tests/walkthrough/fight.h"

#include "battle/battle_grid.h"
#include "battle/battle_player.h"
#include "data/battle_tables.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/screen.h"
#include "game/clock.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/roster_rules.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/starting_game.h"

#include <regex>
#include <string>

namespace {

constexpr s32 E = 3;                      // the encounter the tests write their line-ups into
constexpr s32 WEAK_A = 256, WEAK_B = 257; // generic fighters of rank 2

FightPlayer* fight = nullptr;
// A faulty game's medicine: the piece is taken from the bag and heals nothing.
void medicine_heals_nothing(s32 item) {
    inv_remove(item, 1);
}

s32 forward(const TranscriptEntry& e) {
    if (fight) fight->note(e);
    return TRANSCRIPT_RUN;
}
void watch() {
    world_after_presents(0, [] {
        if (fight) fight->on_present();
        watch();
    });
}

// The first art of `area` shape the protagonist can learn bare-handed (lists 2..4), as
// {list, id}; {-1, -1} when there is none.
std::pair<s32, s32> bare_art(s32 area, s32 min_reach) {
    for (s32 list = 2; list <= 4; ++list)
        for (s32 id = ART_FIRST_ID; id < ART_FIRST_ID + ART_LIST_SIZE; ++id) {
            const ArtEntry& a = arts_table[art_index(list, id)];
            if (a.area == area && a.reach >= min_reach && a.power > 0) return {list, id};
        }
    return {-1, -1};
}

class FightTest : public BattleTest {
  protected:
    HarnessConfig harness_settings() const override {
        HarnessConfig c;
        c.tick_step_ms = 50; // waits end after a few tick reads
        c.budget_ms = 3'000'000'000ull;
        c.budget_presents = 2'000'000ull; // a battle the player cannot end fails here
        return c;
    }
    void SetUp() override {
        BattleTest::SetUp();
        rt_srand(7);
        fight = &player;
        fake_seam(transcript_observer, forward);
        transcript_draws = true;
        watch();
        starting_game::bare();
        starting_game::vitals(1000, 1000);
        starting_game::mana(1000, 1000);
        starting_game::attribute(4, 60); // three steps a turn
    }
    void TearDown() override {
        fight = nullptr;
        BattleTest::TearDown();
    }
    // The protagonist knows one art, at level 80.
    static void knows(std::pair<s32, s32> art) {
        ASSERT_GE(art.first, 0);
        starting_game::known(art.first, 0, {art.second, 80, 0});
    }
    // An opponent with `hp` and no medicines.
    static void foe(s32 character, s32 hp) {
        RosterEntry& r = roster[character];
        r.hp = r.hp_max = hp;
        r.poison = 0;
        for (RosterBagSlot& b : r.bag) b = {ROSTER_NO_ITEM, 0};
    }

    FightPlayer player;
};

TEST_F(FightTest, WinsByClicksWithAOneCellAndALineArt) {
    struct Case {
        const char* name;
        s32 area;
        s32 min_reach;
    };
    // (The game's arts strike one cell or along a line; none strikes as a cross.)
    for (const Case c : {Case{"square", 0, 3}, Case{"line", 1, 4}}) {
        SCOPED_TRACE(c.name);
        starting_game::forget_everything();
        knows(bare_art(c.area, c.min_reach));
        starting_game::vitals(player_record.hp_max);
        // Two weak opponents across the ground: the player has to walk to reach them.
        line_up(E, {0}, {WEAK_A, WEAK_B});
        place(E, 0, 5, 9);
        place(E, ENCOUNTER_SIDE, 3, 4);
        place(E, ENCOUNTER_SIDE + 1, 7, 4);
        foe(WEAK_A, 30);
        foe(WEAK_B, 30);
        player = FightPlayer(FightMode::Win);
        EXPECT_EQ(battle_run(E), BATTLE_WON);
        EXPECT_EQ(roster[WEAK_A].hp, 0);
        EXPECT_EQ(roster[WEAK_B].hp, 0);
        EXPECT_GT(player.counts().moves, 0);
        EXPECT_GE(player.counts().strikes, 2);
        EXPECT_TRUE(player.battle_shown());
    }
}

TEST_F(FightTest, LoseModeWalksUpToTheFoeAndRestsUntilTheBattleIsLost) {
    knows(bare_art(0, 1));
    starting_game::vitals(150);
    line_up(E, {0}, {WEAK_A});
    place(E, 0, 5, 7);
    place(E, ENCOUNTER_SIDE, 5, 5);
    foe(WEAK_A, 5000);
    player = FightPlayer(FightMode::Lose);
    EXPECT_FALSE(player.battle_shown());
    EXPECT_EQ(battle_run(E), BATTLE_LOST);
    EXPECT_TRUE(player.battle_shown());
    EXPECT_EQ(player_record.hp, 0);
    EXPECT_EQ(roster[WEAK_A].hp, 5000); // never struck
    EXPECT_GT(player.counts().turns, 0);
    EXPECT_EQ(player.counts().rests, player.counts().turns);
    EXPECT_GE(player.counts().moves, 1); // up beside the foe, two cells off at the start
    EXPECT_EQ(player.counts().strikes + player.counts().items, 0);
    // Another picture over the whole screen: the battle is over.
    draw_image(0, 0, 1000, 0);
    screen_present();
    EXPECT_FALSE(player.battle_shown());
    // A second battle: its own counts start when it is first seen, even when its first turn
    // begins in that very frame.
    const FightCounts first = player.counts();
    EXPECT_EQ(player.this_battle().turns, first.turns);
    starting_game::vitals(150);
    EXPECT_EQ(battle_run(E), BATTLE_LOST);
    EXPECT_GT(player.this_battle().turns, 0);
    EXPECT_EQ(player.this_battle().turns, player.counts().turns - first.turns);
    EXPECT_EQ(player.this_battle().rests, player.counts().rests - first.rests);
}

// A fight to be lost against a foe whose blows a rest heals in full (the protagonist's rest heals
// 200 and more; the foe has no round limit): resting would stand there for ever, so after some
// turns without losing hp the player fights it out.
TEST_F(FightTest, LoseModeFightsOutAFoeItsRestsOutheal) {
    knows(bare_art(0, 1));
    starting_game::skill(14, 100);
    starting_game::skill(21, 100);
    line_up(E, {0}, {WEAK_A});
    place(E, 0, 5, 7);
    place(E, ENCOUNTER_SIDE, 5, 5);
    foe(WEAK_A, 400);
    player = FightPlayer(FightMode::Lose);
    EXPECT_EQ(battle_run(E), BATTLE_WON);
    EXPECT_EQ(roster[WEAK_A].hp, 0);
    EXPECT_GE(player.counts().rests, 6); // it first tried to lose by resting
    EXPECT_GT(player.counts().strikes, 0);
    EXPECT_GT(player_record.hp, player_record.hp_max / 2);
}

// The same foe beside an ally: while the ally stands the foe may be busy with him and come for the
// protagonist later, so the player rests on however long it lasts and leaves the fight to him.
TEST_F(FightTest, LoseModeKeepsRestingWhileAnAllyStands) {
    knows(bare_art(0, 1));
    starting_game::skill(14, 100);
    starting_game::skill(21, 100);
    line_up(E, {0, WEAK_B}, {WEAK_A});
    place(E, 0, 5, 8);
    place(E, 1, 5, 6);
    place(E, ENCOUNTER_SIDE, 5, 5);
    foe(WEAK_A, 4000);
    roster[WEAK_B].hp = roster[WEAK_B].hp_max = 100'000;
    player = FightPlayer(FightMode::Lose);
    EXPECT_EQ(battle_run(E), BATTLE_WON);
    EXPECT_EQ(roster[WEAK_A].hp, 0);
    EXPECT_GT(player.counts().turns, 30); // longer than any wait for foes who do not come
    EXPECT_EQ(player.counts().strikes, 0);
}

TEST_F(FightTest, AStrongerSideEndsTheBattleAndMedicinesAreTakenWhenLow) {
    struct Case {
        const char* name;
        s32 round_limit;
        s32 expected;
    };
    for (const Case c : {Case{"round limit", 3, BATTLE_TIME_UP}, Case{"defeat", -1, BATTLE_LOST}}) {
        SCOPED_TRACE(c.name);
        knows(bare_art(0, 1));
        starting_game::vitals(200); // a fifth: a medicine first
        for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
        inv_add(1250, 2);
        line_up(E, {0}, {WEAK_A, WEAK_B}, c.round_limit);
        place(E, 0, 5, 7);
        place(E, ENCOUNTER_SIDE, 5, 5);
        place(E, ENCOUNTER_SIDE + 1, 6, 5);
        foe(WEAK_A, 1'000'000);
        foe(WEAK_B, 1'000'000);
        if (c.round_limit < 0) roster[WEAK_A].attack = roster[WEAK_B].attack = 400;
        player = FightPlayer(FightMode::Win);
        EXPECT_EQ(battle_run(E), c.expected);
        EXPECT_GT(player.counts().items, 0);
        EXPECT_EQ(player.fault(), ""); // each medicine raised the hp panel
        EXPECT_EQ(inv_has(1250), player.counts().items < 2 ? 1 : 0);
        if (c.expected == BATTLE_TIME_UP) {
            EXPECT_GT(player.counts().strikes, 0);
        }
    }
}

// The protagonist's fall is told with the medicines left on the list and how many of them heal hp:
// one for inner power alone (1254, his mp full) is never taken for hp, and the line shows that the
// bag held nothing to heal with, not a medicine the player failed to take.
TEST_F(FightTest, TheFallTellsHowManyMedicinesOnTheListHeal) {
    struct Case {
        const char* name;
        s32 healing;     // pieces of 1250 (300 hp)
        s32 inner_power; // pieces of 1254 (mp alone)
    };
    for (const Case c : {Case{"for inner power alone", 0, 3}, Case{"both kinds", 2, 3},
                         Case{"that heal alone", 2, 0}}) {
        SCOPED_TRACE(c.name);
        knows(bare_art(0, 1));
        starting_game::vitals(200);
        for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
        if (c.healing > 0) inv_add(1250, c.healing);
        if (c.inner_power > 0) inv_add(1254, c.inner_power);
        line_up(E, {0}, {WEAK_A, WEAK_B});
        place(E, 0, 5, 7);
        place(E, ENCOUNTER_SIDE, 5, 5);
        place(E, ENCOUNTER_SIDE + 1, 6, 5);
        foe(WEAK_A, 1'000'000);
        foe(WEAK_B, 1'000'000);
        roster[WEAK_A].attack = roster[WEAK_B].attack = 400;
        player = FightPlayer(FightMode::Win);
        EXPECT_EQ(battle_run(E), BATTLE_LOST);
        const std::string fall = FightPlayer::last_fall();
        const std::regex told(
            R"(^the protagonist fell in battle 3, .*, (\d+) medicines on the list )"
            R"(\((\d+) that heal hp\); (\d+) taken in the battle$)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(fall, m, told)) << fall;
        const s32 listed = std::stoi(m[1]), heal = std::stoi(m[2]), taken = std::stoi(m[3]);
        // Only the pieces that heal are ever taken: those left at his last turn and those taken.
        EXPECT_EQ(listed - heal, c.inner_power) << fall;
        EXPECT_EQ(heal + taken, c.healing) << fall;
        EXPECT_EQ(player.counts().items > 0, c.healing > 0);
    }
}

// A medicine taken that changes nothing it heals is named, with the battle, the item and the
// panels (the medicines that heal leave no fault: AStrongerSideEndsTheBattle...); the player
// tells the battle's number and that the protagonist fought in it.
TEST_F(FightTest, AMedicineThatHealsNothingIsNamed) {
    fake_seam(battle_medicine_use, medicine_heals_nothing);
    knows(bare_art(0, 1));
    starting_game::vitals(200); // a fifth: a medicine first
    for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
    inv_add(1250, 2);
    line_up(E, {0}, {WEAK_A});
    place(E, 0, 5, 10);
    place(E, ENCOUNTER_SIDE, 5, 1);
    foe(WEAK_A, 30);
    player = FightPlayer(FightMode::Win);
    battle_run(E);
    EXPECT_GT(player.counts().items, 0);
    EXPECT_EQ(player.battle_number(), E);
    EXPECT_TRUE(player.protagonist_fought());
    EXPECT_EQ(player.fault(), "battle 3: medicine item 1250 was taken with hp 200/1000, mp "
                              "1000/1000 and left hp 200/1000 (it restores 300 hp and 0 tenths of "
                              "mp)");
}

// A battle the protagonist comes into hurt (from a fight just before it): he heals at his first
// turn, while the foe is still far, though he is above the share at which a medicine is taken
// later on; unhurt enough, he does not spend one.
TEST_F(FightTest, AMedicineAtTheFirstTurnWhenTheBattleBeginsHurt) {
    struct Case {
        s32 hp;                          // of 1000
        s32 medicines_at_the_first_turn; // and in the whole battle
    };
    for (const Case c : {Case{600, 1}, Case{740, 1}, Case{900, 0}}) {
        SCOPED_TRACE(c.hp);
        knows(bare_art(0, 1));
        starting_game::vitals(c.hp);
        for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
        inv_add(1250, 3);
        line_up(E, {0}, {WEAK_A});
        place(E, 0, 5, 10);
        place(E, ENCOUNTER_SIDE, 5, 1);
        foe(WEAK_A, 30);
        player = FightPlayer(FightMode::Win);
        EXPECT_EQ(battle_run(E), BATTLE_WON);
        // The foe (30 hp, rank 2) never brings him near the share of later turns.
        EXPECT_EQ(player.counts().items, c.medicines_at_the_first_turn);
        EXPECT_NE(player.last_turn().find("battle 3, the protagonist's turn"), std::string::npos);
    }
}

// Medicines kept back for a later fight: the one the first turn would take (the battle begun hurt)
// is taken only from the pieces above the reserve; another medicine is not held back by it. A
// reserve's share to heal at over the player's own takes one where he would not.
TEST_F(FightTest, AMedicineKeptBackIsTakenOnlyAboveTheReserve) {
    struct Case {
        const char* name;
        MedicineReserve reserve;
        s32 held;     // pieces of 1250 in the bag
        s32 taken;    // in the battle
        s32 hp = 600; // of 1000 (600: a medicine at the first turn)
    };
    for (const Case c : {Case{"no reserve", {}, 1, 1}, Case{"under it", {1250, 2}, 1, 0},
                         Case{"at it", {1250, 2}, 2, 0}, Case{"above it", {1250, 2}, 3, 1},
                         Case{"another medicine's", {1251, 2}, 1, 1},
                         Case{"the player's own share", {}, 1, 0, 800},
                         Case{"a share raised", {1250, 0, 85}, 1, 1, 800}}) {
        SCOPED_TRACE(c.name);
        knows(bare_art(0, 1));
        starting_game::vitals(c.hp);
        for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
        inv_add(1250, c.held);
        line_up(E, {0}, {WEAK_A});
        place(E, 0, 5, 10);
        place(E, ENCOUNTER_SIDE, 5, 1);
        foe(WEAK_A, 30);
        player = FightPlayer(FightMode::Win);
        player.set_reserve(c.reserve);
        EXPECT_EQ(battle_run(E), BATTLE_WON);
        EXPECT_EQ(player.counts().items, c.taken);
        s32 left = 0;
        for (const InventoryEntry& e : player_record.inventory)
            if (e.item == 1250) left += e.count;
        EXPECT_EQ(left, c.held - c.taken);
    }
}

// The foe the plan names is struck first wherever a weaker one stands as near: in two rounds the
// hurt foe beside the player (his gauge a third full) falls first unless the named one, whole and
// too strong to fall in them, is named.
TEST_F(FightTest, TheFoeNamedFirstIsStruckBeforeAWeakerOne) {
    struct Case {
        const char* name;
        s32 first_foe;
        s32 weak_left; // the weak foe's hp after the two rounds
    };
    for (const Case c : {Case{"none named", -1, 0}, Case{"the strong one named", WEAK_A, 10}}) {
        SCOPED_TRACE(c.name);
        knows(bare_art(0, 1));
        starting_game::vitals(player_record.hp_max);
        line_up(E, {0}, {WEAK_A, WEAK_B}, 2);
        place(E, 0, 5, 7);
        place(E, ENCOUNTER_SIDE, 5, 6);
        place(E, ENCOUNTER_SIDE + 1, 5, 8);
        foe(WEAK_A, 1'000'000);
        foe(WEAK_B, 30);
        roster[WEAK_B].hp = 10;
        player = FightPlayer(FightMode::Win);
        player.set_first_foe(c.first_foe);
        EXPECT_EQ(battle_run(E), BATTLE_TIME_UP);
        EXPECT_EQ(roster[WEAK_B].hp, c.weak_left);
        EXPECT_LT(roster[WEAK_A].hp, 1'000'000);
    }
}

// The band's challenge after turn 200 (encounter 50, which route 3 needs won), against the band
// as 200 turns of growth leave it: the protagonist, as the calendar can train him (inner power over
// a method, the frame, the board course's art at its top level, and only the mp that training
// gives), fights beside two of the band against the other two, and his side wins by the fight
// player's clicks however most draws fall.
TEST_F(FightTest, TheBandsChallengeIsWonAfterTurn200AsTheCalendarTrains) {
    const auto fight_50 = [this](u32 seed) {
        game_tables_init(); // the encounter as the program's start builds it
        game_new_world();
        rt_srand(seed);
        for (s32 turn = 1; turn <= 200; ++turn) {
            calendar_step();
            roster_turn_growth();
        }
        starting_game::bare();
        const s32 attrs[] = {14, 10, 10, 73, 21};
        for (s32 i = 0; i < 5; ++i) starting_game::attribute(i, attrs[i]);
        starting_game::skill(0, 81);
        starting_game::skill(2, 85);
        starting_game::known(2, 0, {59, 100, 0}); // the board course's art
        starting_game::known(2, 1, {51, 93, 0});  // the opening's art
        starting_game::known(0, 0, {ART_FIRST_ID, 91, 0});
        hp_max_derive();
        starting_game::vitals(player_record.hp_max);
        starting_game::mana(277, 277);
        player = FightPlayer(FightMode::Win);
        return battle_run(50);
    };
    s32 won = 0;
    for (const u32 seed : {200u, 7u, 31u, 99u, 1u, 5u, 11u, 13u})
        won += fight_50(seed) == BATTLE_WON ? 1 : 0;
    EXPECT_GE(won, 6);
}

} // namespace
