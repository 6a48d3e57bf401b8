// The executor. From the game's headers it takes only what the screens show: where the opening's
// pointing screens draw their picture and the prompt they print, and the size of a dashboard
// button; never their answers. It reads through the eyes and acts through the hands.
#include "tests/walkthrough/player.h"

#include "calendar/opening_screens.h"
#include "game/dashboard.h"
#include "game/pick_screens.h"
#include "game/roster_rules.h"
#include "platform/harness.h"
#include "scripts/home/player.h"
#include "scripts/home/shopkeepers.h"
#include "tests/walkthrough/cave_puzzle.h"
#include "tests/walkthrough/checks.h"
#include "tests/walkthrough/counted.h"
#include "tests/walkthrough/course_lessons.h"
#include "tests/walkthrough/dashboard.h"
#include "tests/walkthrough/ear.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/fight.h"
#include "tests/walkthrough/games.h"
#include "tests/walkthrough/hands.h"
#include "tests/walkthrough/ledger.h"
#include "tests/walkthrough/player_again.h"
#include "tests/walkthrough/player_field.h"
#include "tests/walkthrough/player_internal.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace walk_player {

Walker w;

// The screens that ask to point at something, known by the prompt they print, where their
// picture stands and the button that gives the answer. A screen whose boards follow one another
// without a prompt of their own is known by the board pictures it draws (`board`, `boards` of
// them), and each new board is answered again.
struct PointScreen {
    s32 prompt;
    eyes::Rect picture;
    const char* what;
    s32 button = 1;
    s32 board = -1, boards = 0;
    s32 board_x = -1; // the board is drawn there (-1: anywhere)
};
// The trial station's three grid boards, drawn one after another where the grid takes clicks.
constexpr s32 CITY_GRID_BOARD = 39215;
constexpr eyes::Rect CITY_GRID = {223, 143, 200, 199};
constexpr s32 QUIZ_LAST_PORTRAIT = 1000 + QUIZ_PERSONS[QUIZ_COLUMNS * QUIZ_ROWS - 1];
const PointScreen POINT_SCREENS[] = {
    {GRID_POINT_TEXT,
     {GRID_POINT_CLICK_X0, GRID_POINT_CLICK_Y0, GRID_POINT_CLICK_X1 - GRID_POINT_CLICK_X0 + 1,
      GRID_POINT_CLICK_Y1 - GRID_POINT_CLICK_Y0 + 1},
     "grid board"},
    {11260,
     {POINT_SEARCH_X0, POINT_SEARCH_Y0, POINT_SEARCH_X1 - POINT_SEARCH_X0 + 1,
      POINT_SEARCH_Y1 - POINT_SEARCH_Y0 + 1},
     "point search"},
    // The picture pair: a left click opens a cell to look at closely (and closes it again); the
    // right button answers on the overview of both grids.
    {PAIR_TEXT,
     {PAIR_FIRST_X, PAIR_Y, pair_cell_corner(PAIR_CELLS - 1).x + PAIR_CELL_W + 1 - PAIR_FIRST_X,
      pair_cell_corner(PAIR_CELLS - 1).y + PAIR_CELL_H + 1 - PAIR_Y},
     "picture pair",
     2},
    {-1, CITY_GRID, "trial grid board", 1, CITY_GRID_BOARD, 3},
    // The shop-3 keeper's portrait quiz, known once its last portrait is drawn.
    {-1, {0, 0, 640, 480}, "portrait quiz", 1, QUIZ_LAST_PORTRAIT, 1, QUIZ_COLUMN_X[4]},
};

// A picture shown with a line is looked at from its corner this far right, and down to the
// dashboard's text box.
constexpr s32 PICTURE_LOOK_W = 200, TEXT_BOX_Y = 370;

// The full-width colon (Big5) before a sound's name in the lesson's lines.
const std::string COLON = "\xA1\x47";

// What the player does, as the run's log shows it.
void note(const std::string& what) {
    w.rec.step = what;
    std::printf("  date %d, day %d %02d:%02d, map %d: %s\n", eyes::date(), eyes::day(),
                eyes::hour(), eyes::minute(), eyes::map(), what.c_str());
    std::fflush(stdout); // in order with a failure's report, which goes to stderr
}

[[noreturn]] void fail(const std::string& why) {
    throw WalkFailure(why);
}

// A step of the ledger: noted when it comes, a failure when it is not the plan's.
void ledger_says(const std::string& fault, const std::string& what) {
    if (!fault.empty()) fail(fault);
    if (!what.empty()) note("[" + what + "]");
}

// Whether line `text` was said in the transcript's entries from `from` to `to`.
bool said_between(s32 text, size_t from, size_t to) {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    const auto undone = [](size_t i) {
        return std::any_of(w.unheard.begin(), w.unheard.end(),
                           [i](const auto& r) { return i >= r.first && i < r.second; });
    };
    for (size_t i = from; i < std::min(to, h.size()); ++i)
        if (!undone(i) &&
            std::find(std::begin(h[i].text), std::end(h[i].text), text) != std::end(h[i].text))
            return true;
    return false;
}

// ---- Listening ----------------------------------------------------------------------------------

// A lesson's line after a sound names it: "...：<name>" (after a full-width colon, to the end
// or a space). The player keeps what the sound heard just before is called.
void learn(const std::string& line) {
    const size_t at = line.find(COLON);
    if (w.last_sound < 0 || at == std::string::npos) return;
    const size_t from = at + COLON.size();
    const size_t end = line.find(' ', from);
    w.sound_names[w.last_sound] =
        line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The ingredient course's test begins: every lesson it tests is to have been taught.
void course_test_heard() {
    const std::string fault =
        course_lessons::test_fault(eyes::date(), [](s32 line) { return w.said.contains(line); });
    if (!fault.empty()) fail(fault);
}

void listen() {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    for (; w.seen < h.size(); ++w.seen) {
        const TranscriptEntry& e = h[w.seen];
        if (eyes::says_a_line(e.kind)) {
            ++w.says;
            w.quiet = 0;
            for (s32 t : e.text) {
                learn(eyes::text(t));
                if (t > 0 && w.said.insert(t).second) w.said_order.push_back(t);
                if (t > 0) heard_loss(t);
                if (t == course_lessons::TEST_LINE) course_test_heard();
            }
            w.last_sound = -1;
            continue;
        }
        switch (e.kind) {
        case TRANSCRIPT_SOUND:
            w.last_sound = e.id;
            break;
        case TRANSCRIPT_LOG_TEXT:
            if (w.in_battle && e.text[0] == BATTLE_REWARD_TEXT) w.reward_told = true;
            break;
        case TRANSCRIPT_WAIT:
        case TRANSCRIPT_CHOOSE:
        case TRANSCRIPT_HUB_CHOOSE:
            w.quiet = 0;
            break;
        case TRANSCRIPT_MUSIC:
            if (w.in_battle && e.id == VICTORY_MUSIC) w.battle_won = true;
            // The title music: the name entry has started.
            if (!w.names_typed && eyes::date() == 0 && !eyes::in_field()) {
                w.names_typed = true;
                note("type the two names");
                hands::type_names();
            }
            break;
        default:
            break;
        }
    }
}

// ---- Choices ------------------------------------------------------------------------------------

const Decision& next_decision(const char* asked) {
    if (w.decision >= w.plan->decisions.size())
        fail(std::string("the game asks for a decision (") + asked + ") the plan does not have");
    const Decision& d = w.plan->decisions[w.decision];
    const s32 date = eyes::date();
    if (date != d.date && (date < d.date || date > d.until))
        fail(std::string("the game asks for a decision (") + asked + ") on date " +
             std::to_string(eyes::date()) + "; the plan's next one is for date " +
             std::to_string(d.date) + (d.until > d.date ? "-" + std::to_string(d.until) : "") +
             ": " + d.what);
    return d;
}

// The last line said before transcript entry `at` (-1: none).
s32 line_before(size_t at) {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    for (size_t i = at; i-- > 0;) {
        const s32 k = h[i].kind;
        if (k == TRANSCRIPT_SAY || k == TRANSCRIPT_SAY_AT || k == TRANSCRIPT_HUB_SAY ||
            k == TRANSCRIPT_HUB_SHOW)
            return h[i].text[0];
        if (k == TRANSCRIPT_CHOOSE || k == TRANSCRIPT_HUB_CHOOSE) return -1;
    }
    return -1;
}

// The book's answer to a question that shows one of `texts`, or null.
const Answer* from_book(const s32* texts, size_t count) {
    for (const Answer& a : w.plan->book)
        for (size_t i = 0; i < count; ++i)
            if (texts[i] > 0 && texts[i] == a.asked) return &a;
    return nullptr;
}

// The decision a question takes: the book's answer when it has one, else the plan's next.
Decision decision_for(const Answer* a, const char* asked) {
    if (a) return {eyes::date(), a->how, a->option, a->what};
    return next_decision(asked);
}

// A question answered: from the book, or the plan's next decision made.
void decided(const Answer* a, const std::string& how) {
    if (a) {
        ++w.rec.book_answers;
        if (a->deal()) w.event_deal = a; // read at the next dashboard
        note(std::string("(the book) ") + a->what + how);
        return;
    }
    note(std::string(w.plan->decisions[w.decision].what) + how);
    ++w.decision;
    std::string what;
    const std::string fault = w.ledger.came(StepKind::Decision, eyes::date(), what);
    ledger_says(fault, what);
}

// Answers the choice when its options are on the frame; false to look again next frame.
bool answer_choice(const TranscriptEntry& choice, size_t at) {
    // A choice of the order under way (a visit's own question) is the hub player's.
    if (w.hub.answers_left()) return false;
    // The book knows a question by an option it offers, or by the line that asks it.
    s32 shown[TRANSCRIPT_OPTIONS + 1];
    std::copy(std::begin(choice.text), std::end(choice.text), shown);
    shown[TRANSCRIPT_OPTIONS] = line_before(at);
    const Answer* a = from_book(shown, TRANSCRIPT_OPTIONS + 1);
    const Decision d = decision_for(a, "a choice");
    s32 k = -1;
    std::string why;
    switch (d.how) {
    case Decide::Option:
        k = d.option;
        break;
    case Decide::Saying:
        for (s32 i = 0; i < TRANSCRIPT_OPTIONS; ++i)
            if (choice.text[i] == d.option) k = i;
        break;
    case Decide::ByEar:
    case Decide::WrongByEar:
        k = ear::by_sound(choice, at, w.sound_names, d.how == Decide::ByEar, why);
        break;
    case Decide::ByOrderHeard:
        k = ear::by_order_heard(choice, at, why);
        break;
    case Decide::ByPieceHeard:
        k = ear::by_piece_heard(d.pieces, at, why);
        break;
    case Decide::BySight:
        if (w.picture_marks < 1) fail("a picture question, but no picture with marks was shown");
        k = w.picture_marks - 1;
        break;
    default:
        fail(std::string("the game offers a choice; the plan expects a screen: ") + d.what);
    }
    if (!why.empty()) fail(why);
    const bool in_field = choice.kind == TRANSCRIPT_CHOOSE;
    if (k < 0 || k >= (in_field ? TRANSCRIPT_OPTIONS : 4) || choice.text[k] <= 0)
        fail(std::string("the plan's option is not offered: ") + d.what);
    if (in_field) {
        // The field's box prints its options in rows (not reported as prints): the row is
        // clicked where the box at its position prints it.
        const eyes::Point p = eyes::field_option(choice.position, k);
        decided(a, ": option " + std::to_string(k + 1));
        hands::click(p.x, p.y);
        return true;
    }
    for (const TranscriptEntry& e : eyes::frame_draws())
        if (e.kind == TRANSCRIPT_PRINT && e.text[0] == choice.text[k]) {
            decided(a, ": option " + std::to_string(k + 1));
            hands::click(e.x + OPTION_DX, e.y + OPTION_DY);
            return true;
        }
    return false;
}

// A wait: the player looks at a picture shown with the line, then clicks the continue mark.
void answer_wait(const TranscriptEntry& wait, size_t at) {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    for (size_t i = at; i-- > 0;) {
        if (h[i].kind == TRANSCRIPT_HUB_SAY) {
            if (h[i].id >= 0)
                w.picture_marks = eyes::red_marks(
                    {h[i].x, h[i].y, std::min(PICTURE_LOOK_W, 640 - h[i].x), TEXT_BOX_Y - h[i].y});
            break;
        }
        if (h[i].kind != TRANSCRIPT_SOUND && h[i].kind != TRANSCRIPT_MUSIC) break;
    }
    hands::click(wait.x + MARK_INSET, wait.y + MARK_INSET);
}

// ---- Screens ------------------------------------------------------------------------------------

// The point screen on this frame, and what tells it (its prompt, or the board drawn).
std::pair<const PointScreen*, s32> point_screen_shown() {
    for (const TranscriptEntry& e : eyes::frame_draws())
        for (const PointScreen& s : POINT_SCREENS) {
            if (e.kind == TRANSCRIPT_PRINT && s.prompt >= 0 && e.text[0] == s.prompt)
                return {&s, s.prompt};
            if (e.kind == TRANSCRIPT_DRAW && e.id >= s.board && e.id < s.board + s.boards &&
                (s.board_x < 0 || e.x == s.board_x))
                return {&s, e.id};
        }
    return {nullptr, -1};
}

void answer_point_screen(const PointScreen& s) {
    // The book knows a screen by its prompt, or by its first board when it prints none.
    const s32 shown = s.prompt >= 0 ? s.prompt : s.board;
    const Answer* a = from_book(&shown, 1);
    const Decision d = decision_for(a, s.what);
    if (d.how != Decide::RedPoint && d.how != Decide::BesideRedPoint)
        fail(std::string("the game shows a ") + s.what + "; the plan expects a choice: " + d.what);
    std::optional<eyes::Point> p = eyes::red_centre(s.picture);
    if (!p) fail(std::string("no red mark on the ") + s.what);
    if (d.how == Decide::BesideRedPoint)
        p->x += p->x < s.picture.x + s.picture.w / 2 ? GRID_STEP : -GRID_STEP;
    decided(a, " at (" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")" +
                   (s.button == 2 ? ", the right button" : ""));
    hands::click(p->x, p->y, s.button);
}

// A pick grid that an event shows between the dashboard's orders (the player's known entries of a
// list, one to pick): the cell the book names for one of the cells shown, clicked once while the
// grid stands. The grids of an order under way are the hub player's.
bool answer_pick_grid() {
    if (w.hub.busy()) return false;
    std::vector<s32> cells;
    std::map<s32, eyes::Point> at;
    for (const TranscriptEntry& e : eyes::frame_draws()) {
        if (e.kind != TRANSCRIPT_PRINT || e.text[0] < PICK_NAME_TEXT) continue;
        if (e.y != PICK_ROW_Y[0] && e.y != PICK_ROW_Y[1]) continue;
        if (e.x < PICK_CELL_X0 || (e.x - PICK_CELL_X0) % PICK_CELL_STEP != 0) continue;
        cells.push_back(e.text[0]);
        at[e.text[0]] = {e.x, e.y};
    }
    if (cells.empty()) {
        w.grid_answered = false;
        return false;
    }
    if (w.grid_answered) return true;
    const Answer* a = from_book(cells.data(), cells.size());
    if (!a || a->how != Decide::Saying || !at.contains(a->option))
        fail("a pick grid of cells " + std::to_string(cells.front()) +
             ".. that the book does "
             "not answer");
    decided(a, ": cell " + std::to_string(a->option));
    w.grid_answered = true;
    const eyes::Point p = at[a->option];
    hands::click(p.x + GRID_CELL_INSET, p.y + GRID_CELL_INSET);
    return true;
}

// ---- The dashboard ------------------------------------------------------------------------------

// The main bar's buttons on this frame: button -> where it is drawn.
std::map<s32, eyes::Point> main_bar() {
    std::map<s32, eyes::Point> bar;
    for (const TranscriptEntry& e : eyes::frame_draws())
        if (e.kind == TRANSCRIPT_DRAW && e.id >= MENU_BUTTON_IMAGE && e.id < MENU_BUTTON_IMAGE + 16)
            bar[(e.id - MENU_BUTTON_IMAGE) % 8] = {e.x, e.y};
    return bar;
}

// The plan's episode walk of `date`, if any.
const Episode* episode_of(s32 date) {
    for (const Episode& e : w.plan->episodes)
        if (e.on(date)) return &e;
    return nullptr;
}

// The dashboard is back after the walks that have ended: where it stands.
void came_back() {
    for (const void* walk : w.coming_back) w.back[walk] = {eyes::today(), eyes::heard().size()};
    w.coming_back.clear();
}

// The map episodes started before this date: each one's outcome, in the slot-2 file its
// launcher wrote when it handed the game back, once the file is known to be the one it wrote
// (saved on the turn and the date the dashboard came back on after the episode's walk) and the
// lines that show it ran were said in it.
void check_episodes(s32 date) {
    constexpr s32 EPISODE_SLOT = 2;
    for (; w.outcome < w.plan->outcomes.size(); ++w.outcome) {
        const EpisodeOutcome& planned = w.plan->outcomes[w.outcome];
        if (planned.date >= date) return;
        const s32 value = eyes::saved_story_flag(EPISODE_SLOT, planned.flag);
        const EpisodeOutcome e = outcome_for(planned, value);
        const std::string what = e.what;
        const Episode* episode = episode_of(e.date);
        if (!episode)
            fail(what + ": the plan has no episode walk of date " + std::to_string(e.date));
        if (e.drawn && !w.ledger.walked(&episode->steps)) {
            // No draw scheduled it: the flag stands untouched.
            note(what + ": it did not come: story flag " + std::to_string(e.flag) + " is " +
                 std::to_string(value) + " in the slot-2 file");
            if (value != 0)
                fail(what + ": it did not come, yet the slot-2 file holds story flag " +
                     std::to_string(e.flag) + " at " + std::to_string(value));
            ++w.rec.outcomes;
            continue;
        }
        const auto back = w.back.find(&episode->steps);
        if (!w.ledger.walked(&episode->steps) || back == w.back.end())
            fail(what + ": the episode walk (" + episode->what + ") was not carried out");
        const std::optional<eyes::Stamp> file = eyes::saved_stamp(EPISODE_SLOT);
        const size_t from = w.walk_heard_from[&episode->steps], to = back->second.heard_to;
        const std::string fault =
            outcome_unreadable(e, file, back->second.stamp,
                               [from, to](s32 line) { return said_between(line, from, to); });
        if (!fault.empty()) fail(fault);
        note(what + ": story flag " + std::to_string(e.flag) + " is " + std::to_string(value) +
             " in the slot-2 file of " + stamp_text(*file));
        if (value != e.value)
            fail(what + ": the slot-2 file holds story flag " + std::to_string(e.flag) + " at " +
                 std::to_string(value) + ", not " + std::to_string(e.value));
        ++w.rec.outcomes;
    }
}

// A read of the character screen as an order of its own (on the map, or from the dashboard),
// checked once done (`checked`).
void read_for(walkthrough::ScreenCheck c, bool map) {
    if (map) c.order = walkthrough::on_map(std::move(c.order));
    note(c.order.what);
    w.sheet_before = w.hub.sheet();
    w.then = std::move(c.check);
    w.hub.start(std::move(c.order));
}
void checked() {
    if (!w.then) return;
    const auto check = std::move(w.then);
    w.then = nullptr;
    std::string seen;
    const std::string fault = check(w.hub.sheet(), seen);
    w.hub.restore_sheet(w.sheet_before); // the plan's own last read stands
    if (!fault.empty()) fail(fault);
    if (!seen.empty()) note(seen);
}

void expect_handover(const walkthrough::SheetValues& saved, bool vitals, const std::string& from) {
    w.handover = saved;
    w.handover_vitals = vitals;
    w.handover_from = from;
    w.handover_reading = false;
}

// After a load, once the game loaded has the screen (the dashboard's bar, or the map quiet): the
// character screen read, and compared with the read at the save. True while the read is under way.
bool handover_due() {
    if (!w.handover) return false;
    if (w.handover_reading) {
        if (!w.hub.done()) return true;
        w.handover.reset();
        w.handover_reading = false;
        w.hub_on_map = false;
        checked();
        return true;
    }
    // Another read's check not yet made, or an order under way (but the load from the title
    // menu's page, which gives way once the map it loaded runs).
    const bool map = eyes::in_field();
    if (w.then || (w.hub.busy() && (!map || w.hub_on_map))) return false;
    if (map && w.quiet < QUIET_FRAMES) return true;
    if (!map && main_bar().empty()) return false;
    w.hub_on_map = map;
    w.handover_reading = true;
    const s32 date = eyes::date();
    read_for({walkthrough::read_sheet_and_bag(),
              [saved = *w.handover, vitals = w.handover_vitals, from = w.handover_from, map,
               date](const walkthrough::CharacterSheet& sheet, std::string& seen) {
                  const walkthrough::SheetValues now = walkthrough::sheet_values(sheet);
                  if (!map) w.dashboard_sheets[date] = now;
                  const std::string fault = walkthrough::handover_fault(saved, now, vitals);
                  if (!fault.empty()) return fault + " (" + from + ")";
                  seen = "the character screen after the load shows what it showed at the save (" +
                         from + "): " + std::to_string(now.size()) + " values" +
                         (vitals ? "" : " but the vitals");
                  return std::string();
              }},
             map);
    return true;
}

// The items the book's deals move, each once.
std::map<s32, s32> book_deal_items() {
    std::map<s32, s32> items;
    for (const Answer& a : w.plan->book) {
        for (s32 item : a.gets) items[item] = 1;
        for (s32 item : a.gives) items[item] = 1;
    }
    return items;
}

// An event's deal made by a book's answer since the last dashboard: the money and its items read
// again, against the read before the order that brought it.
walkthrough::ScreenCheck event_deal_after(const Answer& a) {
    std::map<s32, s32> gets, gives;
    for (s32 item : a.gets) ++gets[item];
    for (s32 item : a.gives) ++gives[item];
    const walkthrough::DealMoney deal{a.what, -1, a.price < 0 ? -a.price : a.price, a.price < 0};
    return walkthrough::talk_deal_after(gets, gives, deal, w.event_before);
}

// Before the next order at the dashboard: the last deal paid at the market counted in the bag and
// the money read, an event's deal read,
// and the plan's values earned by now read off the character screen. True while a read is given.
bool check_on_screen(s32 date) {
    if (w.then) {
        checked();
    } else if (w.hub.done() && w.rec.orders > w.orders_seen) {
        w.earned.carried_out(w.hub.order().what);
    }
    w.orders_seen = w.rec.orders;
    if (w.event_deal) {
        read_for(event_deal_after(*w.event_deal), false);
        w.event_deal = nullptr;
        // What was read before it stands for this deal alone.
        w.event_before = std::make_shared<walkthrough::DealBefore>();
        return true;
    }
    if (const std::map<s32, s32> after = w.hub.take_deal(); !after.empty()) {
        read_for(walkthrough::deal_counted(after, walkthrough::pieces_moved(after, w.hub.traded()),
                                           walkthrough::deal_money(w.hub.order().what, w.hub)),
                 false);
        return true;
    }
    std::optional<walkthrough::ScreenCheck> due =
        w.earned.due(w.plan->earned, date, [](s32 line) { return w.said.contains(line); });
    if (!due) return false;
    read_for(std::move(*due), false);
    return true;
}

// The plan's orders of the date the dashboard shows, one at a time while its main bar stands.
void at_dashboard() {
    const std::map<s32, eyes::Point> bar = main_bar();
    if (bar.empty()) return;
    w.rec.bar.clear();
    for (const auto& [button, place] : bar) w.rec.bar.insert(button);
    if (w.rec.first_bar.empty()) w.rec.first_bar = w.rec.bar;
    if (w.hub.busy()) return;
    if (w.retry && w.retry->ends_game) w.retry = nullptr; // the game went on: not lost
    if (!w.retry && !w.loading) missed_draw(eyes::date());
    if (w.retry) {
        play_again();
        w.loading = true;
        w.hub.start(walkthrough::load_from_hub(w.retry->slot));
        return;
    }
    const s32 date = eyes::date();
    came_back();
    ledger_says(w.ledger.dashboard(date), "");
    for (const LineDue& due : w.plan->lines_due)
        if (date > due.by && !w.said.contains(due.line))
            fail(std::string(due.what) + ": line " + std::to_string(due.line) +
                 " was not said by date " + std::to_string(due.by) + "; the dashboard shows date " +
                 std::to_string(date));
    check_episodes(date);
    // On the date's first dashboard (again when a load has brought the walk back before it): the
    // character screen read, for the runs that take the game up from here, then the saved games
    // kept.
    if (w.checkpoints.contains(date) && w.orders_date != date && w.kept != date) {
        if (w.then) checked();
        const auto read = w.dashboard_sheets.find(date);
        if (read == w.dashboard_sheets.end()) {
            read_for({walkthrough::read_sheet_and_bag(),
                      [date](const walkthrough::CharacterSheet& sheet, std::string& seen) {
                          w.dashboard_sheets[date] = walkthrough::sheet_values(sheet);
                          seen = "read for the checkpoint: " + sheet.describe();
                          return std::string();
                      }},
                     false);
            return;
        }
        note("keep the saved games of this dashboard (a checkpoint)");
        w.keep(date, read->second);
        w.kept = date;
    }
    if (check_on_screen(date)) return;
    if (w.plan->stop_date > 0 && date >= w.plan->stop_date) {
        ledger_says(w.ledger.finish(), "");
        throw WalkEnd{};
    }
    if (w.orders_date != date) {
        w.orders_date = date;
        w.next_order = 0;
    }
    const DashboardStep* step = nullptr;
    for (const DashboardStep& s : w.plan->dashboard)
        if (date >= s.from && date <= s.to && !w.said.contains(s.until_said) &&
            (s.after_said == 0 || w.said.contains(s.after_said)))
            step = &s;
    if (!step) fail("the dashboard of date " + std::to_string(date) + " is not in the plan");
    if (w.next_order >= step->orders.size())
        fail("every order of date " + std::to_string(date) + " is given and the turn goes on");
    // An order whose events come by lot, where the book answers one with a deal: the money and the
    // deal's items read first.
    if (step->orders[w.next_order].by_lot && w.event_read_for != std::pair{date, w.next_order} &&
        std::any_of(w.plan->book.begin(), w.plan->book.end(),
                    [](const Answer& a) { return a.deal(); })) {
        w.event_read_for = {date, w.next_order};
        read_for(walkthrough::bag_before(book_deal_items(), w.event_before), false);
        return;
    }
    const walkthrough::HubOrder& order = step->orders[w.next_order++];
    note(order.what);
    if (order.path == std::vector<s32>{REST_BUTTON}) ++w.rec.rests;
    ++w.rec.orders;
    w.hub.start(order);
    if (w.hub.order().what != order.what) note("in its place: " + w.hub.order().what);
}

// ---- The present hook ---------------------------------------------------------------------------

// A loss that puts the player on a map of its own, where no line tells it.
void put_where_a_loss_puts() {
    if (w.retry || w.loading || !eyes::in_field()) return;
    for (const Retry& r : w.plan->retries)
        if (r.lost_map >= 0 && eyes::map() == r.lost_map && w.map_before == r.lost_from)
            w.retry = &r;
}

// A loss heard in the field: the character screen's load page, once the field is quiet.
bool load_on_the_map() {
    put_where_a_loss_puts();
    if (!w.retry || !eyes::in_field()) return false;
    let_go();
    if (w.quiet < QUIET_FRAMES) return true;
    // A game of another turn saved on a map would, loaded here, run in this episode's field loop,
    // and once its field ends the hub would run its turn again with the field down (the first
    // day prepared anew, its clock stopped): the player lets this episode run to its end and
    // loads that game from the dashboard's load menu, which resumes it.
    // The file is read once for the retry on this date, not at every frame the episode runs on.
    if (w.slot_read_for != std::pair{w.retry, eyes::date()}) {
        const std::optional<eyes::Stamp> saved = eyes::saved_stamp(w.retry->slot);
        w.slot_of_other_turn = saved && saved->turn != eyes::date();
        w.slot_read_for = {w.retry, eyes::date()};
    }
    if (!w.retry->ends_game && w.slot_of_other_turn) return true;
    if (w.retry->ends_game) { // the game went on: not lost
        w.retry = nullptr;
        return false;
    }
    play_again();
    w.loading = true;
    w.hub.start(walkthrough::load_on_map(w.retry->slot));
    return true;
}

// The game of the retry is loaded: the plan goes back to where it stood when it was saved, and
// the character screen is to show what it showed at the save (a game saved on a map by the walk,
// or the dashboard of a date the walk read).
void played_again() {
    const s32 slot = w.retry->slot;
    w.loading = false;
    w.retry = nullptr;
    // An event's deal made since the last dashboard is undone by the load, and the reads before
    // a journey are of the play left: the next journey reads the money and the bag anew.
    w.event_deal = nullptr;
    w.event_before = std::make_shared<walkthrough::DealBefore>();
    w.event_read_for = {-1, 0};
    const bool map = eyes::in_field();
    const std::map<s32, walkthrough::SheetValues>& reads = map ? w.slot_sheets : w.dashboard_sheets;
    const auto read = reads.find(map ? slot : eyes::date());
    const std::optional<walkthrough::SheetValues> saved =
        read == reads.end() ? std::nullopt : std::optional(read->second);
    rewind(slot);
    if (saved)
        expect_handover(*saved, !map,
                        map ? "the game saved on the map in slot " + std::to_string(slot)
                            : "the dashboard of date " + std::to_string(eyes::date()));
    else
        note("the walk read no character screen at the save of slot " + std::to_string(slot) +
             ": nothing to compare the load with");
    // The character screen clears the buttons as it closes, after the load: a button held while it
    // fades out is lost, so the walk waits until the map runs again before it takes one.
    w.quiet = 0;
    note("loaded: date " + std::to_string(eyes::date()) + (eyes::in_field() ? ", on a map" : ""));
}

// What this frame drew, for the still pictures: a picture drawn at the screen's corner covers it.
void look_at_draws(bool heard_new) {
    bool new_things = heard_new;
    for (const TranscriptEntry& e : eyes::frame_draws()) {
        new_things = true;
        if (e.kind == TRANSCRIPT_PRINT) w.printed_at[e.text[0]] = w.rec.presents;
        if (e.kind == TRANSCRIPT_PRINT && w.picture_held) {
            w.rec.last_text = e.text[0];
            heard_loss(e.text[0]); // a text printed on a picture over the whole screen
        }
        if (e.kind != TRANSCRIPT_DRAW) continue;
        w.picture_held = e.x == 0 && e.y == 0;
        w.picture_stamp = eyes::field_frames();
        if (w.picture_held) {
            w.rec.last_picture = e.id;
            w.rec.last_text = -1;
        }
    }
    w.still_presents = new_things ? 0 : w.still_presents + 1;
}

// A still picture waiting for a button: clicked once it has stood long enough.
bool click_still_picture() {
    if (!w.picture_held || !eyes::in_field() || eyes::in_battle() ||
        eyes::field_frames() != w.picture_stamp || w.still_presents < STILL_PRESENTS)
        return false;
    note("a still picture waits: click it");
    hands::click(STILL_CLICK_X, STILL_CLICK_Y);
    w.still_presents = 0;
    return true;
}

// What may be noted while a wait or a choice stands: music, sounds, floating labels, log lines.
bool in_passing(s32 kind) {
    return kind == TRANSCRIPT_SOUND || kind == TRANSCRIPT_MUSIC || kind == TRANSCRIPT_LABEL ||
           kind == TRANSCRIPT_LOG_TEXT || kind == TRANSCRIPT_LOG_TEXT_NUMBER ||
           kind == TRANSCRIPT_LOG_TEXT_TEXT;
}

// The last wait or choice of the transcript (noted in passing may follow it), or SIZE_MAX.
size_t last_question() {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    for (size_t i = h.size(); i-- > 0;) {
        const s32 k = h[i].kind;
        if (k == TRANSCRIPT_WAIT || k == TRANSCRIPT_CHOOSE || k == TRANSCRIPT_HUB_CHOOSE) return i;
        if (!in_passing(k)) return SIZE_MAX;
    }
    return SIZE_MAX;
}

void act() {
    const size_t q = last_question();
    if (q != SIZE_MAX && q != w.answered) {
        const TranscriptEntry& e = eyes::heard()[q];
        if (e.kind == TRANSCRIPT_WAIT) {
            answer_wait(e, q);
            w.answered = q;
        } else if (answer_choice(e, q)) {
            w.answered = q;
        }
        return;
    }
    if (const auto [s, face] = point_screen_shown(); s != nullptr) {
        if (w.on_screen != face) answer_point_screen(*s);
        w.on_screen = face;
        return;
    }
    w.on_screen = -1;
    if (answer_pick_grid()) return;
    if (click_still_picture()) return;
    // A battle is the fight player's (the present hook hands it every frame).
    if (w.in_battle || w.fight.battle_shown()) {
        let_go();
        return;
    }
    if (w.loading || load_on_the_map()) return;
    if (handover_due()) return;
    if (walk()) return;
    at_dashboard();
}

// The log says when the other players take over and what they did.
// A battle that follows another with no field between (a script's fights one after another) is
// a battle of its own.
void note_battle() {
    const bool in = eyes::in_battle();
    const bool another = in && w.in_battle && eyes::battles_begun() != w.battles_seen;
    if (in == w.in_battle && !another) return;
    w.rec.fight_turns = w.fight.counts().turns;
    if (w.in_battle) {
        const FightCounts b = w.fight.this_battle();
        note("the battle is over: " + std::to_string(b.turns) + " turns, " +
             std::to_string(b.strikes) + " strikes, " + std::to_string(b.moves) + " moves, " +
             std::to_string(b.items) + " medicines" + (w.battle_won ? ", won" : ""));
        if (w.battle_won && w.fight.mode() == FightMode::Lose) won_instead();
        // What a won battle pays the protagonist who fought in it: the log tells it as it is paid.
        if (w.battle_won && w.fight.protagonist_fought() && !w.reward_told)
            fail("battle " + std::to_string(w.fight.battle_number()) +
                 " was won, but the log did not tell its reward (line " +
                 std::to_string(BATTLE_REWARD_TEXT) + ")");
    }
    w.battle_won = false;
    w.reward_told = false;
    w.in_battle = in;
    if (!in) return;
    w.battles_seen = eyes::battles_begun();
    w.fight.battle_begins();
    ++w.rec.battles;
    note("a battle: the fight player takes it");
    std::string what;
    const std::string fault = w.ledger.came(StepKind::Fight, eyes::date(), what);
    ledger_says(fault, what);
}

void note_game() {
    if (w.games.current() == w.game) return;
    w.game = w.games.current();
    if (w.game == Minigame::None) {
        note("the mini-game is over");
        return;
    }
    ++w.rec.games;
    note(std::string("a mini-game (") + minigame_name(w.game) + "): the games player plays it");
    std::string what;
    const std::string fault = w.ledger.came(StepKind::Game, eyes::date(), what, w.game);
    ledger_says(fault, what);
}

// Every transcript entry, for the players that read it on their own.
void also_see(const TranscriptEntry& e) {
    // The field's frames are many and draw much; the hub player has nothing to read in them.
    const bool drawn = e.kind == TRANSCRIPT_DRAW || e.kind == TRANSCRIPT_PRINT ||
                       e.kind == TRANSCRIPT_PRINT_NUMBER;
    if (!drawn || !eyes::in_field() || w.hub_on_map || w.loading) w.hub.see(e);
    w.fight.note(e);
    w.games.see(e);
}

void on_present(const u16*, u64) {
    ++w.rec.presents;
    if (w.each_present) w.each_present();
    const bool long_play = eyes::in_field() || w.in_battle || w.game != Minigame::None;
    if (eyes::date() != w.date || eyes::day() != w.day || eyes::in_field() != w.in_field) {
        // The saves the game makes as a date begins, and as its field does.
        if (!w.loading && eyes::date() != w.date) w.turn_marks[eyes::date()] = mark();
        if (!w.loading && eyes::in_field() && !w.in_field) {
            w.field_marks[eyes::date()] = mark();
            w.field_battles = w.rec.battles;
        }
        w.date = eyes::date();
        w.day = eyes::day();
        w.in_field = eyes::in_field();
        w.presents_on_date = 0;
    } else if (++w.presents_on_date > (long_play ? STALL_FIELD_PRESENTS : STALL_PRESENTS)) {
        fail("no new date after " + std::to_string(w.presents_on_date) + " frames" +
             (eyes::in_field() ? " in the field" : ""));
    }
    const u64 field_frames = w.rec.field_frames;
    if (eyes::field_frames() != w.stamp) {
        w.stamp = eyes::field_frames();
        ++w.rec.field_frames;
    }
    if (eyes::in_field() && eyes::map() != w.field_map) {
        w.map_before = w.field_map;
        w.field_map = eyes::map();
    }
    const size_t seen_before = w.seen;
    listen();
    close_to_play_again();
    look_at_draws(w.seen != seen_before);
    if (w.plan->stop_in_field_date > 0 && eyes::in_field() &&
        eyes::date() >= w.plan->stop_in_field_date && !walk_ahead()) {
        note("a map episode has begun: the walk ends here");
        ledger_says(w.ledger.finish(), "");
        throw WalkEnd{};
    }
    // The field is quiet when its own frames run: a scene's lines, walks and battles draw
    // frames of their own.
    if (eyes::in_field() && w.rec.field_frames != field_frames) ++w.quiet;
    // Battles lost on purpose from the plan's line on.
    w.fight.set_mode(w.plan->lose_from > 0 && w.said.contains(w.plan->lose_from) ? FightMode::Lose
                                                                                 : w.plan->fights);
    // A battle is the fight player's, a mini-game the games player's; the hub player reads the
    // dashboard's frames only.
    w.fight.on_present();
    if (!w.fight.fault().empty()) fail(w.fight.fault());
    note_battle();
    const bool game_up = w.games.on_present();
    if (!w.games.fault().empty()) fail(w.games.fault());
    cave_puzzle::on_present();
    note_game();
    if (w.in_battle || w.fight.battle_shown() || game_up ||
        (eyes::in_field() && !w.hub_on_map && !w.loading)) {
        w.hub.watch();
    } else {
        try {
            w.hub.on_present();
        } catch (const walkthrough::HubOrderStuck& e) {
            fail(e.what());
        }
        if (w.loading && w.hub.done()) played_again();
    }
    const bool free_hands = !hands::busy();
    if (w.holding && w.straight) {
        const eyes::Point p = target();
        if (p.x != w.aim.x || p.y != w.aim.y) hands::steer(p.x, p.y);
        w.aim = p;
    }
    if (free_hands && !game_up) act();
    eyes::next_frame();
}

} // namespace walk_player

using namespace walk_player;

void walk_begin(const Plan& plan, const std::vector<s32>& losses, s32 from_date,
                const std::vector<std::vector<s32>>& heard_before,
                const std::vector<s32>& meetings_came) {
    w = Walker();
    w.plan = &plan;
    w.losses = losses;
    w.losses.resize(plan.retries.size(), 0);
    w.stamp = eyes::field_frames();
    w.hub.leave_questions(true);
    w.hub.hear_with([](s32 line) { return w.said.contains(line); });
    w.fight.set_mode(plan.fights);
    w.fight.set_first_foe(plan.first_foe);
    w.games = MinigamePlayer{plan.games};
    w.ledger.open(plan, from_date);
    if (from_date > 0) w.ledger.meetings_came_before(meetings_came);
    if (from_date > 0) {
        // The turn's autosave loaded from the title menu: the first day and what came before the
        // date are another run's.
        w.rec.from_date = from_date;
        w.names_typed = true;
        // What was said before the checkpoint counts for the dashboard's conditions, as it would
        // in one run (a load of the first day's save, below, takes it back).
        for (const std::vector<s32>& e : heard_before)
            for (s32 t : e)
                if (t > 0 && w.said.insert(t).second) w.said_order.push_back(t);
        w.walked.insert(&plan.first_day);
        w.walked_order.push_back(&plan.first_day);
        while (w.decision < plan.decisions.size() &&
               std::max(plan.decisions[w.decision].date, plan.decisions[w.decision].until) <
                   from_date)
            ++w.decision;
        while (w.outcome < plan.outcomes.size() && plan.outcomes[w.outcome].date < from_date)
            ++w.outcome;
        w.first_outcome = w.outcome;
        // The game the first day saves on the map, which the run it goes on from saved walking
        // the same day: a load of it takes the walk back there, after the save, with the plan's
        // every step before it again.
        const auto save = std::find_if(plan.first_day.begin(), plan.first_day.end(),
                                       [](const FieldStep& s) { return s.walk == Walk::Save; });
        if (save != plan.first_day.end()) {
            Walker::Mark start{0, 0, 0, 0, {}};
            start.ledger.open(plan);
            std::string note;
            start.ledger.walk_begins(&plan.first_day, FIRST_DAY_DATE, note);
            // The first day's battles and mini-games (the couple's hand game) come before its
            // save: the game it saved has them behind it.
            for (const Meeting& m : plan.meetings)
                for (s32 i = 0; m.date == FIRST_DAY_DATE && i < std::max(m.count, 1); ++i)
                    start.ledger.came(m.game == Minigame::None ? StepKind::Fight : StepKind::Game,
                                      FIRST_DAY_DATE, note, m.game);
            w.saved_on_map[PLAYER_SAVE_SLOT] = {FIRST_DAY_DATE, start, &plan.first_day,
                                                size_t(save - plan.first_day.begin()) + 1};
        }
        w.hub.start(walkthrough::load_from_title(TURN_START_SLOT));
    } else if (plan.from_saved_game) {
        // No name entry: the title menu's load page opens the saved game.
        w.names_typed = true;
        w.hub.start(walkthrough::load_saved_on_map());
    }
    eyes::open(also_see);
    harness_on_present(on_present);
}

void walk_checkpoints(std::set<s32> dates,
                      std::function<void(s32, const walkthrough::SheetValues&)> keep) {
    w.checkpoints = std::move(dates);
    w.keep = std::move(keep);
}

void walk_each_present(std::function<void()> look) {
    w.each_present = std::move(look);
}

void walk_when_saved(std::function<void(s32, const walkthrough::SheetValues&)> then) {
    w.when_saved = std::move(then);
}

void walk_handed_on(std::optional<walkthrough::SheetValues> at_start,
                    std::map<s32, walkthrough::SheetValues> saved_on_map) {
    w.slot_sheets = std::move(saved_on_map);
    const auto slot = w.slot_sheets.find(PLAYER_SAVE_SLOT);
    if (at_start)
        expect_handover(*at_start, true, "the checkpoint the run goes on from");
    else if (w.plan->from_saved_game && slot != w.slot_sheets.end())
        expect_handover(slot->second, false, "the game saved on the map in slot 1");
}

void walk_finish() {
    harness_on_present(nullptr);
    eyes::close();
}

std::string walk_steps_missing(bool game_ended) {
    // A walk that stands until the game ends is carried out once it has.
    if (game_ended && w.steps &&
        std::any_of(w.steps->begin(), w.steps->end(),
                    [](const FieldStep& s) { return s.until == Until::GameEnds; })) {
        std::string what;
        const std::string fault = w.ledger.walk_ends(w.steps, what);
        if (!fault.empty()) return fault;
        note("[" + what + "]");
        w.walked.insert(w.steps);
        w.steps = nullptr;
    }
    return w.ledger.finish();
}

bool walk_lost_the_game() {
    if (!w.retry || !w.retry->ends_game || !w.plan->from_saved_game) return false;
    play_again();
    return true;
}

const WalkRecord& walk_record() {
    w.rec.decisions = w.decision;
    if (w.hub.sheet().hp >= 0) w.rec.sheet = w.hub.sheet();
    w.rec.losses = w.losses;
    w.rec.dice = w.games.dice_seen();
    return w.rec;
}

std::string walk_plan_step() {
    const Plan& p = *w.plan;
    std::string out = w.rec.step;
    if (w.hub.busy()) out += " (" + w.hub.where() + ")";
    if (w.steps) {
        const std::string walk = w.steps == &p.first_day ? "day walk" : "episode walk";
        out += " (" + walk + " step " + std::to_string(w.field_step + 1) + ")";
    }
    if (w.decision < p.decisions.size())
        out += "; next decision " + std::to_string(w.decision + 1) + ": date " +
               std::to_string(p.decisions[w.decision].date) + ", " + p.decisions[w.decision].what;
    else
        out += "; every decision made";
    return out;
}
