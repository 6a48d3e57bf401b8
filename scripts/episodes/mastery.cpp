// The episode on map 67. Person 5 walks the player up to person 151 once; person 151's test reads
// the player's level of practice piece 50 and brings person 75, who challenges the player in one
// of three ways; every way ends at a close that stores `story_flag_85`. The five walkers are rows
// of one table run by one routine, each with its own counter of runs at its point; the quiz is a
// table of pictures and right answers.
#include "scripts/episodes/mastery.h"

#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/labels.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world/walk.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/clock.h"
#include "game/inventory.h"
#include "game/makers.h"
#include "game/player.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_state.h"
#include "scripts/kit/script_ids.h"

#include <array>

EPISODE_COUNTER(walk_count_1233, 0);
EPISODE_COUNTER(walk_count_1234, 0);
EPISODE_COUNTER(walk_count_1235, 0);
EPISODE_COUNTER(walk_count_1236, 0);
EPISODE_COUNTER(walk_count_1237, 0);
EPISODE_COUNTER(walk_dir_1234, 0);

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId PERSON_5{MASTERY_PERSON_5};
constexpr ObjId TESTER{MASTERY_TESTER};
constexpr ObjId CHALLENGER{MASTERY_CHALLENGER};

constexpr Voice ME_1 = box(1, 1000_img);
constexpr Voice ME_2 = box(2, 1000_img);
constexpr Voice TESTER_1 = box(1, 1151_img);
constexpr Voice P75_1 = box(1, 1075_img);
constexpr Voice P75_2 = box(2, 1075_img);
constexpr Voice P5_1 = box(1, 1005_img);

constexpr TurnFrames CHALLENGER_TURN{-10952, 10952, -10972, 10972};
constexpr s32 PAN_SPEED = 7;

// ---- The walkers --------------------------------------------------------------------------------

constexpr s32 WALK_REARM = 3;
constexpr s32 WALK_SPEED = 9;
constexpr s32 WALK_PAUSE_RUNS = 25; // the next leg starts after more than this many runs
constexpr s32 WALK_LABEL_MS = 2700;
constexpr s32 NO_DIR = -1;

// A leg: its point (the shuttle's middle leg has a second point for the way back), the label and
// frame of the first run there, the next leg (and on the way back), and the direction the shuttle
// takes on leaving (NO_DIR: unchanged).
struct WalkLeg {
    s32 x = 0, y = 0;
    s32 back_x = 0, back_y = 0;
    TextId label{};
    FrameId frame{};
    s32 next = 0;
    s32 next_back = 0;
    s32 dir_after = NO_DIR;
};
constexpr WalkLeg leg(s32 x, s32 y, TextId label, FrameId frame, s32 next) {
    return {x, y, x, y, label, frame, next, next, NO_DIR};
}

constexpr s32 WALK_LEGS_MAX = 3;
struct WalkerRow {
    SlotId slot;
    std::array<WalkLeg, WALK_LEGS_MAX> legs{};
    s32 legs_n = 0;
    s32* count = nullptr;
    s32* dir = nullptr; // the shuttle's direction (0 going out, 1 coming back)
    s32 dx = -67, dy = -100;
    TextId click{};
};

constexpr WalkerRow WALKERS[] = {
    {.slot = SlotId(1233),
     .legs = {leg(758, 738, 61408_t, 6502_f, 1), leg(572, 814, 61409_t, -6522_f, 2),
              leg(535, 681, 61410_t, -6502_f, 0)},
     .legs_n = 3,
     .count = &walk_count_1233,
     .dir = nullptr,
     .dx = -72,
     .dy = -100,
     .click = 61448_t},
    {.slot = SlotId(1234),
     .legs = {WalkLeg{932, 1124, 932, 1124, 61411_t, 6572_f, 1, 1, 0},
              WalkLeg{935, 1333, 1176, 986, 61412_t, 6572_f, 2, 0, NO_DIR},
              WalkLeg{932, 1124, 932, 1124, 61413_t, 6572_f, 1, 1, 1}},
     .legs_n = 3,
     .count = &walk_count_1234,
     .dir = &walk_dir_1234,
     .dx = -52,
     .dy = -85,
     .click = 61449_t},
    {.slot = SlotId(1235),
     .legs = {leg(599, 1241, 61414_t, -6622_f, 1), leg(614, 1039, 61415_t, -6622_f, 0)},
     .legs_n = 2,
     .count = &walk_count_1235,
     .dir = nullptr,
     .dx = -67,
     .dy = -100,
     .click = 61450_t},
    {.slot = SlotId(1236),
     .legs = {leg(939, 804, 61416_t, 6652_f, 1), leg(807, 751, 61417_t, 6652_f, 0)},
     .legs_n = 2,
     .count = &walk_count_1236,
     .dir = nullptr,
     .dx = -67,
     .dy = -100,
     .click = 61451_t},
    {.slot = SlotId(1237),
     .legs = {leg(1209, 959, 61418_t, 6702_f, 1), leg(1112, 891, 61419_t, 6702_f, 0)},
     .legs_n = 2,
     .count = &walk_count_1237,
     .dir = nullptr,
     .dx = -67,
     .dy = -100,
     .click = 61452_t},
};

// Every run, whatever the trigger: re-arm, then each leg in order. A leg whose run moves the stage
// on lets a later leg of the same run step toward its own point.
void walker_run(const WalkerRow& r) {
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER, WALK_REARM);
    for (s32 k = 0; k < r.legs_n && k < WALK_LEGS_MAX; k++) {
        if (script_stage(self) != k || world_state.current_map != MASTERY_MAP) continue;
        const WalkLeg& l = r.legs[size_t(k)];
        const bool back = r.dir != nullptr && *r.dir == 1;
        if (obj_step_to(self, back ? l.back_x : l.x, back ? l.back_y : l.y, WALK_SPEED) == 0)
            continue;
        *r.count += 1;
        if (*r.count == 1) {
            obj_set_frame(self, l.frame.v);
            label_add(self, l.label.v, r.dx, r.dy, WALK_LABEL_MS);
        }
        if (*r.count > WALK_PAUSE_RUNS) {
            *r.count = 0;
            script_set_stage(self, back ? l.next_back : l.next);
            if (r.dir != nullptr && l.dir_after != NO_DIR) *r.dir = l.dir_after;
        }
    }
    if (script_on(TRIG_CLICK)) say_at(self, r.click.v);
}

// ---- Small steps of the scenes ------------------------------------------------------------------

void pan_on_obj(s32 obj) {
    camera_pan(attr_get(obj, ATTR_X) - SCREEN_W / 2, attr_get(obj, ATTR_Y) - SCREEN_H / 2,
               PAN_SPEED);
}
void learn_51() {
    known_add(MASTERY_KNOWN_LIST, 51);
}
void learn_52() {
    known_add(MASTERY_KNOWN_LIST, 52);
}
bool mastered() {
    return attr_get(MASTERY_TESTER, ATTR_VAR_B) == 1;
}
void mastered_rewards() {
    player_record.story_flags[MASTERY_OUTCOME_FLAG] = MASTERY_MASTERED;
    fame_add(10);
    album_add(6);
}
// Person 75 leaves down the path and is hidden.
void challenger_leaves(s32 speed) {
    walk1(0, CHALLENGER.v, 814, 1419, speed);
    attr_set(CHALLENGER.v, ATTR_ACTIVE, 0);
}

// The hand-to-hand lesson: nine steps, person 75 showing his frames, the player taking four poses
// in the middle and otherwise turning to him; `sign` -1 mirrors every frame.
void lesson_steps(s32 sign) {
    for (s32 i = 0; i < 9; i++) {
        wait_ms(150);
        obj_show_frame(CHALLENGER.v, sign * (6920 + 2 * i));
        if (i >= 4 && i <= 7)
            obj_set_frame(0, sign * (6942 + 2 * i));
        else
            player_turn_toward(CHALLENGER.v);
    }
}

// Person 5 takes the floor at every close.
constexpr Cue PERSON_5_SPEAKS[] = {
    pan_on(PERSON_5, PAN_SPEED),
    pairs(61612_t, 61617_t, box(2, 1005_img), box(2, 1005_img)),
};
// The player and person 151 come up to person 5.
constexpr Cue TO_PERSON_5[] = {
    walk(0, mover(PLAYER, 998, 861, 12)),
    walk(0, mover(PLAYER, 1215, 698, 12)),
};
constexpr Cue TESTER_TO_PERSON_5[] = {
    walk(TESTER.v, mover(TESTER, 998, 861, 12)),
    walk(TESTER.v, mover(TESTER, 1178, 700, 12)),
    show_frame(TESTER, 6872_f),
};
// The player's long answer, said in the box at 2 or 3.
constexpr Cue long_answer(s32 pos) {
    return pairs(61631_t, 61636_t, box(pos, 1000_img), box(pos, 1000_img));
}
constexpr Cue LONG_ANSWER_2[] = {long_answer(2), say(1, 1005_img, 61640_t)};
constexpr Cue LONG_ANSWER_3[] = {long_answer(3), say(3, 1005_img, 61640_t)};
static_assert(cues_valid(PERSON_5_SPEAKS) && cues_valid(TO_PERSON_5) &&
              cues_valid(TESTER_TO_PERSON_5) && cues_valid(LONG_ANSWER_2) &&
              cues_valid(LONG_ANSWER_3));

// ---- Person 5 -----------------------------------------------------------------------------------

constexpr Cue PERSON_5_MEETS[] = {
    say(1, 1005_img, 61420_t), say(2, 1000_img, 61421_t), walk(0, mover(PLAYER, 1168, 724, 5)),
    turn_toward(PERSON_5),     say(1, 1005_img, 61422_t), stage(PERSON_5, 1),
};
static_assert(cues_valid(PERSON_5_MEETS));

void object_event_1238() {
    if (!script_on(TRIG_CLICK) || too_far_guard(150)) return;
    if (script_stage(PERSON_5.v) == 0)
        cues_run(PERSON_5_MEETS);
    else
        say(1, 1005, 61422);
}

// ---- ep67_scene ---------------------------------------------------------------------------------

constexpr Cue CLOSE_MASTERED[] = {
    sound(512),
    say(2, 1005_img, 61618_t),
    pan_home(PAN_SPEED),
    say(2, 1000_img, 61619_t),
    say(2, 1005_img, 61620_t),
    walk(0, mover(PLAYER, 998, 861, 12)),
    walk(0, mover(PLAYER, 1215, 698, 12)),
    turn_toward(PERSON_5),
    say(2, 1005_img, 61621_t),
    say(2, 1005_img, 61622_t),
    walk(TESTER.v, mover(TESTER, 998, 861, 12)),
    walk(TESTER.v, mover(TESTER, 1178, 700, 12)),
    show_frame(TESTER, 6872_f),
    say(1, 1151_img, 61623_t),
    call(learn_51),
    say(1, 1151_img, 61624_t),
    turn_toward(CHALLENGER),
};
constexpr Cue CLOSE_NOT_YET[] = {
    say(1, 1005_img, 61641_t),
    sound(596),
    fade_out_of_scene(),
    fade_into_scene(),
    pairs(61642_t, 61645_t, ME_2, TESTER_1),
};
static_assert(cues_valid(CLOSE_MASTERED) && cues_valid(CLOSE_NOT_YET));

} // namespace

void ep67_scene() {
    cues_run(PERSON_5_SPEAKS);
    if (!mastered()) {
        cues_run(CLOSE_NOT_YET);
        end_episode(MASTERY_OUTCOME_FLAG, MASTERY_NOT_YET);
        return;
    }
    cues_run(CLOSE_MASTERED);
    if (choose(2, 1000, 61625, 61626) == 1)
        cues_run(LONG_ANSWER_2);
    else
        say(1, 1005, 61630);
    mssw_play_sound(596, 1);
    end_episode(MASTERY_OUTCOME_FLAG, MASTERY_MASTERED);
    fame_add(10);
    album_add(6);
}

namespace {

// ---- Person 151 ---------------------------------------------------------------------------------

// The test: the lines of every entry among the first 50 of list 20 that holds piece 50.
void mastery_test() {
    for (s32 i = 0; i < MASTERY_TEST_ENTRIES; i++) {
        const KnownEntry& e = player_record.known[MASTERY_KNOWN_LIST][i];
        if (e.id != MASTERY_PIECE) continue;
        if (e.level < 70) {
            say(1, 1000, 61556);
            say(1, 1151, 61557);
        } else if (e.level < 100) {
            say(1, 1000, 61554);
            say(1, 1151, 61555);
        } else {
            say(1, 1000, 61552);
            say(1, 1151, 61553);
            attr_set(TESTER.v, ATTR_VAR_B, 1);
        }
    }
}

void pan_over_challenger() {
    camera_pan(attr_get(CHALLENGER.v, ATTR_X) - SCREEN_W / 2, attr_get(CHALLENGER.v, ATTR_Y) - 320,
               6);
}
constexpr Cue CHALLENGER_ARRIVES[] = {
    on(CHALLENGER),
    show_frame(CHALLENGER, 10972_f),
    turn_toward(CHALLENGER),
    call(pan_over_challenger),
    say(2, 1000_img, 61560_t),
    pairs(61561_t, 61563_t, TESTER_1, TESTER_1),
    say(2, 1000_img, 61564_t),
    pairs(61565_t, 61566_t, TESTER_1, TESTER_1),
    say(2, 1000_img, 61567_t),
};
static_assert(cues_valid(CHALLENGER_ARRIVES));

// ---- The demonstration --------------------------------------------------------------------------

void pan_on_player() {
    pan_on_obj(0);
}
constexpr Cue DEMONSTRATION[] = {
    say(1, 1151_img, 61760_t),
    walk(CHALLENGER.v, mover(CHALLENGER, 878, 896, 8)),
    walk(0, mover(PLAYER, 574, 628, 10)),
    say(2, 1000_img, 61436_t),
    turn_toward(TESTER),
    walk(CHALLENGER.v, mover(CHALLENGER, 597, 670, 9)),
    call(pan_on_player),
    pairs(61761_t, 61763_t, TESTER_1, ME_2),
    label(PLAYER, 61764_t, -100, -105, 1000),
    label(TESTER, 61765_t, -122, -118, 1000),
    walk(CHALLENGER.v, mover(CHALLENGER, 558, 666, 8)),
    unlabel(PLAYER),
    unlabel(TESTER),
    label(PLAYER, 61766_t, -100, -105, 1000),
    label(TESTER, 61767_t, -122, -118, 1000),
    wait(500),
    unlabel(PLAYER),
    unlabel(TESTER),
    turn_toward(CHALLENGER),
    face(CHALLENGER, CHALLENGER_TURN),
    pairs(61768_t, 61773_t, P75_2, ME_2),
    call(learn_52),
    pan_on(PERSON_5, PAN_SPEED),
    pairs(61612_t, 61617_t, box(2, 1005_img), box(2, 1005_img)),
};
constexpr Cue DEMONSTRATION_MASTERED[] = {
    pairs(61780_t, 61782_t, P5_1, P75_2),
    sound(512),
    walk(0, mover(PLAYER, 998, 861, 12)),
    walk(0, mover(PLAYER, 1215, 698, 12)),
    frame(CHALLENGER, 10952_f),
    turn_toward(PERSON_5),
    say(2, 1005_img, 61783_t),
    walk(TESTER.v, mover(TESTER, 998, 861, 12)),
    walk(TESTER.v, mover(TESTER, 1178, 700, 12)),
    show_frame(TESTER, 6872_f),
    say(1, 1151_img, 61784_t),
    call(learn_51),
    say(1, 1005_img, 61785_t),
    call(mastered_rewards),
};
constexpr Cue DEMONSTRATION_LESSON[] = {
    say(2, 1005_img, 61790_t),
    place(CHALLENGER, 653, 708, 10972_f),
    walk(0, mover(PLAYER, 961, 862, 8)),
    walk(0, mover(PLAYER, 680, 760, 8)),
    turn_toward(CHALLENGER),
    face(CHALLENGER, CHALLENGER_TURN),
    say(2, 1000_img, 61791_t),
    say(2, 1000_img, 61701_t),
};
void challenger_leaves_14() {
    challenger_leaves(14);
}
constexpr Cue DEMONSTRATION_NOT_YET[] = {
    say(2, 1005_img, 61793_t),
    pairs(61794_t, 61797_t, ME_2, P75_2),
    call(challenger_leaves_14),
    pairs(61710_t, 61714_t, TESTER_1, ME_2),
};
static_assert(cues_valid(DEMONSTRATION) && cues_valid(DEMONSTRATION_MASTERED) &&
              cues_valid(DEMONSTRATION_LESSON) && cues_valid(DEMONSTRATION_NOT_YET));

void demonstration() {
    cues_run(DEMONSTRATION);
    if (!mastered()) {
        cues_run(DEMONSTRATION_NOT_YET);
        end_episode(MASTERY_OUTCOME_FLAG, MASTERY_NOT_YET);
        return;
    }
    cues_run(DEMONSTRATION_MASTERED);
    s32 outcome = MASTERY_MASTERED;
    switch (choose(2, 1000, 61786, 61787, 61788)) {
    case 0:
        say(3, 1005, 61789);
        break;
    case 1:
        cues_run(LONG_ANSWER_3);
        break;
    case 2:
        cues_run(DEMONSTRATION_LESSON);
        lesson_steps(1);
        say(2, 1005, 61792);
        outcome = MASTERY_LESSON;
        player_record.story_flags[MASTERY_OUTCOME_FLAG] = outcome;
        acquaint_add(75, 70);
        break;
    default:
        break;
    }
    end_episode(MASTERY_OUTCOME_FLAG, outcome);
}

void object_event_1239() {
    if (!script_on(TRIG_CLICK) || too_far_guard(150)) return;
    const s32 self = TESTER.v;
    switch (script_stage(self)) {
    case TESTER_FIRST:
        say(2, 1000, 61550);
        say(1, 1151, 61551);
        [[fallthrough]];
    case TESTER_WAITS_FOR_5:
        if (script_stage(PERSON_5.v) == 0) {
            say(1, 1151, 61430);
            script_set_stage(self, TESTER_WAITS_FOR_5);
        } else {
            script_set_stage(self, TESTER_TEST);
        }
        break;
    case TESTER_TEST: {
        mastery_test();
        cues_run(CHALLENGER_ARRIVES);
        const s32 answer = choose(2, 1000, 61568, 61569, 61570);
        say(1, 1151, 61571);
        if (answer == 0 || answer == 1) {
            script_set_stage(CHALLENGER.v, answer == 0 ? CHALLENGER_MEETS : CHALLENGER_QUIZ);
            script_set_stage(self, TESTER_WAITING);
        } else if (answer == 2) {
            demonstration();
        }
        break;
    }
    case TESTER_AFTER_MEETING:
        alternate_lines(61608, 61611, TESTER_1, ME_2);
        ep67_scene();
        break;
    case TESTER_WAITING:
        say(1, 1151, 61571);
        break;
    case TESTER_AFTER_TALK:
        say(1, 1151, 61721);
        say(2, 1000, 61722);
        say(1, 1151, 61723);
        ep67_scene();
        break;
    case TESTER_AFTER_QUIZ:
        alternate_lines(61750, 61752, TESTER_1, ME_2);
        ep67_scene();
        break;
    default:
        break;
    }
}

// ---- Person 75: the meeting ---------------------------------------------------------------------

// The recoil: four frames up (the player below him) or five down, 3 px a frame away from the
// player sideways; mirrored when he moves right. Returns the run's first frame, last frame and
// sign for the recoil played back.
struct Recoil {
    s32 first = 0, count = 0, sign = 1;
};
Recoil recoil() {
    const s32 obj = CHALLENGER.v;
    const bool up = attr_get(0, ATTR_Y) > attr_get(obj, ATTR_Y);
    const bool left = attr_get(0, ATTR_X) > attr_get(obj, ATTR_X);
    const Recoil r{up ? 6780 : 6770, up ? 4 : 5, left ? 1 : -1};
    const s32 dx = left ? -3 : 3, dy = up ? -3 : 3;
    const s32 x = attr_get(obj, ATTR_X), y = attr_get(obj, ATTR_Y);
    const Cue run[] = {stride(CHALLENGER, x + dx, y + dy, FrameId(r.sign * r.first), dx, dy,
                              2 * r.sign, r.count, 60)};
    cues_run(Checked<Cue>::at_run_time(run));
    return r;
}
void recoil_back(const Recoil& r) {
    frame_steps(CHALLENGER.v, r.sign * (r.first + 2 * (r.count - 1)), -2 * r.sign, r.count, 60);
}

// After battle 76 is won: seven steps, person 75's four frames on steps 0-3 and the player's five
// on steps 2-6.
void after_the_fight_steps() {
    for (s32 s = 0; s < 7; s++) {
        if (s <= 3) obj_show_frame(CHALLENGER.v, 6790 + 2 * s);
        if (s >= 2) obj_show_frame(0, 6910 + 2 * (s - 2));
        wait_ms(85);
    }
}
constexpr Cue FIGHT_WON_BEFORE[] = {
    attr(PLAYER, ATTR_X, 1035),        attr(PLAYER, ATTR_Y, 1017),
    attr(CHALLENGER, ATTR_X, 1023),    attr(CHALLENGER, ATTR_Y, 990),
    face(CHALLENGER, CHALLENGER_TURN), turn_toward(CHALLENGER),
    say(2, 1075_img, 61605_t),         say(2, 1000_img, 61606_t),
    call(after_the_fight_steps),       say(2, 1075_img, 61604_t),
    say(2, 1000_img, 61607_t),         turn_toward(CHALLENGER),
    face(CHALLENGER, CHALLENGER_TURN),
};
static_assert(cues_valid(FIGHT_WON_BEFORE));

constexpr BattleBlock FIGHT_76{
    .encounter = 76, .party = false, .heal_full = {}, .heal_part = {}, .loss = LOSS_NONE};

void meeting_ends_at_tester() {
    script_set_stage(TESTER.v, TESTER_AFTER_MEETING);
    script_set_stage(CHALLENGER.v, CHALLENGER_DONE);
}

void meeting_fight() {
    say(1, 1075, 61603);
    // The fight is never a loss of the episode: a result other than 1 is two lines.
    if (battle_block(FIGHT_76) == 1) {
        cues_run(FIGHT_WON_BEFORE);
    } else {
        say(1, 1075, 61650);
        say(2, 1000, 61651);
    }
    challenger_leaves(11);
    meeting_ends_at_tester();
}

constexpr Cue TALK_MASTERED[] = {
    say(2, 1005_img, 61684_t),
    pan_home(PAN_SPEED),
    say(1, 1000_img, 61685_t),
    say(2, 1075_img, 61686_t),
    say(2, 1005_img, 61687_t),
    show_frame(CHALLENGER, -10952_f),
    walk(0, mover(PLAYER, 998, 861, 12)),
    walk(0, mover(PLAYER, 1215, 698, 12)),
    turn_toward(PERSON_5),
    say(2, 1005_img, 61688_t),
    walk(TESTER.v, mover(TESTER, 998, 861, 12)),
    walk(TESTER.v, mover(TESTER, 1178, 700, 12)),
    show_frame(TESTER, 6872_f),
    say(1, 1151_img, 61689_t),
    call(learn_51),
    say(1, 1151_img, 61690_t),
    call(mastered_rewards),
};
void tester_beside_player() {
    walk1(0, TESTER.v, attr_get(0, ATTR_X) - 35, attr_get(0, ATTR_Y), 12);
}
void challenger_leaves_11() {
    challenger_leaves(11);
}
constexpr Cue TALK_NOT_YET[] = {
    say(2, 1005_img, 61705_t),
    pairs(61706_t, 61709_t, ME_1, P75_2),
    turn_toward(CHALLENGER),
    call(challenger_leaves_11),
    call(tester_beside_player),
    turn_toward(TESTER),
    pairs(61710_t, 61714_t, TESTER_1, ME_2),
};
static_assert(cues_valid(TALK_MASTERED) && cues_valid(TALK_NOT_YET));

// The long talk (answer 61665) closes the episode itself.
void long_talk() {
    alternate_lines(61670, 61683, P75_1, ME_2);
    cues_run(PERSON_5_SPEAKS);
    if (!mastered()) {
        cues_run(TALK_NOT_YET);
        end_episode(MASTERY_OUTCOME_FLAG, MASTERY_NOT_YET);
        return;
    }
    cues_run(TALK_MASTERED);
    s32 outcome = MASTERY_MASTERED;
    switch (choose(2, 1000, 61691, 61692, 61693)) {
    case 0:
        say(3, 1005, 61694);
        player_turn_toward(CHALLENGER.v);
        challenger_leaves(18);
        say(1, 1000, 61695);
        break;
    case 1:
        cues_run(LONG_ANSWER_3);
        challenger_leaves(18);
        say(1, 1000, 61695);
        break;
    case 2:
        say(2, 1005, 61700);
        walk1(0, 0, attr_get(CHALLENGER.v, ATTR_X) - 42, attr_get(CHALLENGER.v, ATTR_Y) + 25, 8);
        player_turn_toward(CHALLENGER.v);
        obj_face(0, CHALLENGER.v, CHALLENGER_TURN.f0, CHALLENGER_TURN.f1, CHALLENGER_TURN.f2,
                 CHALLENGER_TURN.f3);
        say(2, 1000, 61701);
        lesson_steps(-1);
        say(2, 1005, 61702);
        outcome = MASTERY_LESSON;
        player_record.story_flags[MASTERY_OUTCOME_FLAG] = outcome;
        acquaint_add(75, 70);
        break;
    default:
        break;
    }
    end_episode(MASTERY_OUTCOME_FLAG, outcome);
}

void meeting() {
    const Recoil r = recoil();
    player_turn_toward(CHALLENGER.v);
    alternate_lines(61575, 61579, P75_2, ME_2);
    recoil_back(r);
    alternate_lines(61580, 61582, ME_2, P75_2);
    obj_face(0, CHALLENGER.v, CHALLENGER_TURN.f0, CHALLENGER_TURN.f1, CHALLENGER_TURN.f2,
             CHALLENGER_TURN.f3);
    say(2, 1075, 61583);
    if (choose(2, 1000, 61594, 61595) == 0) {
        say(1, 1075, 61600);
        if (choose(2, 1000, 61601, 61602) == 0)
            meeting_fight();
        else
            meeting_ends_at_tester(); // person 75 stays where he stands
        return;
    }
    alternate_lines(61660, 61663, P75_1, ME_2);
    if (choose(2, 1000, 61664, 61665, 61666) == 1) {
        long_talk();
        return;
    }
    say(2, 1075, 61720);
    script_set_stage(TESTER.v, TESTER_AFTER_TALK);
    challenger_leaves(11);
}

// ---- Person 75: the quiz ------------------------------------------------------------------------

struct QuizPicture {
    ImageId picture;
    s32 right = 0; // the index of the right option
};
constexpr QuizPicture PICTURE_QUIZ[] = {
    {63482_img, 0}, {63483_img, 2}, {63485_img, 1}, {63484_img, 3}};
constexpr s32 QUIZ_PICTURE_X = 180;
constexpr FarRule QUIZ_FAR{150, true, 1500};

// True when every question was answered right.
bool picture_quiz() {
    const s32 n = s32(std::size(PICTURE_QUIZ));
    for (s32 q = 0; q < n; q++) {
        draw_image(QUIZ_PICTURE_X, 0, PICTURE_QUIZ[q].picture.v, 0);
        if (q == 0) say(2, 1000, 61735);
        if (choose(2, 1000, 61736, 61737, 61738, 61739) != PICTURE_QUIZ[q].right) return false;
        if (q < n - 1) say(2, 1075, 61740);
    }
    return true;
}

void quiz() {
    if (too_far_guard_rule(QUIZ_FAR)) return;
    say(2, 1000, 61730);
    obj_face(0, CHALLENGER.v, CHALLENGER_TURN.f0, CHALLENGER_TURN.f1, CHALLENGER_TURN.f2,
             CHALLENGER_TURN.f3);
    player_turn_toward(CHALLENGER.v);
    alternate_lines(61731, 61734, P75_1, ME_2);
    if (picture_quiz()) {
        alternate_lines(61741, 61747, P75_1, ME_2);
        acquaint_add(75, 50);
        script_set_stage(TESTER.v, TESTER_AFTER_QUIZ);
        learn_52();
    } else {
        say(2, 1075, 61753);
        script_set_stage(TESTER.v, TESTER_AFTER_MEETING);
    }
    challenger_leaves(11);
}

void object_event_1240() {
    const s32 self = CHALLENGER.v;
    if (script_on(TRIG_TIMER)) {
        attr_set(self, ATTR_TIMER, 1);
        if (script_stage(self) == CHALLENGER_MEETS && obj_distance(0, self) < 20 &&
            world_state.current_map == MASTERY_MAP)
            meeting();
        return;
    }
    if (!script_on(TRIG_CLICK)) return;
    if (script_stage(self) == CHALLENGER_DONE)
        say(2, 1000, 61435);
    else if (script_stage(self) == CHALLENGER_QUIZ)
        quiz();
}

// ---- The figures --------------------------------------------------------------------------------

constexpr IdleCycle FIGURE_CYCLE{.rearm = 25, .start = 6820, .limit = 6828, .step = 2, .pause = -1};

struct FigureClick {
    s32 obj = 0;
    s32 portrait = -1; // below 0: the figure's own bubble
    TextId first{}, second{};
};
constexpr FigureClick FIGURES[] = {
    {3701, 1089, 61437_t, {}}, {3702, 1055, 61438_t, 61439_t}, {3703, 1180, 61441_t, {}},
    {3704, 1179, 61441_t, {}}, {3711, -1, 61444_t, {}},        {3712, -1, 61445_t, {}},
    {3713, -1, 61446_t, {}},   {3714, -1, 61447_t, {}},
};

bool quest_ready() {
    return player_record.story_flags[14] == 1 && inv_has(1230) && inv_has(1232) && inv_has(1234) &&
           player_record.skill[14] >= 70 && player_record.story_flags[MASTERY_QUEST_FLAG] != 1;
}
void quest() {
    say(3, 1000, 13737);
    say(1, 1179, 13738);
    fade_pause();
    say(3, 1000, 13739);
    say(1, 1179, 13740);
    say(1, 1179, 13741);
    say(0, 1180, 13742);
    say(3, 1000, 13743);
    player_record.story_flags[MASTERY_QUEST_FLAG] = 1;
    affection_add(180, 30);
    for (const s32 item : {1230, 1232, 1234}) inv_remove(item, 1);
}

void object_event_1242() {
    idle_cycle_on(MASTERY_ANIMATED_FIGURE, FIGURE_CYCLE);
    if (!script_on(TRIG_CLICK)) return;
    const s32 self = script_self();
    if (self == MASTERY_QUEST_GIVER && quest_ready()) {
        quest();
        return;
    }
    for (const FigureClick& f : FIGURES) {
        if (f.obj != self) continue;
        if (f.portrait < 0) {
            say_at(self, f.first.v);
            return;
        }
        say(2, f.portrait, f.first.v);
        if (f.second.v != 0) say(2, f.portrait, f.second.v);
        return;
    }
}

// ---- Registration -------------------------------------------------------------------------------

constexpr auto SLOTS = join_slots(family_slots<WALKERS, walker_run>(),
                                  std::array<ScriptSlot, 4>{{{1238, object_event_1238},
                                                             {1239, object_event_1239},
                                                             {1240, object_event_1240},
                                                             {1242, object_event_1242}}});
static_assert(slots_distinct(SLOTS));
// Slot 1241 is the deadline episode's (maps 186 and 173-175).
constexpr SlotRange COMPLETE[] = {{1233, 1240}, {1242, 1242}};

} // namespace

void mastery_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const WalkerRow& r : WALKERS)
        for (s32 k = 0; k < r.legs_n; k++) v(r.legs[size_t(k)].frame.v);
    frames_of_turn(v, CHALLENGER_TURN);
    frames_of_cycle(v, FIGURE_CYCLE);
    for (s32 f = 6770; f <= 6786; f += 2) v(f); // the recoil
    for (s32 f = 6790; f <= 6796; f += 2) v(f); // after the fight
    for (s32 f = 6910; f <= 6918; f += 2) v(f);
    for (s32 i = 0; i < 9; i++) v(6920 + 2 * i); // the lesson
    for (s32 i = 4; i <= 7; i++) v(6942 + 2 * i);
    for (const QuizPicture& q : PICTURE_QUIZ) v(q.picture.v);
    for (const auto cues :
         {std::span<const Cue>(CLOSE_MASTERED), std::span<const Cue>(CHALLENGER_ARRIVES),
          std::span<const Cue>(DEMONSTRATION_MASTERED), std::span<const Cue>(DEMONSTRATION_LESSON),
          std::span<const Cue>(TALK_MASTERED)})
        cues_frames(v, cues);
}

std::span<const ScriptSlot> mastery_slots() {
    return SLOTS;
}

ScriptRegion mastery_region() {
    return {.owner = MASTERY_OWNER, .slots = mastery_slots, .complete = COMPLETE};
}
