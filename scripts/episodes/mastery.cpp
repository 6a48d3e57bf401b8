// Map 67 (the test of mastery; calendar slot 196): object_event_1233-1240, 1242.
//
// The episode on map 67. Person 5 walks the player up to person 151 once; person 151's test reads
// the player's level of practice piece 50 and brings person 75, who challenges the player in one
// of three ways; every way ends at a close that stores `story_flag_85`. The five walkers are routes
// whose legs pause at their points for a count of runs (the kit's pause step, counted per slot);
// the quiz is a table of pictures and right answers.
#include "scripts/episodes/mastery.h"

#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/clock.h"
#include "game/inventory.h"
#include "game/makers.h"
#include "game/player.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/routes.h"
#include "scripts/kit/script_ids.h"
#include "scripts/scripts_run.h"

#include <array>

namespace {

using namespace cue;
using route::always;
using route::at_frame;
using route::say_remark;
using route::set_count;
using route::then_stage;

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

// Each walker goes from point to point on map 67 and stays at each point for more than 25 runs,
// floating its line and showing its frame on the first; a leg that it leaves lets the next leg
// step in the same run. The shuttle goes out to its far point and back to its start through its
// middle point, which it serves both ways.
constexpr s32 WALK_REARM = 3;
constexpr s32 WALK_PAUSE_RUNS = 25;
constexpr s32 WALK_LABEL_MS = 2700;
constexpr s32 OUT = 0, BACK = 1; // the shuttle's way

constexpr RouteAction line(TextId t, s32 dx = -67, s32 dy = -100) {
    return say_remark(t, dx, dy, WALK_LABEL_MS);
}
template <class... A> constexpr RouteStep leg(s32 k, s32 x, s32 y, A... actions) {
    return route::pause(k, x, y, WALK_PAUSE_RUNS, actions...);
}

// clang-format off
constexpr RouteStep LEGS_1233[] = {
    leg(0, 758, 738).arrive(at_frame(6502_f), line(61408_t, -72)),
    leg(1, 572, 814).arrive(at_frame(-6522_f), line(61409_t, -72)),
    leg(2, 535, 681, then_stage(0)).arrive(at_frame(-6502_f), line(61410_t, -72)),
};
constexpr RouteStep LEGS_1234[] = {
    leg(0, 932, 1124, set_count(&scripts_run.walk_dir_1234, OUT))
        .arrive(at_frame(6572_f), line(61411_t, -52, -85)),
    leg(1, 935, 1333).arrive(at_frame(6572_f), line(61412_t, -52, -85))
        .when_count(&scripts_run.walk_dir_1234, OUT, OUT),
    leg(1, 1176, 986, then_stage(0)).arrive(at_frame(6572_f), line(61412_t, -52, -85))
        .when_count(&scripts_run.walk_dir_1234, BACK, BACK),
    leg(2, 932, 1124, then_stage(1), set_count(&scripts_run.walk_dir_1234, BACK))
        .arrive(at_frame(6572_f), line(61413_t, -52, -85)),
};
constexpr RouteStep LEGS_1235[] = {
    leg(0, 599, 1241).arrive(at_frame(-6622_f), line(61414_t)),
    leg(1, 614, 1039, then_stage(0)).arrive(at_frame(-6622_f), line(61415_t)),
};
constexpr RouteStep LEGS_1236[] = {
    leg(0, 939, 804).arrive(at_frame(6652_f), line(61416_t)),
    leg(1, 807, 751, then_stage(0)).arrive(at_frame(6652_f), line(61417_t)),
};
constexpr RouteStep LEGS_1237[] = {
    leg(0, 1209, 959).arrive(at_frame(6702_f), line(61418_t)),
    leg(1, 1112, 891, then_stage(0)).arrive(at_frame(6702_f), line(61419_t)),
};
constexpr RouteWindow WAYS_1233[] = {always(LEGS_1233)};
constexpr RouteWindow WAYS_1234[] = {always(LEGS_1234)};
constexpr RouteWindow WAYS_1235[] = {always(LEGS_1235)};
constexpr RouteWindow WAYS_1236[] = {always(LEGS_1236)};
constexpr RouteWindow WAYS_1237[] = {always(LEGS_1237)};
// clang-format on

constexpr Route walker_route(std::span<const RouteWindow> windows) {
    return Route{
        .interval = WALK_REARM, .windows = windows, .chain = true, .player_map = MASTERY_MAP};
}

struct Walker {
    SlotId slot;
    Route route;
    TextId click{};
};
// The five walkers of map 67 (slots 1233-1237, figures 3693-3697): each walks its ways, pausing
// at its points, and says its line on a click.
constexpr Walker WALKERS[] = {
    {SlotId(1233), walker_route(WAYS_1233), 61448_t},
    {SlotId(1234), walker_route(WAYS_1234), 61449_t},
    {SlotId(1235), walker_route(WAYS_1235), 61450_t},
    {SlotId(1236), walker_route(WAYS_1236), 61451_t},
    {SlotId(1237), walker_route(WAYS_1237), 61452_t},
};

// Every run, whatever the trigger, is a run of the route; a click is answered by the bubble.
void walker_script(const Walker& w) {
    route_run(w.route);
    if (script_on(TRIG_CLICK)) say_at(script_self(), w.click.v);
}

// ---- Small steps of the scenes ------------------------------------------------------------------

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
// Person 75 leaves down the path (the camera on the player) and is hidden.
constexpr Cue walks_off(s32 speed) {
    return walk(0, mover(CHALLENGER, 814, 1419, speed));
}
constexpr Cue LEAVES_11[] = {walks_off(11), off(CHALLENGER)};
constexpr Cue LEAVES_18[] = {walks_off(18), off(CHALLENGER)};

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
// The player's long answer, said in the box at 2 or 3.
constexpr Cue long_answer(s32 pos) {
    return pairs(61631_t, 61636_t, box(pos, 1000_img), box(pos, 1000_img));
}
constexpr Cue LONG_ANSWER_2[] = {long_answer(2), say(1, 1005_img, 61640_t)};
constexpr Cue LONG_ANSWER_3[] = {long_answer(3), say(3, 1005_img, 61640_t)};

// ---- Person 5 -----------------------------------------------------------------------------------

constexpr Cue PERSON_5_MEETS[] = {
    say(1, 1005_img, 61420_t), say(2, 1000_img, 61421_t), walk(0, mover(PLAYER, 1168, 724, 5)),
    turn_toward(PERSON_5),     say(1, 1005_img, 61422_t), stage(PERSON_5, 1),
};

// Person 5 on map 67 (figure 3698): meets the player once, then one line.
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

// ---- The demonstration --------------------------------------------------------------------------

constexpr Cue DEMONSTRATION[] = {
    say(1, 1151_img, 61760_t),
    walk(CHALLENGER.v, mover(CHALLENGER, 878, 896, 8)),
    walk(0, mover(PLAYER, 574, 628, 10)),
    say(2, 1000_img, 61436_t),
    turn_toward(TESTER),
    walk(CHALLENGER.v, mover(CHALLENGER, 597, 670, 9)),
    pan_home(PAN_SPEED),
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
// The answer that asks for a lesson: the outcome is stored at once and person 75 becomes an
// acquaintance.
s32 lesson_given() {
    player_record.story_flags[MASTERY_OUTCOME_FLAG] = MASTERY_LESSON;
    acquaint_add(75, 70);
    return MASTERY_LESSON;
}

constexpr Cue DEMONSTRATION_NOT_YET[] = {
    say(2, 1005_img, 61793_t), pairs(61794_t, 61797_t, ME_2, P75_2),    walks_off(14),
    off(CHALLENGER),           pairs(61710_t, 61714_t, TESTER_1, ME_2),
};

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
        outcome = lesson_given();
        break;
    default:
        break;
    }
    end_episode(MASTERY_OUTCOME_FLAG, outcome);
}

// Person 151 on map 67 (figure 3699): the test of mastery by its stages.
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
    cues_run(LEAVES_11);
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
constexpr Cue TALK_NOT_YET[] = {
    say(2, 1005_img, 61705_t), pairs(61706_t, 61709_t, ME_1, P75_2),
    turn_toward(CHALLENGER),   walks_off(11),
    off(CHALLENGER),           call(tester_beside_player),
    turn_toward(TESTER),       pairs(61710_t, 61714_t, TESTER_1, ME_2),
};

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
        cues_run(LEAVES_18);
        say(1, 1000, 61695);
        break;
    case 1:
        cues_run(LONG_ANSWER_3);
        cues_run(LEAVES_18);
        say(1, 1000, 61695);
        break;
    case 2:
        say(2, 1005, 61700);
        walk1(0, 0, attr_get(CHALLENGER.v, ATTR_X) - 42, attr_get(CHALLENGER.v, ATTR_Y) + 25, 8);
        player_turn_toward(CHALLENGER.v);
        face_player(CHALLENGER.v, CHALLENGER_TURN);
        say(2, 1000, 61701);
        lesson_steps(-1);
        say(2, 1005, 61702);
        outcome = lesson_given();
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
    face_player(CHALLENGER.v, CHALLENGER_TURN);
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
    cues_run(LEAVES_11);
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
    face_player(CHALLENGER.v, CHALLENGER_TURN);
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
    cues_run(LEAVES_11);
}

// Person 75 on map 67 (figure 3700): comes to the player and challenges in one of three ways.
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

bool quest_ready() {
    return story_flag(14) && inv_has(1230) && inv_has(1232) && inv_has(1234) &&
           player_record.skill[14] >= 70 && player_record.story_flags[MASTERY_QUEST_FLAG] != 1;
}

namespace figures {
using cell::affection;
using cell::call;
using cell::clicked;
using cell::end;
using cell::N;
using cell::orwhen;
using cell::otherwise;
using cell::P;
using cell::S;
using cell::set_flag;
using cell::take;
using cell::test;
using cell::when;

// Each figure's line, in its box or its bubble; 3704 gives the quest once everything is there.
// clang-format off
constexpr Cell TALK[] = {
    when(clicked(3701_obj)), N(1089_img, 2, 61437_t),
    orwhen(clicked(3702_obj)), N(1055_img, 2, 61438_t), N(1055_img, 2, 61439_t),
    orwhen(clicked(3703_obj)), N(1180_img, 2, 61441_t),
    orwhen(clicked(ObjId(MASTERY_QUEST_GIVER))),
        when(test(quest_ready)),
            P(3, 13737_t), N(1179_img, 1, 13738_t), call(fade_pause), P(3, 13739_t),
            N(1179_img, 1, 13740_t), N(1179_img, 1, 13741_t), N(1180_img, 0, 13742_t),
            P(3, 13743_t),
            set_flag(FlagId(MASTERY_QUEST_FLAG), 1), affection(180_person, 30),
            take(1230_item, 1), take(1232_item, 1), take(1234_item, 1),
        otherwise(), N(1179_img, 2, 61441_t),
        end(),
    orwhen(clicked(3711_obj)), S(61444_t),
    orwhen(clicked(3712_obj)), S(61445_t),
    orwhen(clicked(3713_obj)), S(61446_t),
    orwhen(clicked(ObjId(MASTERY_ANIMATED_FIGURE))), S(61447_t),
    end(),
};
// clang-format on
} // namespace figures

// The figures of map 67 (3701 and the rest): one animates, clicks say a line.
void object_event_1242() {
    idle_cycle_on(MASTERY_ANIMATED_FIGURE, FIGURE_CYCLE);
    if (!script_on(TRIG_CLICK)) return;
    cells_run(figures::TALK, TalkContext{.self = script_self()});
}

// ---- Registration -------------------------------------------------------------------------------

constexpr auto SLOTS = join_slots(family_slots<WALKERS, walker_script>(),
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
    for (const Walker& w : WALKERS) route_frames(v, w.route);
    frames_of_turn(v, CHALLENGER_TURN);
    frames_of_cycle(v, FIGURE_CYCLE);
    for (s32 f = 6770; f <= 6786; f += 2) v(f); // the recoil
    for (s32 f = 6790; f <= 6796; f += 2) v(f); // after the fight
    for (s32 f = 6910; f <= 6918; f += 2) v(f);
    for (s32 i = 0; i < 9; i++) v(6920 + 2 * i); // the lesson
    for (s32 i = 4; i <= 7; i++) v(6942 + 2 * i);
    for (const QuizPicture& q : PICTURE_QUIZ) v(q.picture.v);
    for (const auto cues :
         {std::span<const Cue>(CLOSE_MASTERED), std::span<const Cue>(CLOSE_NOT_YET),
          std::span<const Cue>(CHALLENGER_ARRIVES), std::span<const Cue>(DEMONSTRATION),
          std::span<const Cue>(DEMONSTRATION_MASTERED), std::span<const Cue>(DEMONSTRATION_LESSON),
          std::span<const Cue>(DEMONSTRATION_NOT_YET), std::span<const Cue>(TALK_MASTERED),
          std::span<const Cue>(TALK_NOT_YET), std::span<const Cue>(FIGHT_WON_BEFORE),
          std::span<const Cue>(PERSON_5_SPEAKS), std::span<const Cue>(PERSON_5_MEETS),
          std::span<const Cue>(LONG_ANSWER_2), std::span<const Cue>(LONG_ANSWER_3),
          std::span<const Cue>(LEAVES_11), std::span<const Cue>(LEAVES_18)})
        cues_frames(v, cues);
}

std::span<const ScriptSlot> mastery_slots() {
    return SLOTS;
}

ScriptRegion mastery_region() {
    return {.owner = MASTERY_OWNER, .slots = mastery_slots, .complete = COMPLETE};
}
