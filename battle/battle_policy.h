// The protagonist's fight policy: one decision for his turn, made from what a player sees of the
// battle (where each fighter stands and on which side, each fighter's hp gauge, his own hp and mp
// panels, how far he may still walk, the reach and shape of his art, the medicines in his bag).
//
// The decision, in this order:
// - a medicine that heals when his hp is at `heal_below` percent or lower (the one that heals
// most);
// - when his mp no longer pays for one use of the art (a blow short of it strikes weaker): a rest,
//   which restores it, or while he is poisoned (a rest restores nothing then) a medicine that
//   restores it;
// - a field-effect art when its field helps (the healing one when his side is hurt, the cure when
//   he is poisoned, the others while no field is up);
// - a strike from where he stands at the best target in reach: the one whose blow hits most foes,
//   then the weakest by its gauge, then the nearest (the most dangerous to him);
// - a walk to a cell within this turn's steps from which a target is in reach (the best target
//   again, then the cell with the fewest foes beside it, then the shortest walk);
// - a rest when no foe stands within two cells of him and he is not at full strength (the foes
//   come to him);
// - otherwise a walk toward the best target (the weakest, then the nearest), and a rest when no
//   cell in his steps brings him closer.
// The policy never changes the weapon: it never puts on the weapon that hands the turn to the
// computer (BATTLE_AUTO_WEAPON).
//
// `battle_policy_choose` only reads its argument and the game's constant tables (what a medicine
// heals): the walkthrough's fight player fills the view from the screen and carries the answer out
// by clicks; `battle_policy_turn` (battle_policy_turn.h) fills it from the battle and carries it
// out through the battle's own commands.
#pragma once
#include "engine/types.h"

#include <vector>

// The weapon whose wearer's turns the computer plays.
constexpr s32 BATTLE_AUTO_WEAPON = 1466;
// Below or at this share of his hp (percent) a medicine is taken.
constexpr s32 POLICY_HEAL_BELOW = 45;
// No foe within this many cells (the larger of the column and row distances): he may rest.
constexpr s32 POLICY_NEAR = 2;
// Cells of the hp gauge under each fighter.
constexpr s32 POLICY_GAUGE_CELLS = 50;

struct PolicyFighter {
    s32 slot;      // 0..11; 0 is the protagonist
    bool opponent; // of the other side
    s32 col, row;
    s32 gauge; // cells of its hp gauge shown, 0..POLICY_GAUGE_CELLS
};

struct PolicyMedicine {
    s32 item;
    s32 count;
};

struct PolicyView {
    std::vector<PolicyFighter> fighters; // every fighter standing, the protagonist among them
    s32 hp = 0, hp_max = 0, mp = 0, mp_max = 0;
    bool poisoned = false;
    s32 steps = 0; // cells he may still walk this turn
    s32 area = 0;  // his art's area: 0 one cell, 1 line, 2 row and column, 3 field, 4 all, 5 as 0
    s32 reach = 1; // his art's reach in cells
    s32 art_cost = 0;      // inner power one use of his art costs
    s32 field = -1;        // the field kind of a field-effect art (0..5), -1 for any other art
    bool field_up = false; // a field effect is under way
    s32 heal_below = POLICY_HEAL_BELOW;
    std::vector<PolicyMedicine> medicines; // in the order the medicine list shows them
};

enum class PolicyAct {
    Medicine, // take `item`
    Field,    // use the field-effect art
    Strike,   // strike with the art at (col, row) (a line art: toward that cell)
    Move,     // walk to (col, row)
    Rest,
};

struct PolicyChoice {
    PolicyAct act = PolicyAct::Rest;
    s32 col = -1, row = -1;
    s32 item = -1;
    s32 target = -1; // the slot struck or walked toward, -1 none
};

PolicyChoice battle_policy_choose(const PolicyView& view);

// A defeat played on purpose: a walk to the cell within this turn's steps with the most foes
// beside it (then the nearest to a foe, then the shortest walk), so that they strike him; a rest
// where he stands once no cell brings more foes beside him. He never strikes.
PolicyChoice battle_policy_yield(const PolicyView& view);
