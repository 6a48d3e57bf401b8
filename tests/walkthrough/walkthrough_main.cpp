// The walkthrough: the program started as the real one starts (the game registered, then the
// shell) on the headless platform, in an empty game directory with the placeholder archive, and
// played by input alone from the name entry on, following a plan (tests/walkthrough/plan.h).
//
//   morvanta_walkthrough RUN [--archive DIR] [--saves-from DIR [--from DATE]]
//                            [--keep-saves DIR [--checkpoint DATE]...] [--seed N]
//                            [--transcript FILE] [--keep-morning DIR]
//
// RUN names a calendar run of the registry (tests/walkthrough/plan_registry.h: "opening",
// "route1", ...), whose plan it plays and whose checks it makes at the end, or an ending
// (tests/walkthrough/endings.h: "route1-game-over", ...).
// --archive takes the placeholder archive already made in DIR (by `morvanta-arc placeholder DIR`)
// instead of making it here. --keep-saves copies the saved games a passed run leaves (the save
// index and the slots' files) into DIR, made anew, for the runs that go on from them; an ending
// starts with those of its calendar run, copied from the DIR of --saves-from into its game
// directory. --checkpoint DATE also keeps, in DIR/date-DATE, the saved games as the dashboard of
// that date first showed (and what had been said until then); a calendar run with --from DATE
// goes on from such a checkpoint of the --saves-from DIR: the title menu's load page loads the
// turn's autosave, and the plan is walked on from that dashboard. The game directory also holds
// an ending program, END.EXE, so that the hand-over to it shows. The run prints its wall time and
// field frames; a failed run says where it stopped, the last lines of the transcript, the frame
// it stopped on (saved as a PNG in the working directory) and the command that runs it again
// alone. --seed N starts the headless clock at tick N (0 without
// it): the game seeds its random draws with the tick count it reads as its thread starts, so each N
// plays the run with other draws, as a real start at another moment would. --transcript writes
// everything said, offered, chosen and heard in the run into FILE, one entry a line, whether it
// passed or not. --keep-morning writes into DIR (made anew) the game as it stands at the first
// frame of the endings' morning, the morning after the open world's last day, as a save image
// (DIR/QuorSave.100): the balance tool plays an ending's fights from it as the game met them, after
// the days the game really played. Of a run that plays the ending again, the first play's morning
// is kept (a later play's would be chosen by the losses before it).
#include "app/start.h"
#include "data/hub_block.h"
#include "data/schedule.h"
#include "engine/gisk.h"
#include "engine/shell.h"
#include "engine/world_state.h"
#include "game/open_world.h"
#include "game/player.h"
#include "game/save.h"
#include "game/state.h"
#include "platform/harness.h"
#include "platform/platform.h"
#include "scripts/openworld/day_end.h"
#include "tests/support/saved_slot.h"
#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/endings.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/images_missed.h"
#include "tests/walkthrough/plan_registry.h"
#include "tests/walkthrough/player.h"
#include "tests/walkthrough/run_checks.h"
#include "tests/walkthrough/town_a_gifts.h"
#include "tools/arcbuild.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace run_checks;

namespace {

// A seed: a decimal number that fits the tick counter.
bool parse_seed(const char* text, u32* seed) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != 0 || *text == '-' || v > 0xFFFFFFFFull) return false;
    *seed = u32(v);
    return true;
}

// A date of the calendar (a turn): a decimal number from 1 to 999; kept in `date`, or added to
// `dates`.
bool parse_date(const char* text, s32* date) {
    u32 v = 0;
    if (!parse_seed(text, &v) || v < 1 || v > 999) return false;
    *date = s32(v);
    return true;
}
bool parse_date(const char* text, std::set<s32>* dates) {
    s32 date = 0;
    if (!parse_date(text, &date)) return false;
    dates->insert(date);
    return true;
}

// Whether a plan may go on from the dashboard's checkpoint in `dir`: a calendar that starts at the
// name entry; when its first day saves the game on the map (to load it again when chance spoils
// the turns), the checkpoint holds such a game (of turn 0, saved on the map) in that slot.
bool goes_on_from(const Plan& plan, const std::filesystem::path& dir) {
    if (plan.from_saved_game) return false;
    if (std::none_of(plan.first_day.begin(), plan.first_day.end(),
                     [](const FieldStep& s) { return s.walk == Walk::Save; }))
        return true;
    char name[16];
    save_image_name(MAP_SAVE_SLOT, name);
    std::ifstream in(dir / name, std::ios::binary);
    const std::vector<char> image{std::istreambuf_iterator<char>(in), {}};
    return saved_turn(image) == 0 && saved_field_active(image) == 1;
}

void report_failure(const std::string& why, const char* run, const std::string& replay) {
    std::fprintf(stderr, "walkthrough %s FAILED: %s\n", run, why.c_str());
    std::fprintf(stderr, "  date %d, map %d, in the field: %s\n", eyes::date(), eyes::map(),
                 eyes::in_field() ? "yes" : "no");
    std::fprintf(stderr, "  plan: %s\n", walk_plan_step().c_str());
    std::fprintf(stderr, "  the last lines of the transcript:\n");
    for (const std::string& line : eyes::last_lines(30))
        std::fprintf(stderr, "    %s\n", line.c_str());
    std::fprintf(stderr, "  to run it again alone: %s\n", replay.c_str());
}

// Beside each game the walk saved on a map, what the character screen showed as it saved it
// (walkthrough::sheet_values_text), for the loads of that game in this run and the runs after it.
std::string slot_sheet_name(s32 slot) {
    return "sheet-slot-" + std::to_string(slot);
}
constexpr s32 SLOTS_READ = 8; // the slots whose files may have a read beside them

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The reads kept beside the games of directory `dir` saved on a map, by slot.
std::map<s32, walkthrough::SheetValues> slot_sheets(const std::filesystem::path& dir) {
    std::map<s32, walkthrough::SheetValues> sheets;
    for (s32 slot = 0; slot < SLOTS_READ; ++slot)
        if (std::filesystem::exists(dir / slot_sheet_name(slot)))
            sheets[slot] =
                walkthrough::sheet_values_from_text(read_file(dir / slot_sheet_name(slot)));
    return sheets;
}

// Copies the save index and the slots' files of the game directory `from` into `to`, with the
// reads kept beside them; false when one cannot be copied.
bool copy_saves(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code err;
    std::vector<std::string> names = save_file_names();
    for (s32 slot = 0; slot < SLOTS_READ; ++slot) names.push_back(slot_sheet_name(slot));
    for (const std::string& name : names) {
        if (!std::filesystem::exists(from / name)) continue;
        std::filesystem::copy_file(from / name, to / name,
                                   std::filesystem::copy_options::overwrite_existing, err);
        if (err) return false;
    }
    return true;
}

// The same into `to`, emptied first.
bool keep_saves(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code err;
    std::filesystem::remove_all(to, err);
    std::filesystem::create_directories(to, err);
    return !err && copy_saves(from, to);
}

// ---- Checkpoints --------------------------------------------------------------------------------

// A checkpoint: the saved games as the dashboard of a date first showed, kept in DIR/date-N of the
// run's --keep-saves, with what had been said until then (HEARD_FILE: a transcript entry's texts
// a line) and what the character screen showed there (SHEET_FILE), for the runs that go on from
// there.
constexpr const char* HEARD_FILE = "heard";
constexpr const char* SHEET_FILE = "sheet";

std::string checkpoint_name(s32 date) {
    return "date-" + std::to_string(date);
}

// Keeps the saved games of the game directory `dir`, what was said and what the character screen
// showed (`sheet`), in `to` (made anew).
bool keep_checkpoint(const std::filesystem::path& dir, const std::filesystem::path& to,
                     const walkthrough::SheetValues& sheet) {
    if (!keep_saves(dir, to) || !(std::ofstream(to / SHEET_FILE, std::ios::binary)
                                  << walkthrough::sheet_values_text(sheet)))
        return false;
    std::ofstream out(to / HEARD_FILE);
    const auto line = [&out](const auto& texts) {
        bool first = true;
        for (const s32 t : texts) {
            if (t == 0) continue;
            out << (first ? "" : " ") << t;
            first = false;
        }
        out << '\n';
    };
    for (const std::vector<s32>& e : heard_before) line(e);
    for (const TranscriptEntry& e : eyes::heard()) line(e.text);
    return bool(out.flush());
}

// What a checkpoint says was said before it (none for the saved games of an ending's calendar).
std::vector<std::vector<s32>> read_heard(const std::filesystem::path& from) {
    std::vector<std::vector<s32>> heard;
    std::ifstream in(from / HEARD_FILE);
    for (std::string line; std::getline(in, line);) {
        std::vector<s32>& e = heard.emplace_back();
        char* at = line.data();
        for (char* end = at;; at = end) {
            const long v = std::strtol(at, &end, 10);
            if (end == at) break;
            e.push_back(s32(v));
        }
    }
    return heard;
}

// What a checkpoint says the character screen showed at its dashboard (none when it holds no read).
std::optional<walkthrough::SheetValues> read_sheet_file(const std::filesystem::path& from) {
    if (!std::filesystem::exists(from / SHEET_FILE)) return std::nullopt;
    return walkthrough::sheet_values_from_text(read_file(from / SHEET_FILE));
}

// ---- The endings' morning ----------------------------------------------------------------------

// The game's saved records as a save image in `dir` (made anew): slot 1's file, as the character
// screen's save button writes them (`item_master`, the fifth record, twice: the image repeats it
// as its eighth block).
constexpr s32 ITEMS_BLOCK = 4;
bool keep_state_image(const std::filesystem::path& dir) {
    std::error_code err;
    std::filesystem::remove_all(dir, err);
    std::filesystem::create_directories(dir, err);
    char name[16];
    save_image_name(SAVE_SLOT_PLAYER, name);
    std::ofstream out(dir / name, std::ios::binary);
    for (s32 b = 0; b < SAVE_BLOCKS; ++b) {
        const StateBlock& block = state_blocks[b < STATE_BLOCK_COUNT ? b : ITEMS_BLOCK];
        out.write(static_cast<const char*>(block.data), std::streamsize(block.size));
    }
    return !err && bool(out.flush());
}

// The endings' morning: the open world's calendar turn, the day after its last.
bool endings_morning() {
    return hub_block.calendar_turn >= OPEN_WORLD_TURN && world_state.day > LAST_DAY;
}

// The run as the command line gives it.
struct Run {
    const char* name = "";
    const Ending* ending = nullptr;
    // A calendar run's entry in the registry (null for an ending), and the plan played.
    const RunPlan* entry = nullptr;
    const Plan* plan = nullptr;
    std::string archive, saves, saves_from, transcript, replay, morning;
    std::filesystem::path out_dir;
    // The checkpoints the run keeps (dates), and the one it goes on from (0: the name entry).
    std::set<s32> checkpoints;
    s32 from_date = 0;
    // Where the game directory's saved games and checkpoints wait between starts of the program
    // when the player closes it to play a loss again from a dashboard (a retry's `from_turn`).
    std::filesystem::path carried;
};

// What one start of the program hands on to the next, when the plan plays again a loss that ended
// the game: the clock where it stood, the plays each retry has lost, the time and frames so far;
// and when the player closed the program to play a loss again from the dashboard of a turn, that
// turn (0: none), whose autosave the next start loads from the game directory as he left it.
struct Carried {
    u32 clock = 0;
    std::vector<s32> losses;
    double wall = 0;
    u64 field_frames = 0;
    s32 from_turn = 0;
    // The retry (of the run's plan) whose plays ran out and sent the player back to an earlier
    // dashboard: from then on its `then` plan is played (-1: none).
    s32 went_back = -1;
    // The image loads of the starts so far that found no picture in the archive.
    ImageMisses images_missed{};
};

// The carried game directory's parts: the saved games, and the checkpoints kept so far.
constexpr const char* CARRIED_SAVES = "saves";
constexpr const char* CARRIED_CHECKPOINTS = "checkpoints";
// How often each of the plan's meetings had come by the dashboard the player closed the program to
// play again from, one count a line.
constexpr const char* CARRIED_MEETINGS = "meetings-came";

// Copies directory `from` into `to` (made anew); false on a failure.
bool copy_tree(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code err;
    std::filesystem::remove_all(to, err);
    if (err || !std::filesystem::exists(from)) return !err;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, err);
    return !err;
}

// The turns whose dashboards the plan's retries play losses again from.
std::set<s32> retry_turns(const Plan& plan) {
    std::set<s32> turns;
    for (const Retry& r : plan.retries) {
        if (r.from_turn >= 0) turns.insert(r.from_turn);
        if (r.then) turns.insert(r.back_to);
    }
    return turns;
}

// The plan a start plays: the run's, or the one a retry whose plays ran out went back with.
const Plan& plan_played(const Run& a, const Carried& c) {
    return c.went_back < 0 ? *a.plan : a.plan->retries[size_t(c.went_back)].then();
}

// The retry of `plan` whose plays ran out (its plays all lost) and which goes back further with
// another plan; -1 when none.
s32 goes_back(const Plan& plan, const std::vector<s32>& losses) {
    for (size_t i = 0; i < plan.retries.size() && i < losses.size(); ++i)
        if (plan.retries[i].then && losses[i] >= plan.retries[i].tries) return s32(i);
    return -1;
}

// Between the retries of the run's last line ("plays: NAME N | NAME N"), which
// tests/walkthrough_seeds.sh reads: no retry's name holds it (`separator_in_names`).
constexpr const char* PLAYS_SEPARATOR = " | ";

// The first retry name of the plan, or of a plan one of its retries goes back with, that holds
// the separator; null when none does.
const char* separator_in_names(const Plan& plan) {
    for (const Retry& r : plan.retries) {
        if (std::strstr(r.what, PLAYS_SEPARATOR) != nullptr) return r.what;
        if (r.then)
            for (const Retry& further : r.then().retries)
                if (std::strstr(further.what, PLAYS_SEPARATOR) != nullptr) return further.what;
    }
    return nullptr;
}

// The exit code of a start of the program that ended in a loss the plan plays again.
constexpr int PLAY_AGAIN = 3;

// One start of the program, in an empty game directory of its own (with the saved games the
// ending goes on from): the walk until it ends, and its checks. PLAY_AGAIN when the game ended in
// a loss the plan plays again, with `c` brought up to date.
int play(const Run& a, Carried& c) {
    const char* run = a.name;
    const Plan* plan = &plan_played(a, c);
    const Ending* ending = a.ending;
    HarnessConfig config;
    config.budget_ms = 24ull * 60 * 60 * 1000;
    config.budget_presents = 50'000'000;
    config.clock_start = c.clock;
    harness_reset(config);
    HarnessTempDir dir;
    // After the player closed the program to play a loss again: the saved games as he left them,
    // the turn's autosave loaded, and what was said before its dashboard as its checkpoint says.
    const bool reopened = c.from_turn > 0;
    const s32 from_date = reopened ? c.from_turn : a.from_date;
    const std::filesystem::path checkpoints = dir.path() + "/checkpoints";
    // What the checkpoint loaded hands on, read there by the run that kept it.
    std::optional<walkthrough::SheetValues> at_start;
    std::vector<s32> meetings_came;
    if (reopened) {
        std::ifstream counts(a.carried / CARRIED_MEETINGS);
        for (s32 n = 0; counts >> n;) meetings_came.push_back(n);
        const std::filesystem::path kept = a.carried / CARRIED_CHECKPOINTS;
        heard_before = read_heard(kept / checkpoint_name(from_date));
        at_start = read_sheet_file(kept / checkpoint_name(from_date));
        if (!copy_tree(kept, checkpoints) || !copy_saves(a.carried / CARRIED_SAVES, dir.path()) ||
            !goes_on_from(*plan, dir.path())) {
            std::fprintf(stderr,
                         "walkthrough %s: the game directory left at the close could not be "
                         "opened again from turn %d\n",
                         run, from_date);
            return 1;
        }
    }
    if (a.archive.empty())
        arc_build_placeholder(dir.path());
    else
        std::filesystem::create_symlink(a.archive + "/" + GISK_CHAINED_FILE,
                                        dir.path() + "/" + GISK_CHAINED_FILE);

    // The saved games the ending goes on from, and an ending program to hand over to.
    if (!reopened && !a.saves_from.empty() &&
        (!std::filesystem::exists(std::filesystem::path(a.saves_from) / SAVE_INDEX_NAME) ||
         !copy_saves(a.saves_from, dir.path()))) {
        std::fprintf(stderr, "walkthrough %s: the saved games of %s could not be copied\n", run,
                     a.saves_from.c_str());
        return 1;
    }
    if (!reopened && a.from_date > 0) at_start = read_sheet_file(a.saves_from);
    if (from_date > 0 && !at_start) {
        std::fprintf(stderr,
                     "walkthrough %s: the checkpoint of date %d holds no read of the character "
                     "screen to compare the load with\n",
                     run, from_date);
        return 1;
    }
    // The saved games as the ending found them, or as the walk's own last save left them: the
    // game itself writes none on the way to its end.
    std::map<std::string, std::string> saves_before = a.saves_from.empty() && !reopened
                                                          ? std::map<std::string, std::string>{}
                                                          : saved_games(dir.path());
    {
        const std::filesystem::path end_program = dir.path() + "/END.EXE";
        std::ofstream(end_program) << "#!/bin/sh\n";
        std::filesystem::permissions(end_program, std::filesystem::perms::owner_all);
    }

    // The checkpoints wait in the game directory until the run has passed; the dashboards the
    // retries play again from are kept there too, for what was said before them.
    bool checkpoints_kept = true;
    std::set<s32> keep = retry_turns(*plan);
    keep.insert(a.checkpoints.begin(), a.checkpoints.end());
    // The endings' morning is kept from the first play only.
    const bool first_play =
        c.went_back < 0 && !reopened &&
        std::all_of(c.losses.begin(), c.losses.end(), [](s32 n) { return n == 0; });
    bool morning_kept = false;
    const auto t0 = std::chrono::steady_clock::now();
    bool reached_end = false, game_ended = false, again = false;
    s32 closed_for = 0;
    std::string failure;
    try {
        // As the program starts, the player taking his place once the game is installed.
        app_start("", [&] {
            walk_begin(*plan, c.losses, from_date, heard_before, meetings_came);
            walk_handed_on(at_start, slot_sheets(dir.path()));
            walk_when_saved([&](s32 slot, const walkthrough::SheetValues& sheet) {
                saves_before = saved_games(dir.path());
                std::ofstream(std::filesystem::path(dir.path()) / slot_sheet_name(slot),
                              std::ios::binary)
                    << walkthrough::sheet_values_text(sheet);
            });
            walk_checkpoints(keep, [&](s32 date, const walkthrough::SheetValues& sheet) {
                checkpoints_kept &=
                    keep_checkpoint(dir.path(), checkpoints / checkpoint_name(date), sheet);
            });
            if (first_play && !a.morning.empty())
                walk_each_present([&] {
                    if (morning_kept || !endings_morning()) return;
                    morning_kept = true;
                    if (!keep_state_image(a.morning))
                        failure = "the endings' morning could not be kept in " + a.morning;
                });
        });
        game_ended = true;
        again = walk_lost_the_game();
    } catch (const WalkEnd&) {
        reached_end = true;
    } catch (const WalkQuit& q) {
        closed_for = q.from_turn;
        meetings_came = q.meetings_came;
    } catch (const WalkFailure& e) {
        failure = e.what();
    } catch (const HarnessBudgetExceeded& e) {
        failure = std::string("the harness's budget is spent: ") + e.what();
    } catch (const PlatFatal& e) {
        failure = std::string("the game stopped with a fatal error: ") + e.what();
    }
    c.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    walkthrough::images_missed_add(c.images_missed, image_misses);
    walk_finish();
    const WalkRecord& r = walk_record();
    c.field_frames += r.field_frames;
    c.losses = r.losses;
    if (again) {
        c.clock = harness_now();
        return PLAY_AGAIN;
    }
    // A loss played again until the plays ran out: how the protagonist last fell.
    for (size_t i = 0; i < plan->retries.size() && i < c.losses.size(); ++i)
        if (!failure.empty() && c.losses[i] >= plan->retries[i].tries &&
            !FightPlayer::last_fall().empty()) {
            failure += "; " + FightPlayer::last_fall();
            break;
        }
    // Retries that keep losing from one save: back to the dashboard of an earlier date (its
    // checkpoint, kept in this play), played on from there as the retry's other plan says.
    const s32 back = c.went_back < 0 && !failure.empty() ? goes_back(*plan, c.losses) : -1;
    if (back >= 0) {
        const Retry& r = plan->retries[size_t(back)];
        const std::filesystem::path from = checkpoints / checkpoint_name(r.back_to);
        if (r.then().retries.size() != plan->retries.size() || !std::filesystem::exists(from) ||
            !keep_saves(from, a.carried / CARRIED_SAVES) ||
            !copy_tree(checkpoints, a.carried / CARRIED_CHECKPOINTS)) {
            std::fprintf(stderr,
                         "walkthrough %s: %s; the dashboard of turn %d cannot be gone back to\n",
                         run, failure.c_str(), r.back_to);
            return 1;
        }
        std::printf("walkthrough %s: %s; the player goes back to the dashboard of turn %d and "
                    "plays on from there as the calendar \"%s\" says\n",
                    run, failure.c_str(), r.back_to, r.then().name);
        c.went_back = back;
        c.losses.assign(plan->retries.size(), 0);
        std::error_code gone;
        std::filesystem::remove(a.carried / CARRIED_MEETINGS, gone);
        c.from_turn = r.back_to;
        c.clock = harness_now();
        return PLAY_AGAIN;
    }
    if (closed_for > 0) {
        // The game directory as the player left it, for the next start.
        std::ofstream counts(a.carried / CARRIED_MEETINGS);
        for (const s32 n : meetings_came) counts << n << '\n';
        counts.close();
        if (!counts || !keep_saves(dir.path(), a.carried / CARRIED_SAVES) ||
            !copy_tree(checkpoints, a.carried / CARRIED_CHECKPOINTS)) {
            std::fprintf(stderr, "walkthrough %s: the game directory could not be kept in %s\n",
                         run, a.carried.c_str());
            return 1;
        }
        c.from_turn = closed_for;
        c.clock = harness_now();
        return PLAY_AGAIN;
    }

    Outcome o;
    if (failure.empty()) {
        const std::string missing = walk_steps_missing(game_ended);
        o.check(missing.empty(), missing);
        o.check(!first_play || a.morning.empty() || morning_kept,
                "the endings' morning never came (--keep-morning)");
        if (ending)
            check_ending(o, game_ended, *ending, saves_before, saved_games(dir.path()));
        else
            a.entry->ends(o, {reached_end, game_ended, *plan, r.from_date});
        for (const s32 date : a.checkpoints)
            o.check(checkpoints_kept &&
                        std::filesystem::exists(checkpoints / checkpoint_name(date)),
                    "the checkpoint of date " + std::to_string(date) + " was not kept");
        if (!ending && plan->route == 2) check_route2(o);
        if (!ending)
            for (const auto check : a.entry->checks) check(o);
        for (const std::string& f : o.faults) failure += (failure.empty() ? "" : "; ") + f;
    }
    // Every picture the run drew is in the archive, but for those drawn as nothing on purpose; a
    // run that failed otherwise says so too (a missing picture may be what the player missed).
    const std::string images = walkthrough::images_missed_fault(c.images_missed);
    if (!images.empty()) failure += (failure.empty() ? "" : "; ") + images;
    if (!a.transcript.empty()) {
        std::ofstream out(a.transcript);
        for (const std::string& line : eyes::last_lines(SIZE_MAX)) out << line << '\n';
    }
    if (!failure.empty()) {
        const std::string png = (a.out_dir / (std::string("walkthrough_") + run + ".png")).string();
        harness_save_frame(png);
        report_failure(failure, run, a.replay);
        std::fprintf(stderr, "  the frame it stopped on: %s\n", png.c_str());
        return 1;
    }
    bool kept = a.saves.empty() || keep_saves(dir.path(), a.saves);
    for (const s32 date : a.checkpoints) {
        const std::string name = checkpoint_name(date);
        std::error_code err;
        std::filesystem::copy(checkpoints / name, std::filesystem::path(a.saves) / name, err);
        kept &= !err;
    }
    if (!kept) {
        std::fprintf(stderr, "walkthrough %s: the saved games could not be kept in %s\n", run,
                     a.saves.c_str());
        return 1;
    }
    // What was played again: the plays each of the plan's retries took (1: won at once).
    std::string plays;
    for (size_t i = 0; i < plan->retries.size(); ++i)
        plays += std::string(plays.empty() ? "" : PLAYS_SEPARATOR) + plan->retries[i].what + " " +
                 std::to_string(r.losses[i] + 1);
    if (c.went_back >= 0)
        plays += std::string(" (after ") + a.plan->retries[size_t(c.went_back)].what + " " +
                 std::to_string(a.plan->retries[size_t(c.went_back)].tries) + " lost: from turn " +
                 std::to_string(a.plan->retries[size_t(c.went_back)].back_to) + " as \"" +
                 plan->name + "\")";
    std::printf("walkthrough %s: passed in %.1f s wall, %llu field frames, %llu frames presented, "
                "%d answers from the book; plays: %s\n",
                run, c.wall, static_cast<unsigned long long>(c.field_frames),
                static_cast<unsigned long long>(r.presents), r.book_answers,
                plays.empty() ? "none played again" : plays.c_str());
    return 0;
}

// What a start hands on to the next through the pipe, field by field, in one order for both ends:
// `io` writes or reads one field's bytes and says whether all of them went.
template <class Io> bool carried_fields(Carried& c, Io io) {
    return io(&c.clock, sizeof c.clock) && io(&c.from_turn, sizeof c.from_turn) &&
           io(&c.wall, sizeof c.wall) && io(&c.field_frames, sizeof c.field_frames) &&
           io(&c.went_back, sizeof c.went_back) && io(&c.images_missed, sizeof c.images_missed) &&
           io(c.losses.data(), c.losses.size() * sizeof(s32));
}

// Each start of the program runs in a process of its own, as a new start of the program does:
// its child plays, and hands what goes on to the next start back through a pipe.
int play_in_a_process(const Run& a, Carried& c) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return 1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        close(pipe_ends[0]);
        const int status = play(a, c);
        if (status == PLAY_AGAIN) {
            const bool sent = carried_fields(c, [&](void* field, size_t size) {
                return write(pipe_ends[1], field, size) == ssize_t(size);
            });
            std::fflush(nullptr);
            _exit(sent ? PLAY_AGAIN : 1);
        }
        std::fflush(nullptr);
        _exit(status);
    }
    close(pipe_ends[1]);
    Carried next = c;
    const bool got = carried_fields(next, [&](void* field, size_t size) {
        return read(pipe_ends[0], field, size) == ssize_t(size);
    });
    close(pipe_ends[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
    if (WEXITSTATUS(status) == PLAY_AGAIN && !got) return 1;
    c = next;
    return WEXITSTATUS(status);
}

// The usage, on `to`.
void print_usage(std::FILE* to, const char* program) {
    std::string runs;
    for (const RunPlan& r : plan_registry()) {
        if (!runs.empty()) runs += '|';
        runs += r.name;
    }
    std::fprintf(to,
                 "usage: %s %s [--archive DIR] [--keep-saves DIR [--checkpoint DATE]...] "
                 "[--saves-from DIR --from DATE] [--seed N] [--transcript FILE]\n"
                 "       %s ENDING --saves-from DIR [--archive DIR] [--keep-saves DIR] "
                 "[--seed N] [--transcript FILE] [--keep-morning DIR]\n",
                 program, runs.c_str(), program);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_usage(stdout, argv[0]);
            return 0;
        }
    }
    Run a;
    a.name = argc >= 2 ? argv[1] : "";
    a.ending = ending_named(a.name);
    a.entry = a.ending ? nullptr : run_named(a.name);
    a.plan = a.ending ? &a.ending->plan : a.entry ? &a.entry->plan() : nullptr;
    if (a.entry && std::strcmp(a.plan->name, a.name) != 0) {
        std::fprintf(stderr, "walkthrough %s: the registry gives it the plan \"%s\"\n", a.name,
                     a.plan->name);
        return 2;
    }
    if (const char* name = a.plan ? separator_in_names(*a.plan) : nullptr) {
        std::fprintf(stderr,
                     "walkthrough %s: the retry \"%s\" holds \"%s\", which parts the plays\n",
                     a.name, name, PLAYS_SEPARATOR);
        return 2;
    }
    u32 seed = 0;
    // What is wrong with the command line, said before the usage.
    std::string wrong;
    if (argc < 2)
        wrong = "no run named";
    else if (a.plan == nullptr)
        wrong = std::string("no run or ending is called '") + a.name + "'";
    for (int i = 2; wrong.empty() && i < argc; i += 2) {
        const std::string flag = argv[i];
        std::string* path = flag == "--archive"        ? &a.archive
                            : flag == "--keep-saves"   ? &a.saves
                            : flag == "--saves-from"   ? &a.saves_from
                            : flag == "--transcript"   ? &a.transcript
                            : flag == "--keep-morning" ? &a.morning
                                                       : nullptr;
        const bool number = flag == "--seed" || flag == "--checkpoint" || flag == "--from";
        if (path == nullptr && !number)
            wrong = "unknown option '" + flag + "'";
        else if (i + 1 >= argc || *argv[i + 1] == 0)
            wrong = "missing value after " + flag;
        else if (path != nullptr)
            *path = argv[i + 1];
        else if (flag == "--seed"         ? !parse_seed(argv[i + 1], &seed)
                 : flag == "--checkpoint" ? !parse_date(argv[i + 1], &a.checkpoints)
                                          : !parse_date(argv[i + 1], &a.from_date))
            wrong = flag + " takes " + (flag == "--seed" ? "a tick count" : "a date of 1 to 999") +
                    ", not '" + argv[i + 1] + "'";
    }
    // An ending goes on from its calendar's saved games, a calendar run from a checkpoint.
    if (wrong.empty() && (a.ending != nullptr || a.from_date > 0) == a.saves_from.empty())
        wrong = a.ending ? "an ending goes on from its calendar's saved games (--saves-from DIR)"
                         : "--from DATE and --saves-from DIR go together";
    if (wrong.empty() && !a.checkpoints.empty() && a.saves.empty())
        wrong = "--checkpoint keeps its games in --keep-saves DIR";
    if (!wrong.empty()) {
        std::fprintf(stderr, "morvanta_walkthrough: %s\n", wrong.c_str());
        print_usage(stderr, argv[0]);
        return 2;
    }
    // MORVANTA_CHECK_ARGS set only checks the command line, as every program of ours does.
    if (const char* check = std::getenv("MORVANTA_CHECK_ARGS"); check && *check) return 0;
    for (std::string* path : {&a.saves, &a.transcript, &a.saves_from, &a.archive, &a.morning})
        if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    a.out_dir = std::filesystem::current_path();
    a.replay = std::filesystem::absolute(argv[0]).string() + " " + a.name;
    if (!a.archive.empty()) a.replay += " --archive " + a.archive;
    if (!a.saves_from.empty()) a.replay += " --saves-from " + a.saves_from;
    if (a.from_date > 0) {
        a.replay += " --from " + std::to_string(a.from_date);
        // The checkpoint of that date, and what was said before it.
        a.saves_from += "/" + checkpoint_name(a.from_date);
        heard_before = read_heard(a.saves_from);
        if (!goes_on_from(*a.plan, a.saves_from)) {
            std::fprintf(stderr,
                         "walkthrough %s: the plan cannot go on from %s (it goes on from a game "
                         "saved on a map, or its first day saves one that the checkpoint does "
                         "not hold)\n",
                         a.name, a.saves_from.c_str());
            return 2;
        }
    }
    if (seed != 0) a.replay += " --seed " + std::to_string(seed);

    std::printf("walkthrough %s, seed %u\n", a.name, seed);
    Carried c;
    c.clock = seed;
    c.losses.assign(a.plan->retries.size(), 0);
    std::error_code err;
    if (!retry_turns(*a.plan).empty()) {
        // Its own directory beside the game directories, removed at the end.
        char made[] = "/tmp/walkthrough-carried-XXXXXX";
        if (mkdtemp(made) == nullptr) {
            std::fprintf(stderr, "walkthrough %s: no directory to carry the game in\n", a.name);
            return 1;
        }
        a.carried = made;
    }
    for (;;) {
        const int status = play_in_a_process(a, c);
        if (status != PLAY_AGAIN) {
            if (!a.carried.empty()) std::filesystem::remove_all(a.carried, err);
            return status;
        }
        if (c.from_turn > 0)
            std::printf("walkthrough %s: the program closed; it starts anew and loads the "
                        "autosave of turn %d\n",
                        a.name, c.from_turn);
        else
            std::printf("walkthrough %s: the game is over; the program starts anew\n", a.name);
    }
}
