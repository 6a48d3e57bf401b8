// Placeholder pictures, sounds and texts of the opening events and their screens. They show what
// the screens check, drawn from the screens' own tables: the grid boards their right
// intersection, the picture pair the one cell that differs, the point search its sought point
// among the others, the entry test's pictures the option that names them, and the sound
// questions the option that names the sound played.
#pragma once
#include "engine/types.h"

#include <string>
#include <utility>
#include <vector>

class ArcBuilder;

// 5-5-5 colours of those pictures. Each screen's answer is drawn in ANSWER and nothing else on
// them is: the right intersection's disc, the differing cell's mark, the sought point, the
// entry test's count of marks. The point search's other points are drawn in POINT.
constexpr u16 OPENING_PIC_ANSWER = 0x7C00; // red
constexpr u16 OPENING_PIC_POINT = 0x1088;  // dark blue-grey
constexpr u16 OPENING_PIC_LINE = 0x1882;   // the grid boards' lines
constexpr u16 OPENING_PIC_HOVER = 0x7FE0;  // the intersection marker: yellow

// The sound questions: the turn-4 lesson's quiz and the entry test's first question. Each sound
// the lesson presents is a run of short beeps, one more and higher for each sound in the lesson's
// order; the lesson's line after a sound names its beeps ("n" and the Big5 word for a ring). A
// question's right option names the sound it plays and carries the mark (Big5 "double circle,
// right"), its wrong options name other sounds of the lesson, and the option that asks again
// says so (Big5 "hear again").
inline const std::string OPENING_TONE_RING = "\xC5\x54";           // "響"
inline const std::string OPENING_OPTION_MARK = "\xA1\xB7\xB9\xEF"; // "◎對"
// The texts of the lesson's lines and the questions' options, (id, Big5) in place of their
// placeholder texts. Throws std::logic_error when the questions' rows disagree (one text given two
// meanings) or ask for a sound the lesson does not present.
std::vector<std::pair<u16, std::string>> placeholder_opening_sound_texts();
// Puts the lesson's sounds into the builder (WAV entries).
void sound_put_placeholder_cal_opening(ArcBuilder& builder);
