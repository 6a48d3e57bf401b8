// What the window last showed. The visible surface holds the frame with the software cursor drawn
// into it, so one comparison of the surface covers both: a present or a cursor move that leaves
// every pixel as the window shows it already need not be scaled and pushed to the window again.
// Screens that wait for the player present the same frame over and over; skipping those leaves
// the comparison (a fraction of the scaling and upload) as their only cost.
#pragma once
#include "platform/types.h"

#include <cstring>
#include <memory>

class ShownFrame {
  public:
    static constexpr size_t PIXELS = 640 * 480;

    // Whether `frame` (640 x 480 pixels) must go to the window; when it must, it is taken as
    // the frame the window shows from now on.
    bool take(const u16* frame) {
        if (!kept_) kept_ = std::make_unique<u16[]>(PIXELS);
        if (valid_ && std::memcmp(kept_.get(), frame, PIXELS * sizeof(u16)) == 0) return false;
        std::memcpy(kept_.get(), frame, PIXELS * sizeof(u16));
        valid_ = true;
        return true;
    }
    // The window needs the next frame whatever it holds (it was exposed, its size or mode
    // changed, it was never shown).
    void forget() { valid_ = false; }

  private:
    std::unique_ptr<u16[]> kept_;
    bool valid_ = false;
};
