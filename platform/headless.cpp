// Headless backend: one thread, a virtual clock, scripted input, a recording sound fake.
// Requests from the "game thread" run synchronously through the window procedure on the caller.
#include "platform/click_hold.h"
#include "platform/harness.h"
#include "platform/platform.h"
#include "platform/png.h"
#include "platform/shown_frame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <unistd.h>

namespace {

// Registered once, before the program starts; a harness reset leaves it.
PlatWindowProc window_procedure = nullptr;

// The handler runs to its end before this returns. A procedure must be registered before the first
// harness_reset, which sends WM_INPUT_RESET through here.
void window(u32 message, u32 wparam, u32 lparam) {
    if (!window_procedure) throw std::logic_error("no window procedure is registered");
    window_procedure(message, wparam, lparam);
}

enum class EvKind { Move, Down, Up, Key, Held }; // Held: down without a click (WM_BUTTON_HELD)

// The type that ClickHold is instantiated with. The harness functions fill it by position (kind,
// x, y, button, vk, trigger), so a field added or moved here has to be followed in each of them.
struct Event {
    EvKind kind;
    s32 x = 0, y = 0; // move
    s32 button = 0;   // down/up
    u32 vk = 0;       // key
    InputTrigger trigger;

    // Moves and keys give 0, which is how the hold tells them from button changes. A button number
    // other than 1 counts as the right one.
    u32 button_bit() const {
        if (kind != EvKind::Down && kind != EvKind::Up && kind != EvKind::Held) return 0;
        return button == 1 ? 1u : 2u;
    }
    bool press() const { return kind == EvKind::Down || kind == EvKind::Held; }
    bool move() const { return kind == EvKind::Move; }
    Event without_click() const {
        Event e = *this;
        e.kind = EvKind::Held;
        return e;
    }
};

// What the last delivered event asks of the game before a gated event may follow.
enum class Gate { None, Button, Key };

struct FakeSound {
    s32 size = 0;
    u32 duration_ms = 0;
    s32 loops = 1;
    bool playing = false;
    u64 started_at = 0;
};

struct State {
    HarnessConfig config;
    u32 clock = 0;
    u64 elapsed = 0;
    u64 presents = 0;
    bool window_open = false;
    bool destroyed = false;
    bool quit = false;
    u16 screen_own[640 * 480] = {};
    u16* screen = screen_own; // the visible surface: its own memory, or the canvas's
    ShownFrame shown;
    u64 frames_shown = 0;
    std::deque<u32> posted;
    std::vector<u32> posted_log;
    std::string exec_path;
    std::function<void(const u16*, u64)> present_hook;
    std::map<u64, std::string> captures;

    std::deque<Event> input;
    s32 pointer_x = 0, pointer_y = 0;
    Gate gate = Gate::None;
    s32 gate_button = 0;
    u64 gate_presents = 0;
    // Set by a pump that an input word's read runs, cleared when a press or a key is handed over:
    // it tells whether the game has read input since that event.
    bool gate_seen = false;
    bool pumping = false;
    ClickHold<Event> hold; // due input goes through it to the window procedure
    u64 buttons_seen = 0;  // the button changes the game's last read of the button bits reflected

    bool sound_started = false;
    u32 next_handle = 1;
    std::map<u32, FakeSound> sounds;
    std::vector<SoundCall> sound_log;
};

State& st() {
    static State* s = new State(); // never destroyed: tests may read it during exit
    return *s;
}

// The limits themselves are still allowed: with the default budget present 100000 passes and
// present 100001 throws.
void check_budget() {
    State& s = st();
    if (s.elapsed > s.config.budget_ms)
        throw HarnessBudgetExceeded("virtual time budget of " + std::to_string(s.config.budget_ms) +
                                    " ms spent");
    if (s.presents > s.config.budget_presents)
        throw HarnessBudgetExceeded("present budget of " +
                                    std::to_string(s.config.budget_presents) + " spent");
}

// The two counters move together, but `clock` wraps at 32 bits and `elapsed` does not: from
// clock_start 0xFFFFFFF0 an advance of 16 gives clock 0 and elapsed 16. Budgets, triggers and
// sounds therefore use `elapsed`.
void advance(u32 ms) {
    State& s = st();
    s.clock += ms;
    s.elapsed += ms;
}

// x in the low half, y in the high half: (72, 128) becomes 0x00800048.
u32 pack(s32 x, s32 y) {
    return u32(x & 0xFFFF) | (u32(y & 0xFFFF) << 16);
}

bool gate_open() {
    State& s = st();
    switch (s.gate) {
    case Gate::None:
        return true;
    case Gate::Button: {
        u32 bit = s.gate_button == 1 ? 1u : 2u;
        bool consumed = click_kind.peek() == 0 || (mouse_buttons.peek() & bit) == 0;
        // The second way through is for a game that reads the button without clearing it: an input
        // word was read after the press, and a frame was presented after it too.
        return consumed || (s.gate_seen && s.presents > s.gate_presents);
    }
    case Gate::Key:
        return key_code.peek() == 0 || (s.gate_seen && s.presents > s.gate_presents);
    }
    return true;
}

// Timed triggers do not look at the gate. pump asks this of the front event only, so an event due
// at 100 ms queued behind one due at 500 ms waits for the 500.
bool due(const Event& e) {
    State& s = st();
    switch (e.trigger.when) {
    case When::AtTime:
        return s.elapsed >= e.trigger.value;
    case When::AtPresent:
        return s.presents >= e.trigger.value;
    case When::Gated:
        return gate_open();
    }
    return false;
}

void deliver(const Event& e) {
    State& s = st();
    switch (e.kind) {
    case EvKind::Move:
        // The position is kept because button events carry none of their own: a press or release
        // is sent with the place of the last move delivered.
        s.pointer_x = std::clamp(e.x, 0, 639);
        s.pointer_y = std::clamp(e.y, 0, 479);
        window(WM_MOUSEMOVE, 0, pack(s.pointer_x, s.pointer_y));
        break;
    case EvKind::Down:
    case EvKind::Held:
        if (e.kind == EvKind::Held)
            window(WM_BUTTON_HELD, e.button_bit(), pack(s.pointer_x, s.pointer_y));
        else
            window(e.button == 1 ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, 0,
                   pack(s.pointer_x, s.pointer_y));
        // The gate closes when the press is handed over, not when it leaves the script: a press
        // that the hold keeps back leaves the gate as it was. The return skips the reset to
        // Gate::None below, which is what lets a gated event follow a move or a release at once.
        s.gate = Gate::Button;
        s.gate_button = e.button;
        s.gate_presents = s.presents;
        s.gate_seen = false;
        return;
    case EvKind::Up:
        window(e.button == 1 ? WM_LBUTTONUP : WM_RBUTTONUP, 0, pack(s.pointer_x, s.pointer_y));
        break;
    case EvKind::Key:
        window(WM_KEYDOWN, e.vk, 0);
        s.gate = Gate::Key;
        s.gate_presents = s.presents;
        s.gate_seen = false;
        return;
    }
    s.gate = Gate::None;
}

// A move that waits to reach the pointer words behind a button change: the cursor follows at once.
void follow(const Event& e) {
    // pointer_x and pointer_y stay as they are here, so button changes ahead of the waiting move
    // still go out with the old position. deliver updates them when the move's turn comes.
    window(WM_CURSOR_AHEAD, 0, pack(std::clamp(e.x, 0, 639), std::clamp(e.y, 0, 479)));
}

// Hands the due events over as the window thread would receive them, through the click hold: a
// release that comes before the game has seen its press waits, and the button changes after it
// wait behind it (platform/click_hold.h). `read` is the input word whose read runs this pump,
// `clock` tells a read of the clock (neither: the harness's own pump).
void pump(const void* read, bool clock = false) {
    State& s = st();
    // A handler that reads the clock or an input word during a delivery would come back in here.
    // The inner call does nothing, which keeps the events in order.
    if (s.pumping) return;
    s.pumping = true;
    const u32 now = u32(s.elapsed);
    auto words = [&s] {
        return ButtonWords{s.buttons_seen, mouse_buttons.peek(), click_kind.peek()};
    };
    // Due is asked again after each delivery, since a delivery can open or close the gate for the
    // next event.
    while (!s.input.empty() && due(s.input.front())) {
        const Event e = s.input.front();
        s.input.pop_front();
        s.hold.arrive(e, words(), now, deliver, follow);
    }
    // Reads of other words, and the harness's own pump, let a waiting release go by the time limit
    // alone: for a press handed over at 1000 ms it stays at 1249 and goes at 1250.
    s.hold.pass(clock || read == &mouse_buttons || read == &click_kind, words, now, deliver);
    // The read that ran this pump returns the words as they are now: from here on the game has
    // seen the last event. (Marking it before the deliveries would let a press and its release
    // go through in one pump, unseen.)
    if (read) s.gate_seen = true;
    // Taken after the deliveries, so the count covers just the changes that this read's result can
    // show. Other reads must not touch it, or the hold would take a press for seen before the game
    // looked at the buttons.
    if (read == &mouse_buttons) s.buttons_seen = s.hold.changes();
    s.pumping = false;
}

void enqueue(Event e) {
    st().input.push_back(e);
}

// The window's side of the SDL backend: a frame goes to the window only when it differs from the
// one shown last.
void show_screen() {
    State& s = st();
    if (s.config.count_shown_frames && s.shown.take(s.screen)) s.frames_shown += 1;
}

} // namespace

// ---- Harness
// -------------------------------------------------------------------------------------

void harness_reset(const HarnessConfig& config) {
    State& s = st();
    s = State();
    // The assignment above copied the temporary's pointer, which leads into the temporary's own
    // buffer. Without this line the screen would point at freed memory.
    s.screen = s.screen_own;
    s.config = config;
    s.clock = config.clock_start;
    for (InputWord<u32>* w : {&mouse_buttons, &click_kind, &key_code}) w->set(0);
    for (InputWord<s32>* w : {&click_x, &click_y, &pointer_x, &pointer_y}) w->set(0);
    // Sent last, so that the handler finds the fresh state and the zeroed input words.
    window(WM_INPUT_RESET, 0, 0);
}

const HarnessConfig& harness_config() {
    return st().config;
}
u32 harness_now() {
    return st().clock;
}
// Neither checks the budget nor delivers input: what falls due waits for the next pump, and an
// overrun shows at the next tick read or present.
void harness_advance(u32 ms) {
    advance(ms);
}
u64 harness_elapsed_ms() {
    return st().elapsed;
}

void harness_move(s32 x, s32 y, InputTrigger t) {
    enqueue({EvKind::Move, x, y, 0, 0, t});
}
void harness_button_down(s32 button, InputTrigger t) {
    enqueue({EvKind::Down, 0, 0, button, 0, t});
}
void harness_button_up(s32 button, InputTrigger t) {
    enqueue({EvKind::Up, 0, 0, button, 0, t});
}
void harness_key(u32 vk, InputTrigger t) {
    enqueue({EvKind::Key, 0, 0, 0, vk, t});
}
void harness_click(s32 x, s32 y, s32 button, InputTrigger t) {
    // The trigger applies to the move alone. Once delivered, the move opens the gate, so the press
    // can follow in the same pump, while the release waits for the gate that the press closes.
    harness_move(x, y, t);
    harness_button_down(button, gated());
    harness_button_up(button, gated());
}
void harness_pump() {
    // Does not count as a read by the game, so gate_seen and buttons_seen stay unchanged.
    pump(nullptr);
}
size_t harness_pending_input() {
    return st().input.size() + st().hold.waiting();
}

u64 harness_presents() {
    return st().presents;
}
u64 harness_frames_shown() {
    return st().frames_shown;
}
void harness_on_present(std::function<void(const u16*, u64)> hook) {
    st().present_hook = std::move(hook);
}
const u16* harness_screen() {
    return st().screen;
}
void harness_save_frame(const std::string& path, const u16* frame) {
    frame_write(path, frame ? frame : st().screen, 640, 480, st().config.display_565 != 0);
}
void harness_capture_present(u64 n, const std::string& path) {
    // Looked up when present n happens, so a number already passed writes nothing, and a second
    // request for the same n replaces the first path.
    st().captures[n] = path;
}

const std::vector<u32>& harness_posted_messages() {
    // The log rather than the queue: plat_message_loop empties the queue, while the log keeps its
    // entries until the reset.
    return st().posted_log;
}
bool harness_window_destroyed() {
    return st().destroyed;
}
const std::string& harness_exec_path() {
    return st().exec_path;
}

const std::vector<SoundCall>& harness_sound_log() {
    return st().sound_log;
}
void harness_sound_log_clear() {
    st().sound_log.clear();
}
size_t harness_sounds_live() {
    return st().sounds.size();
}

u32 harness_wav_duration_ms(const void* data, s32 size) {
    const u8* p = static_cast<const u8*>(data);
    auto le16 = [&](s32 o) { return u32(p[o] | p[o + 1] << 8); };
    auto le32 = [&](s32 o) { return le16(o) | le16(o + 2) << 16; };
    if (!p || size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return 0;
    u32 channels = 0, rate = 0, bits = 0, data_bytes = 0;
    bool have_data = false;
    s32 o = 12;
    while (o + 8 <= size) {
        u32 len = le32(o + 4);
        // The chunk's body starts at o + 8. Its 16 bytes must lie within the image before
        // channels, rate and bits are read from it.
        if (std::memcmp(p + o, "fmt ", 4) == 0 && len >= 16 && o + 8 + 16 <= size) {
            channels = le16(o + 10);
            rate = le32(o + 12);
            bits = le16(o + 22);
        } else if (std::memcmp(p + o, "data", 4) == 0) {
            // A length that runs past the image is cut to the bytes present: in an image of 100
            // bytes with the chunk at 36, a stated 1000 becomes 56.
            data_bytes = std::min<u32>(len, u32(size - o - 8));
            have_data = true;
        }
        // Stops before an oversized length is cast to s32, where it could turn negative and send
        // the walk backwards.
        if (len > u32(size)) break;
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        o += 8 + s32(len) + s32(len & 1);
    }
    u32 frame = channels * ((bits + 7) / 8);
    if (!have_data || frame == 0 || rate == 0) return 0;
    u64 frames = data_bytes / frame;
    // Rounded up, so a sound does not end before its last frame: 100 frames at 22050 Hz last 4.5
    // ms and give 5.
    return u32((frames * 1000 + rate - 1) / rate);
}

std::string harness_fatal_message(const std::function<void()>& body) {
    try {
        body();
    } catch (const PlatFatal& e) {
        return e.what();
    }
    return "";
}

HarnessTempDir::HarnessTempDir() {
    // Under TMPDIR when it is set, as every other temporary file of the tests.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/morvanta-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

HarnessTempDir::~HarnessTempDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

// ---- Platform
// ------------------------------------------------------------------------------------

u32 plat_ticks() {
    advance(st().config.tick_step_ms);
    check_budget();
    pump(nullptr, true);
    return st().clock;
}

u64 plat_physical_memory() {
    return st().config.physical_memory;
}

void plat_set_window_procedure(PlatWindowProc proc) {
    window_procedure = proc;
}

void plat_window_windowed(bool) {}

bool plat_window_open(const char*) {
    State& s = st();
    if (!s.config.window_available) return false;
    s.window_open = true;
    return true;
}

void plat_start_game_thread(void (*entry)()) {
    try {
        entry();
    } catch (const PlatUnwind&) {
    }
}

void plat_message_loop() {
    State& s = st();
    while (!s.quit && !s.posted.empty()) {
        u32 m = s.posted.front();
        s.posted.pop_front();
        window(m, 0, 0);
    }
}

void plat_send(u32 msg, u32 wparam, u32 lparam) {
    window(msg, wparam, lparam);
}

void plat_post_close() {
    st().posted.push_back(WM_CLOSE);
    st().posted_log.push_back(WM_CLOSE);
}

void plat_destroy_window() {
    State& s = st();
    if (s.destroyed) return;
    s.destroyed = true;
    s.window_open = false;
    window(WM_DESTROY, 0, 0);
}

void plat_post_quit() {
    st().quit = true;
}

void plat_end_game_thread() {
    throw PlatUnwind{};
}

void plat_fatal_prepare() {}

void plat_fatal_exit(const char* message, const char*) {
    throw PlatFatal(message);
}

void plat_exec_end_program() {
    if (access("END.EXE", X_OK) == 0) st().exec_path = "./END.EXE";
}

s32 plat_display_565() {
    return st().config.display_565;
}

u16* plat_screen() {
    return st().window_open ? st().screen : nullptr;
}

bool plat_screen_use(u16* pixels) {
    State& s = st();
    if (pixels) {
        s.screen = pixels;
    } else if (s.screen != s.screen_own) {
        std::memcpy(s.screen_own, s.screen, sizeof s.screen_own);
        s.screen = s.screen_own;
    }
    return true;
}

void plat_screen_presented() {
    State& s = st();
    show_screen();
    s.presents += 1;
    advance(s.config.present_step_ms);
    if (s.present_hook) s.present_hook(s.screen, s.presents);
    auto it = s.captures.find(s.presents);
    if (it != s.captures.end()) harness_save_frame(it->second, s.screen);
    check_budget();
}

void plat_screen_touched() {
    show_screen();
}

void plat_input_poll(const void* word) {
    pump(word);
}

void plat_input_reset(const void* word) {
    if (word == &mouse_buttons || word == &click_kind) st().hold.clear();
}

u32 plat_buttons_let_go() {
    return st().hold.let_go();
}

// ---- Sound fake
// ------------------------------------------------------------------------------------

bool plat_snd_startup() {
    State& s = st();
    s.sound_log.push_back({"startup", 0, s.config.sound_available ? 1 : 0});
    s.sound_started = s.config.sound_available;
    return s.sound_started;
}

u32 plat_snd_load_mem(const void* data, s32 size) {
    State& s = st();
    u32 h = s.next_handle++;
    FakeSound snd;
    snd.size = size;
    snd.duration_ms = harness_wav_duration_ms(data, size);
    s.sounds[h] = snd;
    s.sound_log.push_back({"load", h, size});
    return h;
}

void plat_snd_set_volume(u32 handle, s32 volume) {
    st().sound_log.push_back({"volume", handle, volume});
}

void plat_snd_play(u32 handle, s32 loop_count) {
    State& s = st();
    s.sound_log.push_back({"play", handle, loop_count});
    auto it = s.sounds.find(handle);
    if (it == s.sounds.end()) return;
    it->second.playing = true;
    it->second.loops = loop_count;
    it->second.started_at = s.elapsed;
}

s32 plat_snd_status(u32 handle) {
    State& s = st();
    s32 result = 1;
    auto it = s.sounds.find(handle);
    if (it != s.sounds.end()) {
        const FakeSound& f = it->second;
        if (!f.playing || f.loops <= 0)
            result = 0;
        else
            result = s.elapsed >= f.started_at + u64(f.duration_ms) * u64(f.loops) ? 1 : 0;
    }
    s.sound_log.push_back({"status", handle, result});
    return result;
}

void plat_snd_halt(u32 handle) {
    State& s = st();
    s.sound_log.push_back({"halt", handle, 0});
    s.sounds.erase(handle);
}

void plat_snd_shutdown() {
    State& s = st();
    s.sound_log.push_back({"shutdown", 0, 0});
    s.sound_started = false;
}
