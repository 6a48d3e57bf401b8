/*
 * Turns game events into `TranscriptEntry` records and passes them to one replaceable observer.
 * Each helper fills the fields its kind uses and hands the entry to `transcript_note`, which calls
 * the observer only while one is observing. The helpers drop the observer's answer, so only a
 * direct caller of `transcript_note` can act on it.
 */
#include "engine/transcript.h"

constinit TranscriptRun transcript_run{};

s32 transcript_unobserved(const TranscriptEntry&) {
    return TRANSCRIPT_RUN;
}

Seam<TranscriptObserverFn> transcript_observer{"transcript_observer", transcript_unobserved};

s32 transcript_note(const TranscriptEntry& entry) {
    if (!transcript_observed()) return TRANSCRIPT_RUN;
    return transcript_observer(entry);
}

void transcript_label(s32 obj, s32 text_id, s32 dx, s32 dy, s32 duration_ms) {
    TranscriptEntry e;
    e.kind = TRANSCRIPT_LABEL;
    e.object = obj;
    e.text[0] = text_id;
    e.x = dx;
    e.y = dy;
    e.number = duration_ms;
    transcript_note(e);
}

void transcript_log(s32 kind, s32 text_id, s32 second) {
    TranscriptEntry e;
    e.kind = kind;
    e.text[0] = text_id;
    // `second` is a text id or a number depending on `kind`; for other kinds it is dropped.
    if (kind == TRANSCRIPT_LOG_TEXT_TEXT)
        e.text[1] = second;
    else if (kind == TRANSCRIPT_LOG_TEXT_NUMBER)
        e.number = second;
    transcript_note(e);
}

void transcript_sound(s32 kind, s32 id, s32 loop_count) {
    TranscriptEntry e;
    e.kind = kind;
    e.id = id;
    e.number = loop_count;
    transcript_note(e);
}

void transcript_change_map(s32 map, s32 x, s32 y) {
    TranscriptEntry e;
    e.kind = TRANSCRIPT_CHANGE_MAP;
    e.id = map;
    e.x = x;
    e.y = y;
    transcript_note(e);
}

void transcript_battle(s32 encounter) {
    TranscriptEntry e;
    e.kind = TRANSCRIPT_BATTLE;
    e.id = encounter;
    transcript_note(e);
}

void transcript_draw(s32 image_id, s32 x, s32 y, u32 flags) {
    // Drawing entries also need `transcript_draws`; testing both first avoids building an entry
    // for nothing.
    if (!transcript_observed() || !transcript_draws) return;
    TranscriptEntry e;
    e.kind = TRANSCRIPT_DRAW;
    e.id = image_id;
    e.x = x;
    e.y = y;
    // The bits survive the cast, but flags with the top bit set arrive negative: 0x80000000
    // becomes -2147483648.
    e.number = s32(flags);
    transcript_note(e);
}

void transcript_print(s32 text_id, s32 x, s32 y) {
    if (!transcript_observed() || !transcript_draws) return;
    TranscriptEntry e;
    e.kind = TRANSCRIPT_PRINT;
    e.text[0] = text_id;
    e.x = x;
    e.y = y;
    transcript_note(e);
}

void transcript_print_number(s32 value, s32 digits, s32 x, s32 y) {
    if (!transcript_observed() || !transcript_draws) return;
    TranscriptEntry e;
    e.kind = TRANSCRIPT_PRINT_NUMBER;
    e.number = value;
    // `number` already holds the value, so the digit count travels in `id`.
    e.id = digits;
    e.x = x;
    e.y = y;
    transcript_note(e);
}
