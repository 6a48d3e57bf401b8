// Maps 6-7, 10, 54, 63-64, 74-75, 93-95, 101-102, 121, 145, 164, 174, 176, 183, 186, 195, 206 (the
// ordinary townsfolk): object_event_1400-1402, 1404-1414, 1416-1417, 1419-1427, 1429, 1431-1432,
// 1434, 1437-1448, 1463-1468, 1470-1471, 1474-1477, 1479-1480, 1483-1496, 1499.
//
// The ordinary persons of the open world: figures idling on their timers (some with a remark
// floated over them now and then, some clickable without a word), talkers whose lines follow the
// stage other scripts give them, walkers going to and fro between two points, and figures whose
// script does nothing (other scripts speak through them).
//
// Every one is a `Resident` row run by the cells interpreter: nobody turns and nobody is too far
// to talk to, the idle cycle re-arms 5 and rests 50-99 frames at its wrap, and a walker steps
// 10 px every 7 frames. ATTR_VAR_A is the talk stage, ATTR_VAR_B a walker's leg (0 or 1; any other
// value stops it for good) or, for the frozen figures, the freeze that keeps their frame.
#pragma once
#include "engine/types.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/kit.h"

#include <span>

// The idle cycle of the open world's persons: frames first..last (the last one shown) by step,
// one every 5 field frames, then a rest of 50 + script_rand(50) frames on `first`. A mirrored
// figure gives both frames negative and a negative step. `frozen`: nothing is stepped while
// ATTR_VAR_B is not 0 (the timer still re-arms 5).
constexpr s32 TOWNSFOLK_REARM = 5;
constexpr s32 TOWNSFOLK_PAUSE = 50;
constexpr s32 TOWNSFOLK_PAUSE_RAND = 50;
constexpr IdleCycle townsfolk_idle(s32 first, s32 last, s32 step = 2, bool frozen = false) {
    return idle_frozen(idle_rand(idle_row(TOWNSFOLK_REARM, first, last, step, TOWNSFOLK_PAUSE),
                                 TOWNSFOLK_PAUSE_RAND),
                       frozen);
}

// The talk of an open-world person: from any distance, nobody turns, the frame is left as it is;
// the lines say their own positions.
constexpr TalkRow townsfolk_talk(Checked<Cell> cells = {}) {
    TalkRow t{};
    t.far = 0;
    t.turn = TURN_NOBODY;
    t.keep_frame = false;
    t.cells = cells;
    return t;
}

// A walker's pace: 10 px every 7 field frames, legs in ATTR_VAR_B.
constexpr s32 TOWNSFOLK_WALK_SPEED = 10;
constexpr s32 TOWNSFOLK_WALK_REARM = 7;

// The remark of a call-out floats this long, this high over the figure.
constexpr s32 TOWNSFOLK_REMARK_MS = 5000;
constexpr s32 TOWNSFOLK_REMARK_DY = -100;

// Calls visit(frame) for every frame these scripts show: the idle cycles and the walkers' steps.
void townsfolk_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* TOWNSFOLK_OWNER = "open-world townsfolk";
std::span<const ScriptSlot> townsfolk_slots();
ScriptRegion townsfolk_region();
