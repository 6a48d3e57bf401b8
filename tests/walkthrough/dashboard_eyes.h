// The hub player's eyes (`HubEyes`, for tests/walkthrough/dashboard.h): what the player sees, taken
// read-only from the transcript (images drawn, texts printed, waits for a click, the hub's choices,
// log lines) one presented frame at a time, plus the player figure's place and the camera for a
// click on the figure on a map.
#pragma once
#include "engine/transcript.h"
#include "engine/types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace walkthrough {

struct SeenDraw {
    s32 image, x, y;
};
struct SeenPrint {
    s32 text; // text id; -1 for a printed number
    s32 value;
    s32 x, y;
};

// Everything drawn and printed between two presents.
struct SeenFrame {
    std::vector<SeenDraw> draws;
    std::vector<SeenPrint> prints;

    const SeenDraw* drawn(s32 image) const;
    // Any picture drawn with its corner at (x, y), or null.
    const SeenDraw* drawn_at(s32 x, s32 y) const;
    // The last print of `text`, or null.
    const SeenPrint* printed(s32 text) const;
};

constexpr s32 BAR_BUTTONS = 8;

// The bar of menu buttons a dashboard frame shows: the top bar (level 0), a submenu (level 1..7)
// or the place bar of a place set; the buttons drawn (usable) and where.
struct SeenBar {
    bool place = false;
    s32 level = 0; // the menu level, or the place set of a place bar
    bool shown[BAR_BUTTONS] = {};
    s32 x[BAR_BUTTONS] = {}, y[BAR_BUTTONS] = {};
    bool top() const { return !place && level == 0; }
    std::string describe() const;
};

class HubEyes {
  public:
    // Every transcript entry, in order.
    void see(const TranscriptEntry& e);
    // A frame was presented: what was drawn since the last present becomes `frame()`.
    void presented();

    const SeenFrame& frame() const { return frame_; }
    // The bar of the last frame that drew one, when the last frame drew it.
    std::optional<SeenBar> bar() const;
    // The date the last frame printed on the dashboard ("" when none): year, month and the part
    // of the month, as the texts and digits printed.
    std::string date() const;

    // A wait for a click the game has announced and no click has ended yet.
    bool waiting() const { return waiting_; }
    void wait_answered() { waiting_ = false; }
    // The hub's choice waiting for a row (texts of rows 0..3, 0 or below: no option).
    const std::optional<TranscriptEntry>& choice() const { return choice_; }
    void choice_answered() { choice_.reset(); }
    // Log lines seen (their text ids), oldest first.
    const std::vector<s32>& log() const { return log_; }
    // Map changes seen.
    s32 map_changes() const { return map_changes_; }

    // The player figure's place on the screen (its feet), from its map place and the camera.
    static std::pair<s32, s32> player_on_screen();

  private:
    SeenFrame building_, frame_;
    bool waiting_ = false;
    size_t wait_draws_ = 0, wait_prints_ = 0; // what the frame drew before the wait began
    std::optional<TranscriptEntry> choice_;
    std::vector<s32> log_;
    s32 map_changes_ = 0;
};

} // namespace walkthrough
