// Maps 80, 84-86, 88 (the village; calendar slot 143): object_event_1228-1232, 1243.
//
// The village of maps 80 to 88. The opening gathers the villagers around the step zone; the
// person who asks for help calls on its timer and talks by its stage; the person of map 85 plays
// the catch game; the hidden spot of map 88 opens the way north; the villagers animate as one
// group on the timers of all their members. The zone of the gathering by the north portal is
// built, though the set-up leaves it hidden and nothing shows it.
#include "scripts/episodes/village.h"

#include "engine/dialog.h"
#include "engine/labels.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/growth.h"
#include "game/player.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/games.h"
#include "scripts/kit/script_ids.h"

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId OPENING_ZONE{3672};
constexpr ObjId V73{3673}, V74{3674}, V75{3675}, V76{3676}, V77{3677};
constexpr ObjId V90{3690}; // the villager of map 84, later at the meeting
constexpr ObjId ASKER{VILLAGE_ASKER};
constexpr ObjId FRIEND_80{3680}; // person 83 on map 80
constexpr ObjId CATCHER{VILLAGE_CATCHER};
constexpr ObjId FRIEND_85{3684}; // person 83 on map 85
constexpr ObjId GATHER_A{3686}, GATHER_B{3687}, GATHER_C{3688}, GATHER_D{3689};
constexpr ObjId SPOT{3705};
constexpr ObjId NORTH_PORTAL{3126}; // map 80 to map 85, made switched off by the population
constexpr ObjId MARK_FIRST{3706};
constexpr ObjId GATHER_ZONE{3685};

constexpr s32 ASKER_HOME = 88; // the asker's map before the opening
constexpr s32 VILLAGE_MAP = 80;

// ---- The opening -------------------------------------------------------------------------------

constexpr Cue OPENING[] = {
    on(SPOT),
    walk(0, mover(PLAYER, 566, 1516, 8)),
    bubble(V73, 60440_t),
    bubble(V74, 60441_t),
    bubble(V75, 60442_t),
    say(2, 1000_img, 60450_t),
    bubble(V73, 60451_t),
    bubble(V76, 60452_t),
    bubble(V74, 60453_t),
    move_on(ASKER, 80_map, 541, 1168),
    walk(ASKER.v, mover(ASKER, 692, 1431, 9)),
    walk(ASKER.v, mover(ASKER, 513, 1592, 9)),
    bubble(V74, 60454_t),
    bubble(V75, 60455_t),
    bubble(V73, 60456_t),
    bubble(V77, 60457_t),
    bubble(ASKER, 60460_t),
    fade_out_of_scene(),
    move_on(ASKER, 80_map, 365, 1616),
    move_on(V73, 80_map, 1072, 837),
    move_on(V74, 80_map, 1175, 1313),
    move_on(V75, 80_map, 464, 701),
    move_on(V77, 86_map, 300, 251),
    off(V76),
    fade_into_scene(),
    stage(V73, 1),
    on(V90),
    off(OPENING_ZONE),
};

// No trigger test: the zone only ever steps.
void object_event_1228() {
    cues_run(OPENING);
}

// ---- The person who asks for help --------------------------------------------------------------

constexpr s32 CALL_EVERY = 40;

void call_for_help() {
    attr_set(ASKER.v, ATTR_TIMER, CALL_EVERY);
    // The stage is read unsigned, as the story's counters are.
    if (world_state.current_map == attr_get(ASKER.v, ATTR_MAP) &&
        u32(script_stage(ASKER.v)) < u32(ASKER_MEETING))
        label_add(ASKER.v, 60434, -8, -95, 1500);
}

constexpr Cue FIRST_TALK[] = {
    frame(ASKER, 41452_f),
    walk(0, mover(PLAYER, 426, 1580, 9)),
    on(FRIEND_80),
    walk(0, mover(PLAYER, 445, 1614, 9)),
    turn_toward(FRIEND_80),
    bubble(ASKER, 60462_t),
    say(2, 1000_img, 60463_t),
    bubble(ASKER, 60464_t),
    say(2, 1083_img, 60465_t),
    stage(ASKER, ASKER_TALKED),
    // Person 83 leaves by walking into the player.
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 426, 1580, 10)),
    off(FRIEND_80),
    turn_toward(FRIEND_80),
};

// The meeting: person 83 joins the player, the person of map 85 stands by (seen only when it came).
constexpr Cue MEETING_GATHERS[] = {
    stage(V74, 1),
    walk(0, mover(PLAYER, 426, 1580, 9)),
    on(FRIEND_80),
    walk(0, mover(PLAYER, 445, 1614, 9)),
    place_on(CATCHER, 80_map, 343, 1508, 6764_f),
};
constexpr Cue CATCHER_CAME[] = {
    say(2, 1000_img, 60480_t), bubble(ASKER, 60481_t), bubble(ASKER, 60482_t),
    say(2, 1000_img, 60483_t), bubble(ASKER, 60484_t),
};
constexpr Cue CATCHER_STAYED[] = {
    say(2, 1000_img, 60540_t),
    bubble(ASKER, 60541_t),
    say(2, 1000_img, 60542_t),
    bubble(ASKER, 60543_t),
};
constexpr Cue TO_THE_SQUARE[] = {
    fade_out_of_scene(),
    move_on(FRIEND_80, 80_map, 1019, 1041),
    move_on(CATCHER, 80_map, 940, 820),
    move_on(PLAYER, 80_map, 936, 1026),
    move_on(ASKER, 80_map, 1091, 842),
    move_on(V73, 80_map, 1141, 890),
    move_on(V74, 80_map, 880, 839),
    move_on(V75, 80_map, 829, 906),
    move_on(V90, 80_map, 834, 995),
    off(V77),
    frame(ASKER, -41472_f),
    frame(V74, 34215_f),
    frame(FRIEND_80, -64330_f),
    frame(V90, 32500_f),
    fade_into_scene(),
    pan_to(700, 600, 10),
};
constexpr Cue THE_VILLAGE_ASKS[] = {
    bubble(ASKER, 60490_t),   say(2, 1000_img, 60491_t), bubble(ASKER, 60492_t),
    bubble(V73, 60493_t),     bubble(V74, 60494_t),      bubble(V75, 60495_t),
    bubble(CATCHER, 60496_t),
};
constexpr Cue NO_HELP[] = {bubble(ASKER, 60550_t), say(2, 1000_img, 60551_t)};
constexpr Cue MEETING_CLOSES[] = {say(2, 1000_img, 60552_t), bubble(ASKER, 60553_t)};

void chivalry_up_10() {
    chivalry_add(10);
}
void chivalry_down_5() {
    chivalry_add(-5);
}
void chivalry_down_10() {
    chivalry_add(-10);
}
// The four answers of the meeting, in the choice's order.
constexpr Cue ANSWER_HELP[] = {say(2, 1000_img, 60501_t), bubble(ASKER, 60502_t),
                               bubble(ASKER, 60503_t), call(chivalry_up_10)};
constexpr Cue ANSWER_DOUBT[] = {say(2, 1000_img, 60510_t), bubble(ASKER, 60511_t),
                                bubble(ASKER, 60512_t), call(chivalry_down_5)};
constexpr Cue ANSWER_REFUSE[] = {say(2, 1000_img, 60520_t), bubble(ASKER, 60521_t),
                                 bubble(ASKER, 60522_t), bubble(ASKER, 60523_t),
                                 call(chivalry_down_10)};
constexpr Cue ANSWER_AGREE[] = {say(2, 1000_img, 60530_t), bubble(ASKER, 60531_t)};
constexpr Checked<Cue> ANSWERS[] = {ANSWER_HELP, ANSWER_DOUBT, ANSWER_REFUSE, ANSWER_AGREE};
constexpr s32 AGREE = 3;

void meeting() {
    cues_run(MEETING_GATHERS);
    const bool came = script_stage(CATCHER.v) == CATCHER_COMES;
    if (came) attr_set(CATCHER.v, ATTR_ACTIVE, 1);
    player_turn_toward(FRIEND_80.v);
    cues_run(came ? Checked<Cue>(CATCHER_CAME) : Checked<Cue>(CATCHER_STAYED));
    cues_run(TO_THE_SQUARE);
    bool agreed = false;
    if (came) {
        cues_run(THE_VILLAGE_ASKS);
        const s32 answer = choose(2, 1000, 60497, 60498, 60499, 60500);
        if (answer >= 0 && answer < s32(std::size(ANSWERS))) cues_run(ANSWERS[answer]);
        agreed = answer == AGREE;
    } else {
        cues_run(NO_HELP);
    }
    cues_run(MEETING_CLOSES);
    if (agreed)
        end_episode(VILLAGE_OUTCOME_FLAG, VILLAGE_AGREED);
    else
        end_episode(END_NO_FLAG, 0);
}

void asker_clicked() {
    const s32 map = world_state.current_map;
    if (map == ASKER_HOME) {
        say_at(ASKER.v, 60436);
        return;
    }
    if (map != VILLAGE_MAP || too_far_guard(200)) return;
    switch (script_stage(ASKER.v)) {
    case ASKER_FIRST:
        cues_run(FIRST_TALK);
        break;
    case ASKER_TALKED:
        say_at(ASKER.v, 60466);
        break;
    case ASKER_MEETING:
        meeting();
        break;
    default:
        break;
    }
}

// The person of map 88 who asks for help (figure 3678): calls on its timer, talks on a click.
void object_event_1229() {
    if (script_on(TRIG_TIMER))
        call_for_help();
    else if (script_on(TRIG_CLICK))
        asker_clicked();
}

// ---- The catch game ----------------------------------------------------------------------------

constexpr Cue BEFORE_THE_GAME[] = {
    walk(0, mover(PLAYER, 285, 388, 9)),
    on(FRIEND_85),
    walk(0, mover(PLAYER, 359, 395, 9)),
    turn_toward(CATCHER),
    say(1, 1000_img, 60470_t),
    say(2, 1083_img, 60471_t),
    bubble(CATCHER, 60472_t),
    say(2, 1083_img, 60485_t),
    say(1, 1000_img, 60486_t),
};
constexpr Cue WON_SETTLES[] = {move_on(PLAYER, 85_map, 293, 396), off(FRIEND_85), render()};
constexpr Cue WON_AGREES[] = {
    frame(CATCHER, 6764_f),
    say(2, 1083_img, 60473_t),
    bubble(CATCHER, 60474_t),
    say(2, 1083_img, 60475_t),
    off(CATCHER),
    stage(ASKER, ASKER_MEETING),
    render(),
    stage(CATCHER, CATCHER_COMES),
};
constexpr Cue LOST[] = {
    off(CATCHER),
    render(),
    turn_toward(CATCHER),
    say(1, 1083_img, 60535_t),
    say(1, 1000_img, 60536_t),
    off(FRIEND_85),
    stage(CATCHER, CATCHER_STAYS),
    stage(ASKER, ASKER_MEETING),
};

// The person of map 85 gets ready to leave: frames 6755..6764, each held for 25 presented frames
// (the last for one), with no pause between.
constexpr s32 READY_FIRST = 6755;
constexpr s32 READY_HOLD = 25;
constexpr s32 READY_LAST_STEP = 225;

// The catcher of map 85: the catch game.
void object_event_1230() {
    if (!script_on(TRIG_CLICK)) return;
    cues_run(BEFORE_THE_GAME);
    const s32 score = game_call({.game = GAME_FALLING_CATCH, .args = {}});
    if (score < VILLAGE_CATCH_WIN) {
        cues_run(LOST);
        return;
    }
    cues_run(WON_SETTLES);
    for (s32 i = 0; i <= READY_LAST_STEP; i++)
        obj_show_frame(CATCHER.v, READY_FIRST + i / READY_HOLD);
    cues_run(WON_AGREES);
}

// ---- The gathering by the north portal ---------------------------------------------------------

// The set-up makes its zone hidden and no script shows it, so this never runs in a game.
constexpr Voice ME = box(2, 1000_img);
constexpr Voice FRIEND = box(2, 1083_img);
void appetite_up() {
    constexpr s32 APPETITE = 22;
    player_record.skill[APPETITE] += 10;
    grow_quiet(APPETITE);
}
constexpr Cue GATHERING[] = {
    pan_home(10),
    bubble(GATHER_A, 60570_t),
    bubble(GATHER_B, 60571_t),
    bubble(GATHER_A, 60572_t),
    say(2, 1000_img, 60573_t),
    bubble(GATHER_C, 60574_t),
    say(2, 1000_img, 60575_t),
    bubble(GATHER_A, 60576_t),
    off(GATHER_B),
    off(GATHER_C),
    off(GATHER_D),
    pairs(60581_t, 60585_t, FRIEND, ME),
    fade_out_of_scene(),
    move_on(PLAYER, 80_map, 1531, 484),
    move_on(FRIEND_80, 80_map, 1491, 464),
    move_on(V73, 80_map, 1571, 454),
    move_on(V75, 80_map, 1581, 514),
    move_on(V90, 80_map, 1491, 524),
    on(FRIEND_80),
    fade_into_scene(),
    call(appetite_up),
    pairs(60590_t, 60596_t, bubble_of(GATHER_A), ME),
    off(GATHER_ZONE),
};

// The gathering zone by the north portal of map 80 (zone 3685), which stays hidden.
void object_event_1231() {
    cues_run(GATHERING);
}

// ---- The villagers -----------------------------------------------------------------------------

constexpr s32 GROUP_EVERY = 20;
constexpr s32 GROUP_WRAP_PAUSE = 15;

// The frame loops of the members: a step of 2 frames (a mirrored figure counts its frames below
// 0 and falls); past its bound back to the first frame with a pause. A falling loop wraps when it
// reaches the bound, a rising one shows it. The group steps on whichever member's timer runs, so
// a member's own timer is only set by the pause.
struct GroupLoop {
    ObjId who;
    IdleCycle cycle;
};
constexpr GroupLoop LOOP_74_STANDING{
    V74, idle_wraps_at_limit(idle_row(GROUP_EVERY, -34215, -34225, -2, GROUP_WRAP_PAUSE))};
constexpr GroupLoop LOOP_74_MEETING{V74, idle_row(GROUP_EVERY, 34215, 34225, 2, GROUP_WRAP_PAUSE)};
constexpr GroupLoop LOOP_76{
    V76, idle_wraps_at_limit(idle_row(GROUP_EVERY, -32450, -32488, -2, GROUP_WRAP_PAUSE))};
constexpr GroupLoop LOOP_77{V77, idle_row(GROUP_EVERY, 34153, 34165, 2, GROUP_WRAP_PAUSE)};

void loop_step(const GroupLoop& l) {
    idle_step_on(l.who.v, l.cycle);
}

// One step of the whole group, whichever member runs: the more members are live, the faster the
// group moves.
void group_step() {
    if (script_stage(V74.v) == 0) {
        loop_step(LOOP_74_STANDING);
    } else {
        attr_set(V74.v, ATTR_MIRROR, 0);
        loop_step(LOOP_74_MEETING);
    }
    loop_step(LOOP_76);
    loop_step(LOOP_77);
    if (script_stage(V73.v) == 1) obj_set_frame(V73.v, -32892);
}

struct VillagerLine {
    ObjId who;
    TextId line; // 0: nothing said
};
constexpr VillagerLine VILLAGER_LINES[] = {
    {V73, 60445_t}, {V74, 60446_t}, {V75, 60438_t},
    {V77, 60439_t}, {V90, 60562_t}, {V76, TextId(0)},
};

// The villagers of map 80 (3673-3677 and more): animate as one group, one line each on a click.
void object_event_1232() {
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER, GROUP_EVERY);
    group_step();
    if (!script_on(TRIG_CLICK)) return;
    for (const VillagerLine& v : VILLAGER_LINES)
        if (v.who.v == self && v.line.v > 0) say_at(self, v.line.v);
}

// ---- The hidden spot ---------------------------------------------------------------------------

constexpr Cue WAY_OPENS[] = {
    say(2, 1000_img, 61442_t),
    say(2, 1000_img, 61443_t),
    on(NORTH_PORTAL),
    on(MARK_FIRST),
    on(ObjId(MARK_FIRST.v + 1)),
    on(ObjId(MARK_FIRST.v + 2)),
    on(ObjId(MARK_FIRST.v + 3)),
    on(ObjId(MARK_FIRST.v + 4)),
};

// Repeats on every click: the spot stays.
void object_event_1243() {
    cues_run(WAY_OPENS);
}

// ---- Registration ------------------------------------------------------------------------------

constexpr ScriptSlot SLOTS[] = {{1228, object_event_1228}, {1229, object_event_1229},
                                {1230, object_event_1230}, {1231, object_event_1231},
                                {1232, object_event_1232}, {1243, object_event_1243}};
static_assert(slots_distinct(SLOTS));
// Slot 1201, the persons' and marks' empty script, is registered by the camps of maps 61-66.
constexpr SlotRange COMPLETE[] = {{1228, 1232}, {1243, 1243}};

} // namespace

void village_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const auto cues : {std::span<const Cue>(FIRST_TALK), std::span<const Cue>(MEETING_GATHERS),
                            std::span<const Cue>(TO_THE_SQUARE), std::span<const Cue>(WON_AGREES)})
        cues_frames(v, cues);
    for (s32 f = READY_FIRST; f <= READY_FIRST + READY_LAST_STEP / READY_HOLD; f++) v(f);
    for (const GroupLoop& l : {LOOP_74_STANDING, LOOP_74_MEETING, LOOP_76, LOOP_77})
        frames_of_cycle(v, l.cycle);
    v(-32892);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {OPENING, CATCHER_CAME, CATCHER_STAYED, THE_VILLAGE_ASKS, NO_HELP,
                      MEETING_CLOSES, ANSWER_HELP, ANSWER_DOUBT, ANSWER_REFUSE, ANSWER_AGREE,
                      BEFORE_THE_GAME, WON_SETTLES, LOST, GATHERING, WAY_OPENS});
}

std::span<const ScriptSlot> village_slots() {
    return SLOTS;
}

ScriptRegion village_region() {
    return {.owner = VILLAGE_OWNER, .slots = village_slots, .complete = COMPLETE};
}
