// Maps 71-72, 163 (the lights room; calendar slot 195): object_event_1508-1512.
//
// The lights room of maps 71, 72 and 163. The first scene, the room and the last fight are cue
// tables around `battle_block`; the puzzle stand runs the light puzzle through its game call and
// keeps its state in its own attributes.
#include "scripts/episodes/lights_room.h"

#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/games.h"
#include "scripts/kit/script_ids.h"
#include "scripts/kit/script_seams.h"

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId GUIDE{LIGHTS_GUIDE_OBJ};
constexpr ObjId SELF_ZONE_A{LIGHTS_FIRST_ZONES[0]};
constexpr ObjId SELF_ZONE_B{LIGHTS_FIRST_ZONES[1]};
constexpr s32 NORTH_Y = 780; // at or above this line the player comes from the north
constexpr s32 MAP_72_AREA = 12;

// The fights are fought without the party and heal nobody.
constexpr BattleBlock fight(s32 encounter) {
    BattleBlock b;
    b.encounter = encounter;
    b.loss = LOSS_ZERO;
    return b;
}

// ---- The first scene (step zones 3012 and 3013 on map 71) --------------------------------------

constexpr Cue NORTH_APPROACH[] = {
    off(SELF_ZONE_A),
    off(SELF_ZONE_B),
    walk(0, mover(PLAYER, 1280, 580, 10)),
    walk(0, mover(PLAYER, 1564, 580, 10)),
};
constexpr Cue SOUTH_APPROACH[] = {
    off(SELF_ZONE_A),
    off(SELF_ZONE_B),
    walk(0, mover(PLAYER, 1366, 792, 10)),
    walk(0, mover(PLAYER, 1564, 580, 10)),
};
constexpr Cue FIRST_TALK[] = {
    say(2, 1193_img, 59780_t),
    pan_to(1490, 50, 10),
    pairs(59781_t, 59786_t, box(1, 1091_img), box(2, 1193_img)),
    pan_to(1260, 350, 10),
    bubble(3024_obj, 59790_t),
    say(1, 1091_img, 59791_t),
    fade_out_of_scene(),
    frame(GUIDE, -64768_f),
    on(3018_obj),
    on(3019_obj),
    on(3020_obj),
    on(3021_obj),
    on(3022_obj),
    on(3023_obj),
    fade_into_scene(),
    say(2, 1061_img, 59792_t),
    say(1, 1091_img, 59793_t),
    say(2, 1061_img, 59794_t),
};
// The guide stands at (600, 1850) on map 72, so the pan centres on that place.
constexpr Cue FIRST_WON[] = {
    off(3015_obj),
    off(3016_obj),
    off(3018_obj),
    off(3019_obj),
    off(3020_obj),
    off(3021_obj),
    off(3022_obj),
    off(3023_obj),
    render(),
    say(3, 1193_img, 59800_t),
    fade_out_of_scene(),
    move_on(GUIDE, 72_map, 600, 1850),
    map_change(72_map, 632, 1808),
    pan_to(600 - 320, 1850 - 240, 10),
    say(2, 1193_img, 59820_t),
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 600, 1850, 15)),
    off(GUIDE),
};

constexpr BattleBlock FIRST_FIGHT = fight(LIGHTS_FIRST_ENCOUNTER);

// The first scene (either zone of map 71, 3012 or 3013): the approach, the talk and the fight.
void object_event_1508() {
    if (!script_on(TRIG_STEP)) return;
    cues_run(attr_get(0, ATTR_Y) <= NORTH_Y ? Checked<Cue>(NORTH_APPROACH)
                                            : Checked<Cue>(SOUTH_APPROACH));
    cues_run(FIRST_TALK);
    if (battle_lost(battle_block(FIRST_FIGHT), FIRST_FIGHT.loss)) {
        end_episode(LIGHTS_ROOM_OUTCOME_FLAG, LIGHTS_ROOM_LOST);
        return;
    }
    cues_run(FIRST_WON);
    player_record.area = MAP_72_AREA;
    // A load from here resumes on map 72 with the first fight behind.
    script_save_seam(0);
}

// The guide answers no click.
void object_event_1509() {}

// ---- The puzzle stand (3032 on map 72) ---------------------------------------------------------

constexpr s32 STAND_TIMER = 10;
constexpr s32 STAND_DARK = 1406;
constexpr s32 STAND_LIT = 1416;

constexpr Cue STAND_LIGHTS_UP[] = {
    on(ObjId(LIGHTS_ROOM_ZONE_OBJ)),
    frame_steps(ObjId(LIGHTS_STAND_OBJ), FrameId(STAND_DARK), 1, STAND_LIT - STAND_DARK + 1, 50),
    attr(ObjId(LIGHTS_STAND_OBJ), ATTR_CURSOR, 0),
    on(ObjId(LIGHTS_PORTAL_OBJ)),
    attr(ObjId(LIGHTS_STAND_OBJ), ATTR_VAR_B, LIGHTS_STAND_SOLVED),
};

// The puzzle stand of map 72 (figure 3032): the lights game until it is solved.
void object_event_1510() {
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER, STAND_TIMER);
    if (attr_get(self, ATTR_VAR_B) == LIGHTS_STAND_SOLVED) {
        attr_set(self, ATTR_CURSOR, 0);
        obj_set_frame(self, STAND_LIT);
        return;
    }
    obj_set_frame(self, STAND_DARK);
    if (!script_on(TRIG_CLICK) || too_far_guard(300)) return;
    if (game_call({GAME_LIGHT_PUZZLE, {}}) == 1) {
        cues_run(STAND_LIGHTS_UP);
        return;
    }
    // Attempts given up are counted; nothing reads the count.
    attr_set(self, ATTR_VAR_A, attr_get(self, ATTR_VAR_A) + 1);
}

// ---- The room (step zone 3030 on map 163) ------------------------------------------------------

constexpr Cue ROOM[] = {
    walk(0, mover(PLAYER, 517, 502, 10)),
    walk(0, mover(PLAYER, 440, 460, 10)),
    walk(0, mover(PLAYER, 330, 425, 10)),
    walk(0, mover(PLAYER, 328, 377, 10)),
    walk(0, mover(PLAYER, 321, 335, 10)),
    label(PLAYER, 59816_t, -112, -108, 2000),
    off(ObjId(LIGHTS_ROOM_ZONE_OBJ)),
    on(3024_obj),
    on(3026_obj),
    on(3027_obj),
    on(ObjId(LIGHTS_LAST_ZONE_OBJ)),
};

// The room on map 163 (zone 3030): the scene and what the room holds.
void object_event_1511() {
    if (!script_on(TRIG_STEP)) return;
    cues_run(ROOM);
    for (const s32 item : {1453, 1056, 1157, 1409}) inv_add(item, 1);
    money_add(LIGHTS_ROOM_MONEY);
}

// ---- The last fight (step zone 3031 on map 72) -------------------------------------------------

constexpr Cue LAST_OPEN[] = {
    say(2, 1114_img, 59835_t),
    say(3, 1161_img, 59836_t),
    say(2, 1088_img, 59837_t),
    walk(0, mover(PLAYER, 636, 1800, 10)),
    place(GUIDE, 665, 1837, -64768_f),
    on(GUIDE),
    render(),
    place_on(3014_obj, 72_map, 580, 1840, -64360_f),
    on(3014_obj),
    render(),
    say(2, 1088_img, 59838_t),
    say(0, 1000_img, 59839_t),
    say(3, 1161_img, 59840_t),
    say(1, 1193_img, 59841_t),
};
constexpr Cue LAST_WON[] = {
    render(),
    say(2, 1088_img, 59842_t),
    fade_out_of_scene(),
    off(ObjId(LIGHTS_LAST_ZONE_OBJ)),
    off(3024_obj),
    off(3026_obj),
    off(3027_obj),
    fade_into_scene(),
    pairs(59850_t, 59853_t, box(1, 1193_img), box(2, 1000_img)),
};

constexpr BattleBlock LAST_FIGHT = fight(LIGHTS_LAST_ENCOUNTER);

// The last fight on map 72 (zone 3031); the episode ends by its outcome.
void object_event_1512() {
    if (!script_on(TRIG_STEP)) return;
    cues_run(LAST_OPEN);
    if (battle_lost(battle_block(LAST_FIGHT), LAST_FIGHT.loss)) {
        end_episode(LIGHTS_ROOM_OUTCOME_FLAG, LIGHTS_ROOM_LOST);
        return;
    }
    cues_run(LAST_WON);
    end_episode(LIGHTS_ROOM_OUTCOME_FLAG, LIGHTS_ROOM_WON);
    fame_add(20);
    album_add(15);
}

// ---- Registration ------------------------------------------------------------------------------

// Slot 1500, the inert figures' empty script, is registered with the two bands of maps 100-101.
constexpr ScriptSlot SLOTS[] = {
    {1508, object_event_1508}, {1509, object_event_1509}, {1510, object_event_1510},
    {1511, object_event_1511}, {1512, object_event_1512},
};
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1508, 1512}};

} // namespace

void lights_room_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    v(STAND_LIT);
    for (const auto cues :
         {std::span<const Cue>(NORTH_APPROACH), std::span<const Cue>(SOUTH_APPROACH),
          std::span<const Cue>(FIRST_TALK), std::span<const Cue>(FIRST_WON),
          std::span<const Cue>(STAND_LIGHTS_UP), std::span<const Cue>(ROOM),
          std::span<const Cue>(LAST_OPEN), std::span<const Cue>(LAST_WON)})
        cues_frames(v, cues);
}

std::span<const ScriptSlot> lights_room_slots() {
    return SLOTS;
}

ScriptRegion lights_room_region() {
    return {.owner = LIGHTS_ROOM_OWNER, .slots = lights_room_slots, .complete = COMPLETE};
}
