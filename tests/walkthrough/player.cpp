// The executor. From the game's headers it takes only what the screens show: where the opening's
// pointing screens draw their picture and the prompt they print, and the size of a dashboard
// button; never their answers. It reads through the eyes and acts through the hands.
#include "tests/walkthrough/player.h"

#include "calendar/opening_screens.h"
#include "game/dashboard.h"
#include "platform/harness.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/hands.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <optional>

namespace {

// Presents without a line said or a wait after which the field is the player's again.
constexpr u64 QUIET_PRESENTS = 10;
// Frames on one date, in the field or out of it, after which the walk is taken to be stuck: a
// field day runs about half a million frames; a dashboard turn far fewer.
constexpr u64 STALL_FIELD_PRESENTS = 1'500'000, STALL_PRESENTS = 100'000;
// The text where a wait's continue mark blinks is clicked this far inside its corner.
constexpr s32 MARK_INSET = 8;
// A choice's option is clicked this far right of and below where its text is printed.
constexpr s32 OPTION_DX = 40, OPTION_DY = 12;
// The step from one grid line to the next, a little over the lines' spacing.
constexpr s32 GRID_STEP = 11;

// The screens that ask to point at something, known by the prompt they print, and where their
// picture stands.
struct PointScreen {
    s32 prompt;
    eyes::Rect picture;
    const char* what;
};
const PointScreen POINT_SCREENS[] = {
    {GRID_POINT_TEXT,
     {GRID_POINT_CLICK_X0, GRID_POINT_CLICK_Y0, GRID_POINT_CLICK_X1 - GRID_POINT_CLICK_X0 + 1,
      GRID_POINT_CLICK_Y1 - GRID_POINT_CLICK_Y0 + 1},
     "grid board"},
    {11260,
     {POINT_SEARCH_X0, POINT_SEARCH_Y0, POINT_SEARCH_X1 - POINT_SEARCH_X0 + 1,
      POINT_SEARCH_Y1 - POINT_SEARCH_Y0 + 1},
     "point search"},
};

// A picture shown with a line is looked at from its corner this far right, and down to the
// dashboard's text box.
constexpr s32 PICTURE_LOOK_W = 200, TEXT_BOX_Y = 370;

// The full-width colon (Big5) before a sound's name in the lesson's lines.
const std::string COLON = "\xA1\x47";

struct Walker {
    const Plan* plan = nullptr;
    WalkRecord rec;
    u32 stamp = 0;
    bool names_typed = false;
    size_t seen = 0;            // entries of the transcript looked at
    u64 quiet = 0;              // field presents since something was said or waited for
    u64 says = 0;               // lines said
    size_t answered = SIZE_MAX; // the transcript entry of the last wait or choice answered
    size_t field_step = 0;
    bool step_begun = false;
    u64 says_at_step = 0;
    s32 date_at_step = 0;
    bool holding = false, clicked = false;
    Target aimed;            // what the pointer is on while walking or clicking
    eyes::Point aim{-1, -1}; // where the held pointer stands
    size_t decision = 0;
    bool on_screen = false; // a point screen was answered and still shows
    s32 rested_date = -1;
    s32 date = -1;
    bool in_field = false;
    u64 presents_on_date = 0;
    s32 picture_marks = -1;                 // red marks of the last picture shown with a line
    s32 last_sound = -1;                    // the sound heard since the last line, if any
    std::map<s32, std::string> sound_names; // what the lesson called each sound
};
Walker w;

// What the player does, as the run's log shows it.
void note(const std::string& what) {
    w.rec.step = what;
    std::printf("  date %d, map %d: %s\n", eyes::date(), eyes::map(), what.c_str());
    std::fflush(stdout); // in order with a failure's report, which goes to stderr
}

[[noreturn]] void fail(const std::string& why) {
    throw WalkFailure(why);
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

void listen() {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    for (; w.seen < h.size(); ++w.seen) {
        const TranscriptEntry& e = h[w.seen];
        switch (e.kind) {
        case TRANSCRIPT_SAY:
        case TRANSCRIPT_SAY_AT:
        case TRANSCRIPT_SAY_CENTER:
        case TRANSCRIPT_HUB_SHOW:
        case TRANSCRIPT_HUB_SAY:
        case TRANSCRIPT_HUB_SAY_LINES:
            ++w.says;
            w.quiet = 0;
            for (s32 t : e.text) learn(eyes::text(t));
            w.last_sound = -1;
            break;
        case TRANSCRIPT_SOUND:
            w.last_sound = e.id;
            break;
        case TRANSCRIPT_WAIT:
        case TRANSCRIPT_CHOOSE:
        case TRANSCRIPT_HUB_CHOOSE:
            w.quiet = 0;
            break;
        case TRANSCRIPT_MUSIC:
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
    if (d.date != eyes::date())
        fail(std::string("the game asks for a decision (") + asked + ") on date " +
             std::to_string(eyes::date()) + "; the plan's next one is for date " +
             std::to_string(d.date) + ": " + d.what);
    return d;
}

// Where a text names a sound: " <name>" followed by a space or the text's end.
bool names(const std::string& text, const std::string& name) {
    for (size_t at = text.find(" " + name); at != std::string::npos;
         at = text.find(" " + name, at + 1)) {
        const size_t end = at + 1 + name.size();
        if (end == text.size() || text[end] == ' ') return true;
    }
    return false;
}

// The option of a sound question: the one naming the sound heard last, or one naming another.
s32 option_by_ear(const TranscriptEntry& choice, size_t at, bool right) {
    s32 sound = -1;
    const std::vector<TranscriptEntry>& h = eyes::heard();
    for (size_t i = at; i-- > 0 && sound < 0;)
        if (h[i].kind == TRANSCRIPT_SOUND) sound = h[i].id;
    const auto heard = w.sound_names.find(sound);
    if (heard == w.sound_names.end())
        fail("a sound question after sound " + std::to_string(sound) + ", which no lesson named");
    for (s32 k = 0; k < 4; ++k) {
        const std::string option = eyes::text(choice.text[k]);
        if (choice.text[k] <= 0) continue;
        if (right && names(option, heard->second)) return k;
        if (!right && !names(option, heard->second))
            for (const auto& [id, name] : w.sound_names)
                if (id != sound && names(option, name)) return k;
    }
    fail("no option of the sound question names what was asked");
}

// Answers the choice when its options are on the frame; false to look again next frame.
bool answer_choice(const TranscriptEntry& choice, size_t at) {
    if (choice.kind != TRANSCRIPT_HUB_CHOOSE)
        fail("a choice in the field: the executor answers the dashboard's choices only");
    const Decision& d = next_decision("a choice");
    s32 k = -1;
    switch (d.how) {
    case Decide::Option:
        k = d.option;
        break;
    case Decide::ByEar:
    case Decide::WrongByEar:
        k = option_by_ear(choice, at, d.how == Decide::ByEar);
        break;
    case Decide::BySight:
        if (w.picture_marks < 1) fail("a picture question, but no picture with marks was shown");
        k = w.picture_marks - 1;
        break;
    default:
        fail(std::string("the game offers a choice; the plan expects a screen: ") + d.what);
    }
    if (k < 0 || k >= 4 || choice.text[k] <= 0)
        fail(std::string("the plan's option is not offered: ") + d.what);
    for (const TranscriptEntry& e : eyes::frame_draws())
        if (e.kind == TRANSCRIPT_PRINT && e.text[0] == choice.text[k]) {
            note(std::string(d.what) + ": option " + std::to_string(k + 1));
            hands::click(e.x + OPTION_DX, e.y + OPTION_DY);
            ++w.decision;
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

const PointScreen* point_screen_shown() {
    for (const TranscriptEntry& e : eyes::frame_draws())
        if (e.kind == TRANSCRIPT_PRINT)
            for (const PointScreen& s : POINT_SCREENS)
                if (e.text[0] == s.prompt) return &s;
    return nullptr;
}

void answer_point_screen(const PointScreen& s) {
    const Decision& d = next_decision(s.what);
    if (d.how != Decide::RedPoint && d.how != Decide::BesideRedPoint)
        fail(std::string("the game shows a ") + s.what + "; the plan expects a choice: " + d.what);
    std::optional<eyes::Point> p = eyes::red_centre(s.picture);
    if (!p) fail(std::string("no red mark on the ") + s.what);
    if (d.how == Decide::BesideRedPoint)
        p->x += p->x < s.picture.x + s.picture.w / 2 ? GRID_STEP : -GRID_STEP;
    note(std::string(d.what) + " at (" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")");
    hands::click(p->x, p->y);
    ++w.decision;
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

bool at_dashboard() {
    const std::map<s32, eyes::Point> bar = main_bar();
    if (bar.empty()) return false;
    w.rec.bar.clear();
    for (const auto& [button, place] : bar) w.rec.bar.insert(button);
    if (w.rec.first_bar.empty()) w.rec.first_bar = w.rec.bar;
    const s32 date = eyes::date();
    if (w.plan->stop_date > 0 && date >= w.plan->stop_date) throw WalkEnd{};
    if (w.rested_date == date) return true;
    const DashboardStep* step = nullptr;
    for (const DashboardStep& s : w.plan->dashboard)
        if (date >= s.from && date <= s.to) step = &s;
    if (!step) fail("the dashboard of date " + std::to_string(date) + " is not in the plan");
    const auto button = bar.find(step->button);
    if (button == bar.end())
        fail(std::string("the dashboard does not show the button to ") + step->what);
    w.rec.step = std::string(step->what) + " on date " + std::to_string(date);
    hands::click(button->second.x + MENU_BUTTON_W / 2, button->second.y + MENU_BUTTON_H / 2);
    w.rested_date = date;
    ++w.rec.rests;
    return true;
}

// ---- Walking ------------------------------------------------------------------------------------

eyes::Point target() {
    const Target& t = w.aimed;
    if (t.object < 0) {
        const eyes::Point p = eyes::map_on_screen({t.x, t.y});
        return {p.x, p.y + t.dy};
    }
    const std::optional<eyes::Point> p = eyes::object_on_screen(t.object);
    if (!p) fail("object " + std::to_string(t.object) + " is not shown on the current map");
    return {p->x, p->y + t.dy};
}

// Where a click on the target lands: the middle of a person's figure, or the place.
eyes::Point click_point() {
    const Target& t = w.aimed;
    if (t.object < 0) return target();
    const std::optional<eyes::Rect> r = eyes::figure_on_screen(t.object);
    if (!r) fail("object " + std::to_string(t.object) + " is not shown on the current map");
    return {r->x + r->w / 2, r->y + r->h / 2};
}

bool reached(const FieldStep& s) {
    const bool idle = w.quiet >= QUIET_PRESENTS;
    switch (s.until) {
    case Until::Quiet:
        return idle && w.says > 0;
    case Until::ClockRuns:
        return idle && eyes::clock_runs();
    case Until::SaidAgain:
        return idle && w.says > w.says_at_step;
    case Until::OnMap:
        return eyes::map() == s.value;
    case Until::DatePasses:
        return eyes::date() > w.date_at_step;
    }
    return false;
}

// One step of the day's walk; true when it acted.
bool walk() {
    if (w.field_step >= w.plan->first_day.size()) return false;
    const FieldStep& s = w.plan->first_day[w.field_step];
    if (!w.step_begun) {
        if (!eyes::in_field()) return false;
        w.step_begun = true;
        w.says_at_step = w.says;
        w.date_at_step = eyes::date();
        w.clicked = false;
        note(s.what);
    }
    if (reached(s)) {
        if (w.holding) hands::let_go();
        w.holding = false;
        w.step_begun = false;
        ++w.field_step;
        return true;
    }
    if (!eyes::in_field()) return false;
    if (s.walk == Walk::HoldToward && !w.holding) {
        w.aimed = s.target;
        const eyes::Point p = target();
        hands::hold_right(p.x, p.y);
        w.aim = p;
        w.holding = true;
        return true;
    }
    if (s.walk == Walk::ClickOn && !w.clicked && w.quiet >= QUIET_PRESENTS) {
        w.aimed = s.target;
        const eyes::Point p = click_point();
        hands::click(p.x, p.y);
        w.clicked = true;
        return true;
    }
    return false;
}

// ---- The present hook ---------------------------------------------------------------------------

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
    if (const PointScreen* s = point_screen_shown()) {
        if (!w.on_screen) answer_point_screen(*s);
        w.on_screen = true;
        return;
    }
    w.on_screen = false;
    if (walk()) return;
    at_dashboard();
}

void on_present(const u16*, u64) {
    ++w.rec.presents;
    if (eyes::field_frames() != w.stamp) {
        w.stamp = eyes::field_frames();
        ++w.rec.field_frames;
    }
    if (eyes::date() != w.date || eyes::in_field() != w.in_field) {
        w.date = eyes::date();
        w.in_field = eyes::in_field();
        w.presents_on_date = 0;
    } else if (++w.presents_on_date > (eyes::in_field() ? STALL_FIELD_PRESENTS : STALL_PRESENTS)) {
        fail("no new date after " + std::to_string(w.presents_on_date) + " frames" +
             (eyes::in_field() ? " in the field" : ""));
    }
    listen();
    if (eyes::in_field()) ++w.quiet;
    const bool free_hands = !hands::busy();
    if (w.holding) {
        const eyes::Point p = target();
        if (p.x != w.aim.x || p.y != w.aim.y) hands::steer(p.x, p.y);
        w.aim = p;
    }
    if (free_hands) act();
    eyes::next_frame();
}

} // namespace

void walk_begin(const Plan& plan) {
    w = {};
    w.plan = &plan;
    w.stamp = eyes::field_frames();
    eyes::open();
    harness_on_present(on_present);
}

void walk_finish() {
    harness_on_present(nullptr);
    eyes::close();
}

const WalkRecord& walk_record() {
    w.rec.decisions = w.decision;
    return w.rec;
}

std::string walk_plan_step() {
    const Plan& p = *w.plan;
    std::string out = w.rec.step;
    if (w.field_step < p.first_day.size())
        out += " (day walk step " + std::to_string(w.field_step + 1) + ")";
    if (w.decision < p.decisions.size())
        out += "; next decision " + std::to_string(w.decision + 1) + ": date " +
               std::to_string(p.decisions[w.decision].date) + ", " + p.decisions[w.decision].what;
    else
        out += "; every decision made";
    return out;
}
