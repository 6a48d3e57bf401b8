// The balance tool's core: how often a protagonist wins each won ending's fights.
//
// From a game state taken once (`balance_snapshot`: the protagonist's player record, the roster
// and the encounter records, and where the calendar stands), each draw puts the state back, seeds
// the random numbers with its own seed, grows the roster as the days and calendar turns left
// before the ending grow it (`roster_turn_growth` once for each, which also restores everybody;
// route 1's endings then fill every roster bag as their morning does), and plays the ending's
// fights as the game sequences them, through the scripts' own sequences and the game's battle
// code, with the protagonist's turns played by the computer (`battle_ai_turn`) or by the fight
// policy (battle/battle_policy.h). The engine must be started (any archive that
// holds the battle's pictures) and the game's tables built.
//
// The endings:
// - route1-trial: encounters 115..117 with the heals and the companions carried between them;
// - route1-series: the single fights 118..125;
// - route1-tournament: the bouts of encounter 126 until no opponent is left or he falls;
// - route2-decision: encounter 132 on the morning of day 16, beside the companion and person 207;
// - route2: both waves of encounter 149, then fights 150, 151 and 152;
// - route3: the eleven fights of encounter 149 on their line-ups, in the story's order;
// - contest-final: the quiz-maze contest's final from the place a maze of 15 to 19 minutes earns
//   (place 1): the bout against the one ranked behind, then against the first-ranked;
// - errand: the two bands' fights after turn 135 (encounters 64 and 65, beside person 204);
// - city-ambushes: the caves' four ambushes of the day in the city after turn 85 (encounters 36 to
//   39, beside persons 150 and 152), the heals of the caves' script between them;
// - feud: the feud on map 192 after turn 195, its three fights back to back as its episode plays
//   them when the newcomers are taken on (encounters 80, 81 and 82; the protagonist and his party
//   healed in part after 80 and after 81, the foes never), beside the companions the launcher's
//   picker offers (every one, at most four: the walkthrough's calendar takes the one it offers);
// and the open world's other fights whose loss ends the game, each as its scene fights it (the
// scripts' own fight functions), on the open world's first morning, where a player who means to
// win them meets them (none waits for a day of its own):
// - night-131: the night's fight after the aiming game (routes 2 and 3);
// - map71-140: the fight on map 71 that wins two fighters over (routes 2 and 3);
// - duel-133 .. duel-139: route 2's seven duels, each on its own;
// - challenge-141: the challenge on map 6;
// - series-142: the series on map 94, 142 and then 143-146 until one ends at its round limit;
// - map75-147: the fight on map 75;
// - ambush: a band of the travel map's ambush, drawn as the game draws it (the followers of a gone
//   leader leave first; three to six of the candidates still present), with the draw's own seed.
// Routes 1 and 2 end on the morning after the last day of the open world; route 3's story plays
// at its start.
//
// A single encounter is a row of its own (`balance_run_encounter`): the encounter's record as the
// game sets it up, played once per draw at a calendar turn of its own.
#pragma once
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/types.h"
#include "game/open_world.h"
#include "game/player.h"
#include "scripts/openworld/day_end.h"
#include "scripts/openworld/route2_story.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class BalanceEnding {
    Route1Trial,
    Route1Series,
    Route1Tournament,
    Route2Decision,
    Route2,
    Route3,
    ContestFinal,
    Errand,
    CityAmbushes,
    Feud,
    Night131,
    Map71Fight140,
    Duel133,
    Duel134,
    Duel135,
    Duel136,
    Duel137,
    Duel138,
    Duel139,
    Challenge141,
    Series142,
    Map75Fight147,
    Ambush,
    Map110Fight127,
    Map93Fight128,
    Map78Fights129,
    Map93Fight148
};
enum class BalancePlayer { Computer, Policy };

// What an ending's row stands for in the fights' balance curve (tests/balance_curve.sh): one of
// the story's endings, a fight whose loss ends the game, one whose loss does not, or a row the
// curve does not play.
enum class BalanceRole { Ending, LossEndsGame, LossGoesOn, Unguarded };

struct BalanceEndingInfo {
    BalanceEnding ending;
    const char* name;
    const char* what; // what is fought, as the curve's tables name it
    s32 route;        // the route whose saves it is played from (1..3); 0: a calendar episode's
    BalanceRole role;
    s32 morning;  // the open world's day whose morning the fights are played; 0: before its days
    s32 turn = 0; // a calendar episode's fights: the turn they follow (morning unused); else 0
};
constexpr s32 BALANCE_LAST_MORNING = LAST_DAY + 1;
constexpr s32 BALANCE_OPEN_WORLD_FIRST_MORNING = 1;
constexpr BalanceRole BALANCE_ENDING = BalanceRole::Ending;
constexpr BalanceRole BALANCE_OVER = BalanceRole::LossEndsGame;
constexpr BalanceRole BALANCE_ON = BalanceRole::LossGoesOn;
constexpr BalanceRole BALANCE_UNGUARDED = BalanceRole::Unguarded;
constexpr s32 BALANCE_FIRST = BALANCE_OPEN_WORLD_FIRST_MORNING;
// clang-format off
constexpr std::array<BalanceEndingInfo, 27> BALANCE_ENDINGS{{
    {BalanceEnding::Route1Trial, "route1-trial", "trial", 1, BALANCE_ENDING, BALANCE_LAST_MORNING},
    {BalanceEnding::Route1Series, "route1-series", "route 1's series of single fights (118-125)", 1, BALANCE_ON, BALANCE_LAST_MORNING},
    {BalanceEnding::Route1Tournament, "route1-tournament", "tournament", 1, BALANCE_ENDING, BALANCE_LAST_MORNING},
    {BalanceEnding::Route2Decision, "route2-decision", "route 2's decisive fight (132)", 2, BALANCE_OVER, ROUTE2_DECISIVE_DAY},
    {BalanceEnding::Route2, "route2", "route 2", 2, BALANCE_ENDING, BALANCE_LAST_MORNING},
    {BalanceEnding::Route3, "route3", "route 3", 3, BALANCE_ENDING, 0},
    {BalanceEnding::ContestFinal, "contest-final", "the quiz-maze contest's final (40)", 0, BALANCE_UNGUARDED, 0, 75},
    {BalanceEnding::Errand, "errand", "the errand's two bands (64, 65)", 0, BALANCE_UNGUARDED, 0, 135},
    {BalanceEnding::CityAmbushes, "city-ambushes", "the caves' four ambushes (36-39)", 0, BALANCE_UNGUARDED, 0, 85},
    {BalanceEnding::Feud, "feud", "the feud's three fights back to back (80-82)", 0, BALANCE_ON, 0, 195},
    {BalanceEnding::Night131, "night-131", "the night's fight after the aiming game (131)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Map71Fight140, "map71-140", "the fight on map 71 (140)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Duel133, "duel-133", "route 2's duel on map 54 (133)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Duel134, "duel-134", "route 2's duel on map 52 (134)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Duel135, "duel-135", "route 2's duel on map 39 (135)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Duel136, "duel-136", "route 2's duel on map 123 (136)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Duel137, "duel-137", "route 2's duel on map 121 (137)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Duel138, "duel-138", "route 2's duel on map 174 (138)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Duel139, "duel-139", "route 2's duel on map 145 (139)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Challenge141, "challenge-141", "the challenge on map 6 (141)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Series142, "series-142", "the series on map 94 (142-146)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Map75Fight147, "map75-147", "the fight on map 75 (147)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Ambush, "ambush", "a band of the travel map's ambush (153)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Map110Fight127, "map110-127", "route 2's opening: the companion's fight on map 110 (127)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Map93Fight128, "map93-128", "route 2's opening: the fight on map 93 (128)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Map78Fights129, "map78-129", "route 2's fight on map 78, then its second chance (129, 130)", 2, BALANCE_OVER, BALANCE_FIRST},
    {BalanceEnding::Map93Fight148, "map93-148", "route 2's last scene: the fight on map 93 (148)", 2, BALANCE_OVER, ROUTE2_DECISION_DAY},
}};
// clang-format on
// The table as `morvanta-balance --endings` prints it, a row a line: "NAME ROUTE ROLE FROM WHAT",
// the fields parted by tabs: ROLE "ending", "over" (its loss ends the game), "on" (it does not) or
// "-" (the curve does not play it); FROM "morning" for fights played on the endings' morning, the
// morning after the open world's last day, else "start".
std::string balance_endings_table();
std::optional<BalanceEnding> balance_ending_named(std::string_view name);
const BalanceEndingInfo& balance_ending_info(BalanceEnding ending);

// The state every draw starts from.
struct BalanceSnapshot {
    PlayerRecord player{};
    std::vector<RosterEntry> roster;
    std::vector<EncounterRecord> encounters;
    s32 calendar_turn = 0;
    s32 day = 0;
    s32 month = 0, year = 0;
    s32 hour = 0, minute = 0; // a scene's hours pass within a draw; each draw starts at the save's
    s32 mood_last_seen = 0;   // the end of turn's own memory of his mood (game/clock.h)
};
BalanceSnapshot balance_snapshot();
void balance_restore(const BalanceSnapshot& s);

// Growth between the snapshot and the ending: the calendar turns left before the open world, then
// the nights left before the ending's morning (none for route 3); for a calendar episode, the
// turns left before it.
struct BalanceGrowth {
    s32 turns = 0;  // calendar turns, each ended as the game ends a turn (`end_of_turn`)
    s32 nights = 0; // the open world's nights, each growing the roster once
};
BalanceGrowth balance_growth(const BalanceSnapshot& s, BalanceEnding ending);
// Its steps in all (turns and nights).
s32 balance_growth_steps(const BalanceSnapshot& s, BalanceEnding ending);
// The state a draw starts from: the snapshot put back with its date, the random numbers seeded
// with `seed`, then the growth passed.
void balance_draw(const BalanceSnapshot& s, BalanceGrowth growth, u32 seed);

// The ending's fights once, from the state as it stands, with the protagonist's turns played as
// `who` plays them; true when the ending is won.
bool balance_play(BalanceEnding ending, BalancePlayer who);

// Route 1's endings are played after their morning fills every roster bag
// (`route1_ending_bags`): a draw whose snapshot is of an earlier day fills them after its growth;
// one from a save of that morning finds them filled as the game left them.
bool balance_route1_morning_ahead(const BalanceSnapshot& s, BalanceEnding ending);

struct BalanceTally {
    s32 wins = 0;
    s32 draws = 0;
    s32 fights = 0;     // battles fought over all draws (a draw ends at its first battle lost)
    s32 fights_won = 0; // of those, the battles won
    s32 percent() const { return draws > 0 ? wins * 100 / draws : 0; }
};
// `draws` draws of the ending from the snapshot, draw k seeded with first_seed + k, each grown as
// balance_growth says (or by `growth` nights, when not -1). The game state and the date are left
// as the snapshot holds them.
BalanceTally balance_run(const BalanceSnapshot& s, BalanceEnding ending, BalancePlayer who,
                         s32 draws, u32 first_seed = 1, s32 growth = -1);

// ---- A single encounter ----------------------------------------------------------------------
// The calendar turns a single encounter is played at: 0 .. the open world's.
constexpr s32 BALANCE_DATE_LAST = OPEN_WORLD_TURN;
// Calendar turns from the snapshot's to `date`, each of which grows the roster; none when the date
// is not later.
s32 balance_encounter_steps(const BalanceSnapshot& s, s32 date);
// Encounter `encounter` (0..ENCOUNTER_COUNT - 1) once, from the state as it stands: with `party`,
// first the party rule the scenes that fight such records apply (`party_to_battle`: the
// protagonist in the first place, the living members of his party beside him); the protagonist
// and everyone its record lines up healed in full, then the battle on the record's line-up (the
// protagonist among them or not); true when his side wins.
// With `companion` (not -1) and `party`, the companion is put into the party's first place first,
// as the scenes that fight with a given companion do.
bool balance_play_encounter(s32 encounter, BalancePlayer who, bool party = false,
                            s32 companion = -1);
// The state a draw of a single encounter starts from: balance_draw with the calendar turns up to
// `date`.
void balance_encounter_draw(const BalanceSnapshot& s, s32 date, u32 seed);
// `draws` draws of the encounter (balance_encounter_draw with seed first_seed + k for draw k,
// then balance_play_encounter). The game state, the date and the calendar turn are left as the
// snapshot holds them.
BalanceTally balance_run_encounter(const BalanceSnapshot& s, s32 encounter, s32 date,
                                   BalancePlayer who, s32 draws, u32 first_seed = 1,
                                   bool party = false, s32 companion = -1);

// What-if scales for tuning the content, each a percent applied to the arts table as it stands:
// over the fighting lists (arts 100..449), the roster's own arts (no difficulty, no bonus terms)
// by `roster_power`, the protagonist's learnable arts (a difficulty) by `learnable_power` and
// their bonus weights by `bonus_weights`. The rows the game fixes (arts 100, 141, 214 and 400) are
// left as they are, and every power stays within 0..120. The change lasts until the tables are
// built again.
struct BalanceArtScales {
    s32 roster_power = 100;
    s32 learnable_power = 100;
    s32 bonus_weights = 100;
};
void balance_scale_arts(const BalanceArtScales& scales);

// What if the roster's characters stood at higher or lower ranks, which roll a new game's hit
// points: every roster character's hit-point maximum (the protagonist's, person 0, is his own)
// scaled by `percent` (at least 1 left), and his hit points full.
void balance_scale_roster_hp(s32 percent);

// Route 2's split fighters won over (tools for a route-2 plan's duels): the first `count` of
// `route2_split_fighters` leave the world (presence 0) and so stand with the player in the
// ending's waves; the others are left as they are.
void balance_win_over(s32 count);

// Reads a save image (the file a save slot is written to) and loads it as the game loads a slot;
// "" when loaded, else what went wrong.
std::string balance_load_save(const std::string& path);
