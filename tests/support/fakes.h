// A test's fakes, one convention for all of them: a launch's entry (game/launch.h), a seam
// (engine/seam.h) or the random source's draws at one call site (engine/random_draw.h) are
// replaced for the running test and put back when the test ends (the test program's listener
// calls `fakes_restore` after every test, then fails the test that left any seam away from its
// default; a fixture or a benchmark that ends earlier calls it itself). Within a test, a
// `FakeSeam` or a `DrawPin` replaces for a scope.
//
//     fake_launch<fake_dice_high>(GAME_DICE_HIGH);     // s32 fake_dice_high(s32 mode, s32 stake)
//     fake_launch(GAME_AIM, [](const LaunchArgs&) { return 0; });
//     fake_seam(battle_run_seam, [](s32) { return 1; });
//     pin_draws(CALENDAR_DRAW, [](s32) { return 0; });
#pragma once
#include "engine/random_draw.h"
#include "engine/seam.h"
#include "game/launch.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// What puts one replacement back; run by `fakes_restore`, the latest first.
void fake_undo_push(std::function<void()> undo);

// `fn` in the entry of `id` (null leaves the id without one).
void fake_launch(LaunchId id, LaunchFn fn);
// A fake with the game's own signature (s32 arguments, s32 or no result).
template <auto F> void fake_launch(LaunchId id) {
    fake_launch(id, launch_entry<F>);
}

// `fn` in `seam` until the test ends (or `fakes_restore` goes back past it); then the seam's
// default stands.
template <class Fn> void fake_seam(Seam<Fn>& seam, std::type_identity_t<Fn*> fn) {
    auto fake = std::make_shared<FakeSeam<Fn>>(seam, fn);
    fake_undo_push([fake]() mutable { fake.reset(); });
}

// The draws of the random source at `site` answered by `fn` while the pin lives; the other sites
// draw as the game does. Pins of one site stack, the latest answering.
class DrawPin {
  public:
    DrawPin(const DrawSite& site, s32 (*fn)(s32 n));
    ~DrawPin();
    DrawPin(const DrawPin&) = delete;
    DrawPin& operator=(const DrawPin&) = delete;
};
// A `DrawPin` of `site` until the test ends.
void pin_draws(const DrawSite& site, s32 (*fn)(s32 n));

// How many replacements stand now, for `fakes_restore` to go back to.
size_t fakes_mark();
// Puts back every launch entry, seam and pin replaced after `mark` (all of them by default), the
// latest first.
void fakes_restore(size_t mark = 0);

// The names of the seams that do not hold their built-in default now (empty when all do), and
// "draw pins" when a pin stands.
std::vector<std::string> seams_away_from_default();
