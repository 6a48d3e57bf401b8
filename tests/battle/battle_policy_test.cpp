// The protagonist's fight policy: its choices on small battles seen as a player sees them, and the
// route-1 trial (encounters 115..117 with its heals and companions) fought by the real battle code
// with the policy choosing the protagonist's commands, against the computer playing him.
#include "battle/battle_policy.h"

#include "battle/battle_grid.h"
#include "battle/battle_special.h"
#include "data/item_tables.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "tests/support/battle_fixture.h"
#include "tools/balance/balance.h"

#include <algorithm>
#include <cstdlib>

namespace {

PolicyFighter me(s32 col, s32 row) {
    return {0, false, col, row, POLICY_GAUGE_CELLS};
}
PolicyFighter foe(s32 slot, s32 col, s32 row, s32 gauge) {
    return {slot, true, col, row, gauge};
}
PolicyFighter mate(s32 slot, s32 col, s32 row, s32 gauge) {
    return {slot, false, col, row, gauge};
}

// A protagonist at (5, 5) with an art that strikes one cell at reach 1, three steps, full panels.
PolicyView view(std::vector<PolicyFighter> fighters) {
    PolicyView v;
    v.fighters = std::move(fighters);
    v.hp = v.hp_max = 1000;
    v.mp = v.mp_max = 500;
    v.steps = 3;
    v.area = 0;
    v.reach = 1;
    v.art_cost = 40;
    return v;
}

s32 chebyshev(s32 c0, s32 r0, s32 c1, s32 r1) {
    return std::max(std::abs(c0 - c1), std::abs(r0 - r1));
}

TEST(BattlePolicy, ChoosesAsAPlayerWould) {
    init_consumables();
    struct Case {
        const char* name;
        PolicyView v;
        PolicyAct act;
        s32 col, row, item; // -1: not checked
    };
    const auto with = [](PolicyView v, auto change) {
        change(v);
        return v;
    };
    const PolicyView near_foes = view({me(5, 5), foe(6, 6, 5, 40), foe(7, 4, 6, 10)});
    const Case cases[] = {
        {"low hp: the medicine that heals most",
         with(near_foes,
              [](PolicyView& v) {
                  v.hp = 450;
                  v.medicines = {{1250, 2}, {1253, 1}};
              }),
         PolicyAct::Medicine, -1, -1, 1253},
        {"just above the line: no medicine",
         with(near_foes,
              [](PolicyView& v) {
                  v.hp = 451;
                  v.medicines = {{1253, 1}};
              }),
         PolicyAct::Strike, 4, 6, -1},
        {"low hp, only a medicine that does not heal: strike",
         with(near_foes,
              [](PolicyView& v) {
                  v.hp = 100;
                  v.medicines = {{1254, 3}};
              }),
         PolicyAct::Strike, 4, 6, -1},
        {"mp short of the art's cost: rest, the medicines kept",
         with(near_foes,
              [](PolicyView& v) {
                  v.mp = 10;
                  v.medicines = {{1250, 1}, {1254, 1}};
              }),
         PolicyAct::Rest, -1, -1, -1},
        {"mp short while poisoned: a medicine that restores it",
         with(near_foes,
              [](PolicyView& v) {
                  v.mp = 10;
                  v.poisoned = true;
                  v.medicines = {{1250, 1}, {1254, 1}};
              }),
         PolicyAct::Medicine, -1, -1, 1254},
        {"the weakest foe in reach", with(near_foes, [](PolicyView&) {}), PolicyAct::Strike, 4, 6,
         -1},
        {"a line strikes where it hits most",
         with(view({me(5, 5), foe(6, 5, 7, 40), foe(7, 5, 8, 45), foe(8, 3, 5, 5)}),
              [](PolicyView& v) {
                  v.area = 1;
                  v.reach = 4;
              }),
         PolicyAct::Strike, 5, 7, -1},
        {"nothing in reach: walk to where a foe is, past a mate in the way",
         view({me(5, 5), mate(1, 5, 6, 50), foe(6, 5, 8, 30)}), PolicyAct::Move, -1, -1, -1},
        {"hurt and nobody within two cells: rest",
         with(view({me(5, 5), foe(6, 11, 11, 30)}), [](PolicyView& v) { v.hp = 800; }),
         PolicyAct::Rest, -1, -1, -1},
        {"full strength and nobody near: walk toward the weakest",
         view({me(5, 5), foe(6, 5, 0, 30), foe(7, 11, 5, 10)}), PolicyAct::Move, -1, -1, -1},
        {"the healing field when his side is hurt",
         with(view({me(5, 5), mate(1, 4, 4, 10), foe(6, 9, 9, 30)}),
              [](PolicyView& v) {
                  v.area = 3;
                  v.field = FIELD_HEAL;
                  v.hp = 300;
                  v.heal_below = 0;
              }),
         PolicyAct::Field, -1, -1, -1},
        {"a power field not while one is up",
         with(view({me(5, 5), foe(6, 9, 9, 30)}),
              [](PolicyView& v) {
                  v.area = 3;
                  v.field = FIELD_POWER;
                  v.field_up = true;
              }),
         PolicyAct::Rest, -1, -1, -1},
        {"no foe left: rest", view({me(5, 5), mate(1, 4, 4, 50)}), PolicyAct::Rest, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PolicyChoice got = battle_policy_choose(c.v);
        ASSERT_EQ(got.act, c.act);
        if (c.col >= 0) {
            EXPECT_EQ(got.col, c.col);
            EXPECT_EQ(got.row, c.row);
        }
        if (c.item >= 0) {
            EXPECT_EQ(got.item, c.item);
        }
    }
}

// The walks the policy chooses: onto a free cell within the turn's steps, from which a foe is in
// reach when one can be, else closer to the weakest.
TEST(BattlePolicy, WalksOnlyWithinItsStepsOntoFreeCells) {
    {
        const PolicyView v = view({me(5, 5), mate(1, 5, 6, 50), foe(6, 5, 8, 30)});
        const PolicyChoice c = battle_policy_choose(v);
        ASSERT_EQ(c.act, PolicyAct::Move);
        EXPECT_LE(chebyshev(c.col, c.row, 5, 8), 1) << c.col << "," << c.row;
        EXPECT_FALSE(c.col == 5 && c.row == 6);
        EXPECT_LE(std::abs(c.col - 5) + std::abs(c.row - 5), 3 + 2); // round the mate
        EXPECT_EQ(c.target, 6);
    }
    {
        const PolicyView v = view({me(5, 5), foe(6, 5, 0, 30), foe(7, 11, 5, 10)});
        const PolicyChoice c = battle_policy_choose(v);
        ASSERT_EQ(c.act, PolicyAct::Move);
        EXPECT_EQ(c.target, 7);
        EXPECT_EQ(c.col, 8); // three steps toward it
        EXPECT_EQ(c.row, 5);
    }
    {
        // Boxed in by his own side: nowhere to go.
        PolicyView v = view(
            {me(0, 5), mate(1, 1, 5, 50), mate(2, 0, 4, 50), mate(3, 0, 6, 50), foe(6, 11, 5, 10)});
        EXPECT_EQ(battle_policy_choose(v).act, PolicyAct::Rest);
    }
}

TEST(BattlePolicy, ADefeatOnPurposeWalksInAmongTheFoesAndNeverStrikes) {
    {
        // Two foes three cells off side by side, one far: the cell beside both, within the steps.
        const PolicyView v = view(
            {me(5, 5), foe(6, 8, 5, 50), foe(7, 8, 6, 50), foe(8, 0, 0, 50), mate(1, 4, 5, 50)});
        const PolicyChoice c = battle_policy_yield(v);
        ASSERT_EQ(c.act, PolicyAct::Move);
        EXPECT_LE(chebyshev(c.col, c.row, 8, 5), 1) << c.col << "," << c.row;
        EXPECT_LE(chebyshev(c.col, c.row, 8, 6), 1) << c.col << "," << c.row;
        EXPECT_LE(std::abs(c.col - 5) + std::abs(c.row - 5), 3);
    }
    {
        // Already beside a foe in reach of a blow: he stays and rests, he does not strike.
        const PolicyView v = view({me(5, 5), foe(6, 6, 5, 10)});
        EXPECT_EQ(battle_policy_choose(v).act, PolicyAct::Strike);
        EXPECT_EQ(battle_policy_yield(v).act, PolicyAct::Rest);
    }
    {
        // No steps left: a rest.
        PolicyView v = view({me(5, 5), foe(6, 9, 9, 50)});
        v.steps = 0;
        EXPECT_EQ(battle_policy_yield(v).act, PolicyAct::Rest);
    }
}

// ---- Whole fights ---------------------------------------------------------------------------

class PolicyFightTest : public BattleTest {
  protected:
    HarnessConfig harness_settings() const override {
        HarnessConfig c;
        c.tick_step_ms = 1000; // every wait ends at its first tick read
        c.budget_ms = 1ull << 50;
        c.budget_presents = 1ull << 40;
        return c;
    }
    bool with_victory_track() const override { return false; }
};

// A protagonist of attributes and skills 79 with the best build the rules allow (art 352 at level
// 100 with weapon 1464, five medicines 1253) and little inner power, fighting the trial as the
// roster stands after the open world's thirty nights, over fixed draws: the policy wins clearly
// more often than the computer (over draws 1-24, 18 against 6; over the twelve played here, 8
// against 5). Six draws were too few: a change in the order of the battle's draws alone turned
// them from 6 against 1 to 3 against 4.
TEST_F(PolicyFightTest, ThePolicyWinsTheTrialMoreOftenThanTheComputer) {
    PlayerRecord& p = player_record;
    for (auto& list : p.known)
        for (KnownEntry& k : list) k = {-1, 0, 0};
    for (s32& e : p.equip) e = -1;
    for (InventoryEntry& e : p.inventory) e = {-1, 0};
    const s32 attrs[] = {79, 79, 79, 79, 79};
    for (s32 i = 0; i < 5; ++i) p.attr[i] = attrs[i];
    for (s32& s : p.skill) s = 79;
    p.known[7][0] = {52, 100, 0};
    p.equip[0] = 1464 - EQUIP_BASE[0];
    inv_add(1464, 1);
    inv_add(1253, 5);
    hp_max_derive();
    p.hp = p.hp_max;
    p.mp = p.mp_max = 300;
    const BalanceSnapshot start = balance_snapshot();
    constexpr s32 DRAWS = 12, NIGHTS = 30;
    const BalanceTally policy =
        balance_run(start, BalanceEnding::Route1Trial, BalancePlayer::Policy, DRAWS, 1, NIGHTS);
    const BalanceTally computer =
        balance_run(start, BalanceEnding::Route1Trial, BalancePlayer::Computer, DRAWS, 1, NIGHTS);
    RecordProperty("policy_wins", policy.wins);
    RecordProperty("computer_wins", computer.wins);
    EXPECT_GE(policy.wins, computer.wins + DRAWS / 4)
        << "policy " << policy.wins << ", computer " << computer.wins << " of " << DRAWS;
}

} // namespace
