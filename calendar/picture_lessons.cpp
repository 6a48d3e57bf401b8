// The picture course of place 1.2: the lesson sheet, the test and the course's handlers.
#include "calendar/picture_lessons.h"

#include "calendar/calendar_run.h"
#include "calendar/frame.h"
#include "calendar/home_place.h"
#include "data/hub_block.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "game/adjust.h"
#include "game/growth.h"
#include "game/player.h"
#include "minigames/frame.h"

using namespace cal_literals;

namespace {

// Runs a five-step picture course: steps 0 to 3 are lessons with a sheet of named pictures, and
// step 4 is a test that asks for one picture per question. The slot handlers pass their step to
// picture_course_stage, which picks the lesson or the test. Both run their own frame loops on
// calendar_run.picture_screen. The drawing helpers read the cells from that shared state, so they
// must be filled before the first frame. A lesson ends with the quit label and advances the place
// chain; the test does its own closing.
constexpr s32 COURSE_SET = 1, COURSE_PLACE = 2;
constexpr s32 COURSE_BACKDROP = 60421;
constexpr s32 TEST_STEP = 4; // entry 4 holds the test
// The lesson sheets of steps 0..3: the first set comes back in step 3.
constexpr s32 LESSON_SETS[TEST_STEP] = {0, 1, 2, 0};

// Text sizes (our own choice): the names fit the 24-pixel grid of the lesson sheet.
constexpr s32 NAME_SIZE = 16, LINE_SIZE = 24, TEXT_STYLE = 1;

constexpr CalPerson TEACHER = CalPerson{PICTURE_TEACHER};

// The column is the remainder of the cell number: cell 8 has column 2, so x is 126 + 128 = 254.
s32 cell_x(s32 i) {
    return PICTURE_CELL_X + PICTURE_CELL_STEP * (i % PICTURE_COLUMNS);
}
// The row is the whole quotient: cell 8 has row 1, so y is 21 + 64 = 85.
s32 cell_y(s32 i) {
    return PICTURE_CELL_Y + PICTURE_CELL_STEP * (i / PICTURE_COLUMNS);
}

// Both edges belong to the label: x 458 still hits, 459 does not.
bool in_quit(s32 x, s32 y) {
    return x >= PICTURE_QUIT_X0 && x <= PICTURE_QUIT_X1 && y >= PICTURE_QUIT_Y0 &&
           y <= PICTURE_QUIT_Y1;
}

// Style, size and colour stay set between prints, and the sheet switches to a smaller size for the
// names. Setting all three here keeps a line from inheriting what was printed before it.
void line_text(s32 r, s32 g, s32 b) {
    text_style(TEXT_STYLE);
    text_size(LINE_SIZE);
    text_colour(r, g, b);
}

// Background, the teacher and every cell's picture.
void draw_board() {
    draw_image(0, 0, PICTURE_BACKGROUND, 0);
    draw_image(PICTURE_TEACHER_X, PICTURE_TEACHER_Y, PICTURE_TEACHER_IMAGE, 0);
    for (s32 i = 0; i < PICTURE_CELLS; i++)
        draw_image(cell_x(i), cell_y(i), PICTURE_IMAGE + calendar_run.picture_screen.cells[i], 0);
}

// A negative cell draws nothing, so the -1 of picture_cell_at can be passed straight in.
void draw_frame(s32 cell) {
    if (cell >= 0) draw_image(cell_x(cell), cell_y(cell), PICTURE_FRAME, 0);
}

// The cell gives the position, the picture in it gives the text, and the colour and size are
// whatever the caller set last. Cell 8 prints at (137, 379).
void print_name(s32 cell) {
    const s32 c = cell % PICTURE_COLUMNS, r = cell / PICTURE_COLUMNS;
    print_text_seen(PICTURE_NAME_X + PICTURE_NAME_STEP * c, PICTURE_NAME_Y + PICTURE_NAME_STEP * r,
                    PICTURE_NAME + calendar_run.picture_screen.cells[cell]);
}

// One frame of the lesson sheet; true when the quit label was clicked.
bool lesson_frame() {
    PictureScreen& s = calendar_run.picture_screen;
    ++s.passes;
    // The pointer is read once per frame, so the cell frame and the quit highlight follow the same
    // position.
    const s32 px = pointer_x, py = pointer_y;
    draw_board();
    line_text(0, 0, 0);
    print_text_seen(PICTURE_QUIT_X0, PICTURE_QUIT_Y0, PICTURE_QUIT_TEXT);
    text_size(NAME_SIZE);
    for (s32 i = 0; i < PICTURE_CELLS; i++) print_name(i);
    const s32 pointed = picture_cell_at(px, py);
    // The pointed name is printed a second time in the highlight colour over the black one, so
    // this has to follow the loop over all names.
    if (pointed >= 0) {
        draw_frame(pointed);
        text_colour(25, 5, 0);
        print_name(pointed);
    }
    if (in_quit(px, py)) {
        line_text(25, 5, 0);
        print_text_seen(PICTURE_QUIT_X0, PICTURE_QUIT_Y0, PICTURE_QUIT_TEXT);
    }
    s32 cx = 0, cy = 0;
    // A click outside the label is taken and dropped. The result is held until after the present,
    // so the frame with the click is still shown.
    const bool quit = frame_take_click(&cx, &cy) == 1 && in_quit(cx, cy);
    screen_present();
    return quit;
}

// The asked name and a line under it over the board.
void print_question(s32 text) {
    line_text(0, 0, 0);
    print_text_seen(PICTURE_NAME_X, PICTURE_ASK_Y, text);
    text_colour(25, 5, 0);
    print_text_seen(PICTURE_NAME_X, PICTURE_NAME_Y,
                    PICTURE_NAME + calendar_run.picture_screen.asked);
}

void click_wait() {
    calendar_run.picture_screen.waiting = true;
    frame_click_wait({.x = PICTURE_TEST_MARKER_X, .y = PICTURE_TEST_MARKER_Y});
    calendar_run.picture_screen.waiting = false;
}

// A new question: the asked picture (one of the 96 of the lesson sets) in a drawn cell, every
// other cell a different picture of all 100.
void deal() {
    PictureScreen& s = calendar_run.picture_screen;
    bool taken[PICTURE_COUNT] = {};
    s.asked = cal_rand(PICTURE_ASKED);
    // The asked picture is marked before the other cells are drawn. Otherwise it could turn up in
    // a second cell that would count as wrong.
    taken[s.asked] = true;
    s.target = cal_rand(PICTURE_CELLS);
    for (s32 i = 0; i < PICTURE_CELLS; i++) {
        if (i == s.target) {
            s.cells[i] = s.asked;
            continue;
        }
        s.cells[i] = cal_draw_new(taken);
    }
}

// Frames of the question until a cell is clicked; returns that cell.
s32 ask() {
    PictureScreen& s = calendar_run.picture_screen;
    s.passes = 0;
    s32 chosen = -1;
    while (chosen < 0) {
        ++s.passes;
        const s32 px = pointer_x, py = pointer_y;
        draw_board();
        print_question(PICTURE_ASK_TEXT);
        draw_frame(picture_cell_at(px, py));
        s32 cx = 0, cy = 0;
        // A click between or beside the cells gives -1 and keeps the loop running.
        if (frame_take_click(&cx, &cy) == 1) chosen = picture_cell_at(cx, cy);
        screen_present();
    }
    return chosen;
}

void answered_right() {
    PictureScreen& s = calendar_run.picture_screen;
    s.right++;
    // The streak grows before the bonus is worked out, so this answer counts in it: the third
    // right answer in a row adds 150 to the random part.
    s.streak++;
    cal_train(cal_skill(PICTURE_ANSWER_SKILL), PICTURE_ANSWER_EXP);
    line_text(0, 0, 0);
    print_text_seen(PICTURE_NAME_X, PICTURE_RIGHT_Y, PICTURE_RIGHT_TEXT);
    click_wait();
    // The skill is read again after each right answer because training during the test may bring
    // it to the limit. From then on the bonus stops, while the fixed experience above is still
    // given.
    if (growth_value(PICTURE_SKILL) < CAL_VALUE_MAX)
        cal_train(cal_skill(PICTURE_SKILL),
                  cal_rand(PICTURE_BONUS_SPREAD) + PICTURE_STREAK_EXP * s.streak);
}

// The board again with the frame over the right cell.
void answered_wrong() {
    PictureScreen& s = calendar_run.picture_screen;
    s.streak = 0;
    // A full redraw removes the frame around the cell that was pointed at, leaving the one on the
    // target.
    draw_board();
    draw_frame(s.target);
    print_question(PICTURE_WRONG_TEXT);
    click_wait();
}

} // namespace

s32 picture_cell_at(s32 x, s32 y) {
    // Step and size are both 64, so the boxes touch without overlapping and the first match is the
    // sole one: x 189 is column 0, x 190 column 1.
    for (s32 i = 0; i < PICTURE_CELLS; i++) {
        const s32 cx = cell_x(i), cy = cell_y(i);
        if (x >= cx && x <= cx + PICTURE_CELL_SIZE - 1 && y >= cy &&
            y <= cy + PICTURE_CELL_SIZE - 1)
            return i;
    }
    return -1;
}

void picture_lesson(s32 set) {
    if (set < 0 || set >= PICTURE_SETS) return;
    calendar_run.picture_screen = {};
    cal_lines({{.text = 55680_t}, {.text = 55681_t, .to = 55683_t, .right = {TEACHER}}});
    // Clears the button state left by the dialogue, so the click that ended it does not act on the
    // sheet.
    mouse_buttons = 0;
    for (s32 i = 0; i < PICTURE_CELLS; i++)
        calendar_run.picture_screen.cells[i] = PICTURE_CELLS * set + i;
    while (!lesson_frame()) {
    }
    cal_train(cal_skill(PICTURE_SKILL), PICTURE_LESSON_EXP);
}

void picture_test() {
    calendar_run.picture_screen = {};
    if (growth_value(PICTURE_SKILL) >= CAL_VALUE_MAX) {
        cal_close(cal_place(COURSE_SET, COURSE_PLACE, TEST_STEP));
        cal_place_button(COURSE_PLACE, COURSE_SET, 0);
        cal_lines({{.text = 55700_t, .to = 55706_t, .right = {TEACHER}}});
        return;
    }
    cal_lines({{.text = 55680_t},
               {.text = 55681_t, .to = 55682_t, .right = {TEACHER}},
               {.text = 55684_t, .right = {TEACHER}}});
    mouse_buttons = 0;
    PictureScreen& s = calendar_run.picture_screen;
    for (s.question = 0; s.question < PICTURE_TEST_QUESTIONS; s.question++) {
        deal();
        if (ask() == s.target)
            answered_right();
        else
            answered_wrong();
    }
    // Whole division: 8 right answers give 2, and fewer than 3 give 0.
    affection_add(PICTURE_FRIEND, s.right / 3);
    // A wrong answer resets the streak to 0, so it equals the number of questions just when all
    // were right.
    if (s.streak == PICTURE_TEST_QUESTIONS) {
        cal_lines({{.text = 55686_t, .right = {TEACHER}}});
        player_record.mood = 0;
        player_record.mood_turns = 0;
    }
    cal_lines({{.text = 55687_t, .to = 55688_t, .right = {TEACHER}}});
}

void picture_course_stage(s32 step) {
    if (step < 0 || step > TEST_STEP) return;
    hub_block.scene_backdrop = COURSE_BACKDROP;
    // The test returns before the chain advance below, so a visit leaves entry 4 in place unless
    // picture_test closes it.
    if (step == TEST_STEP) {
        picture_test();
        return;
    }
    picture_lesson(LESSON_SETS[step]);
    place_chain_advance(COURSE_SET, COURSE_PLACE, step);
}

void calendar_event_056() {
    picture_course_stage(0);
}
void calendar_event_057() {
    picture_course_stage(1);
}
void calendar_event_058() {
    picture_course_stage(2);
}
void calendar_event_059() {
    picture_course_stage(3);
}
void calendar_event_060() {
    picture_course_stage(TEST_STEP);
}

// Pool B entry 2: the teacher's invitation opens the course.
void calendar_event_076() {
    cal_lines({{.backdrop = 60423_pic, .text = 55660_t, .to = 55662_t},
               {.text = 55663_t, .to = 55676_t, .right = {TEACHER}, .left = {CAL_NOBODY}}});
    cal_close(cal_pool_b(2));
    cal_open(cal_place(COURSE_SET, COURSE_PLACE, 0));
    cal_place_button(COURSE_PLACE, COURSE_SET, 1);
    cal_turns(1);
}

// ---- Slots -------------------------------------------------------------------------------------

namespace {
// The numbers tie a calendar slot to its handler; a wrong pair would play another step.
constexpr CalendarSlot SLOTS[] = {
    {56, calendar_event_056}, {57, calendar_event_057}, {58, calendar_event_058},
    {59, calendar_event_059}, {60, calendar_event_060}, {76, calendar_event_076},
};
} // namespace

void register_picture_lessons() {
    calendar_install(SLOTS, PICTURE_LESSONS_OWNER);
}
