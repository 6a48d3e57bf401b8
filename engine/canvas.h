// The canvas: puts finished frames on the visible surface and keeps the 32 colour-keyed software
// cursors in step with the pointer. Runs on the window thread.
#pragma once
#include "engine/types.h"

extern s32 cursor_hot_x[32];
extern s32 cursor_hot_y[32];
// The 32 x 32 image that a cursor shape is drawn into before it is defined (rows of 32 pixels).
extern u16 cursor_scratch[32 * 32];
// The shapes of the 32 cursor slots; pixel value 0 is transparent.
extern u16 cursor_shapes[32][32 * 32];

void canvas_init();
void canvas_release();
void canvas_present(s32 x, s32 y, s32 slot);
void canvas_repaint();
void canvas_cursor_define(s32 slot, s32 hot_x, s32 hot_y);
void canvas_cursor_show(s32 show);
void canvas_cursor_draw(s32 which, s32 x, s32 y, s32 slot);
// ---- Presents that hand the back buffer over --------------------------------------------------
struct CanvasRun {
    s32 canvas_ready = 0;
    s32 cursor_shown = 0;
    s32 cursor_saved_x = -1;
    s32 cursor_saved_y = 0;
    s32 cursor_last_x = 0;
    s32 cursor_last_y = 0;
    s32 cursor_last_slot = 0;
    // Field frames draw the whole screen anew. While `canvas_hand_over` is set, a present may show
    // the back buffer's own memory in place of a copy of it (where the platform's visible surface
    // can move) and give the game the other of two frame buffers to draw into, which holds an
    // earlier frame: the back buffer is then stale until the game draws over it whole
    // (`canvas_back_drawn_over`) or `canvas_back_settle` copies the frame shown back into it. Until
    // `canvas_hand_over_end`, `back_buffer` (and the drawing targets that were pointed at it) may
    // lie outside `screen_buffers`. Never set where the canvas runs on another thread (the SDL
    // backend's surface does not move, so nothing is handed over there anyway).
    s32 canvas_hand_over = 0;

    bool operator==(const CanvasRun&) const = default;
};
inline constexpr CanvasRun CANVAS_RUN_START{};
extern constinit CanvasRun canvas_run;
inline constexpr auto& canvas_ready = canvas_run.canvas_ready;
inline constexpr auto& cursor_shown = canvas_run.cursor_shown;
inline constexpr auto& cursor_saved_x = canvas_run.cursor_saved_x;
inline constexpr auto& cursor_saved_y = canvas_run.cursor_saved_y;
inline constexpr auto& cursor_last_x = canvas_run.cursor_last_x;
inline constexpr auto& cursor_last_y = canvas_run.cursor_last_y;
inline constexpr auto& cursor_last_slot = canvas_run.cursor_last_slot;
inline constexpr auto& canvas_hand_over = canvas_run.canvas_hand_over;
// Whether a present handed the back buffer over and it holds an earlier frame.
bool canvas_back_stale();
// The game is about to draw over every pixel of the back buffer before it reads any.
void canvas_back_drawn_over();
// A stale back buffer takes the frame last presented again, without the cursor.
void canvas_back_settle();
// Settles the back buffer and puts the frame buffers back as the game set them up: `back_buffer`
// (and the targets pointed at it) at `screen_buffers`, and the platform's own visible surface
// holding the frame shown.
void canvas_hand_over_end();

// The description of a display result code, for the set-up failure messages; codes the table
// does not know give "Unrecognized error value.".
const char* canvas_error_name(u32 result);
