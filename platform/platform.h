// The platform layer: the few operating-system services the engine needs, behind one small
// interface with two backends. The SDL2 backend (platform/sdl.cpp) serves the real program:
// a window thread running the event loop and a separate game thread. The headless backend
// (platform/headless.cpp) serves tests and benchmarks: one thread, a virtual clock, scripted
// input and a recording sound fake (see platform/harness.h).
//
// Exactly one backend is linked into each executable. The platform is the lowest layer: the
// engine above it calls these functions and hands it what the backends need of it (the window
// procedure, the command line's choice of a window, the fatal message's help line) through this
// interface; no backend reaches into the engine.
#pragma once
#include "platform/types.h"

#include <atomic>
#include <stdexcept>
#include <string>

// Thrown on the game thread to unwind it to the thread's top: by `game_quit`, and by the next
// platform call after the window thread has asked the game thread to stop (a system close
// request). Deliberately not a std::exception, so generic handlers never swallow it.
struct PlatUnwind {};

// Thrown by the headless backend where the real program would show the fatal message box and
// exit with code 1. `what()` is the exact formatted message.
struct PlatFatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- Window procedure -------------------------------------------------------------------------
// Window messages, as the window thread hands them to the window procedure. The four private
// requests of the game thread are 1024..1027 (WM_USER..WM_USER + 3).
enum : u32 {
    WM_DESTROY = 0x0002,
    WM_CLOSE = 0x0010,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_KEYDOWN = 0x0100,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_USER = 0x0400,
    // The platform's own: the pointer has moved to the position in lParam while the pointer words
    // keep the position of a click the game has still to take (platform/click_hold.h). The cursor
    // is drawn there at once, and presents draw it there, until the next WM_MOUSEMOVE.
    WM_CURSOR_AHEAD = 0x0480,
    // The platform's own: the input starts afresh (the headless harness's reset has set every
    // input word to 0): the cursor goes back with the pointer words.
    WM_INPUT_RESET = 0x0481,
    // The platform's own: the button in wParam (1 left, 2 right) went down, without a click: a
    // press that waited in the click hold while the game cleared the buttons or the click kind,
    // and whose button is still held (platform/click_hold.h). Sets the button's bit only.
    WM_BUTTON_HELD = 0x0482,
};

// Where the window thread hands every input event and request. The engine registers its own
// (engine/shell.cpp) before the program starts.
using PlatWindowProc = void (*)(u32 message, u32 wparam, u32 lparam);
void plat_set_window_procedure(PlatWindowProc proc);

// ---- Input words ------------------------------------------------------------------------------
// One input word: a whole 32-bit value written by the window thread (through the window
// procedure) and polled and reset by the game thread. The words are the platform's: the backends
// read them and tell them apart by their addresses.
//
// Called on every read of an input word by the game, with the word about to be read: the
// headless backend delivers due input; the SDL backend notices a stop request and paces a loop
// that waits (platform/poll_pace.h). Both hold a button's release back until the game has seen
// its press (platform/click_hold.h).
void plat_input_poll(const void* word);
// Called when the game resets an input word to 0, before the write, with the word: a reset of the
// button bits or the click kind drops the presses that the click hold still holds back.
void plat_input_reset(const void* word);

template <class T> class InputWord {
  public:
    constexpr InputWord() = default;
    // No copy of a word stands in for a read of it (a read polls); a record's start value is
    // assigned whole (`InputRun`).
    InputWord(const InputWord&) = delete;
    InputWord& operator=(const InputWord&) = default;

    operator T() const {
        plat_input_poll(this);
        return word().load();
    }
    // The game's write.
    InputWord& operator=(T v) {
        if (v == T{}) plat_input_reset(this);
        word().store(v);
        return *this;
    }
    // The window procedure's write.
    void set(T v) { word().store(v); }
    // Reads without polling: for the platform layer and for tests that inspect state.
    T peek() const { return word().load(); }
    bool operator==(const InputWord& other) const { return peek() == other.peek(); }

  private:
    // Every access but the record's whole assignment (made before the window thread starts) is
    // atomic; the word itself is plain, so that its record copies as the other records do.
    std::atomic_ref<T> word() const { return std::atomic_ref<T>(const_cast<T&>(value_)); }
    alignas(std::atomic_ref<T>::required_alignment) T value_{};
};

// The input words: the platform's running record. The program's start assigns its start value
// before the window thread starts.
struct InputRun {
    InputWord<u32> mouse_buttons; // bit 0 left held, bit 1 right held
    InputWord<u32> click_kind;    // 1 left went down, 2 right went down; consumers reset
    InputWord<s32> click_x;
    InputWord<s32> click_y;
    InputWord<s32> pointer_x;
    InputWord<s32> pointer_y;
    InputWord<u32> key_code; // virtual-key code of the last key; consumers reset

    bool operator==(const InputRun&) const = default;
};
inline constexpr InputRun INPUT_RUN_START{};
inline constinit InputRun input_run{};
inline constexpr auto& mouse_buttons = input_run.mouse_buttons;
inline constexpr auto& click_kind = input_run.click_kind;
inline constexpr auto& click_x = input_run.click_x;
inline constexpr auto& click_y = input_run.click_y;
inline constexpr auto& pointer_x = input_run.pointer_x;
inline constexpr auto& pointer_y = input_run.pointer_y;
inline constexpr auto& key_code = input_run.key_code;

// ---- Time -------------------------------------------------------------------------------------
// Milliseconds since some start, wrapping at 2^32 (the stand-in for the tick counter that all
// waiting in the game busy-polls). On the game thread it also notices a stop request.
u32 plat_ticks();

// ---- Machine ----------------------------------------------------------------------------------
u64 plat_physical_memory(); // total physical memory in bytes

// ---- Window and threads ---------------------------------------------------------------------
// Whether the window opens as a window of 640 x 480 times a whole factor instead of full screen
// (the command line asked for it); read when the window opens. The headless backend has no use
// for it.
void plat_window_windowed(bool windowed);
// Creates the 640 x 480 window; false when no window can be made.
bool plat_window_open(const char* title);
// Starts the game thread at `entry` (SDL) or runs it to its end on the caller (headless).
// Either way `entry` runs inside a handler that ends the thread quietly on PlatUnwind.
void plat_start_game_thread(void (*entry)());
// Runs the message loop on the window thread until the window is destroyed and the quit
// message arrives. Every input event and request is handed to the window procedure.
void plat_message_loop();
// Blocking request from the game thread to the window thread (message 1024..1027): returns when
// the window thread has run the window procedure with it.
void plat_send(u32 msg, u32 wparam, u32 lparam);
// Posts the close message to the window thread (does not wait).
void plat_post_close();
// Destroys the window: the window thread then sees the destroy message.
void plat_destroy_window();
// Ends the message loop after the current message (the destroy message's action).
void plat_post_quit();
// Ends the calling game thread (throws PlatUnwind).
[[noreturn]] void plat_end_game_thread();
// The fatal reporter's first step, before it releases anything: keeps the other thread away from
// what it releases (SDL, once the window has been asked for: a call of the window procedure in
// progress ends first, or the game thread stops). Nothing to do for the headless backend.
void plat_fatal_prepare();
// Shows the fatal message box (caption "錯誤") and ends the process with code 1 (SDL), or throws
// PlatFatal with the message (headless). `help` (null for none) is the plain line the SDL backend
// prints on stderr after the message, for a failure the user can act on.
[[noreturn]] void plat_fatal_exit(const char* message, const char* help);
// SDL backend only: the fatal box's own process (the program started again by the fatal reporter
// with "--fatal-box", its parent's process id and the message). Shows the box and ends when it is
// dismissed, when the program ends or on a signal; never returns.
[[noreturn]] void plat_fatal_box_main(const char* parent_pid, const char* message);
// Starts "END.EXE" from the working directory in place of the program; returns only when it
// does not exist or cannot be started.
void plat_exec_end_program();

// ---- Screen -----------------------------------------------------------------------------------
// 1 when the display takes 5-6-5 pixels, 0 for 5-5-5; fixed once the window is open.
s32 plat_display_565();
// The visible 640 x 480 surface of 16-bit pixels (rows of 640), written by the canvas on the
// window thread; null before the window is open.
u16* plat_screen();
// Makes the 640 x 480 pixels at `pixels` the visible surface in place of the surface's own memory
// (a later `plat_screen` returns them), and returns true; the caller keeps them alive until the
// next call. Null takes the surface's own memory back, holding a copy of the frame shown. False
// (nothing changes) where the visible surface cannot move (SDL: it is the window's).
bool plat_screen_use(u16* pixels);
// The canvas finished a whole frame on the visible surface (a present): show it and pace. A
// surface that is the same as the one the window shows already is not shown again
// (platform/shown_frame.h); the pace is kept either way.
void plat_screen_presented();
// The canvas changed a small part of the visible surface outside a present (cursor moves).
void plat_screen_touched();

// ---- Input ------------------------------------------------------------------------------------
// The button bits that the window procedure shows held only because their release waits in the
// click hold: a reader that takes a bit as the button being held down (the field's walk request)
// leaves them out.
u32 plat_buttons_let_go();

// ---- Sound: a quick interface over whole sounds held in memory ---------------------------------
// Handles are non-zero; 0 is never a valid handle.
bool plat_snd_startup();                           // false: no sound device, run silent
u32 plat_snd_load_mem(const void* data, s32 size); // 0 when the data cannot be decoded
void plat_snd_set_volume(u32 handle, s32 volume);  // 0..127
void plat_snd_play(u32 handle, s32 loop_count);    // 0 = for ever, 1 = once
s32 plat_snd_status(u32 handle);                   // 1 = finished (or unknown handle)
void plat_snd_halt(u32 handle);                    // stops the sound and frees the handle
void plat_snd_shutdown();
