// The executor. From the game's headers it takes only what the screens show: where the opening's
// pointing screens draw their picture and the prompt they print, and the size of a dashboard
// button; never their answers. It reads through the eyes and acts through the hands.
#include "tests/walkthrough/player.h"

#include "calendar/opening_screens.h"
#include "game/dashboard.h"
#include "platform/harness.h"
#include "tests/walkthrough/dashboard.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/fight.h"
#include "tests/walkthrough/games.h"
#include "tests/walkthrough/hands.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <optional>

namespace {

// Presents without a line said or a wait after which the field is the player's again.
constexpr u64 QUIET_PRESENTS = 10;
// Frames on one date, in the field (or a battle, or a mini-game) or out of it, after which the
// walk is taken to be stuck: a field day runs about half a million frames; a dashboard turn far
// fewer.
constexpr u64 STALL_FIELD_PRESENTS = 1'500'000, STALL_PRESENTS = 100'000;
// The text where a wait's continue mark blinks is clicked this far inside its corner.
constexpr s32 MARK_INSET = 8;
// A choice's option is clicked this far right of and below where its text is printed.
constexpr s32 OPTION_DX = 40, OPTION_DY = 12;
// The step from one grid line to the next, a little over the lines' spacing.
constexpr s32 GRID_STEP = 11;
// The main bar's rest button.
constexpr s32 REST_BUTTON = 7;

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
    // The dashboard: the hub player carries out the plan's orders of the date one after another;
    // the fight player plays every battle met, the games player every mini-game.
    walkthrough::HubPlayer hub;
    FightPlayer fight{FightMode::Win};
    MinigamePlayer games{MinigamePolicy{}};
    Minigame game = Minigame::None;
    s32 orders_date = -1;
    size_t next_order = 0;
    size_t episode = 0; // the plan's next map episode to check
    bool in_battle = false;
    FightCounts fought; // the fight player's counts when the battle began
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

// The option of a listening question: the place, among the pieces played before the question
// (as many as it has options), of the piece played again just before it.
s32 option_by_order_heard(const TranscriptEntry& choice, size_t at) {
    const std::vector<TranscriptEntry>& h = eyes::heard();
    size_t i = at;
    while (i-- > 0 && h[i].kind != TRANSCRIPT_MUSIC) {
    }
    if (i == SIZE_MAX) fail("a listening question, but no piece was played");
    const s32 asked = h[i].id;
    // Back past the question's own lines to the listening, which ends with a choice.
    while (i-- > 0 && h[i].kind != TRANSCRIPT_HUB_CHOOSE) {
    }
    const size_t options = size_t(
        std::count_if(std::begin(choice.text), std::end(choice.text), [](s32 t) { return t > 0; }));
    std::vector<s32> pieces;
    while (i-- > 0 && i != SIZE_MAX && pieces.size() < options)
        if (h[i].kind == TRANSCRIPT_MUSIC) pieces.insert(pieces.begin(), h[i].id);
    const auto at_piece = std::find(pieces.begin(), pieces.end(), asked);
    if (pieces.size() < options || at_piece == pieces.end())
        fail("the piece asked for (" + std::to_string(asked) + ") was not among those played");
    return s32(at_piece - pieces.begin());
}

// Answers the choice when its options are on the frame; false to look again next frame.
bool answer_choice(const TranscriptEntry& choice, size_t at) {
    // A choice of the order under way (a visit's own question) is the hub player's.
    if (w.hub.answers_left()) return false;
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
    case Decide::ByOrderHeard:
        k = option_by_order_heard(choice, at);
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

// The map episodes started before this date: each one's outcome, in the slot-2 file its
// launcher wrote when it handed the game back.
void check_episodes(s32 date) {
    constexpr s32 EPISODE_SLOT = 2;
    for (; w.episode < w.plan->episodes.size(); ++w.episode) {
        const EpisodeEnd& e = w.plan->episodes[w.episode];
        if (e.date >= date) return;
        const s32 value = eyes::saved_story_flag(EPISODE_SLOT, e.flag);
        note(std::string(e.what) + ": story flag " + std::to_string(e.flag) + " is " +
             std::to_string(value) + " in the slot-2 file");
        if (value != e.value)
            fail(std::string(e.what) + ": the slot-2 file holds story flag " +
                 std::to_string(e.flag) + " at " + std::to_string(value) + ", not " +
                 std::to_string(e.value));
        ++w.rec.episodes;
    }
}

// The plan's orders of the date the dashboard shows, one at a time while its main bar stands.
void at_dashboard() {
    const std::map<s32, eyes::Point> bar = main_bar();
    if (bar.empty()) return;
    w.rec.bar.clear();
    for (const auto& [button, place] : bar) w.rec.bar.insert(button);
    if (w.rec.first_bar.empty()) w.rec.first_bar = w.rec.bar;
    if (w.hub.busy()) return;
    const s32 date = eyes::date();
    check_episodes(date);
    if (w.plan->stop_date > 0 && date >= w.plan->stop_date) throw WalkEnd{};
    if (w.orders_date != date) {
        w.orders_date = date;
        w.next_order = 0;
    }
    const DashboardStep* step = nullptr;
    for (const DashboardStep& s : w.plan->dashboard)
        if (date >= s.from && date <= s.to) step = &s;
    if (!step) fail("the dashboard of date " + std::to_string(date) + " is not in the plan");
    if (w.next_order >= step->orders.size())
        fail("every order of date " + std::to_string(date) + " is given and the turn goes on");
    const walkthrough::HubOrder& order = step->orders[w.next_order++];
    note(order.what);
    if (order.path == std::vector<s32>{REST_BUTTON}) ++w.rec.rests;
    ++w.rec.orders;
    w.hub.start(order);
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
    if (w.fight.battle_shown()) return;
    if (walk()) return;
    at_dashboard();
}

// The log says when the other players take over and what they did.
void note_battle() {
    if (w.fight.battle_shown() == w.in_battle) return;
    w.in_battle = w.fight.battle_shown();
    const FightCounts& c = w.fight.counts();
    if (w.in_battle) {
        ++w.rec.battles;
        w.fought = c;
        note("a battle: the fight player takes it");
        return;
    }
    note("the battle is over: " + std::to_string(c.turns - w.fought.turns) + " turns, " +
         std::to_string(c.strikes - w.fought.strikes) + " strikes, " +
         std::to_string(c.moves - w.fought.moves) + " moves, " +
         std::to_string(c.items - w.fought.items) + " medicines");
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
}

// Every transcript entry, for the players that read it on their own.
void also_see(const TranscriptEntry& e) {
    // The field's frames are many and draw much; the hub player has nothing to read in them.
    const bool drawn = e.kind == TRANSCRIPT_DRAW || e.kind == TRANSCRIPT_PRINT ||
                       e.kind == TRANSCRIPT_PRINT_NUMBER;
    if (!drawn || !eyes::in_field()) w.hub.see(e);
    w.fight.note(e);
    w.games.see(e);
}

void on_present(const u16*, u64) {
    ++w.rec.presents;
    if (eyes::field_frames() != w.stamp) {
        w.stamp = eyes::field_frames();
        ++w.rec.field_frames;
    }
    const bool long_play = eyes::in_field() || w.in_battle || w.game != Minigame::None;
    if (eyes::date() != w.date || eyes::in_field() != w.in_field) {
        w.date = eyes::date();
        w.in_field = eyes::in_field();
        w.presents_on_date = 0;
    } else if (++w.presents_on_date > (long_play ? STALL_FIELD_PRESENTS : STALL_PRESENTS)) {
        fail("no new date after " + std::to_string(w.presents_on_date) + " frames" +
             (eyes::in_field() ? " in the field" : ""));
    }
    listen();
    if (w.plan->stop_in_field_date > 0 && eyes::in_field() &&
        eyes::date() >= w.plan->stop_in_field_date) {
        note("a map episode has begun: the walk ends here");
        throw WalkEnd{};
    }
    if (eyes::in_field()) ++w.quiet;
    // A battle is the fight player's, a mini-game the games player's; the hub player reads the
    // dashboard's frames only.
    w.fight.on_present();
    note_battle();
    const bool game_up = w.games.on_present();
    note_game();
    if (w.fight.battle_shown() || game_up || eyes::in_field()) {
        w.hub.watch();
    } else {
        try {
            w.hub.on_present();
        } catch (const walkthrough::HubOrderStuck& e) {
            fail(e.what());
        }
    }
    const bool free_hands = !hands::busy();
    if (w.holding) {
        const eyes::Point p = target();
        if (p.x != w.aim.x || p.y != w.aim.y) hands::steer(p.x, p.y);
        w.aim = p;
    }
    if (free_hands && !game_up) act();
    eyes::next_frame();
}

} // namespace

void walk_begin(const Plan& plan) {
    w = {};
    w.plan = &plan;
    w.stamp = eyes::field_frames();
    w.hub.leave_questions(true);
    eyes::open(also_see);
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
    if (w.hub.busy()) out += " (" + w.hub.where() + ")";
    if (w.field_step < p.first_day.size())
        out += " (day walk step " + std::to_string(w.field_step + 1) + ")";
    if (w.decision < p.decisions.size())
        out += "; next decision " + std::to_string(w.decision + 1) + ": date " +
               std::to_string(p.decisions[w.decision].date) + ", " + p.decisions[w.decision].what;
    else
        out += "; every decision made";
    return out;
}
