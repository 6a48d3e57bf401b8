// Maps 93, 180, 192 (the line tables of two scenes): played by object_event_1513-1514.
//
// The line-table runner.
#include "scripts/episodes/line_table.h"

#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "scripts/kit/kit.h"

namespace {

// Pans once according to the kind; an invalid object or an unlisted kind leaves the camera where
// it is.
void camera_move(const LineCamera& c, const LineRun& run, s32 speed) {
    switch (c.kind) {
    case LINE_CAMERA_POINT:
        camera_pan(c.x, c.y, speed);
        break;
    case LINE_CAMERA_OBJECT:
        if (!script_obj_valid(c.obj)) return;
        camera_pan(attr_get(c.obj, ATTR_X) + c.x, attr_get(c.obj, ATTR_Y) + c.y, speed);
        break;
    case LINE_CAMERA_HOME:
        camera_pan(run.home_x, run.home_y, speed);
        break;
    default:
        break;
    }
}

} // namespace

// Takes a snapshot, so the home spot does not follow the player afterwards.
void line_home_from_player(LineRun& run, s32 dx, s32 dy) {
    run.home_x = attr_get(0, ATTR_X) + dx;
    run.home_y = attr_get(0, ATTR_Y) + dy;
}

void line_table_say(const LineTable& t, const LineRun& run, const LineEntry& line) {
    // Entry 0 of `modes` is never used, since mode 0 leaves the move to the voice below.
    if (run.mode > 0 && size_t(run.mode) < t.modes.size())
        camera_move(t.modes[size_t(run.mode)], run, t.speed);
    // A nonzero mode has already moved the camera by now, even for a line without a voice.
    if (line.code < 0 || size_t(line.code) >= t.voices.size()) return;
    const LineVoice& v = t.voices[size_t(line.code)];
    if (v.kind == LINE_SILENT) return;
    if (run.mode == 0) camera_move(v.camera, run, t.speed);
    if (v.kind == LINE_BOX) {
        say(v.position, v.portrait, line.text);
    } else if (v.kind == LINE_BUBBLE) {
        const s32 self = script_self();
        if (script_obj_valid(self)) say_at(self, line.text);
    }
}

LineRun line_run_start(const LineTable& t) {
    LineRun run;
    run.count = s32(t.lines.size());
    return run;
}

// The state stays in `run`, so a later call resumes at `run.next`; silent lines count as spoken
// too.
s32 line_table_run(const LineTable& t, LineRun& run) {
    const s32 size = s32(t.lines.size());
    s32 spoken = 0;
    while (!run.stopped && spoken < LINE_TABLE_STEPS_MAX) {
        // Worked out afresh each pass because actions may change it: 99 over a table of 10 gives
        // 10.
        const s32 count = run.count > size ? size : run.count;
        const s32 i = run.next;
        if (i < 0 || i >= count) break;
        line_table_say(t, run, t.lines[size_t(i)]);
        ++spoken;
        run.next = i + 1;
        for (const LineAction& a : t.actions) {
            if (run.stopped) break;
            // Matches the line just spoken, so a jump does not change which actions run.
            if (a.after == i && a.act != nullptr) a.act(run);
        }
    }
    return spoken;
}
