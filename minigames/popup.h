// The pop-up target game: seven holes, one figure at a time pops up for a few frames and the
// player clicks it. Hits pay growth of skill 16 and attributes 25 and 28, and prize items after
// the game; a game lasts 100 seconds, less 5 for every kind 0 figure let go.
#pragma once
#include "engine/random_draw.h"
#include "engine/types.h"
#include "minigames/frame.h"

constexpr s32 POPUP_HOLES = 7;
constexpr s32 POPUP_KINDS = 9;        // 0..8
constexpr s32 POPUP_LIFE = 14;        // frames a figure stays up
constexpr s32 POPUP_HIT_LIFE = 48;    // its life once hit
constexpr s32 POPUP_HIT_T = 26;       // its frame t once hit
constexpr s32 POPUP_REWARD_T = 33;    // the frame that pays a hit
constexpr s32 POPUP_SECONDS = 100;    // length of a game
constexpr s32 POPUP_MISS_PENALTY = 5; // seconds a missed kind 0 costs
constexpr s32 POPUP_WRONG_SCORE = 5;  // score a hit kind 1 costs per frame

// The body point of each hole, and the point kind 0 figures are drawn at.
inline constexpr s32 POPUP_BODY_X[POPUP_HOLES] = {157, 324, 169, 36, 56, 271, 286};
inline constexpr s32 POPUP_BODY_Y[POPUP_HOLES] = {38, 128, 123, 52, 190, 199, 54};
inline constexpr s32 POPUP_OWN_X[POPUP_HOLES] = {164, 329, 178, 41, 66, 278, 295};
inline constexpr s32 POPUP_OWN_Y[POPUP_HOLES] = {12, 102, 97, 27, 165, 172, 29};

// The game's pictures: the backdrop, the field with the holes (drawn at POPUP_FIELD_X, _Y), the
// figures' bodies (image + b, drawn at the body point) and the kind 0 figure (image + b, at its own
// point).
constexpr s32 POPUP_BACKDROP_IMAGE = 25500;
constexpr s32 POPUP_FIELD_IMAGE = 25501;
constexpr s32 POPUP_FIELD_X = 31, POPUP_FIELD_Y = 28;
constexpr s32 POPUP_BODY_IMAGE = 25502;
constexpr s32 POPUP_KIND0_IMAGE = 25526;
// Body pictures by step: rising (0, 1), up (the kind's face; kind 1 POPUP_WRONG_FACE), gone.
constexpr s32 POPUP_RISING_FACES = 2;
constexpr s32 POPUP_WRONG_FACE = 9;
// The kind 0 figure's pictures while it can be hit.
constexpr s32 POPUP_KIND0_UP[2] = {2, 4};

// One paying kind (2..8): growth paid into skill 16 and attributes 25 and 28, score, the body
// image offset while up, the effect base, the name text and the prize item (kind 8's prize
// depends on the game's mode instead).
struct PopupKind {
    s32 skill16, attr25, attr28, score, face, effect, name_text, item;
    bool operator==(const PopupKind&) const = default;
};
inline constexpr PopupKind POPUP_KINDS_TABLE[POPUP_KINDS] = {
    {0, 0, 0, 0, 0, 0, -1, -1},           {0, 0, 0, 0, 0, 0, -1, -1},
    {5, 2, 1, 1, 2, 0, 20523, 1570},      {15, 8, 4, 3, 7, 10, 20521, 1571},
    {50, 25, 12, 5, 6, 15, 20520, 1575},  {70, 40, 20, 7, 5, 20, 20519, 1572},
    {100, 70, 35, 9, 4, 25, 20518, 1576}, {150, 100, 50, 11, 3, 30, 20517, 1573},
    {200, 150, 75, 13, 8, 35, 20522, -1},
};

// The box a click must hit to hit a figure in `hole` (its body point's hit box).
constexpr FrameBox popup_hit_box(s32 hole) {
    const s32 bx = POPUP_BODY_X[hole], by = POPUP_BODY_Y[hole];
    return {bx + 25, by - 10, bx + 109, by + 124};
}

struct PopupFigure {
    s32 kind = -1; // -1: none shown
    s32 hole = 0;
    s32 t = 0;
    s32 life = POPUP_LIFE;
    bool hit = false;
    bool operator==(const PopupFigure&) const = default;
};

// The whole state of the running (or last) game.
struct PopupState {
    s32 mode = 0;
    PopupFigure figure;
    s32 hits[POPUP_KINDS] = {}; // counts of paid hits per kind (2..8 used)
    s32 score = 0;
    s32 wrong_hits = 0;
    s32 penalty = 0; // seconds taken off the game
    s32 time_left = POPUP_SECONDS;
    bool ending = false; // the end screen is up
    s32 end_marker = 0;  // the end screen's marker count 0..23
    s32 frames = 0;      // frames of play presented
    bool operator==(const PopupState&) const = default;
};

// The call site of the popup's random draws (`random_draw`, engine/random_draw.h).
inline constexpr DrawSite POPUP_DRAW{"popup"};

// The kind a drawn number gives under the current state, or -1 when it gives none (draw again).
s32 popup_kind_of(s32 number);
// 1 when a click at (x, y) hits the figure shown (not hit yet, frame t 4 up to life - 2).
bool popup_figure_hit_by(const PopupFigure& figure, s32 x, s32 y);

// Plays one game. `mode` 1 gives item 2390 once for kind 8 hits, any other a random gift each.
void game_popup_targets(s32 mode);
// Draws one figure of kinds 2..8 at step t.
void game_popup_frame(s32 t, s32 face, s32 life, s32 x, s32 y, s32 effect);

// The notice that the time is up.
constexpr s32 POPUP_TIME_UP_IMAGE = 92;
