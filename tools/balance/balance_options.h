// The balance tool's command line (the options are described in balance_main.cpp).
#pragma once
#include "tools/balance/balance.h"

#include <string>
#include <utility>
#include <vector>

// One row of a single encounter: its number, the calendar turn it is played at (-1: the
// snapshot's own turn, no growth) and how the party stands in it (balance_play_encounter).
struct BalanceEncounterRow {
    s32 encounter;
    s32 date;
    bool party = false;
    s32 companion = -1;
    bool calendar_fight = false; // --calendar-fight: party and companion as its row says
};

// An art of `arts_table` at another power and poison chance (--art A:POWER:POISON).
struct BalanceArtWhatIf {
    s32 art = 0, power = 0, poison_chance = 0;
    bool operator==(const BalanceArtWhatIf&) const = default;
};

struct BalanceOptions {
    std::string save; // absolute path, "" for a new game's protagonist
    long draws = 24, seed = 1;
    BalancePlayer who = BalancePlayer::Policy;
    BalanceArtScales scales;
    long won_over = 0;
    long roster_hp = 100;                   // --roster-hp: the roster's hit points in percent
    std::vector<std::pair<s32, s32>> gifts; // --give: item, count
    std::vector<std::vector<long>> rows;    // --row: character and seven values
    std::vector<BalanceArtWhatIf> arts;     // --art: index, power and poison chance
    std::vector<BalanceEnding> endings;     // all of them when no other row is asked for
    std::vector<BalanceEncounterRow> encounters;
    s32 values = 0; // --values: the synthetic protagonist's values, 0 for the protagonist as he is
    std::vector<std::pair<std::string, s32>> sets; // --set NAME=V, in the order given
    bool no_medicine = false;
    bool party = false; // --party: the rows of --encounter take the party rule first
    bool describe = false;
    bool list_endings = false;    // --endings: the table of endings printed, nothing played
    bool calendar_fights = false; // every row of tools/balance/calendar_fights.h at its turn
    bool help = false;            // --help: the usage is printed, nothing else read
};

// Reads the arguments (argv[1..argc - 1]) into *out; "" when they are all good, else what is
// wrong with the first bad one.
std::string balance_parse_options(int argc, const char* const* argv, BalanceOptions* out);
