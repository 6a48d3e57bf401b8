// Maps 8-9, 94-97 (the band's land; calendar slot 198): object_event_1245-1250.
//
// The band's land on maps 94 to 97 and 8. Person 71 walks its two legs on map 94 and greets the
// player once; the first gate offers the deal or the fight; on the deal path the patrols of map 95
// fight the player when near, the scene on map 8 follows and person 71 plays the deal's finale on
// map 96; on the fight path the patrols lie beaten, the band gathers on map 96 and the patrols
// play the fight's finale there. Every scene is a table of cues; the scripts hold only their
// conditions.
#include "scripts/episodes/patrols.h"

#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/script_ids.h"
#include "scripts/scripts_run.h"

#include <initializer_list>

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId COMPANION{2};   // the companion who talks on the way to the gate
constexpr ObjId FIGURE_A{3727}; // two figures of the band on map 94
constexpr ObjId FIGURE_B{3728};
constexpr ObjId P71{PATROLS_PERSON_71};
constexpr ObjId GATE{PATROLS_GATE};
constexpr ObjId BAND_A{3731}; // two figures of the band, shown at the gate and in the finales
constexpr ObjId BAND_B{3732};
constexpr ObjId BAND_C{3750};      // a third figure of the band on map 96
constexpr ObjId CROWD_FIRST{3751}; // the crowd of the finales on map 96, 3751..3755
constexpr s32 CROWD_LAST = 3755;
constexpr ObjId MAP8_ZONE{PATROLS_MAP8_ZONE};
constexpr ObjId MAP8_FIGURE{3757};

constexpr s32 MAP_GREETING = 94;
constexpr s32 MAP_PATROLS = 95;
constexpr s32 MAP_FINALE = 96;

constexpr TurnFrames P71_FRAMES{-37702, 37702, -37722, 37722};
constexpr s32 PATROL_BEATEN_FRAME = 7005;

constexpr Voice ME_2 = box(2, 1000_img);
constexpr Voice P71_1 = box(1, 1071_img);
constexpr Voice P71_2 = box(2, 1071_img);
constexpr Voice ONE_1 = box(1, 1001_img);
constexpr Voice ONE_2 = box(2, 1001_img);
constexpr Voice P231_1 = box(1, 1231_img);
constexpr Voice P231_3 = box(3, 1231_img);

// The battles. Only the patrols' result is read (for a line); 83, 84 and 86 go on as after a win.
constexpr BattleBlock DEAL_FINALE_FIGHT{.encounter = 83,
                                        .party = false,
                                        .heal_full = heal_list(-1, {1, 2, 3, 71, 155, 157}),
                                        .heal_part = {},
                                        .loss = LOSS_NONE};
constexpr BattleBlock GATE_FIGHT_BATTLE{.encounter = 84,
                                        .party = false,
                                        .heal_full = heal_list(-1, {234, 237}),
                                        .heal_part = heal_list(0, {71, 155, 157}),
                                        .loss = LOSS_ZERO};
constexpr BattleBlock PATROL_FIGHT{.encounter = 85,
                                   .party = false,
                                   .heal_full = heal_list(-1, {158, 159}),
                                   .heal_part = heal_list(0, {234, 237}),
                                   .loss = LOSS_NOT_WON};
constexpr BattleBlock FIGHT_FINALE_BATTLE{.encounter = 86,
                                          .party = false,
                                          .heal_full = heal_list(-1, {1, 2, 3}),
                                          .heal_part = heal_list(0, {231, 234, 237}),
                                          .loss = LOSS_NONE};

// The maximum-MP changes asked for after a loss or a patrol's win. mp_max_add ignores amounts of
// 0 or less, so these change nothing; they stay where the fights ask for them.
constexpr s32 MP_AFTER_LOSS = -5;
constexpr s32 MP_AFTER_PATROL_WIN = -1;

// ---- Slot 1245: the two figures on map 94 ------------------------------------------------------

// The two band figures of map 94 (3727, 3728): a line by the gate's path.
void object_event_1245() {
    if (!script_on(TRIG_CLICK)) return;
    const s32 self = script_self();
    if (script_stage(GATE.v) == GATE_FIGHT)
        say_at(self, 62013);
    else
        say_at(self, self == FIGURE_A.v ? 61956 : 61947);
}

// ---- Slot 1246: person 71 ----------------------------------------------------------------------

constexpr WayPoint P71_LEGS[] = {{.x = 508, .y = 631}, {.x = 368, .y = 582}};
constexpr LegWalk P71_WALK{.legs = P71_LEGS,
                           .speed = 6,
                           .rearm = 3,
                           .after_last = LEG_LOOP,
                           .leg_attr = ATTR_VAR_A,
                           .hide_at_last = false,
                           .rearm_when_stopped = true};

void heal_band() {
    heal_full(0, 231, 234, 237);
}
void deal_battle() {
    battle_block(DEAL_FINALE_FIGHT);
    heal_band();
}

constexpr Cue DEAL_FINALE_GATHERING[] = {
    fade_out_of_scene(),
    place_on(BAND_A, 96_map, 1132, 589, -64860_f),
    place_on(BAND_B, 96_map, 1128, 664, -64864_f),
    on(BAND_A),
    on(BAND_B),
    on(BAND_C),
    face(P71, P71_FRAMES, CROWD_FIRST),
    turn_toward(CROWD_FIRST),
    move_on(PLAYER, 96_map, 1157, 722),
    fade_into_scene(),
    pairs(61997_t, 62002_t, ONE_2, P231_3),
    say(2, 1231_img, 62003_t),
    say(0, 1071_img, 62004_t),
    say(1, 1000_img, 62005_t),
    say(0, 1071_img, 62006_t),
    call(deal_battle),
    say(2, 1231_img, 62007_t),
    fade_out_of_scene(),
    place_on(BAND_A, 9_map, 663, 445, -64866_f),
    place_on(BAND_B, 9_map, 624, 497, -64862_f),
    place_on(BAND_C, 9_map, 569, 464, -64838_f),
    map_change(9_map, 530, 719),
    fade_into_scene(),
    pan_on(BAND_C, 8),
    say(2, 1231_img, 62010_t),
    say(2, 1231_img, 62011_t),
    say(1, 1237_img, 62012_t),
    say(2, 1234_img, 62013_t),
    say(2, 1231_img, 62014_t),
    say(3, 1237_img, 62015_t),
    say(2, 1231_img, 62016_t),
    say(3, 1237_img, 62017_t),
    say(3, 1234_img, 62018_t),
    frame(BAND_A, -64864_f),
    frame(BAND_B, -64860_f),
    frame(BAND_C, -64836_f),
    walk(0, mover(PLAYER, 442, 524, 10)),
    turn_toward(BAND_C),
    say(3, 1231_img, 62019_t),
    say(2, 1000_img, 62020_t),
    say(3, 1231_img, 62021_t),
    say(2, 1000_img, 62022_t),
};

void crowd_shown() {
    for (s32 obj = CROWD_FIRST.v; obj <= CROWD_LAST; ++obj) attr_set(obj, ATTR_ACTIVE, 1);
}

constexpr Cue GREETING[] = {pairs_by_parity(61940_t, 61947_t, ME_2, P71_1)};

// Person 71 on map 94 (figure 3729): walks its legs and plays the scenes it leads.
void object_event_1246() {
    const s32 self = P71.v;
    leg_walk_on(self, P71_WALK); // re-arms 3 on every run, also while it stands
    if (script_stage(MAP8_ZONE.v) == MAP8_SCENE_PLAYED) {
        crowd_shown();
        attr_set(self, ATTR_MAP, MAP_FINALE);
        attr_set(self, ATTR_X, 942);
        attr_set(self, ATTR_Y, 763);
        script_set_stage(self, PERSON_71_ON_MAP_96);
        if (world_state.current_map == MAP_FINALE) {
            cues_run(DEAL_FINALE_GATHERING);
            end_episode(PATROLS_OUTCOME_FLAG, PATROLS_DEAL_DONE);
        }
    }
    const s32 px = attr_get(0, ATTR_X), py = attr_get(0, ATTR_Y);
    const bool on_94 = world_state.current_map == MAP_GREETING;
    // The greeting is forced as a click as soon as the player comes up to person 71.
    if (py <= GREETING_FROM_Y && scripts_run.ep94_greeting_done == 0 && on_94)
        world_state.trigger_kind = TRIG_CLICK;
    if (py >= GATE_HOLD_Y && script_stage(GATE.v) == GATE_DEAL && on_94) {
        say(1, 1234, 61957);
        walk1(0, 0, px, py - 30, 8);
    }
    if (!script_on(TRIG_CLICK)) return;
    turn_to_talk(P71_FRAMES);
    if (scripts_run.ep94_greeting_done == 0) {
        cues_run(GREETING);
        scripts_run.ep94_greeting_done = 1;
    } else {
        say(1, 1071, 61947);
    }
}

// ---- Slot 1247: the first gate -----------------------------------------------------------------

constexpr CueTrack BAND_STEPS_IN[] = {track(BAND_A).frames(7038_f, -2),
                                      track(BAND_B).frames(-7018_f, 2)};
constexpr Cue AT_THE_GATE[] = {
    bubble(COMPANION, 61950_t),
    bubble(COMPANION, 61951_t),
    bubble(COMPANION, 61952_t),
    bubble(COMPANION, 61953_t),
    walk(0, mover(PLAYER, 559, 305, 8)),
    bubble(COMPANION, 61954_t),
    bubble(COMPANION, 61955_t),
    move_on(BAND_A, 94_map, 548, 273),
    on(BAND_A),
    on(BAND_B),
    keys(4, 80, BAND_STEPS_IN),
    turn_toward(BAND_A),
};
constexpr Cue DEAL_OFFERED[] = {
    say(2, 1237_img, 61960_t), say(2, 1234_img, 61961_t), say(2, 1000_img, 61962_t),
    say(2, 1000_img, 61963_t), say(1, 1237_img, 61964_t), say(2, 1000_img, 61965_t),
    say(1, 1237_img, 61966_t),
};
constexpr Cue DEAL_STRUCK[] = {
    say(1, 1000_img, 61970_t),
    say(2, 1237_img, 61971_t),
    say(1, 1000_img, 61972_t),
    say(2, 1237_img, 61973_t),
    say(1, 1000_img, 61974_t),
    say(1, 1234_img, 61975_t),
    say(1, 1234_img, 61976_t),
    say(1, 1237_img, 61977_t),
    say(1, 1237_img, 61978_t),
    fade_out_of_scene(),
    off(BAND_A),
    off(BAND_B),
    turn_toward(BAND_A),
    fade_into_scene(),
    stage(GATE, GATE_DEAL),
    off(GATE),
};
constexpr Cue DEAL_REFUSED[] = {
    walk(0, mover(PLAYER, 523, 412, 10)),
    say(2, 1000_img, 62110_t),
    say(1, 1237_img, 62111_t),
};
constexpr Cue NO_DEAL[] = {
    walk(0, mover(PLAYER, 523, 412, 10)),
    say(1, 1000_img, 62110_t),
};
constexpr CueTrack BAND_STEPS_BACK[] = {track(BAND_A).frames(7030_f, 2),
                                        track(BAND_B).frames(-7010_f, -2)};
constexpr Cue BAND_BEATEN[] = {
    keys(4, 80, BAND_STEPS_BACK),
    move_on(P71, 94_map, 451, 427),
    face(P71, P71_FRAMES),
    off(BAND_A),
    off(BAND_B),
    off(FIGURE_A),
    off(FIGURE_B),
    turn_toward(P71),
    say(1, 1071_img, 62114_t),
    fade_out_of_scene(),
    off(P71),
    stage(GATE, GATE_FIGHT),
    fade_into_scene(),
    off(GATE),
};

void gate_fight() {
    if (battle_lost(battle_block(GATE_FIGHT_BATTLE), GATE_FIGHT_BATTLE.loss))
        mp_max_add(MP_AFTER_LOSS);
    cues_run(BAND_BEATEN);
}

// Fired by the step only: the zone hides itself on either path.
void object_event_1247() {
    const bool deal = story_flag(PATROLS_DEAL_OFFER_FLAG);
    cues_run(AT_THE_GATE);
    if (!deal) {
        cues_run(NO_DEAL);
        gate_fight();
        return;
    }
    cues_run(DEAL_OFFERED);
    if (choose(2, 1000, 61967, 61968) == 0) {
        cues_run(DEAL_STRUCK);
        return;
    }
    cues_run(DEAL_REFUSED);
    gate_fight();
}

// ---- Slot 1248: the twelve patrols -------------------------------------------------------------

constexpr Cue WARNING[] = {say(2, 1000_img, 61980_t), say(1, 1237_img, 61981_t)};

constexpr Cue BAND_GATHERED[] = {
    place_on(FIGURE_A, 96_map, 1189, 714, 7000_f),
    on(FIGURE_A),
    place_on(FIGURE_B, 96_map, 1181, 634, 7000_f),
    on(FIGURE_B),
    place_on(BAND_A, 96_map, 1132, 589, -64860_f),
    on(BAND_A),
    place_on(BAND_B, 96_map, 1128, 664, -64864_f),
    on(BAND_B),
    on(BAND_C),
    stage(P71, PERSON_71_ON_MAP_96),
};

void p71_at_player() {
    attr_set(P71.v, ATTR_MAP, world_state.current_map);
    attr_set(P71.v, ATTR_X, attr_get(0, ATTR_X));
    attr_set(P71.v, ATTR_Y, attr_get(0, ATTR_Y));
}
void finale_battle() {
    battle_block(FIGHT_FINALE_BATTLE);
}
constexpr CueTrack BAND_FALLS[] = {track(BAND_C).frames(7040_f, 2),
                                   track(BAND_A).frames(-7030_f, -2),
                                   track(BAND_B).frames(-7010_f, -2)};
constexpr Cue FIGHT_FINALE[] = {
    call(p71_at_player),
    on(P71),
    say(1, 1071_img, 62120_t),
    walk(0, mover(PLAYER, 871, 709, 8), mover(P71, 942, 763, 8)),
    face(P71, P71_FRAMES, CROWD_FIRST),
    turn_toward(CROWD_FIRST),
    say(1, 1071_img, 62121_t),
    say(1, 1001_img, 62122_t),
    say(1, 1071_img, 62123_t),
    pairs(62124_t, 62128_t, P231_1, ONE_2),
    say(1, 1231_img, 62129_t),
    call(finale_battle),
    say(1, 1231_img, 62101_t),
    keys(4, 80, BAND_FALLS),
    off(BAND_C),
    off(BAND_A),
    off(BAND_B),
    turn_toward(CROWD_FIRST),
    pairs(62130_t, 62133_t, P71_2, ONE_2),
    pairs(62150_t, 62161_t, ME_2, ONE_1),
};

void patrol_meets_player(s32 self) {
    if (scripts_run.ep94_warning_done == 0) {
        cues_run(WARNING);
        scripts_run.ep94_warning_done = 1;
    }
    if (obj_distance(0, self) >= PATROL_REACH || attr_get(self, ATTR_VAR_B) == 1) return;
    say_at(self, 61985);
    const s32 result = battle_block(PATROL_FIGHT);
    if (battle_lost(result, PATROL_FIGHT.loss)) {
        say(1, 1237, 61986);
        mp_max_add(MP_AFTER_LOSS);
    } else {
        mp_max_add(MP_AFTER_PATROL_WIN);
    }
    obj_set_frame(self, PATROL_BEATEN_FRAME);
    attr_set(self, ATTR_VAR_B, 1);
    player_turn_toward(self);
}

// The twelve patrols of map 95 (3733 and on): fight when near on the deal path.
void object_event_1248() {
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER, 1);
    const s32 path = script_stage(GATE.v);
    if (path == GATE_DEAL && world_state.current_map == MAP_PATROLS) patrol_meets_player(self);
    if (path == GATE_FIGHT) {
        obj_set_frame(self, PATROL_BEATEN_FRAME);
        crowd_shown();
        cues_run(BAND_GATHERED);
        // The finale plays while the field loop runs: the finale that ended it clears
        // field_active, so the patrols after it in the same pass stay silent. Its guard of the
        // run does not stop it, so that a replay from the episode's first save reaches it again.
        if (world_state.current_map == MAP_FINALE && attr_get(0, ATTR_X) > FINALE_FROM_X &&
            world_state.field_active == 1) {
            cues_run(FIGHT_FINALE);
            scripts_run.ep94_finale_done = 1;
            end_episode(PATROLS_OUTCOME_FLAG, PATROLS_FIGHT_DONE);
        }
    }
    if (!script_on(TRIG_CLICK)) return;
    if (script_stage(GATE.v) != GATE_DEAL) say_at(self, 62013);
    if (attr_get(self, ATTR_VAR_B) == 1) say_at(self, 62013);
}

// ---- Slot 1249: the zone on map 97 that nothing shows ------------------------------------------

// The zone of map 97 (zone 3749): nothing shows it, so its script does nothing.
void object_event_1249() {}

// ---- Slot 1250: the scene on map 8 -------------------------------------------------------------

constexpr CueTrack FIGURE_AND_BAND[] = {track(MAP8_FIGURE).ks(1, 8).frames(7068_f, 2),
                                        track(BAND_A).frames(-7050_f, -2)};
constexpr Cue MAP8_SCENE[] = {
    fade_out_of_scene(),
    place_on(BAND_A, 8_map, 386, 297, -7050_f),
    place_on(BAND_B, 8_map, 312, 296, 64862_f),
    on(BAND_A),
    on(BAND_B),
    move_on(PLAYER, 8_map, 320, 366),
    turn_toward(MAP8_FIGURE),
    fade_into_scene(),
    say(2, 1237_img, 61990_t),
    say(2, 1234_img, 61991_t),
    say(2, 1231_img, 61992_t),
    keys(8, 100, FIGURE_AND_BAND),
    say(2, 1231_img, 61993_t),
    say(2, 1237_img, 61994_t),
    say(2, 1231_img, 61995_t),
    say(2, 1234_img, 61996_t),
    fade_out_of_scene(),
    off(BAND_A),
    off(MAP8_ZONE),
    off(BAND_B),
    frame(MAP8_FIGURE, 7090_f),
    fade_into_scene(),
    stage(MAP8_ZONE, MAP8_SCENE_PLAYED),
    turn_toward(MAP8_FIGURE),
};

// Fired by the step only: the zone hides itself.
void object_event_1250() {
    cues_run(MAP8_SCENE);
}

// ---- Registration ------------------------------------------------------------------------------

constexpr ScriptSlot SLOTS[] = {{1245, object_event_1245}, {1246, object_event_1246},
                                {1247, object_event_1247}, {1248, object_event_1248},
                                {1249, object_event_1249}, {1250, object_event_1250}};
static_assert(slots_distinct(SLOTS));
// Slot 1201, the persons' empty script, is registered by the camps of maps 61-66.
constexpr SlotRange COMPLETE[] = {{1245, 1250}};

} // namespace

void patrols_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const auto cues :
         {std::span<const Cue>(DEAL_FINALE_GATHERING), std::span<const Cue>(AT_THE_GATE),
          std::span<const Cue>(BAND_BEATEN), std::span<const Cue>(BAND_GATHERED),
          std::span<const Cue>(FIGHT_FINALE), std::span<const Cue>(MAP8_SCENE)})
        cues_frames(v, cues);
    frames_of_turn(v, P71_FRAMES);
    v(PATROL_BEATEN_FRAME);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {GREETING, DEAL_OFFERED, DEAL_STRUCK, DEAL_REFUSED, NO_DEAL, WARNING});
}

std::span<const ScriptSlot> patrols_slots() {
    return SLOTS;
}

ScriptRegion patrols_region() {
    return {.owner = PATROLS_OWNER, .slots = patrols_slots, .complete = COMPLETE};
}
