// Shared by the fuzz targets that load a saved game and play on from it (load_fuzz for the hub's
// slots, map_load_fuzz for the map saves): the game directory with the placeholder archive, the
// engine as the program starts it, and the image written as a slot's file.
//
// The placeholder content takes long to draw under the sanitizers, and the archive long to
// write, longer than one input should take: each target makes both in LLVMFuzzerInitialize
// (`prepare`), before the first input, drawing the content or reading it from the cache in the
// directory that MORVANTA_PLACEHOLDER_CACHE names, where an earlier run of the same target left
// it. The run moves into the game directory at its first input (`enter_game_dir`): the paths on
// libFuzzer's command line are made absolute before it reads them (`absolute_arguments`), so the
// corpus, the crashes and the dictionary stay where the command named them. The engine runs under a
// budget of virtual time, so a loop that waits for input it never gets ends; it is started again
// after such an end (and after a while), not for every run, since its start costs more than most
// runs.
#pragma once
#include "engine/mssw.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/transcript.h"
#include "fuzz/fuzz_arguments.h"
#include "game/dashboard.h"
#include "game/save.h"
#include "platform/harness.h"
#include "platform/platform.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_maps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace load_fuzz {

using fuzz_arguments::absolute_arguments;

constexpr u64 ENGINE_BUDGET_MS = 10 * 60 * 1000;
constexpr u64 ENGINE_RESTART_MS = ENGINE_BUDGET_MS / 2;

// The game directory of the run (removed when the run ends).
inline HarnessTempDir& game_dir() {
    static HarnessTempDir dir; // made, and entered, at the first call
    return dir;
}

// Makes the game directory and writes the archive into it: the placeholder content, and, for the
// targets that put the player on a map, the placeholder maps. The cache directory is made when
// missing. The working directory stays where it was.
inline void prepare(bool with_maps) {
    if (fuzz_arguments::checking_only()) return; // nothing runs
    if (const char* cache = std::getenv("MORVANTA_PLACEHOLDER_CACHE"); cache && *cache) {
        std::error_code error;
        std::filesystem::create_directories(cache, error);
    }
    ArcBuilder b;
    arc_put_placeholder_content(b);
    if (with_maps) map_put_placeholder_maps(b);
    const std::filesystem::path start = std::filesystem::current_path();
    const std::string dir = game_dir().path();
    arc_write_chained(b, dir + "/" + GISK_CHAINED_FILE);
    std::filesystem::current_path(start);
}

// Moves into the game directory (the first input's step).
inline void enter_game_dir() {
    static const bool entered = [] {
        std::filesystem::current_path(game_dir().path());
        return true;
    }();
    (void)entered;
}

// The input as a save image: the check sees it as it came (any length), then padded or cut to the
// image's size; the image when the check takes it, else null.
inline const std::vector<u8>* image_of(const u8* data, size_t size) {
    save_image_valid(data, size);
    static std::vector<u8> image(SAVE_IMAGE_SIZE);
    std::memset(image.data(), 0, image.size());
    std::memcpy(image.data(), data, size < image.size() ? size : image.size());
    return save_image_valid(image.data(), image.size()) ? &image : nullptr;
}

// Dialogues answer themselves: every wait ends at once and every choice takes its first option.
inline s32 answer_dialogues(const TranscriptEntry& e) {
    if (e.kind == TRANSCRIPT_WAIT) return TRANSCRIPT_SKIP;
    if (e.kind == TRANSCRIPT_CHOOSE) return 0;
    return TRANSCRIPT_RUN;
}

// The engine as the program starts it, on the archive in the game directory (the working
// directory by now), with a fresh budget; `on_present` sees every present.
inline void engine_restart(const char* name, std::function<void(u64 present)> on_present) {
    HarnessConfig c;
    c.physical_memory = 16ull << 20;
    c.budget_ms = ENGINE_BUDGET_MS;
    c.budget_presents = u64(1) << 60;
    harness_reset(c);
    shell_shutdown();
    shell_startup(name);
    game_drawing_setup();
    text_table_load();
    mssw_reset();
    mssw_init();
    // The target's answers, installed once for the process (the restarts keep them).
    static const SeamInstall answering(transcript_observer, answer_dialogues);
    harness_on_present(
        [on_present = std::move(on_present)](const u16*, u64 present) { on_present(present); });
}

// Writes a whole image as the file of `slot`.
inline void write_image(s32 slot, const u8* image) {
    char name[16];
    save_image_name(slot, name);
    std::FILE* f = std::fopen(name, "wb");
    if (!f) __builtin_trap();
    if (std::fwrite(image, 1, SAVE_IMAGE_SIZE, f) != size_t(SAVE_IMAGE_SIZE)) __builtin_trap();
    std::fclose(f);
}

} // namespace load_fuzz
