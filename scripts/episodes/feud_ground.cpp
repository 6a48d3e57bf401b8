// Map 192 (the feud ground; calendar slot 135): object_event_1513.
//
// The episode on map 192. One step zone plays the whole scene: the player walks up, the lines of
// `map192_lines` are spoken with the camera on each speaker, and after three of them the scene
// stops for the fights 80 (or 81 after the choice) and 82 and the arrival of a second band.
#include "scripts/episodes/feud_ground.h"

#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"

namespace {

constexpr s32 RIGHT_FRONT = 3044; // the speakers of codes 1-4 stand by it
constexpr s32 BAND_LEADER = 3045; // the three who arrive
constexpr s32 BAND_SECOND = 3046;
constexpr s32 BAND_THIRD = 3047;
constexpr s32 WATCHERS_LAST = 3053; // 3048-3053 are shown as the scene starts
constexpr s32 PERSONS_FIRST = 3041;
constexpr s32 LEADER_HIDDEN_FRAME = 10894; // set on the beaten leader after it is hidden

constexpr s32 SPEED = 15;
constexpr s32 HOME_DX = -320, HOME_DY = -380;
constexpr s32 FAR_DX = -320, FAR_DY = -430;

constexpr LineupRow PARTY[] = {lineup::party()};
template <s32 ENCOUNTER> void party_into() {
    feud_party_into(ENCOUNTER);
}

// ---- The scenes between the lines ------------------------------------------------------------

namespace sc {
using namespace cue;

constexpr ObjId LEADER{BAND_LEADER}, SECOND{BAND_SECOND}, THIRD{BAND_THIRD};

// The three come running: the leader's frames count down from 5, the second's from 4 and the
// third's from 7, each to 0 (the third stops at 1), a step every 100 ms.
constexpr CueTrack ARRIVING[] = {
    track(LEADER).ks(0, 5).on().frames(10890_f, -2),
    track(LEADER).ks(6, 6).on().frames(10880_f),
    track(SECOND).ks(0, 4).on().frames(1438_f, -2),
    track(SECOND).ks(5, 6).on().frames(1430_f),
    track(THIRD).on().frames(1454_f, -2),
};
// Beaten, they leave: the leader drops out at step 6 and the second at step 5.
constexpr CueTrack LEAVING[] = {
    track(LEADER).ks(0, 5).frames(10880_f, 2),
    track(LEADER).ks(6, 6).off(),
    track(LEADER).ks(7, 7).frames(FrameId(LEADER_HIDDEN_FRAME)),
    track(SECOND).ks(0, 4).frames(1430_f, 2),
    track(SECOND).ks(5, 5).off(),
    track(SECOND).ks(6, 7).frames(1430_f, 2),
    track(THIRD).on().frames(1440_f, 2),
};

// The watchers come out, the music starts and the player walks up to the quarrel.
constexpr Cue WALKING_UP[] = {
    on(3048_obj),
    on(3049_obj),
    on(3050_obj),
    on(3051_obj),
    on(3052_obj),
    on(3053_obj),
    music(10023, 0),
    walk(0, mover(0_obj, 1220, 1440, 20)),
    walk(0, mover(0_obj, 1460, 1350, 20)),
    walk(0, mover(0_obj, 1300, 1070, 20)),
    walk(0, mover(0_obj, 1150, 1060, 20)),
};
constexpr Cue RENDER[] = {render()};
constexpr Cue TO_THE_BAND[] = {
    walk(0, mover(0_obj, 573, 1009, 20)), walk(0, mover(0_obj, 714, 798, 20)),
    walk(0, mover(0_obj, 1074, 850, 20)), keys(6, 100, ARRIVING),
    walk(0, mover(0_obj, 1074, 796, 20)),
};
constexpr Cue BAND_LEAVES[] = {
    keys(7, 100, LEAVING),
    off(THIRD),
    render(),
    fade_into_scene(),
    walk(0, mover(0_obj, 1033, 496, 10)),
};
// The borrowed figure of the world population comes up to the player.
constexpr Cue BORROWED_COMES[] = {
    move_on(999_obj, 192_map, 705, 598),
    on(999_obj),
    frame(999_obj, 1902_f),
    walk(CUE_CAMERA_STAYS, mover(999_obj, 927, 505, 10)),
    show_frame(0_obj, -424_f),
};
constexpr Cue SIGN_SHOWN[] = {on(3054_obj), frame_steps(3054_obj, 1417_f, 1, 9, 70)};

// Every scene of the episode, for the placeholder check.
constexpr std::span<const Cue> ALL[] = {WALKING_UP,  RENDER,         TO_THE_BAND,
                                        BAND_LEAVES, BORROWED_COMES, SIGN_SHOWN};

} // namespace sc

// ---- The table -------------------------------------------------------------------------------

namespace tk {
using namespace cell;

constexpr DialogueCamera HOME = camera_home();
constexpr DialogueCamera BY_FRONT = camera_by(ObjId(RIGHT_FRONT), FAR_DX, FAR_DY);
constexpr DialogueCamera BY_LEADER = camera_by(ObjId(BAND_LEADER), FAR_DX, FAR_DY);
constexpr DialogueCamera HILL = camera_at(700, 100);

// By speaker code 0..14, and the camera move before each one's line.
constexpr Speaker VOICES[] = {
    person_at(1000_img, 3),
    person_at(1121_img, 2),
    person_at(1120_img, 2),
    person_at(1167_img, 3),
    person_at(1165_img, 3),
    SILENT,
    SILENT,
    SILENT,
    person_at(1169_img, 1),
    SILENT,
    person_at(1081_img, 1),
    person_at(1086_img, 0),
    SILENT,
    SILENT,
    SELF,
};
constexpr DialogueCamera CAMERAS[] = {
    HOME, BY_FRONT, BY_FRONT, BY_FRONT, BY_FRONT, {}, {},        {},
    HILL, {},       HILL,     HILL,     {},       {}, BY_LEADER,
};

constexpr BattleBlock FIGHT_80{.encounter = 80,
                               .party = false,
                               .heal_full = {},
                               .heal_part = heal_with_party(0),
                               .loss = LOSS_ZERO};
constexpr BattleBlock FIGHT_81{
    .encounter = 81, .party = false, .heal_full = {}, .heal_part = {}, .loss = LOSS_ZERO};
constexpr BattleBlock FIGHT_82{
    .encounter = 82, .party = false, .heal_full = {}, .heal_part = {}, .loss = LOSS_ZERO};

constexpr FlagId OUTCOME{FEUD_OUTCOME_FLAG};

// After line 10: fight 80, the second band, the choice and fight 81. A lost fight ends the
// episode.
// clang-format off
constexpr Cell AFTER_FIRST_SPEECH[] = {
    call(party_into<80>), fight(&FIGHT_80),
    when(lost()), end_ep(OUTCOME, FEUD_LOST), stop_lines(),
    otherwise(),
        scene(sc::RENDER), N(1165_img, 2, 16659_t), N(1120_img, 3, 16660_t),
        affection(167_person, -20), affection(121_person, -20),
        scene(sc::TO_THE_BAND), home_by_player(HOME_DX, HOME_DY),
        N(1238_img, 2, 16650_t), N(1000_img, 3, 16651_t), N(1238_img, 2, 16652_t),
        choice_at(3, 1000_img, 16653_t, 16654_t),
        option(0),
            N(1238_img, 2, 16655_t), N(1000_img, 3, 16662_t),
            end_ep(OUTCOME, FEUD_STOOD_ASIDE), stop_lines(),
        option(1),
            N(1238_img, 2, 16656_t), call(party_into<81>), fight(&FIGHT_81),
            when(lost()), end_ep(OUTCOME, FEUD_LOST), stop_lines(),
            otherwise(),
                part_heal(heal_with_party(0)), scene(sc::RENDER), N(1238_img, 2, 16658_t),
                scene(sc::BAND_LEAVES), home_by_player(HOME_DX, HOME_DY),
            end(),
        end(),
    end(),
};
// clang-format on
// After line 13: fight 82 and the borrowed figure's thanks.
// clang-format off
constexpr Cell AFTER_THE_CHALLENGE[] = {
    call(party_into<82>), fight(&FIGHT_82),
    when(lost()), end_ep(OUTCOME, FEUD_LOST), stop_lines(),
    otherwise(),
        set_flag(OUTCOME, FEUD_WON), scene(sc::BORROWED_COMES),
        run(18177_t, 18183_t, person_at(1163_img, 2), person_at(1000_img, 3)),
        hide(999_obj), home_at(700, 100),
    end(),
};
// clang-format on
constexpr Cell SIGN_SHOWN[] = {scene(sc::SIGN_SHOWN)};

constexpr DialogueAction ACTIONS[] = {
    {10, AFTER_FIRST_SPEECH}, {13, AFTER_THE_CHALLENGE}, {14, SIGN_SHOWN}};

} // namespace tk

} // namespace

constexpr DialogueLine map192_lines[FEUD_LINES] = {
    {8, 58050},  {11, 58051}, {8, 58052},  {11, 58053}, {11, 58054}, {10, 58055}, {0, 58060},
    {1, 58061},  {3, 58062},  {0, 58063},  {2, 58064},  {0, 58070},  {11, 58071}, {0, 58072},
    {0, 58073},  {8, 58080},  {8, 58081},  {11, 58082}, {8, 58083},  {0, 58084},  {14, 58085},
    {11, 58086}, {8, 58087},  {11, 58088}, {8, 58089},  {11, 58090}, {4, 58091},  {8, 58092},
    {11, 58093}, {4, 58094},  {2, 58095},  {4, 58096},  {0, 58097},  {8, 58099},  {11, 58100},
    {0, 58101},  {8, 58102},  {0, 58103},
};

namespace {

constexpr Dialogue SCENE{.voices = tk::VOICES,
                         .lines = {map192_lines, FEUD_LINES},
                         .actions = tk::ACTIONS,
                         .cameras = tk::CAMERAS,
                         .modes = {},
                         .speed = SPEED};

// The zone of map 192 (zone 3040): the walk up and the dialogue of the feud.
void object_event_1513() {
    if (!script_on(TRIG_STEP)) return;
    cues_run(sc::WALKING_UP);
    DialogueRun run = dialogue_start(SCENE);
    run.home_x = attr_get(0, ATTR_X) + HOME_DX;
    run.home_y = attr_get(0, ATTR_Y) + HOME_DY;
    dialogue_run(SCENE, run, TalkContext{.self = script_self()});
    set_active(PERSONS_FIRST, WATCHERS_LAST, 0);
    set_active(FEUD_ZONE, 0);
    world_state.field_active = 0;
}

constexpr ScriptSlot SLOTS[] = {{1513, object_event_1513}};
static_assert(slots_distinct(SLOTS));
// Slot 1500, the figures' empty script, is registered with the episode of maps 100-101.
constexpr SlotRange COMPLETE[] = {{1513, 1513}};

} // namespace

void feud_party_into(s32 encounter) {
    lineup_write(encounter, PARTY);
}

// The frames shown: the scenes' frames, 10894 too (the leader is given it only once it is hidden,
// but its size is read from its picture all the same).
void feud_ground_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    for (const std::span<const Cue> c : sc::ALL) cues_frames(c, visit, ctx);
}

std::span<const ScriptSlot> feud_ground_slots() {
    return SLOTS;
}

ScriptRegion feud_ground_region() {
    return {.owner = FEUD_GROUND_OWNER, .slots = feud_ground_slots, .complete = COMPLETE};
}
