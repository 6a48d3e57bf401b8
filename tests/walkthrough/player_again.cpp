// The executor's playing again: a loss the plan's retries play again, by a load of a saved game
// or by a new start of the program.
#include "tests/walkthrough/player_again.h"

#include "platform/harness.h"
#include "tests/walkthrough/hands.h"
#include "tests/walkthrough/player_internal.h"

#include <algorithm>

namespace walk_player {

// ---- Playing again ------------------------------------------------------------------------------

// A line that tells a loss the plan plays again: the load comes once the player has the screen.
void heard_loss(s32 line) {
    for (const Retry& r : w.plan->retries)
        if (r.lost == line) w.retry = &r;
}

// A battle lost on purpose that ended won all the same: played again when the plan says so.
void won_instead() {
    note("the battle was to be lost and was won all the same (the side fought on)");
    for (const Retry& r : w.plan->retries)
        if (r.won_instead) w.retry = &r;
}

// A draw the plan waits for that has not come by the date the dashboard shows: played again when
// the plan says so.
void missed_draw(s32 date) {
    for (const Retry& r : w.plan->retries)
        if (r.missed_by == date && !w.ledger.dashboard(date).empty()) w.retry = &r;
}

// Which battle of the field of the date the last one met was (1 the first).
s32 battle_of_the_field() {
    return w.rec.battles - w.field_battles;
}

// The loss is played again: counted, and no more than the plan allows.
void play_again() {
    const size_t i = size_t(w.retry - w.plan->retries.data());
    const s32 plays = ++w.losses[i];
    const bool missed = w.retry->missed_by >= 0;
    const std::string how = missed ? "not come" : w.retry->won_instead ? "won" : "lost";
    note(std::string(w.retry->what) + ": " + how + " at play " + std::to_string(plays) +
         " of at most " + std::to_string(w.retry->tries) + "; play again from slot " +
         std::to_string(w.retry->slot));
    if (plays < w.retry->tries) return;
    std::string why =
        std::string(w.retry->what) + ": " + how + " in " + std::to_string(plays) + " plays";
    if (w.retry->from_turn >= 0)
        why += " from the dashboard of turn " + std::to_string(w.retry->from_turn) +
               "; the last play " + how + " battle " + std::to_string(battle_of_the_field()) +
               " of its field";
    fail(why);
}

// A loss played again from the dashboard of its turn: the program closed as soon as it is told,
// while the turn's autosave still holds that dashboard.
void close_to_play_again() {
    if (!w.retry || w.retry->from_turn < 0) return;
    const Retry& r = *w.retry;
    play_again();
    const std::optional<eyes::Stamp> saved = eyes::saved_stamp(r.slot);
    if (!saved || saved->turn != r.from_turn)
        fail(std::string(r.what) + ": the slot-" + std::to_string(r.slot) +
             " file does not hold the dashboard of turn " + std::to_string(r.from_turn) +
             (saved ? " (it holds " + stamp_text(*saved) + ")" : ""));
    note(std::string(r.won_instead ? "won" : "lost") + " in battle " +
         std::to_string(battle_of_the_field()) +
         " of the field: close the program before the next turn's start saves over slot " +
         std::to_string(r.slot) + ", and play again from the dashboard of turn " +
         std::to_string(r.from_turn));
    // The meetings that came before that dashboard stay come: the game loaded there has them.
    const auto at = w.turn_marks.find(r.from_turn);
    throw WalkQuit{r.from_turn, at == w.turn_marks.end()
                                    ? std::vector<s32>{}
                                    : at->second.ledger.meetings_came(w.plan->meetings.size())};
}

Walker::Mark mark() {
    return {w.said_order.size(), w.walked_order.size(), w.decision, w.outcome, w.ledger,
            eyes::heard().size()};
}

// Where the plan stood when the game the player loaded (from `slot`) was saved: where the walk
// saved it on a map, when it did on this date; else at the start of its date, or at the start of
// its date's field when it was saved on a map.
void rewind(s32 slot) {
    const s32 date = eyes::date();
    const auto saved = w.saved_on_map.find(slot);
    const bool by_the_walk =
        eyes::in_field() && saved != w.saved_on_map.end() && saved->second.date == date;
    const std::map<s32, Walker::Mark>& marks = eyes::in_field() ? w.field_marks : w.turn_marks;
    const auto at = marks.find(date);
    if (!by_the_walk && at == marks.end())
        fail("the game loaded stands on date " + std::to_string(date) +
             (eyes::in_field() ? " on a map" : "") + ", where the walk has not been");
    const Walker::Mark m = by_the_walk ? saved->second.mark : at->second;
    for (; w.said_order.size() > m.said; w.said_order.pop_back()) w.said.erase(w.said_order.back());
    for (; w.walked_order.size() > m.walked; w.walked_order.pop_back())
        w.walked.erase(w.walked_order.back());
    w.decision = m.decision;
    w.outcome = m.outcome;
    if (date < w.rec.from_date) { // a game of before the checkpoint: every step is the run's
        w.rec.from_date = 0;
        w.first_outcome = 0;
    }
    w.rec.outcomes = s32(m.outcome - w.first_outcome);
    if (by_the_walk)
        w.ledger = m.ledger; // the walk under way at the save goes on
    else
        w.ledger.take_back(m.ledger);
    w.coming_back.clear();
    if (w.holding) hands::let_go();
    w.holding = w.straight = false;
    w.steps = nullptr;
    w.step_begun = false;
    w.hub_on_map = false;
    w.then = nullptr;
    w.kept = -1;
    // The dashboards after the game loaded come anew: what the walk read at them is not theirs.
    w.dashboard_sheets.erase(w.dashboard_sheets.upper_bound(date), w.dashboard_sheets.end());
    w.orders_date = -1;
    if (by_the_walk) { // the walk goes on after its save
        w.unheard.emplace_back(m.heard, eyes::heard().size());
        w.steps = saved->second.steps;
        w.field_step = saved->second.next_step;
    }
}
} // namespace walk_player
