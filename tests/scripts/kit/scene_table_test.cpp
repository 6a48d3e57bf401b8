// The one scene table: each kind of cue row against the transcript and the objects' state after
// it, the frame run with its hooks, runs of lines by alternation and by parity, poses, placing,
// and the bound that stops a mistyped run.
#include "scripts/kit/cues.h"

#include "engine/transcript.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "scripts/home/household.h"
#include "tests/scripts/kit/unchecked_table.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cue;
using Lines = std::vector<std::string>;

// The player stands at the centre of the map, and the expected positions and camera values below
// are written as offsets from this point, so a change here moves both sides of the checks
// together.
constexpr s32 PX = SH_MAP_W / 2;
constexpr s32 PY = SH_MAP_H / 2;
constexpr ObjId FIG{20};  // down-right of the player, on
constexpr ObjId OFF{21};  // off
constexpr ObjId ON{22};   // on
constexpr ObjId AWAY{23}; // another map, off

// What a check reads besides an attribute.
constexpr s32 SIGNED_FRAME = -1;
constexpr s32 CAMERA_X = -2;
constexpr s32 CAMERA_Y = -3;
constexpr s32 KEPT_MUSIC = -4;
constexpr s32 CALLED = -5;

// The count sits at namespace scope because a call row takes a plain function, which has no
// fixture to write to. stage_objects sets it back to 0, so a case reads just its own calls.
s32 calls = 0;
void count_call() {
    ++calls;
}

struct Check {
    s32 obj;
    s32 what; // an attribute, or one of the readings above
    s32 value;
};

// The negative readings are tested first and anything else is passed to attr_get as an attribute
// number, so a new reading needs a number that no attribute has. Camera, music and call readings
// ignore the object, which is why their checks carry 0 there.
s32 read(const Check& c) {
    switch (c.what) {
    case SIGNED_FRAME:
        // The frame is read through obj_get_frame because several cases expect a negative one,
        // such as -40005, and the sign is part of what they check.
        return obj_get_frame(c.obj);
    case CAMERA_X:
        return world_state.camera_x;
    case CAMERA_Y:
        return world_state.camera_y;
    case KEPT_MUSIC:
        return player_record.music_id;
    case CALLED:
        return calls;
    default:
        return attr_get(c.obj, c.what);
    }
}

class SceneTable : public ScriptTest {
  protected:
    // The base fixture is set up first, so that nothing it prepares can overwrite the objects
    // staged here.
    void SetUp() override {
        ScriptTest::SetUp();
        stage_objects();
    }
    // The same four figures and a standing player before every case.
    void stage_objects() {
        // The table test calls this again before each case, because scenes move figures to other
        // maps, switch them on and off and change their frames. An attribute that a new row writes
        // and a later case reads has to be put back here too.
        sh_player(PX, PY);
        // Entering a pose writes both of these on the player (41 and 1 in the pose case), so they
        // start from 0.
        attr_set(0, ATTR_TIMER_ON, 0);
        attr_set(0, ATTR_EVENT, 0);
        // The starting frame differs from the 424 and 422 that the turning cases expect, so a turn
        // that did nothing would fail them.
        obj_set_frame(0, 418);
        sh_object(FIG.v, {.x = PX + 100, .y = PY + 50, .frame = 40001});
        sh_object(OFF.v, {.x = PX - 100, .y = PY, .frame = 40002, .active = false});
        sh_object(ON.v, {.x = PX, .y = PY - 100, .frame = 40003});
        // Map and position all differ from the player's, so placing this figure at the player has
        // to write all three to pass.
        sh_object(AWAY.v, {.map = 7, .x = 10, .y = 20, .frame = 40004, .active = false});
        world_state.camera_x = 0;
        world_state.camera_y = 0;
        player_record.music_id = 0;
        calls = 0;
        sh_clear_lines();
    }
    // Keeps the lines of the listed kinds and drops the rest, so a fade passes unseen and a new
    // kind of line must be added to the list before a case can expect it. The words match as
    // beginnings: "say" lets "say_at" through as well.
    Lines play(Checked<Cue> scene) {
        sh_clear_lines();
        cues_run(scene);
        return sh_only(sh_lines(), {"say", "label", "music", "sound", "change_map"});
    }
};

// ---- The rows

constexpr CueHook HOOKS[] = {
    hook_on(40102_f, OFF),
    hook_off(40106_f, ON),
    hook_says(40104_f, bubble_of(FIG), 700_t),
    hook_says(40108_f, box(2, 1000_img), 701_t),
};

// Both ends of the run are spoken, and the first speaker opens whatever the number: 500 goes to
// the box, 501 to the bubble, 502 to the box, 503 to the bubble.
constexpr Cue PAIRS_ALTERNATE[] = {pairs(500_t, 503_t, box(1, 1000_img), bubble_of(FIG))};
// Starts on an odd text on purpose. By parity 501 belongs to the second speaker, box 1, while
// alternation would have given it to box 2.
constexpr Cue PAIRS_PARITY[] = {pairs_by_parity(501_t, 503_t, box(2, 1000_img), box(1, 1071_img))};
// The last bubble names an object one past the highest id, 4095, so text 602 must not appear among
// the lines.
constexpr Cue SAY_AND_BUBBLE[] = {say(3, 1163_img, 600_t), bubble(FIG, 601_t),
                                  bubble(ObjId(4096), 602_t)};
constexpr Cue LABELS[] = {label(FIG, 10000_t, -112, -108, 1500), unlabel(FIG)};
constexpr Cue MUSIC_PLAIN[] = {music(10018, 1)};
constexpr Cue MUSIC_KEPT[] = {kept_music(10057)};
constexpr Cue SOUND[] = {sound(500)};
constexpr Cue MAP[] = {fade_out_of_scene(), map_change(MapId(SH_MAP), 300, 200), fade_into_scene()};
// Steps of 2 show 40100, 40102 and so on up to 40110, which lands on all four hook frames. A step
// of 3 would show 40100, 40103, 40106 and 40109 and meet just the hook at 40106. The hooks are
// listed out of frame order, yet text 700 at 40104 still comes before 701 at 40108.
constexpr Cue FRAME_RUN[] = {frames(FIG, 40100_f, 40110_f, 2, 0).with(HOOKS)};
// A step of +2 can't get from 40100 down to 40090. The first frame is shown and the run ends, and
// as no hook sits on 40100, neither switch nor line happens.
constexpr Cue FRAME_RUN_BACKWARD[] = {frames(FIG, 40100_f, 40090_f, 2, 0).with(HOOKS)};
// This figure starts off and the one in the next table starts on. Between them they show that
// placing leaves a figure's active state as it was.
constexpr Cue PLACE_AT_PLAYER[] = {place_at_player(AWAY, -40005_f)};
constexpr Cue PLACE_ON_MAP[] = {place_on(FIG, MapId(7), 300, 400, -40006_f)};
constexpr Cue MOVE_ON_MAP[] = {move_on(FIG, MapId(7), 300, 400)};
constexpr Cue POSE_ENTER[] = {
    enter({.x = 500, .y = 600, .frame = 40010, .slot = 41, .on_top = true})};
// The same on_top flag works in opposite directions: on entering it gives layer 2 and no shadow,
// on leaving it brings back layer 3 and the shadow.
constexpr Cue POSE_ROUND[] = {
    enter({.x = 500, .y = 600, .frame = 40010, .slot = 41, .on_top = true}),
    leave({.x = 510, .y = 610, .frame = -40011, .on_top = true, .rest = 0}),
};
constexpr Cue CLICKS[] = {clickable(FIG, true, 9), on_top(FIG, true)};
// ATTR_COUNT is one past the last attribute, so the final row must be passed over. The stage value
// 3 is read back from ATTR_VAR_A.
constexpr Cue SWITCHES[] = {on(OFF), off(ON), stage(FIG, 3), attr(FIG, ATTR_VAR_B, 4),
                            attr(FIG, ATTR_COUNT, 1)};
// The four frames stand for directions, and the list begins with up-left. The player is 100 left
// of and 50 above the figure, so the first frame, 40020, is chosen.
constexpr Cue FACE[] = {face(FIG, {40020, 40021, 40022, 40023})};
constexpr Cue TURN_TO_OBJ[] = {turn_toward(FIG)};
constexpr Cue TURN_TO_POINT[] = {turn_toward_point(PX, PY + 200)};
// The second row counts from where the first one left the camera: 100 + 10 gives 110 and 200 - 20
// gives 180.
constexpr Cue PANS[] = {pan_to(100, 200, 0), pan_by(10, -20, 0)};
// The camera is moved away first, so that coming home is a real change. It holds the corner of the
// view, hence the expected 320 and 240 less than the player's position.
constexpr Cue PAN_HOME[] = {pan_to(100, 200, 0), pan_home(0)};
constexpr Cue PAN_ON[] = {pan_on(FIG, 0)};
constexpr Cue WALK_IN[] = {walk_into_player(FIG, 30)};
// The note has to come before the walk, since it holds the place to return to. The figure goes
// from PX + 100 to PX + 160 and back to PX + 100.
constexpr Cue WALK_BACK[] = {note(FIG), walk(CUE_CAMERA_STAYS, mover(FIG, PX + 160, PY + 50, 30)),
                             walk_back(FIG, 30, CUE_CAMERA_STAYS)};
constexpr Cue CALL[] = {call(count_call), call(nullptr), call(count_call)};
// FIG kept again before it comes back: the later frame.
constexpr Cue FRAMES_BACK[] = {keep_frame(FIG),     keep_frame(ON),      frame(FIG, 40200_f),
                               frame(ON, 40201_f),  show_frame_back(ON), keep_frame(FIG),
                               frame(FIG, 40202_f), frame_back(FIG)};
// The camera is noted at 50, 60 and not at its staged 0, 0, so a return to the noted place can't
// be mistaken for a reset.
constexpr Cue CAMERA_BACK[] = {pan_to(50, 60, 0), note_camera(), pan_to(100, 200, 0), pan_back(0)};

// The checks are read once, after the whole scene has run, so they see the final state and not the
// steps between. An empty list of lines is a check as well: the scene must produce none of the
// kinds that play keeps.
struct Case {
    const char* name;
    // A table that keeps the rules converts to this type directly. The backward frame run breaks
    // one and has to be wrapped in unchecked to be played at all.
    Checked<Cue> scene;
    Lines lines;
    std::vector<Check> checks;
};

TEST_F(SceneTable, EachRowSaysAndWritesWhatItNames) {
    const Case cases[] = {
        {"pairs by alternation, a box and a bubble",
         PAIRS_ALTERNATE,
         {"say 1 1000 500", "say_at 20 501", "say 1 1000 502", "say_at 20 503"},
         {}},
        {"pairs by parity: the even texts to the first speaker",
         PAIRS_PARITY,
         {"say 1 1071 501", "say 2 1000 502", "say 1 1071 503"},
         {}},
        {"a box, a bubble, a bubble of no object",
         SAY_AND_BUBBLE,
         {"say 3 1163 600", "say_at 20 601"},
         {}},
        {"a label added and removed", LABELS, {"label 20 10000 -112 -108 1500"}, {}},
        {"plain music leaves the kept music", MUSIC_PLAIN, {"music 10018 1"}, {{0, KEPT_MUSIC, 0}}},
        {"kept music", MUSIC_KEPT, {"music 10057 0"}, {{0, KEPT_MUSIC, 10057}}},
        {"a sound", SOUND, {"sound 500 1"}, {}},
        {"fades around a map change",
         MAP,
         {"change_map 1 300 200"},
         {{0, ATTR_X, 300}, {0, ATTR_Y, 200}}},
        {"a frame run switches and speaks at its hooks",
         FRAME_RUN,
         {"say_at 20 700", "say 2 1000 701"},
         {{FIG.v, SIGNED_FRAME, 40110}, {OFF.v, ATTR_ACTIVE, 1}, {ON.v, ATTR_ACTIVE, 0}}},
        {"a frame run whose step leads away shows its first frame only",
         unchecked<Cue>(FRAME_RUN_BACKWARD),
         {},
         {{FIG.v, SIGNED_FRAME, 40100}, {OFF.v, ATTR_ACTIVE, 0}, {ON.v, ATTR_ACTIVE, 1}}},
        {"placed at the player's map and place, still off",
         PLACE_AT_PLAYER,
         {},
         {{AWAY.v, ATTR_MAP, SH_MAP},
          {AWAY.v, ATTR_X, PX},
          {AWAY.v, ATTR_Y, PY},
          {AWAY.v, SIGNED_FRAME, -40005},
          {AWAY.v, ATTR_ACTIVE, 0}}},
        {"placed on a map with a signed frame, still on",
         PLACE_ON_MAP,
         {},
         {{FIG.v, ATTR_MAP, 7},
          {FIG.v, ATTR_X, 300},
          {FIG.v, ATTR_Y, 400},
          {FIG.v, SIGNED_FRAME, -40006},
          {FIG.v, ATTR_ACTIVE, 1}}},
        {"moved to a map, keeping its frame",
         MOVE_ON_MAP,
         {},
         {{FIG.v, ATTR_MAP, 7},
          {FIG.v, ATTR_X, 300},
          {FIG.v, ATTR_Y, 400},
          {FIG.v, SIGNED_FRAME, 40001},
          {FIG.v, ATTR_ACTIVE, 1}}},
        {"pose entered",
         POSE_ENTER,
         {},
         {{0, ATTR_X, 500},
          {0, ATTR_Y, 600},
          {0, SIGNED_FRAME, 40010},
          {0, ATTR_EVENT, 41},
          {0, ATTR_TIMER_ON, 1},
          {0, ATTR_LAYER, 2},
          {0, ATTR_SHADOW, 0}}},
        {"pose entered and left",
         POSE_ROUND,
         {},
         {{0, ATTR_X, 510},
          {0, ATTR_Y, 610},
          {0, SIGNED_FRAME, -40011},
          {0, ATTR_EVENT, 0},
          {0, ATTR_TIMER_ON, 0},
          {0, ATTR_LAYER, 3},
          {0, ATTR_SHADOW, 1}}},
        {"click, cursor and layer",
         CLICKS,
         {},
         {{FIG.v, ATTR_CLICK, 1},
          {FIG.v, ATTR_CURSOR, 9},
          {FIG.v, ATTR_LAYER, 2},
          {FIG.v, ATTR_SHADOW, 0}}},
        {"switches, stage and attributes; an attribute out of range is skipped",
         SWITCHES,
         {},
         {{OFF.v, ATTR_ACTIVE, 1},
          {ON.v, ATTR_ACTIVE, 0},
          {FIG.v, ATTR_VAR_A, 3},
          {FIG.v, ATTR_VAR_B, 4}}},
        {"a figure faces the player up-left of it", FACE, {}, {{FIG.v, SIGNED_FRAME, 40020}}},
        {"the player turns toward a figure", TURN_TO_OBJ, {}, {{0, SIGNED_FRAME, 424}}},
        {"the player turns toward a point below", TURN_TO_POINT, {}, {{0, SIGNED_FRAME, 422}}},
        {"the camera to a point, then by an offset",
         PANS,
         {},
         {{0, CAMERA_X, 110}, {0, CAMERA_Y, 180}}},
        {"the camera back on the player",
         PAN_HOME,
         {},
         {{0, CAMERA_X, PX - 320}, {0, CAMERA_Y, PY - 240}}},
        {"the camera centred on a figure",
         PAN_ON,
         {},
         {{0, CAMERA_X, PX + 100 - 320}, {0, CAMERA_Y, PY + 50 - 240}}},
        {"a figure walks onto the player and is hidden",
         WALK_IN,
         {},
         {{FIG.v, ATTR_X, PX}, {FIG.v, ATTR_Y, PY}, {FIG.v, ATTR_ACTIVE, 0}}},
        {"a figure walks back to its noted place",
         WALK_BACK,
         {},
         {{FIG.v, ATTR_X, PX + 100}, {FIG.v, ATTR_Y, PY + 50}}},
        {"calls, an empty one skipped", CALL, {}, {{0, CALLED, 2}}},
        {"kept frames set and shown again",
         FRAMES_BACK,
         {},
         {{FIG.v, SIGNED_FRAME, 40200}, {ON.v, SIGNED_FRAME, 40003}}},
        {"the camera back at its noted place",
         CAMERA_BACK,
         {},
         {{0, CAMERA_X, 50}, {0, CAMERA_Y, 60}}},
    };
    for (const Case& c : cases) {
        stage_objects();
        EXPECT_EQ(play(c.scene), c.lines) << c.name;
        for (const Check& k : c.checks)
            EXPECT_EQ(read(k), k.value) << c.name << ": object " << k.obj << " reading " << k.what;
    }
}

// A picture drawn by a row is a draw of the transcript.
TEST_F(SceneTable, ImageRowDrawsThePicture) {
    // The row gives position before picture, while the transcript line puts the picture first.
    // Flags appear in the line for the second row, which sets them.
    static constexpr Cue SCENE[] = {image(180, 0, 63482_img), image(10, 20, 63483_img, 2)};
    // Draws are recorded while this global switch is on. It is turned off straight after the run
    // so that it doesn't carry over into other tests.
    transcript_draws = true;
    sh_clear_lines();
    cues_run(SCENE);
    transcript_draws = false;
    // The cut-off number matches both 63482 and 63483 and leaves out draws of other pictures.
    EXPECT_EQ(sh_only(sh_lines(), {"draw 6348"}),
              (Lines{"draw 63482 180 0", "draw 63483 10 20 flags 2"}));
}

// A mistyped range stops after CUE_RUN_MAX steps and says nothing more; objects outside
// 0..4095 are skipped without a word.
TEST_F(SceneTable, MistypedRunsStopAtTheBound) {
    static constexpr CueTrack SLIDE[] = {track(FIG).at_x(0, 1)};
    // These rows break the table rules, so they are played unchecked to show that the interpreter
    // has a bound of its own. Each run here works on a different figure, so its end state can be
    // read separately afterwards.
    static constexpr Cue SCENE[] = {
        frames(ON, 1_f, 1000000_f, 1, 0),
        frame_steps(OFF, 10_f, 2, 100000, 0),
        stride(AWAY, 0, 0, 5_f, 1, 2, 3, 100000, 0),
        keys(1000000, 0, SLIDE),
        pairs(1_t, 2000000000_t, box(1, 1000_img), bubble_of(FIG)),
        frame(ObjId(4096), 1_f),
        on(ObjId(-1)),
        frames(ObjId(5000), 1_f, 9_f, 1, 0),
    };
    cues_run(unchecked<Cue>(SCENE));
    // The run starts at frame 1 and steps by 1, so its frame number equals the number of steps
    // taken.
    EXPECT_EQ(obj_get_frame(ON.v), CUE_RUN_MAX);
    // The first step shows the starting value itself, so N steps add the increment N - 1 times:
    // four steps from 10 by 2 would end at 16. The stride and the key track below count the same
    // way.
    EXPECT_EQ(obj_get_frame(OFF.v), 10 + 2 * (CUE_RUN_MAX - 1));
    EXPECT_EQ(attr_get(AWAY.v, ATTR_X), CUE_RUN_MAX - 1);
    EXPECT_EQ(attr_get(AWAY.v, ATTR_Y), 2 * (CUE_RUN_MAX - 1));
    EXPECT_EQ(obj_get_frame(AWAY.v), 5 + 3 * (CUE_RUN_MAX - 1));
    EXPECT_EQ(attr_get(FIG.v, ATTR_X), CUE_RUN_MAX - 1);
    // A run of lines past the bound says nothing, as a mistyped run in a talk table does.
    EXPECT_TRUE(sh_only(sh_lines(), {"say"}).empty());
}

// A frame kept by one run of cues is not given back by the next.
TEST_F(SceneTable, AKeptFrameLivesForItsRun) {
    // Keeps 40001 and never gives it back. If that frame outlived its run, the next run could
    // return it instead of the 40203 it keeps itself.
    static constexpr Cue KEEP[] = {keep_frame(FIG), frame(FIG, 40200_f)};
    static constexpr Cue SET_KEEP_AND_BACK[] = {frame(FIG, 40203_f), keep_frame(FIG),
                                                frame(FIG, 40204_f), frame_back(FIG)};
    stage_objects();
    cues_run(KEEP);
    cues_run(SET_KEEP_AND_BACK);
    EXPECT_EQ(obj_get_frame(FIG.v), 40203);
    // The table check refuses a frame given back that its run did not keep; played anyway, the
    // run gives back nothing.
    const Cue back_only[] = {frame(FIG, 40205_f), frame_back(FIG)};
    cues_run(unchecked<Cue>(back_only));
    EXPECT_EQ(obj_get_frame(FIG.v), 40205);
}

// The compile-time check of a scene table refuses each mistyped run and passes the tables the
// scripts use.
TEST_F(SceneTable, TheTableCheckRefusesMistypedRuns) {
    static constexpr CueTrack SLIDE[] = {track(FIG).at_x(0, 1)};
    // Inside this test the name hides the Case at namespace scope, which plays scenes. This one
    // holds a single row and never runs it.
    struct Case {
        const char* what;
        Cue row;
        bool valid;
    };
    // The outcomes lean on the size of CUE_RUN_MAX: 10 keys must pass and 100 strides must not, so
    // moving the bound outside that range turns some of these cases over.
    const Case cases[] = {
        {"a run of lines", pairs(10_t, 13_t, box(1, 1000_img), bubble_of(FIG)), true},
        {"a reversed run of lines", pairs(13_t, 10_t, box(1, 1000_img), bubble_of(FIG)), false},
        {"a run of lines past the bound", pairs(1_t, 2000_t, box(1, 1000_img), bubble_of(FIG)),
         false},
        {"a frame run", frames(ON, 10_f, 20_f, 2, 0), true},
        {"a frame run stepping away", frames(ON, 10_f, 20_f, -2, 0), false},
        {"a frame run without a step", frames(ON, 10_f, 20_f, 0, 0), false},
        {"a frame run past the bound", frames(ON, 1_f, 1000_f, 1, 0), false},
        {"frame steps", frame_steps(OFF, 10_f, 2, 5, 0), true},
        {"no frame steps", frame_steps(OFF, 10_f, 2, 0, 0), false},
        {"a stride past the bound", stride(AWAY, 0, 0, 5_f, 1, 2, 3, 100, 0), false},
        {"a key loop", keys(10, 0, SLIDE), true},
        {"a key loop past the bound", keys(1000, 0, SLIDE), false},
        {"a plain row", frame(FIG, 1_f), true},
    };
    for (const Case& c : cases) EXPECT_EQ(cue_valid(c.row), c.valid) << c.what;
    // What a run keeps is kept before it comes back, for a few figures at most.
    struct Order {
        const char* what;
        std::vector<Cue> rows;
        bool valid;
    };
    // The limit counts different figures and not rows: object 20 kept twice among four still
    // passes, while a fifth figure fails.
    const Order orders[] = {
        {"kept, then back", {keep_frame(FIG), frame_back(FIG), show_frame_back(FIG)}, true},
        {"back before kept", {frame_back(FIG), keep_frame(FIG)}, false},
        {"back of another figure", {keep_frame(FIG), show_frame_back(ON)}, false},
        {"four figures kept",
         {keep_frame(20_obj), keep_frame(21_obj), keep_frame(22_obj), keep_frame(23_obj),
          keep_frame(20_obj)},
         true},
        {"five figures kept",
         {keep_frame(20_obj), keep_frame(21_obj), keep_frame(22_obj), keep_frame(23_obj),
          keep_frame(24_obj)},
         false},
        {"the camera noted, then back", {note_camera(), pan_back(10)}, true},
        {"the camera back unnoted", {pan_back(10), note_camera()}, false},
    };
    for (const Order& o : orders) EXPECT_EQ(cues_valid(o.rows), o.valid) << o.what;
    EXPECT_TRUE(cues_valid(household_opening_cues()));
    EXPECT_TRUE(cues_valid(household_evening_cues()));
}

// A scene made at run time (a stride from where a figure stands) is checked as it is built: one
// that breaks a rule plays nothing at all, where the interpreter alone would cut it at its bound.
TEST_F(SceneTable, ASceneBuiltAtRunTimeIsCheckedAsItIsBuilt) {
    struct Case {
        s32 steps;
        s32 x_after;
    };
    // Four steps put x at 0, 1, 2 and 3. Zero steps and one step over the bound are both refused,
    // so x stays at the 100 set beforehand.
    const Case cases[] = {{4, 3}, {0, 100}, {CUE_RUN_MAX + 1, 100}};
    for (const Case& c : cases) {
        // The stride starts x from 0, so finding 100 afterwards means that nothing was played. The
        // check on empty() uses the same 100 as its sign of a refused scene, so a valid case added
        // here must not end on it.
        attr_set(AWAY.v, ATTR_X, 100);
        const Cue built[] = {stride(AWAY, 0, 0, 5_f, 1, 2, 3, c.steps, 0)};
        const Checked<Cue> scene = Checked<Cue>::at_run_time(built);
        EXPECT_EQ(scene.empty(), c.x_after == 100) << c.steps << " steps";
        cues_run(scene);
        EXPECT_EQ(attr_get(AWAY.v, ATTR_X), c.x_after) << c.steps << " steps";
    }
}

} // namespace
