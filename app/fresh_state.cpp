/*
 * Drives the reset, the dump and the comparison of the running records from one table. Resetting
 * clears the saved state and then runs each record's `start`. The dump turns each value into a
 * line of hexadecimal; the comparison reads such lines back into a map from name to bytes and asks
 * each record's `holds` about them. Writer and reader share only the line format, so a change to
 * one has to be made in the other.
 */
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
#include "platform/platform.h"
#include "scripts/kit/kit_run.h"
#include "scripts/scripts_run.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

// A record left out here is neither started, written nor compared. The name is the key in the
// text, so it must be unique and free of spaces and line ends: the reader cuts each line at its
// first space.
constexpr RunRecord RUN_RECORDS[] = {
    run_record<input_run, INPUT_RUN_START>("input_run"),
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

constexpr char HEX[] = "0123456789abcdef";

// Takes small letters only, as `HEX` writes them; a capital gives -1 like any other character.
s32 hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes that a line's hexadecimal gives, or nothing when it is not whole pairs of digits.
std::optional<std::string> from_hex(std::string_view hex) {
    // Empty input passes and gives an empty string, which counts as a value and not as a failure.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes(hex.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const s32 high = hex_digit(hex[2 * i]);
        const s32 low = hex_digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "4f" gives 4 * 16 + 15 = 79.
        bytes[i] = char(high * 16 + low);
    }
    return bytes;
}

} // namespace

std::span<const RunRecord> run_records() {
    return RUN_RECORDS;
}

void program_fresh_state() {
    state_reset();
    for (const RunRecord& r : RUN_RECORDS) r.start();
}

std::string run_records_text() {
    std::string text;
    for (const RunRecord& r : RUN_RECORDS) {
        text += r.name;
        text += ' ';
        for (const char c : r.value()) {
            // Without the cast a byte of 128 or more could be a negative char and index before the
            // table; 0xa7 gives 'a', then '7'.
            text += HEX[u8(c) >> 4];
            text += HEX[u8(c) & 15];
        }
        text += '\n';
    }
    return text;
}

std::vector<std::string> run_records_unlike(std::string_view text) {
    std::map<std::string, std::string, std::less<>> given;
    while (!text.empty()) {
        // A last line without its line end runs to the end of the text, because min cuts npos to
        // the size.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        // A line with broken hexadecimal is dropped, so its record is reported as unlike. Of two
        // lines with one name, emplace keeps the first.
        if (std::optional<std::string> bytes = from_hex(line.substr(space + 1)))
            given.emplace(std::string(line.substr(0, space)), std::move(*bytes));
    }
    std::vector<std::string> unlike;
    for (const RunRecord& r : RUN_RECORDS) {
        const auto it = given.find(std::string_view(r.name));
        if (it == given.end() || !r.holds(it->second)) unlike.push_back(r.name);
    }
    return unlike;
}
