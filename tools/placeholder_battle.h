// Placeholder pictures of the battle screen, our own content: framed boxes showing their ids (the
// fighters' frames show their frame number), sized and anchored as the battle draws them.
#pragma once
#include "engine/types.h"

class ArcBuilder;

// Battle grounds 25810..25864 (one shared 640 x 480 picture with the grid's cells and a light
// plate where the battle prints a hovered fighter's name), the cell highlight 25765 (a 72 x 36
// diamond centred on its point), field overlays 25766..25768, the command bar 25735 with its
// buttons outlined and named and the pictures over them 25736..25743, 25762, 25763, the list
// panel and its buttons 25744..25754 and 25758, gauge 25755..25761, panels 25769..25775, guard
// pictures 25776 and 25777, the effect flash 20882..20898, portraits 1000..1299, and every image
// that a part of the embedded animation library names: effects centred on their point, fighters
// standing on theirs, the protagonist's moves in gold showing his number 0, the moves that only
// generic fighters (persons from PLACEHOLDER_FIRST_GENERIC on, always opponents) make in red and
// every other fighter's in grey, each showing the roster persons whose art moves so, when one or
// two do (the battle draws a fighter by its art's animation, the same on either side, so only
// the generic fighters' moves tell a side; a named person's side shows in the colour of the name
// the battle prints when he is hovered).
// Shared pictures are written once and the other ids alias them.
void battle_put_placeholder_content(ArcBuilder& builder);

// The first generic fighter of the roster: the battle shows no portrait or name for him and he
// never fights on the protagonist's side. His moves' colour, apart from the protagonist's gold
// and the named persons' grey.
constexpr s32 PLACEHOLDER_FIRST_GENERIC = 239;
constexpr u16 PLACEHOLDER_GENERIC_FIGHTER = 0x7C48;

// The first ids of the battle grounds that the encounters name.
constexpr s32 PLACEHOLDER_GROUND_FIRST = 25810, PLACEHOLDER_GROUND_LAST = 25864;
