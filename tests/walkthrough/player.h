// The walkthrough's executor: runs a plan (tests/walkthrough/plan.h) from the harness's present
// hook, deciding from what the eyes see (tests/walkthrough/eyes.h) and acting only through the
// hands (tests/walkthrough/hands.h). It answers the waits and the plan's decisions itself, gives
// the dashboard's orders of each date to the hub player (dashboard.h), and leaves a battle to the
// fight player (fight.h) and a mini-game to the games player (games.h), handing each of them every
// transcript entry.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/plan.h"
#include "tests/walkthrough/sheet.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown by the executor when the walk cannot go on as planned.
struct WalkFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Thrown by the executor when the walk has reached the plan's stop date.
struct WalkEnd {};
// Thrown by the executor when the player closes the program to play a loss again from the
// dashboard of turn `from_turn` (a retry's, the play counted): the next start of the program
// finds the saved games as they are and loads that turn's autosave from the title menu;
// `meetings_came`: how often each of the plan's meetings had come by that dashboard.
struct WalkQuit {
    s32 from_turn;
    std::vector<s32> meetings_came;
};

struct WalkRecord {
    u64 presents = 0;
    u64 field_frames = 0;
    s32 orders = 0;          // dashboard orders given
    s32 rests = 0;           // of them, rests
    s32 battles = 0;         // battles met
    s32 fight_turns = 0;     // the protagonist's turns played in them
    s32 games = 0;           // mini-games played
    s32 outcomes = 0;        // map episodes whose outcome was checked
    size_t decisions = 0;    // of the plan's, made so far
    s32 book_answers = 0;    // questions answered from the plan's book
    std::vector<s32> losses; // of each of the plan's retries, the losses played again
    std::set<s32> first_bar; // the main bar's buttons drawn at the first dashboard
    std::set<s32> bar;       // and at the last one
    // The date from which the plan's steps are the run's: the checkpoint's it went on from (0:
    // the name entry's, also once a load has taken the walk back before the checkpoint).
    s32 from_date = 0;
    std::string step;                                 // what the executor was doing last
    std::optional<walkthrough::CharacterSheet> sheet; // the last read of the character screen
    // The last screen: the last picture drawn over the whole screen, and the last text printed
    // after it (-1: none).
    s32 last_picture = -1, last_text = -1;
    // What the last dice table showed the games player.
    DiceSeen dice;
};

// Installs the executor on the present hook (and the eyes on the transcript). `losses`: the plays
// the plan's retries have lost at earlier starts of the program (none: nothing played yet).
// `from_date` above 0: the game directory holds the games saved as the dashboard of that date
// first showed (a checkpoint of another run); the title menu's load page loads the turn's
// autosave, and the walk goes on from that dashboard, the plan's steps before it not expected;
// `heard_before`, what the checkpoint says was said before it (the texts of each entry);
// `meetings_came`, when the dashboard is one an earlier start of this run played to, how often
// each of the plan's meetings had come there (the battles and mini-games of dates before it that
// may come after it too).
void walk_begin(const Plan& plan, const std::vector<s32>& losses = {}, s32 from_date = 0,
                const std::vector<std::vector<s32>>& heard_before = {},
                const std::vector<s32>& meetings_came = {});
// `keep` is called as the dashboard of each of `dates` first shows, its turn's autosave written
// (the run keeps a copy of the saved games there, a checkpoint for the runs that go on from it),
// with what the character screen showed there (read before the turn's orders).
void walk_checkpoints(std::set<s32> dates,
                      std::function<void(s32, const walkthrough::SheetValues&)> keep);
// Called on every frame presented, before the walk looks at it (the run reads the game's state
// there: the endings' morning it keeps, say).
void walk_each_present(std::function<void()> look);
// Called each time a save step of the walk has had its game written in a slot (the run keeps what
// the saved games hold then, to tell the walk's own saves from a change the game makes later), with
// what the character screen showed just before the save.
void walk_when_saved(std::function<void(s32, const walkthrough::SheetValues&)> then);
// What the saved games the walk starts from hand on: the character screen as read at the
// checkpoint it loads (`at_start`, when it goes on from one), and at the games saved on a map (by
// slot) that it finds in the game directory. After each load (the first, and every one a retry
// makes) the walk reads the screen and fails when it shows otherwise, naming the value.
void walk_handed_on(std::optional<walkthrough::SheetValues> at_start,
                    std::map<s32, walkthrough::SheetValues> saved_on_map);
void walk_finish();
// The plan's steps that have not come, once the walk is over: "" when every one has, else the
// first of them, named. A walk that stands until the game ends is carried out when it has ended.
std::string walk_steps_missing(bool game_ended);
// The game has ended: true when it ended by a loss the plan plays again (a retry that ends the
// game, of a plan that goes on from saved games), the play counted (a WalkFailure past the
// plan's tries; walk_record's losses count it); false when the game's end is the walk's.
bool walk_lost_the_game();
const WalkRecord& walk_record();
// Where the plan stands: the last thing done, the day walk's step and the next decision.
std::string walk_plan_step();
