/*
 * Answers listening questions by searching the heard transcript backwards from the question at
 * `at`, which is itself left out of the search. One way matches the last sound against the names
 * the lessons gave; the two others start from the last piece of music and find its place among the
 * pieces played earlier or in the plan's list. Each answer counts from 0, and -1 comes with the
 * reason in `why`.
 */
#include "tests/walkthrough/ear.h"

#include "tests/walkthrough/eyes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace ear {

namespace {

// The index of the last piece played before `at` in the heard list; SIZE_MAX, with `why` said,
// when none was.
size_t last_piece(size_t at, std::string& why) {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    size_t i = at;
    // When nothing matches, the final decrement wraps `i` from 0 to SIZE_MAX, which is the value
    // tested below.
    while (i-- > 0 && h[i].kind != TRANSCRIPT_MUSIC) {
    }
    if (i == SIZE_MAX) why = "a listening question, but no piece was played";
    return i;
}

} // namespace

// Matches whole words only: "bell" is found in "a bell rings" but not in "a bells". A space must
// stand before the name, so one that opens the text does not match.
bool names(const std::string& text, const std::string& name) {
    for (size_t at = text.find(" " + name); at != std::string::npos;
         at = text.find(" " + name, at + 1)) {
        const size_t end = at + 1 + name.size();
        if (end == text.size() || text[end] == ' ') return true;
    }
    return false;
}

s32 by_sound(const TranscriptEntry& choice, size_t at,
             const std::map<s32, std::string>& sound_names, bool right, std::string& why) {
    s32 sound = -1;
    const std::vector<TranscriptEntry>& h = eyes::heard();
    for (size_t i = at; i-- > 0 && sound < 0;)
        if (h[i].kind == TRANSCRIPT_SOUND) sound = h[i].id;
    const auto heard = sound_names.find(sound);
    if (heard == sound_names.end()) {
        why = "a sound question after sound " + std::to_string(sound) + ", which no lesson named";
        return -1;
    }
    for (s32 k = 0; k < 4; ++k) {
        const std::string option = eyes::text(choice.text[k]);
        if (choice.text[k] <= 0) continue;
        if (right && names(option, heard->second)) return k;
        // A wrong answer must name another known sound; an option that names none is not picked.
        if (!right && !names(option, heard->second))
            for (const auto& [id, name] : sound_names)
                if (id != sound && names(option, name)) return k;
    }
    why = "no option of the sound question names what was asked";
    return -1;
}

s32 by_order_heard(const TranscriptEntry& choice, size_t at, std::string& why) {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    size_t i = last_piece(at, why);
    if (i == SIZE_MAX) return -1;
    const s32 asked = h[i].id;
    // Back past the question's own lines to the listening, which ends with a choice.
    while (i-- > 0 && h[i].kind != TRANSCRIPT_HUB_CHOOSE) {
    }
    // The listening is taken to have played one piece for each option offered, so this is how many
    // to collect.
    const size_t options = size_t(
        std::count_if(std::begin(choice.text), std::end(choice.text), [](s32 t) { return t > 0; }));
    std::vector<s32> pieces;
    while (i-- > 0 && i != SIZE_MAX && pieces.size() < options)
        if (h[i].kind == TRANSCRIPT_MUSIC) pieces.insert(pieces.begin(), h[i].id);
    const auto at_piece = std::find(pieces.begin(), pieces.end(), asked);
    if (pieces.size() < options || at_piece == pieces.end()) {
        why = "the piece asked for (" + std::to_string(asked) + ") was not among those played";
        return -1;
    }
    // Pieces stand oldest first, so the index is the order of playing: after 11, 12, 13, a
    // question on 12 gives row 1.
    return s32(at_piece - pieces.begin());
}

s32 by_piece_heard(const std::vector<s32>& pieces, size_t at, std::string& why) {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    const size_t i = last_piece(at, why);
    if (i == SIZE_MAX) return -1;
    // A piece listed twice gives its first position.
    const auto k = std::find(pieces.begin(), pieces.end(), h[i].id);
    if (k == pieces.end()) {
        why = "the piece heard (" + std::to_string(h[i].id) + ") is none the plan names";
        return -1;
    }
    return s32(k - pieces.begin());
}

} // namespace ear
