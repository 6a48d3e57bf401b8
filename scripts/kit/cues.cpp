/*
 * Plays tables of cues. cues_run hands the rows of a checked table in order to play, which drops a
 * row that needs an object and has no valid one, runs the rows that take several steps or use the
 * run's note, and leaves the rest to play_simple. The fields a to h mean something different for
 * each op. A second path, cues_frames, plays nothing: it reads the same rows and reports their
 * frames to a visitor, while cues_walk_frames adds the frames of walks. Both paths read the fields
 * separately, so a change to an op's fields belongs in both.
 */
#include "scripts/kit/cues.h"

#include "data/world_content.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/labels.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/makers.h"
#include "game/player.h"

#include <algorithm>
#include <map>

namespace {

// The two ATTR_LAYER values that CUE_ON_TOP switches a figure between.
constexpr s32 LAYER_TOP = 2;
constexpr s32 LAYER_STANDING = 3;

// What a run of cues keeps for its later rows: where CUE_NOTE put a figure (for CUE_WALK_BACK),
// the frames of CUE_KEEP_FRAME (for CUE_FRAME_BACK) and the camera's noted place (for
// CUE_CAM_BACK).
struct CueNote {
    s32 x = 0, y = 0;
    // An object number of -1 marks a free entry; kept_frame holds the frame at the same index.
    std::array<s32, CUE_KEPT_FRAMES> kept_obj{-1, -1, -1, -1};
    std::array<s32, CUE_KEPT_FRAMES> kept_frame{};
    s32 camera_x = 0, camera_y = 0;

    // The entry of obj's kept frame (`add`: a free one when obj has none); -1 when there is none.
    s32 kept_at(s32 obj, bool add) {
        // An existing entry is looked for first, so keeping a second frame for the same object
        // overwrites its first instead of using up another entry. obj must not be negative, since
        // -1 would match a free entry.
        for (size_t i = 0; i < kept_obj.size(); ++i)
            if (kept_obj[i] == obj) return s32(i);
        if (!add) return -1;
        for (size_t i = 0; i < kept_obj.size(); ++i)
            if (kept_obj[i] < 0) {
                kept_obj[i] = obj;
                return s32(i);
            }
        return -1;
    }
};

// The value is worked out from k alone and not added to the last one: base 100 and per -4 give 88
// at k = 3. A line that is not set leaves its attribute as it was, so a track can move x and leave
// y and z alone.
void key_write(s32 obj, s32 attribute, const KeyLine& line, s32 k) {
    if (line.set) attr_set(obj, attribute, line.base + line.per * k);
}

// Packs the valid movers as groups of four numbers (object, x, y, speed) for one walk_all call, so
// they are walked together. The array has room for all CUE_MOVERS groups and the closing -1; a
// fifth number per mover needs a larger array.
void walk_movers_of(const Cue& q) {
    s32 list[CUE_MOVERS * 4 + 1];
    s32 n = 0;
    for (const CueMover& m : q.movers) {
        if (!script_obj_valid(m.obj)) continue;
        list[n++] = m.obj;
        list[n++] = m.x;
        list[n++] = m.y;
        list[n++] = m.speed;
    }
    list[n] = -1;
    walk_all(list, q.a);
}

void render_pause(s32 ms) {
    scene_render();
    screen_present();
    wait_ms(u32(ms));
}

// A speaker of CUE_PAIRS: (c, d) or (e, f), a bubble when the portrait is below 0.
Voice voice_of(s32 p, s32 q) {
    // The meaning of p depends on q: (3, -1) is a bubble at object 3, while (0, 12) is portrait 12
    // at position 0.
    return q < 0 ? Voice{.obj = p, .position = 0, .portrait = -1}
                 : Voice{.obj = -1, .position = p, .portrait = q};
}

void pairs_run(const Cue& q) {
    alternate_lines(q.a, q.b, voice_of(q.c, q.d), voice_of(q.e, q.f), q.g != 0);
}

// Calls f(frame) for each frame of a frame run (at most CUE_RUN_MAX); a run whose step does not
// lead toward its last frame has its first frame only.
template <class F> void each_run_frame(const Cue& q, F f) {
    const s32 first = q.a, last = q.b, step = q.c;
    // A step of 0 must be caught here, before the division below.
    if (step == 0 || (step > 0) != (last >= first)) {
        f(first);
        return;
    }
    // The division rounds down, so a run never passes its last frame: 10 to 15 by 2 gives 5 / 2 +
    // 1 = 3 frames, 10, 12 and 14. Running down, 9 to 0 by -3 gives 9, 6, 3 and 0. The sum is done
    // in s64 because last - first can overflow s32.
    const s32 n = run_steps((s64(last) - first) / step + 1);
    for (s32 i = 0; i < n; ++i) f(s32(first + s64(step) * i));
}

// For each frame the hooks switch their objects before the frame is shown, and speak after it, so
// a line is said with its frame already up. Hooks match the frame number and not the step: in a
// run from 10 by 2, a hook on 11 does not fire.
void frame_run(const Cue& q) {
    each_run_frame(q, [&q](s32 frame) {
        cue_hooks_switch(q.hooks, frame);
        obj_show_frame(q.obj, frame);
        cue_hooks_say(q.hooks, frame);
        wait_ms(u32(q.d));
    });
}

// A stride from (x, y).
void stride_run(const Cue& q, s32 x, s32 y) {
    // The first step is shown at the start itself, so g steps end at x + (g - 1) * d. With x 100,
    // d 8, c 20, f 1 and g 3 the figure is shown at 100, 108 and 116 in frames 20, 21 and 22.
    for (s32 i = 0; i < run_steps(q.g); i++) {
        obj_place_show(q.obj, x + i * q.d, y + i * q.e, q.c + i * q.f);
        wait_ms(u32(q.h));
    }
}

void pair_run(const Cue& q) {
    // Without a valid second object the whole row is skipped, the first object's frames included.
    if (!script_obj_valid(q.b)) return;
    for (s32 i = 0; i < run_steps(q.d); i++) {
        // The second object's frame is set before the first one's is shown, so both change in the
        // same step. It may have fewer frames: with d 5 and e 3 it stops at c + 2 while obj goes
        // on to a + 4.
        if (i < q.e) obj_set_frame(q.b, q.c + i);
        obj_show_frame(q.obj, q.a + i);
        wait_ms(u32(q.f));
    }
}

// Rows that act on `obj` and are skipped when it is not an object number.
bool needs_obj(s32 op) {
    // An op that is not listed counts as needing an object. A new op that works without one must
    // be added here, or play skips its rows when obj is not valid.
    switch (op) {
    case CUE_MUSIC:
    case CUE_KEPT_MUSIC:
    case CUE_WALK:
    case CUE_SAY:
    case CUE_KEYS:
    case CUE_CURSOR:
    case CUE_CURSOR_SHOW:
    case CUE_SOUND:
    case CUE_PAN_TO:
    case CUE_PAN_BY:
    case CUE_WAIT:
    case CUE_RENDER:
    case CUE_PRESENT:
    case CUE_FADE_OUT_SCENE:
    case CUE_FADE_IN_SCENE:
    case CUE_FADE_OUT:
    case CUE_FADE_IN:
    case CUE_MAP:
    case CUE_PAIRS:
    case CUE_TURN_POINT:
    case CUE_POSE_ENTER:
    case CUE_POSE_LEAVE:
    case CUE_IMAGE:
    case CUE_CALL:
    case CUE_CAM_NOTE:
    case CUE_CAM_BACK:
        return false;
    default:
        return true;
    }
}

// The rows that only write attributes or call the engine once.
void play_simple(const Cue& q) {
    switch (q.op) {
    case CUE_UNLABEL:
        label_remove(q.obj);
        break;
    case CUE_LABEL:
        label_add(q.obj, q.a, q.b, q.c, q.d);
        break;
    case CUE_MUSIC:
        mssw_play_music(q.a, q.b);
        break;
    case CUE_KEPT_MUSIC:
        // Unlike CUE_MUSIC, the piece is also written to the player's record.
        player_record.music_id = q.a;
        mssw_play_music(q.a, q.b);
        break;
    case CUE_SOUND:
        mssw_play_sound(q.a, 1);
        break;
    case CUE_SAY:
        say(q.a, q.b, q.c);
        break;
    case CUE_BUBBLE:
        say_at(q.obj, q.a);
        break;
    case CUE_FRAME:
        obj_set_frame(q.obj, q.a);
        break;
    case CUE_SHOW_FRAME:
        obj_show_frame(q.obj, q.a);
        break;
    case CUE_PLACE:
        obj_place(q.obj, q.a, q.b, q.c);
        break;
    case CUE_PLACE_SHOW:
        obj_place_show(q.obj, q.a, q.b, q.c);
        if (q.d > 0) wait_ms(u32(q.d));
        break;
    case CUE_PLACE_ON_MAP:
        // The map is set before the placing, so the object is already on its new map when
        // obj_place runs.
        attr_set(q.obj, ATTR_MAP, q.d);
        obj_place(q.obj, q.a, q.b, q.c);
        break;
    case CUE_MOVE_ON:
        attr_set(q.obj, ATTR_MAP, q.c);
        attr_set(q.obj, ATTR_X, q.a);
        attr_set(q.obj, ATTR_Y, q.b);
        break;
    case CUE_PLACE_AT_PLAYER:
        attr_set(q.obj, ATTR_MAP, attr_get(0, ATTR_MAP));
        obj_place(q.obj, attr_get(0, ATTR_X), attr_get(0, ATTR_Y), q.a);
        break;
    case CUE_ACTIVE:
        attr_set(q.obj, ATTR_ACTIVE, q.a);
        break;
    case CUE_STAGE:
        attr_set(q.obj, ATTR_VAR_A, q.a);
        break;
    case CUE_ATTR:
        // The attribute number comes from the table, so it is held to the range 0 to ATTR_COUNT -
        // 1; a row outside it does nothing.
        if (q.a >= 0 && q.a < ATTR_COUNT) attr_set(q.obj, q.a, q.b);
        break;
    case CUE_CLICK:
        attr_set(q.obj, ATTR_CLICK, q.a);
        attr_set(q.obj, ATTR_CURSOR, q.b);
        break;
    case CUE_ON_TOP:
        // Layer and shadow change together: a figure on top has no shadow, and gets it back with
        // the standing layer.
        attr_set(q.obj, ATTR_LAYER, q.a != 0 ? LAYER_TOP : LAYER_STANDING);
        attr_set(q.obj, ATTR_SHADOW, q.a != 0 ? 0 : 1);
        break;
    case CUE_CURSOR:
        cursor_select(q.a);
        break;
    case CUE_CURSOR_SHOW:
        cursor_show();
        break;
    case CUE_WAIT:
        wait_ms(u32(q.a));
        break;
    case CUE_RENDER:
        scene_render();
        break;
    case CUE_PRESENT:
        screen_present();
        break;
    case CUE_FADE_OUT_SCENE:
        fade_out_scene();
        break;
    case CUE_FADE_IN_SCENE:
        fade_in_scene();
        break;
    case CUE_FADE_OUT:
        fade_out();
        break;
    case CUE_FADE_IN:
        fade_in();
        break;
    case CUE_MAP:
        player_to_map(q.a, q.b, q.c);
        break;
    case CUE_IMAGE:
        draw_image(q.a, q.b, q.c, u32(q.d));
        break;
    case CUE_CALL:
        if (q.fn != nullptr) q.fn();
        break;
    default:
        break;
    }
}

void play(const Cue& q, CueNote& note) {
    if (needs_obj(q.op) && !script_obj_valid(q.obj)) return;
    switch (q.op) {
    case CUE_PAN_ON:
        // Taking half the screen from the object's place puts the object in the middle of the
        // view.
        camera_pan(attr_get(q.obj, ATTR_X) - SCREEN_W / 2, attr_get(q.obj, ATTR_Y) - SCREEN_H / 2,
                   q.a);
        break;
    case CUE_PAN_TO:
        camera_pan(q.a, q.b, q.c);
        break;
    case CUE_PAN_BY:
        camera_pan(world_state.camera_x + q.a, world_state.camera_y + q.b, q.c);
        break;
    case CUE_WALK:
        walk_movers_of(q);
        break;
    case CUE_WALK_IN:
        // The figure walks to where object 0, the player, stands when the row starts, and is made
        // inactive only after the walk.
        walk1(q.b, q.obj, attr_get(0, ATTR_X), attr_get(0, ATTR_Y), q.a);
        attr_set(q.obj, ATTR_ACTIVE, 0);
        break;
    case CUE_NOTE:
        note = CueNote{attr_get(q.obj, ATTR_X), attr_get(q.obj, ATTR_Y)};
        break;
    case CUE_WALK_BACK:
        // The noted place is 0, 0 until a CUE_NOTE row has run in the same table.
        walk1(q.b, q.obj, note.x, note.y, q.a);
        break;
    case CUE_KEEP_FRAME:
        // When all CUE_KEPT_FRAMES entries belong to other objects, the frame is not kept and the
        // matching CUE_FRAME_BACK does nothing.
        if (const s32 i = note.kept_at(q.obj, true); i >= 0)
            note.kept_frame[size_t(i)] = obj_get_frame(q.obj);
        break;
    case CUE_FRAME_BACK:
        if (const s32 i = note.kept_at(q.obj, false); i >= 0) {
            if (q.a != 0)
                obj_show_frame(q.obj, note.kept_frame[size_t(i)]);
            else
                obj_set_frame(q.obj, note.kept_frame[size_t(i)]);
        }
        break;
    case CUE_CAM_NOTE:
        note.camera_x = world_state.camera_x;
        note.camera_y = world_state.camera_y;
        break;
    case CUE_CAM_BACK:
        camera_pan(note.camera_x, note.camera_y, q.a);
        break;
    case CUE_PAIRS:
        pairs_run(q);
        break;
    case CUE_FACE:
        if (script_obj_valid(q.e)) obj_face(q.e, q.obj, q.a, q.b, q.c, q.d);
        break;
    case CUE_TURN_TOWARD:
        player_turn_toward(q.obj);
        break;
    case CUE_TURN_POINT:
        player_turn_toward_point(q.a, q.b);
        break;
    case CUE_FRAME_STEPS:
        frame_steps(q.obj, q.a, q.b, q.c, q.d);
        break;
    case CUE_FRAME_RUN:
        frame_run(q);
        break;
    case CUE_STRIDE:
        stride_run(q, q.a, q.b);
        break;
    case CUE_STRIDE_FROM_NOTE:
        stride_run(q, note.x + q.a, note.y + q.b);
        break;
    case CUE_PAIR:
        pair_run(q);
        break;
    case CUE_KEYS:
        // The passes run from 0 to a inclusive, so a = 8 makes nine. Each pass writes all the
        // tracks before its one render, which keeps the figures in step. The s64 keeps a + 1 from
        // overflowing.
        for (s32 k = 0; k < run_steps(s64(q.a) + 1); ++k) {
            cue_keys_pass(q.tracks, k);
            render_pause(q.b);
        }
        break;
    case CUE_POSE_ENTER:
        pose_enter(PoseEnter{.x = q.a, .y = q.b, .frame = q.c, .slot = q.d, .on_top = q.e != 0});
        break;
    case CUE_POSE_LEAVE:
        pose_leave(PoseLeave{
            .x = q.a, .y = q.b, .frame = q.c, .on_top = q.d != 0, .rest = q.e, .shown = q.f != 0});
        break;
    default:
        play_simple(q);
        break;
    }
}

} // namespace

// Both ends of a track's range count, and outside it the object keeps what the last pass wrote. A
// negative active leaves ATTR_ACTIVE alone. Tracks are written in table order, so the later of two
// on the same object wins.
void cue_keys_pass(std::span<const CueTrack> tracks, s32 k) {
    for (const CueTrack& t : tracks) {
        if (!script_obj_valid(t.obj) || k < t.k_from || k > t.k_to) continue;
        if (t.active >= 0) attr_set(t.obj, ATTR_ACTIVE, t.active);
        key_write(t.obj, ATTR_X, t.x, k);
        key_write(t.obj, ATTR_Y, t.y, k);
        key_write(t.obj, ATTR_Z, t.z, k);
        if (t.frame.set) obj_set_frame(t.obj, t.frame.base + t.frame.per * k);
    }
}

void cue_hooks_switch(std::span<const CueHook> hooks, s32 frame) {
    for (const CueHook& h : hooks)
        if (h.frame == frame && script_obj_valid(h.obj)) attr_set(h.obj, ATTR_ACTIVE, h.active);
}

void cue_hooks_say(std::span<const CueHook> hooks, s32 frame) {
    for (const CueHook& h : hooks)
        if (h.frame == frame && h.text > 0) voice_say(h.voice, h.text);
}

// Each call starts with a new note, so nothing noted in one table reaches another, not even
// between the two tables of cues_leave.
void cues_run(Checked<Cue> cues) {
    CueNote note;
    for (const Cue& q : cues) play(q, note);
}

// The closing render and present put on screen what the rows of freed changed without drawing.
void cues_leave(Checked<Cue> scene, Checked<Cue> freed) {
    cues_run(scene);
    cues_run(freed);
    scene_render();
    screen_present();
}

// Takes a plain span, so it can also read a table that has not been checked. Object numbers are
// not tested, so frames of rows that play would skip are reported too. Frames shown inside a
// CUE_CALL function are not.
void cues_frames(std::span<const Cue> cues, void (*visit)(s32 frame, void* ctx), void* ctx) {
    for (const Cue& q : cues) {
        switch (q.op) {
        case CUE_FRAME:
        case CUE_SHOW_FRAME:
        case CUE_PLACE_AT_PLAYER:
            visit(q.a, ctx);
            break;
        case CUE_PLACE:
        case CUE_PLACE_SHOW:
        case CUE_PLACE_ON_MAP:
        case CUE_POSE_ENTER:
        case CUE_POSE_LEAVE:
            visit(q.c, ctx);
            break;
        case CUE_FACE:
            // All four frames given to obj_face are reported, whichever of them it ends up using.
            for (const s32 f : {q.a, q.b, q.c, q.d}) visit(f, ctx);
            break;
        case CUE_FRAME_STEPS:
            for (s32 i = 0; i < run_steps(q.c); ++i) visit(q.a + q.b * i, ctx);
            break;
        case CUE_FRAME_RUN:
            each_run_frame(q, [&](s32 f) { visit(f, ctx); });
            break;
        case CUE_STRIDE:
        case CUE_STRIDE_FROM_NOTE:
            for (s32 i = 0; i < run_steps(q.g); ++i) visit(q.c + i * q.f, ctx);
            break;
        case CUE_PAIR:
            for (s32 i = 0; i < run_steps(q.d); ++i) {
                visit(q.a + i, ctx);
                if (i < q.e) visit(q.c + i, ctx);
            }
            break;
        case CUE_KEYS:
            // A track is followed only as far as the row plays: with k_to 20 and a 8, the last k
            // visited is 8. A track without a frame line ends the loop at once.
            for (const CueTrack& t : q.tracks)
                for (s32 k = t.k_from; t.frame.set && k < run_steps(s64(std::min(t.k_to, q.a)) + 1);
                     ++k)
                    visit(t.frame.base + t.frame.per * k, ctx);
            break;
        default:
            break;
        }
    }
    // Walks need a pass of their own, since their frames depend on the frame set by earlier rows.
    cues_walk_frames(FrameVisit{visit, ctx}, cues);
}

void cues_frames(const FrameVisit& v, std::span<const Cue> cues) {
    // The lambda captures nothing so that it can become a plain function pointer; the visitor
    // travels as ctx. The const_cast only gets it through the void pointer, and the lambda reads
    // it as const again.
    cues_frames(
        cues, [](s32 frame, void* c) { (*static_cast<const FrameVisit*>(c))(frame); },
        const_cast<FrameVisit*>(&v));
}

void cues_frames_each(const FrameVisit& v, std::initializer_list<std::span<const Cue>> scenes) {
    for (const std::span<const Cue> scene : scenes) cues_frames(v, scene);
}

// Gives the first nonzero frame among the world rows that create obj, in visiting order, or 0 when
// there is none.
s32 frame_made_with(s32 obj) {
    struct Made {
        s32 obj, frame = 0;
    } made{obj};
    world_content_visit(
        [](const char*, const WorldRow* rows, size_t count, void* c) {
            Made& m = *static_cast<Made*>(c);
            for (size_t i = 0; i < count; ++i)
                if (m.frame == 0 && world_row_creates(rows[i]) && rows[i].obj == m.obj)
                    m.frame = rows[i].frame;
        },
        &made);
    return made.frame;
}

void cues_walk_frames(const FrameVisit& v, std::span<const Cue> cues) {
    // The frame each object stands in at the current row, with 0 for unknown.
    std::map<s32, s32> standing;
    const auto walks = [&](s32 obj) {
        // The world's rows are searched only when an object walks before any row here gave it a
        // frame, and the answer is stored, even a 0, so the search is not repeated. After
        // CUE_FRAME with a = 40, a walk reports the walking frames that belong to 40.
        const auto at = standing.try_emplace(obj, 0);
        if (at.second) at.first->second = frame_made_with(obj);
        if (at.first->second != 0) frames_of_walk(v, at.first->second);
    };
    for (const Cue& q : cues) {
        switch (q.op) {
        case CUE_FRAME:
        case CUE_SHOW_FRAME:
            standing[q.obj] = q.a;
            break;
        case CUE_PLACE:
        case CUE_PLACE_SHOW:
        case CUE_PLACE_ON_MAP:
            standing[q.obj] = q.c;
            break;
        case CUE_WALK:
            for (const CueMover& m : q.movers)
                if (m.obj >= 0) walks(m.obj);
            break;
        case CUE_WALK_IN:
        case CUE_WALK_BACK:
            walks(q.obj);
            break;
        default:
            break;
        }
    }
}
