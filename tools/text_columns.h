// The places where the game's screens print a text in a room of fixed size (a short column, a
// label between two others, a button's caption, an answer beside the next answer), and the
// placeholder texts drawn from them: every placeholder text fits every place listed for its id,
// the answers and buttons a player chooses between say what they do, and the texts that carry
// the player's name carry it. Our own content.
#pragma once
#include "engine/types.h"

#include <span>
#include <string>

// Pixels kept free between a text and a separate text or button after it, so that two of them
// never run together into one.
constexpr s32 TEXT_PLACE_GAP = 4;

struct TextPlace {
    s32 first, last; // text ids first..last
    s32 size;        // the type size the screen prints them in, in pixels
    s32 room;        // pixels along the line (or down the column) the text may take
    // Every screen prints these ids in `size`: a form may print its digits smaller and set the
    // size back to `size` after them. Otherwise the form keeps the size it is printed in.
    bool only_size;
    const char* where; // the screen and the place
    // Pixels at the start of the line the text leaves blank: a neighbour crosses the line there.
    s32 lead = 0;
    // The largest type the place has room for across the line (a picture drawn over the lower
    // part of the line's glyphs); 0: the size it is printed in.
    s32 across = 0;
};
std::span<const TextPlace> text_print_places();

// A call in the game's code that prints a text by id (a printer or a log line), as the source
// writes it: the file (from the tree's top), the id argument with its blanks run together, the
// ids it may print, and how its room is known. `text_print_calls` lists every such call of
// engine/, game/, battle/, minigames/, calendar/ and scripts/; a test reads the sources and
// holds the list to them, so a new call needs its entry (and a placed one its rooms).
enum class TextCallRoom {
    placed,  // at a fixed place: every id first..last has its rooms in `text_print_places`
    through, // hands on an id its own callers give; `why` names the function and its callers
    open,    // no fixed room: `why` says why (a line or column that wraps, a caption alone)
};
struct TextPrintCall {
    const char* file;
    const char* argument;
    s32 first, last;
    TextCallRoom room;
    const char* why = "";
};
std::span<const TextPrintCall> text_print_calls();
// The printers the list covers, with the index of their id argument (log_text_text: both).
struct TextPrinter {
    const char* name;
    s32 argument;
};
std::span<const TextPrinter> text_printers();

// The word (Big5) of a text that a player reads a choice or a button by: yes, no, new game,
// load, save, quit, leave, back, the deal, a call. Its placeholder is the word, followed by the
// id where the room allows it.
struct TextWord {
    s32 id;
    const char* word;
};
std::span<const TextWord> text_words();

// The texts that carry the player's name, with the name escapes of the family name (slot 0,
// "`a") and the given name (slot 1, "`b"); the whole text, the id left out where the name takes
// the room.
struct TextName {
    s32 id;
    const char* text;
};
std::span<const TextName> text_name_texts();
// The characters a name escape stands for at most where it is measured: a new game's name entry
// takes two characters for each part of the name.
constexpr s32 TEXT_NAME_ESCAPE_CHARS = 2;

// The width of a placeholder text printed in `size` (pixels), as the printers advance: a Big5
// character or a single byte one glyph, "$S" markup changing the size, a name escape
// `TEXT_NAME_ESCAPE_CHARS` glyphs.
s32 text_placeholder_width(const std::string& text, s32 size);
// The pixels of blanks before the first glyph of a placeholder text printed in `size`, and the
// largest type any of its glyphs is drawn in.
s32 text_placeholder_lead(const std::string& text, s32 size);
s32 text_placeholder_tallest(const std::string& text, s32 size);

// The placeholder text of `id`: a name text as listed; else the word (or, without one, "文字",
// Big5 "text") and the id in digits, in the longest form that fits every place of the id: the id
// in smaller digits ("$S" markup, the size set back after it), then, with a word, the word alone,
// and without one the id alone or its last digits that fit. Blanks go before it where a place
// keeps its line's start blank, and only the smaller type where a place has no room across
// the line for its size.
std::string text_placeholder_form(s32 id);
