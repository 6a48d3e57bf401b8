// Placeholder portrait of the person the shop-3 keeper's portrait quiz asks for, drawn from the
// quiz's own table so that a player who only looks can answer: the see-through frame with the
// image's number that every portrait has (image 1000 + person), and in it a red disc. The same
// picture stands beside that person's lines in the field's dialogue boxes.
#pragma once
#include "engine/types.h"

#include <vector>

class ArcBuilder;

constexpr s32 QUIZ_PORTRAIT_W = 120, QUIZ_PORTRAIT_H = 150;
constexpr u16 QUIZ_PORTRAIT_MARK = 0x7C00; // red: the disc, nothing else

std::vector<u8> placeholder_quiz_portrait(s32 image);
// Puts the right person's portrait over the one drawn for every roster character.
void image_put_placeholder_portrait_quiz(ArcBuilder& builder);
