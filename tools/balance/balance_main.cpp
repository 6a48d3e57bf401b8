// morvanta-balance: how often a saved protagonist wins each won ending's fights, played by the
// computer or by the fight policy, over a number of draws.
//
//   morvanta-balance --save FILE [--draws N] [--policy computer|player] [--ending NAME|all]
//                    [--seed S] [--roster-arts PCT] [--learnable-arts PCT] [--bonus-weights PCT]
//                    [--roster-hp PCT] [--won-over N] [--give ITEM:COUNT]...
//                    [--row C:RANK:ATK:DEF:SPD:MP:ART:LVL]... [--art A:POWER:POISON]...
//                    [--values N] [--no-medicine] [--describe] [--encounter E]... [--date D]
//                    [--party] [--calendar-fight E]...
//                    [--calendar-fights]
//
// FILE is a saved game's image (QuorSave.N00 as a save slot writes it); without --save the
// protagonist of a new game fights. The endings (tools/balance/balance.h): route1-trial,
// route1-series, route1-tournament, route2-decision, route2, route3, contest-final, errand,
// city-ambushes, feud (the feud's three fights after turn 195 back to back, as its episode plays
// them when the newcomers are taken on: nothing heals the foes between them, and the companions
// the launcher's picker offers fight beside him), the open world's other fights whose loss ends
// the game (night-131, map71-140,
// duel-133 .. duel-139, challenge-141, series-142, map75-147, ambush, and route 2's map110-127,
// map93-128, map78-129 (129, then 130 when it is lost) and map93-148), or all (the default when no
// ending and no encounter is named). --draws defaults
// to 24, --policy to player, --seed (the first draw's seed) to 1. The program runs the game
// headless on the placeholder archive (MORVANTA_PLACEHOLDER_CACHE, when set, names a directory the
// drawn content is kept in between runs) and prints one row per ending: its name, wins/draws and
// the percent, the battles won of those fought over all draws (how far he gets), and the growth
// steps (calendar turns, each ended as the game ends a turn, and nights) the roster grows by
// before it. The three percents are what-if
// scales for tuning the content (tools/balance/balance.h, `balance_scale_arts`): the roster's own
// arts' power, the learnable arts' power and their bonus weights, each 100 by default. Exit status
// 0, or 2 for a bad argument or a save that does not load. --won-over N counts the first N of route
// 2's eighteen split fighters as won over in the route's duels (they stand with the player).
// --roster-hp PCT (1..1000) scales every roster character's hit points (full) as if their ranks
// rolled them higher or lower: the roster's hit points are in the save, not in the build.
// --give ITEM:COUNT (repeatable) puts COUNT pieces of ITEM into his bag first: what if he carried
// them (medicines, say). --row (repeatable) stands character C at these fighting values, with
// mp = mp_max = MP and hit points as a new game rolls them for the rank at its middle draw (rank x
// 85 + 200): what if a roster row were tuned (the game grows it from there). --art (repeatable)
// sets art A's power (0..120) and poison chance (0, or 3..10) after the percents: what if an art
// of data/arts_content.cpp stood at those values (arts are in the build, not in the save).
//
// --values N (1..100) makes him a synthetic protagonist of even values built on the new game's or
// the save's (tools/balance/balance_protagonist.h): attributes, skills, art variety, combat level
// and inner-power methods at N, bare-handed with art 109 at N, mp 500 + (N - 50) x 50 / 3 (at
// least 50), armour 1482 from N = 65 on, hp as the game derives it, no medicine; one line says
// what was set. --no-medicine takes every medicine the battle's item command uses out of his bag
// (--give still adds after both). --describe prints his fighting summary before the table (hp,
// mp, attributes, the skills his art draws on, art variety, combat level, inner-power methods, the
// art the battle picks with its level and power, what he wears, his medicines).
// --encounter E (0..159, repeatable) adds a row "encounter-E@D" that plays encounter E once per
// draw on its record's own line-up, everyone healed first, at calendar turn D: the calendar turns
// from the game's to D ended as the game ends a turn (the date and so the year on, the roster
// grown; none when D is not later). --date D (0..235) dates the
// encounters named before it that have none yet; encounters after the last --date take it too,
// and without any --date they are played at the game's own turn. A fight without the protagonist
// is played and counted all the same (won when the player's side wins). --party applies the party
// rule to those records first, as the scenes that fight records with an empty first place do
// (the protagonist in it, the living members of his party beside him: the camps' fights 44-48,
// say).
// --calendar-fight E (repeatable) adds a row "encounter-E@D" like --encounter E for a fight of
// tools/balance/calendar_fights.h, played as its row says: through the party rule, with the
// companion the scene puts into the party first (--party does not apply to it).
// --calendar-fights adds a row for every fight of the calendar phase before the route choice and
// the open world's fight 140 (tools/balance/calendar_fights.h), each played as --calendar-fight E
// --date D plays it at the row's typical turn D, named "E@D:NAME/AIM", or "E@D-LAST:NAME/AIM" for a
// fight drawn from a pool whose entry waits there to turn LAST (AIM won, sparring, companions or
// watched: how the scene means it to end, tools/balance/calendar_fights.h);
// tools/balance/calendar_fights.sh sets a fresh and a trained protagonist's rows side by side.
//
// --endings prints the table of endings (tools/balance/balance.h, `balance_endings_table`: name,
// route, its role in the balance curve, whether it is played on the endings' morning and what is
// fought, tab-separated) and plays nothing: the curve's script reads its fights from it.
//
// MORVANTA_BALANCE_TRACE set in the environment prints one line per battle: its result, his hp
// before and after, the line-up it started with (own side | opponents) and the opponents left
// standing with their hp.
//
// Nobody looks at the tool's screen, so it plays without drawing pixels (`draw_pixels` off: the
// fights play exactly as they do drawn, several times faster). MORVANTA_BALANCE_PIXELS set in the
// environment draws them all the same, to compare.
#include "battle/battle_policy.h"
#include "data/roster.h"
#include "engine/blit.h"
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
#include "tools/balance/balance_options.h"
#include "tools/balance/balance_protagonist.h"
#include "tools/balance/calendar_fights.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The usage, on `to`.
void print_usage(std::FILE* to) {
    std::fprintf(
        to, "usage: morvanta-balance [--save FILE] [--draws N] [--policy computer|player]\n"
            "                        [--ending NAME|all] [--seed S] [--roster-arts PCT]\n"
            "                        [--learnable-arts PCT] [--bonus-weights PCT]\n"
            "                        [--roster-hp PCT] [--won-over N] [--give ITEM:COUNT]...\n"
            "                        [--row C:RANK:ATK:DEF:SPD:MP:ART:LVL]... [--values N]\n"
            "                        [--art A:POWER:POISON]... [--set NAME=V]...\n"
            "                        [--no-medicine] [--describe] [--encounter E]... [--date D] "
            "[--party]\n"
            "                        [--calendar-fight E]... [--calendar-fights]\n");
    // The endings' names, from their table, wrapped under one another.
    std::string line = "endings:";
    for (const BalanceEndingInfo& e : BALANCE_ENDINGS) {
        if (line.size() + 1 + std::strlen(e.name) > 80) {
            std::fprintf(to, "%s\n", line.c_str());
            line = "        ";
        }
        line += ' ';
        line += e.name;
    }
    std::fprintf(to, "%s\n", line.c_str());
    std::fprintf(to, "--values N: 1..100; --encounter E: 0..%d; --date D: a calendar turn 0..%d\n",
                 ENCOUNTER_COUNT - 1, BALANCE_DATE_LAST);
}

int usage(const char* why) {
    std::fprintf(stderr, "morvanta-balance: %s\n", why);
    print_usage(stderr);
    return 2;
}

// The placeholder archive the game opens, in the working directory. With
// MORVANTA_PLACEHOLDER_CACHE naming a directory, the archive this very program writes (known by
// the program's size and time) is kept there once and named here by a symbolic link: the curve's
// guard starts the tool some fifty times, and writing the whole archive again cost each start more
// than a fight. Archives kept for an earlier build of the tool are removed when a new one is kept.
void put_archive() {
    const auto write_here = [](const std::string& path) {
        ArcBuilder b;
        arc_put_placeholder_content(b);
        arc_write_chained(b, path);
    };
    const char* dir = std::getenv("MORVANTA_PLACEHOLDER_CACHE");
    struct stat self {};
    if (dir == nullptr || *dir == 0 || stat("/proc/self/exe", &self) != 0) {
        write_here(GISK_CHAINED_FILE);
        return;
    }
    constexpr const char* PREFIX = "balance-archive-";
    const std::string name = PREFIX + std::to_string(self.st_size) + "-" +
                             std::to_string(self.st_mtim.tv_sec) + "-" +
                             std::to_string(self.st_mtim.tv_nsec);
    const std::filesystem::path kept = std::filesystem::absolute(std::filesystem::path(dir) / name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(kept, ec)) {
        std::filesystem::create_directories(dir, ec);
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string other = entry.path().filename().string();
            if (other.starts_with(PREFIX) && !other.starts_with(name))
                std::filesystem::remove(entry.path(), ec);
        }
        // Written under a name of this process's own, then renamed: runs that start together
        // each write their own, and a run never opens a half-written archive.
        const std::string part = kept.string() + ".part-" + std::to_string(getpid());
        write_here(part);
        std::filesystem::rename(part, kept, ec);
        if (ec) std::filesystem::remove(part, ec);
    }
    if (!std::filesystem::is_regular_file(kept, ec) ||
        symlink(kept.c_str(), GISK_CHAINED_FILE) != 0)
        write_here(GISK_CHAINED_FILE);
}

// The game headless on the placeholder archive, a new game's state and tables.
void start_game() {
    put_archive();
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
    draw_pixels = std::getenv("MORVANTA_BALANCE_PIXELS") != nullptr;
}

// One row of the table.
void print_row(const std::string& name, const BalanceTally& t, s32 growth) {
    const std::string ratio = std::to_string(t.wins) + "/" + std::to_string(t.draws);
    const std::string battles = std::to_string(t.fights_won) + "/" + std::to_string(t.fights);
    std::printf("%-20s %12s %7d%% %12s %8d\n", name.c_str(), ratio.c_str(), t.percent(),
                battles.c_str(), growth);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    BalanceOptions o;
    if (const std::string bad = balance_parse_options(argc, argv, &o); !bad.empty())
        return usage(bad.c_str());
    if (o.help) {
        print_usage(stdout);
        return 0;
    }
    // MORVANTA_CHECK_ARGS set only checks the command line, as every program of ours does.
    if (const char* check = std::getenv("MORVANTA_CHECK_ARGS"); check && *check) return 0;

    if (o.list_endings) {
        std::printf("%s", balance_endings_table().c_str());
        return 0;
    }
    HarnessTempDir dir; // the archive and anything the game writes stay in here
    start_game();
    if (!o.save.empty()) {
        const std::string error = balance_load_save(o.save);
        if (!error.empty()) {
            std::fprintf(stderr, "morvanta-balance: %s\n", error.c_str());
            return 2;
        }
    }
    if (o.values > 0) {
        std::string done;
        if (const std::string error = balance_set_values(o.values, &done); !error.empty()) {
            std::fprintf(stderr, "morvanta-balance: %s\n", error.c_str());
            return 2;
        }
        std::printf("%s\n", done.c_str());
    }
    for (const auto& [name, value] : o.sets) {
        if (const std::string error = balance_set_value(name, value); !error.empty()) {
            std::fprintf(stderr, "morvanta-balance: --set %s: %s\n", name.c_str(), error.c_str());
            return 2;
        }
        std::printf("what if: %s at %d\n", name.c_str(), value);
    }
    if (o.no_medicine)
        std::printf("without medicine: %d pieces taken out of his bag\n", balance_drop_medicines());
    balance_scale_arts(o.scales);
    for (const BalanceArtWhatIf& a : o.arts) {
        arts_table[a.art].power = a.power;
        arts_table[a.art].poison_chance = a.poison_chance;
        std::printf("what if: art %d at power %d, poison chance %d\n", a.art, a.power,
                    a.poison_chance);
    }
    balance_win_over(s32(o.won_over));
    if (o.roster_hp != 100) {
        balance_scale_roster_hp(s32(o.roster_hp));
        std::printf("what if: the roster's hit points at %ld %%\n", o.roster_hp);
    }
    for (const auto& [item, count] : o.gifts) {
        inv_add(item, count);
        std::printf("what if: %d pieces of item %d in his bag\n", count, item);
    }
    for (const std::vector<long>& r : o.rows) {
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
                o.who == BalancePlayer::Policy ? "policy" : "computer", o.draws, o.seed,
                start.calendar_turn, start.day, start.player.hp_max, start.player.mp_max);
    const BalanceArtScales& scales = o.scales;
    if (scales.roster_power != 100 || scales.learnable_power != 100 || scales.bonus_weights != 100)
        std::printf("what if: the roster's arts at %d %%, the learnable arts at %d %%, their bonus "
                    "weights at %d %%\n",
                    scales.roster_power, scales.learnable_power, scales.bonus_weights);
    if (o.won_over > 0)
        std::printf("route 2's split fighters won over: the first %ld\n", o.won_over);
    if (o.describe) std::printf("%s", balance_describe().c_str());
    std::printf("%-20s %12s %8s %12s %8s\n", "ending", "wins/draws", "percent", "battles won",
                "growth");
    for (const BalanceEnding e : o.endings)
        print_row(balance_ending_info(e).name,
                  balance_run(start, e, o.who, s32(o.draws), u32(o.seed)),
                  balance_growth_steps(start, e));
    // A single encounter's row, played from the snapshot at calendar turn `date`.
    const auto encounter_row = [&](const std::string& name, const BalanceEncounterRow& r) {
        print_row(name,
                  balance_run_encounter(start, r.encounter, r.date, o.who, s32(o.draws),
                                        u32(o.seed), r.party, r.companion),
                  balance_encounter_steps(start, r.date));
    };
    for (BalanceEncounterRow r : o.encounters) {
        if (r.date < 0) r.date = start.calendar_turn;
        encounter_row("encounter-" + std::to_string(r.encounter) + "@" + std::to_string(r.date), r);
    }
    if (o.calendar_fights)
        for (const CalendarFight& f : calendar_fights())
            encounter_row(std::to_string(f.encounter) + "@" + std::to_string(f.typical) +
                              (f.last > f.typical ? "-" + std::to_string(f.last) : "") + ":" +
                              f.name + "/" + calendar_fight_aim_name(f.aim),
                          {f.encounter, f.typical, f.party, f.companion, true});
    return 0;
}
