// Maps 1-2, 6 (the endings of route 1): played by object_event_1309.
//
// The endings of route 1 on the morning of day 31: the trial ending with its three fights, and
// the tournament ending with its series of single fights before the final tournament of teams
// (scripts/openworld/route1_epilogue.h). The still with a caption box that every ending of the open
// world shows, and the arena with the schools that came, live here.
#pragma once
#include "engine/types.h"

// draw picture, fade in, wait `wait_ms`; the caption (style 5, blue, 16 px, columns of 20
// characters) printed from text_x leftward over a box at (box_x, 20, box_w, 320) blended black at
// six tenths; present, then wait for a mouse button. The caller fades out afterwards.
constexpr s32 CAPTION_REVEAL = 20;
constexpr s32 CAPTION_Y = 20, CAPTION_BOX_H = 320;
void caption_slide(s32 picture, u32 wait_ms, s32 box_x, s32 box_w, s32 text_x, s32 text);
// The caption part of the slide alone, over whatever the screen holds: style, box, text, present
// and the wait for a mouse button.
void caption_box(s32 box_x, s32 box_w, s32 text_x, s32 text);

// The arena (picture 63649) with the overlays of who came: 63646 unless the first school gathered
// (story_flag_44), 63648 unless the second did (story_flag_45), 63647 with story_flag_43 and 63645
// with story_flag_39, drawn in that order.
constexpr s32 ARENA_PICTURE = 63649;
void arena_picture();

// Encounters of the trial: the player with 203 and 205 first, the winners of a fight carried into
// the next one as fighters 0..2.
constexpr s32 TRIAL_FIRST_ENCOUNTER = 115;
constexpr s32 TRIAL_SECOND_ENCOUNTER = 116;
constexpr s32 TRIAL_LAST_ENCOUNTER = 117;
constexpr s32 TRIAL_COMPANIONS[] = {203, 205};
constexpr s32 TRIAL_HEAL = 200;
constexpr s32 TRIAL_LAST_OPPONENTS[] = {204, 207, 233, 238};
constexpr s32 TRIAL_OPPONENT_ITEM = 1253; // the first bag entry of each last opponent, one of it
// The trial's three fights with the heals and the companions carried between them; true when all
// three were won (a lost fight ends the trial at once).
bool trial_fights();

// The single fights before the tournament: encounters 118..125, the player against one each.
constexpr s32 SERIES_FIRST_ENCOUNTER = 118;
constexpr s32 SERIES_OPPONENTS[] = {120, 165, 37, 162, 77, 9, 42, 1};
constexpr s32 SERIES_WON_FLAG = 46;
// The single fights 118..125: each opponent is healed full after its fight; the next follows a
// win only, after the player is healed in part; the player is healed full at the end. Returns
// whether all eight were won.
bool series_of_single_fights();

// Both end the game without an exit code unless the tournament is won (the epilogue sets 99).
[[noreturn]] void ending_trial();
[[noreturn]] void ending_tournament();

// The frames and pictures the endings show, for the placeholder check.
void route1_endings_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

// The caption picture of the trial's ending.
constexpr s32 ROUTE1_TRIAL_CAPTION_PICTURE = 63501;
