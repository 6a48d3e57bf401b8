// The protagonist's turns played by the fight policy or by the computer, without the pointer.
#include "battle/battle_policy_turn.h"

#include "battle/battle.h"
#include "battle/battle_ai.h"
#include "battle/battle_attack.h"
#include "battle/battle_draw.h"
#include "battle/battle_grid.h"
#include "battle/battle_player.h"
#include "battle/battle_run.h"
#include "battle/battle_special.h"
#include "data/battle_tables.h"
#include "game/inventory.h"
#include "game/item_use.h"
#include "game/player.h"

namespace {

constexpr s32 LIST_ROWS = 6;    // one page of the medicine list
constexpr s32 TURN_CHOICES = 8; // walks in one turn before the policy is no longer asked

bool knows_double_strike() {
    for (const KnownEntry& k : player_record.known[TECHNIQUE_LIST])
        if (k.id == TECHNIQUE_DOUBLE_STRIKE) return true;
    return false;
}

} // namespace

// Reads the steps from `move_allowance`, so the turn's allowance must be set before the view is
// built.
void battle_policy_view_own(PolicyView& v) {
    const PlayerRecord& p = player_record;
    v.hp = p.hp;
    v.hp_max = p.hp_max;
    v.mp = p.mp;
    v.mp_max = p.mp_max;
    v.poisoned = p.poison > 0;
    v.steps = battle_words.move_allowance;
    const ArtEntry& art = battle_slot_art(0);
    v.area = art.area;
    v.reach = art.reach;
    v.art_cost = battle_art_cost(0);
    // Any art outside the field area gets -1, whatever its special value, so that value is not
    // taken for a field kind.
    v.field = art.area == ART_AREA_FIELD ? art.special : -1;
    v.field_up = battle_words.field_turns > 0;
}

PolicyView battle_policy_view() {
    PolicyView v;
    for (s32 slot = 0; slot < BATTLE_SLOTS; ++slot) {
        s32 col = 0, row = 0;
        // An empty slot or one without a cell is left out; if that is slot 0, the policy finds no
        // protagonist and answers with a rest.
        if (battle_words.battle_slots[slot].character == -1 ||
            battle_slot_cell(slot, &col, &row) != 0)
            continue;
        // The policy compares gauge cells, not hp, so two foes whose hp differs but fills the same
        // number of cells tie and distance decides.
        const s32 gauge =
            battle_gauge_cells(battle_hp(slot), battle_hp_max(slot), POLICY_GAUGE_CELLS);
        v.fighters.push_back({slot, slot >= BATTLE_SIDE, col, row, gauge});
    }
    battle_policy_view_own(v);
    for (const InventoryEntry& e : player_record.inventory) {
        // The first empty entry ends the scan, so a medicine behind a gap is not seen.
        if (e.item == -1 || s32(v.medicines.size()) == LIST_ROWS) break;
        if (e.item >= BATTLE_MEDICINE_FIRST && e.item <= BATTLE_MEDICINE_LAST)
            v.medicines.push_back({e.item, e.count});
    }
    return v;
}

void battle_policy_turn() {
    battle_words.battle_reaction = -1;
    BattleSlot& me = battle_words.battle_slots[0];
    if (me.character == -1) return;
    if (me.stunned > 0) {
        me.stunned -= 1;
        return;
    }
    // Set once before the loop; inside it, every walk would start with a full allowance again.
    battle_words.move_allowance = battle_turn_allowance(0);
    battle_words.double_strike = knows_double_strike() ? TECHNIQUE_DOUBLE_STRIKE : 0;
    // Only a walk that succeeds comes round again. A refused choice, or an eighth walk, falls
    // through to the rest below.
    for (s32 n = 0; n < TURN_CHOICES; ++n) {
        const PolicyChoice c = battle_policy_choose(battle_policy_view());
        switch (c.act) {
        case PolicyAct::Medicine: {
            if (!inv_has(c.item)) break;
            // Taken before the medicine changes them, because the gauge animation is given the old
            // values.
            const s32 hp = player_record.hp, mp = player_record.mp;
            item_use(c.item);
            battle_item_flash(0);
            battle_gauge_anim(0, hp, mp);
            return;
        }
        case PolicyAct::Field:
        case PolicyAct::Strike:
            // A field art arrives here with column and row still -1, as the policy sets a cell
            // only for a strike or a walk.
            if (battle_strike_at(c.col, c.row) == 1) return;
            break;
        case PolicyAct::Move:
            if (battle_move_within_allowance(0, c.col, c.row) == 1) continue;
            break;
        case PolicyAct::Rest:
            break;
        }
        break;
    }
    battle_rest(0);
}

void battle_computer_turn() {
    battle_words.battle_reaction = -1;
    battle_ai_turn(0);
}
