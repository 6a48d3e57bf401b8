// The test harness's starts leave nothing of an earlier test behind: the run of the whole suite in
// one shuffled process leans on it.
#include "app/fresh_state.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/math.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/transcript.h"
#include "game/game_start.h"
#include "game/launch.h"
#include "game/state.h"
#include "platform/harness.h"
#include "tests/support/fakes.h"
#include "tests/support/world_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

void stray_meal_screen() {}

struct Words {
    s32 text_scrambled, kanji_spacing, kanji_line_chars, text_reveal_limit, menu_highlight_colour;
    s32 cursor_slot, cursor_built_image, cursor_sent_slot;
    s32 first_draw;
    bool operator==(const Words&) const = default;
    friend void PrintTo(const Words& w, std::ostream* os) {
        *os << "text_scrambled " << w.text_scrambled << ", kanji_spacing " << w.kanji_spacing
            << ", kanji_line_chars " << w.kanji_line_chars << ", text_reveal_limit "
            << w.text_reveal_limit << ", menu_highlight_colour " << w.menu_highlight_colour
            << ", cursor_slot " << w.cursor_slot << ", cursor_built_image " << w.cursor_built_image
            << ", cursor_sent_slot " << w.cursor_sent_slot << ", first draw " << w.first_draw;
    }
};
// The words now, and the first number the generator would draw (the generator itself is left as
// it was).
Words words_now() {
    const u32 state = rt_rand_state;
    const s32 counter = rand_counter;
    const s32 draw = rand_below(1 << 30);
    rt_rand_state = state;
    rand_counter = counter;
    return {text_scrambled,     kanji_spacing,         kanji_line_chars,
            text_reveal_limit,  menu_highlight_colour, cursor_slot,
            cursor_built_image, cursor_sent_slot,      draw};
}

// The words as this process held them before any test ran: a new program's.
const Words process_start_words = words_now();

// What a test may leave behind: every saved record dirty, transcript draws on, a number drawn,
// the text words and a menu colour changed, a launch entry replaced.
void leave_traces() {
    for (const StateBlock& s : state_blocks) std::memset(s.data, 0x5A, s.size);
    transcript_draws = true;
    text_scrambled = 0;
    kanji_spacing = 7;
    kanji_line_chars = 9;
    text_reveal_limit = 3;
    menu_highlight_colour = 1;
    cursor_slot = 5;
    cursor_built_image = 77;
    cursor_sent_slot = 6;
    rand_below(100);
    fake_launch<stray_meal_screen>(SCREEN_MEAL);
}

} // namespace

TEST(HarnessReset, EveryStartClearsWhatAnEarlierTestLeft) {
    HarnessTempDir dir;
    ArcBuilder b;
    arc_put_placeholder_content(b);
    world_start(b);
    const Words start_words = words_now();
    for (bool world : {false, true}) {
        SCOPED_TRACE(world ? "world_start" : "engine_start");
        leave_traces();
        if (world)
            world_start(b);
        else
            engine_start(b);
        for (const StateBlock& s : state_blocks) {
            const u8* bytes = static_cast<const u8*>(s.data);
            EXPECT_TRUE(std::all_of(bytes, bytes + s.size, [](u8 x) { return x == 0; })) << s.name;
        }
        EXPECT_FALSE(transcript_draws);
        EXPECT_EQ(words_now(), start_words);
        EXPECT_STREQ(launch_owner(SCREEN_MEAL), "game");
    }
    world_stop();
}

// The state the program's start sets is the one a new process holds: a start value changed in one
// place and not the other fails here, and the tests' harness starts from the same function.
TEST(HarnessReset, FreshStateIsWhatANewProcessHolds) {
    leave_traces();
    program_fresh_state();
    EXPECT_EQ(words_now(), process_start_words);
    for (const StateBlock& s : state_blocks) {
        const u8* bytes = static_cast<const u8*>(s.data);
        EXPECT_TRUE(std::all_of(bytes, bytes + s.size, [](u8 x) { return x == 0; })) << s.name;
    }
    EXPECT_FALSE(transcript_draws);
    fakes_restore();
}
