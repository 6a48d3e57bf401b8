// Maps 93, 180 (the table scene; calendar slot 197): object_event_1514-1516.
//
// The episode on maps 93 and 180. The step zone plays the table scene, `map93_lines`, a dialogue
// table of the kit: its actions are scene rows that walk the player, dash figures off and back,
// take the talk to map 180 and back with their camera modes, and put the choice after line 63
// that picks one of three ways through the rest of the table.
#include "scripts/episodes/table_scene.h"

#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/makers.h"
#include "game/player.h"
#include "scripts/kit/cues.h"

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

constexpr std::array<DialogueLine, TABLE_LINES> lines_of_blocks() {
    std::array<DialogueLine, TABLE_LINES> out{};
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

// ---- The scenes between the lines ------------------------------------------------------------

namespace sc {
using namespace cue;

constexpr ObjId DOOR{BY_THE_DOOR}, RUN{RUNNER}, HOST_O{HOST}, MATE{HOST_MATE}, SHADE{SHADOW},
    GUEST_O{GUEST};

// The player walks in, says a word and walks on to the table's end.
constexpr Cue WALKING_IN[] = {
    walk(0, mover(0_obj, 1304, 1232, SPEED)),
    say(3, 1000_img, 61136_t),
    walk(0, mover(0_obj, 800, 1234, SPEED)),
};
constexpr Cue TO_THE_TABLE[] = {walk(0, mover(0_obj, 1157, 1109, SPEED))};
constexpr Cue CLOSER[] = {walk(0, mover(0_obj, 1153, 996, SPEED))};
constexpr Cue STANDS[] = {show_frame(0_obj, 424_f)};
constexpr Cue TURNS[] = {show_frame(0_obj, -418_f)};
// The runner dashes in from the right of its place in five bounds, four steps each.
constexpr Cue RUNNER_COMES[] = {
    on(RUN),
    note(RUN),
    stride_from_note(RUN, -96, 0, 1464_f, 6, 0, 0, 4, 10),
    stride_from_note(RUN, -72, 0, 1462_f, 6, 0, 0, 4, 10),
    stride_from_note(RUN, -48, 0, 1460_f, 6, 0, 0, 4, 10),
    stride_from_note(RUN, -24, 0, 1458_f, 6, 0, 0, 4, 10),
    stride_from_note(RUN, 0, 0, 1456_f, 6, 0, 0, 4, 10),
    show_frame(RUN, -64154_f),
};
// A figure dashes off to the right in five strides from where it stands (frames `first`,
// `first` + 2, ... at each), and waits on map 180.
constexpr std::array<Cue, 9> dash_to_180(ObjId o, FrameId first, s32 x, s32 y, FrameId waiting) {
    std::array<Cue, 9> d{note(o)};
    for (s32 i = 0; i < 5; ++i)
        d[size_t(i) + 1] =
            stride_from_note(o, 50 * i, 0, FrameId(first.v + 2 * i), 10, 0, 0, 5, 20);
    d[6] = place_on(o, 180_map, x, y, waiting);
    d[7] = fade_out_of_scene();
    d[8] = fade_into_scene();
    return d;
}
// The runner goes first; the figure by the door follows.
constexpr auto RUNNER_GOES = dash_to_180(RUN, 1456_f, 270, 339, 64154_f);
constexpr auto DOOR_GOES = dash_to_180(DOOR, 1478_f, 184, 312, 64034_f);
constexpr Cue OFF_TO_180[] = {
    walk(0, mover(0_obj, 1248, 983, 20)),
    walk(0, mover(0_obj, 1373, 781, 20)),
    fade_out_of_scene(),
    place_on(GUEST_O, 180_map, 206, 326, 64070_f),
    place_on(HOST_O, 180_map, 323, 280, -1488_f),
    on(HOST_O),
    place_on(MATE, 180_map, 383, 328, -64130_f),
    on(MATE),
    map_change(180_map, 230, 361), // the next line's camera move draws the map
};
constexpr Cue BACK_TO_93[] = {
    note(DOOR),
    stride_from_note(DOOR, 0, 0, 1478_f, 5, 10, 2, 5, 100),
    place_on(DOOR, 93_map, 1300, 843, 64032_f),
    show_frame(DOOR, 64032_f),
    fade_out_of_scene(),
    place_on(RUN, 93_map, 1233, 784, 64152_f),
    place_on(GUEST_O, 93_map, 1189, 900, 64068_f),
    place_on(HOST_O, 93_map, 1375, 865, 64040_f),
    place_on(MATE, 93_map, 1285, 819, 64128_f),
    fade_into_scene(),
    walk(0, mover(0_obj, 215, 369, SPEED)),
    attr(0_obj, ATTR_X, 1348),
    attr(0_obj, ATTR_Y, 813),
    attr(0_obj, ATTR_MAP, 93),
    show_frame(0_obj, 424_f),
};
constexpr Cue ON_93[] = {fade_out_of_scene(), map_change(93_map, 1353, 813), fade_into_scene()};
constexpr Cue SHADOW_RISES[] = {on(SHADE), frame_steps(SHADE, 1474_f, -2, 5, 150),
                                show_frame(SHADE, -64822_f)};
constexpr Cue RENDER[] = {render()};
constexpr Cue LOOKS_AWAY[] = {pan_to(823, 756, SPEED)};
constexpr Cue ON_THE_PLAYER[] = {pan_home(SPEED)};
constexpr Cue AT_THE_START[] = {
    fade_out_of_scene(),
    off(ObjId(PAIR_NEAR)),
    off(ObjId(PAIR_FAR)),
    place_on(HOST_O, 93_map, 2275, 1832, -64042_f),
    on(HOST_O),
    place_on(SHADE, 93_map, 2191, 1811, 64820_f),
    on(SHADE),
    map_change(93_map, 2221, 1771),
    fade_into_scene(),
};
constexpr Cue SHADOW_SINKS[] = {
    frame_steps(SHADE, 1466_f, 2, 4, 150),
    show_frame(SHADE, 1474_f),
    off(SHADE),
    show_frame(0_obj, 424_f),
};

// Every scene of the table, for the placeholder check.
constexpr std::span<const Cue> ALL[] = {
    WALKING_IN,  TO_THE_TABLE, CLOSER,        STANDS,       TURNS,        RUNNER_COMES,
    RUNNER_GOES, DOOR_GOES,    OFF_TO_180,    BACK_TO_93,   ON_93,        SHADOW_RISES,
    RENDER,      LOOKS_AWAY,   ON_THE_PLAYER, AT_THE_START, SHADOW_SINKS,
};

} // namespace sc

// ---- The table -------------------------------------------------------------------------------

namespace tk {
using namespace cell;

constexpr DialogueCamera TABLE_END = camera_at(693, 748);
constexpr DialogueCamera WINDOW = camera_at(1098, 606);
constexpr DialogueCamera BY_HOST = camera_by(ObjId(HOST), -580, -150);
// By speaker code 0..17, and the camera move before each one's line in mode 0.
constexpr Speaker VOICES[] = {
    person_at(1000_img, 3),
    person_at(1121_img, 3),
    person_at(1167_img, 2),
    person_at(1081_img, 3),
    person_at(1087_img, 2),
    person_at(1071_img, 2),
    person_at(1078_img, 2),
    person_at(1055_img, 3),
    person_at(1089_img, 3),
    person_at(1009_img, 0),
    person_at(1039_img, 3),
    person_at(1012_img, 3),
    person_at(1011_img, 1),
    person_at(1033_img, 1),
    person_at(1236_img, 3),
    person_at(1001_img, 0),
    SELF,
    person_at(1018_img, 2),
};
constexpr DialogueCamera CAMERAS[] = {
    {},        {},        {},     {},      {},      {}, {}, {}, {},
    TABLE_END, TABLE_END, WINDOW, BY_HOST, BY_HOST, {}, {}, {}, TABLE_END,
};
// Camera modes 0..3: the move before every line.
constexpr s32 MODE_MAP_180 = 1, MODE_BY_THE_DOOR = 2, MODE_STILL = 3;
constexpr DialogueCamera MODES[] = {
    {}, camera_at(0, 0), camera_by(ObjId(BY_THE_DOOR), -100, -240), {}};

constexpr FlagId OUTCOME{TABLE_OUTCOME_FLAG};
constexpr BattleBlock fight_block(s32 encounter) {
    return {.encounter = encounter,
            .party = false,
            .heal_full = {},
            .heal_part = {},
            .loss = LOSS_NONE};
}
constexpr BattleBlock FIGHT_87 = fight_block(87), FIGHT_88 = fight_block(88),
                      FIGHT_89 = fight_block(89);

constexpr Cell TO_THE_TABLE[] = {scene(sc::TO_THE_TABLE)};
constexpr Cell CLOSER[] = {scene(sc::CLOSER)};
constexpr Cell STANDS[] = {scene(sc::STANDS)};
constexpr Cell TURNS[] = {scene(sc::TURNS)};
constexpr Cell RUNNER_COMES[] = {scene(sc::RUNNER_COMES)};
constexpr Cell RUNNER_GOES[] = {scene(sc::RUNNER_GOES)};
constexpr Cell DOOR_GOES[] = {scene(sc::DOOR_GOES)};
constexpr Cell OFF_TO_180[] = {scene(sc::OFF_TO_180), camera_mode(MODE_MAP_180)};
constexpr Cell BACK_TO_93[] = {scene(sc::BACK_TO_93)};
constexpr Cell ON_93[] = {scene(sc::ON_93), camera_mode(MODE_BY_THE_DOOR)};
constexpr Cell SHADOW_RISES[] = {scene(sc::SHADOW_RISES)};
// Choice 0 leaves line 64 out and the talk ends after line 73; choice 1 says lines 64..73;
// choice 2 goes on at line 76.
// clang-format off
constexpr Cell THE_CHOICE[] = {
    choice_at(1, 1000_img, 61069_t, 61070_t, 61071_t),
    option(0), mark(0), next_line(65), line_count(74),
    option(1), mark(1), line_count(74),
    option(2), mark(2), next_line(76),
    end(),
};
// clang-format on
// The fight of the way chosen; its result is not read.
// clang-format off
constexpr Cell FIRST_OR_SECOND_FIGHT[] = {
    when(marked(1)), fight(&FIGHT_88), set_flag(OUTCOME, TABLE_SECOND_WAY),
    otherwise(), fight(&FIGHT_89), set_flag(OUTCOME, TABLE_FIRST_WAY),
    end(),
    hide(ObjId(HOST)), hide(ObjId(SHADOW)),
    N(1236_img, 3, 61080_t), scene(sc::RENDER), next_line(70),
};
// clang-format on
constexpr Cell LOOKS_AWAY[] = {camera_mode(MODE_STILL), scene(sc::LOOKS_AWAY)};
constexpr Cell CLOSING[] = {scene(sc::ON_THE_PLAYER), P(0, 61090_t)};
constexpr Cell THIRD_FIGHT[] = {fight(&FIGHT_87), set_flag(OUTCOME, TABLE_THIRD_WAY),
                                hide(ObjId(HOST)), hide(ObjId(SHADOW))};
constexpr Cell AT_THE_START[] = {scene(sc::AT_THE_START), camera_mode(MODE_STILL)};
constexpr Cell SHADOW_SINKS[] = {scene(sc::SHADOW_SINKS)};

constexpr DialogueAction ACTIONS[] = {
    {1, TO_THE_TABLE},
    {3, CLOSER},
    {5, STANDS},
    {9, TURNS},
    {12, RUNNER_COMES},
    {22, RUNNER_GOES},
    {23, DOOR_GOES},
    {26, OFF_TO_180},
    {51, BACK_TO_93},
    {52, ON_93},
    {54, SHADOW_RISES},
    {63, THE_CHOICE},
    {68, FIRST_OR_SECOND_FIGHT},
    {72, LOOKS_AWAY},
    {73, CLOSING},
    {81, THIRD_FIGHT},
    {82, AT_THE_START},
    {97, SHADOW_SINKS},
};

} // namespace tk

} // namespace

constexpr std::array<DialogueLine, TABLE_LINES> map93_lines = lines_of_blocks();

namespace {

constexpr Dialogue SCENE{.voices = tk::VOICES,
                         .lines = map93_lines,
                         .actions = tk::ACTIONS,
                         .cameras = tk::CAMERAS,
                         .modes = tk::MODES,
                         .speed = SPEED};

// The table zone of map 93 (zone 3055): the walk in and the dialogue at the table.
void object_event_1514() {
    if (!script_on(TRIG_STEP)) return;
    cues_run(sc::WALKING_IN);
    DialogueRun run = dialogue_start(SCENE);
    dialogue_run(SCENE, run, TalkContext{.self = script_self()});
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
    for (const std::span<const Cue> c : sc::ALL) cues_frames(c, visit, ctx);
    visit(-418, ctx); // the arrival's turn
}

std::span<const ScriptSlot> table_scene_slots() {
    return SLOTS;
}

ScriptRegion table_scene_region() {
    return {.owner = TABLE_SCENE_OWNER, .slots = table_scene_slots, .complete = COMPLETE};
}
