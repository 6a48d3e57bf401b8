// The balance tool's core: a protagonist far stronger than anybody wins every draw of the trial,
// one who falls at the first blow wins none; every draw starts again from the snapshot; the
// growth before each ending counts the calendar turns and the nights left; a save image loads.
#include "tools/balance/balance.h"

#include "data/hub_block.h"
#include "engine/world_state.h"
#include "game/game_start.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/open_world.h"
#include "game/save.h"
#include "scripts/openworld/route2_ending.h"
#include "tests/battle_fixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

class BalanceTest : public BattleTest {
  protected:
    HarnessConfig harness_settings() const override {
        HarnessConfig c;
        c.tick_step_ms = 1000;
        c.budget_ms = 1ull << 50;
        c.budget_presents = 1ull << 40;
        return c;
    }
    bool with_victory_track() const override { return false; }

    // The protagonist with one art (list 2, id 50) at `level` and every value at `value`.
    static void protagonist(s32 value, s32 hp, s32 level) {
        PlayerRecord& p = player_record;
        for (auto& list : p.known)
            for (KnownEntry& k : list) k = {-1, 0, 0};
        for (s32& e : p.equip) e = -1;
        for (InventoryEntry& e : p.inventory) e = {-1, 0};
        for (s32& a : p.attr) a = value;
        for (s32& s : p.skill) s = std::min(value, 100);
        p.combat_level = std::min(value, 100);
        p.known[2][0] = {50, level, 0};
        p.hp = p.hp_max = hp;
        p.mp = p.mp_max = 1000;
    }
};

TEST_F(BalanceTest, AStrongProtagonistWinsEveryDrawAndAWeakOneNone) {
    struct Case {
        const char* name;
        BalanceEnding ending;
        s32 battles; // the ending's battles, all fought when it is won
        BalancePlayer who;
        s32 value, hp, level;
        s32 wins; // of 2
    };
    const Case cases[] = {
        {"trial, strong, by the policy", BalanceEnding::Route1Trial, 3, BalancePlayer::Policy, 900,
         1'000'000, 100, 2},
        {"trial, weak, by the policy", BalanceEnding::Route1Trial, 3, BalancePlayer::Policy, 0, 1,
         0, 0},
        {"trial, weak, by the computer", BalanceEnding::Route1Trial, 3, BalancePlayer::Computer, 0,
         1, 0, 0},
        // The contest's final from the second place: the one ranked behind, then the first.
        {"contest, strong", BalanceEnding::ContestFinal, 2, BalancePlayer::Policy, 900, 1'000'000,
         100, 2},
        {"contest, weak", BalanceEnding::ContestFinal, 2, BalancePlayer::Policy, 0, 1, 0, 0},
        // The errand's two bands, beside the companion.
        {"errand, strong", BalanceEnding::Errand, 2, BalancePlayer::Policy, 900, 1'000'000, 100, 2},
        // The caves' four ambushes, beside the two companions, one after another.
        {"ambushes, strong", BalanceEnding::CityAmbushes, 4, BalancePlayer::Policy, 900, 1'000'000,
         100, 2},
        {"ambushes, weak", BalanceEnding::CityAmbushes, 4, BalancePlayer::Policy, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        protagonist(c.value, c.hp, c.level);
        const BalanceSnapshot start = balance_snapshot();
        const BalanceTally t = balance_run(start, c.ending, c.who, 2, 1, /*growth=*/0);
        EXPECT_EQ(t.draws, 2);
        EXPECT_EQ(t.wins, c.wins);
        EXPECT_EQ(t.percent(), c.wins * 50);
        // A draw won fought all the battles; one lost ended at its first.
        EXPECT_EQ(t.fights_won, c.battles * c.wins);
        EXPECT_EQ(t.fights, c.battles * c.wins + (2 - c.wins));
        // The state is the snapshot's again.
        EXPECT_EQ(player_record.hp, c.hp);
        EXPECT_EQ(std::memcmp(roster, start.roster.data(), sizeof(roster)), 0);
        EXPECT_EQ(std::memcmp(encounters, start.encounters.data(), sizeof(encounters)), 0);
    }
}

TEST_F(BalanceTest, GrowthCountsTheTurnsAndNightsLeftAndEndingsGoByName) {
    BalanceSnapshot s;
    struct Case {
        s32 turn, day;
        BalanceEnding ending;
        s32 steps;
    };
    const Case cases[] = {
        {OPEN_WORLD_TURN, 1, BalanceEnding::Route1Trial, 30},
        {OPEN_WORLD_TURN, 30, BalanceEnding::Route2, 1},
        {OPEN_WORLD_TURN, 12, BalanceEnding::Route3, 0},
        {OPEN_WORLD_TURN - 5, 17, BalanceEnding::Route1Tournament, 35},
        {OPEN_WORLD_TURN - 5, 17, BalanceEnding::Route3, 5},
        {OPEN_WORLD_TURN, 1, BalanceEnding::Route2Decision, 15},
        {OPEN_WORLD_TURN, 20, BalanceEnding::Route2Decision, 0},
        // A calendar episode: the turns left before it, none once it is past.
        {70, 0, BalanceEnding::ContestFinal, 5},
        {78, 0, BalanceEnding::ContestFinal, 0},
        {100, 0, BalanceEnding::Errand, 35},
        {80, 0, BalanceEnding::CityAmbushes, 5},
    };
    for (const Case& c : cases) {
        s.calendar_turn = c.turn;
        s.day = c.day;
        EXPECT_EQ(balance_growth_steps(s, c.ending), c.steps) << c.turn << " " << c.day;
    }
    for (const BalanceEndingInfo& e : BALANCE_ENDINGS)
        EXPECT_EQ(balance_ending_named(e.name), e.ending);
    EXPECT_FALSE(balance_ending_named("route4").has_value());
}

TEST_F(BalanceTest, WhatIfScalesTouchOnlyTheArtsTheyNameAndWinningOverOnlyTheFightersCounted) {
    const auto power = [](s32 art) { return arts_table[art].power; };
    const ArtEntry learnable = arts_table[109], roster_art = arts_table[129];
    const s32 weapon_art = arts_table[350].power;
    const ArtEntry methods = arts_table[1], field = arts_table[55];
    ASSERT_GT(learnable.difficulty, 0);
    ASSERT_EQ(roster_art.difficulty, 0);
    balance_scale_arts({.roster_power = 50, .learnable_power = 300, .bonus_weights = 300});
    EXPECT_EQ(power(129), roster_art.power / 2);
    // Three times the power, the top of the range holding.
    EXPECT_EQ(power(109), std::min(learnable.power * 3, 120));
    EXPECT_EQ(power(350), std::min(weapon_art * 3, 120));
    EXPECT_LT(weapon_art, 120);
    for (s32 t = 0; t < ART_TERMS; ++t)
        EXPECT_EQ(arts_table[109].bonus[t].value, learnable.bonus[t].growth >= 0
                                                      ? learnable.bonus[t].value * 3
                                                      : learnable.bonus[t].value);
    EXPECT_EQ(arts_table[129].bonus[0].growth, -1);
    // The rows the game fixes, the inner-power methods and the field-effect arts stay.
    EXPECT_EQ(power(100), 18);
    EXPECT_EQ(power(141), 120);
    EXPECT_EQ(arts_table[100].bonus[0].value, 6);
    EXPECT_EQ(std::memcmp(&arts_table[1], &methods, sizeof methods), 0);
    EXPECT_EQ(std::memcmp(&arts_table[55], &field, sizeof field), 0);
    game_tables_init();

    // Route 2's split fighters won over leave the world in the list's order; the rest stay.
    for (const s32 f : route2_split_fighters) roster[f].presence = 30;
    balance_win_over(3);
    for (size_t i = 0; i < route2_split_fighters.size(); ++i)
        EXPECT_EQ(roster[route2_split_fighters[i]].presence, i < 3 ? 0 : 30) << i;
}

TEST_F(BalanceTest, ASaveImageIsLoadedAndABadFileRefused) {
    player_record.attr[0] = 77;
    ASSERT_EQ(save_game(0), 1);
    char name[16];
    save_image_name(0, name);
    player_record.attr[0] = 5;
    EXPECT_EQ(balance_load_save(name), "");
    EXPECT_EQ(player_record.attr[0], 77);
    EXPECT_NE(balance_load_save("no such file"), "");
    {
        std::ofstream short_file("short", std::ios::binary);
        short_file << "not a save";
    }
    EXPECT_NE(balance_load_save("short").find("bytes"), std::string::npos);
}

} // namespace
