#pragma once
// Maps 93, 180, 192 (the line tables of two scenes): played by object_event_1513-1514.
//
// The line-table runner of the long talking scenes: a table of {speaker code, text} lines, a
// table of voices by speaker code (where the camera goes first and who speaks), and actions after
// given lines that may move the next line, the line count, the camera mode or the home spot, or
// stop the scene.
//
// Before each line the camera mode moves the camera (mode 0 none); in mode 0 the speaker's own
// camera move follows. A code outside the voice table, or a voice of kind LINE_SILENT, neither
// moves the camera nor speaks. The runner speaks at most LINE_TABLE_STEPS_MAX lines, so that an
// action that sends the run backwards cannot hang the game.
#include "engine/types.h"

#include <span>

// Where a camera move goes.
enum LineCameraKind : s32 {
    LINE_CAMERA_NONE = 0,   // no move
    LINE_CAMERA_POINT = 1,  // to (x, y)
    LINE_CAMERA_OBJECT = 2, // to (x of obj + x, y of obj + y)
    LINE_CAMERA_HOME = 3,   // to the run's home spot
};
struct LineCamera {
    s32 kind = LINE_CAMERA_NONE;
    s32 x = 0, y = 0;
    s32 obj = -1;
};
namespace line_camera {
constexpr LineCamera point(s32 x, s32 y) {
    return {LINE_CAMERA_POINT, x, y, -1};
}
constexpr LineCamera object(s32 obj, s32 dx, s32 dy) {
    return {LINE_CAMERA_OBJECT, dx, dy, obj};
}
constexpr LineCamera home() {
    return {LINE_CAMERA_HOME, 0, 0, -1};
}
} // namespace line_camera

// Who speaks a line.
enum LineVoiceKind : s32 {
    LINE_SILENT = 0, // no line
    LINE_BOX = 1,    // say(position, portrait, text)
    LINE_BUBBLE = 2, // say_at(self, text)
};
struct LineVoice {
    s32 kind = LINE_SILENT;
    s32 position = 0;
    s32 portrait = 0;
    LineCamera camera{}; // only in camera mode 0
};
namespace line_voice {
constexpr LineVoice box(s32 position, s32 portrait, LineCamera camera = {}) {
    return {LINE_BOX, position, portrait, camera};
}
constexpr LineVoice bubble(LineCamera camera = {}) {
    return {LINE_BUBBLE, 0, 0, camera};
}
} // namespace line_voice

struct LineEntry {
    s32 code = 0;
    s32 text = 0;
};

// The state of one run, which actions read and change.
struct LineRun {
    s32 next = 0;   // the line after the current one (set to current + 1 before its actions)
    s32 count = 0;  // lines are spoken while next is below count (clamped to the table)
    s32 mode = 0;   // the camera mode
    s32 home_x = 0; // the home spot of LINE_CAMERA_HOME
    s32 home_y = 0;
    s32 choice = -1; // kept for the scene's own actions (a choice made after one line, read after
                     // another)
    bool stopped = false;
};
// The home spot := the player's place + (dx, dy).
void line_home_from_player(LineRun& run, s32 dx, s32 dy);

// Runs after line `after`; actions of one line run in table order.
struct LineAction {
    s32 after = 0;
    void (*act)(LineRun& run) = nullptr;
};

struct LineTable {
    std::span<const LineEntry> lines{};
    std::span<const LineVoice> voices{}; // by speaker code
    std::span<const LineCamera> modes{}; // the move before every line, by camera mode
    std::span<const LineAction> actions{};
    s32 speed = 15; // of every camera move
};

constexpr s32 LINE_TABLE_STEPS_MAX = 512;

// Whether every action follows a line of the table and has a body (for static_assert).
constexpr bool line_table_valid(const LineTable& t) {
    if (t.lines.size() > size_t(LINE_TABLE_STEPS_MAX)) return false;
    for (const LineAction& a : t.actions)
        if (a.act == nullptr || a.after < 0 || size_t(a.after) >= t.lines.size()) return false;
    return true;
}

// A run from line 0 over the whole table, camera mode 0.
LineRun line_run_start(const LineTable& t);
// Speaks lines run.next, ... while run.next is below run.count (clamped to the table) and the run
// is not stopped; returns the lines spoken.
s32 line_table_run(const LineTable& t, LineRun& run);
// One line's camera moves and speech, without actions.
void line_table_say(const LineTable& t, const LineRun& run, const LineEntry& line);
