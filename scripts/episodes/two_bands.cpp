// Maps 100-101 (the two bands; calendar slot 194): object_event_1500-1502, 1506.
//
// The two bands of maps 100 and 101. The opening and the final are cue tables around
// `battle_block`; the walks that end when the first walker arrives and the affection losses for the
// persons the player has met are the few steps written out here.
#include "scripts/episodes/two_bands.h"

#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/inventory.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/script_ids.h"

#include <array>
#include <initializer_list>

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId MATE{TWO_BANDS_MATE_OBJ};
constexpr s32 MATE_PERSON = 204;
constexpr s32 WALK_SPEED = 15;
constexpr s32 AFFECTION_LOSS = -5;

// The fights are fought without the party; the companion is healed with the player.
constexpr BattleBlock fight(s32 encounter, std::initializer_list<s32> band) {
    BattleBlock b;
    b.encounter = encounter;
    b.heal_part = heal_list(0, {MATE_PERSON});
    b.heal_full = heal_list(-1, band);
    b.loss = LOSS_ZERO;
    return b;
}

// Each won fight costs affection with the persons of the beaten band whom the player has met.
void affection_losses(std::initializer_list<s32> persons) {
    for (const s32 p : persons)
        if (acquaint_has(p) == 1) affection_add(p, AFFECTION_LOSS);
}

// ---- The opening (timer 3005) ------------------------------------------------------------------

constexpr Cue OPENING_LOOK[] = {
    off(ObjId(TWO_BANDS_OPENING_OBJ)), pan_to(1260, 1502, 15),    say(3, 1078_img, 59655_t),
    say(2, 1081_img, 59656_t),         say(3, 1084_img, 59657_t), say(2, 1081_img, 59658_t),
};
constexpr Cue OPENING_CHALLENGE[] = {
    say(2, 1204_img, 59660_t),
    say(3, 1081_img, 59661_t),
    say(2, 1204_img, 59662_t),
    say(3, 1084_img, 59663_t),
};
constexpr Cue FIRST_WON[] = {
    render(),
    say(3, 1081_img, 59664_t),
    say(2, 1084_img, 59665_t),
    fade_out_of_scene(),
    off(2033_obj),
    off(2035_obj),
    off(2036_obj),
    off(2043_obj),
    off(2046_obj),
    fade_into_scene(),
};

constexpr BattleBlock FIRST_FIGHT = fight(TWO_BANDS_FIRST_ENCOUNTER, {81, 84, 12, 33, 78});

// The camera follows the companion; each walk ends when the first of the two arrives. The opening
// tests no trigger kind: its timer fires it once.
void object_event_1502() {
    cues_run(OPENING_LOOK);
    camera_pan(attr_get(0, ATTR_X) - 320, attr_get(0, ATTR_Y) - 240, 15);
    say(0, 1204, 59659);
    walk2_any(MATE.v, 0, 627, 1656, WALK_SPEED, MATE.v, 612, 1584, WALK_SPEED);
    walk2_any(MATE.v, 0, 1365, 1779, WALK_SPEED, MATE.v, 1308, 1734, WALK_SPEED);
    cues_run(OPENING_CHALLENGE);
    if (battle_lost(battle_block(FIRST_FIGHT), FIRST_FIGHT.loss)) {
        end_episode(TWO_BANDS_OUTCOME_FLAG, TWO_BANDS_LOST);
        return;
    }
    cues_run(FIRST_WON);
    affection_losses({81, 33, 84, 78});
    // The companion's line and its walk back into the player come once, after the losses.
    say(2, 1204, 59654);
    walk1(0, MATE.v, attr_get(0, ATTR_X), attr_get(0, ATTR_Y), WALK_SPEED);
    attr_set(MATE.v, ATTR_ACTIVE, 0);
    scene_render();
}

// ---- The final (step zone 3010 on map 101) -----------------------------------------------------

constexpr Cue FINAL_OPEN[] = {
    say(2, 1108_img, 59666_t),
    say(0, 1087_img, 59667_t),
};
constexpr Cue FINAL_APPROACH[] = {
    walk(MATE.v, mover(PLAYER, 1286, 921, WALK_SPEED), mover(MATE, 1159, 911, WALK_SPEED)),
    say(3, 1204_img, 59668_t),
    say(2, 1051_img, 59669_t),
};
constexpr Cue FINAL_WON[] = {
    render(),
    say(2, 1087_img, 59696_t),
    say(3, 1051_img, 59697_t),
    fade_out_of_scene(),
    off(2037_obj),
    off(2042_obj),
    off(2048_obj),
    off(3003_obj),
    off(3004_obj),
    fade_into_scene(),
};
constexpr Cue MATE_LEAVES[] = {
    on(MATE),
    say(3, 1000_img, 59693_t),
    say(2, 1204_img, 59698_t),
    say(3, 1000_img, 59699_t),
    say(2, 1204_img, 59694_t),
    walk(MATE.v, mover(MATE, 942, 1018, WALK_SPEED)),
    frame_steps(MATE, 10560_f, 2, 3, 200),
    off(MATE),
    render(),
};

constexpr BattleBlock FINAL_FIGHT = fight(TWO_BANDS_FINAL_ENCOUNTER, {51, 87, 89, 67, 108});

// The final zone of map 101 (zone 3010): the final fight, then the episode ends.
void object_event_1506() {
    if (!script_on(TRIG_STEP)) return;
    hide_self();
    cues_run(FINAL_OPEN);
    attr_set(MATE.v, ATTR_MAP, attr_get(0, ATTR_MAP));
    attr_set(MATE.v, ATTR_X, attr_get(0, ATTR_X));
    attr_set(MATE.v, ATTR_Y, attr_get(0, ATTR_Y));
    attr_set(MATE.v, ATTR_ACTIVE, 1);
    cues_run(FINAL_APPROACH);
    if (battle_lost(battle_block(FINAL_FIGHT), FINAL_FIGHT.loss)) {
        end_episode(TWO_BANDS_OUTCOME_FLAG, TWO_BANDS_LOST);
        return;
    }
    cues_run(FINAL_WON);
    affection_losses({87, 89, 167, 51});
    cues_run(MATE_LEAVES);
    // The field loop is told to stop first; the gifts and the last line still follow before it
    // returns.
    end_episode(TWO_BANDS_OUTCOME_FLAG, TWO_BANDS_WON);
    album_add(9);
    affection_add(MATE_PERSON, 15);
    inv_add(1418, 1);
    inv_add(1442, 1);
    say(3, 1000, 59695);
}

// ---- The companion's figure (3002) -------------------------------------------------------------

// Its stages 1 and 2 come from a script that no object holds; in play a click only pans.
constexpr Cue MATE_TALK_1[] = {
    say(0, 1000_img, 59693_t),
    say(2, 1087_img, 59694_t),
    off(MATE),
    say(0, 1000_img, 59695_t),
};
constexpr Cue MATE_TALK_2[] = {
    say(0, 1000_img, 59705_t),
    say(2, 1087_img, 59706_t),
    say(0, 1000_img, 59707_t),
    say(2, 1087_img, 59708_t),
    off(MATE),
    say(0, 1000_img, 59709_t),
};

// The companion of map 100 (figure 3002): talks by its stage.
void object_event_1501() {
    if (!script_on(TRIG_CLICK) || too_far_guard(100)) return;
    camera_pan(960, 660, 10);
    switch (script_stage(script_self())) {
    case 1:
        cues_run(MATE_TALK_1);
        break;
    case 2:
        cues_run(MATE_TALK_2);
        break;
    default:
        break;
    }
}

// ---- Registration ------------------------------------------------------------------------------

// Slots 1503-1505 and 1507 are held by no object and stay empty.
constexpr ScriptSlot SLOTS[] = {
    {1500, object_event_1500},
    {1501, object_event_1501},
    {1502, object_event_1502},
    {1506, object_event_1506},
};
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1500, 1507}};

} // namespace

// The still figures that hold this slot (3041 and on, on map 192 and others): a click does
// nothing.
void object_event_1500() {}

void two_bands_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const auto cues :
         {std::span<const Cue>(OPENING_LOOK), std::span<const Cue>(OPENING_CHALLENGE),
          std::span<const Cue>(FIRST_WON), std::span<const Cue>(FINAL_OPEN),
          std::span<const Cue>(FINAL_APPROACH), std::span<const Cue>(FINAL_WON),
          std::span<const Cue>(MATE_LEAVES), std::span<const Cue>(MATE_TALK_1),
          std::span<const Cue>(MATE_TALK_2)})
        cues_frames(v, cues);
}

std::span<const ScriptSlot> two_bands_slots() {
    return SLOTS;
}

ScriptRegion two_bands_region() {
    return {.owner = TWO_BANDS_OWNER, .slots = two_bands_slots, .complete = COMPLETE};
}
