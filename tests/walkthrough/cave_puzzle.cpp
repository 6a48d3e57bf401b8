#include "tests/walkthrough/cave_puzzle.h"

#include "engine/transcript.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/hands.h"

#include <vector>

namespace cave_puzzle {

namespace {

// The board picture at the screen's top left, the pieces' pictures (the tray along the top, y 0;
// a placed piece lower down), and the middle of each slot as the board shows it.
constexpr s32 BOARD = 39204, PIECE_FIRST = 39205, PIECES = 4;
struct Spot {
    s32 x, y;
};
constexpr Spot SLOTS[PIECES] = {{295, 102}, {413, 102}, {295, 172}, {357, 172}};

// The slot clicked for the count of pieces placed it was clicked at (-1: none yet).
s32 clicked_at = -1;

} // namespace

void on_present() {
    bool board = false;
    s32 placed = 0;
    for (const TranscriptEntry& e : eyes::frame_draws()) {
        if (e.kind != TRANSCRIPT_DRAW) continue;
        if (e.id == BOARD && e.x == 0 && e.y == 0) board = true;
        if (e.id >= PIECE_FIRST && e.id < PIECE_FIRST + PIECES && e.y > 0) ++placed;
    }
    if (!board) {
        if (!eyes::in_field()) return;
        clicked_at = -1; // back on the map: the next board starts empty
        return;
    }
    if (placed >= PIECES || placed == clicked_at || hands::busy()) return;
    hands::click(SLOTS[placed].x, SLOTS[placed].y);
    clicked_at = placed;
}

} // namespace cave_puzzle
