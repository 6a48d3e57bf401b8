// When the buttons' changes reach the game. The game takes a click by polling the button bits in
// its loop, so a press and its release handed to the window procedure together (a click shorter
// than one pass of the loop, a touchpad's tap) would be over before the game looked. The rule
// both backends follow:
//
// - A press or a release of a button goes to the window procedure as it arrives, except that a
//   release waits until the game has seen its press: it finished a read of the button bits after
//   the press, or took the press (cleared the button's bit, or cleared the click kind while that
//   press was the last one). The button changes that arrive behind a waiting release wait behind
//   it, in order.
// - What waits goes when the game, having seen the press, starts a read of the button bits, the
//   click kind or the clock (where its passes begin and wait), never at a read of the pointer or
//   a key: so the rest of the pass that saw the press still sees the buttons as they were at the
//   press, and the next pass sees the release. A game that does not look at the buttons (it is
//   busy elsewhere, its screen waits for a key) gets what waits CLICK_HOLD_LIMIT_MS after the
//   press.
// - A key never waits: the key word is an event the game takes when it looks, as the click kind
//   is.
// - A pointer move never waits to be seen: the cursor is drawn where the pointer is at once
//   (`follow`). While a button change waits, the move's position reaches the pointer words in
//   its place among the button changes, so the game's pointer read agrees with the buttons it
//   read: the pass that takes a click finds the pointer where the click was made, the next pass
//   finds it where it went. Only the last of the moves between two button changes matters.
// - The game's reading of one pass: a press of a button that arrives while the release of the
//   button's previous press waits, before the game has seen or taken that press, makes one click
//   with it: the release is dropped and the new press goes in its place (the last press sets the
//   click kind and the click position, as in the window procedure). Two clicks the game would
//   see within one pass are taken as one.
// - A clear of the button bits or the click kind by the game (a screen about to wait for a click)
//   drops every press that waits and the release that belongs to it: a click made before the
//   clear is not taken after it. A press that waits without its release (the button is still
//   down) loses its click only: it stays, as the button held without a click, since what is
//   down now is no click made before the clear (the field walks while the right button is
//   held, whenever it went down). A release whose press the game already has stays, and goes at
//   the next read, as the clear took its press.
// - A button whose release waits is shown held only to let the game take its click: a reader
//   that takes the bit as the button being held down (the field's walk) leaves out `let_go()`.
//
// `Input` is the backend's input event, with `u32 button_bit() const` (1 left, 2 right, 0 for
// anything but a button going down or up), `bool press() const`, `bool move() const` (a
// pointer move) and `Input without_click() const` (a press made the button going down without a
// click: WM_BUTTON_HELD).
#pragma once
#include "platform/types.h"

#include <algorithm>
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
    // Input arrived at `now_ms`: it goes to `deliver` at once, or waits; a pointer move that
    // waits goes to `follow` at once (the cursor only).
    template <class Deliver, class Follow>
    void arrive(const Input& in, const ButtonWords& words, u32 now_ms, Deliver&& deliver,
                Follow&& follow) {
        // What the limit has let go by now goes first.
        pass(
            false, [&words] { return words; }, now_ms, deliver);
        const u32 bit = in.button_bit();
        if (bit == 0 && !in.move()) {
            deliver(in);
            return;
        }
        if (in.move()) {
            if (queue_.empty()) {
                deliver(in);
                return;
            }
            follow(in);
            if (queue_.back().move())
                queue_.back() = in;
            else
                queue_.push_back(in);
            return;
        }
        if (in.press() && one_click_with_waiting(bit, words)) {
            // The waiting release is gone: what it held back may go.
            pass(
                false, [&words] { return words; }, now_ms, deliver);
        }
        const bool waits =
            !queue_.empty() || (!in.press() && !release_may_pass(bit, words, now_ms, true));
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
    // The game cleared the button bits or the click kind: every press that waits goes, with the
    // release that belongs to it; a press whose release has not come stays without its click.
    // Delivers nothing (the caller may be the game's thread): what the dropped input held back
    // goes at the next `pass`.
    void clear() {
        u32 dropping = 0; // buttons whose waiting press was dropped
        std::deque<Input> kept;
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            const Input& in = *it;
            const u32 bit = in.button_bit();
            if (bit != 0 && in.press()) {
                const bool released = std::any_of(it + 1, queue_.end(), [bit](const Input& later) {
                    return later.button_bit() == bit && !later.press();
                });
                if (released)
                    dropping |= bit;
                else
                    kept.push_back(in.without_click());
                continue;
            }
            if (bit != 0 && (dropping & bit) != 0) {
                dropping &= ~bit;
                continue;
            }
            if (in.move() && !kept.empty() && kept.back().move())
                kept.back() = in;
            else
                kept.push_back(in);
        }
        queue_.swap(kept);
    }
    // Whether what waits would start to go at a read of the button bits, the click kind or the
    // clock now.
    bool may_go_at_read(const ButtonWords& words, u32 now_ms) const {
        if (queue_.empty()) return false;
        const Input& front = queue_.front();
        if (front.button_bit() == 0 || front.press()) return true;
        return release_may_pass(front.button_bit(), words, now_ms, true);
    }
    // Whether a release of `bit` may go now; `at_read`: the game is at the start of a read of the
    // button bits, the click kind or the clock, or the release has just arrived (false: only the
    // limit lets it go).
    bool release_may_pass(u32 bit, const ButtonWords& words, u32 now_ms, bool at_read) const {
        if (now_ms - press_ms_[index(bit)] >= CLICK_HOLD_LIMIT_MS) return true;
        return at_read && press_taken(bit, words);
    }
    // The buttons the window procedure shows held only because their release waits.
    u32 let_go() const {
        u32 bits = 0, decided = 0;
        for (const Input& in : queue_) {
            const u32 bit = in.button_bit();
            if (bit == 0 || (decided & bit) != 0) continue;
            decided |= bit;
            if (!in.press()) bits |= bit;
        }
        return bits;
    }
    size_t waiting() const { return queue_.size(); } // input that waits
    // The button changes handed to the window procedure so far: a read of the button bits that
    // starts after the window procedure has handled change n reflects n.
    u64 changes() const { return changes_; }

  private:
    static s32 index(u32 bit) { return bit == 1 ? 0 : 1; }
    // Whether the game has seen or taken the last press of `bit` handed over.
    bool press_taken(u32 bit, const ButtonWords& words) const {
        if (words.seen >= pressed_at_[index(bit)]) return true;
        if ((words.buttons & bit) == 0) return true;
        return words.click == 0 && last_press_bit_ == bit;
    }
    // A press of `bit` arrives: when the last button change that waits is a release of `bit` whose
    // press the game has neither seen nor taken (or whose press waits too), the two clicks are
    // one: that release is dropped. Returns whether it was.
    bool one_click_with_waiting(u32 bit, const ButtonWords& words) {
        auto last = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it)
            if (it->button_bit() != 0) last = it;
        if (last == queue_.end() || last->button_bit() != bit || last->press()) return false;
        bool press_waits = false;
        for (auto it = queue_.begin(); it != last; ++it)
            if (it->button_bit() == bit && it->press()) press_waits = true;
        if (!press_waits && press_taken(bit, words)) return false;
        queue_.erase(last);
        return true;
    }
    template <class Deliver> void hand(const Input& in, u32 now_ms, Deliver& deliver) {
        deliver(in);
        const u32 bit = in.button_bit();
        if (bit == 0) return;
        ++changes_;
        if (!in.press()) return;
        pressed_at_[index(bit)] = changes_;
        press_ms_[index(bit)] = now_ms;
        last_press_bit_ = bit;
    }

    std::deque<Input> queue_;
    u64 changes_ = 0;
    u64 pressed_at_[2] = {};
    u32 press_ms_[2] = {};
    u32 last_press_bit_ = 0;
};
