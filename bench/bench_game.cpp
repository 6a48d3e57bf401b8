#include "bench/bench_game.h"

#include "calendar/calendar_register.h"
#include "engine/blit.h"
#include "engine/gisk.h"
#include "engine/kanji.h"
#include "engine/labels.h"
#include "engine/math.h"
#include "engine/mssw.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/world/events.h"
#include "engine/world_state.h"
#include "game/calendar_table.h"
#include "game/game_start.h"
#include "game/state.h"
#include "minigames/minigames_register.h"
#include "platform/platform.h"
#include "scripts/scripts_register.h"
#include "tools/arcbuild.h"
#include "tools/glyph_font.h"
#include "tools/placeholder_maps.h"
#include "tools/text_writer.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The process's directory of written archives, removed at exit; beside the runs' own
// directories (HarnessTempDir), so that links between them can be made.
struct ArchiveDir {
    std::string path;
    ArchiveDir() {
        char pattern[] = "/tmp/morvanta-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("bench: mkdtemp failed");
        path = pattern;
    }
    ~ArchiveDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ArchiveDir(const ArchiveDir&) = delete;
    ArchiveDir& operator=(const ArchiveDir&) = delete;
};

// The archive's file, written at the first call for its kind.
const std::string& archive_file(BenchArchive kind) {
    static ArchiveDir dir;
    static std::string written[3];
    std::string& path = written[size_t(kind)];
    if (!path.empty()) return path;
    ArcBuilder b;
    arc_put_placeholder_content(b);
    if (kind != BenchArchive::Content) map_put_placeholder_maps(b);
    if (kind == BenchArchive::FirstDay) bench_put_text_glyphs(b);
    const std::string file = dir.path + "/archive" + std::to_string(size_t(kind));
    arc_write_chained(b, file);
    path = file;
    return path;
}

// The object scripts and calendar handlers that the game's registration installs. The
// registration runs once per process (its functions register nothing at later calls), so the
// first run that wants them records what it filled, and later runs install that record.
struct ScriptRow {
    s32 slot;
    EventScript fn;
    const char* owner;
};
struct CalendarRow {
    s32 slot;
    CalendarHandler fn;
    const char* owner;
};
struct GameHandlers {
    std::vector<ScriptRow> scripts;
    std::vector<CalendarRow> calendar;
};

GameHandlers registered_handlers;
bool handlers_recorded = false;

// Takes back the first `scripts` and `calendar` rows of the record.
void handlers_remove(size_t scripts, size_t calendar) {
    for (size_t i = 0; i < scripts; ++i) event_unregister(registered_handlers.scripts[i].slot);
    for (size_t i = 0; i < calendar; ++i)
        calendar_event_unregister(registered_handlers.calendar[i].slot);
}

void handlers_install() {
    if (!handlers_recorded) {
        std::vector<bool> script_taken(OBJECT_EVENT_COUNT), calendar_taken(CALENDAR_EVENT_COUNT);
        for (s32 s = 0; s < OBJECT_EVENT_COUNT; ++s) script_taken[size_t(s)] = event_slot_taken(s);
        for (s32 s = 0; s < CALENDAR_EVENT_COUNT; ++s)
            calendar_taken[size_t(s)] = calendar_event_owner(s) != nullptr;
        scripts_register_all();
        calendar_register_all();
        for (s32 s = 0; s < OBJECT_EVENT_COUNT; ++s)
            if (!script_taken[size_t(s)] && event_slot_taken(s))
                registered_handlers.scripts.push_back(
                    {s, object_event_table[size_t(s)], event_owner(s)});
        for (s32 s = 0; s < CALENDAR_EVENT_COUNT; ++s)
            if (!calendar_taken[size_t(s)] && calendar_event_owner(s) != nullptr)
                registered_handlers.calendar.push_back(
                    {s, calendar_event_table[size_t(s)], calendar_event_owner(s)});
        handlers_recorded = true;
        if (registered_handlers.scripts.empty() || registered_handlers.calendar.empty())
            throw std::runtime_error("bench: the game's registration filled no slots");
        return;
    }
    // A slot taken here was left registered by something else, and the run would not play the
    // game's own handler there: what was installed goes again and the run fails.
    size_t scripts = 0, calendar = 0;
    for (; scripts < registered_handlers.scripts.size(); ++scripts) {
        const ScriptRow& r = registered_handlers.scripts[scripts];
        if (event_register(r.slot, r.fn, r.owner) != 0) break;
    }
    if (scripts == registered_handlers.scripts.size()) {
        for (; calendar < registered_handlers.calendar.size(); ++calendar) {
            const CalendarRow& r = registered_handlers.calendar[calendar];
            if (calendar_event_register(r.slot, r.fn, r.owner) != 0) break;
        }
        if (calendar == registered_handlers.calendar.size()) return;
    }
    handlers_remove(scripts, calendar);
    throw std::runtime_error(scripts < registered_handlers.scripts.size()
                                 ? "bench: object script slot " +
                                       std::to_string(registered_handlers.scripts[scripts].slot) +
                                       " is taken already"
                                 : "bench: calendar slot " +
                                       std::to_string(registered_handlers.calendar[calendar].slot) +
                                       " is taken already");
}

} // namespace

HarnessConfig bench_harness_config(const BenchBudget& budget, u64 iterations) {
    HarnessConfig config;
    config.physical_memory = 16ull << 20;
    config.budget_ms = budget.setup_ms + iterations * budget.iteration_ms;
    config.budget_presents = budget.setup_presents + iterations * budget.iteration_presents;
    return config;
}

BenchGame::BenchGame(const BenchSetup& setup, const BenchBudget& budget, u64 iterations) {
    // The archive is only read: a link to the process's file does (a copy where no link can be
    // made).
    std::error_code linked;
    std::filesystem::create_hard_link(archive_file(setup.archive), GISK_CHAINED_FILE, linked);
    if (linked) std::filesystem::copy_file(archive_file(setup.archive), GISK_CHAINED_FILE);
    HarnessConfig config = bench_harness_config(budget, iterations);
    if (setup.tick_step_ms != 0) config.tick_step_ms = setup.tick_step_ms;
    harness_reset(config);
    shell_shutdown();
    shell_startup("bench");
    // The random numbers start as in a new process, the generator seeded as the game thread
    // seeds it at its start.
    rand_counter = RAND_COUNTER_START;
    rt_srand(plat_ticks());
    game_drawing_setup();
    text_table_load();
    mssw_reset();
    mssw_init();
    label_clear();
    state_reset();
    if (setup.handlers) {
        handlers_install();
        handlers_ = true;
    }
    // Every layer's launch entries, as the program registers them (installing them again changes
    // nothing).
    game_register_launches();
    minigames_register();
    calendar_register_launches();
    scripts_register_launches();
}

BenchGame::~BenchGame() {
    if (handlers_)
        handlers_remove(registered_handlers.scripts.size(), registered_handlers.calendar.size());
    // A spent budget would throw from the shutdown's own clock reads.
    harness_reset();
    shell_shutdown();
}

BenchEngine::BenchEngine() : display_565_(display_565), occlusion_plane_(occlusion_plane) {
    harness_reset();
    shell_shutdown();
    rand_counter = RAND_COUNTER_START; // the random numbers as a new process starts them
    rt_srand(1);
}

BenchEngine::~BenchEngine() {
    harness_reset();
    shell_shutdown();
    display_565 = display_565_;
    occlusion_plane = occlusion_plane_;
}

void bench_put_text_glyphs(ArcBuilder& b) {
    std::set<s32> glyphs;
    for (const TextSource& t : text_placeholder_sources()) {
        const std::string& s = t.second;
        for (size_t i = 0; i < s.size();) {
            const u8 c = u8(s[i]);
            if (text_is_lead(c) && i + 1 < s.size()) {
                glyphs.insert(kanji_glyph_index(u32(c) << 8 | u8(s[i + 1])));
                i += 2;
            } else {
                if (c < 0x80) glyphs.insert(kanji_glyph_index(fullwidth_codes[c]));
                i += 1;
            }
        }
    }
    glyphs.erase(KANJI_NO_GLYPH);
    glyph_put_placeholder_glyphs(b, std::vector<s32>(glyphs.begin(), glyphs.end()));
}
