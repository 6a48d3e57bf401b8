#include "engine/shell.h"

#include "engine/blit.h"
#include "engine/canvas.h"
#include "engine/gisk.h"
#include "engine/image.h"
#include "engine/jpg.h"
#include "engine/kanji.h"
#include "engine/kanji_print.h"
#include "engine/labels.h"
#include "engine/math.h"
#include "engine/mssw.h"
#include "engine/ring.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "engine/world_state.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

s32 exit_code = 0;
s32 game_thread_started = 0;
constinit ShellWords shell_words{};
char cmdline_words[16][80];
s32 cmdline_word_count = 0;

Seam<void()> game_start_seam{"game_start_seam", placeholder_game_start};
Seam<void()> hub_main_seam{"hub_main_seam", [] {}};
Seam<std::span<const ArchiveNeed>()> start_needs_seam{
    "start_needs_seam", [] { return std::span<const ArchiveNeed>(); }};

namespace {

s32 low_half(u32 v) {
    return s32(v & 0xFFFF);
}
s32 high_half(u32 v) {
    return s32(v >> 16);
}

// Window thread: the cursor drawn ahead of the pointer words (WM_CURSOR_AHEAD) until the next
// pointer move reaches them.
bool cursor_ahead = false;
s32 cursor_ahead_x = 0, cursor_ahead_y = 0;

// What the engine's own start-up and the title print with: the text table and the glyphs of the
// styles the title's rows (2) and the name entry (0 and 2) use. A style counts as there when any
// of its glyphs is. Without them nothing could be read: the start refuses the archive.
constexpr ArchiveNeed ENGINE_NEEDS[] = {
    {ARC_TEXT_TABLE, 1, false, "the text table"},
    {ARC_FONT_BASE, KANJI_GLYPHS, true, "the glyphs of font style 0"},
    {ARC_FONT_BASE + 2 * KANJI_GLYPHS, KANJI_GLYPHS, true, "the glyphs of font style 2"},
};

// What the engine's start-up draws: the pointer (cursor slot 0, image 32). A picture whose entry
// is missing draws nothing, as every image does, so the start goes on without it.
constexpr ArchiveNeed ENGINE_PICTURES[] = {
    {ARC_IMAGE_BASE + 32, 1, false, "the pointer's image"},
};

// The engine's need that holds id; null for none.
const ArchiveNeed* need_of(s32 id) {
    for (const ArchiveNeed& need : ENGINE_NEEDS)
        if (id >= need.first && id - need.first < need.count) return &need;
    return nullptr;
}

// The entries of pictures that the archive lacks, in order: every id of an every-one range that
// is not usable, the whole of an any-one range none of which is.
std::vector<s32> pictures_missing(std::span<const ArchiveNeed> pictures) {
    std::vector<s32> missing;
    for (const ArchiveNeed& need : pictures) {
        const size_t before = missing.size();
        bool any = false;
        for (s32 i = 0; i < need.count; ++i) {
            if (gisk_entry_usable(need.first + i))
                any = true;
            else
                missing.push_back(need.first + i);
        }
        if (need.any_one && any) missing.resize(before);
    }
    return missing;
}

// The window thread hands its input and requests to the window procedure from the start.
[[maybe_unused]] const bool window_procedure_registered =
    (plat_set_window_procedure(shell_wndproc), true);

} // namespace

// ---- Window thread ---------------------------------------------------------------------------

s32 shell_winmain(const char* command_line) {
    cmdline_split(command_line);
    debug_log("->%s<-", cmdline_words[0]);
    shell_run("QUORsQUOR", "Morvanta");
    return 0;
}

void cmdline_split(const char* text) {
    // Words past the 16th and characters past the 79th of a word are dropped: nothing reads them.
    cmdline_word_count = 0;
    std::memset(cmdline_words, 0, sizeof cmdline_words);
    s32 pos = 0;
    auto end_word = [&] {
        if (cmdline_word_count < 16) cmdline_words[cmdline_word_count][std::min(pos, 79)] = 0;
        cmdline_word_count += 1;
        pos = 0;
    };
    for (const char* p = text; *p; ++p) {
        u8 c = u8(*p);
        if (c == ' ') {
            end_word();
            continue;
        }
        if (c >= 'a' && c <= 'z') c = u8(c - 'a' + 'A');
        if (cmdline_word_count < 16 && pos < 79) cmdline_words[cmdline_word_count][pos] = char(c);
        pos += 1;
    }
    if (pos != 0) end_word();
    if (cmdline_word_count > 16) cmdline_word_count = 16;
    debug_log("\ncmdLINEsum= %d\n", cmdline_word_count);
    for (s32 i = 0; i < cmdline_word_count; ++i) debug_log(" %s", cmdline_words[i]);
    debug_log("\n");
}

bool shell_asked_for_window() {
    for (s32 i = 0; i < cmdline_word_count && i < 16; ++i)
        if (std::strcmp(cmdline_words[i], "--WINDOW") == 0) return true;
    return false;
}

void shell_startup(const char* title) {
    plat_window_windowed(shell_asked_for_window());
    if (!plat_window_open(title)) shell_fatal("shell:cwex");
    gisk_init();
    canvas_init();
    pool_init();
    mssw_init();
    ring_reset();
    exit_code = 0;
}

void shell_run(const char* /*class_name*/, const char* title) {
    debug_log("\n\n\n\n*** %d/%d/%d, %d:%d.%d.%d\n<%s>", 0, 0, 0, 0, 0, 0, 0, "");
    shell_startup(title);
    shell_check_archive();
    // The flag is raised before the start: the headless backend runs the whole game thread
    // inside the start call.
    game_thread_started = 1;
    plat_start_game_thread(game_thread);
    plat_message_loop();
    debug_log("[(%d)]", exit_code);
    if (exit_code == 99) {
        debug_log("execute end.exe");
        plat_exec_end_program();
    } else {
        debug_log("not exec");
    }
}

void shell_check_archive() {
    gisk_check_needs(ENGINE_NEEDS, s32(std::size(ENGINE_NEEDS)));
    std::vector<s32> missing = pictures_missing(ENGINE_PICTURES);
    const std::vector<s32> game = pictures_missing(start_needs_seam());
    missing.insert(missing.end(), game.begin(), game.end());
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    if (missing.empty()) return;
    // Named as pictures are everywhere (their image ids); a need of another kind by its name.
    std::vector<s32> images;
    std::string others;
    for (const s32 id : missing) {
        if (id >= ARC_IMAGE_BASE) {
            images.push_back(id - ARC_IMAGE_BASE);
            image_named_mark(id - ARC_IMAGE_BASE); // not named again when it is drawn
        } else {
            others += (others.empty() ? "" : ", ") + gisk_entry_name(id);
        }
    }
    std::string names = others;
    if (!images.empty()) names += (names.empty() ? "" : ", ") + image_names(images);
    const bool one = missing.size() == 1;
    std::fprintf(stderr,
                 "morvanta: the archive %s lacks %s, which the start draws with; %s drawn as "
                 "nothing\n",
                 gisk_archive_path().c_str(), names.c_str(), one ? "it is" : "they are");
    std::fflush(stderr);
}

void shell_wndproc(u32 message, u32 wparam, u32 lparam) {
    switch (message) {
    case WM_DESTROY:
        debug_log("\n -! _DES");
        plat_post_quit();
        break;
    case WM_CLOSE:
        debug_log("\n ***Quit ALL***");
        shell_shutdown();
        plat_destroy_window();
        break;
    case WM_ACTIVATEAPP:
        if (wparam != 0 && game_thread_started == 1) canvas_repaint();
        break;
    case WM_SETCURSOR:
        break; // the system pointer stays hidden
    case WM_KEYDOWN:
        shell_key(wparam);
        break;
    case WM_MOUSEMOVE:
        cursor_ahead = false;
        pointer_x.set(low_half(lparam));
        pointer_y.set(high_half(lparam));
        canvas_cursor_draw(1, pointer_x.peek(), pointer_y.peek(), cursor_slot);
        break;
    case WM_CURSOR_AHEAD:
        cursor_ahead = true;
        cursor_ahead_x = low_half(lparam);
        cursor_ahead_y = high_half(lparam);
        canvas_cursor_draw(1, cursor_ahead_x, cursor_ahead_y, cursor_slot);
        break;
    case WM_INPUT_RESET:
        cursor_ahead = false;
        break;
    case WM_LBUTTONDOWN:
        mouse_buttons.set(mouse_buttons.peek() | 1);
        click_kind.set(1);
        click_x.set(low_half(lparam));
        click_y.set(high_half(lparam));
        break;
    case WM_LBUTTONUP:
        mouse_buttons.set(mouse_buttons.peek() & 2);
        break;
    case WM_RBUTTONDOWN:
        mouse_buttons.set(mouse_buttons.peek() | 2);
        click_kind.set(2);
        click_x.set(low_half(lparam));
        click_y.set(high_half(lparam));
        break;
    case WM_RBUTTONUP:
        mouse_buttons.set(mouse_buttons.peek() & 1);
        break;
    case WM_BUTTON_HELD:
        mouse_buttons.set(mouse_buttons.peek() | (wparam & 3));
        break;
    case WM_USER:
        if (cursor_ahead)
            canvas_present(cursor_ahead_x, cursor_ahead_y, cursor_slot);
        else
            canvas_present(pointer_x.peek(), pointer_y.peek(), cursor_slot);
        break;
    case WM_USER + 1:
        canvas_cursor_define(s32(wparam), low_half(lparam), high_half(lparam));
        break;
    case WM_USER + 2:
        shell_select_cursor(wparam);
        break;
    case WM_USER + 3:
        canvas_cursor_show(s32(wparam));
        break;
    default:
        break;
    }
}

void shell_key(u32 vk) {
    key_code.set(vk);
}

void shell_select_cursor(u32 slot) {
    if (slot >= 32) shell_fatal("shell:oscn(%d)", s32(slot));
    cursor_slot = s32(slot);
    if (cursor_shown == 1) canvas_cursor_show(1);
}

void shell_shutdown() {
    mssw_quit();
    pool_release();
    canvas_release();
    gisk_close();
}

// ---- Either thread ---------------------------------------------------------------------------

void shell_fatal(const char* format, ...) {
    static bool reporting = false;
    char message[336];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    debug_log("!!!'%s'!!!", message);
    plat_fatal_prepare();
    // A failure while releasing (reported again from inside the shutdown) must not recurse.
    if (!reporting) {
        reporting = true;
        try {
            shell_shutdown();
        } catch (...) {
            reporting = false;
            throw;
        }
        reporting = false;
    }
    plat_fatal_exit(message, shell_fatal_help(message));
}

const char* shell_fatal_help(const char* message) {
    static char help[8192];
    char dir[4096];
    if (!getcwd(dir, sizeof dir)) std::snprintf(dir, sizeof dir, "the working directory");
    if (std::strcmp(message, "gisk init") == 0) {
        std::snprintf(help, sizeof help,
                      "No game archive: looked for %s and %s in %s. Start the game with ./play, "
                      "which makes a placeholder archive in its game directory (MORVANTA_GAME_DIR, "
                      "default ./run) when there is none.",
                      GISK_PLAIN_FILE, GISK_CHAINED_FILE, dir);
        return help;
    }
    const std::string archive = gisk_archive_path();
    const char* replace =
        "Replace it, or remove it and start the game with ./play, which then makes "
        "a placeholder archive.";
    if (std::strcmp(message, "gisk<=12mb") == 0) {
        std::snprintf(help, sizeof help,
                      "The archive %s is shorter than 12 MB (%u bytes), so it is not a game "
                      "archive. %s",
                      archive.c_str(), ARC_MIN_FILE_SIZE, replace);
        return help;
    }
    if (std::strcmp(message, "gisk empty") == 0) {
        std::snprintf(help, sizeof help,
                      "The archive %s has no entries: its index lists no data inside the file, so "
                      "it is not a game archive. %s",
                      archive.c_str(), replace);
        return help;
    }
    // A damaged archive: what is wrong, in words, and what to do.
    const char* again =
        "Copy the archive again, or remove it and start the game with ./play, which then makes "
        "a placeholder archive.";
    s32 id = 0;
    s32 size = 0;
    char end = 0;
    if (std::sscanf(message, "gisk lf(sznm) %d%c", &id, &end) == 1) {
        s32 fault_id = -1;
        const GiskFault fault = gisk_last_fault(&fault_id);
        const bool known = fault_id == id && fault != GiskFault::none;
        std::snprintf(help, sizeof help,
                      "The archive %s is damaged: %s (entry %d) cannot be read: %s. %s",
                      archive.c_str(), gisk_entry_name(id).c_str(), id,
                      known ? gisk_fault_words(fault) : "its data is not all in the file", again);
        return help;
    }
    if (std::sscanf(message, "gisk gfs %d%c", &id, &end) == 1 && id >= 0 && id <= ARC_MAX_ID) {
        std::snprintf(help, sizeof help,
                      "The archive %s is damaged: its index gives %s (entry %d) a negative size, "
                      "or was cut short. %s",
                      archive.c_str(), gisk_entry_name(id).c_str(), id, again);
        return help;
    }
    if (std::sscanf(message, "text: table(%d) too large%c", &size, &end) == 1) {
        std::snprintf(help, sizeof help,
                      "The archive %s is damaged: its text table (entry %d) is %d bytes, more "
                      "than the %d the game can hold. %s",
                      archive.c_str(), ARC_TEXT_TABLE, size, TEXT_TABLE_SIZE, again);
        return help;
    }
    if (std::sscanf(message, "zone:map %d size %d%c", &id, &size, &end) == 2) {
        std::snprintf(help, sizeof help,
                      "The archive %s is damaged: %s (entry %d) is %d bytes, which is no map the "
                      "game can read. %s",
                      archive.c_str(), gisk_entry_name(ARC_MAP_BASE + id).c_str(),
                      ARC_MAP_BASE + id, size, again);
        return help;
    }
    if (std::sscanf(message, "zone:%d bad entry%c", &id, &end) == 1) {
        std::snprintf(help, sizeof help,
                      "The archive %s is damaged: %s (entry %d) is no zone the game can read. %s",
                      archive.c_str(), gisk_entry_name(ARC_ZONE_BASE + id).c_str(),
                      ARC_ZONE_BASE + id, again);
        return help;
    }
    if (std::sscanf(message, "gisk need %d%c", &id, &end) == 1) {
        const ArchiveNeed* need = need_of(id);
        const char* what = need ? need->what : "an entry the start needs";
        if (need && need->any_one)
            std::snprintf(help, sizeof help,
                          "The archive %s has none of entries %d to %d, %s, which the game needs "
                          "to start. %s",
                          archive.c_str(), need->first, need->first + need->count - 1, what,
                          replace);
        else
            std::snprintf(help, sizeof help,
                          "The archive %s lacks entry %d, %s, which the game needs to start. %s",
                          archive.c_str(), id, what, replace);
        return help;
    }
    return nullptr;
}

void debug_log(const char* /*format*/, ...) {}

// ---- Game thread -----------------------------------------------------------------------------

void shell_send_present() {
    plat_send(WM_USER, 0, 0);
}

void shell_send_cursor_shape(s32 slot, s32 hot_x, s32 hot_y) {
    plat_send(WM_USER + 1, u32(slot), (u32(hot_x) & 0xFFFF) | (u32(hot_y) << 16));
}

void shell_send_cursor_select(s32 slot) {
    plat_send(WM_USER + 2, u32(slot), 0);
}

void shell_send_cursor_show(s32 show) {
    plat_send(WM_USER + 3, u32(show), 0);
}

void game_quit() {
    plat_post_close();
    plat_end_game_thread();
}

void game_thread() {
    rt_srand(plat_ticks());
    game_main();
}

void game_drawing_setup() {
    // Drawing targets: the back buffer for drawing and JPEG pictures, the save buffer as the
    // occlusion plane.
    target_pixels = back_buffer;
    target_width = SCREEN_W;
    target_height = SCREEN_H;
    target_pitch = SCREEN_W * 2;
    occlusion_plane = reinterpret_cast<u8*>(save_buffer);
    jpg_target = back_buffer;
    jpg_target_width = SCREEN_W;
    occlusion_plane_touched(); // a new plane: it holds nothing drawn yet
    trig_tables_init(back_buffer, save_buffer);
    rows_setup();
    blit_init();
    kanji_reset(); // the text colours in the display's layout
    kanji_clip_reset();
}

void game_main() {
    game_drawing_setup();
    for (s32 slot = 0; slot < 32; ++slot) cursor_build(slot, 32 + slot);
    world_state.cursor_id = 0;
    world_state.reserved = 0;
    shell_send_cursor_select(0);
    shell_send_cursor_show(1);
    std::memset(screen_buffers, 0, sizeof screen_buffers);
    occlusion_plane_touched();
    screen_present();
    label_clear();
    text_scrambled = 1;
    text_table_load();
    game_start_seam();
    hub_main_seam();
    game_quit();
}

void placeholder_game_start() {
    // Until the title menu exists: wait for a key or a click (or a close request, which unwinds
    // this thread from inside the tick read).
    key_code = 0;
    click_kind = 0;
    while (key_code == 0 && click_kind == 0) plat_ticks();
}
