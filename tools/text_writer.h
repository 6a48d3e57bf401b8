// The archive builder's text table writer: turns (id, Big5 text) pairs into the text table entry,
// a run of `TextRecord`s (u16 length, u16 id, the text scrambled with the text key, a 0) ended by
// a zero length. The order of the pairs is kept: for two texts with one id, the earlier wins.
#pragma once
#include "engine/types.h"

#include <string>
#include <utility>
#include <vector>

class ArcBuilder;

// One text: its id (1..65535) and its bytes in plain Big5 (markup and name escapes as the game
// writes them), without the closing 0.
using TextSource = std::pair<u16, std::string>;

// The stored form of text bytes: every byte of 0x80 and above XORed with the text key.
std::string text_scramble(const std::string& plain);

// The text table entry. Throws std::invalid_argument for an id of 0, a text holding a 0 byte, a
// record longer than 65535 bytes or a table that would not fit the 1 MB table buffer.
std::vector<u8> text_table_write(const std::vector<TextSource>& texts);

// Our own content: the placeholder texts of the placeholder archive. Every id 1..65535 gets a
// text that shows its own number (Big5 "文字" and the id in digits; where a screen prints it in a
// short room a shorter form, the answers and buttons a player chooses between with the word of
// what they do, and the texts of the player's name with its name escapes: `text_placeholder_form`
// in tools/text_columns.h), except the ones the number
// printers copy: 65499 is the full-width blank and 65500..65509 the full-width digits 0..9
// (placed first in the table, so number printing finds them at once), and the texts of the
// opening's sound questions, which follow the id with what they name
// (`placeholder_opening_sound_texts`), and the quiz maze's questions, which follow it with the
// door that answers them (`TEXT_QUIZ_DOOR`), and the lines that ask a spot question of the
// ingredient course, which follow it with the point asked (`TEXT_SPOT_MARK` and its number, as the
// spot picture numbers its points).
std::vector<TextSource> text_placeholder_sources();
// The door a quiz-maze question's placeholder names, by its answer bit: Big5 "右門" (the
// right-hand door) for 0, "左門" (the left-hand door) for 1.
inline const std::string TEXT_QUIZ_DOOR[2] = {"\xA5\x6B\xAA\xF9", "\xA5\xAA\xAA\xF9"};
// Big5 "點" (point), before the number of the point a spot question asks.
inline const std::string TEXT_SPOT_MARK = "\xC2\x49";
// Puts the placeholder text table into the builder as entry ARC_TEXT_TABLE.
void text_put_placeholder_texts(ArcBuilder& builder);
