// The field loop and the in-game clock.
//
// While the player walks a map the game thread sits in `field_loop`. One pass is one field frame
// of at least 33 ms: the mouse becomes a map point, the camera follows the player, the scene is
// drawn, the hover cursor is shown, the player handler walks or clicks, object timers count down
// and fire, the frame is presented and the clock advances. A script (or scene code) ends the loop
// by clearing `world_state.field_active`; the loop returns at the end of that frame without
// presenting it.
#pragma once
#include "engine/types.h"

constexpr u32 FIELD_FRAME_MS = 33;           // shortest field frame
constexpr u32 FIELD_TICK_STIR = 0x91827465u; // mixed into the random counter after each wait

// Runs field frames from the player's map until a frame ends with `world_state.field_active` 0,
// or until the game it runs has been replaced (`field_loop_leave`).
void field_loop();

// The field loops' running state (not saved): how many `field_loop` calls are under way, and
// whether the game they ran has been replaced by a loaded one that is to go on elsewhere.
struct FieldRun {
    s32 depth = 0;
    bool left = false;

    bool operator==(const FieldRun&) const = default;
};
constexpr FieldRun FIELD_RUN_START{};
struct FieldWords {
    // Map point of the frame: this frame's click position, or the pointer, plus the camera of the
    // previous frame. Read by the camera and by the player handler.
    s32 field_point_x = 0;
    s32 field_point_y = 0;
    // `mouse_buttons` as read at the start of the frame; bit 1 (right button held) asks to walk.
    u32 field_buttons = 0;
    // Tick count at the end of the previous frame's wait.
    u32 field_frame_stamp = 0;
    FieldRun field_run = FIELD_RUN_START;
    // `FieldHandOver` guards alive; the last one to end ends the hand-over.
    s32 hand_over_scopes = 0;

    bool operator==(const FieldWords&) const = default;
};
inline constexpr FieldWords FIELD_WORDS_START{};
extern constinit FieldWords field_words;
inline constexpr auto& field_point_x = field_words.field_point_x;
inline constexpr auto& field_point_y = field_words.field_point_y;
inline constexpr auto& field_buttons = field_words.field_buttons;
inline constexpr auto& field_frame_stamp = field_words.field_frame_stamp;
inline constexpr auto& field_run = field_words.field_run;

// True while a `field_loop` is under way.
bool field_loop_running();
// A load has replaced the game that the running field loops play by one that goes on through the
// hub (a map save of another turn): the current frame stops its object pass, nothing more is
// presented, and every running loop returns with `world_state.field_active` as the loaded game
// holds it. Does nothing when no field loop runs.
void field_loop_leave();

// While one lives, the field frames' own presents may hand the back buffer over (engine/canvas.h):
// each field frame draws the whole screen anew, and one that would not first takes the frame
// shown back into the back buffer. At its end the back buffer holds what it would have held
// without, in `screen_buffers`. `field_loop` keeps one; a caller of `field_frame` may too.
class FieldHandOver {
  public:
    FieldHandOver();
    ~FieldHandOver();
    FieldHandOver(const FieldHandOver&) = delete;
    FieldHandOver& operator=(const FieldHandOver&) = delete;
};

// One field frame after the start steps; returns 0 when the loop is to end (the frame was not
// presented), 1 otherwise. `field_loop` is this in a loop; exposed for tests.
s32 field_frame();

// The object pass of a frame: the player handler for object 0 (with the frame's click kind), then
// the countdown of every other object whose timer is due, firing `TRIG_TIMER` when it reaches 0.
void field_objects_pass(u32 frame_click_kind);

// Advances the in-game clock by one field frame (does nothing while
// `world_state.frames_per_minute` is 0): frame counters, then minute, hour, day (30 a month),
// month (12 a year) and year, each carried only when the unit below it wrapped.
void clock_advance_frame();
