// SDL2 backend: the main thread is the window thread and runs the event loop; the game runs on a
// thread of its own. The game thread's requests block until the window thread has handled them.
// A close request (the window manager's, a signal's, the game's own) stops the game thread (its
// next platform call unwinds), joins it, and only then lets the window procedure release
// everything.
//
// Every other way the process can end is made orderly too: the display going away (the window
// killed by another client, the X server ending), the window destroyed by another client, a
// library calling exit(), a second signal, and the fatal message box. None of them runs a
// destructor under a running game thread, and each ends with a fixed code: 0 for a close or a
// signal, 1 for a fatal error. Once the process has begun to end, a watchdog ends it at once
// after a bounded time, whatever the window thread is stuck in.
#include "platform/click_hold.h"
#include "platform/platform.h"
#include "platform/poll_pace.h"
#include "platform/shown_frame.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <semaphore.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

// Whatever ends the process may run static destructors while the game thread still runs (a
// library calling exit() does). So everything both threads touch is created once and never
// destroyed, and the game thread is held by pointer: no joinable thread object is ever destroyed.
template <class T> T& never_destroyed() {
    return *new T();
}

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
s32 layout_565 = 1;
u16 screen[640 * 480];
bool screen_dirty = false;
bool screen_must_show = false; // the window needs the next frame whatever it holds
ShownFrame& shown_frame = never_destroyed<ShownFrame>(); // window thread only
bool fullscreen = true;
bool start_windowed = false; // the command line asked for a window
bool box_allowed = false;    // a display that shows things is open: the fatal box may appear
// The X window, when the display is an X server. Until it is settled (the window and its renderer
// are made: making the renderer may replace the window), an error about a window or a drawable
// is taken as being about ours.
std::atomic<unsigned long> window_xid{0};
std::atomic<bool> window_settled{false};

// Registered once, before the program starts.
PlatWindowProc window_procedure = nullptr;
// Set once the window has been asked for: from then on the fatal reporter's first step keeps the
// other thread away.
bool fatal_prepare_armed = false;

std::thread* game = nullptr;
thread_local bool on_game_thread = false;
std::atomic<bool> stop_requested{false};
std::atomic<bool> game_running{false};
// Raised by the window thread with every input event it hands to the window procedure; the game
// thread's polls compare it to pace themselves (platform/poll_pace.h).
std::atomic<u64> input_generation{0};
thread_local PollPace poll_pace;

// Input goes to the window procedure through the click hold (platform/click_hold.h): a release
// that comes before the game has seen its press waits, with the button changes after it. The
// hold delivers on the window thread only, under `hold_mutex`, which the game thread takes to ask
// whether what waits may go at a read it is about to make, which buttons are let go, and to drop
// the waiting presses when it clears the buttons. The window thread publishes the hold's count of
// button changes and whether input waits; the game thread publishes in `buttons_seen` the changes
// its last finished read of the button bits reflected.
struct QueuedInput {
    u32 message, wparam, lparam;
    u32 button_bit() const {
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            return 1;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return 2;
        case WM_BUTTON_HELD:
            return wparam;
        default:
            return 0;
        }
    }
    bool press() const {
        return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_BUTTON_HELD;
    }
    bool move() const { return message == WM_MOUSEMOVE; }
    QueuedInput without_click() const { return {WM_BUTTON_HELD, button_bit(), lparam}; }
};
std::mutex& hold_mutex = never_destroyed<std::mutex>();
ClickHold<QueuedInput>& click_hold = never_destroyed<ClickHold<QueuedInput>>();
std::atomic<u64> button_changes{0};
std::atomic<u64> buttons_seen{0};
std::atomic<bool> input_waits{false};
// Game thread: a read of the button bits is under way, reflecting `reading_changes` changes.
thread_local bool reading_buttons = false;
thread_local u64 reading_changes = 0;
// The game thread's request to let waiting input go at the read it is about to make.
constexpr u32 PASS_INPUT = 0xFFFF0000u;

// One pending request of the game thread, handed over under the lock.
std::mutex& mutex = never_destroyed<std::mutex>();
std::condition_variable& request_done = never_destroyed<std::condition_variable>();
bool request_pending = false;
bool request_finished = false;
u32 request_msg = 0, request_wparam = 0, request_lparam = 0;

// Held by the window thread around each call into the window procedure, so that the fatal
// reporter on the game thread can wait for a call in progress before it releases anything.
std::mutex& wndproc_mutex = never_destroyed<std::mutex>();

std::deque<u32>& posted = never_destroyed<std::deque<u32>>(); // window thread only
bool quit_posted = false;
bool close_taken = false; // the close request is being served
u32 wake_event = 0;

// Endings. Written by signal handlers, so plain signal-safe words.
volatile sig_atomic_t close_signalled = 0; // SIGTERM, SIGINT or SIGHUP arrived
volatile sig_atomic_t fatal_started = 0;   // the fatal reporter runs: the process ends with 1
volatile sig_atomic_t box_group = 0;       // process group of the fatal box, 0 when none
std::atomic<bool> window_gone{false};      // another client destroyed the window
std::atomic<bool> close_posted{false};     // the game asked for the close (game_quit)

// Ends the process at once without running anything else: takes the fatal box with it.
// Safe inside a signal handler.
[[noreturn]] void end_at_once(int code) {
    pid_t group = box_group;
    if (group > 0) kill(-group, SIGKILL);
    _exit(code);
}

void say(const char* line) {
    // write(2) rather than stdio: callers include signal and X error handlers.
    ssize_t unused = write(2, line, std::strlen(line));
    (void)unused;
}

// ---- Watchdog -----------------------------------------------------------------------------------
// Once the process has begun to end, it ends within a bound: a thread of its own, asleep until the
// first ending arms it, ends the process at once when the bound has passed. A library call that
// never returns (SDL waiting on the X server for an event about a window that no longer exists)
// then cannot keep the process alive. Every ending allows more than the game thread's own limit
// for stopping: the bound is there for a call that hangs, not to hurry an orderly ending, which
// on a loaded machine may take the game thread a few seconds to reach its next platform call.
constexpr s64 GAME_STOP_LIMIT_MS = 10000;
constexpr s64 CLOSE_LIMIT_MS = 12000;
sem_t watchdog_wake;
volatile sig_atomic_t watchdog_running = 0;
std::atomic<s64> watchdog_deadline{LLONG_MAX}; // on the monotonic clock, in milliseconds
static_assert(std::atomic<s64>::is_always_lock_free);

s64 monotonic_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return s64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Starts the count (or shortens it): the process ends `limit_ms` from now at the latest. Safe
// inside a signal handler.
void watchdog_arm(s64 limit_ms) {
    const s64 deadline = monotonic_ms() + limit_ms;
    s64 current = watchdog_deadline.load();
    while (deadline < current && !watchdog_deadline.compare_exchange_weak(current, deadline)) {
    }
    if (watchdog_running) sem_post(&watchdog_wake);
}

void watchdog_main() {
    while (sem_wait(&watchdog_wake) != 0) {
    }
    for (;;) {
        const s64 left = watchdog_deadline.load() - monotonic_ms();
        if (left <= 0) break;
        usleep(useconds_t(std::min<s64>(left, 20) * 1000));
    }
    say("Morvanta: the program did not end in time; it ends now.\n");
    end_at_once(fatal_started ? 1 : 0);
}

void watchdog_start() {
    if (watchdog_running || sem_init(&watchdog_wake, 0, 0) != 0) return;
    std::thread(watchdog_main).detach();
    watchdog_running = 1;
    if (watchdog_deadline.load() != LLONG_MAX) sem_post(&watchdog_wake);
}

// Installs action for sig unless the signal is ignored, as the process was handed it.
void take_unless_ignored(int sig, const struct sigaction& action) {
    struct sigaction inherited {};
    if (sigaction(sig, nullptr, &inherited) == 0 && !(inherited.sa_flags & SA_SIGINFO) &&
        inherited.sa_handler == SIG_IGN)
        return;
    sigaction(sig, &action, nullptr);
}

extern "C" void on_signal(int) {
    if (fatal_started) end_at_once(1);
    // A second signal while the close is under way ends the process at once.
    if (close_signalled) end_at_once(0);
    close_signalled = 1;
    watchdog_arm(CLOSE_LIMIT_MS);
}

// The close signals are the program's from its first moment, long before the window is made: one
// that comes during the start-up asks for the close as a later one does. They are taken before
// any initialiser runs, the shared libraries' included: from the executable's pre-initialisers,
// which run as soon as the libraries are loaded. (Before that, while the loader maps the seventy
// or so libraries SDL brings, no code of the program can take a signal.) They are unblocked too,
// since a launcher may hand the program a mask that blocks them (one that came meanwhile then
// arrives here). A close signal that the launcher set to be ignored stays ignored: `nohup` ignores
// SIGHUP so that the program outlives its terminal, and a shell without job control ignores
// SIGINT for what it starts in the background.
void take_close_signals(int, char**, char**) {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t close_signals;
    sigemptyset(&close_signals);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        take_unless_ignored(sig, action);
        sigaddset(&close_signals, sig);
    }
    pthread_sigmask(SIG_UNBLOCK, &close_signals, nullptr);
}
using PreInitialiser = void (*)(int, char**, char**);
[[gnu::used, gnu::section(".preinit_array")]] PreInitialiser take_close_signals_first =
    take_close_signals;

void check_stop() {
    if (on_game_thread && stop_requested.load(std::memory_order_relaxed)) throw PlatUnwind{};
}

// The game thread wakes the window thread through a thread of its own, the waker: pushing SDL's
// event hands a wake-up to the X server, and on a loaded machine that has been seen to wait for
// seconds, where a stop request cannot reach the game thread (the window destroyed then: the
// ending waited for it until the watchdog cut it short). The game thread only posts a semaphore;
// the waker pushes the event, once for the posts that came meanwhile.
sem_t waker_wake;
volatile sig_atomic_t waker_running = 0;

void waker_main() {
    for (;;) {
        while (sem_wait(&waker_wake) != 0) {
        }
        while (sem_trywait(&waker_wake) == 0) {
        }
        SDL_Event e{};
        e.type = wake_event;
        SDL_PushEvent(&e);
    }
}

void waker_start() {
    if (waker_running || sem_init(&waker_wake, 0, 0) != 0) return;
    std::thread(waker_main).detach();
    waker_running = 1;
}

void wake_window_thread() {
    if (waker_running) sem_post(&waker_wake);
}

// Asks the game thread to stop and waits for it at most `limit_ms`; true once it has ended. Used
// on the roads that cannot serve its requests meanwhile (they unwind it through the stop flag).
bool stop_game_bounded(u32 limit_ms) {
    if (!game_running.load()) return true;
    if (on_game_thread) return false;
    stop_requested = true;
    {
        std::lock_guard lock(mutex);
        request_done.notify_all();
    }
    const s64 deadline = monotonic_ms() + limit_ms;
    while (game_running.load() && monotonic_ms() < deadline) usleep(1000);
    return !game_running.load();
}

// Runs when something calls exit() (a library, say): stops the game thread before any static
// destructor can pull something from under it. When it cannot be stopped, nothing more runs.
void on_process_exit() {
    if (!game_running.load() || on_game_thread) return;
    if (!stop_game_bounded(3000)) _exit(1);
}

// ---- X server -----------------------------------------------------------------------------------
// SDL reaches the X server through libX11, which it loads itself. Xlib ends the process with
// exit() when the connection breaks (the window was killed, the server ended) and, by default, on
// any protocol error. Both handlers are replaced through the library SDL loaded, so that the
// program ends in order instead.

struct XErrorView { // the leading members of Xlib's XErrorEvent
    int type;
    void* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char error_code;
    unsigned char request_code;
    unsigned char minor_code;
};
using XErrorHandlerFn = int (*)(void*, XErrorView*);
using XIOErrorHandlerFn = int (*)(void*);
XErrorHandlerFn previous_x_error = nullptr;

int on_display_lost(void*) {
    static std::atomic<bool> once{false};
    if (once.exchange(true)) end_at_once(fatal_started ? 1 : 0);
    if (fatal_started) end_at_once(1);
    say("Morvanta: the display went away (the window was killed or the X server ended); "
        "the program ends.\n");
    stop_game_bounded(3000);
    end_at_once(0);
}

// The window is gone (destroyed by another client): nothing more is drawn into it, and the
// process ends within the watchdog's bound.
void window_destroyed() {
    if (window_gone.exchange(true)) return;
    say("Morvanta: the window was destroyed by another client; the program ends.\n");
    watchdog_arm(CLOSE_LIMIT_MS);
}

// Whether an X error says that our window no longer exists: a bad window or drawable, or an
// extension's error (the GL's bad drawable), naming it. While the window is being made, a bad
// window or drawable of any id.
bool names_gone_window(const XErrorView& e) {
    constexpr unsigned char BAD_WINDOW = 3, BAD_DRAWABLE = 9, FIRST_EXTENSION_ERROR = 128;
    const bool core = e.error_code == BAD_WINDOW || e.error_code == BAD_DRAWABLE;
    if (!window_settled.load() && core) return true;
    const unsigned long ours = window_xid.load();
    return ours != 0 && e.resourceid == ours && (core || e.error_code >= FIRST_EXTENSION_ERROR);
}

// The window manager's window that the window thread is reading about (0: none): an error about
// it says only that no window manager is there any more.
unsigned long probed_window = 0;
bool probe_failed = false;

int on_x_error(void* display, XErrorView* e) {
    if (probed_window != 0 && e->resourceid == probed_window) {
        probe_failed = true;
        return 0;
    }
    // Once the window is gone, the requests that still name it or its drawing fail: expected.
    if (window_gone.load()) return 0;
    if (names_gone_window(*e)) {
        // Found out inside a library call (SDL's or the GL driver's) that would go on with what
        // the failed request left undefined, or wait for an event about the window that never
        // comes: the program ends here, once the game thread has stopped.
        window_destroyed();
        if (fatal_started) end_at_once(1);
        if (!stop_game_bounded(u32(GAME_STOP_LIMIT_MS)))
            say("Morvanta: the game did not stop; the program ends.\n");
        end_at_once(0);
    }
    return previous_x_error ? previous_x_error(display, e) : 0;
}

// The window's X id, once SDL has made it (again).
void note_x_window() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        window_xid = info.info.x11.window;
}

// Whether the display can show the window full screen. On an X server only a window manager
// does, one that names itself on the root window and lists the full-screen state among what it
// supports. Without one a full-screen request leaves the window as it is, while SDL takes it for
// the whole screen: it would draw the picture and read the pointer for a size the window does not
// have. Other displays (Wayland) always can.
bool full_screen_available() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return true;
    auto intern = reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11, "XInternAtom"));
    auto get_property =
        reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(x11, "XGetWindowProperty"));
    auto free_data = reinterpret_cast<decltype(&XFree)>(dlsym(x11, "XFree"));
    auto sync = reinterpret_cast<decltype(&XSync)>(dlsym(x11, "XSync"));
    auto root_of =
        reinterpret_cast<decltype(&XDefaultRootWindow)>(dlsym(x11, "XDefaultRootWindow"));
    if (!intern || !get_property || !free_data || !sync || !root_of) return true;
    Display* display = info.info.x11.display;
    // The window property `name` of `of` as a list of 32-bit items (longs, as Xlib hands them).
    auto read = [&](::Window of, const char* name, std::vector<unsigned long>& items) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        items.clear();
        if (get_property(display, of, intern(display, name, False), 0, 4096, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) != Success)
            return false;
        if (data && format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            items.assign(longs, longs + count);
        }
        if (data) free_data(data);
        return !items.empty();
    };
    const ::Window root = root_of(display);
    std::vector<unsigned long> check, named, supported;
    if (!read(root, "_NET_SUPPORTING_WM_CHECK", check)) return false;
    // A window manager that has ended may leave its name on the root: its window must still be
    // there and name itself.
    probed_window = check[0];
    probe_failed = false;
    const bool named_ok = read(check[0], "_NET_SUPPORTING_WM_CHECK", named);
    sync(display, False);
    probed_window = 0;
    if (probe_failed || !named_ok || named[0] != check[0]) return false;
    if (!read(root, "_NET_SUPPORTED", supported)) return false;
    const Atom full = intern(display, "_NET_WM_STATE_FULLSCREEN", False);
    return std::find(supported.begin(), supported.end(), full) != supported.end();
}

// Takes over Xlib's error handlers when SDL's display is an X server: from the start, before the
// window is made, so that a window destroyed while it is being made is noticed too.
void watch_x_server() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using SetIO = XIOErrorHandlerFn (*)(XIOErrorHandlerFn);
    using SetError = XErrorHandlerFn (*)(XErrorHandlerFn);
    auto set_io = reinterpret_cast<SetIO>(dlsym(x11, "XSetIOErrorHandler"));
    auto set_error = reinterpret_cast<SetError>(dlsym(x11, "XSetErrorHandler"));
    if (set_io) set_io(on_display_lost);
    if (set_error) previous_x_error = set_error(on_x_error);
}

bool is_window_destroyed_event(const SDL_Event& e) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == window_xid;
}

// ---- Window ------------------------------------------------------------------------------------

// Scales the visible surface into the window, unless the window shows that very frame already.
void render_screen() {
    screen_dirty = false;
    if (!renderer || window_gone.load()) return;
    if (screen_must_show) shown_frame.forget();
    screen_must_show = false;
    if (!shown_frame.take(screen)) return;
    SDL_UpdateTexture(texture, nullptr, screen, 640 * 2);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer); // waits for the vertical sync: this paces the frames
}

// The largest whole factor by which 640 x 480 fits the usable part of the window's display.
int window_scale() {
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return 1;
    int k = std::min(usable.w / 640, usable.h / 480);
    return k < 1 ? 1 : k;
}

// Full screen (the whole display, the frame scaled to fit with its aspect kept) or a window of
// 640 x 480 times a whole factor. Whatever size the window gets (full screen refused, a window
// resized by another client), SDL knows it from the X server's notices, and both the picture's
// place and the pointer's mapping into the 640 x 480 picture follow from it.
void apply_window_mode() {
    if (fullscreen && full_screen_available()) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (fullscreen) {
        // Nothing can make it full screen: the window keeps the size and place it has, and the
        // picture is fitted into it.
        SDL_SetWindowFullscreen(window, 0);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        int k = window_scale();
        int display = SDL_GetWindowDisplayIndex(window);
        display = display < 0 ? 0 : display;
        SDL_SetWindowSize(window, 640 * k, 480 * k);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    screen_dirty = true;
    screen_must_show = true;
}

u32 virtual_key(const SDL_Keysym& k) {
    SDL_Keycode c = k.sym;
    if (c >= SDLK_a && c <= SDLK_z) return u32('A' + (c - SDLK_a));
    if (c >= SDLK_0 && c <= SDLK_9) return u32('0' + (c - SDLK_0));
    if (c >= SDLK_F1 && c <= SDLK_F12) return u32(0x70 + (c - SDLK_F1));
    if (c >= SDLK_KP_1 && c <= SDLK_KP_9) return u32(0x61 + (c - SDLK_KP_1));
    switch (c) {
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 0x0D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 0x11;
    case SDLK_LALT:
    case SDLK_RALT:
        return 0x12;
    case SDLK_PAUSE:
        return 0x13;
    case SDLK_CAPSLOCK:
        return 0x14;
    case SDLK_ESCAPE:
        return 0x1B;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_PAGEUP:
        return 0x21;
    case SDLK_PAGEDOWN:
        return 0x22;
    case SDLK_END:
        return 0x23;
    case SDLK_HOME:
        return 0x24;
    case SDLK_LEFT:
        return 0x25;
    case SDLK_UP:
        return 0x26;
    case SDLK_RIGHT:
        return 0x27;
    case SDLK_DOWN:
        return 0x28;
    case SDLK_INSERT:
        return 0x2D;
    case SDLK_DELETE:
        return 0x2E;
    case SDLK_KP_0:
        return 0x60;
    default:
        return 0xFF; // some other key: still a key press
    }
}

u32 pack_position(s32 x, s32 y) {
    // Positions arrive in the logical 640 x 480 space; clamp what lies in the letterbox.
    x = x < 0 ? 0 : x > 639 ? 639 : x;
    y = y < 0 ? 0 : y > 479 ? 479 : y;
    return u32(x) | (u32(y) << 16);
}

// The window thread's way into the window procedure. Once the fatal reporter runs, nothing more
// reaches it: what it would touch is being released.
void call_wndproc(u32 message, u32 wparam, u32 lparam) {
    std::lock_guard lock(wndproc_mutex);
    if (fatal_started) return;
    window_procedure(message, wparam, lparam);
}

// An input event for the game: the window procedure writes the input words, and the game's next
// poll sees that something new arrived.
void call_wndproc_input(u32 message, u32 wparam, u32 lparam) {
    call_wndproc(message, wparam, lparam);
    input_generation.fetch_add(1, std::memory_order_release);
}

ButtonWords button_words() {
    return {buttons_seen.load(std::memory_order_acquire), mouse_buttons.peek(), click_kind.peek()};
}

// For scripts that drive the program (the window tests): a file named by MORVANTA_INPUT_LOG
// gets a line for each button press the game is handed, with the place in the game's picture it
// was pressed at ("left X Y" or "right X Y").
void log_press(const QueuedInput& in) {
    if (in.message != WM_LBUTTONDOWN && in.message != WM_RBUTTONDOWN) return;
    static FILE* log = [] {
        const char* name = std::getenv("MORVANTA_INPUT_LOG");
        return name ? std::fopen(name, "a") : nullptr;
    }();
    if (!log) return;
    std::fprintf(log, "%s %u %u\n", in.message == WM_LBUTTONDOWN ? "left" : "right",
                 in.lparam & 0xFFFF, in.lparam >> 16);
    std::fflush(log);
}

void deliver_input(const QueuedInput& in) {
    log_press(in);
    call_wndproc_input(in.message, in.wparam, in.lparam);
}

// A move that waits to reach the pointer words behind a button change: the cursor follows at once.
void follow_input(const QueuedInput& in) {
    call_wndproc(WM_CURSOR_AHEAD, 0, in.lparam);
}

// After the hold handed input over: a read of the button bits that starts from here reflects
// every change it handed over.
void publish_hold() {
    button_changes.store(click_hold.changes(), std::memory_order_release);
    input_waits.store(click_hold.waiting() != 0, std::memory_order_release);
}

// Window thread: input from the system.
void receive_input(u32 message, u32 wparam, u32 lparam) {
    std::lock_guard lock(hold_mutex);
    click_hold.arrive({message, wparam, lparam}, button_words(), SDL_GetTicks(), deliver_input,
                      follow_input);
    publish_hold();
}

// Window thread: lets waiting input go, at the game's read (`at_read`, the game thread's request)
// or once the limit has passed.
void pass_waiting_input(bool at_read) {
    std::lock_guard lock(hold_mutex);
    if (click_hold.waiting() == 0) return;
    click_hold.pass(at_read, button_words, SDL_GetTicks(), deliver_input);
    publish_hold();
}

// Game thread, at each platform call: a read of the button bits begun by the poll before has
// finished.
void note_buttons_read() {
    if (!reading_buttons) return;
    reading_buttons = false;
    buttons_seen.store(reading_changes, std::memory_order_release);
}

void serve_request() {
    std::unique_lock lock(mutex);
    if (!request_pending) return;
    u32 m = request_msg, w = request_wparam, l = request_lparam;
    lock.unlock();
    if (m == PASS_INPUT)
        pass_waiting_input(true);
    else
        call_wndproc(m, w, l);
    lock.lock();
    request_pending = false;
    request_finished = true;
    request_done.notify_all();
}

// Stops the game thread before anything it uses is released: its next platform call (or the
// request it is blocked in) unwinds it, and the window thread waits for it to end, serving the
// requests that raced the stop so it is never left waiting. A game thread that does not stop
// (stuck in a computation) is not waited for for ever: the process then ends without releasing.
void stop_game_thread() {
    if (!game) return;
    stop_requested = true;
    {
        std::lock_guard lock(mutex);
        request_done.notify_all();
    }
    u32 start = SDL_GetTicks();
    while (game_running.load()) {
        // A fatal error met by the game thread meanwhile: its box is up, and this close ends it.
        if (fatal_started) end_at_once(1);
        serve_request();
        if (SDL_GetTicks() - start > u32(GAME_STOP_LIMIT_MS)) {
            say("Morvanta: the game did not stop; the program ends.\n");
            end_at_once(0);
        }
        SDL_Delay(1);
    }
    game->join();
    delete game;
    game = nullptr;
}

// A close request from any source: the window manager, a signal, the game's own quit, the window
// destroyed by another client.
void close_request() {
    if (fatal_started) end_at_once(1);
    if (close_taken) return;
    close_taken = true;
    watchdog_arm(CLOSE_LIMIT_MS);
    stop_game_thread();
    posted.push_back(WM_CLOSE);
}

bool is_fullscreen_toggle(const SDL_KeyboardEvent& k) {
    bool enter = k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER;
    return enter && (k.keysym.mod & KMOD_ALT) != 0;
}

void handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        close_request();
        break;
    case SDL_SYSWMEVENT:
        if (is_window_destroyed_event(e)) window_destroyed();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        screen_dirty = screen_must_show = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            call_wndproc(WM_ACTIVATEAPP, 1, 0);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            screen_dirty = screen_must_show = true;
        break;
    case SDL_KEYDOWN:
        // Alt+Enter switches between full screen and a window; the game does not see it.
        if (is_fullscreen_toggle(e.key)) {
            if (!e.key.repeat) {
                fullscreen = !fullscreen;
                apply_window_mode();
            }
            break;
        }
        receive_input(WM_KEYDOWN, virtual_key(e.key.keysym), 0);
        break;
    case SDL_MOUSEMOTION:
        receive_input(WM_MOUSEMOVE, 0, pack_position(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        u32 pos = pack_position(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT)
            receive_input(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, pos);
        else if (e.button.button == SDL_BUTTON_RIGHT)
            receive_input(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, pos);
        break;
    }
    default:
        break;
    }
}

// The fatal reporter's first step: keeps the other thread away from what it releases. On the
// game thread it waits for a window-procedure call in progress (none follows); on the window
// thread it stops the game thread.
void fatal_prepare() {
    if (!fatal_prepare_armed) return;
    fatal_started = 1;
    if (on_game_thread) {
        std::lock_guard lock(wndproc_mutex);
    } else if (!stop_game_bounded(3000)) {
        say("Morvanta: the game did not stop; the program ends.\n");
        end_at_once(1);
    }
}

// Lines of the sentence under the fatal box's tag: the box does not wrap its text itself.
constexpr size_t BOX_LINE_BYTES = 64;

// The box's text into `out` (of `capacity` bytes, ended with 0): the message, and when there is
// a help sentence, an empty line and the sentence cut into lines of at most BOX_LINE_BYTES bytes,
// after a space (which goes) or a slash (which stays), else at the width (never inside a UTF-8
// character). Only fixed storage: the fatal reporter may run where allocating is not safe.
void fatal_box_text(const char* message, const char* help, char* out, size_t capacity) {
    size_t used = 0;
    auto put = [&](const char* bytes, size_t count) {
        count = std::min(count, capacity - 1 - used);
        std::memcpy(out + used, bytes, count);
        used += count;
    };
    put(message, std::strlen(message));
    if (help && *help) {
        put("\n\n", 2);
        const char* rest = help;
        while (*rest == ' ') ++rest;
        while (*rest) {
            size_t left = std::strlen(rest);
            if (left <= BOX_LINE_BYTES) {
                put(rest, left);
                break;
            }
            size_t cut = 0;  // bytes on this line
            size_t skip = 0; // bytes dropped after them (the space)
            for (size_t i = BOX_LINE_BYTES; i > 0; --i) {
                if (rest[i] == ' ') {
                    cut = i;
                    skip = 1;
                    break;
                }
                if (rest[i - 1] == '/') {
                    cut = i;
                    break;
                }
            }
            if (cut == 0) {
                cut = BOX_LINE_BYTES;
                while (cut > 1 && (u8(rest[cut]) & 0xC0) == 0x80) --cut;
            }
            put(rest, cut);
            put("\n", 1);
            rest += cut + skip;
            while (*rest == ' ') ++rest;
        }
    }
    out[used] = 0;
}

// What the box receives when its program dies. Not a close signal: the box keeps a close signal
// that the launcher ignored ignored, and must still go with its program.
constexpr int BOX_DEATH_SIGNAL = SIGUSR1;

// Shows the fatal box in a process of its own (this program started again in its box mode) and
// waits until it is dismissed. The box lives in its own process group, which a signal, a close
// request or this process's death takes down with it.
void show_fatal_box(const char* message, const char* help) {
    static char text[8192];
    fatal_box_text(message, help, text, sizeof text);
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return;
    self[n] = 0;
    char parent[24];
    std::snprintf(parent, sizeof parent, "%d", int(getpid()));
    char mode[] = "--fatal-box";
    char* argv[] = {self, mode, parent, text, nullptr};
    pid_t pid = fork();
    if (pid == 0) {
        // Only system calls between fork and exec: the other threads' locks are not ours.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, BOX_DEATH_SIGNAL);
        if (getppid() != std::atoi(parent)) _exit(1);
        execv(self, argv);
        _exit(1);
    }
    if (pid < 0) return;
    setpgid(pid, pid);
    box_group = pid;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    box_group = 0;
}

extern "C" void on_box_signal(int) {
    kill(0, SIGKILL); // the box and this process: one group
}

// ---- Sound --------------------------------------------------------------------------------------

bool mixer_open = false;
struct Playing {
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
};
std::mutex& sound_mutex = never_destroyed<std::mutex>();
std::map<u32, Playing>& sounds = never_destroyed<std::map<u32, Playing>>();
u32 next_sound = 1;

// A blocking request of the game thread to the window thread.
void send_request(u32 msg, u32 wparam, u32 lparam) {
    check_stop();
    note_buttons_read();
    poll_pace.busy();
    std::unique_lock lock(mutex);
    request_msg = msg;
    request_wparam = wparam;
    request_lparam = lparam;
    request_pending = true;
    request_finished = false;
    lock.unlock();
    wake_window_thread();
    lock.lock();
    request_done.wait(lock, [] { return request_finished || stop_requested.load(); });
    if (!request_finished) {
        request_pending = false;
        throw PlatUnwind{};
    }
}

// At the start of a read of the button bits, the click kind or the clock: input that waits goes
// first when the game has seen the press before it.
void pass_input_at_read() {
    if (!input_waits.load(std::memory_order_acquire)) return;
    bool go = false;
    {
        std::lock_guard lock(hold_mutex);
        go = click_hold.may_go_at_read(button_words(), SDL_GetTicks());
    }
    if (go) send_request(PASS_INPUT, 0, 0);
}

} // namespace

// ---- Time and machine
// -----------------------------------------------------------------------------

u32 plat_ticks() {
    check_stop();
    if (on_game_thread) {
        note_buttons_read();
        pass_input_at_read();
    }
    // Busy-waits poll this in tight loops: when it is read again within the same millisecond,
    // sleep about a millisecond instead of burning the core.
    thread_local u32 last = 0;
    thread_local int same = 0;
    u32 now = SDL_GetTicks();
    if (now == last) {
        if (++same >= 2) {
            SDL_Delay(1);
            now = SDL_GetTicks();
            same = 0;
        }
    } else {
        same = 0;
    }
    last = now;
    return now;
}

u64 plat_physical_memory() {
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? u64(pages) * u64(size) : 0;
}

// ---- Window and threads
// ---------------------------------------------------------------------------

void plat_set_window_procedure(PlatWindowProc proc) {
    window_procedure = proc;
}

void plat_window_windowed(bool windowed) {
    start_windowed = windowed;
}

bool plat_window_open(const char* title) {
    // Closed before it had a window: nothing has been made that needs releasing.
    if (close_signalled) std::exit(0);
    watchdog_start();
    std::atexit(on_process_exit);
    fatal_prepare_armed = true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // ours turn signals into the close
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Morvanta: no display to show the game on (%s).\n", SDL_GetError());
        return false;
    }
    // Unless the user chose it, a driver that shows nothing means there is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool shows_nothing =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (shows_nothing && !(chosen && *chosen)) {
        std::fprintf(stderr,
                     "Morvanta: there is no display to show the game on (no X or Wayland display "
                     "could be opened; set DISPLAY or WAYLAND_DISPLAY).\n");
        SDL_Quit();
        return false;
    }
    box_allowed = !shows_nothing;
    watch_x_server();
    const char* layout = std::getenv("MORVANTA_DISPLAY");
    layout_565 = layout && std::strcmp(layout, "555") == 0 ? 0 : 1;
    fullscreen = !start_windowed;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window stays hidden until the renderer is set up: making the renderer may replace the
    // window, and a close request sent to a window that then vanishes would be lost. Shown once,
    // it stays the same window to the end. It is nameless until then too: SDL, making the GL
    // context, reads the window's attributes with the X errors turned away from us, and goes on
    // with what the failed read left undefined when another client destroyed the window then
    // (seen to crash there); a client that looks for the window by its title finds it settled.
    window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480,
                              SDL_WINDOW_HIDDEN);
    if (!window) return false;
    note_x_window();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    SDL_RenderSetLogicalSize(renderer, 640, 480); // scaled to fit, aspect kept
    texture =
        SDL_CreateTexture(renderer, layout_565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555,
                          SDL_TEXTUREACCESS_STREAMING, 640, 480);
    if (!texture) return false;
    note_x_window();
    window_settled = true;
    SDL_SetWindowTitle(window, title);
    // The destroy notice of the window arrives as a system event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    apply_window_mode();
    SDL_ShowWindow(window);
    SDL_ShowCursor(SDL_DISABLE);
    wake_event = SDL_RegisterEvents(1);
    waker_start();
    render_screen();
    return true;
}

void plat_start_game_thread(void (*entry)()) {
    game_running = true;
    game = new std::thread([entry] {
        on_game_thread = true;
        try {
            entry();
        } catch (const PlatUnwind&) {
        }
        game_running = false;
        wake_window_thread();
    });
}

void plat_message_loop() {
    while (!quit_posted) {
        SDL_Event e;
        // While input waits, the loop looks every millisecond whether its limit has passed.
        if (SDL_WaitEventTimeout(&e, input_waits.load() ? 1 : 10)) {
            do {
                if (e.type != wake_event) handle_event(e);
            } while (!quit_posted && SDL_PollEvent(&e));
        }
        if (close_signalled || window_gone.load() || close_posted.load()) close_request();
        serve_request();
        pass_waiting_input(false);
        while (!posted.empty() && !quit_posted) {
            u32 m = posted.front();
            posted.pop_front();
            // The game thread posts the close request just before it ends: let it end first.
            if (m == WM_CLOSE) stop_game_thread();
            call_wndproc(m, 0, 0);
        }
        if (screen_dirty) render_screen();
    }
    stop_game_thread();
    // What SDL and the GL driver would release names the window that is no more: nothing of it
    // runs (waiting on the X server for the window's events could last for ever).
    if (window_gone.load()) {
        std::fflush(nullptr);
        end_at_once(0);
    }
}

void plat_send(u32 msg, u32 wparam, u32 lparam) {
    if (!on_game_thread) {
        window_procedure(msg, wparam, lparam);
        return;
    }
    send_request(msg, wparam, lparam);
}

void plat_post_close() {
    // Called from the game thread: the window thread takes the close at its next look.
    close_posted = true;
    wake_window_thread();
}

void plat_destroy_window() {
    // A window destroyed by another client is not released: SDL would wait on the X server for
    // events about it that never come. The process ends at the end of the message loop.
    if (!window_gone.load()) {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    window_procedure(WM_DESTROY, 0, 0);
}

void plat_post_quit() {
    quit_posted = true;
}

void plat_end_game_thread() {
    throw PlatUnwind{};
}

void plat_fatal_prepare() {
    fatal_prepare();
}

void plat_fatal_exit(const char* message, const char* help) {
    fatal_started = 1;
    std::fprintf(stderr, "錯誤: %s\n", message);
    if (help) std::fprintf(stderr, "%s\n", help);
    std::fflush(stderr);
    if (box_allowed) show_fatal_box(message, help);
    end_at_once(1);
}

void plat_fatal_box_main(const char* parent_pid, const char* message) {
    struct sigaction action {};
    action.sa_handler = on_box_signal;
    sigemptyset(&action.sa_mask);
    // The box ends on the signals that would have ended the program, and outlives its terminal
    // as the program does when started under `nohup`.
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) take_unless_ignored(sig, action);
    sigaction(BOX_DEATH_SIGNAL, &action, nullptr);
    sigset_t death;
    sigemptyset(&death);
    sigaddset(&death, BOX_DEATH_SIGNAL);
    pthread_sigmask(SIG_UNBLOCK, &death, nullptr);
    if (getppid() != std::atoi(parent_pid)) _exit(1); // the program has already ended
    // For scripts that drive the program (the fatal endings' test): the box's text, as shown, in
    // a file that appears just before the box.
    if (const char* shown = std::getenv("MORVANTA_FATAL_BOX_FILE")) {
        std::string tmp = std::string(shown) + ".part";
        if (FILE* f = std::fopen(tmp.c_str(), "w")) {
            std::fputs(message, f);
            std::fclose(f);
            std::rename(tmp.c_str(), shown);
        }
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "錯誤", message, nullptr);
    _exit(0);
}

void plat_exec_end_program() {
    if (access("./END.EXE", X_OK) != 0) return;
    SDL_Quit();
    execl("./END.EXE", "END.EXE", static_cast<char*>(nullptr));
}

// ---- Screen
// ---------------------------------------------------------------------------------------

s32 plat_display_565() {
    return layout_565;
}
u16* plat_screen() {
    return window ? screen : nullptr;
}
bool plat_screen_use(u16* pixels) {
    return pixels == nullptr; // the surface is the window's own
}
// Presents come at most one per FRAME_MIN_MS: games that step once per frame then run at the same
// rate on every display, also where the vertical sync does not block (a display faster than
// 60 Hz, the software renderer, a compositor that returns at once). With a 60 Hz vertical sync
// the present itself already takes that long and nothing is added.
constexpr u32 FRAME_MIN_MS = 16;
void plat_screen_presented() {
    // Measured from the start of the previous present, so that a blocking vertical sync is never
    // waited for twice.
    static u32 last_present = 0;
    static bool presented = false;
    const u32 since = SDL_GetTicks() - last_present;
    if (presented && since < FRAME_MIN_MS) SDL_Delay(FRAME_MIN_MS - since);
    last_present = SDL_GetTicks();
    presented = true;
    render_screen();
    // For scripts that drive the program (the smoke test): a file that appears once the first
    // frame is on the screen, holding the process id.
    static bool announced = false;
    if (!announced) {
        announced = true;
        if (const char* ready = std::getenv("MORVANTA_READY_FILE")) {
            std::string tmp = std::string(ready) + ".part";
            if (FILE* f = std::fopen(tmp.c_str(), "w")) {
                std::fprintf(f, "%d\n", int(getpid()));
                std::fclose(f);
                std::rename(tmp.c_str(), ready);
            }
        }
    }
}
void plat_screen_touched() {
    screen_dirty = true;
}
// The game thread's polls of the input words: a stop request unwinds it, and a loop that only
// polls and finds nothing new naps now and then instead of keeping a core busy.
void plat_input_poll(const void* word) {
    check_stop();
    if (!on_game_thread) return;
    note_buttons_read();
    if (word == &mouse_buttons || word == &click_kind) pass_input_at_read();
    if (word == &mouse_buttons) {
        reading_buttons = true;
        reading_changes = button_changes.load(std::memory_order_acquire);
    }
    if (poll_pace.poll(input_generation.load(std::memory_order_acquire)))
        SDL_Delay(POLL_PACE_NAP_MS);
}

// The game clears the buttons or the click kind: the presses that wait are dropped. What they
// held back goes at the window thread's next look, within a millisecond while input waits.
void plat_input_reset(const void* word) {
    if (word != &mouse_buttons && word != &click_kind) return;
    if (!input_waits.load(std::memory_order_acquire)) return;
    std::lock_guard lock(hold_mutex);
    click_hold.clear();
    publish_hold();
}

u32 plat_buttons_let_go() {
    if (!input_waits.load(std::memory_order_acquire)) return 0;
    std::lock_guard lock(hold_mutex);
    return click_hold.let_go();
}

// ---- Sound
// ----------------------------------------------------------------------------------------

namespace {

using AlsaReport = void (*)(const char* file, int line, const char* function, int error,
                            const char* format, ...);
void alsa_report_dropped(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib, the sound system SDL falls back to, writes a report to stderr for each card and
// device it looks for and does not find: on a machine without sound that was eight lines at every
// start. While the sound device is sought its reports are dropped (the game says once that it
// plays without sound); once a device is open, they are alsa-lib's own again.
class AlsaReportsDropped {
  public:
    AlsaReportsDropped() {
        // The library SDL opens (by the same name, so the same copy); none where it is missing.
        lib_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (lib_ == nullptr) return;
        set_ = reinterpret_cast<int (*)(AlsaReport)>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (set_ != nullptr) set_(alsa_report_dropped);
    }
    ~AlsaReportsDropped() {
        if (set_ != nullptr) set_(nullptr); // alsa-lib's default reports
        if (lib_ != nullptr) dlclose(lib_);
    }
    AlsaReportsDropped(const AlsaReportsDropped&) = delete;
    AlsaReportsDropped& operator=(const AlsaReportsDropped&) = delete;

  private:
    void* lib_ = nullptr;
    int (*set_)(AlsaReport) = nullptr;
};

} // namespace

bool plat_snd_startup() {
    const AlsaReportsDropped quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        std::fprintf(stderr, "Morvanta: no sound device (%s): the game plays without sound.\n",
                     SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(33); // 32 effects and the music
    mixer_open = true;
    return true;
}

u32 plat_snd_load_mem(const void* data, s32 size) {
    if (!mixer_open || size <= 0) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, size), 1);
    if (!chunk) return 0;
    std::lock_guard lock(sound_mutex);
    u32 h = next_sound++;
    sounds[h] = {chunk, -1};
    return h;
}

void plat_snd_set_volume(u32 handle, s32 volume) {
    std::lock_guard lock(sound_mutex);
    auto it = sounds.find(handle);
    if (it != sounds.end()) Mix_VolumeChunk(it->second.chunk, volume * MIX_MAX_VOLUME / 127);
}

void plat_snd_play(u32 handle, s32 loop_count) {
    std::lock_guard lock(sound_mutex);
    auto it = sounds.find(handle);
    if (it == sounds.end()) return;
    it->second.channel =
        Mix_PlayChannel(-1, it->second.chunk, loop_count <= 0 ? -1 : loop_count - 1);
}

s32 plat_snd_status(u32 handle) {
    std::lock_guard lock(sound_mutex);
    auto it = sounds.find(handle);
    if (it == sounds.end() || it->second.channel < 0) return 1;
    const Playing& p = it->second;
    return Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk ? 0 : 1;
}

void plat_snd_halt(u32 handle) {
    std::lock_guard lock(sound_mutex);
    auto it = sounds.find(handle);
    if (it == sounds.end()) return;
    if (it->second.channel >= 0 && Mix_GetChunk(it->second.channel) == it->second.chunk)
        Mix_HaltChannel(it->second.channel);
    Mix_FreeChunk(it->second.chunk);
    sounds.erase(it);
}

void plat_snd_shutdown() {
    if (!mixer_open) return;
    std::lock_guard lock(sound_mutex);
    Mix_HaltChannel(-1);
    for (auto& [h, p] : sounds) Mix_FreeChunk(p.chunk);
    sounds.clear();
    Mix_CloseAudio();
    mixer_open = false;
}
