/*
 * Sets up encounter line-ups from rows, draws distinct random numbers, and plays the waits and
 * walks that a script would otherwise step through itself. The parts do not call one another; they
 * meet only in shared state such as the encounter and player records, the mouse globals and timer
 * 0. The button wait, the music-paced frames and the companion walk all block, returning to the
 * script once they are over.
 */
#include "scripts/kit/episode_kit.h"

#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "game/player.h"
#include "platform/platform.h"
#include "scripts/kit/script_seams.h"

#include <algorithm>
#include <array>

namespace {

s32 clamp_fighter(s32 i) {
    return std::clamp(i, 0, LINEUP_FIGHTERS - 1);
}

s32 clamp_party(s32 i) {
    return std::clamp(i, 0, PLAYER_PARTY - 1);
}

// The range test comes before the table is read, so an empty slot's -1 counts as not alive.
bool roster_alive(s32 id) {
    return id >= 0 && id < ROSTER_SIZE && roster[id].hp > 0;
}

void set_fighter(EncounterRecord& e, s32 index, s32 id, s32 col, s32 row) {
    const s32 i = clamp_fighter(index);
    e.fighter[i] = id;
    e.col[i] = col;
    e.row[i] = row;
}

// Only slots holding -1 are filled, in party order, and their col and row stay as they were. With
// slots 1..3 holding 5, -1, -1 and a party starting 2, 0, 7, slot 2 gets 2 and slot 3 gets 7.
void party_into_free(EncounterRecord& e, s32 first, s32 last) {
    const s32 lo = clamp_fighter(first);
    const s32 hi = clamp_fighter(last);
    s32 free = lo;
    for (const s32 member : player_record.party) {
        if (member <= 0) continue;
        while (free <= hi && e.fighter[free] != -1) ++free;
        // Members left over once the range is full are dropped.
        if (free > hi) return;
        e.fighter[free++] = member;
    }
}

void lineup_apply(EncounterRecord& e, const LineupRow& r) {
    switch (r.op) {
    case LINEUP_CLEAR:
        for (s32 i = clamp_fighter(r.a); i <= clamp_fighter(r.b); ++i)
            set_fighter(e, i, -1, -1, -1);
        break;
    case LINEUP_SET:
        set_fighter(e, r.a, r.b, r.c, r.d);
        break;
    case LINEUP_SET_ALIVE:
        if (roster_alive(r.b)) set_fighter(e, r.a, r.b, r.c, r.d);
        break;
    case LINEUP_PLACE:
        e.col[clamp_fighter(r.a)] = r.c;
        e.row[clamp_fighter(r.a)] = r.d;
        break;
    case LINEUP_PARTY:
        for (s32 p = clamp_party(r.a); p <= clamp_party(r.b); ++p)
            if (player_record.party[p] > 0) e.fighter[p + 1] = player_record.party[p];
        break;
    case LINEUP_PARTY_FREE:
        party_into_free(e, r.a, r.b);
        break;
    case LINEUP_BACKGROUND:
        e.background = r.a;
        break;
    default:
        break;
    }
}

} // namespace

// ---- Encounter line-ups ----------------------------------------------------------------------

void lineup_write(s32 encounter, std::span<const LineupRow> rows) {
    if (encounter < 0 || encounter >= ENCOUNTER_COUNT) return;
    // Rows act in order on one record, so a clearing row must precede the row that fills free
    // slots.
    for (const LineupRow& r : rows) lineup_apply(encounters[encounter], r);
}

// ---- Distinct draws --------------------------------------------------------------------------

s32 draw_until_new(s32 count, const std::function<bool(s32)>& eligible, std::span<s32> out) {
    const s32 limit = std::clamp(count, 0, DRAW_CANDIDATES_MAX);
    std::array<bool, DRAW_CANDIDATES_MAX> untaken{};
    s32 left = 0;
    for (s32 i = 0; i < limit; ++i) {
        untaken[size_t(i)] = eligible(i);
        left += untaken[size_t(i)];
    }
    // Capping at the eligible count guarantees an untaken candidate for each draw. With count 5,
    // only 1 and 3 eligible and room for four, two are drawn and the rest of out is untouched.
    const s32 want = s32(std::min(out.size(), size_t(left)));
    for (s32 j = 0; j < want; ++j) {
        s32 pick = -1;
        for (s32 miss = 0; miss < DRAW_MISSES_MAX && pick == -1; ++miss) {
            const s32 r = script_rand(limit);
            if (r >= 0 && r < limit && untaken[size_t(r)]) pick = r;
        }
        // After too many misses the lowest untaken candidate is taken, which keeps the loop
        // bounded.
        if (pick == -1)
            pick = s32(std::find(untaken.begin(), untaken.begin() + limit, true) - untaken.begin());
        untaken[size_t(pick)] = false;
        out[size_t(j)] = pick;
    }
    return want;
}

// ---- Waiting for a button --------------------------------------------------------------------

void wait_button() {
    screen_present();
    // Drops a press already recorded, so only one arriving during the loop's presents ends the
    // wait.
    mouse_buttons = 0;
    while (mouse_buttons == 0) screen_present();
    modal_return();
    click_x = 0;
    click_y = 0;
}

// ---- Frames paced by the music ---------------------------------------------------------------

s32 music_frames(const MusicFrames& m) {
    const u32 ms = u32(std::max(m.ms, 0));
    const u32 start = plat_ticks();
    s32 shown = 0;
    auto wait_step = [ms] {
        while (timer0_elapsed() < ms) {
        }
    };
    // The limit is tested between frames only, so the last wait may run past it.
    while (plat_ticks() - start < m.max_ms) {
        if (!m.end_at_wrap && !mssw_music_still_playing(m.piece)) break;
        timer0_start();
        // Counting goes on from the frame the object stands on. With first 10, last 14 and step 2,
        // an object on 12 shows 14, then 16 exceeds last and it shows 10.
        s32 frame = obj_get_frame(m.obj) + m.step;
        const bool wrapped = frame > m.last;
        if (wrapped) frame = m.first;
        if (m.end_at_wrap) {
            // The piece is read at the wrap itself: one that ends during the wrap's wait still
            // gets another cycle.
            const bool last = wrapped && !mssw_music_still_playing(m.piece);
            obj_show_frame(m.obj, frame);
            ++shown;
            wait_step();
            if (last) break;
        } else {
            wait_step();
            obj_show_frame(m.obj, frame);
            ++shown;
        }
    }
    return shown;
}

// ---- Companion walk-out ----------------------------------------------------------------------

void companion_walk_out(const WalkOut& w) {
    const s32 map = attr_get(0, ATTR_MAP);
    const s32 px = attr_get(0, ATTR_X);
    const s32 py = attr_get(0, ATTR_Y);
    const s32 speed = std::clamp(w.speed, WALK_OUT_SPEED_MIN, WALK_OUT_SPEED_MAX);
    const s32 back = std::clamp(w.back_speed, WALK_OUT_SPEED_MIN, WALK_OUT_SPEED_MAX);
    // Four values a mover (object, x, y, speed) for two movers, plus the closing -1.
    std::array<s32, 4 * 2 + 1> movers{};
    s32 n = 0;
    for (const WalkOutMate& m : w.mates) {
        // Skipped mates leave no gap: movers[0] is the first usable one, which the talk gets.
        if (!script_obj_valid(m.obj) || m.obj == 0) continue;
        attr_set(m.obj, ATTR_MAP, map);
        attr_set(m.obj, ATTR_X, px);
        attr_set(m.obj, ATTR_Y, py);
        obj_set_frame(m.obj, m.frame);
        attr_set(m.obj, ATTR_ACTIVE, 1);
        movers[size_t(4 * n)] = m.obj;
        movers[size_t(4 * n + 1)] = m.offset ? px + m.x : m.x;
        movers[size_t(4 * n + 2)] = m.offset ? py + m.y : m.y;
        movers[size_t(4 * n + 3)] = speed;
        ++n;
    }
    // Without a usable mate the talk is not played either.
    if (n == 0) return;
    movers[size_t(4 * n)] = -1;
    walk_all(movers.data(), w.camera);
    for (const WalkOutMate& m : w.mates)
        if (script_obj_valid(m.obj) && m.obj != 0 && m.out_frame != 0)
            obj_show_frame(m.obj, m.out_frame);

    if (!w.cells.empty()) cells_run(w.cells, TalkContext{movers[0], w.turn});
    if (w.talk) w.talk();

    // Read again because the talk may have moved the player; the mates return to where he stands
    // now.
    const s32 hx = attr_get(0, ATTR_X);
    const s32 hy = attr_get(0, ATTR_Y);
    for (s32 i = 0; i < n; ++i) {
        movers[size_t(4 * i + 1)] = hx;
        movers[size_t(4 * i + 2)] = hy;
        movers[size_t(4 * i + 3)] = back;
    }
    walk_all(movers.data(), w.camera);
    for (s32 i = 0; i < n; ++i) attr_set(movers[size_t(4 * i)], ATTR_ACTIVE, 0);
}
