// What a walkthrough run is checked for once it has ended: how it was to end (the plan's last
// date reached, or the game ended as its story says), and what the saved games and the transcript
// hold of the run's own outcome. A run names its checks in the registry (runs.h).
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/endings.h"
#include "tests/walkthrough/plan.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace run_checks {

// The faults a run's checks found, in the order they were checked.
struct Outcome {
    std::vector<std::string> faults;
    void check(bool ok, const std::string& what) {
        if (!ok) faults.push_back(what);
    }
};

// How a start of the program ended: the walk reached its plan's end, or the game ended by itself;
// the plan played, and the date its walk went on from (0: the name entry).
struct RunEnd {
    bool reached_end;
    bool game_ended;
    const Plan& plan;
    s32 from_date;
};

// What was said before the run's first dashboard when it goes on from another run's checkpoint:
// the texts of each transcript entry of the runs before it, in order.
extern std::vector<std::vector<s32>> heard_before;

// The slot the map's save command (the character screen's save button) writes.
constexpr s32 MAP_SAVE_SLOT = 1;
// The calendar turn a saved image holds, and whether it was saved inside a field (1).
s32 saved_turn(const std::vector<char>& image);
s32 saved_field_active(const std::vector<char>& image);
// The names of a game directory's saved games (the save index and the slots' files), and the
// files themselves, by name.
std::vector<std::string> save_file_names();
std::map<std::string, std::string> saved_games(const std::filesystem::path& dir);

// How a run is to end (each described where it is defined).
void check_opening(Outcome& o, const RunEnd& end);
void check_failed_entry_test(Outcome& o, const RunEnd& end);
void check_episode_221(Outcome& o, const RunEnd& end);
void check_calendar(Outcome& o, const RunEnd& end);
// How an ending ends the game, with the saved games as it found them and as it left them.
void check_ending(Outcome& o, bool game_ended, const Ending& e,
                  const std::map<std::string, std::string>& saves_before,
                  const std::map<std::string, std::string>& saves_after);

// What a run leaves of its own outcome (each described where it is defined).
void check_dice_morning(Outcome& o);
void check_companions(Outcome& o);
void check_arms_shop_weapon(Outcome& o);
void check_village(Outcome& o);
void check_floor_tiles(Outcome& o);
void check_route2(Outcome& o);
void check_offer_declined(Outcome& o);
void check_marked_by_the_quarrel(Outcome& o);
void check_marked_by_200(Outcome& o);
void check_party_picked(Outcome& o);
void check_whole_sheet(Outcome& o);
void check_strength(Outcome& o);
void check_mastery(Outcome& o);
void check_city_ambush(Outcome& o);
void check_city_caves(Outcome& o);
void check_contest_won(Outcome& o);
void check_route3(Outcome& o);

} // namespace run_checks
