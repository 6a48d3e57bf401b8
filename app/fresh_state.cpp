#include "app/fresh_state.h"

#include "battle/battle_run.h"
#include "calendar/calendar_run.h"
#include "engine/anim.h"
#include "engine/blit.h"
#include "engine/canvas.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/kanji.h"
#include "engine/kanji_print.h"
#include "engine/labels.h"
#include "engine/math.h"
#include "engine/mssw.h"
#include "engine/name_entry.h"
#include "engine/shell.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/transcript.h"
#include "engine/world/field.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world/walk.h"
#include "engine/world/zone.h"
#include "game/game_run.h"
#include "game/state.h"
#include "minigames/minigames_run.h"
#include "scripts/kit/kit_run.h"
#include "scripts/scripts_run.h"

namespace {

constexpr RunRecord RUN_RECORDS[] = {
    run_record<anim_run, ANIM_RUN_START>("anim_run"),
    run_record<kanji_run, KANJI_RUN_START>("kanji_run"),
    run_record<kanji_print_run, KANJI_PRINT_RUN_START>("kanji_print_run"),
    run_record<text_run, TEXT_RUN_START>("text_run"),
    run_record<dialog_run, DIALOG_RUN_START>("dialog_run"),
    run_record<shell_words, SHELL_WORDS_START>("shell_words"),
    run_record<image_run, IMAGE_RUN_START>("image_run"),
    run_record<canvas_run, CANVAS_RUN_START>("canvas_run"),
    run_record<labels_run, LABELS_RUN_START>("labels_run"),
    run_record<math_run, MATH_RUN_START>("math_run"),
    run_record<transcript_run, TRANSCRIPT_RUN_START>("transcript_run"),
    run_record<mssw_run, MSSW_RUN_START>("mssw_run"),
    run_record<name_entry_run, NAME_ENTRY_RUN_START>("name_entry_run"),
    run_record<field_words, FIELD_WORDS_START>("field_words"),
    run_record<staging_run, STAGING_RUN_START>("staging_run"),
    run_record<walk_run, WALK_RUN_START>("walk_run"),
    run_record<scene_run, SCENE_RUN_START>("scene_run"),
    run_record<zone_words, ZONE_WORDS_START>("zone_words"),
    run_record<sprite_run, SPRITE_RUN_START>("sprite_run"),
    run_record<blit_run, BLIT_RUN_START>("blit_run"),
    run_record<game_run, GAME_RUN_START>("game_run"),
    run_record<battle_words, BATTLE_RUN_START>("battle_words"),
    run_record<minigames_run, MINIGAMES_RUN_START>("minigames_run"),
    run_record<calendar_run, CALENDAR_RUN_START>("calendar_run"),
    run_record<script_kit_run, SCRIPT_KIT_RUN_START>("script_kit_run"),
    run_record<scripts_run, SCRIPTS_RUN_START>("scripts_run"),
};

} // namespace

std::span<const RunRecord> run_records() {
    return RUN_RECORDS;
}

void program_fresh_state() {
    state_reset();
    for (const RunRecord& r : RUN_RECORDS) r.start();
}
