// The opening screens played by looking and listening: each screen's placeholder picture is
// drawn, the answer is read off its pixels as a person would (the red mark, the cell pair that
// differs, the number and count of marks), or the sound a question plays is heard in its
// placeholder's samples and matched with the texts the screen shows; that answer is played on
// the real screen, which must take it.
#include "calendar/calendar_run.h"
#include "calendar/opening_screens.h"

#include "calendar/opening.h"
#include "engine/blit.h"
#include "engine/gisk.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/transcript.h"
#include "game/hub_dialog.h"
#include "game/player.h"
#include "tests/support/opening_player.h"
#include "tools/placeholder_cal_opening.h"
#include "tools/placeholder_canvas.h"
#include "tools/placeholder_images.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr s32 LEFT = 1, RIGHT = 2;
constexpr u16 BACKGROUND = 0x0842; // a colour none of the pictures uses

// A picture as it looks on the screen, drawn at (0, 0) over a plain background.
struct Look {
    s32 w = 0, h = 0;
    std::vector<u16> pixels;

    explicit Look(s32 image) {
        const auto* header = reinterpret_cast<const SpriteImage*>(image_load(image));
        w = header->width;
        h = header->height;
        std::fill(back_buffer, back_buffer + SCREEN_PIXELS, BACKGROUND);
        draw_image(header->hot_x, header->hot_y, image, 0);
        for (s32 y = 0; y < h; ++y)
            pixels.insert(pixels.end(), back_buffer + y * SCREEN_W, back_buffer + y * SCREEN_W + w);
    }
    bool is(s32 x, s32 y, u16 colour_555) const {
        return x >= 0 && y >= 0 && x < w && y < h &&
               pixels[size_t(y * w + x)] == colour_for_display(colour_555);
    }
    bool same(s32 x0, s32 y0, const Look& other, s32 x1, s32 y1, s32 cw, s32 ch) const {
        for (s32 y = 0; y < ch; ++y)
            for (s32 x = 0; x < cw; ++x)
                if (pixels[size_t((y0 + y) * w + x0 + x)] !=
                    other.pixels[size_t((y1 + y) * other.w + x1 + x)])
                    return false;
        return true;
    }
};

// A connected patch of one colour: its bounds and middle.
struct Blob {
    s32 x0, y0, x1, y1;
    PicturePoint middle() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

std::vector<Blob> blobs(const Look& look, u16 colour_555) {
    std::vector<u8> seen(look.pixels.size(), 0);
    std::vector<Blob> out;
    for (s32 y = 0; y < look.h; ++y)
        for (s32 x = 0; x < look.w; ++x) {
            if (seen[size_t(y * look.w + x)] || !look.is(x, y, colour_555)) continue;
            Blob b{x, y, x, y};
            std::vector<PicturePoint> todo = {{x, y}};
            seen[size_t(y * look.w + x)] = 1;
            while (!todo.empty()) {
                const PicturePoint p = todo.back();
                todo.pop_back();
                b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x),
                     std::max(b.y1, p.y)};
                for (const PicturePoint d : {PicturePoint{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const s32 nx = p.x + d.x, ny = p.y + d.y;
                    if (!look.is(nx, ny, colour_555) || seen[size_t(ny * look.w + nx)]) continue;
                    seen[size_t(ny * look.w + nx)] = 1;
                    todo.push_back({nx, ny});
                }
            }
            out.push_back(b);
        }
    return out;
}

// The middle of the one red mark of a picture, as a point of the screen when the picture
// stands at (x, y); false when the picture has no such single mark.
bool the_mark(s32 image, s32 x, s32 y, OpeningClick& click) {
    const std::vector<Blob> marks = blobs(Look(image), OPENING_PIC_ANSWER);
    if (marks.size() != 1) return false;
    click.x = x + marks[0].middle().x;
    click.y = y + marks[0].middle().y;
    return true;
}

// The digits written in `colour` on a picture, read in the 3 x 5 shapes at the scale their
// height shows.
std::string read_number(const Look& look, u16 colour_555) {
    s32 x0 = look.w, y0 = look.h, x1 = -1, y1 = -1;
    for (s32 y = 0; y < look.h; ++y)
        for (s32 x = 0; x < look.w; ++x)
            if (look.is(x, y, colour_555)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return "";
    const s32 scale = (y1 - y0 + 1) / 5;
    std::string out;
    for (s32 left = x0; left < x1; left += 4 * scale) {
        char found = '?';
        for (s32 d = 0; d < 10; ++d) {
            bool all = true;
            for (s32 r = 0; r < 5; ++r)
                for (s32 c = 0; c < 3; ++c)
                    all = all && look.is(left + c * scale + scale / 2, y0 + r * scale + scale / 2,
                                         colour_555) == (placeholder_digit_rows[d][r][c] == '#');
            if (all) found = char('0' + d);
        }
        out += found;
    }
    return out;
}

// What a listener makes of a sound entry: its beeps (runs of sound between pauses of 20 ms or
// more) and the pitch of the first, from its rising zero crossings.
struct Heard {
    s32 beeps = 0;
    double hz = 0;
};

u32 le(const std::vector<u8>& b, size_t at, s32 n) {
    u32 v = 0;
    for (s32 i = n - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

Heard hear(s32 sound) {
    std::vector<u8> wav(size_t(std::max(gisk_size_sound(sound), 0)));
    if (wav.size() < 12 || gisk_load_sound(sound, wav.data()) != s32(wav.size())) return {};
    u32 channels = 0, rate = 0, bits = 0;
    std::vector<double> samples; // the first channel, -1..1
    for (size_t at = 12; at + 8 <= wav.size();) {
        const std::string tag(wav.begin() + long(at), wav.begin() + long(at) + 4);
        const u32 size = le(wav, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > wav.size()) break;
        if (tag == "fmt ") {
            channels = le(wav, body + 2, 2);
            rate = le(wav, body + 4, 4);
            bits = le(wav, body + 14, 2);
        } else if (tag == "data" && channels > 0 && (bits == 8 || bits == 16)) {
            const size_t frame = channels * bits / 8;
            for (size_t f = body; f + frame <= body + size; f += frame)
                samples.push_back(bits == 8 ? (wav[f] - 128) / 128.0
                                            : s16(u16(le(wav, f, 2))) / 32768.0);
        }
        at = body + size + (size & 1);
    }
    Heard h;
    if (rate == 0) return h;
    const size_t pause = rate / 50;
    size_t quiet = pause, first_start = 0, first_end = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) < 0.05) {
            ++quiet;
            continue;
        }
        if (quiet >= pause) {
            ++h.beeps;
            if (h.beeps == 1) first_start = i;
        }
        if (h.beeps == 1) first_end = i;
        quiet = 0;
    }
    s32 rises = 0;
    for (size_t i = first_start + 1; i <= first_end; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++rises;
    if (first_end > first_start) h.hz = rises * double(rate) / double(first_end - first_start);
    return h;
}

// A text as the screen prints it, in plain Big5.
std::string shown(s32 text) {
    std::string out = text_expand(text);
    for (char& c : out)
        if (u8(c) >= 0x80) c = char(u8(c) ^ TEXT_KEY);
    return out;
}

bool names(s32 text, const Heard& h) {
    return shown(text).find(std::to_string(h.beeps) + OPENING_TONE_RING) != std::string::npos;
}

// Answers a sound question as a listener who took the lesson: the option that names the beeps of
// the sound played last. Every option is looked at: exactly one carries the mark, and it is that
// one.
s32 by_ear(const TranscriptEntry& choice) {
    const std::vector<TranscriptEntry>& seen = dialog_transcript();
    const auto played = std::find_if(seen.rbegin(), seen.rend(), [](const TranscriptEntry& e) {
        return e.kind == TRANSCRIPT_SOUND;
    });
    if (played == seen.rend()) {
        ADD_FAILURE() << "no sound before the question";
        return -1;
    }
    const Heard heard = hear(played->id);
    s32 named = -1, marked = -1, marks = 0;
    for (s32 k = 0; k < HUB_CHOICE_ROWS; ++k) {
        if (choice.text[k] <= 0) continue;
        if (names(choice.text[k], heard) && named < 0) named = k;
        if (shown(choice.text[k]).find(OPENING_OPTION_MARK) != std::string::npos) {
            marked = k;
            ++marks;
        }
    }
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(marked, named) << "the mark is not on the option naming sound " << played->id;
    return named;
}

class OpeningPicturesTest : public OpeningTest {};

} // namespace

// The lesson's sounds are told apart by ear: each has its own number of beeps and its own pitch.
TEST_F(OpeningPicturesTest, LessonSoundsDifferInBeepsAndPitch) {
    std::vector<std::pair<s32, Heard>> heard;
    for (const CalLine& row : OPENING_SOUND_DEMONSTRATION)
        if (cal_id(row.sound) > 0) heard.emplace_back(cal_id(row.sound), hear(cal_id(row.sound)));
    ASSERT_EQ(heard.size(), 5u);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_GT(heard[i].second.beeps, 0) << heard[i].first;
        EXPECT_GT(heard[i].second.hz, 100.0) << heard[i].first;
        for (size_t j = 0; j < i; ++j) {
            SCOPED_TRACE(std::to_string(heard[j].first) + " and " + std::to_string(heard[i].first));
            EXPECT_NE(heard[i].second.beeps, heard[j].second.beeps);
            // Apart by more than a semitone.
            EXPECT_GT(std::fabs(std::log2(heard[i].second.hz / heard[j].second.hz)), 1.0 / 12);
        }
    }
}

// The lesson names each sound in the line after it; the quiz, answered with the option that names
// what it plays, is graded right.
TEST_F(OpeningPicturesTest, SoundQuizIsAnsweredByTheBeepsTheLessonNamed) {
    player_record.affection[OPENING_TEACHER] = 50;
    answers({0}); // the demonstration once
    dialog_answer_by(by_ear);
    const size_t m = mark();
    run_slot(7);
    const std::vector<TranscriptEntry>& seen = dialog_transcript();
    s32 taught = 0;
    // A sound and the line said right after it (the quiz's sound comes before its options).
    for (size_t i = m; i + 1 < seen.size(); ++i) {
        if (seen[i].kind != TRANSCRIPT_SOUND || seen[i + 1].kind != TRANSCRIPT_HUB_SAY) continue;
        ++taught;
        EXPECT_TRUE(names(seen[i + 1].text[0], hear(seen[i].id)))
            << "sound " << seen[i].id << ", line " << seen[i + 1].text[0];
    }
    EXPECT_EQ(taught, 5);
    const std::vector<s32> texts = texts_from(m);
    EXPECT_NE(std::find(texts.begin(), texts.end(), 11085), texts.end()); // the right answer's line
    EXPECT_EQ(player_record.affection[OPENING_TEACHER], 52);
    EXPECT_EQ(dialog_answers_left(), 0u);
}

// Every grid board shows one red disc; clicking its middle is the board's right answer, and
// the disc covers no other intersection's window.
TEST_F(OpeningPicturesTest, GridBoardsAreSolvedByClickingTheirRedDisc) {
    for (s32 kind = 1; kind <= GRID_POINT_KINDS; ++kind) {
        SCOPED_TRACE(kind);
        const GridBoard& board = GRID_BOARDS[kind - 1];
        const std::vector<Blob> marks = blobs(Look(board.picture), OPENING_PIC_ANSWER);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_LE(marks[0].x1 - marks[0].x0, GRID_POINT_WINDOW);
        EXPECT_LE(marks[0].y1 - marks[0].y0, GRID_POINT_WINDOW);
        OpeningClick click;
        ASSERT_TRUE(the_mark(board.picture, GRID_POINT_BOARD_X, GRID_POINT_BOARD_Y, click));
        opening_play({{click}});
        EXPECT_EQ(grid_point_puzzle(kind), 1);
    }
}

// The overview's two grids differ in one cell pair only, the first grid's cell carrying the red
// mark; answering the marked cell wins. Viewed side by side, only that pair's halves differ.
TEST_F(OpeningPicturesTest, PicturePairIsSolvedByTheCellThatDiffers) {
    const Look overview(PAIR_OVERVIEW);
    std::vector<s32> differing;
    for (s32 k = 0; k < 9; ++k) {
        const PicturePoint a = pair_cell_corner(k), b = pair_cell_corner(9 + k);
        if (!overview.same(a.x - PAIR_OVERVIEW_X, a.y - PAIR_OVERVIEW_Y, overview,
                           b.x - PAIR_OVERVIEW_X, b.y - PAIR_OVERVIEW_Y, PAIR_CELL_W + 1,
                           PAIR_CELL_H + 1))
            differing.push_back(k);
    }
    EXPECT_EQ(differing, std::vector<s32>{PAIR_RIGHT_CELL});

    // View every cell of the first grid, then answer the marked cell.
    std::vector<OpeningClick> play;
    for (s32 k = 0; k < 9; ++k) {
        const PicturePoint c = pair_cell_corner(k);
        play.push_back({c.x + PAIR_CELL_W / 2, c.y + PAIR_CELL_H / 2, LEFT});
        play.push_back({10, 10, LEFT});
    }
    OpeningClick answer{0, 0, RIGHT};
    ASSERT_TRUE(the_mark(PAIR_OVERVIEW, PAIR_OVERVIEW_X, PAIR_OVERVIEW_Y, answer));
    play.push_back(answer);
    std::vector<s32> halves_differ;
    opening_play({play}, [&halves_differ] {
        const s32 v = calendar_run.opening_screen_state.view;
        if (v < 0 ||
            std::find(halves_differ.begin(), halves_differ.end(), v) != halves_differ.end())
            return;
        for (s32 y = 0; y < 232; ++y)
            for (s32 x = 0; x < 176; ++x)
                if (back_buffer[(PAIR_VIEW_Y + y) * SCREEN_W + PAIR_VIEW_FIRST_X + x] !=
                    back_buffer[(PAIR_VIEW_Y + y) * SCREEN_W + PAIR_VIEW_SECOND_X + x]) {
                    halves_differ.push_back(v);
                    return;
                }
    });
    EXPECT_EQ(picture_pair_game(), 1);
    EXPECT_EQ(calendar_run.opening_screen_state.answer, PAIR_RIGHT_CELL);
    EXPECT_EQ(halves_differ, std::vector<s32>{PAIR_RIGHT_CELL});
}

// The search picture shows every point; the sought one alone is red, and clicking it finds it at
// the first try. The lesson before it rings the same point.
TEST_F(OpeningPicturesTest, PointSearchIsSolvedAtTheFirstTryByItsRedPoint) {
    const Look search(POINT_SEARCH_PICTURE);
    for (s32 i = 0; i < PICTURE_POINT_COUNT; ++i) {
        const s32 x = PICTURE_POINTS[i].x - POINT_SEARCH_X0,
                  y = PICTURE_POINTS[i].y - POINT_SEARCH_Y0;
        EXPECT_TRUE(
            search.is(x, y, i == PICTURE_POINT_SOUGHT ? OPENING_PIC_ANSWER : OPENING_PIC_POINT))
            << "point " << i;
    }
    OpeningClick sought;
    ASSERT_TRUE(the_mark(POINT_SEARCH_PICTURE, POINT_SEARCH_X0, POINT_SEARCH_Y0, sought));
    opening_play({{sought}});
    EXPECT_EQ(picture_point_search(), 1);

    const std::vector<Blob> lesson = blobs(Look(OPENING_POINT_LESSON), OPENING_PIC_ANSWER);
    ASSERT_FALSE(lesson.empty());
    for (const Blob& b : lesson) {
        EXPECT_EQ(b.middle().x + POINT_SEARCH_X0, sought.x);
        EXPECT_EQ(b.middle().y + POINT_SEARCH_Y0, sought.y);
    }
}

// Each of the entry test's pictures writes the number of one option and shows as many marks as
// that option's place: answering by either passes the test (its first question answered by ear,
// the board solved by its red disc).
TEST_F(OpeningPicturesTest, EntryTestPicturesNameTheOptionThatPasses) {
    for (s32 k = 0; k < ENTRY_TEST_CHOICES; ++k) {
        SCOPED_TRACE(k);
        const Look picture(ENTRY_TEST_PICTURE + k);
        const s32 row = s32(blobs(picture, OPENING_PIC_ANSWER).size()) - 1;
        const std::string number = read_number(picture, OPENING_PIC_LINE);
        ASSERT_GE(row, 0);
        const GridBoard& board = GRID_BOARDS[ENTRY_TEST_BOARD_FIRST - 1 + k];
        OpeningClick click;
        ASSERT_TRUE(the_mark(board.picture, GRID_POINT_BOARD_X, GRID_POINT_BOARD_Y, click));
        dialog_answer_by(by_ear);
        answers({row});
        draws({k, k});
        opening_play({{click}});
        const size_t m = mark();
        EXPECT_EQ(entry_test(), 1);
        // The options as the test showed them: the one at the marks' place has the number.
        const std::vector<s32> texts = texts_from(m);
        ASSERT_GE(texts.size(), size_t(ENTRY_TEST_CHOICES));
        const std::vector<s32> options(texts.end() - ENTRY_TEST_CHOICES, texts.end());
        EXPECT_EQ(number, std::to_string(options[size_t(row)]));
    }
}
