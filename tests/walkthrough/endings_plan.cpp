// The endings' walks. Each goes on from the game the calendar run saved on the open world's first
// morning (slot 1, the character screen's save button) and loads it from the title menu.
//
// The open world's day runs from 7:00 to 15:00 of the field clock; at 15:00 the player says his
// line and the night sends him home (on the travel map he stays where he stands), and the next
// day begins at 7:00. The story's endings come on the morning after day 30. The open world offers
// no rest or sleep of its own: a player who only wants the days to pass stands and lets the clock
// run.

#include "tests/walkthrough/endings.h"

#include <cstring>

namespace {

// The game saved on the map, loaded from the title menu; the walk on from there; no decision.
Plan from_the_map_save(const char* name, std::vector<FieldStep> walk,
                       std::vector<Decision> decisions, FightMode fights) {
    Plan p{name, std::move(walk), {}, std::move(decisions), 0, {}};
    p.from_saved_game = true;
    p.fights = fights;
    return p;
}

// ---- Route 1: a game over
// ------------------------------------------------------------------------

// The days passed on the home map, each night at home: the player's line at 15:00, thirty times.
const FieldStep DAYS_AT_HOME = {
    "stand on the home map and let the days pass, each night at home, to the morning after day 30",
    Walk::Wait,
    {},
    Until::GameEnds};
constexpr s32 DAY_END_LINE = 26470;

// Without the three deeds the tournament asks for, the morning after day 30 brings the trial at
// the hall, three fights beside the companion and the senior sister. The first is lost on
// purpose: the game-over screen, two clicks, and the game quits without the ending program.
const Ending ROUTE1_GAME_OVER = {
    from_the_map_save("route1-game-over", {DAYS_AT_HOME}, {}, FightMode::Lose),
    "route1",
    0,
    // The day's end; the trial's morning at home and the hall; no line after the lost fight.
    {DAY_END_LINE, 26678, 26679, 26682, 26695, 26694, 26707},
    31,
    63500, // the game-over picture with its line
    26717,
};

// ---- Route 2: a game over
// ---------------------------------------------------------------------------

// Route 2's first night sends the player to the travel map, where bands lie in wait: the first
// that falls on him is let win, on purpose.
const Ending ROUTE2_GAME_OVER = {
    from_the_map_save("route2-game-over",
                      {{"stand on the first map through the first day; after the night, on the "
                        "travel map, stand until a band falls on the player",
                        Walk::Wait,
                        {},
                        Until::GameEnds}},
                      {}, FightMode::Lose),
    "route2",
    0,
    {DAY_END_LINE, 19577}, // the first day's end, the band's challenge
    2,
    63500,
    26717,
};

const Ending* const ENDINGS[] = {&ROUTE1_GAME_OVER, &ROUTE2_GAME_OVER};

} // namespace

const Ending* ending_named(const char* name) {
    for (const Ending* e : ENDINGS)
        if (std::strcmp(e->plan.name, name) == 0) return e;
    return nullptr;
}
