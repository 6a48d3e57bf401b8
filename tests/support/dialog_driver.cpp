// The dialogue driver: transcript recording and the two ways of answering.
#include "tests/support/dialog_driver.h"

#include "engine/dialog.h"
#include "game/hub_dialog.h"
#include "platform/harness.h"
#include "scripts/kit/kit.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <sstream>

namespace {

// Choice answers a choice, Key and Click answer a wait, and Plan serves either, though in
// real-input mode only.
enum class AnswerKind { Choice, Key, Click, Plan };

// One queued answer. `kind` decides which fields are read: `index` or `pick` for a choice, `vk`
// for a key, `button`, `x` and `y` for a click, `plan` for a plan.
struct Answer {
    AnswerKind kind = AnswerKind::Choice;
    s32 index = 0;
    u32 vk = 0;
    s32 button = 1, x = 0, y = 0;
    std::function<void(const TranscriptEntry&)> plan;
    std::function<s32(const TranscriptEntry&)> pick; // a choice's index, decided when it starts
};

enum class Mode { Off, Transcript, Real };

// The single state behind the free functions below. It outlives each test; `start` is what clears
// the answers and the transcript.
struct Driver {
    Mode mode = Mode::Off;
    // The driver's observer while a mode stands (ended by `dialog_driver_stop` or the test's end).
    std::optional<FakeSeam<TranscriptObserverFn>> observing;
    DialogWaitAnswer default_wait = DialogWaitAnswer::Key;
    std::deque<Answer> answers;
    std::vector<TranscriptEntry> transcript;
    u64 timed_next = 0; // the earliest virtual time of the next timed click
};

Driver& drv() {
    static Driver d;
    return d;
}

// ADD_FAILURE only records the failure and carries on, so the throw is needed to leave the running
// script, for which there is no answer to return.
[[noreturn]] void fail(const TranscriptEntry& e, const std::string& why) {
    const std::string message = "dialogue driver: " + dialog_describe(e) + ": " + why;
    ADD_FAILURE() << message;
    throw DialogDriverError(message);
}

// Kinds whose waits are counted as pages. `TRANSCRIPT_HUB_SHOW` is not among them, so a wait after
// it becomes an entry of its own.
bool is_box(s32 kind) {
    return kind == TRANSCRIPT_SAY || kind == TRANSCRIPT_SAY_AT || kind == TRANSCRIPT_SAY_CENTER ||
           kind == TRANSCRIPT_HUB_SAY || kind == TRANSCRIPT_HUB_SAY_LINES;
}

bool is_choice(s32 kind) {
    return kind == TRANSCRIPT_CHOOSE || kind == TRANSCRIPT_HUB_CHOOSE;
}

// Options of a choice entry: `choose` leaves absent ones below 0, the hub's choice 0 or below.
bool option_present(const TranscriptEntry& e, s32 index) {
    // The row test comes first because the hub offers fewer rows than an entry has text fields.
    // Text 0 is absent here but present in a plain choice.
    if (e.kind == TRANSCRIPT_HUB_CHOOSE) return index < HUB_CHOICE_ROWS && e.text[index] > 0;
    return e.text[index] >= 0;
}

s32 on_wait(const TranscriptEntry& e) {
    Driver& d = drv();
    std::vector<TranscriptEntry>& t = d.transcript;
    // The box the wait belongs to: the last entry that is not a recorded draw or print.
    auto box = std::find_if(t.rbegin(), t.rend(), [](const TranscriptEntry& x) {
        return x.kind != TRANSCRIPT_DRAW && x.kind != TRANSCRIPT_PRINT &&
               x.kind != TRANSCRIPT_PRINT_NUMBER;
    });
    // Waits under a box raise its page count instead of adding entries: three waits after one say
    // add 3 to `pages`. Another recorded entry in between, such as a sound, ends the search, and
    // the wait is then stored by itself.
    if (box != t.rend() && is_box(box->kind))
        ++box->pages;
    else
        t.push_back(e);
    // Transcript mode leaves the queue alone at waits. A key or click queued in this mode
    // therefore stays at the front and fails the next choice.
    if (d.mode == Mode::Transcript) return TRANSCRIPT_SKIP;

    // Real input: the next queued wait answer, or the default one.
    Answer a;
    // A choice at the front is kept for the choice it was meant for. With only answer 1 queued,
    // two waits followed by a choice use the default twice, then 1.
    if (!d.answers.empty() && d.answers.front().kind != AnswerKind::Choice) {
        a = d.answers.front();
        d.answers.pop_front();
    } else {
        // A wait that only a mouse button ends (the hub's) takes a click whatever the default.
        const bool key = d.default_wait == DialogWaitAnswer::Key && !e.mouse_only;
        // Both the key and the click fields are filled below; the kind set here decides which are
        // used.
        a.kind = key ? AnswerKind::Key : AnswerKind::Click;
        a.vk = DIALOG_KEY_SPACE;
        a.x = 320;
        a.y = 240;
    }
    switch (a.kind) {
    case AnswerKind::Key:
        harness_key(a.vk, gated());
        break;
    case AnswerKind::Click:
        harness_click(a.x, a.y, a.button, gated());
        break;
    case AnswerKind::Plan:
        a.plan(e);
        break;
    case AnswerKind::Choice:
        break;
    }
    return TRANSCRIPT_RUN;
}

// Records the choice, then takes the next answer. Transcript mode returns the index itself; real
// mode queues input that hits the option and lets the choice run.
s32 on_choose(const TranscriptEntry& e) {
    Driver& d = drv();
    // Stored before any check can fail, so the transcript still shows the choice that had no
    // usable answer.
    d.transcript.push_back(e);
    if (d.answers.empty()) fail(e, "no answer queued for this choice");
    // Copied, since the pop destroys the queue's front element.
    Answer a = d.answers.front();
    d.answers.pop_front();
    // Picked before the checks below, so a computed index must pass the same tests as a fixed one.
    if (a.pick) a.index = a.pick(e);
    if (a.kind == AnswerKind::Plan) {
        // Transcript mode has to return an index, and a plan only produces input.
        if (d.mode == Mode::Transcript) fail(e, "an input plan needs the real-input mode");
        a.plan(e);
        return TRANSCRIPT_RUN;
    }
    if (a.kind != AnswerKind::Choice) fail(e, "the next answer is meant for a wait, not a choice");
    // Must precede `option_present`, which uses the index on the text array unchecked.
    if (a.index < 0 || a.index >= TRANSCRIPT_OPTIONS)
        fail(e, "answer " + std::to_string(a.index) + " is not an option index 0..5");
    if (!option_present(e, a.index)) fail(e, "option " + std::to_string(a.index) + " is absent");
    if (d.mode == Mode::Transcript) return a.index;
    s32 x = 0, y = 0;
    if (e.kind == TRANSCRIPT_HUB_CHOOSE) {
        // The hub's choice reads the buttons once a frame: a held press.
        dialog_hub_option_point(a.index, &x, &y);
        dialog_timed_click(x, y, 1);
        return TRANSCRIPT_RUN;
    }
    dialog_option_point(e.position, a.index, &x, &y);
    // The plain choice's options move with the box, so the click point depends on the entry's
    // position.
    harness_click(x, y, 1, gated());
    return TRANSCRIPT_RUN;
}

s32 observe(const TranscriptEntry& e) {
    Driver& d = drv();
    switch (e.kind) {
    case TRANSCRIPT_WAIT:
        return on_wait(e);
    case TRANSCRIPT_CHOOSE:
    case TRANSCRIPT_HUB_CHOOSE:
        return on_choose(e);
    case TRANSCRIPT_CHOSEN:
        // The outcome arrives after the choice was recorded, so it is written back into the newest
        // choice entry, where `dialog_describe` prints it after the arrow. The chosen entry itself
        // is not kept.
        for (auto it = d.transcript.rbegin(); it != d.transcript.rend(); ++it)
            if (is_choice(it->kind)) {
                it->choice = e.choice;
                break;
            }
        return TRANSCRIPT_RUN;
    default:
        d.transcript.push_back(e);
        return TRANSCRIPT_RUN;
    }
}

// Begins a fresh session in either mode: queued answers, transcript and click timing from an
// earlier one are dropped. Queue answers after this call, not before it.
void start(Mode mode, DialogWaitAnswer default_wait) {
    Driver& d = drv();
    d.mode = mode;
    d.default_wait = default_wait;
    d.answers.clear();
    d.transcript.clear();
    d.timed_next = 0;
    // Draw recording starts off in each session, so `dialog_record_draws(true)` has to follow the
    // mode call.
    transcript_draws = false;
    // A start over a start puts the driver's observer in again, over any that stood since.
    const bool pushed = d.observing.has_value();
    d.observing.reset();
    d.observing.emplace(transcript_observer, observe);
    // Only a start with no observer standing registers the undo; a start over a start relies on
    // the one already pushed. After a stop, a new start pushes another, which is harmless because
    // resetting an empty optional does nothing.
    if (!pushed) fake_undo_push([] { drv().observing.reset(); });
}

} // namespace

void dialog_transcript_mode() {
    start(Mode::Transcript, DialogWaitAnswer::Key);
}

void dialog_real_mode(DialogWaitAnswer default_wait) {
    start(Mode::Real, default_wait);
}

// Transcript and unused answers survive the stop, so a test can still read them; the next start
// clears them.
void dialog_driver_stop() {
    drv().observing.reset();
    transcript_draws = false;
    drv().mode = Mode::Off;
}

// The index is not checked here. A bad one fails when the choice that takes it comes up.
void dialog_answer(s32 index) {
    Answer a;
    a.kind = AnswerKind::Choice;
    a.index = index;
    drv().answers.push_back(a);
}

void dialog_answers(const std::vector<s32>& indices) {
    for (s32 i : indices) dialog_answer(i);
}

// `pick` runs when the choice starts and sees its entry, so it can look for an option by text id
// instead of a fixed row.
void dialog_answer_by(std::function<s32(const TranscriptEntry&)> pick) {
    Answer a;
    a.kind = AnswerKind::Choice;
    a.pick = std::move(pick);
    drv().answers.push_back(a);
}

// Used up by a wait in real-input mode. If a choice meets it first, the test fails.
void dialog_real_key(u32 vk) {
    Answer a;
    a.kind = AnswerKind::Key;
    a.vk = vk;
    drv().answers.push_back(a);
}

void dialog_real_click(s32 button, s32 x, s32 y) {
    Answer a;
    a.kind = AnswerKind::Click;
    a.button = button;
    a.x = x;
    a.y = y;
    drv().answers.push_back(a);
}

// The plan queues its own harness input. It is called with the entry of the wait or choice that
// reaches it, and no default input is added.
void dialog_real_input(std::function<void(const TranscriptEntry&)> plan) {
    Answer a;
    a.kind = AnswerKind::Plan;
    a.plan = std::move(plan);
    drv().answers.push_back(a);
}

// The driver does not complain about unused answers, so a test that expects all to be taken
// compares this with 0.
size_t dialog_answers_left() {
    return drv().answers.size();
}

void dialog_timed_click(s32 x, s32 y, s32 button) {
    Driver& d = drv();
    // Keeps presses apart when several are queued at the same virtual time T: the first starts at
    // T + DIALOG_TIMED_LEAD_MS, the second DIALOG_TIMED_GAP_MS after that. The gap counts from
    // press to press, so it must be longer than DIALOG_TIMED_PRESS_MS.
    const u64 at = std::max(harness_elapsed_ms() + DIALOG_TIMED_LEAD_MS, d.timed_next);
    harness_move(x, y, at_time(at));
    harness_button_down(button, at_time(at));
    harness_button_up(button, at_time(at + DIALOG_TIMED_PRESS_MS));
    d.timed_next = at + DIALOG_TIMED_GAP_MS;
}

void dialog_option_point(s32 position, s32 index, s32* x, s32* y) {
    // Aims at the middle of the row: index 2 lies two and a half row heights below the top of the
    // rows.
    const DialogLayout l = dialog_layout(position);
    *x = l.text_x + DIALOG_ROW_W / 2;
    *y = l.box_y + DIALOG_ROWS_TOP + DIALOG_ROW_H * index + DIALOG_ROW_H / 2;
}

// The hub's text area is fixed, so unlike `dialog_option_point` this needs no position.
void dialog_hub_option_point(s32 index, s32* x, s32* y) {
    *x = (HUB_CHOICE_LEFT + HUB_CHOICE_RIGHT) / 2;
    *y = HUB_TEXT_Y + HUB_LINE_H * index + HUB_LINE_H / 2;
}

void dialog_record_draws(bool on) {
    transcript_draws = on;
}

// Returns image draws only, without prints, and stays empty unless draw recording was switched on.
std::vector<TranscriptEntry> dialog_draws() {
    std::vector<TranscriptEntry> draws;
    for (const TranscriptEntry& e : drv().transcript)
        if (e.kind == TRANSCRIPT_DRAW) draws.push_back(e);
    return draws;
}

// Queued answers stay. A choice whose outcome arrives after the clear is no longer there to
// receive it.
void dialog_transcript_clear() {
    drv().transcript.clear();
}

// A reference to the live list, which grows as dialogue runs and empties on the next start; copy
// it to keep a snapshot.
const std::vector<TranscriptEntry>& dialog_transcript() {
    return drv().transcript;
}

std::vector<std::string> dialog_choice_kinds() {
    std::vector<std::string> kinds;
    for (const TranscriptEntry& e : drv().transcript) {
        if (e.kind != TRANSCRIPT_CHOOSE) continue;
        // All three style values must match for a menu; a choice that differs in one counts as
        // plain. Hub choices are left out of the list.
        const bool menu = e.highlight == MENU_HIGHLIGHT && e.normal == 0 && e.cursor == MENU_CURSOR;
        kinds.push_back(menu ? "menu" : "plain");
    }
    return kinds;
}

// Gives one line per entry, used for the transcript lines and for the driver's failure messages
// alike. The page count is not part of it.
std::string dialog_describe(const TranscriptEntry& e) {
    std::ostringstream s;
    switch (e.kind) {
    case TRANSCRIPT_SAY:
        s << "say " << e.position << ' ' << e.portrait << ' ' << e.text[0];
        break;
    case TRANSCRIPT_SAY_AT:
        s << "say_at " << e.object << ' ' << e.text[0];
        break;
    case TRANSCRIPT_SAY_CENTER:
        s << "say_center " << e.literal;
        break;
    case TRANSCRIPT_CHOOSE: {
        s << "choose " << e.position << ' ' << e.portrait;
        // Trailing absent options are cut but gaps are kept: texts {10, -1, 12, -1, -1, -1} print
        // as 10 -1 12. With no option present, the first field is still printed.
        s32 last = 0;
        for (s32 i = 0; i < TRANSCRIPT_OPTIONS; ++i)
            if (e.text[i] >= 0) last = i;
        for (s32 i = 0; i <= last; ++i) s << ' ' << e.text[i];
        s << " -> " << e.choice;
        break;
    }
    case TRANSCRIPT_CHOSEN:
        s << "chosen " << e.choice;
        break;
    case TRANSCRIPT_WAIT:
        s << "wait " << e.x << ' ' << e.y;
        break;
    case TRANSCRIPT_LABEL:
        s << "label " << e.object << ' ' << e.text[0] << ' ' << e.x << ' ' << e.y << ' '
          << e.number;
        break;
    case TRANSCRIPT_LOG_TEXT:
        s << "log " << e.text[0];
        break;
    case TRANSCRIPT_LOG_TEXT_NUMBER:
        s << "log_number " << e.text[0] << ' ' << e.number;
        break;
    case TRANSCRIPT_LOG_TEXT_TEXT:
        s << "log_text " << e.text[0] << ' ' << e.text[1];
        break;
    case TRANSCRIPT_MUSIC:
        s << "music " << e.id << ' ' << e.number;
        break;
    case TRANSCRIPT_SOUND:
        s << "sound " << e.id << ' ' << e.number;
        break;
    case TRANSCRIPT_CHANGE_MAP:
        s << "change_map " << e.id << ' ' << e.x << ' ' << e.y;
        break;
    case TRANSCRIPT_HUB_SHOW:
    case TRANSCRIPT_HUB_SAY:
        s << (e.kind == TRANSCRIPT_HUB_SHOW ? "hub_show " : "hub_say ") << e.caption << ' '
          << e.left << ' ' << e.right << ' ' << e.text[0];
        // A negative id means no picture was shown with the text.
        if (e.id >= 0)
            s << (e.number == TRANSCRIPT_PIC_OVER ? " over " : " pic ") << e.id << ' ' << e.x << ' '
              << e.y;
        break;
    case TRANSCRIPT_HUB_CHOOSE:
        s << "hub_choose " << e.caption << ' ' << e.left << ' ' << e.right;
        // Prints every row, absent ones included, unlike the plain choice above.
        for (s32 i = 0; i < HUB_CHOICE_ROWS; ++i) s << ' ' << e.text[i];
        if (e.id >= 0)
            s << (e.number == TRANSCRIPT_PIC_OVER ? " over " : " pic ") << e.id << ' ' << e.x << ' '
              << e.y;
        s << " -> " << e.choice;
        break;
    case TRANSCRIPT_HUB_SAY_LINES:
        s << "hub_say_lines";
        for (s32 i = 0; i < HUB_CHOICE_ROWS; ++i) s << ' ' << e.text[i];
        break;
    case TRANSCRIPT_HUB_TRAVEL:
        s << "hub_travel";
        break;
    case TRANSCRIPT_HUB_TRANSITION:
        s << "hub_transition " << e.number;
        break;
    case TRANSCRIPT_HUB_NOTICE:
        s << "hub_transition_short";
        break;
    case TRANSCRIPT_DRAW:
        s << "draw " << e.id << ' ' << e.x << ' ' << e.y;
        // Flags appear only when set, so a plain draw keeps the short form.
        if (e.number != 0) s << " flags " << e.number;
        break;
    case TRANSCRIPT_PRINT:
        s << "print " << e.text[0] << ' ' << e.x << ' ' << e.y;
        break;
    case TRANSCRIPT_PRINT_NUMBER:
        s << "print_number " << e.number << ' ' << e.id << ' ' << e.x << ' ' << e.y;
        break;
    case TRANSCRIPT_BATTLE:
        s << "battle " << e.id;
        break;
    default:
        s << "kind " << e.kind;
        break;
    }
    return s.str();
}

// Line i describes entry i, so a transcript index also works as an index into these lines.
std::vector<std::string> dialog_lines() {
    std::vector<std::string> lines;
    for (const TranscriptEntry& e : drv().transcript) lines.push_back(dialog_describe(e));
    return lines;
}
