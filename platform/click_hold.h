// When a button's release reaches the game. The game takes a click by polling the button bits in
// its loop, so a press and its release handed to the window procedure together (a click shorter
// than one pass of the loop, a touchpad's tap) would be over before the game looked. The rule
// both backends follow:
//
// - A press, a pointer move or a key goes to the window procedure as it arrives.
// - A release goes as it arrives once the game has seen its press: it finished a read of the
//   button bits after the press, or took the press (cleared the button's bit, or cleared the
//   click kind while that press was the last one). Otherwise the release waits, and whatever
//   input arrives after it waits behind it, in order.
// - What waits goes when the game, having seen the press, starts a read of the button bits, the
//   click kind or the clock (where its passes begin and wait), never at a read of the pointer or
//   a key: so the rest of the pass that saw the press (its pointer read, say) still sees the input
//   as it was at the press, and the next pass sees the release.
// - A game that does not look at the buttons (it is busy elsewhere, its screen waits for a key)
//   gets what waits CLICK_HOLD_LIMIT_MS after the press.
//
// `Input` is the backend's input event, with `u32 button_bit() const` (1 left, 2 right, 0 for
// anything but a button going down or up) and `bool press() const`.
#pragma once
#include "engine/types.h"

#include <deque>

constexpr u32 CLICK_HOLD_LIMIT_MS = 250;

// What the rule looks at: the button changes (presses and releases) that the game's last
// finished read of the button bits reflected (see `ClickHold::changes`), and the button bits and
// the click kind as they are now.
struct ButtonWords {
    u64 seen = 0;
    u32 buttons = 0, click = 0;
};

template <class Input> class ClickHold {
  public:
    // Input arrived at `now_ms`: it goes to `deliver` at once, or waits.
    template <class Deliver>
    void arrive(const Input& in, const ButtonWords& words, u32 now_ms, Deliver&& deliver) {
        const u32 bit = in.button_bit();
        const bool waits = !queue_.empty() ||
                           (bit != 0 && !in.press() && !release_may_pass(bit, words, now_ms, true));
        if (waits)
            queue_.push_back(in);
        else
            hand(in, now_ms, deliver);
    }
    // Lets waiting input go, in order, up to a release that still waits. At the start of a read
    // of the button bits, the click kind or the clock (`at_read`) a release goes when the game has
    // seen its press; otherwise only once the limit has passed. `words` is called for the words as
    // they are at each release (what goes before it may change them).
    template <class Words, class Deliver>
    void pass(bool at_read, Words&& words, u32 now_ms, Deliver&& deliver) {
        while (!queue_.empty()) {
            const Input in = queue_.front();
            const u32 bit = in.button_bit();
            if (bit != 0 && !in.press() && !release_may_pass(bit, words(), now_ms, at_read)) break;
            queue_.pop_front();
            hand(in, now_ms, deliver);
        }
    }
    // Whether what waits would start to go at a read of the button bits, the click kind or the
    // clock now.
    bool may_go_at_read(const ButtonWords& words, u32 now_ms) const {
        return !queue_.empty() &&
               release_may_pass(queue_.front().button_bit(), words, now_ms, true);
    }
    // Whether a release of `bit` may go now; `at_read`: the game is at the start of a read of the
    // button bits, the click kind or the clock, or the release has just arrived (false: only the
    // limit lets it go).
    bool release_may_pass(u32 bit, const ButtonWords& words, u32 now_ms, bool at_read) const {
        const s32 b = bit == 1 ? 0 : 1;
        if (now_ms - press_ms_[b] >= CLICK_HOLD_LIMIT_MS) return true;
        if (!at_read) return false;
        if (words.seen >= pressed_at_[b]) return true;
        if ((words.buttons & bit) == 0) return true;
        return words.click == 0 && last_press_bit_ == bit;
    }
    size_t waiting() const { return queue_.size(); } // input that waits
    // The button changes handed to the window procedure so far: a read of the button bits that
    // starts after the window procedure has handled change n reflects n.
    u64 changes() const { return changes_; }

  private:
    template <class Deliver> void hand(const Input& in, u32 now_ms, Deliver& deliver) {
        deliver(in);
        const u32 bit = in.button_bit();
        if (bit == 0) return;
        ++changes_;
        if (!in.press()) return;
        const s32 b = bit == 1 ? 0 : 1;
        pressed_at_[b] = changes_;
        press_ms_[b] = now_ms;
        last_press_bit_ = bit;
    }

    std::deque<Input> queue_;
    u64 changes_ = 0;
    u64 pressed_at_[2] = {};
    u32 press_ms_[2] = {};
    u32 last_press_bit_ = 0;
};
