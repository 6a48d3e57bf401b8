// The draws of the battle's set-up and of a blow, in their order and number, scripted through the
// random source's sites: where an own fighter's cell lands, who a stunning strike stuns and when a
// hit on the protagonist draws for poison.
#include "battle/battle_attack.h"
#include "battle/battle_run.h"
#include "battle/battle_setup.h"
#include "data/battle_tables.h"
#include "tests/battle/blow_fixture.h"
#include "tests/support/fakes.h"

#include <array>
#include <deque>
#include <vector>

namespace {

constexpr s32 E = 3; // the encounter the set-up rows write their line-ups into
constexpr s32 ART = 300;
constexpr std::array<s32, 2> NO_CELL{-1, -1};

std::deque<s32> scripted;
size_t taken = 0;

// The next scripted answer; past the script, the highest value (it ends every loop of draws: a row,
// a column that is free, no stun and no poison), counted all the same.
s32 scripted_draw(s32 n) {
    ++taken;
    if (scripted.empty()) return n - 1;
    const s32 v = scripted.front();
    scripted.pop_front();
    return v;
}

class BattleDraws : public BlowTest {
  protected:
    // The own side of encounter E: fighters 0 and (when `second`) 1, each on its given cell or,
    // with column -1, on a drawn one (its row kept when it is given); no opponent.
    static void line_up(std::array<s32, 2> first, std::array<s32, 2> second, bool with_second) {
        EncounterRecord& e = encounters[E];
        for (s32 i = 0; i < ENCOUNTER_FIGHTERS; ++i) e.fighter[i] = e.col[i] = e.row[i] = -1;
        e.fighter[0] = 0;
        e.col[0] = first[0];
        e.row[0] = first[1];
        if (with_second) {
            e.fighter[1] = 1;
            e.col[1] = second[0];
            e.row[1] = second[1];
        }
        battle_words.battle_encounter = E;
    }
    // The protagonist's stunning strike (known list 3, technique 4) on two fighters side by side.
    static void stunning_strike() {
        put_protagonist(5, 8, 3, 99, 1, 3, 90, 0);
        player_record.known[10][0] = {4, 0, 0};
        put_fighter(6, 4, 7, 20, ART, 0, 5000, 40);
        put_fighter(7, 6, 7, 21, ART, 0, 5000, 40);
        make_art(ART, 0, 1, 10, 0);
        mark(4, 7, 1);
        mark(6, 7, 1);
    }
    // A blow of an opponent whose art poisons with `chance` in 20 on the protagonist, who knows no
    // reaction.
    static void hit_on_protagonist(s32 chance) {
        put_protagonist(5, 8, 2, 99, 0, 1, 10, 0);
        put_fighter(6, 5, 7, 20, ART, 99, 5000, 40);
        make_art(ART, 0, 1, 10, 0).poison_chance = chance;
        mark(5, 8, 1);
    }
};

TEST_F(BattleDraws, SetUpAndBlowDrawInTheirOrderAndNumber) {
    struct Row {
        const char* what;
        void (*play)();
        std::vector<s32> draws;
        size_t taken;
        std::array<s32, 2> cell0, cell1; // the set-up: fighters 0 and 1 (NO_CELL: not a set-up)
        std::vector<s32> stunned;        // the blow: the stun counters of slots 6 and 7
        s32 poison;                      // the protagonist's poison after a blow
    };
    const Row rows[] = {
        {"the column, then the row: two draws",
         [] {
             line_up({-1, -1}, NO_CELL, false);
             battle_setup();
         },
         {3, 7, 2},
         2,
         {3, 7},
         NO_CELL,
         {},
         0},
        {"rows on the opponents' side are drawn again, the column stays",
         [] {
             line_up({-1, -1}, NO_CELL, false);
             battle_setup();
         },
         {4, 0, 5, 9},
         4,
         {4, 9},
         NO_CELL,
         {},
         0},
        {"a row the record holds on the own side is kept: the column alone",
         [] {
             line_up({-1, 8}, NO_CELL, false);
             battle_setup();
         },
         {6},
         1,
         {6, 8},
         NO_CELL,
         {},
         0},
        {"a cut corner: the column alone is drawn again",
         [] {
             line_up({-1, -1}, NO_CELL, false);
             battle_setup();
         },
         {1, 11, 2, 5},
         4,
         {5, 11},
         NO_CELL,
         {},
         0},
        {"a cell another own fighter holds: the column alone is drawn again",
         [] {
             line_up({3, 7}, {-1, -1}, true);
             battle_setup();
         },
         {3, 7, 4},
         3,
         {3, 7},
         {4, 7},
         {},
         0},
        {"stunning strike: the first target draws too, and is stunned whatever it draws",
         [] {
             stunning_strike();
             battle_damage(0);
         },
         {1, 0, 1},
         3,
         NO_CELL,
         NO_CELL,
         {2, 2},
         0},
        {"stunning strike: a second target stunned only by a draw of 1",
         [] {
             stunning_strike();
             battle_damage(0);
         },
         {1, 1, 0},
         3,
         NO_CELL,
         NO_CELL,
         {2, 0},
         0},
        {"a hit on the protagonist draws for poison without any chance",
         [] {
             hit_on_protagonist(0);
             battle_damage(6);
         },
         {0},
         1,
         NO_CELL,
         NO_CELL,
         {0, 0},
         0},
        {"a hit on the protagonist poisons below the chance",
         [] {
             hit_on_protagonist(3);
             battle_damage(6);
         },
         {2},
         1,
         NO_CELL,
         NO_CELL,
         {0, 0},
         15},
        {"a hit on the protagonist at the chance does not poison",
         [] {
             hit_on_protagonist(3);
             battle_damage(6);
         },
         {3},
         1,
         NO_CELL,
         NO_CELL,
         {0, 0},
         0},
    };
    pin_draws(BATTLE_SETUP_DRAW, scripted_draw);
    pin_draws(BATTLE_BLOW_DRAW, scripted_draw);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        reset_battle();
        scripted.assign(r.draws.begin(), r.draws.end());
        taken = 0;
        r.play();
        EXPECT_EQ(taken, r.taken);
        if (r.cell0 != NO_CELL) {
            EXPECT_EQ((std::array<s32, 2>{encounters[E].col[0], encounters[E].row[0]}), r.cell0);
            EXPECT_EQ((std::array<s32, 2>{encounters[E].col[1], encounters[E].row[1]}), r.cell1);
            continue;
        }
        EXPECT_EQ((std::vector<s32>{battle_words.battle_slots[6].stunned,
                                    battle_words.battle_slots[7].stunned}),
                  r.stunned);
        EXPECT_EQ(player_record.poison, r.poison);
    }
}

} // namespace
