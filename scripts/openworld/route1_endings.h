// The endings of route 1 on the morning of day 31: the trial ending with its three fights, and
// the tournament ending with its series of single fights, the final tournament of teams and the
// epilogue. The still with a caption box that every ending of the open world shows lives here.
#pragma once
#include "engine/types.h"

// draw picture, fade in, wait `wait_ms`; the caption (style 5, blue, 16 px, columns of 20
// characters) printed from text_x leftward over a box at (box_x, 20, box_w, 320) blended black at
// six tenths; present, then wait for a mouse button. The caller fades out afterwards.
constexpr s32 CAPTION_REVEAL = 20;
constexpr s32 CAPTION_Y = 20, CAPTION_BOX_H = 320;
void caption_slide(s32 picture, u32 wait_ms, s32 box_x, s32 box_w, s32 text_x, s32 text);

[[noreturn]] void ending_trial();
[[noreturn]] void ending_tournament();
