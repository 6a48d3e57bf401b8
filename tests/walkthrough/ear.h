// The questions a player answers by ear: which option names the sound he heard last, which piece
// of those played was played again, which piece still plays. Each reads the transcript of what
// the game let him hear up to the question (`at`, an index into the heard list) and returns the
// option, or -1 with `why` saying what he did not hear.
#pragma once

#include "engine/transcript.h"
#include "engine/types.h"

#include <map>
#include <string>
#include <vector>

namespace ear {

// Whether a text names a sound: " <name>" followed by a space or the text's end.
bool names(const std::string& text, const std::string& name);

// A sound question: the option naming the sound heard last (`right`), or one naming another
// sound a lesson named (`sound_names`: what the lessons called each sound).
s32 by_sound(const TranscriptEntry& choice, size_t at,
             const std::map<s32, std::string>& sound_names, bool right, std::string& why);

// A listening question: the place, among the pieces played before the question (as many as it has
// options), of the piece played again just before it.
s32 by_order_heard(const TranscriptEntry& choice, size_t at, std::string& why);

// A listening question whose options name `pieces` in that order: the piece heard last before it
// (a piece asked for while it already plays is not played anew, so the last one heard is the one
// still playing).
s32 by_piece_heard(const std::vector<s32>& pieces, size_t at, std::string& why);

} // namespace ear
