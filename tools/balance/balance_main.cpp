// morvanta-balance: how often a saved protagonist wins each won ending's fights, played by the
// computer or by the fight policy, over a number of draws.
//
//   morvanta-balance --save FILE [--draws N] [--policy computer|player] [--ending NAME|all]
//                    [--seed S] [--roster-arts PCT] [--learnable-arts PCT] [--bonus-weights PCT]
//                    [--won-over N] [--give ITEM:COUNT]... [--row C:RANK:ATK:DEF:SPD:MP:ART:LVL]...
//
// FILE is a saved game's image (QuorSave.N00 as a save slot writes it); without --save the
// protagonist of a new game fights. The endings (tools/balance/balance.h): route1-trial,
// route1-series, route1-tournament, route2-decision, route2, route3, or all (the default). --draws
// defaults to 24, --policy to player, --seed (the first draw's seed) to 1. The program runs the
// game headless on the placeholder archive (MORVANTA_PLACEHOLDER_CACHE, when set, names a directory
// the drawn content is kept in between runs) and prints one row per ending: its name, wins/draws
// and the percent, the battles won of those fought over all draws (how far he gets), and the growth
// steps (calendar turns and nights) the roster grows by before it. The three percents are what-if
// scales for tuning the content (tools/balance/balance.h, `balance_scale_arts`): the roster's own
// arts' power, the learnable arts' power and their bonus weights, each 100 by default. Exit status
// 0, or 2 for a bad argument or a save that does not load. --won-over N counts the first N of route
// 2's eighteen split fighters as won over in the route's duels (they stand with the player).
// --give ITEM:COUNT (repeatable) puts COUNT pieces of ITEM into his bag first: what if he carried
// them (medicines, say). --row (repeatable) stands character C at these fighting values, with
// mp = mp_max = MP and hit points as a new game rolls them for the rank at its middle draw (rank x
// 85 + 200): what if a roster row were tuned (the game grows it from there). MORVANTA_BALANCE_TRACE
// set in the environment prints one line per battle: its result, his hp before and after, and the
// opponents left standing with their hp.
#include "battle/battle_policy.h"
#include "data/roster.h"
#include "engine/gisk.h"
#include "engine/labels.h"
#include "engine/math.h"
#include "engine/mssw.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "game/game_start.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/state.h"
#include "platform/harness.h"
#include "tools/arcbuild.h"
#include "tools/balance/balance.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

int usage(const char* why) {
    std::fprintf(
        stderr,
        "morvanta-balance: %s\n"
        "usage: morvanta-balance [--save FILE] [--draws N] [--policy computer|player]\n"
        "                        [--ending NAME|all] [--seed S] [--roster-arts PCT]\n"
        "                        [--learnable-arts PCT] [--bonus-weights PCT]\n"
        "                        [--won-over N] [--give ITEM:COUNT]...\n"
        "endings: route1-trial route1-series route1-tournament route2-decision route2 route3\n"
        "         contest-final errand city-ambushes\n",
        why);
    return 2;
}

bool number(const char* text, long lo, long* out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > std::numeric_limits<s32>::max()) return false;
    *out = v;
    return true;
}

// The game headless on the placeholder archive, a new game's state and tables.
void start_game() {
    ArcBuilder b;
    arc_put_placeholder_content(b);
    arc_write_chained(b, GISK_CHAINED_FILE);
    HarnessConfig config;
    config.tick_step_ms = 1000; // every wait ends at its first tick read
    config.budget_ms = std::numeric_limits<u64>::max() / 2;
    config.budget_presents = std::numeric_limits<u64>::max() / 2;
    config.physical_memory = 16ull << 20;
    harness_reset(config);
    shell_shutdown();
    shell_startup("balance");
    rand_counter = RAND_COUNTER_START;
    rt_srand(1);
    game_drawing_setup();
    text_table_load();
    mssw_reset();
    mssw_init();
    label_clear();
    state_reset();
    game_tables_init();
    game_new_world();
}

} // namespace

int main(int argc, char** argv) {
    std::string save;
    long draws = 24, seed = 1;
    BalancePlayer who = BalancePlayer::Policy;
    BalanceArtScales scales;
    long won_over = 0;
    std::vector<std::pair<s32, s32>> gifts; // --give: item, count
    std::vector<std::vector<long>> rows;    // --row: character and seven values
    std::vector<BalanceEnding> endings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        if (arg == "--save") {
            save = std::filesystem::absolute(value)
                       .string(); // the program works in a directory of its own
        } else if (arg == "--draws") {
            if (!number(value, 1, &draws)) return usage("--draws takes a number of 1 or more");
        } else if (arg == "--seed") {
            if (!number(value, 0, &seed)) return usage("--seed takes a number of 0 or more");
        } else if (arg == "--roster-arts" || arg == "--learnable-arts" ||
                   arg == "--bonus-weights") {
            long pct = 0;
            if (!number(value, 0, &pct)) return usage((arg + " takes a percent").c_str());
            (arg == "--roster-arts"      ? scales.roster_power
             : arg == "--learnable-arts" ? scales.learnable_power
                                         : scales.bonus_weights) = s32(pct);
        } else if (arg == "--won-over") {
            if (!number(value, 0, &won_over) || won_over > 18)
                return usage("--won-over takes a number of 0..18");
        } else if (arg == "--give") {
            const std::string v = value;
            const size_t colon = v.find(':');
            long item = 0, count = 0;
            if (colon == std::string::npos || !number(v.substr(0, colon).c_str(), 0, &item) ||
                !number(v.substr(colon + 1).c_str(), 1, &count))
                return usage("--give takes ITEM:COUNT");
            gifts.emplace_back(s32(item), s32(count));
        } else if (arg == "--row") {
            std::vector<long> row;
            std::string v = value;
            for (size_t at = 0; at <= v.size();) {
                const size_t colon = std::min(v.find(':', at), v.size());
                long n = 0;
                if (!number(v.substr(at, colon - at).c_str(), 0, &n)) break;
                row.push_back(n);
                at = colon + 1;
            }
            if (row.size() != 8 || row[0] < 1 || row[0] >= ROSTER_SIZE)
                return usage("--row takes C:RANK:ATK:DEF:SPD:MP:ART:LVL");
            rows.push_back(row);
        } else if (arg == "--policy") {
            const std::string p = value;
            if (p == "computer")
                who = BalancePlayer::Computer;
            else if (p == "player")
                who = BalancePlayer::Policy;
            else
                return usage("--policy is computer or player");
        } else if (arg == "--ending") {
            if (std::string(value) == "all") {
                endings.clear();
                for (const BalanceEndingInfo& e : BALANCE_ENDINGS) endings.push_back(e.ending);
            } else if (const auto e = balance_ending_named(value)) {
                endings.push_back(*e);
            } else {
                return usage(("no ending named " + std::string(value)).c_str());
            }
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (endings.empty())
        for (const BalanceEndingInfo& e : BALANCE_ENDINGS) endings.push_back(e.ending);

    HarnessTempDir dir; // the archive and anything the game writes stay in here
    start_game();
    if (!save.empty()) {
        const std::string error = balance_load_save(save);
        if (!error.empty()) {
            std::fprintf(stderr, "morvanta-balance: %s\n", error.c_str());
            return 2;
        }
    }
    balance_scale_arts(scales);
    balance_win_over(s32(won_over));
    for (const auto& [item, count] : gifts) {
        inv_add(item, count);
        std::printf("what if: %d pieces of item %d in his bag\n", count, item);
    }
    for (const std::vector<long>& r : rows) {
        // The row the save's new game began from: this build's literal row, or the defaults.
        RosterLiteral was{s32(r[0]), 1, 20, 20, 20, 20, 100, 100, ROSTER_DEFAULT_ART, 20};
        for (const RosterLiteral& lit : roster_literals)
            if (lit.character == was.character) was = lit;
        RosterEntry& e = roster[r[0]];
        const auto moved = [](s32 now, long to, s32 from, s32 cap) {
            return std::clamp(s32(now + to - from), 1, cap);
        };
        e.rank = moved(e.rank, r[1], was.rank, 15);
        e.attack = moved(e.attack, r[2], was.attack, 100);
        e.defence = moved(e.defence, r[3], was.defence, 100);
        e.speed = s32(r[4]);
        e.mp_max = e.mp = moved(e.mp_max, r[5], was.mp_max, 1000);
        e.art = s32(r[6]);
        e.art_level = moved(e.art_level, r[7], was.art_level, 100);
        e.hp_max = e.hp = moved(e.hp_max, (r[1] - was.rank) * 85, 0, ROSTER_ROLL_CAP + 1000);
        std::printf("what if: character %ld began at rank %ld, attack %ld, defence %ld, speed %ld, "
                    "mp %ld, art %ld at %ld: now rank %d, attack %d, defence %d, mp %d, level %d, "
                    "hp %d\n",
                    r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], e.rank, e.attack, e.defence,
                    e.mp, e.art_level, e.hp);
    }
    const s32 weapon = player_record.equip[0];
    if (weapon != -1 && weapon + EQUIP_BASE[0] == BATTLE_AUTO_WEAPON)
        std::printf("note: the protagonist wears weapon %d, which hands his turns to the computer "
                    "in the game\n",
                    BATTLE_AUTO_WEAPON);
    const BalanceSnapshot start = balance_snapshot();
    std::printf("protagonist played by the %s; %ld draws from seed %ld; the game at calendar "
                "turn %d, day %d; hp %d, mp %d\n",
                who == BalancePlayer::Policy ? "policy" : "computer", draws, seed,
                start.calendar_turn, start.day, start.player.hp_max, start.player.mp_max);
    if (scales.roster_power != 100 || scales.learnable_power != 100 || scales.bonus_weights != 100)
        std::printf("what if: the roster's arts at %d %%, the learnable arts at %d %%, their bonus "
                    "weights at %d %%\n",
                    scales.roster_power, scales.learnable_power, scales.bonus_weights);
    if (won_over > 0) std::printf("route 2's split fighters won over: the first %ld\n", won_over);
    std::printf("%-20s %12s %8s %12s %8s\n", "ending", "wins/draws", "percent", "battles won",
                "growth");
    for (const BalanceEnding e : endings) {
        const BalanceTally t = balance_run(start, e, who, s32(draws), u32(seed));
        const std::string ratio = std::to_string(t.wins) + "/" + std::to_string(t.draws);
        const std::string battles = std::to_string(t.fights_won) + "/" + std::to_string(t.fights);
        std::printf("%-20s %12s %7d%% %12s %8d\n", balance_ending_info(e).name, ratio.c_str(),
                    t.percent(), battles.c_str(), balance_growth_steps(start, e));
        std::fflush(stdout);
    }
    return 0;
}
