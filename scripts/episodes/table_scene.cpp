// Maps 93, 180 (the table scene; calendar slot 197): object_event_1514-1516.
//
// The episode on maps 93 and 180. The step zone plays the table scene over `map93_lines` with the
// line-table runner: its actions walk the player, dash figures off and back, take the talk to map
// 180 and back with their camera modes, and put the choice after line 63 that picks one of three
// ways through the rest of the table.
#include "scripts/episodes/table_scene.h"

#include "engine/dialog.h"
#include "engine/screen.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/makers.h"
#include "game/player.h"

#include <array>

namespace {

constexpr s32 BY_THE_DOOR = 3064;
constexpr s32 RUNNER = 3065;
constexpr s32 HOST = 3067; // the speakers of codes 12 and 13 stand by it
constexpr s32 HOST_MATE = 3068;
constexpr s32 SHADOW = 3069;
constexpr s32 GUEST = 3075;
constexpr s32 PAIR_NEAR = 3076; // the first pair of figures; 3078 and 3079 the second
constexpr s32 PAIR_FAR = 3077;

constexpr s32 SPEED = 15;
constexpr s32 FIGURE_TALK = 100;
constexpr s32 FIGURE_REARM = 10;

// ---- The lines -------------------------------------------------------------------------------

struct LineBlock {
    s32 first_text;
    std::array<s32, 18> codes;
    s32 count;
};
// The texts run in blocks of consecutive ids; the codes of each block in order.
constexpr LineBlock BLOCKS[] = {
    {60980, {1, 2, 3, 4, 5, 0, 6, 7, 8, 17, 9, 9, 17, 10}, 14},
    {61000, {9, 10, 9, 10, 17, 10, 17}, 7},
    {61010, {11, 10, 9, 16, 16, 0}, 6},
    {61020, {10, 11, 9, 12, 13, 12, 10, 11, 12, 13, 10, 9, 11, 17, 10, 9, 10, 12}, 18},
    {61040, {9, 12, 9, 12, 9}, 5},
    {61050, {14, 9, 11, 9, 14}, 5},
    {61060, {13, 9, 14, 13, 14, 13, 14, 12, 13}, 9},
    {61075, {0, 9, 12, 14, 9, 14}, 6},
    {61085, {13, 9, 9, 15, 3, 0}, 6},
    {61100, {0, 13, 0, 14, 9, 13, 14}, 7},
    {61110, {12, 14, 12, 14, 12, 0, 14, 0, 14, 0, 14, 0, 14, 0, 14}, 15},
    {61130, {0, 12, 0, 12, 0, 0}, 6},
};

constexpr std::array<LineEntry, TABLE_LINES> lines_of_blocks() {
    std::array<LineEntry, TABLE_LINES> out{};
    size_t i = 0;
    for (const LineBlock& b : BLOCKS)
        for (s32 k = 0; k < b.count && i < out.size(); ++k)
            out[i++] = {b.codes[size_t(k)], b.first_text + k};
    return out;
}
static_assert([] {
    s32 n = 0;
    for (const LineBlock& b : BLOCKS) n += b.count;
    return n == TABLE_LINES;
}());

using line_voice::box;
constexpr LineCamera TABLE_END = line_camera::point(693, 748);
constexpr LineCamera WINDOW = line_camera::point(1098, 606);
constexpr LineCamera BY_HOST = line_camera::object(HOST, -580, -150);
// By speaker code 0..17; the cameras move only in camera mode 0.
constexpr LineVoice VOICES[] = {
    box(3, 1000),
    box(3, 1121),
    box(2, 1167),
    box(3, 1081),
    box(2, 1087),
    box(2, 1071),
    box(2, 1078),
    box(3, 1055),
    box(3, 1089),
    box(0, 1009, TABLE_END),
    box(3, 1039, TABLE_END),
    box(3, 1012, WINDOW),
    box(1, 1011, BY_HOST),
    box(1, 1033, BY_HOST),
    box(3, 1236),
    box(0, 1001),
    line_voice::bubble(),
    box(2, 1018, TABLE_END),
};
// Camera modes 0..3: the move before every line.
constexpr s32 MODE_MAP_180 = 1, MODE_BY_THE_DOOR = 2, MODE_STILL = 3;
constexpr LineCamera MODES[] = {
    {}, line_camera::point(0, 0), line_camera::object(BY_THE_DOOR, -100, -240), {}};

// ---- Moves of the figures --------------------------------------------------------------------

void place_on(s32 obj, s32 map, s32 x, s32 y, s32 frame) {
    attr_set(obj, ATTR_MAP, map);
    obj_place(obj, x, y, frame);
}
void shown_on(s32 obj, s32 map, s32 x, s32 y, s32 frame) {
    place_on(obj, map, x, y, frame);
    attr_set(obj, ATTR_ACTIVE, 1);
}
void hide(s32 obj) {
    attr_set(obj, ATTR_ACTIVE, 0);
}

// A dash from the figure's place: for a over `outer` and b = 0..inner - 1 the figure stands at
// x0 + b x step_b + a x step_a and shows first + 2a, each for `ms`.
struct Dash {
    s32 first_frame;
    s32 a_from, a_to; // a runs from a_from to a_to, either way
    s32 inner;
    s32 step_b, step_a;
    u32 ms;
};
void dash(s32 obj, const Dash& d) {
    const s32 x0 = attr_get(obj, ATTR_X), y0 = attr_get(obj, ATTR_Y);
    const s32 dir = d.a_to >= d.a_from ? 1 : -1;
    for (s32 a = d.a_from, n = 0; n < 8; a += dir, ++n) {
        for (s32 b = 0; b < d.inner; ++b) {
            obj_place_show(obj, x0 + b * d.step_b + a * d.step_a, y0, d.first_frame + 2 * a);
            wait_ms(d.ms);
        }
        if (a == d.a_to) break;
    }
}
constexpr Dash RUNNER_IN{
    .first_frame = 1456, .a_from = 4, .a_to = 0, .inner = 4, .step_b = 6, .step_a = -24, .ms = 10};
constexpr Dash RUNNER_OFF{
    .first_frame = 1456, .a_from = 0, .a_to = 4, .inner = 5, .step_b = 10, .step_a = 50, .ms = 20};
constexpr Dash DOOR_OFF{
    .first_frame = 1478, .a_from = 0, .a_to = 4, .inner = 5, .step_b = 10, .step_a = 50, .ms = 20};

void fade_through() {
    fade_out_scene();
    fade_in_scene();
}

// ---- Actions after lines ---------------------------------------------------------------------

void to_the_table(LineRun&) {
    walk1(0, 0, 1157, 1109, SPEED);
}
void closer(LineRun&) {
    walk1(0, 0, 1153, 996, SPEED);
}
void stands(LineRun&) {
    obj_show_frame(0, 424);
}
void turns(LineRun&) {
    obj_show_frame(0, -418);
}
void runner_comes(LineRun&) {
    attr_set(RUNNER, ATTR_ACTIVE, 1);
    dash(RUNNER, RUNNER_IN);
    obj_show_frame(RUNNER, -64154);
}
void runner_goes(LineRun&) {
    dash(RUNNER, RUNNER_OFF);
    place_on(RUNNER, 180, 270, 339, 64154);
    fade_through();
}
void door_goes(LineRun&) {
    dash(BY_THE_DOOR, DOOR_OFF);
    place_on(BY_THE_DOOR, 180, 184, 312, 64034);
    fade_through();
}
void off_to_180(LineRun& run) {
    walk1(0, 0, 1248, 983, 20);
    walk1(0, 0, 1373, 781, 20);
    fade_out_scene();
    place_on(GUEST, 180, 206, 326, 64070);
    shown_on(HOST, 180, 323, 280, -1488);
    shown_on(HOST_MATE, 180, 383, 328, -64130);
    change_map(180, 230, 361); // the next line's camera move draws the map
    run.mode = MODE_MAP_180;
}
void back_to_93(LineRun&) {
    const s32 x0 = attr_get(BY_THE_DOOR, ATTR_X), y0 = attr_get(BY_THE_DOOR, ATTR_Y);
    for (s32 k = 0; k < 5; ++k) {
        obj_place_show(BY_THE_DOOR, x0 + 5 * k, y0 + 10 * k, 1478 + 2 * k);
        wait_ms(100);
    }
    place_on(BY_THE_DOOR, 93, 1300, 843, 64032);
    obj_show_frame(BY_THE_DOOR, 64032);
    fade_out_scene();
    place_on(RUNNER, 93, 1233, 784, 64152);
    place_on(GUEST, 93, 1189, 900, 64068);
    place_on(HOST, 93, 1375, 865, 64040);
    place_on(HOST_MATE, 93, 1285, 819, 64128);
    fade_in_scene();
    walk1(0, 0, 215, 369, SPEED);
    attr_set(0, ATTR_X, 1348);
    attr_set(0, ATTR_Y, 813);
    attr_set(0, ATTR_MAP, 93);
    obj_show_frame(0, 424);
}
void on_93(LineRun& run) {
    fade_out_scene();
    change_map(93, 1353, 813);
    fade_in_scene();
    run.mode = MODE_BY_THE_DOOR;
}
void shadow_rises(LineRun&) {
    attr_set(SHADOW, ATTR_ACTIVE, 1);
    frame_steps(SHADOW, 1474, -2, 5, 150);
    obj_show_frame(SHADOW, -64822);
}
// c = 0: line 64 is left out and the talk ends after line 73; c = 1: lines 64..73; c = 2: the
// talk goes on at line 76.
void the_choice(LineRun& run) {
    run.choice = choose(1, 1000, 61069, 61070, 61071);
    if (run.choice == 0) {
        run.next = 65;
        run.count = 74;
    } else if (run.choice == 1) {
        run.count = 74;
    } else {
        run.next = 76;
    }
}
void fight_of(s32 encounter, s32 outcome) {
    battle_block({.encounter = encounter,
                  .party = false,
                  .heal_full = {},
                  .heal_part = {},
                  .loss = LOSS_NONE});
    player_record.story_flags[TABLE_OUTCOME_FLAG] = outcome;
    hide(HOST);
    hide(SHADOW);
}
void first_or_second_fight(LineRun& run) {
    if (run.choice == 1) {
        fight_of(88, TABLE_SECOND_WAY);
    } else {
        fight_of(89, TABLE_FIRST_WAY);
    }
    say(3, 1236, 61080);
    scene_render();
    run.next = 70;
}
void looks_away(LineRun& run) {
    run.mode = MODE_STILL;
    camera_pan(823, 756, SPEED);
}
void closing(LineRun&) {
    camera_pan(attr_get(0, ATTR_X) - 320, attr_get(0, ATTR_Y) - 240, SPEED);
    say(0, 1000, 61090);
}
void third_fight(LineRun&) {
    fight_of(87, TABLE_THIRD_WAY);
}
void at_the_start(LineRun& run) {
    fade_out_scene();
    hide(PAIR_NEAR);
    hide(PAIR_FAR);
    shown_on(HOST, 93, 2275, 1832, -64042);
    shown_on(SHADOW, 93, 2191, 1811, 64820);
    change_map(93, 2221, 1771);
    fade_in_scene();
    run.mode = MODE_STILL;
}
void shadow_sinks(LineRun&) {
    for (s32 k = 0; k < 5; ++k) {
        if (k > 0) wait_ms(150);
        obj_show_frame(SHADOW, 1466 + 2 * k);
    }
    hide(SHADOW);
    obj_show_frame(0, 424);
}

constexpr LineAction ACTIONS[] = {
    {1, to_the_table},
    {3, closer},
    {5, stands},
    {9, turns},
    {12, runner_comes},
    {22, runner_goes},
    {23, door_goes},
    {26, off_to_180},
    {51, back_to_93},
    {52, on_93},
    {54, shadow_rises},
    {63, the_choice},
    {68, first_or_second_fight},
    {72, looks_away},
    {73, closing},
    {81, third_fight},
    {82, at_the_start},
    {97, shadow_sinks},
};

} // namespace

constexpr std::array<LineEntry, TABLE_LINES> map93_lines = lines_of_blocks();

namespace {

constexpr LineTable SCENE{
    .lines = map93_lines, .voices = VOICES, .modes = MODES, .actions = ACTIONS, .speed = SPEED};
static_assert(line_table_valid(SCENE));

void object_event_1514() {
    if (!script_on(TRIG_STEP)) return;
    walk1(0, 0, 1304, 1232, SPEED);
    say(3, 1000, 61136);
    walk1(0, 0, 800, 1234, SPEED);
    LineRun run = line_run_start(SCENE);
    line_table_run(SCENE, run);
    world_state.field_active = 0;
    const s32 outcome = player_record.story_flags[TABLE_OUTCOME_FLAG];
    if (outcome == TABLE_THIRD_WAY) {
        affection_add(11, 20);
        affection_add(33, -20);
    } else if (outcome == TABLE_SECOND_WAY) {
        affection_add(11, -20);
        affection_add(33, 20);
    }
    attr_set(TABLE_ZONE, ATTR_ACTIVE, 0);
}

// The arrival lines, five frames after the start.
void object_event_1515() {
    if (!script_on(TRIG_TIMER)) return;
    const s32 self = script_self();
    attr_set(self, ATTR_ACTIVE, 0);
    obj_show_frame(0, -418);
    if (player_record.fame > 300) {
        say_at(self, 61139);
        return;
    }
    say_at(self, 61140);
    say(3, 1000, 61141);
    say_at(self, 61142);
}

// The four figures: the first pair (3076, 3077) and the second (3078, 3079) each say one line.
void object_event_1516() {
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER, FIGURE_REARM);
    if (!script_on(TRIG_CLICK) || too_far_guard(FIGURE_TALK)) return;
    obj_show_frame(0, player_face_frame(attr_get(0, ATTR_X), attr_get(0, ATTR_Y),
                                        attr_get(self, ATTR_X), attr_get(self, ATTR_Y)));
    say_at(self, self == PAIR_NEAR || self == PAIR_FAR ? 61137 : 61138);
}

constexpr ScriptSlot SLOTS[] = {
    {1514, object_event_1514}, {1515, object_event_1515}, {1516, object_event_1516}};
static_assert(slots_distinct(SLOTS));
// Slot 1500, the figures' empty script, is registered with the episode of maps 100-101.
constexpr SlotRange COMPLETE[] = {{1514, 1516}};

} // namespace

void table_scene_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (s32 f = 1456; f <= 1464; f += 2) v(f);
    for (s32 f = 1466; f <= 1474; f += 2) v(f);
    for (s32 f = 1478; f <= 1486; f += 2) v(f);
    for (const s32 f : {-64154, 64154, 64034, 64070, -1488, -64130, 64032, 64152, 64068, 64040,
                        64128, -64822, -64042, 64820, 424, -418})
        v(f);
}

std::span<const ScriptSlot> table_scene_slots() {
    return SLOTS;
}

ScriptRegion table_scene_region() {
    return {.owner = TABLE_SCENE_OWNER, .slots = table_scene_slots, .complete = COMPLETE};
}
