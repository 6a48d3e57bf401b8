// The balance tool's command line.
#include "tools/balance/balance_options.h"

#include "data/battle_tables.h"
#include "data/roster.h"
#include "tools/balance/balance_protagonist.h"
#include "tools/balance/calendar_fights.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

// Accepts the text only as a whole decimal number within lo..hi, both ends included; *out is
// written on success alone, so a refused value leaves the caller's default standing.
bool number(const std::string& text, long lo, long hi, long* out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol leaves end at the start when it finds no digits, which catches empty text, and short
    // of the terminator when something follows the number, so "12x" is refused too.
    if (end == text.c_str() || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}
// The upper bound is s32's maximum, so the s32() casts made of these values here and in main lose
// nothing.
bool number(const std::string& text, long lo, long* out) {
    return number(text, lo, std::numeric_limits<s32>::max(), out);
}
// The numbers of a colon-separated list (0 or more each), up to the first that is not one.
std::vector<long> numbers(const std::string& text) {
    std::vector<long> v;
    // With "109:60:5" (8 characters) at goes 0, 4, 7, 9 and the loop ends with three numbers.
    // Empty text still enters once, fails to parse and gives an empty list.
    for (size_t at = 0; at <= text.size();) {
        // The last number has no colon behind it: find gives npos, and min turns that into the end
        // of the text.
        const size_t colon = std::min(text.find(':', at), text.size());
        long n = 0;
        if (!number(text.substr(at, colon - at), 0, &n)) break;
        v.push_back(n);
        at = colon + 1;
    }
    return v;
}

// The options that take a value (the word after them).
constexpr const char* VALUE_OPTIONS[] = {
    "--save",          "--draws",     "--seed",     "--roster-arts", "--learnable-arts",
    "--bonus-weights", "--roster-hp", "--won-over", "--give",        "--row",
    "--art",           "--set",       "--values",   "--encounter",   "--calendar-fight",
    "--date",          "--policy",    "--ending",
};

} // namespace

// Reads the words left to right and returns at the first bad one, with *out already holding what
// came before it. Lists are appended to and nothing is reset first, so the caller passes a fresh
// BalanceOptions.
std::string balance_parse_options(int argc, const char* const* argv, BalanceOptions* out) {
    BalanceOptions& o = *out;
    // -1 is also the mark of an encounter without a date, so handing it out when no --date was
    // given changes nothing.
    long last_date = -1; // the last --date given
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return "";
        }
        if (arg == "--no-medicine") {
            o.no_medicine = true;
            continue;
        }
        if (arg == "--endings") {
            o.list_endings = true;
            continue;
        }
        if (arg == "--party") {
            o.party = true;
            continue;
        }
        if (arg == "--describe") {
            o.describe = true;
            continue;
        }
        if (arg == "--calendar-fights") {
            o.calendar_fights = true;
            continue;
        }
        // Asked before the value is looked for, so an unknown last word is reported as unknown and
        // not as lacking a value. A new option with a value needs both an entry in VALUE_OPTIONS
        // and a branch below.
        if (std::none_of(std::begin(VALUE_OPTIONS), std::end(VALUE_OPTIONS),
                         [&arg](const char* known) { return arg == known; }))
            return "unknown option " + arg;
        if (i + 1 >= argc) return "missing value after " + arg;
        // The next word is taken whatever it looks like, even one that begins with dashes, and the
        // ++i keeps the loop from reading it as an option.
        const std::string value = argv[++i];
        if (arg == "--save") {
            o.save = std::filesystem::absolute(value).string(); // the program works elsewhere
        } else if (arg == "--draws") {
            if (!number(value, 1, &o.draws)) return "--draws takes a number of 1 or more";
        } else if (arg == "--seed") {
            if (!number(value, 0, &o.seed)) return "--seed takes a number of 0 or more";
        } else if (arg == "--roster-arts" || arg == "--learnable-arts" ||
                   arg == "--bonus-weights") {
            long pct = 0;
            if (!number(value, 0, &pct)) return arg + " takes a percent";
            (arg == "--roster-arts"      ? o.scales.roster_power
             : arg == "--learnable-arts" ? o.scales.learnable_power
                                         : o.scales.bonus_weights) = s32(pct);
        } else if (arg == "--roster-hp") {
            if (!number(value, 1, 1000, &o.roster_hp))
                return "--roster-hp takes a percent of 1..1000";
        } else if (arg == "--won-over") {
            if (!number(value, 0, 18, &o.won_over)) return "--won-over takes a number of 0..18";
        } else if (arg == "--give") {
            const size_t colon = value.find(':');
            long item = 0, count = 0;
            // The colon test comes first because npos + 1 wraps to 0, which would read the whole
            // text as the count.
            if (colon == std::string::npos || !number(value.substr(0, colon), 0, &item) ||
                !number(value.substr(colon + 1), 1, &count))
                return "--give takes ITEM:COUNT";
            o.gifts.emplace_back(s32(item), s32(count));
        } else if (arg == "--row") {
            const std::vector<long> row = numbers(value);
            // The size is tested before row[0] is read, since numbers() stops at the first bad
            // piece and may return an empty list. Main indexes r[0] to r[7] and relies on this
            // count.
            if (row.size() != 8 || row[0] < 1 || row[0] >= ROSTER_SIZE)
                return "--row takes C:RANK:ATK:DEF:SPD:MP:ART:LVL";
            o.rows.push_back(row);
        } else if (arg == "--art") {
            // The ranges the content's rules give: an index of the table, power 0..120, a poison
            // chance of 0 or 3..10.
            const std::vector<long> v = numbers(value);
            // No lower bounds are needed for the index and the power: numbers() already refuses
            // negatives.
            if (v.size() != 3 || v[0] >= ARTS_COUNT || v[1] > ART_POWER_MAX ||
                (v[2] != 0 && (v[2] < ART_POISON_MIN || v[2] > ART_POISON_MAX)))
                return "--art takes A:POWER:POISON (A 0.." + std::to_string(ARTS_COUNT - 1) +
                       ", POWER 0.." + std::to_string(ART_POWER_MAX) + ", POISON 0 or " +
                       std::to_string(ART_POISON_MIN) + ".." + std::to_string(ART_POISON_MAX) + ")";
            o.arts.push_back({s32(v[0]), s32(v[1]), s32(v[2])});
        } else if (arg == "--set") {
            // Only the form is checked here: "attr0=60" becomes the pair attr0 and 60. Whether the
            // name exists and the value fits is decided by balance_set_value when main applies the
            // pairs in order.
            const size_t eq = value.find('=');
            long v = 0;
            if (eq == std::string::npos || !number(value.substr(eq + 1), 0, &v))
                return "--set takes NAME=VALUE";
            o.sets.emplace_back(value.substr(0, eq), s32(v));
        } else if (arg == "--values") {
            long n = 0;
            if (!number(value, BALANCE_VALUES_MIN, BALANCE_VALUES_MAX, &n))
                return "--values takes a number of " + std::to_string(BALANCE_VALUES_MIN) + ".." +
                       std::to_string(BALANCE_VALUES_MAX);
            o.values = s32(n);
        } else if (arg == "--encounter") {
            long e = 0;
            if (!number(value, 0, ENCOUNTER_COUNT - 1, &e))
                return "--encounter takes an encounter number of 0.." +
                       std::to_string(ENCOUNTER_COUNT - 1);
            // The party flag is left for the loop at the end, because --party may still follow on
            // the command line.
            o.encounters.push_back({.encounter = s32(e), .date = -1});
        } else if (arg == "--calendar-fight") {
            long e = 0;
            const CalendarFight* f = nullptr;
            // A bad number and an encounter without a calendar row both leave f null and share one
            // message.
            if (number(value, 0, ENCOUNTER_COUNT - 1, &e)) f = calendar_fight_of(s32(e));
            if (f == nullptr) return "--calendar-fight takes an encounter of the calendar fights";
            o.encounters.push_back({.encounter = f->encounter,
                                    .date = -1,
                                    .party = f->party,
                                    .companion = f->companion,
                                    .calendar_fight = true});
        } else if (arg == "--date") {
            // For "--encounter 5 --date 40 --encounter 6 --date 90 --encounter 7", encounter 5 is
            // dated 40 and 6 is dated 90; 7 gets 90 after the loop. A later --date never moves a
            // row already dated.
            if (!number(value, 0, BALANCE_DATE_LAST, &last_date))
                return "--date takes a calendar turn of 0.." + std::to_string(BALANCE_DATE_LAST);
            // The encounters named before it that have no date yet.
            for (BalanceEncounterRow& r : o.encounters)
                if (r.date == -1) r.date = s32(last_date);
        } else if (arg == "--policy") {
            if (value == "computer")
                o.who = BalancePlayer::Computer;
            else if (value == "player")
                o.who = BalancePlayer::Policy;
            else
                return "--policy is computer or player";
        } else if (arg == "--ending") {
            if (value == "all") {
                // Endings named earlier are dropped so that they do not appear twice beside the
                // full list.
                o.endings.clear();
                for (const BalanceEndingInfo& e : BALANCE_ENDINGS) o.endings.push_back(e.ending);
            } else if (const auto e = balance_ending_named(value)) {
                o.endings.push_back(*e);
            } else {
                return "no ending named " + value;
            }
        } else {
            return "unknown option " + arg;
        }
    }
    // Encounters after the last --date take it too; --party is for the rows of --encounter.
    for (BalanceEncounterRow& r : o.encounters) {
        // Without any --date the row stays at -1, which main replaces with the calendar turn of
        // the loaded game.
        if (r.date == -1) r.date = s32(last_date);
        // Calendar fights keep the party rule copied from their table row, whatever --party says.
        if (!r.calendar_fight) r.party = o.party;
    }
    // The full list is the default only when no row of another kind was asked for, so "--encounter
    // 5" alone plays just that encounter.
    if (o.endings.empty() && o.encounters.empty() && !o.calendar_fights)
        for (const BalanceEndingInfo& e : BALANCE_ENDINGS) o.endings.push_back(e.ending);
    return "";
}
