// Maps 5, 78 (the detour; calendar slot 199): object_event_1251.
//
// The detour of maps 78 and 5: one script on the person of map 78, run on every field frame. It
// waits for the player to pass (or to click) and then plays the long scene, written as cue tables
// in the order the scene plays them: labels over the crowd, frame runs, walks and the two battles.
#include "scripts/episodes/detour.h"

#include "data/hub_block.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/script_ids.h"

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId PERSON{DETOUR_PERSON_OBJ};
constexpr ObjId NEWCOMER{3759}; // steps in on map 78
constexpr ObjId SECOND{3767};   // steps in later on map 78
constexpr ObjId HOST{3760};     // the person on map 5 who plays the closing with the player
constexpr ObjId MAN{3766};      // the man on the ground of map 5
constexpr ObjId CROWD_A{3762}, CROWD_B{3763}, CROWD_C{3764}, CROWD_D{3765};
constexpr s32 MIRROR = -424;

// ---- The meeting -------------------------------------------------------------------------------

constexpr Cue STOPPED[] = {say(3, 1099_img, 17587_t), say(1, 1000_img, 17588_t)};

// ---- The scene up to the battles ---------------------------------------------------------------

constexpr Cue ON_MAP_78[] = {
    walk(0, mover(PLAYER, 260, 483, 8)),
    on(NEWCOMER),
    frame_steps(NEWCOMER, -7248_f, 2, 5, 100),
    frame(NEWCOMER, 64286_f),
    frame(PERSON, -64392_f),
    turn_toward(NEWCOMER),
    pairs(17589_t, 17593_t, box(0, 1072_img), box(1, 1099_img)),
    pairs(17594_t, 17599_t, box(0, 1000_img), box(1, 1072_img)),
    pairs(17600_t, 17603_t, box(0, 1099_img), box(1, 1072_img)),
    // Map 5 is shown without the player.
    fade_out_of_scene(),
    off(PLAYER),
    map_change(5_map, 1029, 743),
    fade_into_scene(),
    say(3, 1235_img, 17604_t),
    say(3, 1235_img, 17606_t),
    say(1, 1235_img, 17608_t),
    say(0, 1075_img, 17609_t),
    say(2, 1235_img, 17610_t),
    say(2, 1235_img, 17611_t),
    fade_out_of_scene(),
    on(PLAYER),
    map_change(78_map, 260, 483),
    fade_into_scene(),
    say(0, 1000_img, 17612_t),
    say(1, 1072_img, 17613_t),
    fade_out_of_scene(),
    off(PLAYER),
    off(HOST),
    map_change(5_map, 1029, 743),
    move_on(ObjId(3761), 5_map, 212, 603),
    move_on(CROWD_A, 5_map, 1018, 795),
    move_on(CROWD_B, 5_map, 1059, 767),
    place(CROWD_C, 984, 862, 64520_f),
    place(CROWD_D, 1145, 783, -64572_f),
    fade_into_scene(),
};

// The crowd's remarks: four floated one after another, then four more in their place.
constexpr Cue CROWD_REMARKS[] = {
    label(CROWD_A, 17697_t, -112, -118, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(1000),
    label(CROWD_B, 17698_t, -112, -118, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(1000),
    label(CROWD_C, 17699_t, -112, -118, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(1000),
    label(CROWD_D, 17700_t, -112, -118, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(1000),
    unlabel(CROWD_A),
    label(CROWD_A, 17701_t, -112, -108, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(1000),
    unlabel(CROWD_B),
    label(CROWD_B, 17702_t, -112, -108, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(1000),
    unlabel(CROWD_C),
    label(CROWD_C, 17703_t, -112, -108, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(1000),
    unlabel(CROWD_D),
    label(CROWD_D, 17704_t, -112, -108, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(1000),
};

constexpr Cue BACK_ON_78[] = {
    pan_to(0, 363, 10),
    say(2, 1072_img, 17614_t),
    fade_out_of_scene(),
    on(PLAYER),
    map_change(78_map, 260, 483),
    fade_into_scene(),
    pairs(17615_t, 17619_t, box(0, 1072_img), box(1, 1000_img)),
    say(0, 1072_img, 17620_t),
    say(0, 1072_img, 17621_t),
    say(1, 1099_img, 17622_t),
    pairs(17623_t, 17626_t, box(0, 1072_img), box(1, 1000_img)),
    on(SECOND),
    frame_steps(SECOND, -7192_f, 2, 7, 100),
    say(2, 1235_img, 17627_t),
    frame(PERSON, 64394_f),
    turn_toward(SECOND),
    say(0, 1000_img, 17628_t),
    say(2, 1235_img, 17629_t),
    // To map 5 with the person; the player stays shown from here on.
    fade_out_of_scene(),
    map_change(5_map, 359, 666),
    frame(PERSON, 64392_f),
    frame(PLAYER, 416_f),
    move_on(HOST, 5_map, 839, 694),
    on(HOST),
    move_on(ObjId(3761), 5_map, 797, 667),
    move_on(PERSON, 5_map, 766, 697),
    frame(MAN, 7105_f),
    fade_into_scene(),
    say(3, 1000_img, 17696_t),
    walk(0, mover(PLAYER, 877, 787, 18)),
    say(2, 1106_img, 17630_t),
    say(2, 1235_img, 17631_t),
    say(0, 1000_img, 17632_t),
};

// Both battles are fought without the party and heal nobody; the second one's result is not read.
constexpr BattleBlock fight(s32 encounter, s32 loss) {
    BattleBlock b;
    b.encounter = encounter;
    b.loss = loss;
    return b;
}
constexpr BattleBlock FIRST_FIGHT = fight(DETOUR_FIRST_ENCOUNTER, LOSS_ZERO);
constexpr BattleBlock SECOND_FIGHT = fight(DETOUR_SECOND_ENCOUNTER, LOSS_NONE);
constexpr Cue FIRST_LOST[] = {say(2, 1235_img, 17652_t)};

// ---- The scene after the battles ---------------------------------------------------------------

// Person 1072 and the player as the host lifts the man: its frames run for nine passes and then
// hold, while from pass 7 the player stands at y 738 and follows with his own.
constexpr CueTrack LIFT[] = {
    track(HOST).ks(0, 8).frames(7120_f, 2),
    track(HOST).ks(9, 24).frames(7120_f),
    track(PLAYER).ks(7, 24).at_y(738).frames(7126_f, 2),
};

constexpr Cue CLOSING[] = {
    frame(CROWD_A, 7220_f),
    frame(CROWD_B, 7225_f),
    frame(CROWD_C, 7230_f),
    frame(CROWD_D, 7235_f),
    walk(0, mover(PLAYER, 1033, 836, 7)),
    walk(0, mover(PLAYER, 1094, 830, 7)),
    show_frame(PLAYER, 7110_f),
    music(10064, 0),
    say(0, 1000_img, 17633_t),
    say(1, 1075_img, 17634_t),
    say(2, 1235_img, 17635_t),
    pairs(17636_t, 17641_t, box(0, 1000_img), box(1, 1075_img)),
    say(2, 1235_img, 17642_t),
    say(1, 1075_img, 17643_t),
    say(2, 1235_img, 17644_t),
    say(0, 1000_img, 17645_t),
    say(1, 1075_img, 17646_t),
    pairs(17647_t, 17650_t, box(2, 1235_img), box(0, 1000_img)),
    say(1, 1075_img, 17651_t),
    say(2, 1235_img, 17653_t),
    fade_out_of_scene(),
    move_on(MAN, 5_map, 861, 738),
    place(HOST, 894, 743, 7115_f),
    place(PLAYER, 976, 728, FrameId(MIRROR)),
    fade_into_scene(),
    // The player's two remarks, then the host's, while the man and the host shift.
    unlabel(PLAYER),
    label(PLAYER, 17705_t, -112, -118, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(1500),
    unlabel(PLAYER),
    label(PLAYER, 17706_t, -112, -118, 2500),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(3000),
    unlabel(PLAYER),
    label(HOST, 17707_t, -38, -78, 1500),
    attr(MAN, ATTR_X, 859),
    attr(HOST, ATTR_Y, 745),
    show_frame(PLAYER, FrameId(MIRROR)),
    wait(500),
    attr(MAN, ATTR_X, 861),
    attr(HOST, ATTR_Y, 747),
    unlabel(HOST),
    show_frame(PLAYER, FrameId(MIRROR)),
    frame_steps(MAN, 7200_f, 2, 6, 150),
    say(2, 1000_img, 17696_t),
    show_frame(HOST, 7120_f),
    say(3, 1235_img, 17708_t),
    say(2, 1000_img, 17709_t),
    say(2, 1000_img, 17654_t),
    say(3, 1235_img, 17655_t),
    say(2, 1000_img, 17656_t),
    keys(24, 175, LIFT),
    say(2, 1000_img, 17657_t),
    say(3, 1235_img, 17658_t),
    say(1, 1075_img, 17659_t),
    music(10027, 0),
    say(2, 1000_img, 17660_t),
    stage(PERSON, DETOUR_OVER),
    off(PERSON),
};

void scene() {
    cues_run(ON_MAP_78);
    cues_run(CROWD_REMARKS);
    cues_run(BACK_ON_78);
    if (battle_lost(battle_block(FIRST_FIGHT), FIRST_FIGHT.loss)) {
        cues_run(FIRST_LOST);
        battle_block(SECOND_FIGHT);
    }
    cues_run(CLOSING);
    end_episode(DETOUR_OUTCOME_FLAG, DETOUR_DONE);
}

// Passing the person on the turn of the scene, or clicking him at any time, makes the scene due;
// it plays at the next timer run.
void object_event_1251() {
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER, 1);
    if (script_on(TRIG_TIMER)) {
        switch (script_stage(self)) {
        case DETOUR_WAITING:
            if (attr_get(0, ATTR_X) > attr_get(self, ATTR_X) &&
                hub_block.calendar_turn == DETOUR_TURN && world_state.current_map == DETOUR_MAP) {
                cues_run(STOPPED);
                script_set_stage(self, DETOUR_DUE);
            }
            break;
        case DETOUR_DUE:
            scene();
            break;
        default:
            break;
        }
    }
    if (script_on(TRIG_CLICK)) {
        cues_run(STOPPED);
        script_set_stage(self, DETOUR_DUE);
    }
}

// ---- Registration ------------------------------------------------------------------------------

// The figures around the person share the empty slot 1201 of the band's episode.
constexpr ScriptSlot SLOTS[] = {{1251, object_event_1251}};
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1251, 1251}};

} // namespace

void detour_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const auto cues : {std::span<const Cue>(ON_MAP_78), std::span<const Cue>(CROWD_REMARKS),
                            std::span<const Cue>(BACK_ON_78), std::span<const Cue>(CLOSING)})
        cues_frames(v, cues);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {STOPPED, FIRST_LOST});
}

std::span<const ScriptSlot> detour_slots() {
    return SLOTS;
}

ScriptRegion detour_region() {
    return {.owner = DETOUR_OWNER, .slots = detour_slots, .complete = COMPLETE};
}
