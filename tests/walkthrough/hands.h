// What the walkthrough player does, and nothing else: harness input (pointer moves, button
// presses and releases, keys). Nothing here reads or writes the game.
#pragma once
#include "engine/types.h"

namespace hands {

// A left (or right) click at a screen point, pressed once the game has taken the input before it.
void click(s32 x, s32 y, s32 button = 1);
// The right button pressed and held with the pointer at (x, y); `steer` moves the held pointer,
// `let_go` releases the button. Walking is done this way.
void hold_right(s32 x, s32 y);
void steer(s32 x, s32 y);
void let_go();
// The name entry: both names typed with the same syllable, the first and second candidates
// picked (tests/support/name_entry_clicks.h), from now on.
void type_names();
// True while input given before has not been delivered yet; `idle` is the opposite.
bool busy();
bool idle();

// The pointer moved to (x, y) at once.
void point(s32 x, s32 y);
// `button` pressed with the pointer at (x, y) and kept down (`hold`), or let go (`release`), in
// the frame the game is presenting (not by the milliseconds of `hold_right`: a mini-game counts
// frames).
void hold(s32 button, s32 x, s32 y);
void release(s32 button);
// Both buttons down in the same frame, then up.
void press_both();

// A pointer that one player places (moves and left clicks), so that a right click can cancel
// where it rests, wherever other players have clicked since.
class Pointer {
  public:
    void point(s32 x, s32 y);
    void click(s32 x, s32 y);
    // The right button where the pointer rests.
    void cancel() const;

  private:
    s32 x_ = 320, y_ = 240;
};

} // namespace hands
