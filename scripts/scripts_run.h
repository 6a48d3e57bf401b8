// The script content's running state: the counters and guards of single episodes that no save
// holds (quiz scores, crowd counters, a loop frame, puzzle and walker counters, finale guards).
// One record with its start value: a new program, and every new start of one
// (`program_fresh_state`), assigns it whole, so a word added here is covered without being named
// anywhere else. Nothing else resets them: they keep their values across loads and replays within
// one run, unless the episode that owns a word says otherwise.
#pragma once
#include "engine/types.h"
#include "scripts/episodes/deadline.h"
#include "scripts/episodes/quiz_maze.h"

struct ScriptsRun {
    // The quiz contest's counters (scripts/episodes/quiz_maze.h); the host's opening sets them.
    // quiz_questions[2n] is 1 when question n was asked since the marks were last cleared,
    // quiz_questions[2n + 1] its answer bit.
    s32 quiz_questions[QUIZ_QUESTION_COUNT * 2]{};
    s32 quiz_answer = 0; // the answer bit of the question on display: 0 the right-hand door
    s32 quiz_score = 0;  // points so far
    s32 quiz_room =
        QUIZ_IN_QUIZ_ROOM; // QUIZ_IN_QUIZ_ROOM, or the right answers given in the penalty room

    // Runs of each crowd slot's members since its last shout (scripts/episodes/camps.h); the
    // episode never resets them.
    s32 shout_count_1206 = 0;
    s32 shout_count_1207 = 0;
    s32 shout_count_1208 = 0;
    s32 shout_count_1209 = 0;

    // The floor tiles' puzzle (scripts/episodes/floor_tiles.h): the hint entry that holds the right
    // tile, the right steps counted so far and the wrong steps. A play that ends puts all three
    // back to 0.
    s32 ep90_target = 0;
    s32 ep90_stage = 0;
    s32 ep90_misses = 0;

    // The patrols' guards of one program run (scripts/episodes/patrols.h; nothing there clears
    // them): person 71's greeting has played, the warning on map 95 has played, the fight's finale
    // has played. The last one is kept for the record only: a replay from the episode's first
    // save in the same run reaches its finale again.
    s32 ep94_greeting_done = 0;
    s32 ep94_warning_done = 0;
    s32 ep94_finale_done = 0;

    // The next frame of person 28's loop (10936, 10938, 10936, ...; scripts/episodes/deadline.h).
    s32 ep173_loop_frame = EP173_LOOP_FIRST;

    // The shuttle's way (0 going out, 1 coming back; scripts/episodes/mastery.h). The walkers' runs
    // at their points are the routes' pause counters of their slots (`script_kit_run`).
    s32 walk_dir_1234 = 0;

    // The score of the board teacher's last quiz (0..9: ten right answers count 9) and the number
    // the riddle teacher's last quiz answered right (scripts/home/teachers.h).
    s32 board_quiz_score = 0;
    s32 riddle_quiz_right = 0;

    bool operator==(const ScriptsRun&) const = default;
};

inline constexpr ScriptsRun SCRIPTS_RUN_START{};
extern constinit ScriptsRun scripts_run;
