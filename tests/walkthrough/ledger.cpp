/*
 * Turns a plan into one dated list of steps and checks the run against it as events are reported.
 * `open` builds, sorts and numbers the list; `walk_begins`, `walk_ends` and `came` then pick a
 * step through `next` or by its walk and update its counts, while `dashboard` and `finish` look
 * for steps still owed. A check that passes returns an empty string, and one that does not returns
 * a sentence naming what went wrong. The free functions near the end settle separately which
 * outcome of an episode applies and whether the save file can vouch for it.
 */
#include "tests/walkthrough/ledger.h"

#include <algorithm>

namespace {

const char* noun(StepKind kind) {
    switch (kind) {
    case StepKind::Walk:
        return "walk";
    case StepKind::Decision:
        return "decision";
    case StepKind::Fight:
        return "battle";
    case StepKind::Game:
        return "mini-game";
    }
    return "step";
}

// What the log says of a step that has come.
const char* come(StepKind kind) {
    switch (kind) {
    case StepKind::Decision:
        return "made";
    case StepKind::Fight:
        return "met";
    case StepKind::Game:
        return "played";
    case StepKind::Walk:
        break;
    }
    return "carried out";
}

// The last date a step may come on.
s32 last_date(const LedgerStep& s) {
    return std::max(s.date, s.until);
}

std::string dates(const LedgerStep& s) {
    if (s.date < 0) return "the first field";
    std::string out = "date " + std::to_string(s.date);
    if (s.until > s.date) out += "-" + std::to_string(s.until);
    return out;
}

// It has come as often as it must, and is not under way.
bool done(const LedgerStep& s) {
    // A step with `count` 0 is done from the start, but once such a walk has begun it is owed
    // until it ends.
    return s.came >= s.count && !s.begun;
}

// It has come as often as it may.
bool full(const LedgerStep& s) {
    return s.came >= s.at_most;
}

// A negative `date` accepts every date; otherwise both ends of the range count.
bool on(const LedgerStep& s, s32 date) {
    return s.date < 0 || (date >= s.date && date <= last_date(s));
}

} // namespace

// Must come before any report. The walk steps keep pointers into `plan`, so the plan has to
// outlive the ledger and stay where it is.
void Ledger::open(const Plan& plan, s32 from_date) {
    steps_.clear();
    if (!plan.first_day.empty() && from_date <= 0)
        steps_.push_back({StepKind::Walk, -1, -1,
                          plan.from_saved_game ? "the walk on the map the saved game opens on"
                                               : "the first day's walk",
                          1, 1, Minigame::None, &plan.first_day});
    for (const Episode& e : plan.episodes) {
        // An episode that only a draw schedules may not come.
        const bool drawn =
            e.until > e.date ||
            std::any_of(plan.outcomes.begin(), plan.outcomes.end(),
                        [&e](const EpisodeOutcome& o) { return o.drawn && o.date == e.date; });
        // A drawn episode gets the range 0 to 1: its absence is no fault, yet a second coming
        // finds the step full.
        steps_.push_back({StepKind::Walk, e.date, std::max(e.date, e.until),
                          std::string("the episode walk: ") + e.what + (drawn ? " (if drawn)" : ""),
                          drawn ? 0 : 1, 1, Minigame::None, &e.steps});
    }
    for (const Decision& d : plan.decisions)
        steps_.push_back({StepKind::Decision, d.date, std::max(d.date, d.until), d.what});
    for (size_t i = 0; i < plan.meetings.size(); ++i) {
        const Meeting& m = plan.meetings[i];
        // Without `at_most` a meeting comes at least once, so a count of 0 becomes 1. With it, 0
        // stands: count 0 and at_most 5 gives 0 to 5, while count 3 alone gives exactly 3.
        const s32 count = m.at_most > 0 ? std::max(m.count, 0) : std::max(m.count, 1);
        steps_.push_back({m.game == Minigame::None ? StepKind::Fight : StepKind::Game, m.date,
                          std::max(m.date, m.until), m.what, count, std::max(count, m.at_most),
                          m.game});
        // The index is kept in the step because the sort below moves steps away from their places
        // in the plan.
        steps_.back().meeting = s32(i);
    }
    // Only a step whose whole range has passed goes: from date 60, one for 49 to 67 stays and one
    // for 49 alone is dropped.
    std::erase_if(steps_, [from_date](const LedgerStep& s) {
        return s.date >= 0 && last_date(s) < from_date;
    });
    // Numbered by date; a date's walks first, then its decisions, battles and mini-games, each in
    // the plan's order.
    for (size_t i = 0; i < steps_.size(); ++i) steps_[i].order = s32(i);
    // Kinds compare in the order `StepKind` declares them, so reordering that enum would renumber
    // the steps. The first field's -1 sorts ahead of every real date.
    std::stable_sort(steps_.begin(), steps_.end(), [](const LedgerStep& a, const LedgerStep& b) {
        return a.date != b.date ? a.date < b.date : a.kind < b.kind;
    });
    for (size_t i = 0; i < steps_.size(); ++i) steps_[i].number = s32(i + 1);
}

std::string Ledger::name(const LedgerStep& s) const {
    std::string out = "step " + std::to_string(s.number) + " of " + std::to_string(steps_.size()) +
                      " (" + noun(s.kind) + ", " + dates(s) + "): " + s.what;
    if (s.kind == StepKind::Game && s.game != Minigame::None)
        out += std::string(" [") + minigame_name(s.game) + "]";
    // A drawn walk also has `at_most` above `count`, but its text already says "(if drawn)", so
    // the range is left out.
    if (s.kind != StepKind::Walk && s.at_most > s.count)
        out += " (" + std::to_string(s.count) + " to " + std::to_string(s.at_most) + " of them)";
    else if (s.count > 1)
        out += " (" + std::to_string(s.count) + " of them)";
    return out;
}

// Gives null when no step of the kind is still owed and none may come on `date`. The step returned
// may lie outside its dates, so callers test `on` themselves.
LedgerStep* Ledger::next(StepKind kind, s32 date, Minigame game) {
    // In the plan's order: the first of its kind that must still come, when it may come on
    // `date`; else the first that may come again on `date`; else the first that must still come
    // (out of its dates). A mini-game of a named game looks first among that game's steps that
    // may come on `date`: games the draws bring in the same dates come in any order.
    if (kind == StepKind::Game && game != Minigame::None) {
        LedgerStep* own = nullptr;
        for (LedgerStep& s : steps_) {
            if (s.kind != kind || s.game != game || full(s) || !on(s, date)) continue;
            // An owed step displaces one that has already come often enough. With a practice owed
            // once and another allowed 0 to 5 times on the same dates, the first practice goes to
            // the owed one and later ones to the other.
            if (!own || (s.came < s.count && own->came >= own->count)) own = &s;
        }
        if (own) return own;
    }
    LedgerStep *must = nullptr, *may = nullptr;
    for (LedgerStep& s : steps_) {
        if (s.kind != kind || full(s)) continue;
        if (s.came < s.count && (!must || s.order < must->order)) must = &s;
        if (on(s, date) && (!may || s.order < may->order)) may = &s;
    }
    // An owed step for a later date does not block an optional one that fits today; it is returned
    // only when nothing fits, so that the fault can name it.
    if (must && on(*must, date)) return must;
    return may ? may : must;
}

std::string Ledger::walk_begins(const void* walk, s32 date, std::string& note) {
    LedgerStep* s = next(StepKind::Walk, date);
    if (!s)
        return "a walk begins on date " + std::to_string(date) + "; every walk of the plan is done";
    // Walks are told apart by address, not by content: the caller must pass the very step list the
    // plan holds.
    if (s->walk != walk) {
        for (const LedgerStep& other : steps_)
            if (other.walk == walk)
                return "the walk of " + name(other) + " begins on date " + std::to_string(date) +
                       " before " + name(*s);
        return "a walk the plan does not have begins on date " + std::to_string(date);
    }
    if (!on(*s, date)) return name(*s) + " begins on date " + std::to_string(date);
    s->begun = true;
    note = name(*s) + ": begins";
    return "";
}

// Takes no date, so a walk may end on a later date than it began. Only here does a walk count as
// having come.
std::string Ledger::walk_ends(const void* walk, std::string& note) {
    LedgerStep* s = nullptr;
    for (LedgerStep& under_way : steps_)
        if (under_way.walk == walk && under_way.begun) s = &under_way;
    if (!s) return "a walk ends that the ledger has not seen begin";
    s->begun = false;
    ++s->came;
    note = name(*s) + ": " + come(StepKind::Walk);
    return "";
}

std::string Ledger::came(StepKind kind, s32 date, std::string& note, Minigame game) {
    LedgerStep* s = next(kind, date, game);
    const std::string what =
        std::string("a ") + noun(kind) +
        (kind == StepKind::Game ? std::string(" (") + minigame_name(game) + ")" : std::string()) +
        " on date " + std::to_string(date);
    if (!s) return what + " that the plan does not have: each of its " + noun(kind) + "s has come";
    if (!on(*s, date))
        return what + " that the plan does not have there: its next " + noun(kind) + " is " +
               name(*s);
    // Reached when no step of this very game fits and `next` fell back on the plan's order. A step
    // with no named game takes any game.
    if (kind == StepKind::Game && s->game != Minigame::None && s->game != game)
        return what + ", but the plan's next " + noun(kind) + " is " + name(*s);
    // Counted only after every check, so a faulted report leaves the ledger unchanged.
    ++s->came;
    // For a step of 0 to 5 the third coming reads "3 (of at most 5)"; for one of exactly 3 the
    // second reads "2 of 3".
    const s32 of = std::max(s->count, s->at_most);
    note = name(*s) + ": " +
           (of > 1 ? std::to_string(s->came) + (s->at_most > s->count ? " (of at most " : " of ") +
                         std::to_string(of) + (s->at_most > s->count ? ") " : " ")
                   : "") +
           come(kind);
    return "";
}

const LedgerStep* Ledger::first_pending() const {
    for (const LedgerStep& s : steps_)
        if (!done(s)) return &s;
    return nullptr;
}

std::string Ledger::dashboard(s32 date) const {
    for (const LedgerStep& s : steps_) {
        // A step is overdue only once its last date is past: one for 49 to 67 is first reported at
        // 68.
        if (done(s) || last_date(s) >= date) continue;
        std::string out = name(s) + " never came";
        if (s.came > 0) out = name(s) + " came only " + std::to_string(s.came) + " times";
        if (s.begun) out = name(s) + " began and never came to its end";
        return out + "; the dashboard shows date " + std::to_string(date);
    }
    return "";
}

// Dates play no part here: whatever is still owed is a fault, even if its date was never reached.
std::string Ledger::finish() const {
    const LedgerStep* s = first_pending();
    if (!s) return "";
    std::string out = "the run ended before " + name(*s) + " came";
    if (s->came > 0) out += " (it came only " + std::to_string(s->came) + " times)";
    if (s->begun) out = "the run ended before " + name(*s) + " came to its end";
    return out;
}

std::string stamp_text(const eyes::Stamp& s) {
    return "turn " + std::to_string(s.turn) + ", " + std::to_string(s.year) + "/" +
           std::to_string(s.month) + "/" + std::to_string(s.day);
}

EpisodeOutcome outcome_for(const EpisodeOutcome& planned, s32 value) {
    const OtherOutcome& other = planned.otherwise;
    // A negative `other.value` means the plan allows no second outcome.
    if (other.value < 0 || value != other.value) return planned;
    EpisodeOutcome out = planned;
    out.value = other.value;
    out.what = other.what;
    out.lines = other.lines;
    // Cleared so that the outcome returned stands alone, with no further alternative.
    out.otherwise = {};
    return out;
}

// Checks run from the file to its stamp to the lines, and the first that fails is the one
// reported.
std::string outcome_unreadable(const EpisodeOutcome& outcome,
                               const std::optional<eyes::Stamp>& file, const eyes::Stamp& back,
                               const std::function<bool(s32)>& said) {
    const std::string what = outcome.what;
    if (!file) return what + ": there is no slot-2 file";
    if (!(*file == back))
        return what + ": the slot-2 file was saved on " + stamp_text(*file) +
               ", not on the episode's return to the dashboard (" + stamp_text(back) +
               "): the episode did not write it";
    // The flag reads 0 before the episode too, so only a spoken line can tell that the episode
    // ran.
    if (outcome.value == 0 && outcome.lines.empty())
        return what + ": the plan checks story flag " + std::to_string(outcome.flag) +
               " at its starting value without a line that shows the episode ran";
    for (s32 line : outcome.lines)
        if (!said(line))
            return what + ": line " + std::to_string(line) + " was not said in the episode";
    return "";
}

void Ledger::take_back(const Ledger& earlier) {
    const std::vector<LedgerStep> now = steps_;
    steps_ = earlier.steps_;
    // Steps are paired by index, so both ledgers must come from the same `open`. A walk under way
    // with `came` 0 then, and ended with 1 now, keeps the 1; otherwise it would be owed an end
    // that cannot come again.
    for (size_t i = 0; i < steps_.size() && i < now.size(); ++i)
        if (steps_[i].begun && !now[i].begun && now[i].came > steps_[i].came) steps_[i] = now[i];
}

std::vector<s32> Ledger::meetings_came(size_t meetings) const {
    // A meeting that `open` dropped as past keeps the 0 set here.
    std::vector<s32> came(meetings, 0);
    for (const LedgerStep& s : steps_)
        if (s.meeting >= 0 && size_t(s.meeting) < meetings) came[size_t(s.meeting)] = s.came;
    return came;
}

// Replaces the counts instead of adding to them, and leaves walks and decisions alone.
void Ledger::meetings_came_before(const std::vector<s32>& came) {
    for (LedgerStep& s : steps_)
        if (s.meeting >= 0 && size_t(s.meeting) < came.size()) s.came = came[size_t(s.meeting)];
}

bool Ledger::walked(const void* walk) const {
    for (const LedgerStep& s : steps_)
        if (s.walk == walk) return s.came > 0;
    return false;
}
