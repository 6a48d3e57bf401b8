// Blows and damage: the damage chain for computer and protagonist attackers, the reactions with
// scripted draws, the paid strike, whole blows (targets, experience, double strike, throwing
// weapons, casualties), the value changers and rest.
#include "battle/battle_attack.h"
#include "battle/battle_run.h"
#include "data/item_tables.h"
#include "engine/anim.h"
#include "game/inventory.h"
#include "tests/battle/blow_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Art row that the tests rewrite with make_art for the fighters other than the protagonist.
// Several tests give it to the target without calling make_art, since only the target's defence
// enters the expected damage.
constexpr s32 ATTACKER_ART = 300;

// Adds nothing to the fixture; it only gives the tests their suite name. The usual pattern is to
// place the fighters, mark the cells the blow covers, run battle_damage for the bare damage step
// or battle_attack for a whole blow, then read the damage as the drop from the target's starting
// hp.
class BattleAttackTest : public BlowTest {};

// The expected values follow base x (10 + factor) / 3. Defence 50 gives 90 x 9 / 3 = 270, defence
// 9 gives 90 x 12 / 3 = 360 and defence 400 gives 90 x 3 / 3 = 90. Distances 1 and 2 take the full
// value, 3 takes half and 4 a third.
TEST_F(BattleAttackTest, ComputerBlowFollowsDistanceLevelAndDefence) {
    struct Case {
        const char* what;
        // The mark is the distance from the attacker and also decides the target's row. A cost of
        // 4 takes 40 mp at level 99, so 100 becomes 60.
        s32 level, power, defence, mark, mp, cost;
        s32 want_dmg, want_mp;
    };
    // Power 90 at level 99 is a base of 90; defence 30..49 is factor 0, so 90 x 10 / 3 = 300.
    for (const Case& c : std::vector<Case>{
             {"distance 1", 99, 90, 40, 1, 100, 0, 300, 100},
             {"distance 2", 99, 90, 40, 2, 100, 0, 300, 100},
             {"distance 3 halves", 99, 90, 40, 3, 100, 0, 150, 100},
             {"distance 4 thirds", 99, 90, 40, 4, 100, 0, 100, 100},
             {"level 100 is 120 %", 100, 90, 40, 1, 100, 0, 360, 100},
             {"level 19 is 20 %", 19, 90, 40, 1, 100, 0, 60, 100},
             {"defence 50 is factor -1", 99, 90, 50, 1, 100, 0, 270, 100},
             {"defence 9 is factor +2", 99, 90, 9, 1, 100, 0, 360, 100},
             {"defence 400 is factor -7", 99, 90, 400, 1, 100, 0, 90, 100},
             {"pays its cost", 99, 90, 40, 1, 100, 4, 300, 60},
             {"no mp still full power", 99, 90, 40, 1, 0, 4, 300, 0},
         }) {
        reset_battle();
        make_art(ATTACKER_ART, 1, 5, c.power, c.cost);
        put_fighter(6, 5, 2, 20, ATTACKER_ART, c.level, 500, 0);
        battle_words.battle_slots[6].mp = c.mp;
        put_fighter(1, 5, 2 + c.mark, 21, ATTACKER_ART, 0, 5000, c.defence);
        // The mark has to lie on the target's own cell, because the blow finds its targets through
        // the marked cells. The value stored there, not only the position, carries the distance
        // that weakens the blow.
        mark(5, 2 + c.mark, c.mark);
        battle_damage(6);
        EXPECT_EQ(5000 - battle_words.battle_slots[1].hp, c.want_dmg) << c.what;
        EXPECT_EQ(battle_words.battle_slots[6].mp, c.want_mp) << c.what;
    }
}

// Both fighters have the same level, art and defence, so the direction of the blow is the only
// thing that can make the two results differ.
TEST_F(BattleAttackTest, GuardFieldLowersTheOpponentsFactorOnly) {
    make_art(ATTACKER_ART, 0, 1, 90, 0);
    battle_words.field_kind = FIELD_GUARD;
    battle_words.field_turns = 1;
    battle_words.field_bonus = 3;
    put_fighter(6, 5, 5, 20, ATTACKER_ART, 99, 5000, 40);
    put_fighter(1, 5, 6, 21, ATTACKER_ART, 99, 5000, 40);
    mark(5, 6, 1);
    battle_damage(6);
    EXPECT_EQ(5000 - battle_words.battle_slots[1].hp, 210); // factor 0 - 3: 90 x 7 / 3

    // battle_damage leaves the marks standing, so the first blow's mark would still lie on the new
    // attacker's own cell. -1 means an unmarked cell; 0 would not clear it.
    for (auto& row : battle_words.battle_marks) std::fill(std::begin(row), std::end(row), -1);
    mark(5, 5, 1);
    battle_damage(1); // an own-side blow keeps its factor
    EXPECT_EQ(5000 - battle_words.battle_slots[6].hp, 300);
}

// The protagonist strikes one opponent with defence 40 (factor 0): power 90 at level 99.
TEST_F(BattleAttackTest, ProtagonistBlowAddsEquipmentBonusesAndPaysMp) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        // The starting values are 500 mp and 1000 hp. An art of cost 4 at level 99 takes 40 mp,
        // which is why 460 is the normal result.
        s32 want_dmg, want_mp, want_hp;
    };
    // Puts the protagonist on the first art of another list and equips a weapon. The list 2 art
    // set up by put_protagonist is copied over the new one, so the base damage stays 300 and any
    // difference comes from the weapon. It must therefore run after put_protagonist.
    const auto weapon = [](s32 list, s32 offset, s32 power) {
        battle_words.art_list = list;
        player_record.known[list][0] = {ART_FIRST_ID, 99, 0};
        // The slot's art has to be set before the copy below, which uses it as the destination
        // index.
        battle_words.battle_slots[0].art = art_index(list, ART_FIRST_ID);
        arts_table[battle_words.battle_slots[0].art] = arts_table[art_index(2, ART_FIRST_ID)];
        player_record.equip[0] = offset;
        equip_table[offset].power = power;
        equip_table[offset].poison_dealt = 0;
    };
    // With 30 mp for a 40 mp art the protagonist spends everything and hits for 210 instead of
    // 300, while a computer fighter without mp keeps its full power. Weapon power joins the art's
    // power before the factor: (90 + 10) x 10 / 3 = 333.
    for (const Case& c : std::vector<Case>{
             {"plain", [] {}, 300, 460, 1000},
             {"30 mp for a 40-mp art", [] { player_record.mp = 30; }, 210, 0, 1000},
             {"strike bonus from terms, levels and tiers",
              [] {
                  // The terms below add up to 10 + 4 + 1 + 4 + 1 = 20, and 90 x (10 + 20) / 3
                  // gives the expected 900.
                  PlayerRecord& p = player_record;
                  arts_table[battle_words.battle_slots[0].art].bonus[0] = {
                      3, 10};                                         // skill 3 x 10 / 100
                  p.skill[3] = 100;                                   // 10
                  p.known[0][0] = {ART_FIRST_ID, 50, 0};              // levels 100 / 25: 4
                  p.known[0][1] = {ART_FIRST_ID + 1, 50, 0};
                  p.known[0][2] = {7, 100, 0}; // not an art: not counted
                  p.attr[2] = 50;              // attribute tier 1
                  p.combat_level = 91;         // combat tier 4
                  p.art_variety = 31;          // variety tier 1
              },
              900, 460, 1000},
             {"weapon power", [&] { weapon(5, 3, 10); }, 333, 460, 1000},
             {"weapon power with skill 17",
              [&] {
                  weapon(5, 3, 10);
                  // Skill 17 at 100 makes the weapon's 10 count as 15, so the result is 105 x 10 /
                  // 3 = 350.
                  player_record.skill[17] = 100;
              },
              350, 460, 1000},
             {"weapon of another family adds nothing", [&] { weapon(2, 3, 10); }, 300, 460, 1000},
             {"power field",
              [] {
                  // The field's bonus is added to the power like a weapon's: 100 x 10 / 3 = 333.
                  // The field also needs turns left, so both fields are set.
                  battle_words.field_kind = FIELD_POWER;
                  battle_words.field_turns = 2;
                  battle_words.field_bonus = 10;
              },
              333, 460, 1000},
             {"strike-all field replaces the power",
              [] {
                  // The bonus of 30 stands in for the art's 90 here instead of being added to it:
                  // 30 x 10 / 3 = 100. The mp cost of the art is still paid.
                  battle_words.field_kind = FIELD_STRIKE_ALL;
                  battle_words.field_turns = 1;
                  battle_words.field_bonus = 30;
              },
              100, 460, 1000},
             {"technique 5 of list 9",
              [] {
                  // The technique is stored as id 5 in entry 4 of the list. It brings the blow
                  // down to two thirds, 200 instead of 300.
                  player_record.known[9][4] = {5, 0, 0};
              },
              200, 460, 1000},
             {"draining weapon",
              [&] {
                  // Power 0 keeps the damage at 300, so the hp gained can be read directly: 500 +
                  // 300 = 800.
                  weapon(5, 47, 0);
                  player_record.hp = 500;
              },
              300, 460, 800},
             {"double strike halves the cost", [] { battle_words.double_strike = 6; }, 300, 480,
              1000},
         }) {
        reset_battle();
        put_protagonist(5, 8, 2, 99, 0, 1, 90, 4);
        put_fighter(6, 5, 7, 20, ATTACKER_ART, 0, 5000, 40);
        mark(5, 7, 1);
        // Runs after the fighters are placed, because the setups overwrite the record, slot and
        // art values written by put_protagonist.
        c.setup();
        battle_damage(0);
        EXPECT_EQ(5000 - battle_words.battle_slots[6].hp, c.want_dmg) << c.what;
        EXPECT_EQ(player_record.mp, c.want_mp) << c.what;
        EXPECT_EQ(player_record.hp, c.want_hp) << c.what;
    }
}

// All cases use the same draw, one that lets the reaction happen, so where REACT_NONE is expected
// the mp alone is the reason. Guarding costs a fifth of the damage: 200 costs 40, which 50 mp can
// pay, while 300 costs 60, which it can't. Having exactly the cost is not enough for a guard, but
// exactly 50 mp is the stated need of a dodge.
TEST_F(BattleAttackTest, ReactionsToABlowOnTheProtagonist) {
    struct Case {
        const char* what;
        s32 technique, power, mp;
        // want_value is battle_reaction_value. For a counter it holds the attacker's hp from
        // before the counter took effect, 5000, although the slot already stands at 4700.
        s32 want_reaction, want_hp, want_mp, want_attacker_hp, want_value;
    };
    // The protagonist's defence is 0 (factor +2): power p at level 99 hits for 4 p.
    for (const Case& c : std::vector<Case>{
             {"guard takes mp instead", 1, 50, 50, REACT_GUARD, 1000, 10, 5000, 0},
             {"guard against 300 with 50 mp fails", 1, 75, 50, REACT_NONE, 700, 50, 5000, 0},
             {"guard fails when its cost equals the mp", 1, 50, 40, REACT_NONE, 800, 40, 5000, 0},
             {"dodge", 2, 75, 100, REACT_DODGE, 1000, 50, 5000, 0},
             {"counter", 3, 75, 100, REACT_COUNTER, 1000, 50, 4700, 5000},
             {"dodge needs 50 mp", 2, 75, 49, REACT_NONE, 700, 49, 5000, 0},
         }) {
        reset_battle();
        put_protagonist(5, 8, 2, 99, 0, 1, 90, 0);
        make_art(ATTACKER_ART, 0, 1, c.power, 0);
        put_fighter(6, 5, 7, 20, ATTACKER_ART, 99, 5000, 40);
        // Entry 3 is an arbitrary place in list 10; the technique's id selects the reaction.
        player_record.known[10][3] = {c.technique, 0, 0};
        player_record.mp = c.mp;
        mark(5, 8, 1);
        // Each pair is the range of a draw and the value it must return, so here a draw out of 5
        // yields 1. Seeding it removes chance from the reaction.
        seed_draws({{5, 1}});
        battle_damage(6);
        EXPECT_EQ(battle_words.battle_reaction, c.want_reaction) << c.what;
        EXPECT_EQ(player_record.hp, c.want_hp) << c.what;
        EXPECT_EQ(player_record.mp, c.want_mp) << c.what;
        EXPECT_EQ(battle_words.battle_slots[6].hp, c.want_attacker_hp) << c.what;
        EXPECT_EQ(battle_words.battle_reaction_value, c.want_value) << c.what;
        // A hit that lands costs stamina by the whole damage / 5.
        EXPECT_EQ(player_record.stamina, 1000 - (1000 - c.want_hp) / 5) << c.what;
    }
}

TEST_F(BattleAttackTest, ProtagonistReactionsPowerAndStun) {
    // Power strike: square art, hp at most half, 50 mp; double damage and 50 mp.
    put_protagonist(5, 8, 2, 99, 0, 1, 90, 0);
    put_fighter(6, 5, 7, 20, ATTACKER_ART, 0, 5000, 40);
    mark(5, 7, 1);
    // Technique 0 is a real id. An unused entry has id -1, so a zeroed record is not an empty one.
    player_record.known[10][0] = {0, 0, 0};
    // Half of 1000 is the highest hp that still allows the power strike.
    player_record.hp = 500;
    seed_draws({{5, 1}});
    battle_damage(0);
    EXPECT_EQ(battle_words.battle_reaction, REACT_POWER);
    EXPECT_EQ(5000 - battle_words.battle_slots[6].hp, 600);
    // The art itself costs nothing here, so the 50 mp missing from 500 are the price of the
    // reaction alone.
    EXPECT_EQ(player_record.mp, 450);

    // Stunning strike: list 3; the first target is always stunned 2 more turns.
    reset_battle();
    put_protagonist(5, 8, 3, 99, 1, 3, 90, 0);
    put_fighter(6, 5, 7, 20, ATTACKER_ART, 0, 5000, 40);
    mark(5, 7, 1);
    // Starting from 1 shows that the strike adds to a running stun instead of replacing it: 1 + 2
    // = 3. The old value 1 is kept in battle_reaction_value.
    battle_words.battle_slots[6].stunned = 1;
    player_record.known[10][0] = {4, 0, 0};
    seed_draws({{5, 1}});
    battle_damage(0);
    EXPECT_EQ(battle_words.battle_reaction, REACT_STUN);
    EXPECT_EQ(battle_words.battle_reaction_value, 1);
    EXPECT_EQ(battle_words.battle_slots[6].stunned, 3);
    EXPECT_EQ(5000 - battle_words.battle_slots[6].hp, 300);
}

// A paid strike takes 2000 money and adds 40 to the power. The first two blows are paid, 5000 to
// 3000 to 1000, and the third can't be. The count stops at 10, so the second paid blow neither
// raises it nor adds the title again.
TEST_F(BattleAttackTest, PaidStrikeCountsToTenAndGivesTheTitleOnce) {
    put_protagonist(5, 8, 8, 99, 0, 1, 90, 0);
    put_fighter(6, 5, 7, 20, ATTACKER_ART, 0, 50000, 40);
    mark(5, 7, 1);
    PlayerRecord& p = player_record;
    // For k in equip[2], the item is 1550 + k and its row in equip_table is 150 + k. This is why
    // row 150 is prepared below.
    p.equip[2] = 0; // item 1550
    equip_table[150].power = 10;
    equip_table[150].poison_dealt = 0;
    p.skill[8] = 100;
    p.money = 5000;
    p.paid_strike_count = 9;
    battle_damage(0);
    EXPECT_EQ(p.paid_strike_count, 10);
    EXPECT_EQ(p.money, 3000);
    EXPECT_EQ(50000 - battle_words.battle_slots[6].hp, 466); // (90 + 10 + 40) x 10 / 3
    EXPECT_TRUE(title_has(62));

    battle_damage(0);
    battle_damage(0); // money 1000: no paid strike
    EXPECT_EQ(p.paid_strike_count, 10);
    EXPECT_EQ(p.money, 1000);
    EXPECT_EQ(std::count(std::begin(p.titles), std::end(p.titles), 62), 1);
    // The last blow lacks only the paid 40: (90 + 10) x 10 / 3 = 333.
    EXPECT_EQ(50000 - battle_words.battle_slots[6].hp, 466 + 466 + 333);
}

// Covers the two ways a marked cell can yield no target, being empty or holding a fighter of the
// same side. The only opponent stands on an unmarked cell, so even the mp cost of 40 must not be
// taken.
TEST_F(BattleAttackTest, BlowWithoutTargetCostsAndGivesNothing) {
    put_protagonist(5, 8, 2, 99, 0, 1, 90, 4);
    put_fighter(6, 5, 7, 20, ATTACKER_ART, 0, 5000, 40);
    put_fighter(1, 4, 8, 21, ATTACKER_ART, 0, 5000, 40);
    mark(6, 7, 1); // an empty cell
    mark(4, 8, 1); // an own-side fighter
    battle_attack(0);
    EXPECT_EQ(player_record.mp, 500);
    EXPECT_EQ(player_record.known[2][0].exp, 0);
    EXPECT_EQ(player_record.combat_exp, 0);
    EXPECT_EQ(player_record.art_points, 0);
    EXPECT_EQ(battle_words.battle_slots[6].hp, 5000);
    EXPECT_EQ(battle_words.battle_slots[1].hp, 5000);
}

// The two opponents differ in hp so that one falls in the first pass and the other takes both. The
// second pass must skip the fallen one.
TEST_F(BattleAttackTest, DoubleStrikeHitsSurvivorsAtHalfCost) {
    ArtEntry& art = put_protagonist(5, 8, 2, 99, 0, 1, 90, 4);
    art.difficulty = 5;
    // Skill 2 belongs to the list the art comes from, and its value 3 enters the experience for
    // each pass: 3 + 40 = 43.
    player_record.skill[2] = 3;
    put_fighter(6, 5, 7, 20, ATTACKER_ART, 0, 100, 40);
    put_fighter(7, 6, 8, 21, ATTACKER_ART, 0, 1000, 40);
    // The roster holds hp separately from the battle slot. It starts equal to the slot here, and
    // the blow must bring both to 400.
    roster[21].hp = 1000;
    mark(5, 7, 1);
    mark(6, 8, 1);
    battle_words.double_strike = 6;
    battle_attack(0);

    EXPECT_EQ(battle_words.battle_slots[6].character, -1); // fell in the first pass
    // Marks are indexed by row first and column second, the reverse of the argument order of mark.
    // The cell of a fallen fighter is unmarked again.
    EXPECT_EQ(battle_words.battle_marks[7][5], -1);
    EXPECT_EQ(roster[20].hp, 0);
    EXPECT_EQ(battle_words.battle_slots[7].hp, 400); // two hits of 300
    EXPECT_EQ(roster[21].hp, 400);
    // The normal cost of 40 is halved for each pass, so two passes cost as much as one ordinary
    // blow.
    EXPECT_EQ(player_record.mp, 460); // 20 a pass
    // Each pass: skill 2 + (25 - 5) x 2 = 43 experience for the art, 10 for skill and combat.
    EXPECT_EQ(player_record.known[2][0].exp, 2 * 43);
    EXPECT_EQ(player_record.known[2][0].level, 99);
    EXPECT_EQ(player_record.art_use_count[battle_words.battle_slots[0].art], 2);
    EXPECT_EQ(player_record.art_points, 8);
}

// Three blows in sequence follow the weapon from a replacement found in the inventory, to a
// bare-handed art, to the fallback art. The target's 50000 hp and its single mark last through all
// of them.
TEST_F(BattleAttackTest, ThrowingWeaponsAreUsedUpOnePerBlow) {
    put_protagonist(5, 8, 8, 99, 0, 1, 90, 0);
    put_fighter(6, 5, 7, 20, ATTACKER_ART, 0, 50000, 40);
    PlayerRecord& p = player_record;
    // Clears whatever the inventory held, so that the two items added next are the only throwing
    // weapons the search can find.
    for (InventoryEntry& e : p.inventory) e = {-1, 0};
    inv_add(1555, 1);
    inv_add(1560, 1);
    p.equip[2] = 5;
    // Without power or poison the weapons leave the damage at the art's own 300, which makes the
    // number of passes readable from the hp.
    for (s32 k : {151, 155, 160}) equip_table[k].power = equip_table[k].poison_dealt = 0;
    mark(5, 7, 1);
    battle_attack(0);
    EXPECT_FALSE(inv_has(1555));
    EXPECT_EQ(p.equip[2], 10); // the next throwing weapon of the inventory

    // The last one is thrown in the first pass of a double strike: no second pass follows, and
    // the best bare-handed art takes over with the even animation of its level's pair.
    p.known[3][2] = {51, 45, 0};
    make_art(art_index(3, 51), 0, 1, 10, 0).anim[2] = 77;
    battle_words.double_strike = 6;
    // The target was already hit once, so the damage is measured from here.
    const s32 hp = battle_words.battle_slots[6].hp;
    battle_attack(0);
    EXPECT_FALSE(inv_has(1560));
    EXPECT_EQ(p.equip[2], -1);
    // A single hit of 300 shows that the second pass was dropped; two would have taken 600.
    EXPECT_EQ(hp - battle_words.battle_slots[6].hp, 300);
    EXPECT_EQ(battle_words.art_list, 3);
    EXPECT_EQ(battle_words.art_entry, 2);
    EXPECT_EQ(battle_words.battle_slots[0].art, art_index(3, 51));
    EXPECT_EQ(battle_words.battle_slots[0].art_level, 45);
    EXPECT_EQ(battle_words.battle_slots[0].anim, 77);
    // The animation track has to follow the slot's new animation, or the protagonist would still
    // be drawn with the throwing art.
    EXPECT_EQ(anim_track_anim[0], 77);

    // Without any bare-handed art the protagonist fights with the fallback art.
    inv_add(1551, 1);
    p.equip[2] = 1;
    // Removes the art used as the replacement above, leaving no bare-handed art to fall back on.
    p.known[3][2] = {-1, 0, 0};
    // The previous blow moved the protagonist to list 3, so list, entry and slot art are set back
    // together to the throwing art.
    battle_words.art_list = 8;
    battle_words.art_entry = 0;
    battle_words.battle_slots[0].art = art_index(8, ART_FIRST_ID);
    battle_attack(0);
    EXPECT_EQ(p.equip[2], -1);
    EXPECT_EQ(battle_words.battle_slots[0].art, BATTLE_BARE_ART);
    EXPECT_EQ(battle_words.battle_slots[0].art_level, 0);
    // The fallback art has no entry among the known arts, so code that asks for the current entry
    // must expect null.
    EXPECT_EQ(battle_protagonist_known(), nullptr);
}

// The offset from attacker to target decides the facing: a higher column gives FACE_COL11, a lower
// one FACE_COL0, a higher row FACE_ROW11 and a lower one FACE_ROW0. The same must hold for areas
// 0, 1 and 2.
TEST_F(BattleAttackTest, BlowTurnsTheAttackerTowardItsTarget) {
    struct Case {
        s32 area, dcol, drow, want;
    };
    for (const Case& c : std::vector<Case>{
             {0, 1, 0, FACE_COL11},
             {0, -1, 0, FACE_COL0},
             {0, 0, 1, FACE_ROW11},
             {0, 0, -1, FACE_ROW0},
             {1, 2, 0, FACE_COL11},
             {1, -2, 0, FACE_COL0},
             {2, 0, 3, FACE_ROW11},
             {2, 0, -1, FACE_ROW0},
         }) {
        reset_battle();
        make_art(ATTACKER_ART, c.area, 3, 10, 0);
        put_fighter(6, 5, 5, 20, ATTACKER_ART, 50, 5000, 40);
        put_fighter(1, 5 + c.dcol, 5 + c.drow, 21, ATTACKER_ART, 0, 5000, 40);
        battle_words.battle_slots[6].facing = 0;
        // The attacker's first hit point is set to the target's position before the blow, and must
        // still hold it afterwards.
        battle_words.battle_slots[6].hit_x[0] = battle_words.battle_slots[1].x;
        battle_words.battle_slots[6].hit_y[0] = battle_words.battle_slots[1].y;
        // The distance is the larger of the two offsets. As one of them is 0 in each case, it
        // equals the number of cells: 3 for the offset 0, 3.
        mark(5 + c.dcol, 5 + c.drow, std::max(std::abs(c.dcol), std::abs(c.drow)));
        battle_attack(6);
        EXPECT_EQ(battle_words.battle_slots[6].facing, c.want)
            << "area " << c.area << " toward " << c.dcol << ", " << c.drow;
        EXPECT_LT(battle_words.battle_slots[1].hp, 5000);
        EXPECT_EQ(battle_words.battle_slots[6].hit_x[0],
                  battle_words.battle_slots[1].x); // the target's point
    }
}

// Poison is added in steps of five and held between 0 and 100: 7 gives 35, 90 + 15 stops at 100,
// and 10 - 25 stops at 0.
TEST_F(BattleAttackTest, ValueChangersClamp) {
    put_protagonist(5, 8, 2, 99, 0, 1, 90, 0);
    put_fighter(3, 6, 8, 21, ATTACKER_ART, 0, 100, 40);
    struct Case {
        s32 start, n, want;
    };
    // Slot 0 keeps its values in the player record and slot 3 in its battle slot, so both storage
    // paths need the same limits.
    for (s32 slot : {0, 3}) {
        for (const Case& c : std::vector<Case>{{0, 7, 35}, {90, 3, 100}, {10, -5, 0}, {0, 0, 0}}) {
            (slot == 0 ? player_record.poison : battle_words.battle_slots[3].poison) = c.start;
            battle_poison_add(slot, c.n);
            EXPECT_EQ(battle_poison(slot), c.want) << slot << ": " << c.start << " + " << c.n;
        }
        battle_hp_add(slot, 1'000'000);
        EXPECT_EQ(battle_hp(slot), battle_hp_max(slot));
        // The amount lies near the lower end of a 32-bit integer, but the sum with the current hp
        // still fits, so the result is clamped to 0 and does not wrap.
        battle_hp_add(slot, -2'000'000'000);
        EXPECT_EQ(battle_hp(slot), 0);
    }
    // An empty slot changes nothing.
    battle_words.battle_slots[4].hp = 5;
    battle_hp_add(4, 10);
    battle_poison_add(4, 10);
    EXPECT_EQ(battle_words.battle_slots[4].hp, 5);
    EXPECT_EQ(battle_words.battle_slots[4].poison, 0);
}

// Filling mp past the maximum draws a number out of 10. A 7 raises the maximum by one and a 6 does
// not, while a maximum of 1000 stays even with a 9. The mp then ends at the new maximum, 101 in
// the first case.
TEST_F(BattleAttackTest, MpPastItsMaximumSometimesRaisesIt) {
    struct Case {
        s32 max, draw, want_max;
    };
    for (const Case& c : std::vector<Case>{{100, 7, 101}, {100, 6, 100}, {1000, 9, 1000}}) {
        put_protagonist(5, 8, 2, 99, 0, 1, 90, 0);
        player_record.mp = 90;
        player_record.mp_max = c.max;
        seed_draws({{10, c.draw}});
        battle_mp_add(0, 5000);
        EXPECT_EQ(player_record.mp_max, c.want_max) << c.max << " draw " << c.draw;
        EXPECT_EQ(player_record.mp, c.want_max);
    }
    battle_mp_add(0, -1'000'000);
    EXPECT_EQ(player_record.mp, 0);
}

TEST_F(BattleAttackTest, RestForBothKinds) {
    put_protagonist(5, 8, 2, 99, 0, 1, 90, 0);
    PlayerRecord& p = player_record;
    p.skill[21] = 100; // counts 50 + 50 in both sums
    p.skill[14] = 50;
    p.skill[0] = 20;
    p.hp = 100;
    p.mp = 100;
    // The order of the pairs matters: the first draw goes into the hp gain, 10 + 2 = 12, and the
    // second into the mp gain. The results are 100 + 150 = 250 hp and 100 + 120 = 220 mp.
    seed_draws({{5, 2}, {5, 3}});
    battle_rest(0);
    EXPECT_EQ(p.hp, 100 + 12 * 125 / 10);
    EXPECT_EQ(p.mp, 100 + (3 + 11 + 10) * 500 / 100);

    p.poison = 1; // poisoned: no rest
    battle_rest(0);
    // Still the 250 hp reached by the first rest; a poison of 1 is enough to prevent any gain.
    EXPECT_EQ(p.hp, 250);

    put_fighter(7, 3, 3, 20, ATTACKER_ART, 0, 1000, 0);
    battle_words.battle_slots[7].rank = 5;
    battle_words.battle_slots[7].hp = 100;
    battle_words.battle_slots[7].mp = 10;
    // A fighter other than the protagonist needs one draw, for hp only: (10 + 4) x 50 / 10 = 70,
    // with 50 coming from rank 5. The mp gain of 10 involves no chance.
    seed_draws({{5, 4}});
    battle_rest(7);
    EXPECT_EQ(battle_words.battle_slots[7].hp, 100 + 14 * 50 / 10);
    EXPECT_EQ(battle_words.battle_slots[7].mp, 20); // mp max x rank x 10 / 500
}

// Art numbers past either end of the table act as an empty art, and slot numbers outside the
// battle read as 0 and change nothing.
TEST_F(BattleAttackTest, OutOfRangeArtsAndSlotsReadNothing) {
    put_protagonist(5, 8, 2, 99, 0, 1, 90, 4);
    put_fighter(6, 5, 7, 20, 9999, 99, 5000, 40);
    put_fighter(1, 5, 6, 21, -5, 99, 5000, 40);
    mark(5, 6, 1);
    battle_damage(6); // the empty art: no power, no cost
    EXPECT_EQ(battle_words.battle_slots[1].hp, 5000);
    EXPECT_EQ(battle_art_cost(6), 0);
    EXPECT_EQ(battle_hp(12), 0);
    EXPECT_EQ(battle_hp(-1), 0);
    // These two calls have no result to check; the point is that they return without touching a
    // slot.
    battle_hp_add(12, 5);
    battle_rest(-3);

    // A stale art pair: no experience written through it, no art use counted outside the table.
    battle_words.art_entry = 250;
    battle_words.battle_slots[0].art = -1;
    for (auto& row : battle_words.battle_marks) std::fill(std::begin(row), std::end(row), -1);
    mark(5, 7, 1);
    battle_attack(0);
    EXPECT_EQ(player_record.known[2][0].exp, 0);
    EXPECT_EQ(player_record.art_points, 0);
    // Combat experience does not depend on the art, so the blow still earns its usual 10.
    EXPECT_EQ(player_record.combat_exp, 10);
}

} // namespace
