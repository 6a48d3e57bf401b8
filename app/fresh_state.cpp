#include "app/fresh_state.h"

#include "battle/battle_run.h"
#include "calendar/calendar_run.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/math.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/transcript.h"
#include "engine/world/zone.h"
#include "game/game_run.h"
#include "game/state.h"
#include "minigames/minigames_run.h"

#include <cstring>

namespace {

constexpr RunRecord RUN_RECORDS[] = {
    run_record<game_run, GAME_RUN_START>("game_run"),
    run_record<battle_words, BATTLE_RUN_START>("battle_words"),
    run_record<minigames_run, MINIGAMES_RUN_START>("minigames_run"),
    run_record<calendar_run, CALENDAR_RUN_START>("calendar_run"),
};

} // namespace

std::span<const RunRecord> run_records() {
    return RUN_RECORDS;
}

void program_fresh_state() {
    state_reset();
    std::memset(&map_grid, 0, sizeof map_grid);
    rt_srand(1);
    rand_counter = RAND_COUNTER_START;
    transcript_observer = nullptr;
    transcript_draws = false;
    text_scrambled = 1;
    kanji_spacing = 0;
    kanji_line_chars = 0;
    text_reveal_limit = 0;
    number_clear();
    dialog_reset();
    cursor_slot = 0;
    cursor_built_image = 0;
    cursor_sent_slot = 99;
    for (const RunRecord& r : RUN_RECORDS) r.start();
}
