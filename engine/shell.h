// The shell: process start-up on the window thread, the window procedure that writes the input
// words (platform/platform.h) and serves the game thread's blocking requests, the fatal reporter,
// shutdown and the hand-over to "END.EXE". It registers the window procedure with the platform.
#pragma once
#include "engine/gisk.h"
#include "engine/seam.h"
#include "engine/types.h"
#include "platform/platform.h"

#include <span>

extern s32 exit_code;           // 99 makes the window thread start "END.EXE" at the end
extern s32 game_thread_started; // 1 once the game thread has been started
struct ShellWords {
    s32 cursor_slot = 0; // software cursor slot 0..31

    bool operator==(const ShellWords&) const = default;
};
inline constexpr ShellWords SHELL_WORDS_START{};
extern constinit ShellWords shell_words;
inline constexpr auto& cursor_slot = shell_words.cursor_slot;
extern char cmdline_words[16][80];
extern s32 cmdline_word_count;

// Window thread.
s32 shell_winmain(const char* command_line);
void cmdline_split(const char* text);
void shell_run(const char* class_name, const char* title);
// The window thread's start-up before the game thread starts: window, archive, canvas, pool,
// sound, ring. Also what headless tests run to stand the engine up.
void shell_startup(const char* title);
// The program's check of the open archive before the game thread starts. What nothing could be
// read without (an index with no usable entry, the text table, the font) is fatal, "gisk empty"
// or "gisk need %d", so that an archive that would leave the screen black ends at once. The
// pictures the start draws (the engine's pointer, the game's through `start_needs_seam`) are
// named on stderr in one line, by their image ids, when the archive lacks any or cannot give
// them, and the start goes on: a missing picture draws nothing (image_load), and is not named
// again when it is drawn.
void shell_check_archive();
// Whether the command line asks for a window instead of full screen ("--window").
bool shell_asked_for_window();
void shell_wndproc(u32 message, u32 wparam, u32 lparam);
void shell_key(u32 vk);
void shell_select_cursor(u32 slot);
void shell_shutdown();

// Either thread.
[[noreturn]] void shell_fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The plain line printed after a fatal message that the user can act on (the archive missing,
// too short or damaged: which archive, what is wrong with it in words, and what to do: copy it
// again or have ./play make a placeholder archive); null for the others.
const char* shell_fatal_help(const char* message);
void debug_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Game thread: blocking requests to the window thread.
void shell_send_present();
void shell_send_cursor_shape(s32 slot, s32 hot_x, s32 hot_y);
void shell_send_cursor_select(s32 slot);
void shell_send_cursor_show(s32 show);
[[noreturn]] void game_quit();
void game_thread();
void game_main();
// The game thread's drawing set-up: targets, lookup tables, text state (the start of `game_main`).
void game_drawing_setup();

// Seams for the game core: `game_main` calls them after the engine's start-up. The game core's
// registration (`game_register`, before the shell starts) installs the game's start (title, new
// game or saved slot) and the hub; without it the first waits for a key, a click or a close
// request and the second returns at once (so the game quits). Tests may replace them.
extern Seam<void()> game_start_seam;
extern Seam<void()> hub_main_seam;
void placeholder_game_start();
// The pictures the game's start draws besides the engine's (the title's), whose absence the
// start names on stderr; it does not refuse the archive for them. Until the game core replaces
// it, none.
extern Seam<std::span<const ArchiveNeed>()> start_needs_seam;
