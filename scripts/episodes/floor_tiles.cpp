// Maps 90-91 (the floor tiles; calendar slot 201): object_event_1244.
//
// The floor tiles of maps 90 and 91: one script shared by the four tiles. A step counts right or
// wrong against the sign, draws the next right tile and puts the player back at the stage's start;
// ten wrong steps end the episode, the fourth right step leads to the fight on map 91.
#include "scripts/episodes/floor_tiles.h"

#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/script_ids.h"
#include "scripts/kit/script_seams.h"
#include "scripts/scripts_run.h"

#include <algorithm>
#include <array>

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId SIGN{TILES_SIGN};
constexpr ObjId PERSON_146{3720};
constexpr ObjId ATTACKER_A{3721}, ATTACKER_B{3722};

struct Place {
    s32 x, y;
};
// Where the player starts each stage (and is put back after every step).
constexpr std::array<Place, TILES_STAGES> STAGE_START{
    {{156, 359}, {246, 406}, {348, 413}, {445, 370}}};

// ---- The fight on map 91 -----------------------------------------------------------------------

constexpr Cue TO_MAP_91[] = {fade_out_of_scene(), map_change(91_map, 298, 430), fade_into_scene()};
constexpr Voice P146_1 = box(1, 1146_img);
constexpr Voice ME_2 = box(2, 1000_img);
constexpr Cue AFTER_THE_FIGHT[] = {
    off(ATTACKER_A),
    off(ATTACKER_B),
    walk(0, mover(PLAYER, 328, 266, 8)),
    turn_toward(PERSON_146),
    pairs(56673_t, 56677_t, P146_1, ME_2),
};
constexpr Cue FIRST_ANSWER[] = {pairs(56680_t, 56684_t, P146_1, ME_2)};
constexpr Cue SECOND_ANSWER[] = {say(2, 1146_img, 56702_t)};

// Only a result of 1 wins: a round limit ends like a defeat.
constexpr BattleBlock BATTLE_78{
    .encounter = 78,
    .party = false,
    .heal_full = {.who = 0, .ids = {146, 271, 272, 33, 78, -1, -1, -1, -1, -1, -1}},
    .heal_part = {},
    .loss = LOSS_NOT_WON,
};

// The tile's own bubbles (self), then the boxes.
void before_the_fight(s32 tile) {
    say_at(tile, 56662);
    ::say(2, 1146, 56663);
    say_at(tile, 56664);
    ::say(2, 1146, 56665);
    ::say(2, 1000, 56670);
    ::say(2, 1146, 56671);
    say_at(tile, 56672);
}

// The value the fight leaves in the outcome flag.
s32 fight(s32 tile) {
    cues_run(TO_MAP_91);
    before_the_fight(tile);
    if (battle_lost(battle_block(BATTLE_78), BATTLE_78.loss)) return TILES_FIGHT_NOT_WON;
    cues_run(AFTER_THE_FIGHT);
    if (choose(2, 1000, 56678, 56679) == 0) {
        cues_run(FIRST_ANSWER);
        return TILES_WON_FIRST_ANSWER;
    }
    cues_run(SECOND_ANSWER);
    return TILES_WON_SECOND_ANSWER;
}

void show_stage() {
    const TileHint hint = tile_hint(scripts_run.ep90_target);
    fade_out_scene();
    obj_set_frame(SIGN.v, hint.sign_frame);
    const Place p = STAGE_START[size_t(std::clamp(scripts_run.ep90_stage, 0, TILES_STAGES - 1))];
    attr_set(0, ATTR_X, p.x);
    attr_set(0, ATTR_Y, p.y);
    attr_set(SIGN.v, ATTR_ACTIVE, 1);
    fade_in_scene();
}

// No trigger test: the tiles only ever step.
void object_event_1244() {
    const s32 self = script_self();
    if (self == TILES_FIRST + scripts_run.ep90_target % TILES_COUNT) {
        scripts_run.ep90_stage++;
    } else {
        scripts_run.ep90_stage--;
        scripts_run.ep90_misses++;
    }
    if (scripts_run.ep90_stage <= 0) scripts_run.ep90_stage = 0;
    scripts_run.ep90_target = TILES_COUNT * scripts_run.ep90_stage + script_rand(TILES_COUNT);
    if (scripts_run.ep90_stage < TILES_STAGES) show_stage();
    bool ended = false;
    if (scripts_run.ep90_misses >= TILES_MISSES_MAX) {
        ::say(2, 1000, 56644);
        end_episode(TILES_OUTCOME_FLAG, TILES_TOO_MANY_MISSES);
        ended = true;
    }
    // Written last, so a fourth right step after ten misses leaves the fight's value.
    if (scripts_run.ep90_stage >= TILES_STAGES) {
        end_episode(TILES_OUTCOME_FLAG, fight(self));
        ended = true;
    }
    // A new play starts from the first stage, with no misses and the set-up's sign.
    if (ended) {
        scripts_run.ep90_target = 0;
        scripts_run.ep90_stage = 0;
        scripts_run.ep90_misses = 0;
    }
}

constexpr ScriptSlot SLOTS[] = {{1244, object_event_1244}};
static_assert(slots_distinct(SLOTS));
// Slot 1201, the sign's and the persons' empty script, is registered by the camps of maps 61-66.
constexpr SlotRange COMPLETE[] = {{1244, 1244}};

} // namespace

TileHint tile_hint(s32 entry) {
    return entry >= 0 && entry < s32(TILES_HINTS.size()) ? TILES_HINTS[size_t(entry)]
                                                         : TILES_HINTS[0];
}

void floor_tiles_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const TileHint& h : TILES_HINTS) v(h.sign_frame);
    cues_frames(v, AFTER_THE_FIGHT);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {TO_MAP_91, FIRST_ANSWER, SECOND_ANSWER});
}

std::span<const ScriptSlot> floor_tiles_slots() {
    return SLOTS;
}

ScriptRegion floor_tiles_region() {
    return {.owner = FLOOR_TILES_OWNER, .slots = floor_tiles_slots, .complete = COMPLETE};
}
