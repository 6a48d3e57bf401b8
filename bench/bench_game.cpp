#include "bench/bench_game.h"

#include "engine/gisk.h"
#include "engine/kanji.h"
#include "engine/labels.h"
#include "engine/mssw.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/world_state.h"
#include "game/game_start.h"
#include "game/state.h"
#include "platform/harness.h"
#include "tools/arcbuild.h"
#include "tools/glyph_font.h"
#include "tools/placeholder_maps.h"
#include "tools/text_writer.h"

#include <set>
#include <vector>

void bench_game_start(u32 tick_step_ms, bool with_maps) {
    ArcBuilder b;
    arc_put_placeholder_content(b);
    if (with_maps) map_put_placeholder_maps(b);
    bench_game_start_with(b, tick_step_ms);
}

void bench_game_start_with(const ArcBuilder& b, u32 tick_step_ms) {
    arc_write_chained(b, GISK_CHAINED_FILE);
    HarnessConfig config;
    config.physical_memory = 16ull << 20;
    if (tick_step_ms != 0) config.tick_step_ms = tick_step_ms;
    config.budget_ms = ~0ull >> 2;
    config.budget_presents = ~0ull >> 2;
    harness_reset(config);
    shell_shutdown();
    shell_startup("bench");
    game_drawing_setup();
    text_table_load();
    mssw_reset();
    mssw_init();
    label_clear();
    state_reset();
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
