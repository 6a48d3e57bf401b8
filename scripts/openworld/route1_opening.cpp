// Maps 2, 93-94, 101, 176, 195, 206, 231 (the opening of route 1): object_event_1301-1305,
// 1307-1308, 1330.
//
// The route-1 opening. The timer scenes are cue tables played once; the two persons of map 2 idle
// on their timers and keep stage 0 for the whole route; the work spot is a station gate over the
// pop-up target game.
#include "scripts/openworld/route1_opening.h"

#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/games.h"
#include "scripts/kit/script_ids.h"

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId COMPANION{2100};
constexpr ObjId HEAP{2107};
constexpr ObjId WORK_SPOT{2108};
constexpr s32 SPEED = 15;

constexpr Voice PLAYER_BOX_2 = box(2, 1000_img);
constexpr Voice PLAYER_BOX_3 = box(3, 1000_img);
constexpr Voice TEACHER = box(2, 1205_img);

// ---- Effects ------------------------------------------------------------------------------------

void heap_goods() {
    inv_add(1253, 2);
    inv_add(2220, 1);
    inv_add(2389, 1);
}
void taken_along() {
    player_record.story_flags[ROUTE1_MAP93_FLAG] = 1;
}
// The townsfolk of map 93 come out as the scene begins.
void map93_townsfolk() {
    set_active(2229, 2235, 1);
}

// ---- Companion's opening, map 2 -----------------------------------------------------------------

constexpr Cue OPENING[] = {
    say(2, 1203_img, 26440_t),
    say(3, 1000_img, 26441_t),
    walk_into_player(COMPANION, SPEED),
    render(),
};

// ---- Persons of map 2 ---------------------------------------------------------------------------

constexpr IdleCycle IDLE_206{.rearm = 10, .start = -8771, .limit = -8790, .step = -2, .pause = 150};
constexpr IdleCycle IDLE_205{
    .rearm = 5, .start = 8800, .limit = 8820, .step = 2, .pause = 50, .wrap_at_limit = true};

constexpr Cue LINE_206[] = {say(2, 1206_img, 26488_t)};

// Person 205's lines when there is nothing to teach, by the day.
constexpr Cue DAYS_BEFORE_10[] = {say(3, 1000_img, 28438_t)};
constexpr Cue DAYS_10_TO_19[] = {pairs(28439_t, 28442_t, PLAYER_BOX_3, TEACHER),
                                 say(3, 1000_img, 28443_t)};
constexpr Cue DAYS_FROM_20[] = {say(2, 1205_img, 28445_t), say(3, 1000_img, 28446_t),
                                say(2, 1205_img, 28447_t)};

// The lesson of one known list: the talk, a fade, and the list's entry.
constexpr Cue LESSON_LIST_5[] = {pairs(27974_t, 27977_t, TEACHER, PLAYER_BOX_3),
                                 fade_out_of_scene(), fade_into_scene()};
constexpr Cue LESSON_LIST_6[] = {pairs(27970_t, 27973_t, TEACHER, PLAYER_BOX_3),
                                 fade_out_of_scene(), fade_into_scene()};

struct SchoolLesson {
    s32 list;
    Checked<Cue> talk;
};
constexpr SchoolLesson SCHOOL_LESSONS[] = {{5, LESSON_LIST_5}, {6, LESSON_LIST_6}};
constexpr s32 SCHOOL_SKILL_ENTRY = 50;

// The school objects and the stage at which each offers the lesson.
struct LessonStage {
    s32 obj, stage;
};
constexpr LessonStage LESSON_OFFERED[] = {{2249, 1}, {2255, 1}, {2251, 5}, {2257, 5}};

bool lesson_offered() {
    for (const LessonStage& s : LESSON_OFFERED)
        if (script_stage(s.obj) == s.stage) return true;
    return false;
}

// ---- Scene on map 94 ----------------------------------------------------------------------------

constexpr Cue MAP94_SCENE[] = {
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 386, 604, SPEED)),
    show_frame(2203_obj, -37722_f),
    pairs(27000_t, 27011_t, PLAYER_BOX_2, box(3, 1071_img)),
};

// ---- Companion's scene on map 195 ---------------------------------------------------------------

constexpr Cue MAP195_SCENE[] = {
    place_at_player(COMPANION, 4002_f),
    on(COMPANION),
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 402, 397, SPEED), mover(COMPANION, 451, 411, SPEED)),
    show_frame(PLAYER, 418_f),
    say(1, 1001_img, 27028_t),
    say(3, 1203_img, 27029_t),
    say(2, 1000_img, 27030_t),
    say(1, 1001_img, 27031_t),
    say(2, 1000_img, 27032_t),
    say(1, 1001_img, 27033_t),
    say(3, 1203_img, 27034_t),
    say(1, 1001_img, 27035_t),
    say(2, 1000_img, 27036_t),
    say(1, 1001_img, 27037_t),
    say(2, 1000_img, 27038_t),
    say(1, 1001_img, 27039_t),
    say(3, 1203_img, 27040_t),
    say(1, 1001_img, 27041_t),
    say(2, 1000_img, 27042_t),
    say(1, 1001_img, 27043_t),
    say(2, 1000_img, 27044_t),
    say(1, 1001_img, 27045_t),
    say(3, 1203_img, 27046_t),
    say(1, 1001_img, 27047_t),
    say(2, 1000_img, 27048_t),
    say(1, 1001_img, 27049_t),
    say(3, 1203_img, 27050_t),
    walk_into_player(COMPANION, SPEED),
};

// ---- Heap of goods, map 101 ---------------------------------------------------------------------

constexpr Cue HEAP_TAKEN[] = {
    attr(HEAP, ATTR_CLICK, 0),
    show_frame(HEAP, 1361_f),
    say(3, 1000_img, 27113_t),
    call(heap_goods),
};

// ---- Work spot, map 231 -------------------------------------------------------------------------

constexpr s32 WORK_DONE_ITEM = 2390; // once owned, the spot closes
constexpr StationGate WORK_GATE{
    .tool = {.lo = 2220, .hi = 2229, .text = 10563, .dx = -112},
    .supply = {},
    .stamina = 150,
    .game = {.game = GAME_POPUP_TARGETS, .args = {1}},
    .clear_click = true,
};

// ---- Companion's scene on map 93 ----------------------------------------------------------------

constexpr Voice GUIDE = box(2, 1010_img);
constexpr Voice ELDER = box(3, 1018_img);

constexpr Cue MAP93_ARRIVAL[] = {
    call(map93_townsfolk),
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 2326, 1705, SPEED)),
    say(3, 1000_img, 27169_t),
    fade_out_of_scene(),
    map_change(206_map, 480, 384),
    frame(PLAYER, -418_f),
    place_on(COMPANION, 206_map, 444, 392, -4002_f),
    on(COMPANION),
    fade_into_scene(),
    pairs(27170_t, 27191_t, GUIDE, PLAYER_BOX_3),
    say(2, 1010_img, 27192_t),
};
// Skill 14 at 100 or more: the player is taken to map 176 and along.
constexpr Cue MAP93_SKILLED[] = {
    say(3, 1000_img, 27193_t),
    say(2, 1010_img, 27194_t),
    fade_out_of_scene(),
    map_change(176_map, 292, 255),
    frame(PLAYER, 418_f),
    place_on(COMPANION, 176_map, 266, 307, 4002_f),
    place_on(2219_obj, 176_map, 220, 289, 7650_f),
    fade_into_scene(),
    say(3, 1018_img, 27195_t),
    say(2, 1010_img, 27196_t),
    say(3, 1018_img, 27197_t),
    say(2, 1000_img, 27198_t),
    fade_out_of_scene(),
    fade_into_scene(),
    pairs(27199_t, 27204_t, PLAYER_BOX_2, ELDER),
    say(2, 1000_img, 27205_t),
    say(2, 1010_img, 27206_t),
    say(3, 1018_img, 27207_t),
    say(3, 1018_img, 27208_t),
    say(2, 1000_img, 27209_t),
    say(3, 1018_img, 27210_t),
    say(2, 1000_img, 27211_t),
    say(3, 1018_img, 27212_t),
    say(2, 1010_img, 27213_t),
    say(2, 1000_img, 27214_t),
    say(3, 1018_img, 27215_t),
    say(2, 1000_img, 27216_t),
    walk_into_player(COMPANION, SPEED),
    stage(2233_obj, 1),
    call(taken_along),
};
constexpr Cue MAP93_UNSKILLED[] = {
    say(3, 1000_img, 27219_t), say(2, 1010_img, 27220_t),
    say(3, 1000_img, 27221_t), walk_into_player(COMPANION, SPEED),
    stage(2219_obj, 1),        stage(2228_obj, 1),
    stage(2233_obj, 0),        stage(2236_obj, 3),
};
constexpr s32 SKILL_TAKEN_ALONG = 14;
constexpr s32 SKILL_TAKEN_AT = 100;

} // namespace

s32 teach_school_skills() {
    if (story_flag(SCHOOL_SKILLS_FLAG) || !lesson_offered()) return 0;
    for (const SchoolLesson& l : SCHOOL_LESSONS) {
        if (known_any(l.list) != 0) continue;
        cues_run(l.talk);
        known_add(l.list, SCHOOL_SKILL_ENTRY);
    }
    player_record.story_flags[SCHOOL_SKILLS_FLAG] = 1;
    return 1;
}

// The opening of route 1 on map 2 (timer 2102): played once, then the timer is hidden.
void object_event_1301() {
    if (!script_on(TRIG_TIMER)) return;
    hide_self();
    cues_run(OPENING);
}

// Person 206 on map 2 (figure 2101): idles and says its line.
void object_event_1302() {
    if (script_on(TRIG_TIMER)) idle_cycle(IDLE_206);
    if (script_on(TRIG_CLICK) && script_stage(script_self()) == 0) cues_run(LINE_206);
}

// Person 205 on map 2 (figure 2103): idles and teaches the school skills.
void object_event_1303() {
    if (script_on(TRIG_TIMER)) idle_cycle(IDLE_205);
    if (!script_on(TRIG_CLICK) || script_stage(script_self()) != 0) return;
    if (teach_school_skills() == 1) return;
    const s32 day = world_state.day;
    if (day < 10)
        cues_run(DAYS_BEFORE_10);
    else if (day < 20)
        cues_run(DAYS_10_TO_19);
    else
        cues_run(DAYS_FROM_20);
}

// The scene on map 94 (timer 2104), played once on arrival.
void object_event_1304() {
    if (scene_due(94)) cues_run(MAP94_SCENE);
}

// The scene on map 195 (timer 2105), played once on arrival.
void object_event_1305() {
    if (scene_due(195)) cues_run(MAP195_SCENE);
}

// The heap of map 101 (figure 2107): a click takes it.
void object_event_1307() {
    if (script_on(TRIG_CLICK)) cues_run(HEAP_TAKEN);
}

// The work spot of map 231 (figure 2108): the pop-up target game behind its station gate.
void object_event_1308() {
    if (!script_on(TRIG_CLICK)) return;
    if (station_gate(WORK_GATE) && inv_has(WORK_DONE_ITEM) == 1)
        attr_set(WORK_SPOT.v, ATTR_ACTIVE, 0);
    click_kind = 0;
}

// The arrival on map 93 (timer 2130): the scene goes by the skill the player brings.
void object_event_1330() {
    if (!scene_due(93)) return;
    cues_run(MAP93_ARRIVAL);
    if (player_record.skill[SKILL_TAKEN_ALONG] >= SKILL_TAKEN_AT)
        cues_run(MAP93_SKILLED);
    else
        cues_run(MAP93_UNSKILLED);
}

void route1_opening_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    using Scene = std::span<const Cue>;
    for (const Scene scene : {Scene(MAP94_SCENE), Scene(MAP195_SCENE), Scene(HEAP_TAKEN),
                              Scene(MAP93_ARRIVAL), Scene(MAP93_SKILLED)})
        cues_frames(v, scene);
    frames_of_cycle(v, IDLE_206);
    frames_of_cycle(v, IDLE_205);
    // The heap and the work spot as the route-1 start places them.
    for (const s32 f : {1360, 1362}) v(f);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {OPENING, LINE_206, DAYS_BEFORE_10, DAYS_10_TO_19, DAYS_FROM_20, LESSON_LIST_5,
                      LESSON_LIST_6, MAP93_UNSKILLED});
}

// ---- Slots ----------------------------------------------------------------------------------

namespace {
constexpr ScriptSlot SLOTS[] = {
    {1301, object_event_1301}, {1302, object_event_1302}, {1303, object_event_1303},
    {1304, object_event_1304}, {1305, object_event_1305}, {1307, object_event_1307},
    {1308, object_event_1308}, {1330, object_event_1330},
};
static_assert(slots_distinct(SLOTS));
// Slot 1306 names no object of route 1 and stays empty.
constexpr SlotRange COMPLETE[] = {{1301, 1305}, {1307, 1308}, {1330, 1330}};
} // namespace

std::span<const ScriptSlot> route1_opening_slots() {
    return SLOTS;
}

ScriptRegion route1_opening_region() {
    return {.owner = ROUTE1_OPENING_OWNER, .slots = route1_opening_slots, .complete = COMPLETE};
}
