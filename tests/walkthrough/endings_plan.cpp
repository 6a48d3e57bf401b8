// The endings' walks. Each goes on from the game the calendar run saved on the open world's first
// morning (slot 1, the character screen's save button) and loads it from the title menu.
//
// The open world's day runs from 7:00 to 15:00 of the field clock; at 15:00 the player says his
// line and the night sends him home (on the travel map he stays where he stands), and the next
// day begins at 7:00. The story's endings come on the morning after day 30. The open world offers
// no rest or sleep of its own: a player who only wants the days to pass stands and lets the clock
// run.

#include "tests/walkthrough/endings.h"

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/tournament.h"

#include <cstring>

namespace {

// The game saved on the map, loaded from the title menu; the walk on from there, the decisions it
// meets, its battle (the open world's date stays that of its first day) and how it is played.
Plan from_the_map_save(const char* name, std::vector<FieldStep> walk,
                       std::vector<Decision> decisions, const char* battle, FightMode fights) {
    Plan p{name, std::move(walk), {}, std::move(decisions), 0, {}};
    p.from_saved_game = true;
    p.fights = fights;
    p.meetings = {{calendar_parts::OPEN_WORLD_DATE, battle}};
    return p;
}

// ---- Route 1: a game over -----------------------------------------------------------------------

// The days passed on the home map, each night at home: the player's line at 15:00, thirty times.
const FieldStep DAYS_AT_HOME = {
    "stand on the home map and let the days pass, each night at home, to the morning after day 30",
    Walk::Wait,
    {},
    Until::GameEnds};
constexpr s32 DAY_END_LINE = 26470;
// The game-over screen's line.
constexpr s32 GAME_OVER_LINE = 26717;
// What a band that falls on the player on route 2's travel map says.
constexpr s32 BAND_FALLS = 19577;
// At most this many bands fall on a player who stands on the travel map through the days.
constexpr s32 BANDS_LET_WIN = 16;

// The trial's fights.
constexpr s32 TRIAL_FIGHTS = 3;

// Without the three deeds the tournament asks for, the morning after day 30 brings the trial at
// the hall, three fights beside the companion and the senior sister. The first is lost on
// purpose: the game-over screen, two clicks, and the game quits without the ending program. The
// companion and the senior sister may fight on after he has fallen and win it all the same (seed
// 0 since the senior sister, person 205, carries an art of her own): the next fight comes, and is
// lost in turn.
Plan trial_lost() {
    Plan p = from_the_map_save("route1-game-over", {DAYS_AT_HOME}, {},
                               "the trial's fights, lost on purpose", FightMode::Lose);
    p.meetings.front().at_most = TRIAL_FIGHTS;
    return p;
}

const Ending ROUTE1_GAME_OVER = {
    trial_lost(),
    "route1",
    0,
    // The day's end; the trial's morning at home and the hall; no line after the lost fight.
    {DAY_END_LINE, 26678, 26679, 26682, 26695, 26694, 26707},
    31,
    31,
    63500, // the game-over picture with its line
    GAME_OVER_LINE,
};

// ---- Route 1: the trial passed ------------------------------------------------------------------

// A trial lost by chance is played again from the game saved on the map, at most this many times:
// twice the most the 25 seeds 0-24 took (6, on seed 5; 4 on seed 2 before). From seed 5's map save,
// 16 runs on other draws won 16 of 42 plays, where the balance tool from the same save wins the
// trial in 38 of 48 draws (on seed 0: 16 of 17 plays, and 21 of 24 draws).
constexpr s32 TRIAL_PLAYS = 12;

// The protagonist trained strong (the strength calendar's) stands through the days at home as
// above; on the morning after day 30 the trial's three fights are won, each beside the companion
// and the senior sister. When one is lost all the same (the game-over screen), the program is
// started anew and the game saved on the map loaded again. The trial passed, the hall's closing
// scene and the trial's caption; the game quits without the ending program.
Plan trial_won() {
    Plan p = from_the_map_save("route1-trial-passed", {DAYS_AT_HOME}, {}, "the trial's fights",
                               FightMode::Win);
    p.meetings.front().count = 3;
    p.retries = {{GAME_OVER_LINE, 1, TRIAL_PLAYS, "the trial", true}};
    return p;
}

const Ending ROUTE1_TRIAL_PASSED = {
    trial_won(),
    "strength",
    0,
    // The day's end; the trial's morning at home and the hall; the trial passed and the hall's
    // closing scene.
    {DAY_END_LINE, 26678, 26679, 26682, 26695, 26694, 26707, 26708, 26709, 26710, 26716},
    31,
    31,
    63501, // the trial ending's picture with its caption
    19000,
};

// ---- Route 2: a game over -----------------------------------------------------------------------

// Route 2's first night sends the player to the travel map, where bands lie in wait: each that
// falls on him is let win, on purpose, until one does (the companion at his side may beat a band
// all the same, and the player stands on until the next falls on him). When they fall is the
// game's draw: on the second day, or a later one.
Plan bands_let_win() {
    Plan p = from_the_map_save("route2-game-over",
                               {{"stand on the first map through the first day; after the night, "
                                 "on the travel map, stand until a band falls on the player",
                                 Walk::Wait,
                                 {},
                                 Until::GameEnds}},
                               {}, "", FightMode::Lose);
    p.meetings = {{.date = calendar_parts::OPEN_WORLD_DATE,
                   .what = "the bands that fall on the player, until one wins",
                   .at_most = BANDS_LET_WIN}};
    return p;
}

const Ending ROUTE2_GAME_OVER = {
    bands_let_win(),
    "route2",
    0,
    {DAY_END_LINE, BAND_FALLS}, // the first day's end, the band's challenge
    2,
    30,
    63500,
    GAME_OVER_LINE,
};

// ---- Route 2: the days on the first map ---------------------------------------------------------

// The gate between the travel map and route 2's first map, on each side: the night sends the player
// to the travel map just below it.
constexpr Target GATE_TO_252 = {-1, 185, 712}; // a gate of the travel map
using walkthrough::maps::ROUTES_2_AND_3_FIRST_MAP;
using walkthrough::maps::TRAVEL_MAP;

// Each morning back through the gate to the first map, away from the travel map's bands; the day
// passes there, and the night puts the player before the gate again.
const std::vector<FieldStep> DAYS_ON_THE_FIRST_MAP = {
    {"stand on the first map until the night puts the player on the travel map",
     Walk::Wait,
     {},
     Until::OnMap,
     TRAVEL_MAP},
    {"the morning: back through the gate to the first map", Walk::Enter, GATE_TO_252, Until::OnMap,
     ROUTES_2_AND_3_FIRST_MAP},
    {.what = "and again, each day, until the game ends",
     .walk = Walk::Again,
     .target = {},
     .until = Until::GameEnds,
     .back = 2},
};

// Without the three items the decisive scene asks for, the day end plays it on day 16: the talk on
// map 92, the move to map 64 and the fight there, lost on purpose. The scene has set the calendar
// to day 21. A band that falls on the player on the travel map before the gate is fought to win,
// and when it wins all the same (the game-over screen), the program is started anew and the game
// saved on the map loaded again; the decisive fight, from the leader's first line on map 64, is
// lost on purpose, and when the companions at his side win it all the same (the leader's line
// after it), the game saved on the map is loaded again and the days played anew.
constexpr s32 DECISIVE_FIGHT_NEAR = 18913, DECISIVE_FIGHT_WON = 18923;
// At most this many bands fall on the player in the sixteen days.
constexpr s32 BANDS_ON_THE_WAY = 16;

Plan days_to_the_decision() {
    Plan p = from_the_map_save("route2-decision-lost", DAYS_ON_THE_FIRST_MAP, {},
                               "the decisive scene's fight on map 64", FightMode::Win);
    p.meetings.insert(p.meetings.begin(), {.date = calendar_parts::OPEN_WORLD_DATE,
                                           .what = "the bands that fall on the player on the way",
                                           .count = 0,
                                           .at_most = BANDS_ON_THE_WAY});
    p.lose_from = DECISIVE_FIGHT_NEAR;
    // Twice the most plays seeds 0-24 took: a band 2 (seed 4), the decisive fight 1 (at least 3).
    p.retries = {{BAND_FALLS, 1, 4, "a band on the travel map", true},
                 {DECISIVE_FIGHT_WON, 1, 3, "the decisive fight, won by the companions"}};
    return p;
}

const Ending ROUTE2_DECISION_LOST = {
    days_to_the_decision(),
    "route2",
    0,
    {DAY_END_LINE, 26917, 26912, 26916, 26890, 26905},
    21,
    21,
    63500,
    GAME_OVER_LINE,
};

// ---- Route 2: the ending won --------------------------------------------------------------------

// The protagonist trained strong on route 2's way (the strength-route2 calendar's) does not hide
// from the bands: after the first night he stands on the travel map, where the night left him
// below the gate, through the days, and fights each band that falls on him (up to three a day) to
// win. A band beaten is gone from the world, and with it each of its fighters who would stand in
// the ending's second wave (or among the first wave's foes): the ending's waves are shorter by
// every band he beat. On day 16 the day end plays the decisive scene, whose fight on map 64 he wins
// beside the companion and person 207; the scene sets the calendar to day 21. The days pass on to
// the morning after day 30: the ending's waves on map 252, bout after bout, and its three single
// fights, all won; its farewell and caption, and the game hands over to the ending program. A fight
// lost by chance all the same (the game-over screen) is played again: the program started anew and
// the game saved on the map loaded from the title menu.
constexpr s32 ENDING_ARRIVAL = 19553;
// The days are played again at most this many times: twice the most plays the 25 seeds 0-24 took
// (4, on seed 14). On seed 22, from its map save, 12 runs on other draws won at the first play 7
// times, at the second 4, at the third once. Days hidden on the first map left the waves whole, and
// took up to 4 (seeds 1 and 15).
constexpr s32 ROUTE2_PLAYS = 8;
// The battles of the days: the bands (at most three a day), the decisive fight, the ending's waves
// (a bout for every six fighters of the lists, at most) and its three fights.
constexpr s32 ROUTE2_BATTLES_AT_LEAST = 5, ROUTE2_BATTLES_AT_MOST = 160;
// The leader of the ending's first wave: when he falls, the wave is won, however many of its
// fighters stand on. In its last bouts he stands among the foes, and the player goes for him first.
constexpr s32 ENDING_LEADER = 232;

const std::vector<FieldStep> DAYS_AMONG_THE_BANDS = {
    DAYS_ON_THE_FIRST_MAP.front(),
    {"on the travel map: stand through the days, each band that falls on the player fought to "
     "win, until the game ends",
     Walk::Wait,
     {},
     Until::GameEnds},
};

Plan route2_won() {
    Plan p = from_the_map_save("route2-won", DAYS_AMONG_THE_BANDS, {},
                               "route 2's battles: the bands that fall on the player, the decisive "
                               "fight, the ending's waves and its three fights",
                               FightMode::Win);
    p.meetings.front().count = ROUTE2_BATTLES_AT_LEAST;
    p.meetings.front().at_most = ROUTE2_BATTLES_AT_MOST;
    p.retries = {{GAME_OVER_LINE, 1, ROUTE2_PLAYS, "a battle of route 2", true}};
    p.first_foe = ENDING_LEADER;
    return p;
}

const Ending ROUTE2_WON = {
    route2_won(),
    "strength-route2",
    99,
    // The first day's end; day 16's line, the decisive fight's eve and its won aftermath; the
    // ending's arrival, the lines between its fights and its farewell.
    {DAY_END_LINE, 26917, DECISIVE_FIGHT_NEAR, DECISIVE_FIGHT_WON, ENDING_ARRIVAL, 19558, 19561,
     19566, 19572, 19575},
    31,
    31,
    63506, // the ending's caption picture with its text
    19576,
};

// ---- Route 3: the story won ---------------------------------------------------------------------

// The protagonist trained strong on route 3's way (the strength-route3 calendar's) goes on from the
// game saved on the map before the band's gate on date 233: the deal taken, the patrols of map 95
// and the deal's finale fought, and the calendar hands over to route 3's open world, whose story
// plays at once: the band's talk on map 9, three fights on map 252, one on map 92 beside the four
// the story heals, and seven on map 252 again, all won without a heal between them; the elder's
// words, the captions, and the game hands over to the ending program. A fight lost by chance (the
// game-over screen) is played again: the program started anew and the game saved before the gate
// loaded from the title menu. The weakest of the calendar's protagonists (seeds 1 and 8 of ten) win
// the story about two plays in five; a play takes some five seconds.
constexpr s32 ROUTE3_PLAYS = 16;

Plan route3_won() {
    std::vector<FieldStep> walk = calendar_parts::band_deal().steps;
    walk.erase(walk.begin()); // the game is already saved there
    walk.push_back({"route 3's story plays on to its end", Walk::Wait, {}, Until::GameEnds});
    Plan p = from_the_map_save("route3-won", walk,
                               {{calendar_parts::BAND_DATE, Decide::Option, 0,
                                 "the gate: the band's deal, which the won challenge brings"}},
                               "", FightMode::Win);
    p.meetings = {
        {calendar_parts::BAND_DATE,
         "the band's land by the deal: the two patrols of map 95, the finale's fight", 3},
        {calendar_parts::OPEN_WORLD_DATE, "route 3's story: its eleven fights", 11},
    };
    p.retries = {{GAME_OVER_LINE, 1, ROUTE3_PLAYS, "a fight of route 3's story", true}};
    return p;
}

const Ending ROUTE3_WON = {
    route3_won(),
    "strength-route3",
    99,
    // The deal's finale; the band's talk on map 9, the three's challenge on map 252, the move to
    // map 92 and the kneeling band, the elder's words before the seven fights and after them, the
    // companion's last line.
    {calendar_parts::DEAL_FINALE, calendar_parts::BANDS_TALK, calendar_parts::THREES_CHALLENGE,
     26936, 26940, 26941, 26952, 26970, 26971, 26983, 26989},
    1,
    1,
    63502, // the story's caption picture with its second caption
    26992,
};

// ---- Route 1: the tournament lost ---------------------------------------------------------------

// The tournament's first line (the companion at the night's end), from which its fights are lost
// on purpose, and the lost screen's line (the game-over screen's).
constexpr s32 TOURNAMENT_BEGINS = 28448;
// At most this many of the tournament's fights come before one is lost. Mostly one of the series
// of single fights (unless a school's gathering has cancelled them), then the first bout; but a
// fight whose foes cannot outdo what his rests heal is fought out and won (fight.h), so the bound
// is the eight single fights and the bouts it takes to put out the opponents six at a time.
constexpr s32 FIGHTS_TO_THE_FIRST_LOSS = 16;

// The three deeds earned by walking from the first morning (tournament_plan.cpp), the game saved
// on day 30, the days let pass to the morning after it: the tournament instead of the trial. Its
// fights are lost on purpose: the lost screen, and the game quits without the ending program.
Plan tournament_lost(const char* name) {
    Plan p = route1_tournament(name, FightMode::Win);
    p.lose_from = TOURNAMENT_BEGINS;
    p.meetings.push_back({.date = calendar_parts::OPEN_WORLD_DATE,
                          .what = "the tournament's fights, lost on purpose",
                          .at_most = FIGHTS_TO_THE_FIRST_LOSS});
    return p;
}

// The tournament's opening lines, whatever the deeds' side stories did: the companion's word at
// home, the move to the arena, the arena's first and last speakers.
std::vector<s32> tournament_lines(std::initializer_list<s32> then) {
    std::vector<s32> lines = {28448, 28449, 28450, 28451, 28453, 28454, 28460, 28476};
    lines.insert(lines.end(), then);
    return lines;
}

const Ending ROUTE1_TOURNAMENT_LOST = {
    tournament_lost("route1-tournament-lost"),
    "strength",
    0,
    tournament_lines({}),
    1, // the tournament is held on the first day of the next month
    1,
    63500, // the lost screen: the game-over picture with its line
    GAME_OVER_LINE,
};

// ---- Route 1: the tournament won ----------------------------------------------------------------

// A tournament lost by chance is played again from the game saved on day 30, at most this many
// times (it was won at the first play on all of seeds 0-24).
constexpr s32 TOURNAMENT_PLAYS = 3;
// At most this many fights: the eight single fights and the bouts, until no opponent is left.
constexpr s32 TOURNAMENT_FIGHTS = 24;

// From the game the lost tournament's walk saved on day 30: the night after it, the tournament
// fought to win; when it is lost all the same (the lost screen, and the program quits), the
// program is started anew and the game loaded again. Won: the closing scene, the epilogue's
// slides of the skills at 100, the ending program.
Plan tournament_won(const char* name) {
    Plan p = from_the_map_save(
        name,
        {{"stand until the night after day 30: the tournament", Walk::Wait, {}, Until::GameEnds}},
        {}, "the tournament's fights", FightMode::Win);
    p.meetings.front().at_most = TOURNAMENT_FIGHTS;
    p.retries = {{GAME_OVER_LINE, 1, TOURNAMENT_PLAYS, "the tournament", true}};
    return p;
}

const Ending ROUTE1_TOURNAMENT_WON = {
    tournament_won("route1-tournament-won"),
    "route1-tournament-lost",
    99,
    // The opening; the closing scene at the village.
    tournament_lines({28556}),
    1,
    1,
    EPILOGUE_LAST_SLIDE, // no relationship mark: the epilogue ends on its last skill slide
    0,
};

// ---- Route 1: the tournament won by a protagonist marked by person 200 --------------------------

// The same walk from the open world's first morning of the calendar that earned person 200's mark
// at the visit before turn 231 (mark_200_plan.cpp): the deeds, the game saved on day 30 and the
// tournament lost on purpose, as above; and from that save the tournament won, whose epilogue
// ends, after the skill slides, on the slide the marks choose: with his alone, picture 63536 and
// the second telling's caption of the marks.
const Ending MARK_200_TOURNAMENT_LOST = {
    tournament_lost("mark-200-tournament-lost"),
    "mark-200",
    0,
    tournament_lines({}),
    1,
    1,
    63500,
    GAME_OVER_LINE,
};

constexpr s32 MARK_200_SLIDE = 63536, MARKS_CAPTION = 19044;

const Ending MARK_200_TOURNAMENT_WON = {
    tournament_won("mark-200-tournament-won"),
    "mark-200-tournament-lost",
    99,
    tournament_lines({28556}),
    1,
    1,
    MARK_200_SLIDE,
    MARKS_CAPTION,
    {69}, // person 200's mark alone (all six show the same picture)
};

const Ending* const ENDINGS[] = {&ROUTE1_GAME_OVER,
                                 &ROUTE1_TRIAL_PASSED,
                                 &ROUTE2_GAME_OVER,
                                 &ROUTE2_DECISION_LOST,
                                 &ROUTE2_WON,
                                 &ROUTE3_WON,
                                 &ROUTE1_TOURNAMENT_LOST,
                                 &ROUTE1_TOURNAMENT_WON,
                                 &MARK_200_TOURNAMENT_LOST,
                                 &MARK_200_TOURNAMENT_WON};

} // namespace

const Ending* ending_named(const char* name) {
    for (const Ending* e : ENDINGS)
        if (std::strcmp(e->plan.name, name) == 0) return e;
    return nullptr;
}
