// The shell on the headless platform: the input words as the window procedure writes them, the
// command line, cursor selection, the canvas's cursor, and the whole start-up and shutdown.
#include "engine/canvas.h"
#include "engine/gisk.h"
#include "engine/kanji.h"
#include "engine/math.h"
#include "engine/ring.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "game/game_start.h"
#include "platform/harness.h"
#include "platform/poll_pace.h"
#include "tests/support/fakes.h"
#include "tools/arcbuild.h"
#include "tools/glyph_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_reset();
        shell_shutdown();
        cursor_slot = 0;
        cursor_shown = 0;
        exit_code = 0;
        game_thread_started = 0;
    }
    void TearDown() override { shell_shutdown(); }
};

TEST_F(ShellTest, InputWordsFollowTheWindowProcedure) {
    harness_move(100, 200, gated());
    harness_button_down(1, gated());
    harness_move(300, 40, at_time(0));
    harness_button_down(2, at_time(0));
    EXPECT_EQ(u32(mouse_buttons), 3u); // the game's read: a release may follow at once
    EXPECT_EQ(click_kind.peek(), 2u);
    EXPECT_EQ(click_x.peek(), 300);
    EXPECT_EQ(click_y.peek(), 40);

    // A button-up clears only its own bit and leaves the click as it was.
    harness_button_up(1, at_time(0));
    harness_pump();
    EXPECT_EQ(mouse_buttons.peek(), 2u);
    EXPECT_EQ(click_kind.peek(), 2u);
    EXPECT_EQ(click_x.peek(), 300);
    harness_button_up(2, at_time(0));
    harness_pump();
    EXPECT_EQ(mouse_buttons.peek(), 0u);
    EXPECT_EQ(click_kind.peek(), 2u);

    // Any key, meaningful or not, sets its virtual-key code.
    harness_key(0x10, at_time(0)); // Shift
    harness_pump();
    EXPECT_EQ(key_code.peek(), 0x10u);
    harness_key(0x70, at_time(0)); // F1
    harness_pump();
    EXPECT_EQ(key_code.peek(), 0x70u);
}

TEST_F(ShellTest, PointerPositionsAreClampedToTheScreen) {
    harness_move(700, -5, at_time(0));
    harness_pump();
    EXPECT_EQ(pointer_x.peek(), 639);
    EXPECT_EQ(pointer_y.peek(), 0);
    harness_move(-1, 9999, at_time(0));
    harness_pump();
    EXPECT_EQ(pointer_x.peek(), 0);
    EXPECT_EQ(pointer_y.peek(), 479);
}

TEST_F(ShellTest, GatedInputWaitsUntilTheGameConsumesThePreviousEvent) {
    harness_key(0x41);
    harness_key(0x42);
    EXPECT_EQ(key_code, 0x41u); // the read itself delivers the first key
    EXPECT_EQ(key_code, 0x41u); // not consumed: the second waits
    EXPECT_EQ(harness_pending_input(), 1u);
    key_code = 0;
    EXPECT_EQ(key_code, 0x42u);

    // A click holds its button until the game has seen and consumed the press.
    harness_click(10, 20);
    key_code = 0;
    EXPECT_EQ(mouse_buttons, 1u);
    EXPECT_EQ(mouse_buttons, 1u);
    click_kind = 0;
    EXPECT_EQ(mouse_buttons, 0u);
    EXPECT_EQ(click_x.peek(), 10);
    EXPECT_EQ(click_y.peek(), 20);
}

TEST_F(ShellTest, APressDeliveredByAClockReadIsSeenBeforeItsRelease) {
    // The press arrives during a tick read (as inside a present), a frame is presented, and
    // only then does the game read the buttons: it must still find the press.
    harness_click(30, 40);
    plat_ticks();
    EXPECT_EQ(mouse_buttons.peek(), 1u);
    plat_screen_presented();
    EXPECT_EQ(mouse_buttons, 1u);
    EXPECT_EQ(mouse_buttons, 0u); // seen and a frame presented since: released
}

TEST_F(ShellTest, TimedInputArrivesWithTheVirtualClock) {
    harness_key(0x20, at_time(50));
    while (key_code == 0) plat_ticks();
    EXPECT_EQ(harness_elapsed_ms(), 50u);

    HarnessConfig tight;
    tight.budget_ms = 100;
    harness_reset(tight);
    EXPECT_THROW(
        {
            while (key_code == 0) plat_ticks();
        },
        HarnessBudgetExceeded);
}

TEST(PollPace, IdlePollsNapEverySixtyFourthAndNewInputOrARequestStartsAgain) {
    // Each case: the polls in order ('.' finds nothing new, 'n' finds new input, 'r' stands for
    // a request to the window thread before the next poll) and the polls (counted from 1,
    // requests not counted) after which the caller naps.
    struct Case {
        std::string polls;
        std::vector<size_t> naps;
    };
    const std::string idle63(63, '.');
    const Case cases[] = {
        {idle63 + "." + idle63 + ".", {64, 128}},
        {idle63 + "n" + idle63 + ".", {128}},
        {idle63 + "r" + idle63 + ".", {127}},
        {"n" + idle63, {}}, // the first poll's new input counts from there
    };
    for (const Case& c : cases) {
        PollPace pace;
        u64 generation = 0;
        size_t count = 0;
        std::vector<size_t> naps;
        for (const char e : c.polls) {
            if (e == 'r') {
                pace.busy();
                continue;
            }
            if (e == 'n') ++generation;
            ++count;
            if (pace.poll(generation)) naps.push_back(count);
        }
        EXPECT_EQ(naps, c.naps) << c.polls.size();
    }
}

TEST_F(ShellTest, TheTickCounterWraps) {
    HarnessConfig c;
    c.clock_start = 0xFFFFFFF0u;
    harness_reset(c);
    u32 start = plat_ticks();
    u32 now = start;
    for (int i = 0; i < 40; ++i) now = plat_ticks();
    EXPECT_LT(now, start);
    EXPECT_EQ(u32(now - start), 40u);
}

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

TEST_F(ShellTest, CommandLineSplitsIntoUpperCaseWords) {
    const SplitCase cases[] = {
        {"", {}},         {"  ab  xy", {"", "", "AB", "", "XY"}},
        {"one", {"ONE"}}, {"a1-b \xA4\xA4z", {"A1-B", "\xA4\xA4Z"}},
        {"x ", {"X"}},
    };
    for (const SplitCase& c : cases) {
        cmdline_split(c.line);
        ASSERT_EQ(cmdline_word_count, s32(c.words.size())) << '"' << c.line << '"';
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(std::string(cmdline_words[i]), c.words[i]) << '"' << c.line << '"';
    }
}

TEST_F(ShellTest, CommandLineDropsWhatDoesNotFit) {
    std::string line;
    for (int i = 0; i < 20; ++i) line += "w ";
    line += std::string(100, 'q');
    cmdline_split(line.c_str());
    EXPECT_EQ(cmdline_word_count, 16);
    cmdline_split(std::string(100, 'q').c_str());
    EXPECT_EQ(cmdline_word_count, 1);
    EXPECT_EQ(std::strlen(cmdline_words[0]), 79u);
}

// "--window" in any case, as a word of its own among the first sixteen, asks for a window.
TEST_F(ShellTest, TheCommandLineAsksForAWindowByAWordOfItsOwn) {
    std::string seventeenth;
    for (int i = 0; i < 16; ++i) seventeenth += "w ";
    seventeenth += "--window";
    const std::pair<std::string, bool> cases[] = {
        {"--window", true},    {"x --Window y", true}, {"", false},
        {"--windowed", false}, {"-window", false},     {seventeenth, false},
    };
    for (const auto& [line, windowed] : cases) {
        cmdline_split(line.c_str());
        EXPECT_EQ(shell_asked_for_window(), windowed) << '"' << line << '"';
    }
}

TEST_F(ShellTest, CursorSlotsAreChecked) {
    shell_select_cursor(31);
    EXPECT_EQ(cursor_slot, 31);
    EXPECT_EQ(harness_fatal_message([] { shell_select_cursor(32); }), "shell:oscn(32)");
    EXPECT_EQ(cursor_slot, 31);
}

TEST_F(ShellTest, CursorIsClippedSavedAndRestored) {
    ASSERT_TRUE(plat_window_open("t"));
    canvas_init();
    for (int i = 0; i < 32 * 32; ++i) cursor_scratch[i] = u16(0x1000 + i);
    cursor_scratch[0] = 0; // transparent pixel
    canvas_cursor_define(3, 5, 5);
    std::memset(back_buffer, 0x11, size_t(SCREEN_PIXELS) * 2);
    canvas_present(0, 0, 3); // cursor hidden: the frame only
    const u16* screen = harness_screen();
    EXPECT_EQ(screen[0], 0x1111);

    canvas_cursor_show(1);
    canvas_cursor_draw(1, 0, 0, 3);
    // Only the lower-right 27 x 27 pixels of the shape land, at 0,0.
    EXPECT_EQ(screen[0], u16(0x1000 + 5 * 32 + 5));
    EXPECT_EQ(screen[26 * 640 + 26], u16(0x1000 + 31 * 32 + 31));
    EXPECT_EQ(screen[27], 0x1111);
    EXPECT_EQ(screen[27 * 640], 0x1111);

    // Moving restores what was under it; the transparent pixel keeps the screen.
    canvas_cursor_draw(1, 100, 100, 3);
    EXPECT_EQ(screen[0], 0x1111);
    EXPECT_EQ(screen[95 * 640 + 95], 0x1111);
    EXPECT_EQ(screen[95 * 640 + 96], u16(0x1001));

    // At the bottom-right corner with hotspot (0, 0) a single pixel shows.
    canvas_cursor_define(4, 0, 0);
    canvas_cursor_draw(1, 639, 479, 4);
    EXPECT_EQ(screen[479 * 640 + 639], 0x1111); // pixel 0 of the shape is transparent
    cursor_scratch[0] = 0x7777;
    canvas_cursor_define(4, 0, 0);
    canvas_cursor_draw(1, 639, 479, 4);
    EXPECT_EQ(screen[479 * 640 + 639], 0x7777);
    EXPECT_EQ(screen[95 * 640 + 96], 0x1111);

    canvas_cursor_show(0);
    EXPECT_EQ(screen[479 * 640 + 639], 0x1111);

    // A cursor wholly off the right or bottom edge draws nothing.
    canvas_cursor_show(1);
    canvas_cursor_draw(1, 700, 10, 4);
    canvas_cursor_draw(1, 10, 500, 4);
    EXPECT_EQ(screen[10 * 640 + 639], 0x1111);
    EXPECT_EQ(screen[479 * 640 + 10], 0x1111);
    canvas_cursor_show(0);

    canvas_cursor_define(5, 40, -3);
    EXPECT_EQ(cursor_hot_x[5], 31);
    EXPECT_EQ(cursor_hot_y[5], 0);
    EXPECT_EQ(harness_fatal_message([] { canvas_cursor_define(32, 0, 0); }), "canvas:cccts or(32)");
}

// A start-up begins with the cursors of a program's start (hidden, transparent), not with what an
// earlier start in the same process defined and showed: a later test's frame has no cursor in it.
TEST_F(ShellTest, AStartUpForgetsTheCursorsOfAnEarlierOne) {
    ASSERT_TRUE(plat_window_open("t"));
    canvas_init();
    for (int i = 0; i < 32 * 32; ++i) cursor_scratch[i] = 0x7C00;
    canvas_cursor_define(3, 0, 0);
    canvas_cursor_show(1);
    std::memset(back_buffer, 0x11, size_t(SCREEN_PIXELS) * 2);
    canvas_present(100, 100, 3);
    const u16* screen = harness_screen();
    ASSERT_EQ(screen[110 * 640 + 110], 0x7C00);

    canvas_init();
    EXPECT_EQ(cursor_shown, 0);
    canvas_present(100, 100, 3);
    EXPECT_EQ(screen[110 * 640 + 110], 0x1111);
    canvas_cursor_show(1);
    canvas_present(100, 100, 3);
    EXPECT_EQ(screen[110 * 640 + 110], 0x1111) << "the earlier start's shape is gone";
}

TEST_F(ShellTest, DisplayResultCodesHaveDescriptions) {
    EXPECT_STREQ(canvas_error_name(0), "No error.");
    EXPECT_STREQ(canvas_error_name(0x88760000u + 120),
                 "DirectDraw does not support the requested mode.");
    EXPECT_STREQ(canvas_error_name(0x88760000u + 380), canvas_error_name(0x8007000Eu));
    EXPECT_STREQ(canvas_error_name(0x88760000u + 575), "Display error 0x8876023F.");
    EXPECT_STREQ(canvas_error_name(0x88760000u + 593), "Unrecognized error value.");
    EXPECT_STREQ(canvas_error_name(12345), "Unrecognized error value.");
}

TEST_F(ShellTest, ReactivationShowsThePresentedFrameNotTheBackBuffer) {
    ASSERT_TRUE(plat_window_open("t"));
    canvas_init();
    std::memset(back_buffer, 0x22, size_t(SCREEN_PIXELS) * 2);
    canvas_present(0, 0, 0);
    std::memset(back_buffer, 0x33, size_t(SCREEN_PIXELS) * 2); // a frame being drawn
    u64 before = harness_presents();
    game_thread_started = 1;
    shell_wndproc(WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(harness_presents(), before + 1);
    EXPECT_EQ(harness_screen()[1000], 0x2222);
    shell_wndproc(WM_ACTIVATEAPP, 0, 0); // deactivation does nothing
    EXPECT_EQ(harness_presents(), before + 1);
}

// A harness reset starts the input afresh in the window procedure too: a cursor drawn ahead of the
// pointer words before it is not where the next present draws the cursor.
TEST_F(ShellTest, AHarnessResetSendsTheCursorBackWithThePointerWords) {
    ASSERT_TRUE(plat_window_open("t"));
    canvas_init();
    for (int i = 0; i < 32 * 32; ++i) cursor_scratch[i] = 0x7C00;
    canvas_cursor_define(0, 0, 0);
    canvas_cursor_show(1);
    std::memset(back_buffer, 0x11, size_t(SCREEN_PIXELS) * 2);
    const u16* screen = harness_screen();
    shell_wndproc(WM_MOUSEMOVE, 0, 10 | (10u << 16));
    shell_wndproc(WM_CURSOR_AHEAD, 0, 300 | (200u << 16));
    shell_wndproc(WM_USER, 0, 0);
    ASSERT_EQ(screen[205 * 640 + 305], 0x7C00);

    harness_reset();
    ASSERT_TRUE(plat_window_open("t"));
    EXPECT_EQ(pointer_x.peek(), 0);
    shell_wndproc(WM_USER, 0, 0);
    EXPECT_EQ(screen[5 * 640 + 5], 0x7C00);
    EXPECT_EQ(screen[205 * 640 + 305], 0x1111);
}

// A whole run of the program headless: start-up on the "window thread", the game thread, the
// close and the shutdown.
class StartupTest : public ShellTest {
  protected:
    static HarnessConfig small() {
        HarnessConfig c;
        c.physical_memory = 16ull << 20; // the smallest pool keeps the runs quick
        return c;
    }
    void SetUp() override {
        ShellTest::SetUp();
        harness_reset(small());
    }
    // The placeholder content, one glyph of the font (in every style: the start looks for the
    // font) and the given text table.
    static ArcBuilder start_content(const std::vector<u8>& text_table_entry) {
        ArcBuilder b;
        arc_put_placeholder_content(b);
        glyph_put_placeholder_glyphs(b, {GLYPH});
        b.put(ARC_TEXT_TABLE, text_table_entry);
        return b;
    }
    void write_archive(const std::vector<u8>& text_table_entry) {
        arc_write_chained(start_content(text_table_entry), "VERORIRE");
    }
    static constexpr s32 GLYPH = 1234;
    HarnessTempDir dir;
};

TEST_F(StartupTest, FirstFrameIsBlackAndTheTextTableIsLoaded) {
    const std::vector<u8> table = {9, 0, 7, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0, 0};
    write_archive(table);
    HarnessConfig c;
    c.physical_memory = 64ull << 20;
    harness_reset(c);
    static s32 pool_while_running;
    fake_seam(game_start_seam, [] {
        pool_while_running = pool_size;
        placeholder_game_start();
    });
    std::vector<u16> first;
    harness_on_present([&](const u16* frame, u64 n) {
        if (n == 1) first.assign(frame, frame + SCREEN_PIXELS);
    });
    std::memset(back_buffer, 0xAB, size_t(SCREEN_PIXELS) * 2);
    harness_key(0x0D, at_present(1));
    harness_capture_present(1, "first.png");

    EXPECT_EQ(shell_winmain("hello world"), 0);

    ASSERT_EQ(first.size(), size_t(SCREEN_PIXELS));
    // Black everywhere but where the cursor stands (slot 0 at the pointer's 0,0).
    s32 lit = 0;
    for (s32 i = 0; i < SCREEN_PIXELS; ++i) lit += first[size_t(i)] != 0;
    EXPECT_LE(lit, 32 * 32);
    EXPECT_NE(first[0], 0); // the tip of cursor 0 (image 32) at the pointer
    std::ifstream png("first.png", std::ios::binary);
    std::string head(8, '\0');
    png.read(head.data(), 8);
    EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
    if (const char* keep = std::getenv("MORVANTA_KEEP_FRAMES"))
        std::filesystem::copy_file("first.png", std::string(keep) + "/first.png",
                                   std::filesystem::copy_options::overwrite_existing);
    for (s32 y = 32; y < SCREEN_H; ++y) ASSERT_EQ(first[size_t(y * SCREEN_W + 100)], 0) << y;
    EXPECT_EQ(std::memcmp(text_table, table.data(), table.size()), 0);
    EXPECT_EQ(text_scrambled, 1);
    EXPECT_EQ(cmdline_word_count, 2);
    EXPECT_EQ(std::string(cmdline_words[1]), "WORLD");
    // The game quit through the close request: everything released, the window gone.
    EXPECT_EQ(harness_posted_messages(), std::vector<u32>{WM_CLOSE});
    EXPECT_TRUE(harness_window_destroyed());
    EXPECT_EQ(pool_base, nullptr);
    EXPECT_EQ(harness_exec_path(), "");
    EXPECT_EQ(pool_while_running, 48 << 20); // the tier of 64 MB of physical memory
}

TEST_F(StartupTest, ExitCode99StartsTheEndingProgram) {
    write_archive({0, 0, 0, 0});
    { std::ofstream("END.EXE") << "#!/bin/sh\n"; }
    chmod("END.EXE", 0755);
    fake_seam(game_start_seam, [] { exit_code = 99; });
    shell_winmain("");
    EXPECT_EQ(harness_exec_path(), "./END.EXE");

    // Any other exit code, or a missing program, just ends.
    harness_reset(small());
    fake_seam(game_start_seam, [] { exit_code = 98; });
    shell_winmain("");
    EXPECT_EQ(harness_exec_path(), "");
    harness_reset(small());
    std::remove("END.EXE");
    fake_seam(game_start_seam, [] { exit_code = 99; });
    shell_winmain("");
    EXPECT_EQ(harness_exec_path(), "");
}

TEST_F(StartupTest, StartupFailuresAreFatal) {
    // No archive at all.
    EXPECT_EQ(harness_fatal_message([] { shell_winmain(""); }), "gisk init");
    // No window: fatal before anything else is opened.
    HarnessConfig c = small();
    c.window_available = false;
    harness_reset(c);
    write_archive({0, 0, 0, 0});
    EXPECT_EQ(harness_fatal_message([] { shell_winmain(""); }), "shell:cwex");
    // A text table larger than its buffer.
    harness_reset(small());
    write_archive(std::vector<u8>(TEXT_TABLE_SIZE + 1, 1));
    EXPECT_EQ(harness_fatal_message([] { shell_winmain(""); }), "text: table(1048577) too large");
}

// An archive the start cannot read (an index with nothing in it, or without the text table or
// the font) ends before the game thread starts, and the sentence for the user names the archive
// and what is wrong with it: the screen is never left black and silent. A picture the start
// draws that the archive lacks (the pointer, the title's pictures and panel) draws nothing: the
// game starts, and one line on stderr names the missing entries.
TEST_F(StartupTest, AnArchiveIsRefusedOnlyWhenNothingCouldBeRead) {
    const ArcBuilder whole = start_content({0, 0, 0, 0});
    const std::string base = std::filesystem::absolute("base").string();
    arc_write_chained(whole, base);
    const std::string archive = std::filesystem::absolute(GISK_CHAINED_FILE).string();
    const s32 style2 = ARC_FONT_BASE + 2 * KANJI_GLYPHS;
    const s32 picture = ARC_IMAGE_BASE + 60114; // one of the title's eight
    const auto without = [](std::vector<s32> ids) {
        return [ids](ArcBuilder& b) {
            for (const s32 id : ids) b.put(u32(id), {});
        };
    };
    struct Case {
        const char* name;
        std::function<void(ArcBuilder&)> change; // of the whole archive's content
        std::optional<u8> index_fill;            // every byte of the index
        std::string message;
        std::string help; // a part of the sentence after the archive's path
        std::string said; // what stderr says after the archive's path, when the game starts
    };
    const Case cases[] = {
        {"whole", [](ArcBuilder&) {}, {}, "", "", ""},
        {"index zeroed", [](ArcBuilder&) {}, 0x00, "gisk empty", " has no entries", ""},
        {"index of 0xFF (every size negative)", [](ArcBuilder&) {}, 0xFF, "gisk empty",
         " has no entries", ""},
        {"no text table",
         without({ARC_TEXT_TABLE}),
         {},
         "gisk need 63",
         " lacks entry 63, the text table, which the game needs to start",
         ""},
        {"text table outside the file",
         [](ArcBuilder& b) { b.put_raw_entry(ARC_TEXT_TABLE, 0xFFFFFF00u, 16); },
         {},
         "gisk need 63",
         " lacks entry 63, the text table",
         ""},
        {"no glyph of style 2",
         without({style2 + GLYPH}),
         {},
         "gisk need " + std::to_string(style2),
         " has none of entries 27696 to 41511, the glyphs of font style 2",
         ""},
        {"no pointer",
         without({ARC_IMAGE_BASE + 32}),
         {},
         "",
         "",
         " lacks image 32, which the start draws with; it is drawn as nothing\n"},
        {"a title picture missing", without({picture}), {}, "", "", " lacks image 60114, which"},
        {"a title picture past the end of the file",
         [](ArcBuilder& b) { b.put_raw_entry(u32(picture), 0xFFFFFF00u, 100); },
         {},
         "",
         "",
         " lacks image 60114, which"},
        {"the pointer and two title pictures",
         without({ARC_IMAGE_BASE + 32, picture, picture + 1}),
         {},
         "",
         "",
         " lacks images 32, 60114-60115, which the start draws with; they are drawn as "
         "nothing\n"},
        {"no text table and no pictures",
         without({ARC_TEXT_TABLE, ARC_IMAGE_BASE + 32}),
         {},
         "gisk need 63",
         " lacks entry 63, the text table",
         ""},
    };
    fake_seam(start_needs_seam, title_archive_needs);
    static s32 game_starts;
    fake_seam(game_start_seam, [] { ++game_starts; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArcBuilder b = whole;
        c.change(b);
        if (!arc_write_chained_over(whole, base, b, GISK_CHAINED_FILE))
            arc_write_chained(b, GISK_CHAINED_FILE);
        if (c.index_fill) {
            const std::vector<u8> fill(ARC_INDEX_END - ARC_INDEX_OFFSET, *c.index_fill);
            arc_poke(GISK_CHAINED_FILE, ARC_INDEX_OFFSET, fill.data(), fill.size());
        }
        harness_reset(small());
        game_starts = 0;
        testing::internal::CaptureStderr();
        const std::string message = harness_fatal_message([] { shell_winmain(""); });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(message, c.message);
        if (c.message.empty()) {
            EXPECT_EQ(game_starts, 1);
            if (c.said.empty())
                EXPECT_EQ(said, "");
            else
                EXPECT_EQ(said.rfind("morvanta: the archive " + archive + c.said, 0), 0u) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.said.empty() ? 0 : 1) << said;
            continue;
        }
        EXPECT_EQ(said, "") << "a refused archive names no picture";
        EXPECT_EQ(game_starts, 0) << "the game thread started";
        EXPECT_EQ(harness_presents(), 0u) << "a frame was shown";
        const char* help = shell_fatal_help(message.c_str());
        if (help == nullptr) {
            ADD_FAILURE() << "no sentence for the user";
            continue;
        }
        EXPECT_EQ(std::string(help).rfind("The archive " + archive + c.help, 0), 0u) << help;
        EXPECT_NE(std::string(help).find("./play"), std::string::npos) << help;
    }
}

// Every fatal ending that a damaged archive brings says in words what is wrong with which entry
// of which archive, and what to do; a fault of the program's own (an id outside the index) has no
// such sentence.
TEST_F(StartupTest, AFatalEndingForADamagedArchiveSaysWhatIsWrongAndWhatToDo) {
    ArcBuilder b;
    b.put(ARC_SOUND_BASE + 7, std::vector<u8>(600, 1));
    b.put_raw_entry(ARC_SOUND_BASE + 8, 0xFFFFFF00u, 100);
    arc_write_chained(b, GISK_CHAINED_FILE);
    const std::string archive = std::filesystem::absolute(GISK_CHAINED_FILE).string();
    gisk_init();
    ASSERT_EQ(harness_fatal_message([] {
                  std::vector<u8> sound(100);
                  gisk_load_sound(8, sound.data());
              }),
              "gisk lf(sznm) " + std::to_string(ARC_SOUND_BASE + 8));
    struct Case {
        std::string message;
        std::string help; // null: none
    };
    const std::string again = " Copy the archive again, or remove it and start the game with "
                              "./play, which then makes a placeholder archive.";
    const Case cases[] = {
        {"gisk lf(sznm) 110600",
         "sound 8 (entry 110600) cannot be read: its data lies past the end of the file."},
        {"gisk lf(sznm) 524320",
         "image 32 (entry 524320) cannot be read: its data is not all in the file."},
        {"gisk gfs 27760",
         "its index gives glyph 64 of font style 2 (entry 27760) a negative size, or was cut "
         "short."},
        {"text: table(16843009) too large",
         "its text table (entry 63) is 16843009 bytes, more than the 1048576 the game can hold."},
        {"zone:map 12 size 100",
         "map 12 (entry 262156) is 100 bytes, which is no map the game can read."},
        {"zone:40 bad entry", "zone 40 (entry 131112) is no zone the game can read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const char* help = shell_fatal_help(c.message.c_str());
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(std::string(help), "The archive " + archive + " is damaged: " + c.help + again);
    }
    EXPECT_EQ(shell_fatal_help("gisk gfs -1"), nullptr);
    EXPECT_EQ(shell_fatal_help("gisk lf 1048576"), nullptr);
}

TEST_F(StartupTest, GameThreadIsSeededFromTheClock) {
    write_archive({0, 0, 0, 0});
    auto first_draws = [](u32 clock) {
        HarnessConfig c = small();
        c.clock_start = clock;
        harness_reset(c);
        static std::vector<s32> draws;
        draws.clear();
        fake_seam(game_start_seam, [] {
            for (int i = 0; i < 4; ++i) draws.push_back(rt_rand());
        });
        shell_winmain("");
        return draws;
    };
    EXPECT_EQ(first_draws(1000), first_draws(1000));
    EXPECT_NE(first_draws(1000), first_draws(5000));
}

} // namespace
