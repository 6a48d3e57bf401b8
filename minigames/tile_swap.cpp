/*
 * Runs one board of the puzzle as a loop: read the stopwatch, draw, act on a click, present. Cells
 * 0..11 are the left board and 12..23 the right, row by row, and tile t belongs in cell t or in
 * the same place on the other board. The helpers work on the state passed to them; tile_swap_run
 * keeps that state in the shared mini-game record, deals it, and judges it once the loop ends.
 */
#include "minigames/tile_swap.h"

#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/math.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/world/staging.h"
#include "game/player.h"
#include "minigames/minigames_run.h"

namespace {

constexpr s32 TS_SKILL = 13; // the skill whose value sets the bar's step
constexpr s32 TS_BACKDROP = 62589;
constexpr s32 TS_BAR_FRAME = 62584, TS_BAR_X = 267, TS_BAR_Y = 4;
constexpr s32 TS_BAR_COLUMN = 25010, TS_COLUMN_X = 270, TS_COLUMN_Y = 7;
constexpr s32 TS_CAPTION = 11608, TS_CAPTION_X = 33, TS_CAPTION_Y = 455;
constexpr s32 TS_BUTTON_UPPER = 62580, TS_BUTTON_UPPER_Y = 362;
constexpr s32 TS_BUTTON_LOWER = 62582, TS_BUTTON_LOWER_Y = 418;
constexpr s32 TS_BUTTON_X = 2;
// Finish boxes, bounds inclusive.
constexpr s32 TS_FINISH_X0 = 2, TS_FINISH_X1 = 30;
constexpr s32 TS_FINISH_UPPER_Y0 = 312, TS_FINISH_UPPER_Y1 = 412;
constexpr s32 TS_FINISH_LOWER_Y0 = 418, TS_FINISH_LOWER_Y1 = 468;
// Cells: columns of the left board, then of the right board; rows shared.
constexpr s32 TS_COLUMN_LEFT[2][3] = {{43, 133, 223}, {321, 411, 501}};
constexpr s32 TS_ROW_TOP[4] = {37, 139, 241, 343};
// The inclusive edges make neighbouring cells meet without overlap: 43 + 89 = 132 with the next
// column at 133, and 37 + 101 = 138 with the next row at 139.
constexpr s32 TS_CELL_W = 89, TS_CELL_H = 101; // right and bottom edge offsets, inclusive
// The held tile is drawn so that the pointer sits near its middle.
constexpr s32 TS_HELD_DX = 45, TS_HELD_DY = 51;

bool ts_valid_cell(s32 cell) {
    return cell >= 0 && cell < TILE_SWAP_CELLS;
}

void ts_draw(const TileSwapState& s) {
    draw_image(0, 0, TS_BACKDROP, 0);
    draw_image(TS_BAR_X, TS_BAR_Y, TS_BAR_FRAME, 0);
    for (s32 i = 0; i < s.steps; ++i) draw_image(TS_COLUMN_X + i, TS_COLUMN_Y, TS_BAR_COLUMN, 0);
    print_text(TS_CAPTION_X, TS_CAPTION_Y, TS_CAPTION);
    draw_image(TS_BUTTON_X, TS_BUTTON_UPPER_Y, TS_BUTTON_UPPER, 0);
    draw_image(TS_BUTTON_X, TS_BUTTON_LOWER_Y, TS_BUTTON_LOWER, 0);
    for (s32 c = 0; c < TILE_SWAP_CELLS; ++c) {
        if (s.cell[c] < 0) continue;
        draw_image(tile_swap_cell_x(c), tile_swap_cell_y(c),
                   tile_swap_tile_image(s.block_first, s.block_second, s.cell[c]), 0);
    }
    // Drawn last, so that the held tile lies over the boards.
    if (s.held >= 0)
        draw_image(pointer_x - TS_HELD_DX, pointer_y - TS_HELD_DY,
                   tile_swap_tile_image(s.block_first, s.block_second, s.held), 0);
}

} // namespace

// A board ends on step 101, so a full run lasts 202 seconds below skill 20 and 60.6 seconds from
// skill 80 up.
s32 tile_swap_step_for_skill(s32 skill) {
    if (skill < 20) return 2000;
    if (skill < 40) return 1500;
    if (skill < 60) return 1000;
    if (skill < 80) return 800;
    return 600;
}

// With blocks 3 and 4, tile 5 is 62601 + 60 + 5 = 62666 and tile 17 is 62601 + 80 + 5 = 62686.
s32 tile_swap_tile_image(s32 block_first, s32 block_second, s32 tile) {
    if (tile < TILE_SWAP_BOARD)
        return TILE_SWAP_IMAGE_BASE + TILE_SWAP_BLOCK_IDS * block_first + tile;
    return TILE_SWAP_IMAGE_BASE + TILE_SWAP_BLOCK_IDS * block_second + tile - TILE_SWAP_BOARD;
}

s32 tile_swap_cell_x(s32 cell) {
    if (!ts_valid_cell(cell)) return 0;
    // Cell 17 is on board 17 / 12 = 1, column 17 % 3 = 2, so x is 501; its row is 5 / 3 = 1, so y
    // is 139.
    return TS_COLUMN_LEFT[cell / TILE_SWAP_BOARD][cell % 3];
}

s32 tile_swap_cell_y(s32 cell) {
    if (!ts_valid_cell(cell)) return 0;
    return TS_ROW_TOP[(cell % TILE_SWAP_BOARD) / 3];
}

s32 tile_swap_cell_at(s32 x, s32 y) {
    for (s32 c = 0; c < TILE_SWAP_CELLS; ++c) {
        const s32 x0 = tile_swap_cell_x(c), y0 = tile_swap_cell_y(c);
        if (x >= x0 && x <= x0 + TS_CELL_W && y >= y0 && y <= y0 + TS_CELL_H) return c;
    }
    return -1;
}

bool tile_swap_finish_hit(s32 x, s32 y) {
    if (x < TS_FINISH_X0 || x > TS_FINISH_X1) return false;
    return (y >= TS_FINISH_UPPER_Y0 && y <= TS_FINISH_UPPER_Y1) ||
           (y >= TS_FINISH_LOWER_Y0 && y <= TS_FINISH_LOWER_Y1);
}

void tile_swap_deal(TileSwapState& state) {
    bool dealt[TILE_SWAP_CELLS] = {};
    for (s32 c = 0; c < TILE_SWAP_CELLS; ++c) {
        s32 t;
        do {
            t = random_draw(TILE_SWAP_CELLS, TILE_SWAP_DRAW);
        } while (t < 0 || t >= TILE_SWAP_CELLS || dealt[t]);
        dealt[t] = true;
        state.cell[c] = t;
    }
    state.held = -1;
}

bool tile_swap_click(TileSwapState& state, s32 x, s32 y) {
    if (tile_swap_finish_hit(x, y)) return true;
    const s32 c = tile_swap_cell_at(x, y);
    if (c < 0) return false;
    // Since -1 means both an empty cell and an empty hand, this one exchange covers picking up,
    // putting down and swapping. It also keeps each dealt tile in exactly one place, either a cell
    // or the hand.
    const s32 lying = state.cell[c];
    state.cell[c] = state.held;
    state.held = lying;
    return false;
}

bool tile_swap_is_solved(const TileSwapState& state) {
    bool straight = true, crossed = true;
    for (s32 c = 0; c < TILE_SWAP_CELLS; ++c) {
        if (state.cell[c] != c) straight = false;
        // Crossed means the pictures changed boards: cell 0 holds tile 12 and cell 12 holds tile
        // 0. While a tile is in the hand some cell is -1, so neither order can hold.
        if (state.cell[c] != (c + TILE_SWAP_BOARD) % TILE_SWAP_CELLS) crossed = false;
    }
    return straight || crossed;
}

TileSwapResult tile_swap_run(const TileSwapSetup& setup) {
    TileSwapState& s = minigames_run.tile_swap_state;
    s = TileSwapState{};
    s.block_first = setup.block_first;
    s.block_second = setup.block_second;
    // The reset above leaves held at 0, which is a real tile; the deal fills the cells and sets
    // the hand to -1.
    tile_swap_deal(s);
    if (setup.start_stopwatch) timer0_start();
    text_size(24);
    // Drops a press made before the board appeared.
    mouse_buttons = 0;
    s.step_ms =
        setup.step_ms > 0 ? setup.step_ms : tile_swap_step_for_skill(player_record.skill[TS_SKILL]);
    while (!s.finished) {
        s.steps = s32(timer0_elapsed() / u32(s.step_ms));
        ts_draw(s);
        if (mouse_buttons == 1) {
            mouse_buttons = 0;
            // The click point stays as it is: a later frame without a new press acts on nothing.
            if (tile_swap_click(s, click_x, click_y)) s.finished = true;
        }
        screen_present();
        ++s.frames;
        if (s.steps > TILE_SWAP_LAST_STEP) s.finished = true;
    }
    // Judged however the board ended, so a board in order when the bar runs full counts as solved.
    s.solved = tile_swap_is_solved(s);
    return {s.solved, s.steps};
}

s32 game_tile_swap(s32 picture) {
    // Blocks p and p + 1 carry picture p; a picture outside 0..9 would name images past the last
    // block, so it is taken as the nearest picture.
    if (picture < 0) picture = 0;
    if (picture >= TILE_SWAP_PICTURES) picture = TILE_SWAP_PICTURES - 1;
    TileSwapSetup setup;
    setup.block_first = picture;
    setup.block_second = picture + 1;
    return tile_swap_run(setup).solved ? 1 : 2;
}
