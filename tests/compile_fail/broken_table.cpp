// Tables that break a rule must not reach a player. `BROKEN=CASE_...` puts one broken table
// where a player takes it; the build then has to fail, and it has to fail on the table's check
// (CMakeLists.txt names the message it expects). With TABLE_WELL_FORMED every table takes its
// well-formed form and the same source compiles, so a refusal can only come from the table.
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/kit.h"
#include "scripts/kit/script_ids.h"

#define CASE_TALK 1       // a talk whose `when` is never closed
#define CASE_SCENE 2      // a scene whose stride has no step
#define CASE_SCENE_CELL 3 // the same scene played from a talk's scene cell
#define CASE_DIALOGUE 4   // a dialogue whose action closes what it never opened
#define CASE_BUILT 5      // a scene built at run time handed over without its check
#if defined(TABLE_WELL_FORMED) || !defined(BROKEN)
#undef BROKEN
#define BROKEN 0
#endif

namespace {
using namespace cell;

// A talk whose `when` is never closed, played through a resident's talk row.
constexpr Cell TALK[] = {
    stage(0), when(money_from(10)),
    S(1_t),
#if BROKEN != CASE_TALK
    end(),
#endif
    stage(1), S(2_t),
};

// A scene whose stride has no step, played directly and from a talk's scene cell.
constexpr Cue SCENE[] = {
    cue::say(2, 1000_img, 3_t),
#if BROKEN == CASE_SCENE || BROKEN == CASE_SCENE_CELL
    cue::stride(5_obj, 10, 20, 100_f, 2, 0, 2, 0, 60),
#else
    cue::stride(5_obj, 10, 20, 100_f, 2, 0, 2, 4, 60),
#endif
};

// The cells that a dialogue runs after its first line close a `repeat` they never opened.
constexpr Cell AFTER_FIRST[] = {
    S(4_t),
#if BROKEN == CASE_DIALOGUE
    end(),
#endif
};
constexpr Speaker VOICES[] = {SELF, PLAYER};
constexpr DialogueLine LINES[] = {{0, 5}, {1, 6}};
constexpr DialogueAction ACTIONS[] = {{0, AFTER_FIRST}};
constexpr Dialogue TALK_OF_TWO{VOICES, LINES, ACTIONS};
constexpr Cell SPOKEN[] = {dialogue(&TALK_OF_TWO)};

} // namespace

void play_talk() {
    static constexpr Resident R{.talk = {.far = 90, .cells = TALK}};
    resident_run(R);
}

void play_scene() {
#if BROKEN != CASE_SCENE_CELL
    cues_run(SCENE);
#else
    static constexpr Cell WITH_SCENE[] = {S(7_t), scene(SCENE)};
    cells_run(WITH_SCENE, TalkContext{});
#endif
}

void play_dialogue() {
    cells_run(SPOKEN, TalkContext{});
}

// A scene built at run time is checked as it is built; handed over as it stands it is refused.
void play_built(s32 ms) {
    const Cue built[] = {cue::wait(ms)};
#if BROKEN == CASE_BUILT
    cues_run(built);
#else
    cues_run(Checked<Cue>::at_run_time(built));
#endif
}
