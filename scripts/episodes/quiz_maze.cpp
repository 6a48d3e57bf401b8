// Maps 240-242 (the quiz-maze contest; calendar slot 192): object_event_1020-1030, 1032-1046.
//
// The quiz-maze contest of maps 240 to 242. The contestants' talk is one table of cells rows (the
// two who share a scene are a pair), the five walkers are leg walks, the doors are one matrix of
// rows run by one routine, and the contestant table in ranking order serves both the line-up at
// the finish and the final with its bouts.
#include "scripts/episodes/quiz_maze.h"

#include "engine/dialog.h"
#include "engine/mssw.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/home/ranking.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_ids.h"
#include "scripts/scripts_run.h"

#include <limits>

namespace {

// Each row ties a figure to its script slot, its person, and its spot and frame in the finishing
// line-up. Row order matters only for ties: quiz_rank puts a later row ahead only on a strictly
// higher score. The host's figure 2034 is not a contestant and has no row.
constexpr QuizContestant CONTESTANTS[QUIZ_CONTESTANTS] = {
    {2038, 1028, 71, 828, 673, -37702},  {2033, 1023, 33, 503, 613, 64130},
    {2039, 1029, 29, 878, 615, -64114},  {2046, 1036, 84, 954, 632, -64334},
    {2030, 1020, 47, 562, 472, 64184},   {2031, 1021, 50, 492, 500, 64196},
    {2036, 1026, 81, 650, 690, 64322},   {2042, 1032, 87, 590, 607, 38202},
    {2037, 1027, 89, 751, 700, -64354},  {2043, 1033, 12, 666, 634, 64046},
    {2044, 1034, 55, 762, 633, -10252},  {2035, 1025, 78, 554, 659, 64310},
    {2032, 1022, 83, 466, 567, 64330},   {2045, 1035, 118, 830, 556, -6402},
    {2040, 1030, 121, 919, 526, -38002}, {2047, 1037, 154, 809, 771, -64614},
    {2048, 1038, 167, 388, 499, 5202},   {2049, 1039, 180, 573, 741, 64718},
};

constexpr s32 PLAYER_OBJ = 0;
constexpr s32 HOST_PORTRAIT = 1199;
constexpr s32 PLAYER_FRAME = 418;
constexpr s32 SPEED = 10;
constexpr s32 SOUND_RIGHT = 512;
constexpr s32 SOUND_WRONG = 513;
// Both timer objects run object_event_1046. host_opening switches them on and quiz_line_up
// switches them off.
constexpr s32 TIMERS[] = {2060, 2061};
constexpr s32 DOORS[] = {2052, 2053, 2054, 2055};
// The first two signs belong to the quiz room, the last two to the penalty room. question_post
// picks the pair by index, so the order must stay.
constexpr s32 SIGNS[] = {2056, 2057, 2058, 2059};
// The blockers are the opposite of the doors: on while no question is open, off once one has been
// asked. question_post and DOOR_CLOSE must keep the two sets opposed.
constexpr s32 BLOCKERS[] = {2062, 2063, 2064, 2065};

// ---- Contestant talk ---------------------------------------------------------------------------

using namespace cell;

constexpr s32 MEET_BONUS = 50;
// LOW and HIGH stand for the open end of an affection range, so a condition needs only one real
// bound.
constexpr s32 LOW = std::numeric_limits<s32>::min();
constexpr s32 HIGH = std::numeric_limits<s32>::max();

// call takes a function without arguments, so the person and the amount are fixed in here.
void acquaint_50() {
    acquaint_add(50, MEET_BONUS);
}
void acquaint_84() {
    acquaint_add(84, MEET_BONUS);
}

constexpr Cond FAMOUS = record_from(REC_FAME, 30);

constexpr Cell TALK_2030[] = {
    stage(0),
    when(!acquainted(47_person)),
    meet(47_person, MEET_BONUS),
    P(13890_t),
    when(FAMOUS),
    N(1047_img, 13891_t),
    end(),
    N(1047_img, 13926_t),
    otherwise(),
    run(13922_t, 13925_t, PLAYER, person(1047_img)),
    end(),
    to(1),
    stage(1),
    N(1047_img, 13894_t),
};
constexpr Cell TALK_2031[] = {
    stage(0), call(acquaint_50),    P(13890_t), when(FAMOUS), N(1050_img, 13891_t),
    end(),    N(1050_img, 13927_t), to(1),      stage(1),     N(1050_img, 13897_t),
};
// Unlike the talk of 2030 there is no otherwise: a stranger hears the greeting and then the run
// 13909 to 13916, while a known person starts with the run.
constexpr Cell TALK_2032[] = {
    stage(0),
    when(!acquainted(83_person)),
    meet(83_person, MEET_BONUS),
    P(13890_t),
    when(FAMOUS),
    N(1083_img, 13891_t),
    end(),
    N(1083_img, 13908_t),
    end(),
    run(13909_t, 13916_t, PLAYER, person(1083_img)),
    to(1),
    stage(1),
    N(1083_img, 13897_t),
};
constexpr Cell TALK_2033[] = {
    stage(0),
    run(13901_t, 13907_t, PLAYER, person(1033_img)),
    meet(33_person, MEET_BONUS),
    to(1),
    stage(1),
    N(1033_img, 13893_t),
};
constexpr Cell TALK_2035[] = {
    stage(0),
    when(!acquainted(78_person)),
    meet(78_person, MEET_BONUS),
    P(13890_t),
    when(FAMOUS),
    N(1078_img, 13891_t),
    end(),
    N(1078_img, 13933_t),
    P(13934_t),
    otherwise(),
    P(13931_t),
    N(1078_img, 13932_t),
    end(),
    to(1),
    stage(1),
    N(1078_img, 13896_t),
};
// Its stage stays 0: the talk repeats.
constexpr Cell TALK_2036[] = {
    stage(0),
    P(13928_t),
    meet(81_person, MEET_BONUS),
    when(affection_in(81_person, 51, HIGH)),
    N(1081_img, 13930_t),
    otherwise(),
    N(1081_img, 13929_t),
    end(),
};
constexpr Cell TALK_2037[] = {
    stage(0),
    run(13935_t, 13941_t, PLAYER, person(1089_img)),
    meet(89_person, MEET_BONUS),
    to(1),
    stage(1),
    N(1089_img, 13894_t),
};
constexpr Cell TALK_2038[] = {
    stage(0),
    run(13942_t, 13945_t, PLAYER, person(1071_img)),
    meet(71_person, MEET_BONUS),
    to(1),
    stage(1),
    N(1071_img, 13892_t),
};
constexpr Cell TALK_2039[] = {
    stage(0),
    run(13946_t, 13952_t, PLAYER, person(1029_img)),
    to(1),
    stage(1),
    N(1029_img, 13953_t),
};
constexpr Cell TALK_2040[] = {
    stage(0), P(13974_t), N(1121_img, 13975_t), meet(121_person, MEET_BONUS),
    to(1),    stage(1),   N(1121_img, 13895_t),
};
constexpr Cell TALK_2043[] = {
    stage(0), P(13957_t), N(1012_img, 13958_t), P(13959_t), to(1), stage(1), N(1012_img, 13960_t),
};
constexpr Cell TALK_2044[] = {
    stage(0), N(1055_img, 13961_t), P(13962_t), meet(55_person, MEET_BONUS), to(1),
    stage(1), N(1055_img, 13896_t),
};
constexpr Cell TALK_2045[] = {
    stage(0),
    when(!acquainted(118_person)),
    meet(118_person, MEET_BONUS),
    P(13890_t),
    when(FAMOUS),
    N(1118_img, 1, 13891_t),
    end(),
    N(1118_img, 13964_t),
    end(),
    when(affection_in(118_person, LOW, 49)),
    N(1118_img, 13973_t),
    otherwise(),
    run(13965_t, 13972_t, PLAYER, person(1118_img)),
    end(),
    to(1),
    stage(1),
    N(1118_img, 13893_t),
};
constexpr Cell TALK_2047[] = {
    stage(0),
    P(13890_t),
    when(FAMOUS),
    N(1154_img, 13891_t),
    end(),
    run(13976_t, 13980_t, person(1154_img), PLAYER),
    to(1),
    stage(1),
    N(1154_img, 13895_t),
};
constexpr Cell TALK_2048[] = {
    stage(0),
    run(13981_t, 13984_t, PLAYER, person(1167_img)),
    meet(167_person, MEET_BONUS),
    to(1),
    stage(1),
    N(1167_img, 13895_t),
};
constexpr Cell TALK_2049[] = {
    stage(0),
    run(13985_t, 13988_t, PLAYER, person(1180_img)),
    meet(180_person, MEET_BONUS),
    to(1),
    stage(1),
    N(1180_img, 13892_t),
};
// Persons 84 (box 1) and 87 (box 2) share one scene with the player; both move on together.
constexpr Cell TALK_PAIR[] = {
    stage(0),
    meet(87_person, MEET_BONUS),
    N(1084_img, 1, 13917_t),
    N(1087_img, 2, 13918_t),
    N(1084_img, 1, 13919_t),
    N(1087_img, 2, 13990_t),
    N(1084_img, 1, 13991_t),
    P(13992_t),
    when(affection_in(87_person, LOW, 59)),
    N(1087_img, 2, 13993_t),
    N(1084_img, 1, 13994_t),
    P(13898_t),
    when(FAMOUS),
    N(1084_img, 1, 13891_t),
    end(),
    P(13995_t),
    N(1087_img, 2, 13996_t),
    N(1084_img, 1, 13997_t),
    otherwise(),
    N(1087_img, 2, 13998_t),
    N(1084_img, 1, 13999_t),
    P(13920_t),
    N(1087_img, 2, 13921_t),
    end(),
    call(acquaint_84),
    pair_to(1),
    stage(1),
    when(clicked(2042_obj)),
    N(1087_img, 13895_t),
    otherwise(),
    N(1084_img, 13892_t),
    end(),
};

// Nobody turns: the player speaks in box 3, the contestant in box 0.
constexpr TalkRow still_talk(Checked<Cell> cells) {
    TalkRow row;
    row.turn = TURN_NOBODY;
    row.fixed = TalkTurn{.pos = 3, .other = 0};
    row.cells = cells;
    return row;
}
// The member order gives the indices used by pair_member: 0 is figure 2042, 1 is figure 2046.
// Swapping them here means swapping them in CONTESTANT_ROWS as well.
constexpr PairTalk PAIR{.members = {PairMember{.obj = 2042}, PairMember{.obj = 2046}},
                        .talk = still_talk(TALK_PAIR)};

// The walkers rest 300 frames at each end of their way.
constexpr s32 WALK_REST = 300;
constexpr WayPoint WAY_2038[] = {{466, 553, 0, WALK_REST}, {260, 502, 0, WALK_REST}};
constexpr WayPoint WAY_2040[] = {{611, 468, 0, WALK_REST}, {480, 506, 0, WALK_REST}};
constexpr WayPoint WAY_2044[] = {{786, 845, 0, WALK_REST}, {688, 740, 0, WALK_REST}};
constexpr WayPoint WAY_2045[] = {{572, 578, 0, WALK_REST}, {962, 700, 0, WALK_REST}};
constexpr WayPoint WAY_2048[] = {{413, 626, 0, WALK_REST}, {877, 528, 0, WALK_REST}};

// A pair member leaves cells empty because its lines are in TALK_PAIR. An empty way means that the
// contestant stands still.
struct ContestantRow {
    s32 slot = 0;
    Checked<Cell> cells{};
    std::span<const WayPoint> way{};
    s32 pair_member = -1; // 0 or 1: a member of the shared scene
};
// The contestants of map 240 (slots 1020-1039, figures 2030-2049): each talks by its table, some
// walk their ways; 2042 and 2046 are the pair that shares a scene.
constexpr ContestantRow CONTESTANT_ROWS[] = {
    {1020, TALK_2030},           {1021, TALK_2031},           {1022, TALK_2032},
    {1023, TALK_2033},           {1025, TALK_2035},           {1026, TALK_2036},
    {1027, TALK_2037},           {1028, TALK_2038, WAY_2038}, {1029, TALK_2039},
    {1030, TALK_2040, WAY_2040}, {1032, {}, {}, 0},           {1033, TALK_2043},
    {1034, TALK_2044, WAY_2044}, {1035, TALK_2045, WAY_2045}, {1036, {}, {}, 1},
    {1037, TALK_2047},           {1038, TALK_2048, WAY_2048}, {1039, TALK_2049},
};

// One script serves both the timer, which moves a walker, and the click, which starts the talk. A
// pair member is handed to pair_run before the click test, since its row has no cells for
// talk_run.
void contestant_run(const ContestantRow& r) {
    if (!r.way.empty() && script_on(TRIG_TIMER))
        leg_walk(LegWalk{.legs = r.way, .speed = SPEED, .rearm = 7});
    if (r.pair_member >= 0) {
        pair_run(PAIR, r.pair_member);
        return;
    }
    if (script_on(TRIG_CLICK)) talk_run(still_talk(r.cells));
}

// ---- Host's opening ----------------------------------------------------------------------------

using namespace cue;

constexpr Cue OPENING_TALK[] = {
    say(0, 1199_img, 14000_t), say(2, 1084_img, 14001_t), say(3, 1118_img, 14002_t),
    say(2, 1154_img, 14003_t), say(3, 1118_img, 14004_t), say(0, 1199_img, 14005_t),
    say(2, 1087_img, 14006_t), say(3, 1081_img, 14007_t), say(0, 1199_img, 14008_t),
};

constexpr s32 GATHER_X = 820, GATHER_Y = 466;
constexpr s32 NO_CAMERA = -1;
constexpr s32 ROOM_START_X = 160, ROOM_START_Y = 394;
constexpr s32 CONTEST_RATE = 30; // field frames per game minute from 0:00
constexpr s32 CONTEST_MUSIC = 10000;

// The questions lie in pairs: index 2n says whether question n was asked, index 2n + 1 holds its
// right answer, 0 or 1. For question 3 these are indices 6 and 7. Without the reset a second
// contest in the same program run would keep the old score and the old asked marks.
void maze_reset() {
    for (s32 n = 0; n < QUIZ_QUESTION_COUNT; ++n) {
        scripts_run.quiz_questions[2 * n] = 0;
        scripts_run.quiz_questions[2 * n + 1] = quiz_answer_bit(n);
    }
    scripts_run.quiz_score = 0;
    scripts_run.quiz_room = QUIZ_IN_QUIZ_ROOM;
}

void host_opening() {
    if (!script_on(TRIG_CLICK)) return;
    cues_run(OPENING_TALK);
    // The player and five contestants walk to the same point together; the camera argument is
    // NO_CAMERA, so no walker is named for it to follow.
    walk6_any(NO_CAMERA, PLAYER_OBJ, GATHER_X, GATHER_Y, SPEED, 2040, GATHER_X, GATHER_Y, SPEED,
              2038, GATHER_X, GATHER_Y, SPEED, 2044, GATHER_X, GATHER_Y, SPEED, 2042, GATHER_X,
              GATHER_Y, SPEED, 2045, GATHER_X, GATHER_Y, SPEED);
    fade_out_scene();
    change_map(QUIZ_MAP_ROOM, ROOM_START_X, ROOM_START_Y);
    // No character screen (so no saving or loading) until the episode ends.
    attr_set(PLAYER_OBJ, ATTR_CLICK, 0);
    attr_set(PLAYER_OBJ, ATTR_HOVER_CURSOR, 0);
    // The timers start in the same run that sets the clock to 0:00. If the old hour stayed, the
    // first timer check could already find closing time reached.
    set_active(TIMERS, 1);
    world_state.hour = 0;
    world_state.minute = 0;
    // The rate is written to the world and to the player's record alike, so that the two agree. At
    // 30 frames a minute one hour of the contest lasts 1800 field frames.
    world_state.frames_per_minute = CONTEST_RATE;
    player_record.clock_rate_copy = CONTEST_RATE;
    mssw_play_music(CONTEST_MUSIC, 0);
    // Done before the picture returns, so no question can be asked on old state.
    maze_reset();
    fade_in_scene();
}

// ---- Question posts ----------------------------------------------------------------------------

void question_post() {
    if (!script_on(TRIG_CLICK)) return;
    hide_self(); // one question a visit of a room
    bool all_used = true;
    for (s32 n = 0; n < QUIZ_QUESTION_COUNT; ++n)
        all_used = all_used && scripts_run.quiz_questions[2 * n] != 0;
    // Once every question has been asked, all the marks are cleared and the questions come round
    // again. Without this the draw below would find nothing new. The answers at the odd indices
    // are left as they are.
    if (all_used)
        for (s32 n = 0; n < QUIZ_QUESTION_COUNT; ++n) scripts_run.quiz_questions[2 * n] = 0;
    // A question drawn over all of them again and again until one not yet asked comes up.
    std::array<s32, 1> drawn{};
    if (draw_until_new(
            QUIZ_QUESTION_COUNT, [](s32 n) { return scripts_run.quiz_questions[2 * n] == 0; },
            drawn) == 0)
        return;
    const s32 n = drawn[0];
    scripts_run.quiz_questions[2 * n] = 1;
    // The answer is copied out because the doors know only their own side, not which question was
    // drawn.
    scripts_run.quiz_answer = scripts_run.quiz_questions[2 * n + 1];
    const bool quiz = scripts_run.quiz_room == QUIZ_IN_QUIZ_ROOM;
    attr_set(quiz ? SIGNS[0] : SIGNS[2], ATTR_ACTIVE, 1);
    attr_set(quiz ? SIGNS[1] : SIGNS[3], ATTR_ACTIVE, 1);
    say_at(script_self(), QUIZ_TEXT_BASE + n);
    set_active(BLOCKERS, 0);
    // All four doors are switched on, not just the two of this room; DOOR_CLOSE likewise switches
    // all four off.
    set_active(DOORS, 1);
    scene_render();
}

// ---- Doors -------------------------------------------------------------------------------------

// A door of either room: the answer it stands for, and where each room's next question waits
// on its side.
struct DoorRow {
    s32 slot = 0;
    bool penalty_room = false;
    s32 answer = 0; // the right-hand door is right for answer 0, the left-hand for 1
    // The spot depends on the side of the door just used. Each row carries both pairs, because a
    // door of either room can lead to either map: a wrong answer leads from the quiz room to the
    // penalty room, the last right one leads back.
    s32 room_x = 0, room_y = 0;
    s32 penalty_x = 0, penalty_y = 0;
};
// The doors of the maze (slots 1042-1043 on map 241, 1044-1045 on map 242): a step takes the
// answer: a right one scores, a wrong one sends the player to the penalty room.
constexpr DoorRow DOOR_ROWS[] = {
    {1042, false, 0, 160, 394, 165, 384},
    {1043, false, 1, 485, 392, 485, 388},
    {1044, true, 0, 160, 394, 165, 384},
    {1045, true, 1, 485, 392, 485, 388},
};

// Undoes what question_post did, for both rooms at once: signs and doors off, blockers and posts
// on. It also ends the fade that door_run began.
constexpr Cue DOOR_CLOSE[] = {
    off(2056_obj), off(2057_obj), off(2058_obj), off(2059_obj), on(2062_obj),
    on(2063_obj),  on(2064_obj),  on(2065_obj),  on(2050_obj),  on(2051_obj),
    off(2052_obj), off(2053_obj), off(2054_obj), off(2055_obj), fade_into_scene(),
};

void right_sound() {
    mssw_play_sound(SOUND_RIGHT, 1);
}

// One point more: the eighth ends the maze with the line-up and the final.
void point_won(const DoorRow& d) {
    ++scripts_run.quiz_score;
    if (scripts_run.quiz_score < QUIZ_POINTS) {
        change_map(QUIZ_MAP_ROOM, d.room_x, d.room_y);
        return;
    }
    // The clock started at 0:00, so this is the time spent in the maze: 1:35 gives 95 minutes.
    const s32 minutes = world_state.hour * 60 + world_state.minute;
    quiz_line_up(minutes);
    quiz_final(minutes);
}

// The scene is faded out first and the maps change in the dark. quiz_room has two uses: it is
// QUIZ_IN_QUIZ_ROOM in the quiz room and the count of right answers while in the penalty room.
// Each branch must leave it fitting the map it moves to.
void door_run(const DoorRow& d) {
    if (!script_on(TRIG_STEP)) return;
    fade_out_scene();
    const bool right = scripts_run.quiz_answer == d.answer;
    if (!d.penalty_room && right) {
        right_sound();
        point_won(d);
    } else if (!d.penalty_room) {
        // The count of right answers starts at 0 on every entry to the penalty room. The score is
        // kept, so a wrong answer costs time but no points.
        scripts_run.quiz_room = 0;
        change_map(QUIZ_MAP_PENALTY, d.penalty_x, d.penalty_y);
        mssw_play_sound(SOUND_WRONG, 1);
    } else if (right) {
        right_sound();
        ++scripts_run.quiz_room;
        if (scripts_run.quiz_room >= QUIZ_PENALTY_POINTS) {
            // Must be set before point_won, which moves the player to the quiz room. With the
            // count left in place, the next post would show the penalty room's signs.
            scripts_run.quiz_room = QUIZ_IN_QUIZ_ROOM;
            point_won(d);
        } else {
            change_map(QUIZ_MAP_PENALTY, d.penalty_x, d.penalty_y);
        }
    } else {
        // A wrong answer here costs only time.
        change_map(QUIZ_MAP_PENALTY, d.penalty_x, d.penalty_y);
        mssw_play_sound(SOUND_WRONG, 1);
    }
    cues_run(DOOR_CLOSE);
}

// ---- Line-up and final -------------------------------------------------------------------------

// Thresholds of minutes: below LIMITS[k] gives k, from the last limit on the table's size.
template <size_t N> s32 band(s32 minutes, const s32 (&limits)[N]) {
    for (size_t k = 0; k < N; ++k)
        if (minutes < limits[k]) return s32(k);
    return s32(N);
}
// The index found is the number of contestants already waiting: 35 minutes is below 50 and gives
// 3.
constexpr s32 WAITING_LIMITS[] = {10, 20, 30, 50, 100, 200, 400, 600, 1000};
constexpr s32 PLACE_LIMITS[] = {10, 20, 30, 40, 60, 100, 200, 400, 600, 1000};

constexpr s32 FINISH_X = 815, FINISH_Y = 462;
// Ends faded out, so that quiz_line_up can switch on the remaining contestants unseen before it
// fades in again.
constexpr Cue LINE_UP_WALK[] = {
    walk(0, mover(ObjId(PLAYER_OBJ), 730, 542, SPEED)),
    show_frame(ObjId(PLAYER_OBJ), 418_f),
    fade_out_of_scene(),
};

constexpr s32 TEXT_RESULTS = 14030;
// The place is added to this: place index 3 is announced by text 14034.
constexpr s32 TEXT_PLACE_BASE = 14031;
constexpr s32 TEXT_TOO_SLOW = 14041;
constexpr s32 TEXT_LOST = 14042;
constexpr s32 TEXT_WON_BOUT = 14043;
constexpr s32 TEXT_NEXT = 14044;

void host_says(s32 text) {
    say(0, HOST_PORTRAIT, text);
}

// A bout against `person` in encounter 40; true when it was lost (only result 0).
bool bout_lost(s32 person) {
    const LineupRow rows[] = {lineup::fighter(LINEUP_FOE_FIRST, person),
                              lineup::place(LINEUP_OWN_FIRST, LINEUP_RANDOM, LINEUP_RANDOM)};
    lineup_write(QUIZ_ENCOUNTER, rows);
    BattleBlock b;
    b.encounter = QUIZ_ENCOUNTER;
    b.heal_part.who = PLAYER_OBJ;
    b.heal_full.ids[0] = person;
    b.loss = LOSS_ZERO;
    return battle_lost(battle_block(b), b.loss);
}

void bout_lost_end() {
    scene_render();
    host_says(TEXT_LOST);
    end_episode(QUIZ_OUTCOME_FLAG, QUIZ_LOST);
}

void next_opponent(s32 person) {
    scene_render();
    host_says(TEXT_WON_BOUT);
    say(2, PLAYER_PORTRAIT + person, TEXT_NEXT);
}

// ---- Prize scene

constexpr Cue PRIZE_OPEN[] = {
    render(),
    sound(SOUND_RIGHT),
    say(0, 1199_img, 14045_t),
    walk(0, mover(ObjId(PLAYER_OBJ), 823, 459, SPEED)),
    fade_out_of_scene(),
    map_change(241_map, 255, 370),
    frame(ObjId(PLAYER_OBJ), 418_f),
    move_on(ObjId(QUIZ_HOST_OBJ), 241_map, 270, 273),
    fade_into_scene(),
    say(1, 1199_img, 14046_t),
};
// Object 999 is placed on map 241, so this needs PRIZE_OPEN to have taken the player there first.
constexpr Cue PRIZE_VISIT[] = {
    place_on(999_obj, 241_map, 108, 431, 1902_f),
    on(999_obj),
    show_frame(999_obj, 1902_f),
    walk(CUE_CAMERA_STAYS, mover(999_obj, 220, 392, SPEED)),
    show_frame(ObjId(PLAYER_OBJ), -424_f),
    pairs_by_parity(18116_t, 18127_t, box(0, 1163_img), box(1, 1000_img)),
    off(999_obj),
};

struct Prize {
    s32 item = 0; // 0: the known entry instead
    s32 count = 0;
};
constexpr s32 PRIZE_KNOWN_LIST = 2, PRIZE_KNOWN_ID = 60;
// The index is the answer picked in prize_scene, so the order must match the choices there and the
// host's lines from 14070 on. Choice 0 adds the known entry, choice 5 gives five of item 1275.
constexpr Prize PRIZES[] = {{0, 0}, {1476, 1}, {1449, 1}, {1468, 1}, {1508, 1}, {1275, 5}};

void prize_scene() {
    cues_run(PRIZE_OPEN);
    const s32 c = choose(2, PLAYER_PORTRAIT, 14047, 14048, 14049, 14050, 14051, 14052);
    say(1, HOST_PORTRAIT, 14070 + c);
    say(1, HOST_PORTRAIT, 14056); // the prize is handed over after this line
    // Keeps an answer outside the table from indexing it; the scene then goes on without a prize.
    if (c >= 0 && c < s32(std::size(PRIZES))) {
        const Prize& p = PRIZES[size_t(c)];
        if (p.item == 0)
            known_add(PRIZE_KNOWN_LIST, PRIZE_KNOWN_ID);
        else
            inv_add(p.item, p.count);
    }
    cues_run(PRIZE_VISIT);
    end_episode(QUIZ_OUTCOME_FLAG, QUIZ_WON);
}

} // namespace

std::span<const QuizContestant> quiz_contestants() {
    return CONTESTANTS;
}

// An insertion sort that keeps the best QUIZ_PLACES, highest first. Scores 5, 9, 7 coming in that
// order give 5, then 9 5, then 9 7 5; whoever is pushed off the end is dropped. Nothing is stored,
// so each call ranks by the scores of that moment.
std::array<QuizPlace, QUIZ_PLACES> quiz_rank() {
    std::array<QuizPlace, QUIZ_PLACES> places{};
    for (s32 i = 0; i < QUIZ_CONTESTANTS; ++i) {
        const s64 score = ranking_fighter_score(CONTESTANTS[i].person);
        for (size_t p = 0; p < places.size(); ++p) {
            if (score <= places[p].score) continue;
            // Shifts from the end upwards so that no entry is overwritten before it has been
            // copied.
            for (size_t q = places.size() - 1; q > p; --q) places[q] = places[q - 1];
            places[p] = QuizPlace{i, score};
            // Without this the same contestant would also be entered at the lower places it beats.
            break;
        }
    }
    return places;
}

// Past the last limit the count jumps from 8 to the full number of contestants.
s32 quiz_waiting_count(s32 minutes) {
    const s32 k = band(minutes, WAITING_LIMITS);
    return k == s32(std::size(WAITING_LIMITS)) ? QUIZ_CONTESTANTS : k;
}

s32 quiz_place_for(s32 minutes) {
    return band(minutes, PLACE_LIMITS);
}

// Shows those who arrived before the player, best ranked first. A slower player finds more of them
// waiting.
void quiz_waiting_show(s32 minutes) {
    // All are placed, including those still hidden, because quiz_line_up later switches everybody
    // on without placing them.
    for (const QuizContestant& c : CONTESTANTS) obj_place(c.obj, c.line_x, c.line_y, c.line_frame);
    const auto places = quiz_rank();
    const s32 shown = quiz_waiting_count(minutes);
    for (const QuizContestant& c : CONTESTANTS) attr_set(c.obj, ATTR_ACTIVE, 0);
    if (shown >= QUIZ_CONTESTANTS) {
        for (const QuizContestant& c : CONTESTANTS) attr_set(c.obj, ATTR_ACTIVE, 1);
    } else {
        for (s32 k = 0; k < shown && k < QUIZ_PLACES; ++k)
            if (places[size_t(k)].who >= 0)
                attr_set(CONTESTANTS[places[size_t(k)].who].obj, ATTR_ACTIVE, 1);
    }
}

// Comes before quiz_final: it brings the player to map 240, first among the early arrivals only,
// then with the whole field. The waiting figures are set before the map change so that they stand
// there on arrival.
void quiz_line_up(s32 minutes) {
    quiz_waiting_show(minutes);
    change_map(QUIZ_MAP_GROUND, FINISH_X, FINISH_Y);
    set_active(TIMERS, 0);
    cues_run(LINE_UP_WALK);
    for (const QuizContestant& c : CONTESTANTS) attr_set(c.obj, ATTR_ACTIVE, 1);
    fade_in_scene();
}

// The player takes the place earned by time, defends it against the one right behind, then fights
// upwards until the first place is won. Any lost bout ends the episode. From index 3 that is one
// defence and three bouts up, four wins in all; from the last place there are nine bouts and no
// defence.
void quiz_final(s32 minutes) {
    std::array<s32, QUIZ_PLACES> persons{};
    // Ranked once, before the first bout, so the order of opponents stays fixed during the final.
    const auto places = quiz_rank();
    for (size_t k = 0; k < persons.size(); ++k)
        persons[k] = places[k].who >= 0 ? CONTESTANTS[places[k].who].person : -1;
    s32 p = quiz_place_for(minutes);
    host_says(TEXT_RESULTS);
    if (p >= QUIZ_PLACES) {
        host_says(TEXT_TOO_SLOW);
        end_episode(QUIZ_OUTCOME_FLAG, QUIZ_LOST);
        return;
    }
    // Makes room for the player at index p, and the last of the ranking falls out. With p 3 the
    // former fourth moves to index 4 and becomes the first opponent.
    for (s32 k = QUIZ_PLACES - 1; k > p; --k) persons[size_t(k)] = persons[size_t(k - 1)];
    persons[size_t(p)] = PLAYER_OBJ;
    host_says(TEXT_PLACE_BASE + p);
    // The one right behind comes first, except from the last place.
    if (p <= QUIZ_PLACES - 2) {
        if (bout_lost(persons[size_t(p + 1)])) {
            bout_lost_end();
            return;
        }
        // The first place has nobody above it, so the prize comes at once; going on would read
        // index -1 for the next opponent.
        if (p == 0) {
            prize_scene();
            return;
        }
        next_opponent(persons[size_t(p - 1)]);
    }
    // Then up, one place a bout (at most the ten places).
    for (s32 round = 0; round < QUIZ_PLACES && p >= 1; ++round) {
        // The list is not reordered after a win. Only p moves up, and the entries above it still
        // hold the original ranking.
        if (bout_lost(persons[size_t(p - 1)])) {
            bout_lost_end();
            return;
        }
        // Beating index 0 wins the contest. The test must come before next_opponent, which would
        // read index -1 here.
        if (p == 1) {
            prize_scene();
            return;
        }
        next_opponent(persons[size_t(p - 2)]);
        --p;
    }
}

// ---- Scripts -----------------------------------------------------------------------------------

// The host of map 240 (figure 2034): the contest's opening.
void object_event_1024() {
    host_opening();
}
// A question post of map 241 (figure 2050).
void object_event_1040() {
    question_post();
}
// A question post of map 242 (figure 2051).
void object_event_1041() {
    question_post();
}

// Closing time: both timer objects look at the clock every five frames while the maze runs;
// once one of them has closed the day, the other stays silent.
void object_event_1046() {
    if (!script_on(TRIG_TIMER)) return;
    if (world_state.field_active == 0) return;
    // Re-armed before the hour is tested, as otherwise the first check before closing time would
    // be the last.
    attr_set(script_self(), ATTR_TIMER, QUIZ_CLOSING_REARM);
    if (world_state.hour < QUIZ_CLOSING_HOUR) return;
    host_says(14009);
    // Closing time passes END_NO_FLAG, so unlike a lost bout it does not report QUIZ_LOST.
    end_episode(END_NO_FLAG, 0);
}

namespace {

// 18 contestants, 4 doors and 4 single scripts make 26 slots, which is exactly what the two ranges
// in COMPLETE span.
constexpr auto SLOTS =
    join_slots(family_slots<CONTESTANT_ROWS, contestant_run>(), family_slots<DOOR_ROWS, door_run>(),
               std::array<ScriptSlot, 4>{{{1024, object_event_1024},
                                          {1040, object_event_1040},
                                          {1041, object_event_1041},
                                          {1046, object_event_1046}}});
static_assert(slots_distinct(SLOTS));
// 1031 is a contestant given to no object in play.
constexpr SlotRange COMPLETE[] = {{1020, 1030}, {1032, 1046}};

} // namespace

// The scenes are listed by hand, so a new cue table or a frame set directly in code has to be
// added here to be visited.
void quiz_maze_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const QuizContestant& c : CONTESTANTS) v(c.line_frame);
    v(PLAYER_FRAME);
    cues_frames(v, LINE_UP_WALK);
    cues_frames(v, PRIZE_OPEN);
    cues_frames(v, PRIZE_VISIT);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {OPENING_TALK, DOOR_CLOSE});
}

std::span<const ScriptSlot> quiz_maze_slots() {
    return SLOTS;
}

ScriptRegion quiz_maze_region() {
    return {.owner = QUIZ_MAZE_OWNER, .slots = quiz_maze_slots, .complete = COMPLETE};
}
