// Our own content: the city's puzzle and trial boards as pictures to play by, each drawn at the
// place and size its screen draws it.
#include "tools/placeholder_city_boards.h"

#include "engine/gisk.h"
#include "scripts/towns/caves.h"
#include "scripts/towns/city_trials.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_canvas.h"
#include "tools/placeholder_images.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Sizes: the puzzle's board covers the tray (pieces at (58 k + 30, 0)) and the four slots; a
// piece covers a slot's hit box from its place; a grid board covers the grid's click area; the
// answer pictures stand 30 apart.
constexpr s32 BOARD_W = 460, BOARD_H = 215, PIECE_W = 54, PIECE_H = 54;
constexpr s32 GRID_W = 200, GRID_H = 200;
constexpr s32 QUESTION_W = 280, QUESTION_H = 56, ANSWER_W = 216, ANSWER_H = 28;

enum : s16 { INK = 1, PAPER, WOOD, LINE, ANSWER, PIECE_FIRST };

PlaceholderCanvas canvas(s32 w, s32 h, s16 fill) {
    PlaceholderCanvas c(w, h, fill);
    c.colour(INK, 0x0842);
    c.colour(PAPER, 0x6F7B);
    c.colour(WOOD, 0x6A8C);
    c.colour(LINE, 0x1882);
    c.colour(ANSWER, CITY_PIC_ANSWER);
    for (s16 k = 0; k < CAVE_PUZZLE_PIECES; ++k) c.colour(s16(PIECE_FIRST + k), CITY_PIC_PIECES[k]);
    return c;
}

// Its id in small digits at the bottom right, for the developer.
void id_label(PlaceholderCanvas& c, s32 id) {
    const std::string text = std::to_string(id);
    c.digits(c.width() - 2 - PlaceholderCanvas::digits_width(text, 1), c.height() - 7, text, 1,
             INK);
}

// `text` in digits of scale 2, centred on (cx, cy).
void centred(PlaceholderCanvas& c, s32 cx, s32 cy, const std::string& text, s16 ink) {
    c.digits(cx - PlaceholderCanvas::digits_width(text, 2) / 2, cy - 5, text, 2, ink);
}

// The board: the tray's places, and each slot's hit box in the colour of the piece it wants,
// showing that piece's option.
std::vector<u8> puzzle_board() {
    PlaceholderCanvas c = canvas(BOARD_W, BOARD_H, PAPER);
    c.outline(0, 0, BOARD_W, BOARD_H, INK);
    for (s32 k = 0; k < CAVE_PUZZLE_PIECES; ++k)
        c.outline(CAVE_PUZZLE_TRAY_STEP * k + CAVE_PUZZLE_TRAY_X, 0, PIECE_W, PIECE_H, LINE);
    for (s32 i = 0; i < CAVE_PUZZLE_PIECES; ++i) {
        const PuzzleSlot& s = CAVE_PUZZLE_SLOTS[i];
        const s32 want = CAVE_PUZZLE_SOLUTION[size_t(i)];
        c.fill(s.x_lo + 1, s.y_lo + 1, s.x_hi - s.x_lo - 1, s.y_hi - s.y_lo - 1,
               s16(PIECE_FIRST + want));
        c.outline(s.x_lo, s.y_lo, s.x_hi - s.x_lo + 1, s.y_hi - s.y_lo + 1, INK);
        centred(c, (s.x_lo + s.x_hi) / 2, (s.y_lo + s.y_hi) / 2,
                std::to_string(CAVE_PUZZLE_OPTION_FIRST + want), INK);
    }
    id_label(c, CAVE_PUZZLE_BOARD);
    return c.encode();
}

// Piece k: its colour, showing its option.
std::vector<u8> puzzle_piece(s32 k) {
    PlaceholderCanvas c = canvas(PIECE_W, PIECE_H, s16(PIECE_FIRST + k));
    c.outline(0, 0, PIECE_W, PIECE_H, INK);
    centred(c, PIECE_W / 2, PIECE_H / 2, std::to_string(CAVE_PUZZLE_OPTION_FIRST + k), INK);
    return c.encode();
}

// A board of 19 x 19 lines through the middles of the points' boxes, with a disc as large as a
// box on the right point.
std::vector<u8> grid_board(const GridBoard& b) {
    PlaceholderCanvas c = canvas(GRID_W, GRID_H, WOOD);
    const s32 first = GRID_COORDS.front(), last = GRID_COORDS.back();
    for (const s32 k : GRID_COORDS) {
        c.fill(k, first, 1, last - first + 1, LINE);
        c.fill(first, k, last - first + 1, 1, LINE);
    }
    c.disc(GRID_COORDS[size_t(b.col)], GRID_COORDS[size_t(b.row)], GRID_BOX_SIZE / 2, ANSWER);
    id_label(c, b.image);
    return c.encode();
}

// Answer picture k: its option, and the right one a red mark at its right end.
std::vector<u8> picture_answer(s32 k) {
    PlaceholderCanvas c = canvas(ANSWER_W, ANSWER_H, PAPER);
    c.outline(0, 0, ANSWER_W, ANSWER_H, INK);
    centred(c, ANSWER_W / 2, ANSWER_H / 2, std::to_string(TRIALS_PICTURE_OPTION_FIRST + k), INK);
    if (k == TRIALS_PICTURE_RIGHT) c.disc(ANSWER_W - 16, ANSWER_H / 2, 8, ANSWER);
    id_label(c, TRIALS_PICTURE_ANSWER_FIRST + k);
    return c.encode();
}

} // namespace

void image_put_placeholder_city_boards(ArcBuilder& builder) {
    // Drawn once per process: test fixtures build the archive again and again.
    static const std::vector<std::pair<s32, std::vector<u8>>> pictures = [] {
        std::vector<std::pair<s32, std::vector<u8>>> all;
        all.emplace_back(CAVE_PUZZLE_BOARD, puzzle_board());
        for (s32 k = 0; k < CAVE_PUZZLE_PIECES; ++k)
            all.emplace_back(CAVE_PUZZLE_PIECE_FIRST + k, puzzle_piece(k));
        for (const GridBoard& b : GRID_BOARDS) all.emplace_back(b.image, grid_board(b));
        all.emplace_back(TRIALS_PICTURE_QUESTION,
                         placeholder_label_sprite(TRIALS_PICTURE_QUESTION, QUESTION_W, QUESTION_H,
                                                  "WHICH PICTURE\nHAS THE RED MARK", 2, 0x6F7B));
        for (s32 k = 0; k < TRIALS_PICTURE_ANSWERS; ++k)
            all.emplace_back(TRIALS_PICTURE_ANSWER_FIRST + k, picture_answer(k));
        return all;
    }();
    for (const auto& [id, bytes] : pictures) builder.put(u32(ARC_IMAGE_BASE + id), bytes);
}
