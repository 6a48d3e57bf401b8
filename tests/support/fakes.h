// A test's fakes, one convention for all of them: a launch's entry (game/launch.h) or a seam
// pointer is replaced for the running test and put back when the test ends (the test program's
// listener calls `fakes_restore` after every test; a fixture or a benchmark that ends earlier
// calls it itself).
//
//     fake_launch<fake_dice_high>(GAME_DICE_HIGH);     // s32 fake_dice_high(s32 mode, s32 stake)
//     fake_launch(GAME_AIM, [](const LaunchArgs&) { return 0; });
//     fake_seam(cal_rand_seam, [](s32) { return 0; });
#pragma once
#include "game/launch.h"

#include <functional>
#include <type_traits>

// What puts one replacement back; run by `fakes_restore`, the latest first.
void fake_undo_push(std::function<void()> undo);

// `fn` in the entry of `id` (null leaves the id without one).
void fake_launch(LaunchId id, LaunchFn fn);
// A fake with the game's own signature (s32 arguments, s32 or no result).
template <auto F> void fake_launch(LaunchId id) {
    fake_launch(id, launch_entry<F>);
}

// `fn` in `seam`.
template <class Fn> void fake_seam(Fn*& seam, std::type_identity_t<Fn*> fn) {
    Fn* const before = seam;
    fake_undo_push([&seam, before] { seam = before; });
    seam = fn;
}

// How many replacements stand now, for `fakes_restore` to go back to.
size_t fakes_mark();
// Puts back every launch entry and seam replaced after `mark` (all of them by default), the
// latest first.
void fakes_restore(size_t mark = 0);
