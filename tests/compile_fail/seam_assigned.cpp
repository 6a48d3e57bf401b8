// A seam is replaced only through a scoped guard. `BROKEN=CASE_...` assigns one directly, in one
// of the ways a test used to; the build then has to fail on the assignment (CMakeLists.txt names
// the message it expects). With SEAM_WELL_FORMED the same source takes the guards and compiles.
#include "battle/battle.h"
#include "engine/random_draw.h"
#include "engine/transcript.h"
#include "game/save.h"
#include "scripts/kit/script_seams.h"

#define CASE_FUNCTION 1    // a function put in a seam
#define CASE_COPY 2        // one seam put over another of the same type
#define CASE_SAVE_CALL 3   // a function put in one of the save's system calls
#define CASE_SAVE_CALLS 4  // a table of functions put over the save's system calls
#define CASE_OBSERVER 5    // an observer put in the transcript's
#define CASE_NO_OBSERVER 6 // the transcript's observer cleared by hand
#if defined(SEAM_WELL_FORMED) || !defined(BROKEN)
#undef BROKEN
#define BROKEN 0
#endif

namespace {

s32 always_won(s32) {
    return 1;
}

s32 always_first(s32, const DrawSite&) {
    return 0;
}

int never_unlinks(const char*) {
    return -1;
}

s32 hears_nothing(const TranscriptEntry&) {
    return TRANSCRIPT_RUN;
}

[[maybe_unused]] s32 replaced() {
#if BROKEN == CASE_FUNCTION
    battle_run_seam = always_won;
#elif BROKEN == CASE_COPY
    battle_run_seam = script_save_seam;
#elif BROKEN == CASE_SAVE_CALL
    save_calls.unlink = never_unlinks;
#elif BROKEN == CASE_SAVE_CALLS
    save_calls = SAVE_SYSTEM_CALLS;
#elif BROKEN == CASE_OBSERVER
    transcript_observer = hears_nothing;
#elif BROKEN == CASE_NO_OBSERVER
    transcript_observer = nullptr;
#endif
    const FakeSeam won(battle_run_seam, always_won);
    const FakeSeam first(random_source, always_first);
    const FakeSeam kept(save_calls.unlink, never_unlinks);
    const FakeSeam heard(transcript_observer, hears_nothing);
    return battle_run_seam(0) + random_draw(6, DrawSite{"any"}) + save_calls.unlink("any") +
           transcript_note(TranscriptEntry{});
}

} // namespace
