/*
 * Starts games through the launch table and decides beforehand whether the player may start one at
 * a station. station_refusal only reads inventory and stamina; station_gate turns its answer into
 * a floated label or a game_call.
 */
#include "scripts/kit/games.h"

#include "engine/labels.h"
#include "game/inventory.h"
#include "game/player.h"

namespace {

bool range_missing(const ItemGate& g) {
    return g.lo >= 0 && inv_has_range(g.lo, g.hi) == 0;
}

} // namespace

s32 game_call(const GameCall& call) {
    const s32 result = launch(call.game, call.args);
    modal_return();
    return result;
}

// ---- station_gate ----------------------------------------------------------------------------

s32 station_refusal(const StationGate& gate) {
    if (range_missing(gate.tool)) return 0;
    if (range_missing(gate.supply)) return 1;
    // Stamina equal to the need passes: with a need of 50, 50 goes on and 49 gives 2.
    if (gate.stamina != GATE_NO_STAMINA && player_record.stamina < gate.stamina) return 2;
    return -1;
}

bool station_gate(const StationGate& gate, s32* result) {
    if (gate.clear_click) modal_return();
    const s32 refused = station_refusal(gate);
    if (refused >= 0) {
        if (refused == 2) {
            label_add(0, TEXT_TOO_TIRED, TOO_TIRED_DX, GATE_LABEL_DY, GATE_LABEL_MS);
        } else {
            const ItemGate& g = refused == 0 ? gate.tool : gate.supply;
            label_add(0, g.text, g.dx, GATE_LABEL_DY, GATE_LABEL_MS);
        }
        if (gate.clear_click) modal_return();
        return false;
    }
    const s32 r = game_call(gate.game);
    // A refusal returns earlier and leaves *result as it was, so it means something only after
    // true.
    if (result != nullptr) *result = r;
    return true;
}
