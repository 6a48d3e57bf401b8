// The plan's steps as the run carries them out: the day walk and each episode walk, battle,
// mini-game and decision of a plan, numbered in the order of their dates, each ticked off when it
// comes. Each kind keeps the plan's order: a step that comes while the plan's next one of its
// kind is for another date (or that the plan does not have at all), and a step that has not come
// by the time the dashboard shows a later date or the run ends, are faults that name the step.
// Where the game's draws decide how often a step comes (a bout a visit may bring, an episode a
// draw schedules), it may come any number of times in its range, and a later step of its kind
// may follow it once it has come as often as it must.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/games.h"
#include "tests/walkthrough/plan.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class StepKind { Walk, Decision, Fight, Game };

struct LedgerStep {
    StepKind kind;
    s32 date, until; // the dates it may come on; -1: the run's first field, whatever its date
    std::string what;
    s32 count = 1;                  // times it comes in a row
    s32 at_most = 1;                // times it may come, where draws decide (at least `count`)
    Minigame game = Minigame::None; // a mini-game: the one it is (None: any)
    const void* walk = nullptr;     // a walk: its steps, as the executor knows them
    s32 order = 0;                  // its place in the plan (within its kind)
    s32 number = 0;                 // its place in the ledger (1 first)
    s32 came = 0;
    s32 meeting = -1;   // a battle or a mini-game: the plan's meeting it is (by its index)
    bool begun = false; // a walk: it has begun
};

// Whether an episode's outcome may be read from the slot-2 file (`file`: its stamp, nothing without
// the file): the file was saved on the turn and the date the dashboard showed when the episode
// handed the game back (`back`), so its launcher wrote it; and the outcome's lines were said in
// the episode (`said`), which an outcome at the flag's starting value (0) must name. Returns a
// fault that names the file or the line, or "".
std::string outcome_unreadable(const EpisodeOutcome& outcome,
                               const std::optional<eyes::Stamp>& file, const eyes::Stamp& back,
                               const std::function<bool(s32)>& said);

// The outcome of the plan's `planned` that story flag value `value` stands for: the other one it
// allows (`planned.otherwise`, with its own lines and name) when `value` is that one's, else
// `planned` itself (which the value then has to match).
EpisodeOutcome outcome_for(const EpisodeOutcome& planned, s32 value);

// "turn T, Y/M/D", for the run's log.
std::string stamp_text(const eyes::Stamp& s);

class Ledger {
  public:
    // The plan's steps: the day walk (first), the episode walks, the decisions and the meetings.
    // With `from_date` above 0 the run goes on from a game saved at the dashboard of that date:
    // the day walk and the steps whose dates all lie before it are not the run's.
    void open(const Plan& plan, s32 from_date = 0);

    // The walk `walk` begins on `date`: the plan's next walk, on its date. Returns a fault, or ""
    // (then `note` says which step it is).
    std::string walk_begins(const void* walk, s32 date, std::string& note);
    // The walk under way has come to its end.
    std::string walk_ends(const void* walk, std::string& note);
    // A decision made, a battle met, or a mini-game (`game`) met, on `date`: the plan's next one
    // of its kind, once more.
    std::string came(StepKind kind, s32 date, std::string& note, Minigame game = Minigame::None);
    // The dashboard shows `date`: every step planned for an earlier date has come.
    std::string dashboard(s32 date) const;
    // The run has ended: every step has come.
    std::string finish() const;

    // The ledger as it stood at `earlier` (a game saved then has been loaded), but for a walk that
    // was under way then and has come to its end since: the game was saved as it ended.
    void take_back(const Ledger& earlier);

    // How often each of the plan's `meetings` (by index) has come so far.
    std::vector<s32> meetings_came(size_t meetings) const;
    // The run goes on from the dashboard of a turn it has already played to (the program started
    // anew): the meetings have come as often as `came` (by index) says they had there.
    void meetings_came_before(const std::vector<s32>& came);

    // Whether the walk has come to its end (at least once).
    bool walked(const void* walk) const;
    const std::vector<LedgerStep>& steps() const { return steps_; }

  private:
    LedgerStep* next(StepKind kind, s32 date, Minigame game = Minigame::None);
    const LedgerStep* first_pending() const;
    std::string name(const LedgerStep& s) const;

    std::vector<LedgerStep> steps_; // in the order of their dates
};
