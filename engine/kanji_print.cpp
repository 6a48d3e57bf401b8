/*
 * Walks marked-up text and turns it into pen moves, state changes and glyph draws. The free,
 * line-length and box printers and the measuring function share one walk, which takes an element
 * at `kanji_cursor`, moves the cursor past it and lets the caller decide what it does to the pen.
 * Markup reads its digits through that same cursor and writes straight into the shared text state,
 * so its effects outlast the call. Numbers are first built as full-width text in the number
 * buffer, which must be cleared before a new one, and then go through the ordinary text printers.
 */
#include "engine/kanji_print.h"

#include "engine/blit.h"
#include "engine/kanji.h"
#include "engine/rect.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/transcript.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

constinit KanjiPrintRun kanji_print_run{};
const char* kanji_cursor = "";
char printf_buffer[PRINTF_BUFFER_SIZE];

namespace {

// One element of a text, as the shared walk hands it to a printer.
enum class Element { End, Blank, Half, Newline, Control, Char, Markup };

// Which markup codes take effect: all of them, the box printer's six, or (measuring) only "$S".
enum class MarkupSet { Full, Box, Measure };

// Pen positions and widths are kept within this distance of 0: markup with bad digits can make
// advances of a few thousand pixels, and a long text of them must not overflow the pen.
constexpr s64 PEN_LIMIT = s64(1) << 30;

// Takes 64 bits so that a caller can add a step to an already clamped value and have the sum
// checked before it is narrowed.
s32 pen_clamp(s64 v) {
    return s32(std::clamp(v, -PEN_LIMIT, PEN_LIMIT));
}
void pen_add(s32& pen, s64 d) {
    pen = pen_clamp(s64(pen) + d);
}

// Depends on the size only: step 4 gives 8 + 16 = 24. `kanji_spacing` spreads characters along a
// line but never moves the lines apart.
s64 line_step() {
    return 8 + 4 * s64(kanji_size);
}
s64 advance() {
    return kanji_spacing != 0 ? s64(kanji_spacing) : 8 + 4 * s64(kanji_size);
}
// Integer halving loses the odd pixel: with a spacing of 25 a half blank moves 12, so two of them
// fall one pixel short of a full advance.
s64 half_advance() {
    return kanji_spacing != 0 ? s64(kanji_spacing / 2) : 4 + 2 * s64(kanji_size);
}

void require_target() {
    if (target_pixels == nullptr) shell_fatal("kanji:canvas not set!");
}

// The clip bounds are inclusive, hence the - 1. They are set again at every print because they
// live in shared state.
void clip_whole_target() {
    kanji_clip_left = 0;
    kanji_clip_top = 0;
    kanji_clip_right = target_width - 1;
    kanji_clip_bottom = target_height - 1;
}

// Three two-digit 5-bit channels, red, green, blue, as a 5-5-5 colour (digits unchecked).
s32 read_colour() {
    // Each read moves the cursor, so the three stand in separate statements: inside one expression
    // the order of the reads would not be fixed. "310000" reads 31, 0, 0 and gives 0x7C00.
    s32 r = kanji_read_number(2);
    s32 g = kanji_read_number(2);
    s32 b = kanji_read_number(2);
    return s32(u32(r) << 10 | u32(g) << 5 | u32(b));
}

// Handles the markup letter whose "$" and letter the walk has consumed.
void markup(u8 letter, MarkupSet set) {
    // Measuring still reads the digits of a code it does not apply. Left unread, they would be
    // walked as characters and add to the width.
    const bool apply = set != MarkupSet::Measure;
    switch (letter) {
    case '@': {
        s32 n = kanji_read_number(1);
        if (apply) kanji_style = n;
        break;
    }
    case 'D': {
        s32 n = kanji_read_number(1);
        if (apply) kanji_mode = n;
        break;
    }
    case 'B':
    case 'F':
    case 'O': {
        s32 c = read_colour();
        if (apply)
            kanji_set_colour(letter == 'B'   ? KANJI_COLOUR_SECOND
                             : letter == 'O' ? KANJI_COLOUR_OUTLINE
                                             : KANJI_COLOUR_MAIN,
                             c);
        break;
    }
    // Applied in every markup set, since the advances that follow depend on the size. "$S24" gives
    // (24 - 8) / 4 = step 4.
    case 'S':
        // Taken as the glyph size in pixels; not range-checked (odd sizes draw as 8 pixels).
        kanji_size = (kanji_read_number(2) - 8) / 4;
        break;
    case 'G': {
        // The digits stay unread here, so in the box printer whatever follows "$G" is walked as
        // ordinary text.
        if (set == MarkupSet::Box) break; // a two-byte no-op in the box printer
        s32 n = kanji_read_number(2);
        if (set == MarkupSet::Full) kanji_spacing = n;
        break;
    }
    case 'X':
    case 'Y': {
        if (set == MarkupSet::Box) break;
        s32 n = kanji_read_number(3);
        // Moves only the pen: the line start a printer has saved and its count of units stay as
        // they were.
        if (set == MarkupSet::Full) (letter == 'X' ? kanji_pen_x : kanji_pen_y) = n;
        break;
    }
    default:
        break; // any other "$" pair does nothing
    }
}

// The shared walk: takes the element at `kanji_cursor` and moves the cursor past it. At the
// text's closing 0 it returns End with the cursor on that 0; a "$" or a lead byte right before
// the 0 also ends the text there (the cursor moves onto the 0, never past it).
Element walk_next(MarkupSet set, bool unscramble, u32& code) {
    const u8* p = reinterpret_cast<const u8*>(kanji_cursor);
    const u8 b = p[0];
    if (b == 0) return Element::End;
    if (b == '$' || text_is_lead(b)) {
        if (p[1] == 0) {
            kanji_cursor += 1;
            return Element::End;
        }
        // The cursor must be past the pair before markup is handled, because the digits are read
        // from there.
        kanji_cursor += 2;
        if (b == '$') {
            markup(p[1], set);
            return Element::Markup;
        }
        u8 lead = b;
        u8 trail = p[1];
        // The lead test above looked at the stored byte, before unscrambling. A trail below 0x80
        // is stored plain and must not be changed.
        if (unscramble) {
            lead ^= TEXT_KEY;
            if (trail >= 0x80) trail ^= TEXT_KEY;
        }
        code = u32(lead) << 8 | trail;
        return Element::Char;
    }
    kanji_cursor += 1;
    if (b == ' ') return Element::Blank;
    if (b == '_') return Element::Half;
    if (b == '\n') return Element::Newline;
    if (b < 0x20) return Element::Control;
    // The table has 128 entries, so this index relies on the lead test having taken every byte
    // from 0x80 up.
    code = fullwidth_codes[b];
    return Element::Char;
}

// The lookup must come first, since drawing uses whatever `glyph_current` holds. A code without a
// glyph gives index -1 and so the blank master; callers still advance over it.
void draw_char(u32 code) {
    kanji_glyph(kanji_glyph_index(code));
    kanji_draw_glyph();
}

// The free and overlay printers.
void print_free(const char* text, bool backdrop) {
    require_target();
    // Saved before the walk, so a "$X" inside the text does not change the column that later
    // newlines return to.
    const s32 start_x = kanji_pen_x;
    clip_whole_target();
    const bool unscramble = text_scrambled == 1;
    kanji_cursor = text;
    for (;;) {
        u32 code = 0;
        switch (walk_next(MarkupSet::Full, unscramble, code)) {
        case Element::End:
            // The pen stays behind the last element, so the next free print carries on from there.
            return;
        case Element::Blank:
            pen_add(kanji_pen_x, advance());
            break;
        case Element::Half:
            pen_add(kanji_pen_x, half_advance());
            break;
        case Element::Newline:
            kanji_pen_x = start_x;
            pen_add(kanji_pen_y, line_step());
            break;
        case Element::Control:
            // Characters after this fall outside any target narrower than this position, until a
            // newline or "$X" brings the pen back.
            kanji_pen_x = KANJI_PEN_AWAY;
            break;
        case Element::Char:
            if (backdrop) tint_rect(kanji_pen_x, kanji_pen_y, 16, 16, 8);
            draw_char(code);
            pen_add(kanji_pen_x, advance());
            break;
        case Element::Markup:
            break;
        }
    }
}

// The line-length printers: `vertical` turns the axes (advances go down, lines are columns
// that run from right to left).
void print_lines(s32 x, s32 y, const char* text, bool vertical) {
    require_target();
    clip_whole_target();
    kanji_pen_x = x;
    kanji_pen_y = y;
    // Counting in halves lets a half blank weigh 1 and a character 2: 10 characters per line make
    // a limit of 20.
    const s64 limit = 2 * s64(kanji_line_chars); // half-width units per line; 0 = no limit
    s64 count = 0;
    // A reference, so the cases below advance right or down with the same code.
    s32& along = vertical ? kanji_pen_y : kanji_pen_x;
    const bool unscramble = text_scrambled == 1;
    kanji_cursor = text;
    for (;;) {
        u32 code = 0;
        bool line_break = false;
        switch (walk_next(MarkupSet::Full, unscramble, code)) {
        case Element::End:
            return;
        case Element::Blank:
            pen_add(along, advance());
            count += 2;
            break;
        case Element::Half:
            pen_add(along, half_advance());
            count += 1;
            break;
        case Element::Newline:
            line_break = true;
            break;
        case Element::Char:
            draw_char(code);
            pen_add(along, advance());
            count += 2;
            break;
        case Element::Control:
        case Element::Markup:
            break;
        }
        // Checked after the element is drawn, so a line can run one unit over: with a limit of 10,
        // a character at 9 units is drawn, makes 11 and then wraps. A newline byte right after a
        // line that filled up breaks a second time.
        if (line_break || (limit > 0 && count >= limit)) {
            if (vertical) {
                kanji_pen_y = y;
                pen_add(kanji_pen_x, -line_step());
            } else {
                kanji_pen_x = x;
                pen_add(kanji_pen_y, line_step());
            }
            count = 0;
        }
    }
}

// Appends one whole element of `count` bytes to the number buffer; false when it does not fit
// with the closing 0.
bool number_put(const char* bytes, s32 count) {
    // Refuses the element whole, so a two-byte character is never split, and the text already in
    // the buffer keeps its closing 0.
    if (number_length + count > NUMBER_BUFFER_SIZE - 1) return false;
    std::memcpy(number_buffer + number_length, bytes, size_t(count));
    number_length += count;
    number_buffer[number_length] = 0;
    return true;
}

void format_into(char* buffer, s32 size, const char* format, va_list args) {
    // The result is the length the full text needs, not what was stored: with a size of 1000, a
    // result of 999 fits and 1000 means it was cut.
    s32 n = std::vsnprintf(buffer, size_t(size), format, args);
    if (n < 0)
        buffer[0] = 0;
    else if (n >= size)
        text_trim_partial(buffer); // cut short: end at a character boundary
}

} // namespace

void kanji_print(const char* text) {
    print_free(text, false);
}

void kanji_print_line(const char* text) {
    print_free(text, true);
}

s32 kanji_print_reveal(s32 x, s32 y, const char* text) {
    print_lines(x, y, text, false);
    return 0;
}

s32 kanji_print_vertical(s32 x, s32 y, const char* text) {
    print_lines(x, y, text, true);
    return 0;
}

u32 kanji_print_box(s32 x, s32 y, const char* text, s32 width_chars, s32 lines) {
    require_target();
    // Only the starting size: "$S" in the text still changes the glyphs and the step of an
    // automatic wrap, while the advance stays 24.
    kanji_size = 4;
    kanji_pen_x = x;
    kanji_pen_y = y;
    clip_whole_target();
    u32 result = 0;
    const s64 right = s64(x) + s64(BOX_ADVANCE) * width_chars;
    kanji_cursor = text;
    // Ends on either limit. When the lines run out first, the cursor is already on the next page's
    // first byte.
    while (*kanji_cursor != 0 && lines > 0) {
        u32 code = 0;
        switch (walk_next(MarkupSet::Box, true, code)) {
        case Element::End:
            return result;
        case Element::Blank:
            pen_add(kanji_pen_x, BOX_ADVANCE);
            break;
        case Element::Half:
            pen_add(kanji_pen_x, BOX_ADVANCE / 2);
            break;
        case Element::Newline:
            kanji_pen_x = x;
            pen_add(kanji_pen_y, BOX_ADVANCE);
            --lines;
            break;
        case Element::Control:
            // When the right edge is at or below this position, the check after the switch wraps
            // at once, so a control byte ends the line and uses up one of `lines`.
            kanji_pen_x = KANJI_PEN_AWAY;
            break;
        case Element::Char:
            draw_char(code);
            pen_add(kanji_pen_x, BOX_ADVANCE);
            // Taken after the advance but before any wrap: a first character at (100, 50) gives
            // 0x007C0032, that is x 124 and y 50.
            result = (u32(kanji_pen_x) << 16) + u32(kanji_pen_y);
            break;
        case Element::Markup:
            break;
        }
        if (kanji_pen_x >= right) {
            kanji_pen_x = x;
            pen_add(kanji_pen_y, line_step());
            --lines;
        }
    }
    return result;
}

s32 print_text(s32 x, s32 y, s32 text_id) {
    kanji_line_chars = text_reveal_limit >= 1 ? text_reveal_limit : 0;
    text_scrambled = 1;
    kanji_print_reveal(x, y, text_expand_kept(text_id));
    // The line length goes back to no limit for later direct calls; `text_scrambled` is not put
    // back.
    kanji_line_chars = 0;
    return 0;
}

s32 print_text_vertical(s32 x, s32 y, s32 text_id) {
    kanji_line_chars = text_reveal_limit >= 1 ? text_reveal_limit : 0;
    text_scrambled = 1;
    kanji_print_vertical(x, y, text_expand_kept(text_id));
    kanji_line_chars = 0;
    return 0;
}

void kanji_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    format_into(printf_buffer, PRINTF_BUFFER_SIZE, format, args);
    va_end(args);
    // The formatted result is walked like any text, so a "$" that comes in through an argument
    // acts as markup.
    kanji_print(printf_buffer);
}

// Newlines add nothing, so several lines measure as their sum. At step 4 without spacing, "AB_C"
// gives 24 + 24 + 12 + 24 = 84. The call moves `kanji_cursor`, and a size set by "$S" remains.
s32 kanji_measure(const char* text) {
    s64 width = 0;
    kanji_cursor = text;
    for (;;) {
        u32 code = 0;
        switch (walk_next(MarkupSet::Measure, false, code)) {
        case Element::End:
            return pen_clamp(width);
        case Element::Blank:
        case Element::Char:
            width = pen_clamp(width + advance());
            break;
        case Element::Half:
            width = pen_clamp(width + half_advance());
            break;
        case Element::Newline:
        case Element::Control:
        case Element::Markup:
            break;
        }
    }
}

s32 kanji_read_number(s32 digits) {
    u32 n = 0; // wraps rather than overflows on absurd digit bytes or counts
    for (s32 i = 0; i < digits && *kanji_cursor != 0; ++i) {
        // The cast to u8 keeps high bytes positive. "24" runs 2, then 2 x 10 + 4 = 24; a byte
        // below "0" counts as negative, so a space followed by 5 gives -155.
        n = n * 10 + u32(s32(u8(*kanji_cursor)) - 0x30);
        ++kanji_cursor;
    }
    return s32(n);
}

void kanji_clip_reset() {
    kanji_clip_right = target_width - 1;
    kanji_clip_bottom = target_height - 1;
}

void number_clear() {
    number_length = 0;
    number_buffer[0] = 0;
}

void number_append_digits(s32 value, s32 digits) {
    char scratch[32];
    // An s32 needs at most 11 characters, so the result is exactly 30 long and right-aligned,
    // which lets the loop index digits from the end.
    std::snprintf(scratch, sizeof scratch, "%30d", value);
    if (digits < 0 || digits > 20) digits = 1;
    // For 42 in 4 digits this visits 26..29: two blanks, 4, 2. For 1234 in 2 digits only 34
    // remains, and 0 digits append nothing.
    for (s32 i = 30 - digits; i < 30; ++i) {
        const char c = scratch[i];
        const s32 id =
            c >= '0' && c <= '9' ? TEXT_FULLWIDTH_DIGIT + (c - '0') : TEXT_FULLWIDTH_BLANK;
        // The first two bytes of the text (fewer when it is shorter).
        const char* t = text_expand_kept(id);
        const s32 count = t[0] == 0 ? 0 : t[1] == 0 ? 1 : 2;
        if (count > 0 && !number_put(t, count)) return;
    }
}

void number_append_text(s32 text_id) {
    const char* t = text_expand_kept(text_id);
    for (s32 i = 0; t[i] != 0;) {
        // Expanded texts hold whole characters only.
        const s32 count = text_is_lead(u8(t[i])) ? 2 : 1;
        if (!number_put(t + i, count)) return;
        i += count;
    }
}

// Discards whatever the number buffer held, then prints text 0.
s32 print_number(s32 x, s32 y, s32 value, s32 digits) {
    number_clear();
    number_append_digits(value, digits);
    return print_text(x, y, 0);
}

s32 print_number_vertical(s32 x, s32 y, s32 value, s32 digits) {
    number_clear();
    number_append_digits(value, digits);
    return print_text_vertical(x, y, 0);
}

// Range-checked, unlike "$@", which stores its digit as read.
void text_style(s32 style) {
    kanji_style = style >= 0 && style <= 7 ? style : 0;
}

void text_size(s32 pixels) {
    // Widened so that the subtraction cannot overflow. Division truncates toward zero, so 5 to 7
    // pixels give step 0, while 4 gives -1 and falls back to step 4.
    const s64 step = (s64(pixels) - 8) / 4;
    kanji_size = step < 0 || step > 22 ? 4 : s32(step);
}

void text_mode(s32 mode) {
    kanji_mode = mode >= 0 && mode <= 3 ? mode : 3;
}

void text_colour(s32 r, s32 g, s32 b) {
    kanji_set_colour(KANJI_COLOUR_MAIN, s32(u32(r) << 10 | u32(g) << 5 | u32(b)));
}

void cursor_show() {
    shell_send_cursor_show(1);
}

void cursor_hide() {
    shell_send_cursor_show(0);
}

// `kanji_spacing` is not reset and still sets the advance. The other settings made here stay in
// force afterwards.
void debug_print(const char* format, ...) {
    kanji_style = 0;
    kanji_size = 4;
    kanji_mode = 0;
    kanji_pen_x = 0;
    kanji_pen_y = 0;
    kanji_set_colour(KANJI_COLOUR_MAIN, 0);
    kanji_set_colour(KANJI_COLOUR_SECOND, 0x7FFF);
    // A local buffer, so the contents of `printf_buffer` survive a debug print.
    char buffer[PRINTF_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    format_into(buffer, PRINTF_BUFFER_SIZE, format, args);
    va_end(args);
    kanji_print(buffer);
    screen_present();
}

void print_text_seen(s32 x, s32 y, s32 text_id) {
    transcript_print(text_id, x, y);
    print_text(x, y, text_id);
}

void print_text_vertical_seen(s32 x, s32 y, s32 text_id) {
    transcript_print(text_id, x, y);
    print_text_vertical(x, y, text_id);
}

// The transcript gets `digits` as passed, before the range check made when the number is built.
void print_number_seen(s32 x, s32 y, s32 value, s32 digits) {
    transcript_print_number(value, digits, x, y);
    print_number(x, y, value, digits);
}

void print_number_vertical_seen(s32 x, s32 y, s32 value, s32 digits) {
    transcript_print_number(value, digits, x, y);
    print_number_vertical(x, y, value, digits);
}
