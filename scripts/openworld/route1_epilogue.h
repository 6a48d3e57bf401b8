// Map 6 (the tournament ending's close and the epilogue): played by object_event_1309.
//
// The end of the tournament ending: the final tournament of teams, the player's place among the
// fighters, and the epilogue's slides of the mastered skills and of the friends made.
#pragma once
#include "engine/types.h"

#include <array>
#include <functional>
#include <span>

// ---- The final tournament --------------------------------------------------------------------

constexpr s32 FINAL_ENCOUNTER = 126;
constexpr s32 FINAL_ALLY_COUNT = 27;
constexpr s32 FINAL_OPPONENT_COUNT = 35;
constexpr std::array<s32, FINAL_ALLY_COUNT> tournament_allies{
    1,  2,  3,  4,  9,  10, 11,  13, 28, 36,  38,  37,  89, 42,
    46, 47, 50, 51, 83, 81, 169, 87, 86, 129, 203, 162, 78};
constexpr std::array<s32, FINAL_OPPONENT_COUNT> tournament_opponents{
    233, 238, 207, 204, 142, 104, 112, 114, 161, 121, 120, 165, 166, 167, 77,  55,  143, 144,
    145, 131, 26,  156, 68,  69,  70,  88,  54,  171, 172, 123, 108, 118, 174, 175, 111};
// The fighter who joins the opponents while fewer than a full side of them remains; he is in
// neither list and never counts as eliminated.
constexpr s32 FINAL_LAST_STAND = 232;
constexpr s32 FINAL_SIDE = 6;
constexpr s32 FINAL_ALLY_SLOTS = 5; // fighters 1..5 beside the player
constexpr s32 FINAL_BOUT_HEAL = 100;

// ---- Fights in bouts ---------------------------------------------------------------------------

// What one bout of a fight in bouts leaves: the outcome still open, won or lost.
enum class Bout { OPEN, WON, LOST };
// A fight counts as lost after this many bouts in a row in which nobody left either side: without
// a bound it could go on for ever while nobody falls. A bout in which somebody leaves starts the
// count again, so a fight that is slowly being won is never cut short.
constexpr s32 BOUTS_IDLE_MAX = 100;
// Runs `one_bout` until a bout decides the fight or BOUTS_IDLE_MAX bouts in a row leave `standing`
// (the fighters left on both sides) as it was; true when won. The final tournament and the waves
// of the route-2 ending are fought this way.
bool bouts_until_decided(const std::function<Bout()>& one_bout,
                         const std::function<s32()>& standing);

// Who may still fight, by index into the two lists.
struct TournamentPool {
    std::array<bool, FINAL_ALLY_COUNT> ally{};
    std::array<bool, FINAL_OPPONENT_COUNT> opponent{};
};
// The pool before the first bout, from the story flags: 43 bars opponent 26 (else ally 28 is
// barred), 39 unset bars ally 13, 44 bars 81 and 169, 45 bars 87 and 86, and fewer than three
// friends (story_flag_40) bar 3, 9, 10, 38, 89, 47, 50, 81, 169 and 86.
TournamentPool tournament_pool_start();
s32 tournament_available(std::span<const bool> flags);

// The bouts of the final tournament from the pool the story flags leave, by
// bouts_until_decided; true when won.
bool final_tournament_bouts();
// Bouts of encounter 126 until no opponent is left (won, even when the player fell in the last
// bout) or the player falls (lost), by bouts_until_decided; the won tournament plays its closing
// scene and the epilogue, the lost one its screen and ends the game without an exit code.
[[noreturn]] void final_tournament();

// ---- The player's place ----------------------------------------------------------------------

// The place the ranking panel shows: 1 = best.
s32 fighter_rank();

// ---- The epilogue ----------------------------------------------------------------------------

constexpr s32 EPILOGUE_SKILL_FIRST = 10, EPILOGUE_SKILL_LAST = 23;
constexpr s32 EPILOGUE_SKILLS = EPILOGUE_SKILL_LAST - EPILOGUE_SKILL_FIRST + 1;
constexpr s32 EPILOGUE_MASTERED = 100;
// The caption's column count of skill slide n (10..23), by variant.
constexpr s32 epilogue_columns[2][EPILOGUE_SKILLS] = {
    {5, 3, 6, 3, 3, 5, 6, 5, 6, 5, 6, 7, 5, 6},
    {5, 3, 6, 4, 4, 6, 10, 5, 5, 4, 4, 10, 4, 11},
};
// The x of the k-th friend's picture on the composite last slide.
constexpr s32 epilogue_final_x[6] = {30, 220, -100, 400, -150, 400};

// One picture of the last slide at (x, 0).
struct EpilogueLayer {
    s32 picture = 0;
    s32 x = 0;
};
constexpr s32 EPILOGUE_LAYERS_MAX = 8;
// The pictures of the last slide, by the six friendship flags (62, 63, 64, 67, 68, 69; a flag
// counts when it is 1): one picture for the patterns of the table, else the composite of the
// backdrop, the frame and each friend's picture. Returns the number written; 0 when no flag counts
// (no last slide).
s32 epilogue_layers(std::array<EpilogueLayer, EPILOGUE_LAYERS_MAX>& out);

// The skill slides, the last slide, then the end of the game with exit code 99.
[[noreturn]] void epilogue_slides(s32 variant);

// The frames and pictures the closing scenes and the epilogue show, for the placeholder check.
void route1_epilogue_frames(void (*visit)(s32 frame, void* ctx), void* ctx);
