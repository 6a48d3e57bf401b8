// Map 192 (the feud ground; calendar slot 135): object_event_1513.
//
// The episode on map 192. One step zone plays the whole scene: the player walks up, the lines of
// `map192_lines` are spoken with the camera on each speaker, and after three of them the scene
// stops for the fights 80 (or 81 after the choice) and 82 and the arrival of a second band.
#include "scripts/episodes/feud_ground.h"

#include "engine/dialog.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/episode_kit.h"

#include <array>
#include <initializer_list>

namespace {

constexpr s32 RIGHT_FRONT = 3044; // the speakers of codes 1-4 stand by it
constexpr s32 BAND_LEADER = 3045; // the three who arrive
constexpr s32 BAND_SECOND = 3046;
constexpr s32 BAND_THIRD = 3047;
constexpr s32 WATCHERS_FIRST = 3048; // shown as the scene starts
constexpr s32 WATCHERS_LAST = 3053;
constexpr s32 SIGN = 3054;
constexpr s32 BORROWED = 999; // the world population's figure
constexpr s32 PERSONS_FIRST = 3041;

constexpr s32 MAP = 192;
constexpr s32 SPEED = 15;
constexpr s32 HOME_DX = -320, HOME_DY = -380;
constexpr s32 FAR_DX = -320, FAR_DY = -430;

constexpr LineCamera HOME = line_camera::home();
constexpr LineCamera BY_FRONT = line_camera::object(RIGHT_FRONT, FAR_DX, FAR_DY);
constexpr LineCamera BY_LEADER = line_camera::object(BAND_LEADER, FAR_DX, FAR_DY);
constexpr LineCamera HILL = line_camera::point(700, 100);

using line_voice::box;
constexpr LineVoice SILENT{};
// By speaker code 0..14.
constexpr LineVoice VOICES[] = {
    box(3, 1000, HOME),
    box(2, 1121, BY_FRONT),
    box(2, 1120, BY_FRONT),
    box(3, 1167, BY_FRONT),
    box(3, 1165, BY_FRONT),
    SILENT,
    SILENT,
    SILENT,
    box(1, 1169, HILL),
    SILENT,
    box(1, 1081, HILL),
    box(0, 1086, HILL),
    SILENT,
    SILENT,
    line_voice::bubble(BY_LEADER),
};

// ---- The fights ------------------------------------------------------------------------------

constexpr LineupRow PARTY[] = {lineup::party()};

s32 fight(s32 encounter, bool heals) {
    feud_party_into(encounter);
    BattleBlock b{.encounter = encounter, .party = false, .heal_full = {}, .heal_part = {}};
    if (heals) b.heal_part = heal_with_party(0);
    return battle_block(b);
}

// A lost fight ends the episode; true when it was lost.
bool lost(s32 result, LineRun& run) {
    if (!battle_lost(result, LOSS_ZERO)) return false;
    end_episode(FEUD_OUTCOME_FLAG, FEUD_LOST);
    run.stopped = true;
    return true;
}

void show(s32 obj, s32 frame) {
    attr_set(obj, ATTR_ACTIVE, 1);
    obj_set_frame(obj, frame);
}

void present_wait(u32 ms) {
    scene_render();
    screen_present();
    wait_ms(ms);
}

void say_boxes(std::initializer_list<std::array<s32, 3>> lines) {
    for (const auto& l : lines) say(l[0], l[1], l[2]);
}

// ---- After line 10: fight 80, the second band, the choice and fight 81 -----------------------

// The three come running: counters 5, 4 and 7 count down to 0, one frame each step.
void band_arrives() {
    s32 a = 5, b = 4, c = 7;
    for (s32 step = 0; step < 8 && (a > 0 || b > 0 || c > 0); ++step) {
        show(BAND_LEADER, 10880 + 2 * a);
        show(BAND_SECOND, 1430 + 2 * b);
        show(BAND_THIRD, 1440 + 2 * c);
        if (a > 0) --a;
        if (b > 0) --b;
        if (c > 0) --c;
        present_wait(100);
    }
}

// The band is beaten and leaves.
void band_leaves() {
    for (s32 j = 0; j < 8; ++j) {
        if (j == 6) {
            attr_set(BAND_LEADER, ATTR_ACTIVE, 0);
        } else {
            obj_set_frame(BAND_LEADER, 10880 + 2 * j);
        }
        if (j == 5) {
            attr_set(BAND_SECOND, ATTR_ACTIVE, 0);
        } else {
            obj_set_frame(BAND_SECOND, 1430 + 2 * j);
        }
        show(BAND_THIRD, 1440 + 2 * j);
        present_wait(100);
    }
    attr_set(BAND_THIRD, ATTR_ACTIVE, 0);
}

void after_first_speech(LineRun& run) {
    if (lost(fight(80, true), run)) return;
    scene_render();
    say_boxes({{2, 1165, 16659}, {3, 1120, 16660}});
    affection_add(167, -20);
    affection_add(121, -20);
    walk1(0, 0, 573, 1009, 20);
    walk1(0, 0, 714, 798, 20);
    walk1(0, 0, 1074, 850, 20);
    band_arrives();
    walk1(0, 0, 1074, 796, 20);
    line_home_from_player(run, HOME_DX, HOME_DY);
    say_boxes({{2, 1238, 16650}, {3, 1000, 16651}, {2, 1238, 16652}});
    if (choose(3, 1000, 16653, 16654) == 0) {
        say_boxes({{2, 1238, 16655}, {3, 1000, 16662}});
        end_episode(FEUD_OUTCOME_FLAG, FEUD_STOOD_ASIDE);
        run.stopped = true;
        return;
    }
    say(2, 1238, 16656);
    if (lost(fight(81, false), run)) return;
    heal_part(0, player_record.party[0], player_record.party[1], player_record.party[2],
              player_record.party[3], player_record.party[4]);
    scene_render();
    say(2, 1238, 16658);
    band_leaves();
    scene_render();
    fade_in_scene();
    walk1(0, 0, 1033, 496, 10);
    line_home_from_player(run, HOME_DX, HOME_DY);
}

// ---- After line 13: fight 82 and the borrowed figure ----------------------------------------

void after_the_challenge(LineRun& run) {
    if (lost(fight(82, false), run)) return;
    player_record.story_flags[FEUD_OUTCOME_FLAG] = FEUD_WON;
    attr_set(BORROWED, ATTR_MAP, MAP);
    attr_set(BORROWED, ATTR_X, 705);
    attr_set(BORROWED, ATTR_Y, 598);
    show(BORROWED, 1902);
    walk1(-1, BORROWED, 927, 505, 10);
    obj_show_frame(0, -424);
    for (s32 t = 18177; t <= 18183; ++t) {
        if ((t - 18177) % 2 == 0) {
            say(2, 1163, t);
        } else {
            say(3, 1000, t);
        }
    }
    attr_set(BORROWED, ATTR_ACTIVE, 0);
    run.home_x = 700;
    run.home_y = 100;
}

// ---- After line 14: the sign -----------------------------------------------------------------

void sign_shown(LineRun&) {
    attr_set(SIGN, ATTR_ACTIVE, 1);
    frame_steps(SIGN, 1417, 1, 9, 70);
}

constexpr LineAction ACTIONS[] = {
    {10, after_first_speech}, {13, after_the_challenge}, {14, sign_shown}};

} // namespace

const LineEntry map192_lines[FEUD_LINES] = {
    {8, 58050},  {11, 58051}, {8, 58052},  {11, 58053}, {11, 58054}, {10, 58055}, {0, 58060},
    {1, 58061},  {3, 58062},  {0, 58063},  {2, 58064},  {0, 58070},  {11, 58071}, {0, 58072},
    {0, 58073},  {8, 58080},  {8, 58081},  {11, 58082}, {8, 58083},  {0, 58084},  {14, 58085},
    {11, 58086}, {8, 58087},  {11, 58088}, {8, 58089},  {11, 58090}, {4, 58091},  {8, 58092},
    {11, 58093}, {4, 58094},  {2, 58095},  {4, 58096},  {0, 58097},  {8, 58099},  {11, 58100},
    {0, 58101},  {8, 58102},  {0, 58103},
};

namespace {

constexpr LineTable SCENE{.lines = {map192_lines, FEUD_LINES},
                          .voices = VOICES,
                          .modes = {},
                          .actions = ACTIONS,
                          .speed = SPEED};

void object_event_1513() {
    if (!script_on(TRIG_STEP)) return;
    for (s32 obj = WATCHERS_FIRST; obj <= WATCHERS_LAST; ++obj) attr_set(obj, ATTR_ACTIVE, 1);
    mssw_play_music(10023, 0);
    walk1(0, 0, 1220, 1440, 20);
    walk1(0, 0, 1460, 1350, 20);
    walk1(0, 0, 1300, 1070, 20);
    walk1(0, 0, 1150, 1060, 20);
    LineRun run = line_run_start(SCENE);
    line_home_from_player(run, HOME_DX, HOME_DY);
    line_table_run(SCENE, run);
    for (s32 obj = PERSONS_FIRST; obj <= WATCHERS_LAST; ++obj) attr_set(obj, ATTR_ACTIVE, 0);
    attr_set(FEUD_ZONE, ATTR_ACTIVE, 0);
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

void feud_ground_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (s32 k = 0; k <= 5; ++k) v(10880 + 2 * k);
    for (s32 k = 0; k <= 4; ++k) v(1430 + 2 * k);
    for (s32 k = 0; k <= 7; ++k) v(1440 + 2 * k);
    for (s32 f = 1417; f <= 1425; ++f) v(f);
    v(1902);
    v(-424);
}

std::span<const ScriptSlot> feud_ground_slots() {
    return SLOTS;
}

ScriptRegion feud_ground_region() {
    return {.owner = FEUD_GROUND_OWNER, .slots = feud_ground_slots, .complete = COMPLETE};
}
