/*
 * Builds the table of game texts and fills it with placeholder content. The pairs are gathered
 * first, special texts ahead of the plain ones, then written out record by record with their high
 * bytes scrambled, and the result goes to the archive builder. Input that can't be stored is
 * refused by exception, so no entry is put into the builder unless the whole table was built.
 */
#include "tools/text_writer.h"

#include "calendar/ingredient_course.h"
#include "engine/gisk.h"
#include "engine/text.h"
#include "scripts/episodes/quiz_maze.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_cal_opening.h"
#include "tools/text_columns.h"

#include <set>
#include <stdexcept>

// Bytes below 0x80 stay as they are and the length never changes, so a record's length can be
// taken from the plain text.
std::string text_scramble(const std::string& plain) {
    std::string stored = plain;
    for (char& c : stored)
        if (u8(c) >= 0x80) c = char(u8(c) ^ TEXT_KEY);
    return stored;
}

std::vector<u8> text_table_write(const std::vector<TextSource>& texts) {
    std::vector<u8> table;
    for (const auto& [id, text] : texts) {
        if (id == 0) throw std::invalid_argument("text_writer: text id 0");
        if (text.find('\0') != std::string::npos)
            throw std::invalid_argument("text_writer: text " + std::to_string(id) +
                                        " holds a 0 byte");
        // Counts the header and the closing 0 too: with the 4-byte header, a two-byte text gives
        // 7, stored low byte first as 07 00.
        const size_t length = sizeof(TextRecord) + text.size() + 1;
        if (length > 0xFFFF)
            throw std::invalid_argument("text_writer: text " + std::to_string(id) + " too long");
        table.push_back(u8(length));
        table.push_back(u8(length >> 8));
        table.push_back(u8(id));
        table.push_back(u8(id >> 8));
        const std::string stored = text_scramble(text);
        table.insert(table.end(), stored.begin(), stored.end());
        table.push_back(0);
    }
    table.insert(table.end(), sizeof(TextRecord), 0); // a zero length ends the table
    if (table.size() > size_t(TEXT_TABLE_SIZE))
        throw std::invalid_argument("text_writer: table of " + std::to_string(table.size()) +
                                    " bytes does not fit");
    return table;
}

std::vector<TextSource> text_placeholder_sources() {
    // Our own content. Big5 full-width blank A140, digits A2AF..A2B8, the texts of the opening's
    // sound questions, the quiz maze's questions with their doors, the ingredient course's spot
    // questions with the point they ask, and the word "文字" (text) with
    // the id, shorter in the screens' short columns.
    std::vector<TextSource> texts;
    texts.reserve(65535);
    texts.emplace_back(u16(TEXT_FULLWIDTH_BLANK), std::string("\xA1\x40"));
    // The digits' codes are consecutive: d = 3 gives the bytes A2 B2 under id TEXT_FULLWIDTH_DIGIT
    // + 3.
    for (s32 d = 0; d < 10; ++d)
        texts.emplace_back(u16(TEXT_FULLWIDTH_DIGIT + d), std::string{char(0xA2), char(0xAF + d)});
    // Ids that got a special text below; the last loop skips them, since a second record for an id
    // would only take up room.
    std::set<s32> given;
    for (TextSource& t : placeholder_opening_sound_texts()) {
        given.insert(t.first);
        texts.push_back(std::move(t));
    }
    for (s32 n = 0; n < QUIZ_QUESTION_COUNT; ++n) {
        const s32 id = QUIZ_TEXT_BASE + n;
        given.insert(id);
        texts.emplace_back(u16(id),
                           text_placeholder_form(id) + " " + TEXT_QUIZ_DOOR[quiz_answer_bit(n)]);
    }
    auto spot = [&](s32 id, s32 point) {
        given.insert(id);
        texts.emplace_back(u16(id), text_placeholder_form(id) + " " + TEXT_SPOT_MARK +
                                        std::to_string(point));
    };
    for (s32 q = 0; q < SPOT_DRILL_QUESTIONS; ++q) spot(SPOT_DRILL_ASK + q, q);
    for (const SpotAsk& a : SPOT_ASKS) spot(a.text, a.point);
    // The counter must be wider than the u16 ids: a u16 would wrap from 65535 to 0 and the loop
    // would not end.
    for (s32 id = 1; id <= 65535; ++id) {
        if (id == TEXT_FULLWIDTH_BLANK ||
            (id >= TEXT_FULLWIDTH_DIGIT && id < TEXT_FULLWIDTH_DIGIT + 10) || given.count(id))
            continue;
        texts.emplace_back(u16(id), text_placeholder_form(id));
    }
    return texts;
}

void text_put_placeholder_texts(ArcBuilder& builder) {
    builder.put(ARC_TEXT_TABLE, text_table_write(text_placeholder_sources()));
}
