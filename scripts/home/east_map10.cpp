// Maps 10, 51 (eastern map 10): object_event_0096-0103, 0105-0107, 0109-0112.
#include "scripts/home/east_map10.h"

#include "engine/labels.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/zones.h"

#include <limits>

namespace {

using namespace cell;

// Drives the residents and the two step scenes of maps 10 and 51, almost wholly from constant
// tables. An object_event function passes its table row to a shared runner: group_run for the
// four, pair_run for the two who talk together, resident_run for a single resident and step_zone
// for a scene zone. Timer runs advance idle loops and show remarks over the figures, while clicks
// run a list of talk cells chosen by the object's stage. The four share one talk that moves all of
// them on at once, and the pair does the same, so their stages must stay equal. The frame visitor
// at the end walks the same tables, and the slot table binds the functions to their numbers.
constexpr s32 TALK_FAR = 300;
// Cursor for the time a talk or scene holds the player. GROUP_TALK, GROUP_SCENE and CROWD_SCENE
// each set it near the start and put MENU_CURSOR back as their last step; a list that ended
// without that would leave this cursor showing.
constexpr s32 SCENE_CURSOR = 2;

// Scene of a single cue, so that a talk can change the cursor through a scene() cell between its
// boxes.
constexpr Cue CURSOR_BUSY[] = {cue::cursor(SCENE_CURSOR)};
// Counterpart of CURSOR_BUSY. In GROUP_TALK it comes after the four obj_to cells, so the cursor
// returns only once the whole group has moved to stage 1.
constexpr Cue CURSOR_BACK[] = {cue::cursor(MENU_CURSOR)};

// ---- The group of four of map 10 -------------------------------------------------------------

// Whoever of the four is clicked first plays the whole talk of the group and moves all four on;
// afterwards each says its own line in its own box.
// clang-format off
constexpr Cell GROUP_TALK[] = {
    stage(0), unlabel(191_obj), unlabel(192_obj), unlabel(193_obj), unlabel(194_obj),
        unlabel(0_obj), scene(CURSOR_BUSY),
        P(20321_t), N(1109_img, 20322_t), P(20323_t), N(1124_img, 20324_t), P(20325_t),
        N(1177_img, 20326_t), P(20327_t), N(1092_img, 20328_t), P(20329_t), B(192_obj, 20330_t),
        obj_to(191_obj, 1), obj_to(192_obj, 1), obj_to(193_obj, 1), obj_to(194_obj, 1),
        scene(CURSOR_BACK),
    stage(1),
        when(clicked(191_obj)), N(1092_img, 20328_t),
        orwhen(clicked(192_obj)), N(1177_img, 20326_t),
        orwhen(clicked(193_obj)), N(1124_img, 20324_t),
        otherwise(), N(1109_img, 20322_t),
        end(),
};
// clang-format on

// A member of the group: its idle loop with its remark, a second remark at another frame of the
// loop (0: none), and its click part with the frames of its later turns. At stage 0 the member
// keeps the frame it shows while the player turns to it.
struct GroupMember {
    // Timer part of the member. Its remark_frame has to be one the loop reaches, that is start
    // plus a multiple of step: for the first member 32082 is 32080 + 1 * 2.
    IdleCycle idle;
    // Compared for equality with the frame the idle loop returns, so a value the loop steps over
    // would never show the remark. In use are 32102, which is 32080 + 11 * 2, and 32136, which is
    // 32112 + 12 * 2.
    s32 late_frame = 0;
    // Text, offset and duration in milliseconds of the second remark. They are read only when
    // late_frame is not 0, so the last two members leave them all at 0.
    s32 late_text = 0, late_dx = 0, late_dy = 0, late_ms = 0;
    // Click part. Its frames serve from stage 1 on; group_run replaces them in a copy while the
    // stage is 0. The cells are the same GROUP_TALK for all four members.
    TalkRow talk;
};
// Shared by the four loops, which therefore step at one pace and differ only in their frame
// ranges.
constexpr s32 GROUP_REARM = 10;
// Used for the first and the late remarks alike.
constexpr s32 GROUP_REMARK_MS = 2000;
// The order is that of figures 191 to 194, since the event functions pick their row by index. The
// talk finds its speaker by the clicked object instead, so swapping two rows would change loops
// and turns but not the spoken lines.
constexpr GroupMember GROUP[] = {
    {.idle = {.rearm = GROUP_REARM,
              .start = 32080,
              .limit = 32108,
              .step = 2,
              .pause = 10,
              .remark_frame = 32082,
              .remark_text = 20304,
              .remark_dx = -30,
              .remark_dy = -113,
              .remark_ms = GROUP_REMARK_MS},
     .late_frame = 32102,
     .late_text = 20307,
     .late_dx = -30,
     .late_dy = -113,
     .late_ms = GROUP_REMARK_MS,
     .talk = {.far = GROUP_NEAR, .frames = {-32110, 32110, 32080, -32080}, .cells = GROUP_TALK}},
    {.idle = {.rearm = GROUP_REARM,
              .start = 32112,
              .limit = 32140,
              .step = 2,
              .pause = 10,
              .remark_frame = 32122,
              .remark_text = 20305,
              .remark_dx = -125,
              .remark_dy = -120,
              .remark_ms = GROUP_REMARK_MS},
     .late_frame = 32136,
     .late_text = 20308,
     .late_dx = -120,
     .late_dy = -120,
     .late_ms = GROUP_REMARK_MS,
     .talk = {.far = GROUP_WIDE, .frames = {-32142, 32142, 32112, -32112}, .cells = GROUP_TALK}},
    {.idle = {.rearm = GROUP_REARM,
              .start = 32200,
              .limit = 32242,
              .step = 2,
              .pause = 10,
              .remark_frame = 32220,
              .remark_text = 20309,
              .remark_dx = -185,
              .remark_dy = -110,
              .remark_ms = GROUP_REMARK_MS},
     .talk = {.far = GROUP_WIDE, .frames = {-32244, 32244, -32200, 32200}, .cells = GROUP_TALK}},
    {.idle = {.rearm = GROUP_REARM,
              .start = 32144,
              .limit = 32184,
              .step = 2,
              .pause = 10,
              .remark_frame = 32176,
              .remark_text = 20306,
              .remark_dx = -225,
              .remark_dy = -88,
              .remark_ms = GROUP_REMARK_MS},
     .talk = {.far = GROUP_NEAR, .frames = {-32186, 32186, -32144, 32144}, .cells = GROUP_TALK}},
};

// One script serves both triggers: a timer run steps the loop and may show the late remark, a
// click runs the talk. The two tests are independent, and the timer part comes first, so a run
// with both triggers would choose its kept frame after the loop has stepped.
void group_run(const GroupMember& m) {
    const s32 self = script_self();
    if (script_on(TRIG_TIMER)) {
        // The returned frame is what the late remark is matched against. idle_cycle gets only the
        // idle part of the row, so it cannot know of late_frame, and the second remark has to be
        // handled here.
        const s32 frame = idle_cycle(m.idle);
        // The test for 0 keeps members without a late remark out. The map test limits the label to
        // the map now current, because the timer part makes no other check of where the player is.
        if (m.late_frame != 0 && frame == m.late_frame &&
            attr_get(self, ATTR_MAP) == world_state.current_map)
            label_add(self, m.late_text, m.late_dx, m.late_dy, m.late_ms);
    }
    // Everything below belongs to a click; a run for the timer alone ends here.
    if (!script_on(TRIG_CLICK)) return;
    // A copy, because GROUP is constant and the frames may have to be changed for this one click.
    TalkRow row = m.talk;
    // The stage is read before talk_run, since the talk itself sets it to 1. The first talk of the
    // group therefore keeps its frame to the end, and only the next click uses the row's own turn
    // frames.
    if (script_stage(self) == 0) {
        const s32 frame = obj_get_frame(self);
        // All four turn choices get the frame now showing, so whichever side the player stands on,
        // the figure does not change. A member clicked while it shows 32090 gets 32090 four times.
        row.frames = {frame, frame, frame, frame};
    }
    // Gets the copy, not m.talk; passing the row itself would lose the kept frame of stage 0.
    talk_run(row);
}

// ---- The pair of map 10 ----------------------------------------------------------------------

// The pair's talk: the clicked one opens it, then the other turns to the player and the two take
// turns; the player's boxes after that turn stand where the other's turn puts them.
void pair_partner_turns();
// clang-format off
constexpr Cell PAIR_TALK[] = {
    stage(0), unlabel(205_obj), unlabel(206_obj), S(20364_t), P(20365_t), S(20366_t),
        call(pair_partner_turns),
    stage(1), unlabel(205_obj), unlabel(206_obj),
        when(clicked(205_obj)), S(20373_t), otherwise(), S(20374_t), end(),
};
// clang-format on

// The lines after the other has turned, shared by both: voice 0 is the clicked one, 1 the
// player, 2 the other.
constexpr DialogueLine PAIR_LINES[] = {{2, 20367}, {1, 20368}, {0, 20369},
                                       {2, 20370}, {0, 20371}, {2, 20372}};
// The position in this array is the voice number used in PAIR_LINES. With 205 clicked, the line
// {2, 20367} comes from the bubble of 206 and {0, 20369} from 205 itself.
constexpr Speaker VOICES_FROM_A[] = {SELF, PLAYER, bubble_of(206_obj)};
// The same order for a click on 206. Only voice 2 differs, so the lines are written once and the
// opening speaker is always the clicked one.
constexpr Speaker VOICES_FROM_B[] = {SELF, PLAYER, bubble_of(205_obj)};
// Two dialogues over one set of lines; a change to PAIR_LINES reaches both, whichever of the pair
// is clicked.
constexpr Dialogue PAIR_FROM_A{.voices = VOICES_FROM_A, .lines = PAIR_LINES};
constexpr Dialogue PAIR_FROM_B{.voices = VOICES_FROM_B, .lines = PAIR_LINES};
// Run by pair_partner_turns as the second half of the stage 0 talk. PAIR_TALK has no stage change
// of its own: pair_to(1) here is what ends the first talk for both. It stands after end(), so it
// applies to either branch.
constexpr Cell PAIR_CLOSE[] = {
    when(clicked(205_obj)),
    dialogue(&PAIR_FROM_A),
    otherwise(),
    dialogue(&PAIR_FROM_B),
    end(),
    pair_to(1),
};

// One pace for both idle loops of the pair.
constexpr s32 PAIR_REARM = 8;
// Members are in the order of the indexes that the two event functions pass to pair_run, and
// pair_partner_turns relies on there being exactly two to find the other. Turn frames sit on the
// member rather than on the shared talk row, because each figure has its own. The talk row clears
// only the player's label, so PAIR_TALK removes the labels of 205 and 206 itself at both stages.
constexpr PairTalk PAIR{
    .members = {PairMember{.obj = PAIR_EAST_A,
                           .frames = {-32600, 32600, -32628, 32628},
                           .idle_on = true,
                           .idle = {.rearm = PAIR_REARM,
                                    .start = 32600,
                                    .limit = 32626,
                                    .step = 2,
                                    .pause = 8,
                                    .remark_frame = 32602,
                                    .remark_text = 20375,
                                    .remark_dx = -80,
                                    .remark_dy = -110,
                                    .remark_ms = 3000}},
                PairMember{.obj = PAIR_EAST_B,
                           .frames = {32656, -32656, -32658, 32658},
                           .idle_on = true,
                           .idle = {.rearm = PAIR_REARM,
                                    .start = 32630,
                                    .limit = 32656,
                                    .step = 2,
                                    .pause = 8,
                                    .remark_frame = 32644,
                                    .remark_text = 20376,
                                    .remark_dx = -55,
                                    .remark_dy = -110,
                                    .remark_ms = 3000}}},
    .talk = {.far = PAIR_EAST_FAR, .clear = CLEAR_PLAYER, .cells = PAIR_TALK},
};

// Called from the middle of PAIR_TALK, after the clicked one and the player have exchanged the
// opening lines. It turns the other member to the player, runs PAIR_CLOSE with that turn, then
// puts the other's frame back. It is declared before PAIR_TALK and defined after PAIR because the
// talk names this function while the function reads the table that holds the talk.
void pair_partner_turns() {
    const s32 self = script_self();
    // Picks the member that was not clicked: index 1 when the script's own object is PAIR_EAST_A,
    // otherwise index 0.
    const PairMember& other = PAIR.members[self == PAIR_EAST_A ? 1 : 0];
    // Must come before face_player, which changes the frame; taken later it would keep the turned
    // pose instead of the idle one.
    const s32 kept = frame_keep(other.obj);
    const TalkTurn turn = face_player(other.obj, other.frames);
    // self stays the clicked object, so voice 0 and the clicked() tests still mean the same one,
    // while turn is now the other's. The partner is named so that the closing cells can address
    // both members.
    cells_run(PAIR_CLOSE, TalkContext{.self = self, .turn = turn, .partner = other.obj});
    // Only after the closing lines, so the other keeps facing the player while they are spoken.
    // The restored frame is one from its idle loop, which can then go on from there.
    frame_restore(other.obj, kept);
}

// ---- Single residents ------------------------------------------------------------------------

constexpr Cell SAYS_10497[] = {stage(0, EVERY_STAGE), S(10497_t)};
// Gives the same text as SAYS_10748, but with image 1014. A block for every stage with no stage
// change in it answers each click alike, as do the other single-line talks here.
constexpr Cell MAP51_FIRST_TALK[] = {stage(0, EVERY_STAGE), N(1014_img, 10748_t)};
constexpr Cell SAYS_10748[] = {stage(0, EVERY_STAGE), S(10748_t)};
constexpr Cell SAYS_20390[] = {stage(0, EVERY_STAGE), S(20390_t)};
constexpr Cell SAYS_20389[] = {stage(0, EVERY_STAGE), S(20389_t)};
constexpr Cell SAYS_20386[] = {stage(0, EVERY_STAGE), S(20386_t)};

// Resident 198 shows its frame from before the turn again before it speaks.
// clang-format off
constexpr Cell READER_TALK[] = {
    stage(0), frame_back(), P(10749_t), S(10750_t), to(1),
    stage(1), frame_back(), S(10750_t),
};
// clang-format on

constexpr Resident STROLLER{
    .idle_on = true,
    .idle = {.rearm = 10, .start = 32246, .limit = 32292, .step = 2, .pause = 10},
    .talk = {.far = TALK_FAR,
             .clear = CLEAR_PLAYER,
             .frames = {-6002, 6002, -6022, 6022},
             .cells = SAYS_10497}};
// The loop has no remark, so there is only the player's label to clear before the talk. Its rearm
// of 12 against 15 for MAP51_RIGHT keeps the two figures of this map from stepping in unison.
constexpr Resident MAP51_LEFT{
    .idle_on = true,
    .idle = {.rearm = 12, .start = 32304, .limit = 32340, .step = 2, .pause = 10},
    .talk = {.far = TALK_FAR,
             .clear = CLEAR_PLAYER,
             .frames = {-32342, 32342, 32340, -32340},
             .cells = MAP51_FIRST_TALK}};
// Turn frame 32370 is also the limit of the idle loop; only 32372 lies outside the loop's range.
constexpr Resident MAP51_RIGHT{
    .idle_on = true,
    .idle = {.rearm = 15, .start = 32344, .limit = 32370, .step = 2, .pause = 10},
    .talk = {.far = TALK_FAR,
             .clear = CLEAR_PLAYER,
             .frames = {32370, -32370, -32372, 32372},
             .cells = SAYS_10748}};
// The long pause of 150, against 10 for the other residents of map 51, makes the loop rest far
// longer between rounds. This is the one single resident whose talk uses stages: the first click
// gives 10749 and 10750 and moves to stage 1, later clicks give 10750 alone.
constexpr Resident READER{
    .idle_on = true,
    .idle = {.rearm = 20, .start = 32378, .limit = 32408, .step = 2, .pause = 150},
    .talk = {.far = TALK_FAR,
             .clear = CLEAR_PLAYER,
             .frames = {-32374, 32374, -32410, 32410},
             .cells = READER_TALK}};
// With keep_frame off the figure does not go back to the frame it had before the click but ends on
// end_frame, 32450, the start of its idle loop. Since this resident has a remark of its own,
// CLEAR_BOTH is used, so that a label still showing does not stand beside the talk; SPEAKER_203
// and SPEAKER_216 follow the same rule.
constexpr Resident SPEAKER_202{.idle_on = true,
                               .idle = {.rearm = 10,
                                        .start = 32450,
                                        .limit = 32486,
                                        .step = 2,
                                        .pause = 60,
                                        .remark_frame = 32454,
                                        .remark_text = 20362,
                                        .remark_dx = -70,
                                        .remark_dy = -90,
                                        .remark_ms = 4000},
                               .talk = {.far = TALK_FAR,
                                        .clear = CLEAR_BOTH,
                                        .frames = {-32450, 32450, -32488, 32488},
                                        .keep_frame = false,
                                        .end_frame = 32450,
                                        .cells = SAYS_20390}};
// The remark comes at the fourth frame of the loop, 32500 + 3 * 2 = 32506. Unlike SPEAKER_202 it
// names no end_frame.
constexpr Resident SPEAKER_203{.idle_on = true,
                               .idle = {.rearm = 10,
                                        .start = 32500,
                                        .limit = 32528,
                                        .step = 2,
                                        .pause = 30,
                                        .remark_frame = 32506,
                                        .remark_text = 20363,
                                        .remark_dx = -20,
                                        .remark_dy = -95,
                                        .remark_ms = 3500},
                               .talk = {.far = TALK_FAR,
                                        .clear = CLEAR_BOTH,
                                        .frames = {-32500, 32500, -32530, 32530},
                                        .cells = SAYS_20389}};
// Both turn poses, 32760 and 32762, lie past the idle limit of 32758, so they are seen only during
// a talk.
constexpr Resident SPEAKER_216{.idle_on = true,
                               .idle = {.rearm = 10,
                                        .start = 32718,
                                        .limit = 32758,
                                        .step = 2,
                                        .pause = 10,
                                        .remark_frame = 32722,
                                        .remark_text = 20385,
                                        .remark_dx = -35,
                                        .remark_dy = -100,
                                        .remark_ms = 2000},
                               .talk = {.far = TALK_FAR,
                                        .clear = CLEAR_BOTH,
                                        .frames = {-32760, 32760, -32762, 32762},
                                        .cells = SAYS_20386}};

// ---- The group's scene (step area 201) -------------------------------------------------------

constexpr s32 SCENE_PAN_SPEED = 5;
// Time per frame of the figures' movements in both scenes; a larger value slows every gesture
// between the spoken lines.
constexpr s32 SCENE_FRAME_MS = 200;
// Much shorter than the 2000 ms the same four figures give their idle remarks, as these four
// labels come one after another just before the view pans home.
constexpr s32 SCENE_REMARK_MS = 500;

// clang-format off
constexpr Cue GROUP_SCENE[] = {
    cue::cursor(SCENE_CURSOR),
    cue::unlabel(191_obj), cue::unlabel(192_obj), cue::unlabel(193_obj), cue::unlabel(194_obj),
    cue::unlabel(0_obj),
    cue::turn_toward_point(2402, 550),
    cue::pan_to(2050, 250, SCENE_PAN_SPEED),
    cue::frames(191_obj, 32080_f, 32090_f, 2, SCENE_FRAME_MS), cue::say(3, 1092_img, 20310_t),
    cue::frames(192_obj, 32124_f, 32134_f, 2, SCENE_FRAME_MS), cue::say(1, 1177_img, 20311_t),
    cue::frames(194_obj, 32174_f, 32184_f, 2, SCENE_FRAME_MS), cue::say(2, 1109_img, 20312_t),
    cue::frames(191_obj, 32088_f, 32102_f, 2, SCENE_FRAME_MS), cue::say(3, 1092_img, 20313_t),
    cue::frames(192_obj, 32112_f, 32126_f, 2, SCENE_FRAME_MS), cue::say(1, 1177_img, 20314_t),
    cue::frames(193_obj, 32200_f, 32212_f, 2, SCENE_FRAME_MS), cue::say(0, 1124_img, 20315_t),
    cue::label(191_obj, 20316_t, -30, -113, SCENE_REMARK_MS),
    cue::label(192_obj, 20317_t, -80, -120, SCENE_REMARK_MS),
    cue::label(193_obj, 20318_t, -100, -110, SCENE_REMARK_MS),
    cue::label(194_obj, 20319_t, -120, -100, SCENE_REMARK_MS),
    cue::pan_home(SCENE_PAN_SPEED),
    cue::on_top(0_obj, false),
    cue::attr(0_obj, ATTR_CLICK, 1),
    cue::cursor(MENU_CURSOR),
};
// clang-format on

void group_scene_played() {
    // Records in the story flags that the group's scene has been played. It is attached to
    // GROUP_ZONE and not written by a cue, so playing GROUP_SCENE by any other way would leave the
    // flag unset.
    player_record.story_flags[GROUP_SCENE_FLAG] = 1;
}
// The cue list begins with the busy cursor and ends with the menu cursor; new cues belong between
// the two. CROWD_ZONE is of the same kind but has no function attached, so the crowd's scene sets
// no story flag here.
constexpr StepZone GROUP_ZONE{.kind = ZONE_ONCE, .cues = GROUP_SCENE, .scene = group_scene_played};

// ---- The crowd's scene (step area 215) -------------------------------------------------------

constexpr s32 CROWD_SPEED = 8;

// clang-format off
constexpr Cue CROWD_SCENE[] = {
    cue::cursor(SCENE_CURSOR),
    cue::show_frame(0_obj, -424_f),
    cue::pan_to(3755, 1600, SCENE_PAN_SPEED),
    cue::say(3, 1089_img, 20377_t),
    cue::frames(214_obj, 32708_f, 32716_f, 2, SCENE_FRAME_MS), cue::bubble(214_obj, 20378_t),
    cue::frames(213_obj, 32694_f, 32706_f, 2, SCENE_FRAME_MS), cue::say(0, 1037_img, 20379_t),
    cue::frames(207_obj, 32660_f, 32664_f, 2, SCENE_FRAME_MS), cue::say(3, 1089_img, 20380_t),
    cue::frames(207_obj, 32666_f, 32672_f, 2, SCENE_FRAME_MS), cue::say(3, 1089_img, 20381_t),
    cue::frames(207_obj, 32674_f, 32678_f, 2, SCENE_FRAME_MS), cue::show_frame(207_obj, 4900_f),
    cue::walk(CUE_CAMERA_STAYS,
              cue::mover(207_obj, CROWD_GOAL_X, CROWD_GOAL_Y, CROWD_SPEED),
              cue::mover(208_obj, CROWD_GOAL_X, CROWD_GOAL_Y, CROWD_SPEED),
              cue::mover(209_obj, CROWD_GOAL_X, CROWD_GOAL_Y, CROWD_SPEED),
              cue::mover(210_obj, CROWD_GOAL_X, CROWD_GOAL_Y, CROWD_SPEED),
              cue::mover(211_obj, CROWD_GOAL_X, CROWD_GOAL_Y, CROWD_SPEED),
              cue::mover(212_obj, CROWD_GOAL_X, CROWD_GOAL_Y, CROWD_SPEED)),
    cue::off(207_obj), cue::off(208_obj), cue::off(209_obj),
    cue::off(210_obj), cue::off(211_obj), cue::off(212_obj),
    cue::show_frame(213_obj, 32680_f), cue::say(2, 1037_img, 20382_t),
    cue::frames(214_obj, -32708_f, -32716_f, -2, SCENE_FRAME_MS), cue::bubble(214_obj, 20383_t),
    cue::frames(213_obj, 32680_f, 32692_f, 2, SCENE_FRAME_MS), cue::say(2, 1037_img, 20384_t),
    cue::pan_home(SCENE_PAN_SPEED),
    cue::on_top(0_obj, false),
    cue::attr(0_obj, ATTR_CLICK, 1),
    cue::off(213_obj),
    cue::place(209_obj, 4022, 1883, 5002_f),
    cue::place(214_obj, CROWD_WATCHER_X, CROWD_WATCHER_Y, FrameId(CROWD_WATCHER_END_FRAME)),
    cue::cursor(MENU_CURSOR),
};
// clang-format on
constexpr StepZone CROWD_ZONE{.kind = ZONE_ONCE, .cues = CROWD_SCENE};

// ---- Frames shown ----------------------------------------------------------------------------

// The walkers of the crowd walk in their blocks of 50 frames from 4900 on.
constexpr s32 CROWD_WALK_FIRST = 4900;
// Last frame of the fifth block: 4900 + 5 * 50 - 1 = 5149. The frame 5002, on which object 209 is
// placed after the walk, falls in the third block.
constexpr s32 CROWD_WALK_LAST = 5149;

} // namespace

// The first of the group in the east of map 10 (figure 191).
void object_event_0096() {
    // The index must fit the figure that owns the slot: row 0 for 191, up to row 3 for 194.
    group_run(GROUP[0]);
}
// The second of the group in the east of map 10 (figure 192).
void object_event_0097() {
    group_run(GROUP[1]);
}
// The third of the group in the east of map 10 (figure 193).
void object_event_0098() {
    group_run(GROUP[2]);
}
// The fourth of the group in the east of map 10 (figure 194).
void object_event_0099() {
    group_run(GROUP[3]);
}

// The stroller of map 10 (figure 195).
void object_event_0100() {
    resident_run(STROLLER);
}
// The left resident of map 51 (figure 196).
void object_event_0101() {
    resident_run(MAP51_LEFT);
}
// The right resident of map 51 (figure 197).
void object_event_0102() {
    resident_run(MAP51_RIGHT);
}
// The reader of map 51 (figure 198).
void object_event_0103() {
    resident_run(READER);
}

// The group's zone of map 10 (zone 201): the scene of the group.
void object_event_0105() {
    // During this scene the four figures are moved through frames of their own idle loops, so no
    // further pictures are needed for their gestures.
    step_zone(GROUP_ZONE);
}

// A speaker of map 10 (figure 202).
void object_event_0106() {
    resident_run(SPEAKER_202);
}
// A speaker of map 10 (figure 203).
void object_event_0107() {
    resident_run(SPEAKER_203);
}

// The first of the talking pair of map 10 (figure 205).
void object_event_0109() {
    // The index selects the member's loop and turn frames. pair_partner_turns does not receive it
    // and compares the script's own object with PAIR_EAST_A instead, so index and object have to
    // agree.
    pair_run(PAIR, 0);
}
// The second of the talking pair of map 10 (figure 206).
void object_event_0110() {
    pair_run(PAIR, 1);
}

// The crowd's zone of map 10 (zone 215): the scene of the crowd.
void object_event_0111() {
    // Objects 207 to 212 walk to one common goal and are switched off there. Object 209 is then
    // placed again at 4022, 1883, so its place cue has to stay behind its off cue.
    step_zone(CROWD_ZONE);
}

// A speaker of map 10 (figure 216).
void object_event_0112() {
    resident_run(SPEAKER_216);
}

// Reports the frames straight from the tables above, so changed numbers are picked up without an
// edit here; a new table has to be added by hand. The same frame can be reported more than once,
// for example 32450 from SPEAKER_202's turn and again as its end_frame, so the visitor must accept
// repeats.
void east_map10_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    // late_frame needs no visit of its own, because it is a frame of the idle loop.
    for (const GroupMember& m : GROUP) {
        frames_of_cycle(v, m.idle);
        frames_of_turn(v, m.talk.frames);
    }
    // The turn frames are read from the member, as the pair's talk row holds none.
    for (const PairMember& m : PAIR.members) {
        frames_of_cycle(v, m.idle);
        frames_of_turn(v, m.frames);
    }
    // A list kept by hand: a Resident added above but not here would have none of its frames
    // reported.
    for (const Resident* r : {&STROLLER, &MAP51_LEFT, &MAP51_RIGHT, &READER, &SPEAKER_202,
                              &SPEAKER_203, &SPEAKER_216}) {
        frames_of_cycle(v, r->idle);
        frames_of_turn(v, r->talk.frames);
    }
    // Visited singly because the loop above covers only the idle and turn frames; this is the only
    // resident here that sets an end_frame.
    v(SPEAKER_202.talk.end_frame);
    cues_frames(v, GROUP_SCENE);
    cues_frames(v, CROWD_SCENE);
    // The walk cue gives goals and a speed but no frames, so the whole walking range is reported
    // here, both ends included.
    for (s32 frame = CROWD_WALK_FIRST; frame <= CROWD_WALK_LAST; ++frame) v(frame);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {CURSOR_BUSY, CURSOR_BACK});
}

// ---- Slots ----------------------------------------------------------------------------------

namespace {
// Fifteen entries, the same numbers as the ranges in COMPLETE: 8 from 96 to 103, 3 from 105 to 107
// and 4 from 109 to 112. A slot added or removed means changing both.
constexpr ScriptSlot SLOTS[] = {
    {96, object_event_0096},  {97, object_event_0097},  {98, object_event_0098},
    {99, object_event_0099},  {100, object_event_0100}, {101, object_event_0101},
    {102, object_event_0102}, {103, object_event_0103}, {105, object_event_0105},
    {106, object_event_0106}, {107, object_event_0107}, {109, object_event_0109},
    {110, object_event_0110}, {111, object_event_0111}, {112, object_event_0112},
};
// A number entered twice stops the build. The check sees only SLOTS and does not compare it with
// COMPLETE.
static_assert(slots_distinct(SLOTS));

// Slots 104 and 108 belong to the teachers of the interiors.
constexpr SlotRange COMPLETE[] = {{96, 103}, {105, 107}, {109, 112}};
} // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const ScriptSlot> home_east_map10_slots() {
    return SLOTS;
}

// Hands over the function home_east_map10_slots rather than its result, together with the ranges
// this region claims to fill without gaps.
ScriptRegion home_east_map10_region() {
    return {.owner = HOME_EAST_MAP10_OWNER, .slots = home_east_map10_slots, .complete = COMPLETE};
}
