// The hand game: one match against an opponent who changes hands every second frame.
#pragma once
#include "engine/random_draw.h"
#include "engine/types.h"

constexpr s32 HANDS_TO_WIN = 3;
constexpr s32 HANDS_BAR_STEP_MS = 300; // one column of the time bar
constexpr s32 HANDS_BAR_FULL = 100;    // the hand is lost once the bar holds more columns
constexpr s32 HANDS_GROWTH = 25;       // the attribute the match feeds
constexpr s32 HANDS_WIN_EXP = 20;      // per won hand
constexpr s32 HANDS_SWEEP_EXP = 100;   // for a match won 3 to 0

// Outcome of one hand, from the player's side.
enum HandsOutcome : s32 { HANDS_LOST = -1, HANDS_DRAWN = 0, HANDS_WON = 1 };
constexpr s32 HANDS_HANDS = 3; // hands 0..2; menu row r plays hand r - 1

// The table's pictures and where they stand.
constexpr s32 HANDS_BACKDROP_IMAGE = 25000;
constexpr s32 HANDS_OPPONENT_HAND_IMAGE = 25001; // + hand
constexpr s32 HANDS_PLAYER_HAND_IMAGE = 25004;   // + hand
constexpr s32 HANDS_WIN_MARK_IMAGE = 25007;
constexpr s32 HANDS_OPPONENT_HAND_X = 199, HANDS_OPPONENT_HAND_Y = 175;
constexpr s32 HANDS_PLAYER_HAND_X = 336, HANDS_PLAYER_HAND_Y = 177;
// Won hands' marks: the i-th at (x + HANDS_MARK_STEP i, y).
constexpr s32 HANDS_MARK_STEP = 41;
constexpr s32 HANDS_PLAYER_MARK_X = 468, HANDS_PLAYER_MARK_Y = 213;
constexpr s32 HANDS_OPPONENT_MARK_X = 48, HANDS_OPPONENT_MARK_Y = 260;

// The player's hand `played` against the opponent's hand `shown`: each hand beats the one before
// it (hand k beats hand k + 2 mod 3).
constexpr HandsOutcome hands_outcome(s32 played, s32 shown) {
    if (played == shown) return HANDS_DRAWN;
    return played == (shown + 1) % HANDS_HANDS ? HANDS_WON : HANDS_LOST;
}

// The whole state of the running match (readable by tests; reset at every call).
struct HandsState {
    s32 wins, losses; // hands won by the player and by the opponent
    s32 hand;         // the opponent's current hand 0..2
    s32 previous;     // the hand it showed before
    s32 hold;         // frames until the opponent changes hands
    s32 t;            // columns of the time bar this frame
    s32 pick;         // menu row of the last decided hand (0: none, a time-out)
    s32 outcome;      // HandsOutcome of the last decided hand
    s32 hands;        // hands decided (draws included)
    s32 timeouts;     // hands lost to the time bar
    s32 top, bottom;  // result texts of the last decided hand
    s32 waiting;      // 1 while the result waits for a click
    s32 done;
    bool operator==(const HandsState&) const = default;
};

// The call site of the hands's random draws (`random_draw`, engine/random_draw.h).
inline constexpr DrawSite HANDS_DRAW{"hands"};

// Plays one match; returns the player's won hands minus the opponent's (3, 2, 1, -1, -2, -3).
s32 game_hands();
