// The program's start (`app_start`) on the headless platform, as the program itself runs it: every
// layer installed, the shell's start-up and the archive's check, the game thread and the title.
#include "app/start.h"
#include "data/schedule.h"
#include "engine/gisk.h"
#include "engine/shell.h"
#include "engine/transcript.h"
#include "game/game_start.h"
#include "game/save.h"
#include "platform/harness.h"
#include "tests/support/fakes.h"
#include "tools/arcbuild.h"
#include "tools/glyph_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Seen {
    std::vector<std::pair<s32, s32>> draws;  // image, y
    std::vector<std::pair<s32, s32>> prints; // text, y
};
Seen* g_seen = nullptr;

s32 record_drawing(const TranscriptEntry& e) {
    if (e.kind == TRANSCRIPT_DRAW) g_seen->draws.push_back({e.id, e.y});
    if (e.kind == TRANSCRIPT_PRINT) g_seen->prints.push_back({e.text[0], e.y});
    return TRANSCRIPT_RUN;
}

bool holds(const std::vector<std::pair<s32, s32>>& list, s32 what, s32 y) {
    return std::find(list.begin(), list.end(), std::pair{what, y}) != list.end();
}

// An archive without the pictures the start draws (the pointer, the title's eight pictures and
// its menu panel), or with entries for them that cannot be read, still plays: each draws nothing,
// as any image whose entry is missing, and one line on stderr names them, by their image ids, and
// none is named again when drawn. The title menu's first page comes up (a save index
// lists a slot), and the game then quits in order.
TEST(ProgramStart, AnArchiveWithoutTheStartsPicturesReachesTheTitleMenu) {
    HarnessTempDir dir;
    HarnessConfig config;
    config.physical_memory = 16ull << 20;
    harness_reset(config);
    ArcBuilder b;
    arc_put_placeholder_content(b);
    glyph_put_placeholder_glyphs(b, {1234});
    std::vector<s32> pictures = {32, 892};
    for (s32 p = 60111; p <= 60118; ++p) pictures.push_back(p);
    // The pointer and half the title's pictures are empty entries; the panel and the other half
    // lie past the end of the file, as in an archive cut short.
    for (const s32 p : pictures)
        if (p == 892 || p >= 60115)
            b.put_raw_entry(u32(ARC_IMAGE_BASE + p), 0xFFFFFF00u, 1000);
        else
            b.put(u32(ARC_IMAGE_BASE + p), {});
    arc_write_chained(b, GISK_CHAINED_FILE);
    const SaveSlotHeader index[SAVE_SLOTS] = {{}, {}, {}, {1, 1, 9, 1, 6, 2}};
    std::ofstream(SAVE_INDEX_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(index), sizeof index);

    Seen seen;
    g_seen = &seen;
    fake_seam(transcript_observer, record_drawing);
    // Once a frame of the first page is shown with both rows, the game quits as its own quit does.
    harness_on_present([&seen](const u16*, u64) {
        if (holds(seen.prints, TITLE_NEW_TEXT, 223) && holds(seen.prints, TITLE_LOAD_TEXT, 273))
            game_quit();
    });
    s32 status = -1;
    testing::internal::CaptureStderr();
    const std::string fatal = harness_fatal_message(
        [&status] { status = app_start("", [] { transcript_draws = true; }); });
    const std::string said = testing::internal::GetCapturedStderr();
    transcript_draws = false;
    harness_on_present(nullptr);
    g_seen = nullptr;

    ASSERT_EQ(fatal, "");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(harness_window_destroyed());
    const std::string archive = std::filesystem::absolute(GISK_CHAINED_FILE).string();
    EXPECT_EQ(said, "morvanta: the archive " + archive +
                        " lacks images 32, 892, 60111-60118, which the start draws with; they "
                        "are drawn as nothing\n");
    const bool title_picture =
        std::any_of(seen.draws.begin(), seen.draws.end(), [](const std::pair<s32, s32>& d) {
            return d.first >= 60111 && d.first <= 60118 && d.second == 0;
        });
    EXPECT_TRUE(title_picture) << "the title's picture was not drawn";
    EXPECT_TRUE(std::any_of(seen.draws.begin(), seen.draws.end(), [](const std::pair<s32, s32>& d) {
        return d.first == 892;
    })) << "the menu's panel was not drawn";
}

} // namespace
