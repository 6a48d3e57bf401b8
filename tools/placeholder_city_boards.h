// Placeholder pictures of the city's puzzle and trial boards, drawn from the tables their screens
// check so that a player who only looks can answer: the placement puzzle's board (each slot
// filled with the colour of the piece it wants and showing that piece's option) and its pieces,
// the trial station's grid boards (the right point a red disc) and its picture question (the
// right answer picture carrying a red mark, each answer showing its option).
#pragma once
#include "engine/types.h"

class ArcBuilder;

// 5-5-5 colours of those pictures: the answer's mark (and nothing else is drawn in it) and the
// colour of each puzzle piece, which the slot that wants it repeats.
constexpr u16 CITY_PIC_ANSWER = 0x7C00; // red
constexpr u16 CITY_PIC_PIECES[4] = {0x7E73, 0x4BF2, 0x4E7F, 0x7FD0};

// Puts the placement puzzle's board 39204 and pieces 39205..39208, the grid boards 39215..39217,
// the picture question 39218 and the answer pictures 39219..39222.
void image_put_placeholder_city_boards(ArcBuilder& builder);
