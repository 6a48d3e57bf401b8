// Every step of a save failing: each system call of the save path (open, write, ftruncate, the
// flushes, close, link, the name swap, each rename, unlink, and the looks and reads) fails at each
// of the calls that a clean save makes of it, once and for good, on a file system that swaps names
// and on one that answers the swap with EINVAL; then every two calls: two of one save, or one of
// the save and one of the next start or of the slot's next save. After each case, the next start
// (the start-up's correction, every call working again) and a load of each listed slot give the
// game that its entry names, byte for byte; a failed save leaves the slot's entry naming the game
// saved last before it, the other slot's game stands, and the slot saves again.
#include "game/game_run.h"
#include "game/save.h"

#include "data/schedule.h"
#include "engine/world_state.h"
#include "game/game_start.h"
#include "game/player.h"
#include "platform/harness.h"
#include "tests/game/save_test_files.h"
#include "tests/support/dialog_driver.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>

namespace {

using namespace save_files_test;

enum Step : s32 {
    OPEN,
    WRITE,
    TRUNCATE,
    SYNC,
    SYNC_DIRECTORY,
    CLOSE,
    LINK,
    SWAP,
    RENAME,
    UNLINK,
    STAT,
    READ,
    STEPS
};
const char* const STEP_NAMES[STEPS] = {"open",    "pwritev", "ftruncate", "fdatasync",
                                       "fsync .", "close",   "link",      "renameat2",
                                       "rename",  "unlink",  "fstatat",   "pread"};

// Where a fault strikes: the save of slot 2 that is to fail, a start of the program after it (its
// correction of the index and its read), the slot's next save in the same run, or a load of the
// slot in the same run. The checks that follow every case run in AFTER, where nothing fails.
enum Phase : s32 { THE_SAVE, A_START, THE_NEXT_SAVE, A_LOAD, AFTER, PHASES };
const char* const PHASE_NAMES[PHASES] = {"the save", "the next start", "the next save", "a load",
                                         "after"};

// One call failing with `error`: call number `call` of `step` (counted from 1 within its phase),
// or every call from it on.
struct Fault {
    Phase phase;
    Step step;
    s32 call;
    bool for_good;
    int error = EIO;
    bool operator<(const Fault& o) const {
        return std::tie(phase, step, call, for_good, error) <
               std::tie(o.phase, o.step, o.call, o.for_good, o.error);
    }
};

std::ostream& operator<<(std::ostream& out, const Fault& f) {
    out << PHASE_NAMES[f.phase] << ": " << STEP_NAMES[f.step] << " call " << f.call
        << (f.for_good ? " failing for good" : " failing once");
    if (f.error != EIO) out << " (" << std::strerror(f.error) << ")";
    return out;
}

using Counts = std::array<std::array<s32, STEPS>, PHASES>;

struct Faults {
    Phase phase = AFTER;
    Counts calls = {};
    std::vector<Fault> failing;
    bool cannot_swap = false; // every swap answers EINVAL, as some file systems do
    // The calls that the failing save made after its first failure, in order.
    bool failed_yet = false;
    std::vector<std::pair<Step, s32>> after_failure;
    // A file that cannot be opened for reading (EACCES), in every phase, as one whose permissions
    // shut its user out: looks at its name and writes of other files go on.
    std::string unreadable;
};
Faults faults;

// Counts a call of `step`; the error it is to fail with, or 0.
int fails(Step step) {
    const s32 call = ++faults.calls[faults.phase][step];
    if (faults.phase == THE_SAVE && faults.failed_yet) faults.after_failure.push_back({step, call});
    for (const Fault& f : faults.failing)
        if (f.phase == faults.phase && f.step == step &&
            (f.for_good ? call >= f.call : call == f.call)) {
            faults.failed_yet = faults.failed_yet || faults.phase == THE_SAVE;
            return f.error;
        }
    return 0;
}

template <typename R> R failed(int error) {
    errno = error;
    return R(-1);
}

int faulty_open(const char* name, int flags, mode_t mode) {
    if (const int e = fails(OPEN)) return failed<int>(e);
    if (name == faults.unreadable && (flags & O_ACCMODE) == O_RDONLY) return failed<int>(EACCES);
    return SAVE_SYSTEM_CALLS.open(name, flags, mode);
}
ssize_t faulty_write(int fd, const iovec* pieces, int count, off_t offset) {
    if (const int e = fails(WRITE)) return failed<ssize_t>(e);
    return SAVE_SYSTEM_CALLS.write(fd, pieces, count, offset);
}
int faulty_truncate(int fd, off_t size) {
    if (const int e = fails(TRUNCATE)) return failed<int>(e);
    return SAVE_SYSTEM_CALLS.truncate(fd, size);
}
// The flushes answer without flushing: no case here outlives the process, and the disk's own
// flushes would make the table slow.
int faulty_sync(int) {
    if (const int e = fails(SYNC)) return failed<int>(e);
    return 0;
}
int faulty_sync_directory(int) {
    if (const int e = fails(SYNC_DIRECTORY)) return failed<int>(e);
    return 0;
}
int faulty_close(int fd) {
    // A close that reports an error has still let the descriptor go.
    const int result = SAVE_SYSTEM_CALLS.close(fd);
    if (const int e = fails(CLOSE)) return failed<int>(e);
    return result;
}
int faulty_link(const char* from, const char* to) {
    if (const int e = fails(LINK)) return failed<int>(e);
    return SAVE_SYSTEM_CALLS.link(from, to);
}
int faulty_swap(const char* a, const char* b) {
    if (faults.cannot_swap) {
        ++faults.calls[faults.phase][SWAP];
        errno = EINVAL;
        return -1;
    }
    if (const int e = fails(SWAP)) return failed<int>(e);
    return SAVE_SYSTEM_CALLS.swap(a, b);
}
int faulty_rename(const char* from, const char* to) {
    if (const int e = fails(RENAME)) return failed<int>(e);
    return SAVE_SYSTEM_CALLS.rename(from, to);
}
int faulty_unlink(const char* name) {
    if (const int e = fails(UNLINK)) return failed<int>(e);
    return SAVE_SYSTEM_CALLS.unlink(name);
}
int faulty_stat(int dir, const char* name, struct stat* out, int flags) {
    if (const int e = fails(STAT)) return failed<int>(e);
    return SAVE_SYSTEM_CALLS.stat(dir, name, out, flags);
}
ssize_t faulty_read(int fd, void* out, size_t size, off_t offset) {
    if (const int e = fails(READ)) return failed<ssize_t>(e);
    return SAVE_SYSTEM_CALLS.read(fd, out, size, offset);
}
constexpr SaveCallTable FAULTY_CALLS = {
    faulty_open, faulty_write, faulty_truncate, faulty_sync,   faulty_sync_directory, faulty_close,
    faulty_link, faulty_swap,  faulty_rename,   faulty_unlink, faulty_stat,           faulty_read};

// The calls that look at a name or read a file (a save also opens its files to write them).
bool looks_or_reads(Step step) {
    return step == STAT || step == OPEN || step == READ;
}

std::string key(const SaveSlotHeader& h) {
    return std::string(reinterpret_cast<const char*>(&h), sizeof(h));
}

std::vector<std::string> lines_of(const std::string& said) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < said.size();) {
        const size_t end = std::min(said.find('\n', at), said.size());
        lines.push_back(said.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Whether `line` gives one of `errors` as its reason.
bool names_one_of(const std::string& line, const std::vector<int>& errors) {
    return std::any_of(errors.begin(), errors.end(),
                       [&line](int e) { return line.find(std::strerror(e)) != std::string::npos; });
}

// What `refused` refused saves said on stderr: one line each, naming a file of the save and the
// reason of its first failure, one of the `errors` that the failing calls gave.
void says_why_once_each(const std::string& said, s32 refused,
                        const std::vector<int>& errors = {EIO}) {
    const std::vector<std::string> lines = lines_of(said);
    ASSERT_EQ(s32(lines.size()), refused) << said;
    for (const std::string& line : lines) {
        EXPECT_TRUE(names_one_of(line, errors)) << line;
        EXPECT_TRUE(line.find("QuorSave.") != std::string::npos ||
                    line.find(SAVE_INDEX_NAME) != std::string::npos)
            << line;
    }
}

// What the directory holds before the failing save of slot 2: slot 0 saved once (the game of
// another slot), slot 2 saved `saves_before` times; with `older_copy`, a copy of slot 2's first
// game under the image's second name (a player's backup, or what a save that went through left
// there).
struct Scenario {
    const char* what;
    s32 saves_before;
    bool older_copy;
};

// Which phases a case runs besides the save that fails: the next start, the next save.
struct Then {
    bool start = false;
    bool next_save = false;
    bool outcome = false; // what the save left is kept (SaveStepsTest::outcome)
};

class SaveStepsTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        start = records();
        faulty.emplace(FAULTY_CALLS);
    }
    void TearDown() override {
        faulty.reset();
        faults = Faults{};
        SaveTest::TearDown();
    }

    // Every call of the save goes through the faulty calls while the test runs.
    std::optional<FakeSaveCalls> faulty;

    // The games saved so far, by the header their save gave the slot.
    std::map<std::string, const Bytes*> games;
    Bytes start;
    // The records of the saves of the running case (buffers kept from case to case).
    std::array<Bytes, 2> states;
    // The directory and the games after each scenario's saves, made once.
    struct Made {
        Files files;
        SaveSlotHeader index[SAVE_SLOTS];
        std::map<std::string, Bytes> games;
    };
    std::map<std::pair<std::string, bool>, Made> made;

    void save_and_remember(s32 slot, Made& m) {
        ASSERT_EQ(save_game(slot), 1);
        const std::string k = key(game_run.save_index[slot]);
        m.games[k] = records();
        games[k] = &m.games[k];
    }

    void set_up(const Scenario& sc, bool cannot_swap) {
        faults = Faults{};
        faults.cannot_swap = cannot_swap;
        put_records(start);
        const auto was = made.find({sc.what, cannot_swap});
        if (was != made.end()) {
            put_save_files(was->second.files);
            std::memcpy(game_run.save_index, was->second.index, sizeof(game_run.save_index));
            games.clear();
            for (const auto& [k, game] : was->second.games) games[k] = &game;
            return;
        }
        put_save_files({});
        std::memset(game_run.save_index, 0, sizeof(game_run.save_index));
        games.clear();
        Made& m = made[{sc.what, cannot_swap}];
        world_state.day = 3;
        save_and_remember(0, m);
        for (s32 i = 0; i < sc.saves_before; ++i) {
            world_state.day = u8(7 + i);
            player_record.money = 100 + i;
            save_and_remember(2, m);
            if (i == 0 && sc.older_copy) {
                std::filesystem::copy_file(image_name(2), image_name(2) + SAVE_KEEP_SUFFIX);
            }
        }
        m.files = save_files();
        std::memcpy(m.index, game_run.save_index, sizeof(game_run.save_index));
        put_records(start);
    }

    // Checks the slot's entry against the game it names: loaded, byte for byte.
    void loads_its_game(s32 slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        const auto game = games.find(key(game_run.save_index[slot]));
        ASSERT_TRUE(game != games.end()) << "the entry names no game saved";
        ASSERT_EQ(load_game(slot), 1);
        EXPECT_TRUE(records_are(*game->second)) << "the game loaded is not the one saved";
    }

    // The program started again: the correction of the index at start-up, then its read (1 when
    // the index was read).
    s32 next_start() {
        put_records(start);
        save_index_clear();
        save_index_recover();
        return save_index_read();
    }

    // What the last case's save left (asked for by `Then::outcome`): the files and the index in
    // memory, as one hash.
    size_t outcome = 0;
    // The calls that the last case's save made after its first failure.
    std::vector<std::pair<Step, s32>> later_calls;
    // What the last case's save said first on stderr (empty when it went through).
    std::string said_first;
    static size_t what_the_save_left() {
        size_t h =
            std::hash<std::string>{}(key(game_run.save_index[0]) + key(game_run.save_index[2]));
        for (const auto& [name, bytes] : save_files()) {
            const std::string_view content(reinterpret_cast<const char*>(bytes.data()),
                                           bytes.size());
            h = h * 31 + std::hash<std::string>{}(name);
            h = h * 31 + std::hash<std::string_view>{}(content);
        }
        return h;
    }

    // Four games saved, one a slot, as a start finds them: the files, and the list they make.
    struct FourGames {
        Files files;
        SaveSlotHeader listed[SAVE_SLOTS];
    };
    std::map<std::string, Bytes> kept;
    // A game saved in `slot` from the start's records on `day`, kept for loads_its_game.
    void save_kept(s32 slot, u8 day) {
        put_records(start);
        world_state.day = day;
        player_record.money = 500 + slot;
        ASSERT_EQ(save_game(slot), 1);
        const std::string k = key(game_run.save_index[slot]);
        kept[k] = records();
        games[k] = &kept[k];
    }
    FourGames four_games() {
        put_save_files({});
        save_index_clear();
        games.clear();
        for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) save_kept(slot, u8(5 + 5 * slot));
        FourGames four{save_files(), {}};
        std::memcpy(four.listed, game_run.save_index, sizeof(four.listed));
        return four;
    }
    // The index file's entries (all unused when it is not 96 bytes).
    static std::array<SaveSlotHeader, SAVE_SLOTS> index_on_disk() {
        std::array<SaveSlotHeader, SAVE_SLOTS> out{};
        const Bytes bytes = read_file(SAVE_INDEX_NAME);
        if (bytes.size() == sizeof(out)) std::memcpy(out.data(), bytes.data(), sizeof(out));
        return out;
    }

    // Runs one case; returns the calls made in each phase.
    Counts run_case(const Scenario& sc, bool cannot_swap, const std::vector<Fault>& failing,
                    Then then = {}) {
        set_up(sc, cannot_swap);
        faults.failing = failing;
        for (const Fault& f : failing) {
            then.start = then.start || f.phase == A_START;
            then.next_save = then.next_save || f.phase == THE_NEXT_SAVE;
        }
        // The header that slot 2's entry must hold: the last save's that went through.
        SaveSlotHeader named = game_run.save_index[2];
        const SaveSlotHeader other = game_run.save_index[0];

        // A save of slot 2 in `phase`, tried again once when a failure lasts.
        const auto save_in = [&](Phase phase, u8 day, s32 money) {
            faults.phase = phase;
            world_state.day = day;
            player_record.money = money;
            player_record.area = 9;
            Bytes* const state = &states[phase == THE_SAVE ? 0 : 1];
            records_into(*state);
            testing::internal::CaptureStderr();
            s32 saved = save_game(2);
            s32 refused = saved == 0;
            bool for_good = false;
            std::vector<int> errors;
            for (const Fault& f : failing) {
                for_good = for_good || (f.phase == phase && f.for_good);
                if (f.phase == phase) errors.push_back(f.error);
            }
            if (for_good && saved == 0) { // the player tries again
                saved = save_game(2);
                refused += saved == 0;
            }
            const std::string said = testing::internal::GetCapturedStderr();
            says_why_once_each(said, refused, errors);
            if (phase == THE_SAVE) said_first = refused > 0 ? lines_of(said).front() : "";
            EXPECT_TRUE(records_are(*state)) << "the save changed the game in memory";
            // Where the previous game is gone, a failed save's entry in memory names its own.
            if (saved == 1 || key(game_run.save_index[2]) != key(named))
                games[key(game_run.save_index[2])] = state;
            if (saved == 1) named = game_run.save_index[2];
        };
        save_in(THE_SAVE, 19, 99);
        later_calls = faults.after_failure;
        if (then.outcome) outcome = what_the_save_left();
        if (then.start) {
            faults.phase = A_START;
            // A start whose look or read of the index fails lists nothing: it was not read.
            bool reads_fail = false;
            for (const Fault& f : failing)
                reads_fail = reads_fail || (f.phase == A_START && looks_or_reads(f.step));
            if (next_start() == 1) {
                EXPECT_EQ(key(game_run.save_index[2]), key(named))
                    << "the start lists another game";
            } else {
                EXPECT_TRUE(reads_fail) << "the start lists nothing";
            }
        }
        if (then.next_save) save_in(THE_NEXT_SAVE, 21, 77);

        // The next start, every call working again.
        faults.phase = AFTER;
        const Counts counts = faults.calls;
        EXPECT_EQ(next_start(), 1);
        EXPECT_EQ(key(game_run.save_index[0]), key(other)) << "the other slot's entry";
        if (named.used == 1)
            EXPECT_EQ(key(game_run.save_index[2]), key(named)) << "the game saved last is lost";
        else
            EXPECT_NE(game_run.save_index[2].used, 1) << "a failed first save is listed";
        loads_its_game(0);
        if (game_run.save_index[2].used == 1) loads_its_game(2);

        // The slot saves again, and what it saves is what loads.
        world_state.day = 20;
        EXPECT_EQ(save_game(2), 1);
        EXPECT_TRUE(file_is_image_of_memory(image_name(2)));
        EXPECT_TRUE(read_file(SAVE_INDEX_NAME) == index_of_memory());
        return counts;
    }

    // Every single fault of `phase` among the calls `counts` made there: each call failing once,
    // and failing from it on.
    static std::vector<Fault> faults_among(Phase phase, const std::array<s32, STEPS>& counts,
                                           bool cannot_swap) {
        std::vector<Fault> out;
        for (s32 step = 0; step < STEPS; ++step) {
            if (step == SWAP && cannot_swap) continue; // it never works there
            for (s32 call = 1; call <= counts[size_t(step)]; ++call)
                for (const bool for_good : {false, true})
                    out.push_back({phase, Step(step), call, for_good});
        }
        return out;
    }
};

const Scenario SCENARIOS[] = {
    {"slot 2 saved twice before", 2, false},
    {"slot 2's first save", 0, false},
    {"slot 2 saved twice before, its first game copied to its second name", 2, true},
};

// Each call of the save failing once, and from it on.
TEST_F(SaveStepsTest, EveryCallOfTheSaveFailingOnceOrForGoodLosesNoGame) {
    for (const bool cannot_swap : {false, true}) {
        for (const Scenario& sc : SCENARIOS) {
            const Counts clean = run_case(sc, cannot_swap, {});
            ASSERT_GT(clean[THE_SAVE][cannot_swap ? LINK : SWAP], 0);
            for (const Fault& f : faults_among(THE_SAVE, clean[THE_SAVE], cannot_swap)) {
                SCOPED_TRACE(testing::Message()
                             << (cannot_swap ? "no swap, " : "") << sc.what << "; " << f);
                run_case(sc, cannot_swap, {f});
            }
        }
    }
}

// Two calls failing: any two calls of the save (each once or from it on), and a failure in the
// save followed by one in the next start or in the slot's next save. (A failure after the save is
// tried once for each set of files and index that the save's failures leave.)
TEST_F(SaveStepsTest, EveryTwoCallsFailingLoseNoGame) {
    for (const bool cannot_swap : {false, true}) {
        // (A copy at the second name changes nothing that one failure does not show.)
        for (const Scenario& sc : {SCENARIOS[0], SCENARIOS[1]}) {
            const Counts clean = run_case(sc, cannot_swap, {});
            std::set<std::vector<Fault>> done;
            std::set<size_t> outcomes;
            const auto run_pair = [&](const Fault& first, const Fault& second) {
                std::vector<Fault> pair = {first, second};
                std::sort(pair.begin(), pair.end());
                if (!done.insert(pair).second) return false;
                SCOPED_TRACE(testing::Message() << (cannot_swap ? "no swap, " : "") << sc.what
                                                << "; " << first << "; " << second);
                run_case(sc, cannot_swap, pair);
                return true;
            };
            for (const Fault& first : faults_among(THE_SAVE, clean[THE_SAVE], cannot_swap)) {
                SCOPED_TRACE(testing::Message()
                             << (cannot_swap ? "no swap, " : "") << sc.what << "; " << first);
                const Counts with_start =
                    run_case(sc, cannot_swap, {first}, {.start = true, .outcome = true});
                // In the same save: each call made after the first failure (one before it would
                // be the first, and is tried as such), failing with another error. Where the
                // first failure alone was the one said (its error, the only EIO), the later one
                // changes nothing of what is said.
                const std::vector<std::pair<Step, s32>> later = later_calls;
                const std::string alone = said_first;
                const bool said_the_first =
                    !first.for_good && alone.find(std::strerror(EIO)) != std::string::npos;
                for (const auto& [step, call] : later) {
                    if (step == first.step && first.for_good) continue; // failing already
                    for (const bool for_good : {false, true}) {
                        if (run_pair(first, {THE_SAVE, step, call, for_good, ENOSPC}) &&
                            said_the_first) {
                            EXPECT_EQ(said_first, alone)
                                << "then " << STEP_NAMES[step] << " call " << call << " (ENOSPC)";
                        }
                    }
                }
                // In the next start and in the next save, once for each outcome of the save.
                if (!outcomes.insert(outcome).second) continue;
                for (const Fault& second : faults_among(A_START, with_start[A_START], cannot_swap))
                    run_pair(first, second);
                const Counts with_next = run_case(sc, cannot_swap, {first}, {.next_save = true});
                for (const Fault& second :
                     faults_among(THE_NEXT_SAVE, with_next[THE_NEXT_SAVE], cannot_swap))
                    run_pair(first, second);
            }
        }
    }
    // What a save that went through left at the image's second name (the swap failing at its
    // first call and the rename of the second name to the temporary name failing) is not the
    // game before the next save, whose index then cannot follow its image.
    for (const Scenario& sc : SCENARIOS) {
        SCOPED_TRACE(testing::Message() << sc.what << ": a second name left by the save, "
                                        << "then the next save's index failing once");
        run_case(sc, false,
                 {{THE_SAVE, SWAP, 1, false},
                  {THE_SAVE, RENAME, 2, false},
                  {THE_NEXT_SAVE, RENAME, 1, false}});
    }
}

// Three ways the files wait for a start to bring them to agree, each found by a start whose
// looks, opens and reads fail one at a time, once and from it on:
// - a save whose index could not follow and whose previous image could not be put back either
//   (the swap back and every rename failing): the previous game waits under the image's temporary
//   name, still named by the slot's entry (and a load of the slot and its next save in the same
//   run, alone and with their renames failing, face the same failures);
// - a save cut off between its image and its index: the new image in place, the previous one under
//   the temporary name, and the index that names the new one pending under its own;
// - an index deleted: rebuilt from the images.
// A name that could not be looked at or read is never taken for a missing file: the index file is
// as it was or as a clean start makes it, the slot's game is not given up for another (the
// previous game stays whole, where it waits or back in place; the cut-off save's image stays in
// place), a start that lists the slot lists that game, a load gives it (from where it waits, when
// it cannot be put back) or nothing, a save goes through or leaves it; and the next clean start
// lists it, and a load gives it.
TEST_F(SaveStepsTest, AFailedReadIsNeverTakenForAMissingFile) {
    set_up(SCENARIOS[0], false);
    const Files settled = save_files();
    SaveSlotHeader run_index[SAVE_SLOTS];
    std::memcpy(run_index, game_run.save_index, sizeof(run_index));
    const SaveSlotHeader before = game_run.save_index[2];
    const Bytes previous = read_file(image_name(2));
    const std::string temp = image_name(2) + SAVE_TEMP_SUFFIX;
    world_state.day = 19;
    player_record.money = 99;
    const Bytes playing = records(); // saved at day 19, or not
    const Bytes playing_image = image_of_memory();

    struct State {
        const char* what;
        Files files;
        SaveSlotHeader want; // what slot 2's entry is to name
        std::function<bool()> intact;
        std::vector<std::pair<Phase, std::vector<Fault>>> phases;
        Bytes agreed_index = {}; // the index file after a clean start
    };
    std::vector<State> unsettled;
    {
        put_save_files(settled);
        put_records(playing);
        faults = Faults{};
        faults.phase = THE_SAVE;
        faults.failing = {{THE_SAVE, RENAME, 1, true}, {THE_SAVE, SWAP, 2, true}};
        testing::internal::CaptureStderr();
        ASSERT_EQ(save_game(2), 0);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(read_file(temp) == previous) << "the previous game does not wait";
        ASSERT_TRUE(read_file(image_name(2)) == playing_image) << "the failed save's image";
        ASSERT_EQ(key(game_run.save_index[2]), key(before));
        const std::vector<Fault> none;
        unsettled.push_back(
            {"the previous game waiting",
             save_files(),
             before,
             [&] { return read_file(temp) == previous || read_file(image_name(2)) == previous; },
             {{A_START, none},
              {A_LOAD, none},
              {A_LOAD, {{A_LOAD, RENAME, 1, true}}},
              {THE_NEXT_SAVE, none},
              {THE_NEXT_SAVE, {{THE_NEXT_SAVE, RENAME, 1, true}}}}});
    }
    {
        put_save_files(settled);
        std::memcpy(game_run.save_index, run_index, sizeof(run_index));
        faults = Faults{};
        ASSERT_EQ(save_game(2), 1);
        const SaveSlotHeader saved = game_run.save_index[2];
        games[key(saved)] = &playing;
        write_file(std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX, read_file(SAVE_INDEX_NAME));
        write_file(SAVE_INDEX_NAME, settled.at(SAVE_INDEX_NAME));
        ASSERT_TRUE(read_file(temp) == previous);
        unsettled.push_back({"a save cut off between its image and its index",
                             save_files(),
                             saved,
                             [&] { return read_file(image_name(2)) == playing_image; },
                             {{A_START, {}}}});
    }
    {
        Files files = settled;
        files.erase(SAVE_INDEX_NAME);
        unsettled.push_back({"the index deleted",
                             files,
                             before,
                             [&] { return read_file(image_name(2)) == previous; },
                             {{A_START, {}}}});
    }

    s32 loaded = 0;
    // Runs `phase` from the state `st`; the calls that it made.
    const auto run = [&](const State& st, Phase phase, const std::vector<Fault>& failing) {
        put_save_files(st.files);
        std::memcpy(game_run.save_index, run_index, sizeof(run_index));
        put_records(playing);
        faults = Faults{};
        faults.failing = failing;
        faults.phase = phase;
        SaveSlotHeader want = st.want;
        bool saved = false;
        if (phase == A_START) {
            if (next_start() == 1) {
                EXPECT_EQ(key(game_run.save_index[2]), key(want)) << "the start lists another";
            }
        } else if (phase == A_LOAD) {
            loaded = load_game(2);
            if (loaded == 1) {
                EXPECT_TRUE(records_are(*games.at(key(want)))) << "another game loaded";
            } else {
                EXPECT_TRUE(records_are(playing)) << "a load that failed changed the game";
            }
        } else {
            world_state.day = 21;
            records_into(states[1]);
            testing::internal::CaptureStderr();
            saved = save_game(2) == 1;
            says_why_once_each(testing::internal::GetCapturedStderr(), !saved);
            if (saved) {
                want = game_run.save_index[2];
                games[key(want)] = &states[1];
                EXPECT_TRUE(file_is_image_of_memory(image_name(2)));
                EXPECT_TRUE(read_file(SAVE_INDEX_NAME) == index_of_memory());
            } else {
                EXPECT_EQ(key(game_run.save_index[2]), key(want)) << "the entry in memory";
            }
        }
        if (!saved) {
            const Bytes index = read_file(SAVE_INDEX_NAME);
            const auto was = st.files.find(SAVE_INDEX_NAME);
            EXPECT_TRUE(index == (was == st.files.end() ? Bytes{} : was->second) ||
                        index == st.agreed_index)
                << "the index file";
            EXPECT_TRUE(st.intact()) << "the slot's game is given up";
        }
        const Counts counts = faults.calls;
        faults.phase = AFTER;
        EXPECT_EQ(next_start(), 1);
        EXPECT_EQ(key(game_run.save_index[2]), key(want)) << "the next start lists another game";
        loads_its_game(0);
        loads_its_game(2);
        return counts;
    };
    for (State& st : unsettled) {
        SCOPED_TRACE(st.what);
        put_save_files(st.files);
        faults = Faults{};
        ASSERT_EQ(next_start(), 1);
        st.agreed_index = read_file(SAVE_INDEX_NAME);
        for (const auto& [phase, also] : st.phases) {
            const Counts clean = run(st, phase, also);
            ASSERT_GT(clean[phase][READ], 0);
            if (phase == A_LOAD) {
                EXPECT_EQ(loaded, 1) << "the load with nothing but its renames failing";
            }
            for (const Fault& f : faults_among(phase, clean[phase], false)) {
                if (!looks_or_reads(f.step)) continue;
                SCOPED_TRACE(testing::Message() << f << (also.empty() ? "" : ", renames failing"));
                std::vector<Fault> failing = also;
                failing.push_back(f);
                run(st, phase, failing);
            }
        }
    }
}

// The title's first page: a new game, or the load page.
void click_title_new_game() {
    harness_click(300, 231);
}
void click_title_load_page() {
    harness_click(300, 281);
}
// Every scripted click was taken.
bool clicks_taken() {
    harness_advance(50);
    harness_pump();
    return harness_pending_input() == 0;
}

// A program started over four saved games, whose player chooses a new game on the title and plays
// to the first day's save of slot 0. Each look, open and read of the start (the start-up's
// correction of the index, the title's look for it, the new game's read of the list and the new
// game's set-up, which looks again) fails once and from it on, then also through the save. No
// failure is taken for a missing index: the title stands, and the first day's save either lists the
// other three games as they were beside its own or is refused and says why, leaving the index as it
// was; the next start lists every game, and each loads.
TEST_F(SaveStepsTest, AFailedReadAtTheStartNeverDropsAGameFromTheList) {
    const FourGames four = four_games();
    Bytes new_game;
    const auto new_game_and_first_save = [&](const std::vector<Fault>& failing) {
        put_save_files(four.files);
        put_records(start);
        save_index_clear(); // a new program
        faults = Faults{};
        faults.failing = failing;
        faults.phase = A_START;
        click_title_new_game();
        testing::internal::CaptureStderr();
        EXPECT_EQ(title_load_menu(), 0);
        EXPECT_TRUE(clicks_taken()) << "the title was skipped";
        game_new_world();
        faults.phase = THE_SAVE;
        const s32 saved = save_game(SAVE_SLOT_EPISODE);
        const std::string said = testing::internal::GetCapturedStderr();
        const Counts counts = faults.calls;

        const std::array<SaveSlotHeader, SAVE_SLOTS> listed = index_on_disk();
        for (s32 slot = 1; slot < SAVE_SLOTS; ++slot)
            EXPECT_EQ(key(listed[size_t(slot)]), key(four.listed[slot]))
                << "slot " << slot << " is no longer listed as it was";
        if (saved == 1) {
            EXPECT_TRUE(said.empty()) << said;
            EXPECT_EQ(key(listed[0]), key(game_run.save_index[0])) << "the new game's entry";
            new_game = records();
            games[key(listed[0])] = &new_game;
        } else {
            says_why_once_each(said, 1);
            EXPECT_EQ(key(listed[0]), key(four.listed[0])) << "a refused save changed the list";
        }

        faults.phase = AFTER;
        EXPECT_EQ(next_start(), 1);
        for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
            if (slot > 0) {
                EXPECT_EQ(key(game_run.save_index[slot]), key(four.listed[slot]));
            }
            loads_its_game(slot);
        }
        return counts;
    };
    const Counts clean = new_game_and_first_save({});
    ASSERT_GT(clean[A_START][READ], 0);
    for (const Fault& f : faults_among(A_START, clean[A_START], false)) {
        if (!looks_or_reads(f.step)) continue;
        SCOPED_TRACE(testing::Message() << f);
        new_game_and_first_save({f});
        if (f.for_good) {
            SCOPED_TRACE("and through the save");
            new_game_and_first_save({f, {THE_SAVE, f.step, 1, true}});
        }
    }
}

// An index that its user cannot open (its permissions shut them out) for the whole run: the title
// stands, its load page says that the index cannot be read and keeps the first page, and the new
// game's first save is refused, naming the index, with nothing written. Once the index can be
// read again, the next save lists every game.
TEST_F(SaveStepsTest, AnIndexThatCannotBeOpenedKeepsTheTitleAndRefusesTheSave) {
    const FourGames four = four_games();
    put_save_files(four.files);
    put_records(start);
    save_index_clear();
    faults = Faults{};
    faults.unreadable = SAVE_INDEX_NAME;
    dialog_transcript_clear();
    click_title_load_page();
    click_title_new_game();
    EXPECT_EQ(title_load_menu(), 0);
    EXPECT_TRUE(clicks_taken()) << "the title was skipped";
    const std::vector<std::string> lines = dialog_lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("say_center ") + SAVE_INDEX_NAME),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "say_center Load Error!!!"), 1);

    game_new_world();
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_game(SAVE_SLOT_EPISODE), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("save: ") + SAVE_INDEX_NAME +
                  " cannot be read: " + std::strerror(EACCES) + "; the game was not saved\n");
    EXPECT_TRUE(save_files() == four.files) << "the refused save wrote a file";

    faults.unreadable.clear();
    ASSERT_EQ(save_game(SAVE_SLOT_EPISODE), 1);
    const std::array<SaveSlotHeader, SAVE_SLOTS> listed = index_on_disk();
    for (s32 slot = 1; slot < SAVE_SLOTS; ++slot)
        EXPECT_EQ(key(listed[size_t(slot)]), key(four.listed[slot])) << "slot " << slot;
}

// A start that has an index to write (the index deleted, rebuilt from the images; a save cut off
// between its image and its index, whose index waits under its temporary name), each of its calls
// failing once and from it on: it writes the index that a clean start writes and says nothing, or
// leaves the index file as it was and says at most once on stderr which file and why, and always
// once where a call that changes a file failed. The next clean start lists every game.
TEST_F(SaveStepsTest, AStartThatCannotWriteTheIndexSaysWhy) {
    const FourGames four = four_games();
    struct State {
        const char* what;
        Files files;
        SaveSlotHeader slot_2; // what the next clean start lists in slot 2
    };
    std::vector<State> states;
    {
        Files files = four.files;
        files.erase(SAVE_INDEX_NAME);
        states.push_back({"the index deleted", files, four.listed[2]});
    }
    {
        put_save_files(four.files);
        std::memcpy(game_run.save_index, four.listed, sizeof(four.listed));
        ASSERT_NO_FATAL_FAILURE(save_kept(2, 27));
        write_file(std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX, read_file(SAVE_INDEX_NAME));
        write_file(SAVE_INDEX_NAME, four.files.at(SAVE_INDEX_NAME));
        states.push_back({"a save cut off before its index", save_files(), game_run.save_index[2]});
    }
    for (const State& st : states) {
        SCOPED_TRACE(st.what);
        const auto was = st.files.find(SAVE_INDEX_NAME);
        const Bytes index_was = was == st.files.end() ? Bytes{} : was->second;
        put_save_files(st.files);
        faults = Faults{};
        faults.phase = A_START;
        testing::internal::CaptureStderr();
        ASSERT_EQ(save_index_recover(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const Bytes agreed = read_file(SAVE_INDEX_NAME);
        const Counts clean = faults.calls;
        for (const Fault& f : faults_among(A_START, clean[A_START], false)) {
            SCOPED_TRACE(testing::Message() << f);
            put_save_files(st.files);
            faults = Faults{};
            faults.failing = {f};
            faults.phase = A_START;
            testing::internal::CaptureStderr();
            const s32 wrote = save_index_recover();
            const std::vector<std::string> said = lines_of(testing::internal::GetCapturedStderr());
            if (wrote == 1) {
                EXPECT_TRUE(said.empty()) << said.front();
                EXPECT_TRUE(read_file(SAVE_INDEX_NAME) == agreed) << "the index written";
            } else {
                EXPECT_TRUE(read_file(SAVE_INDEX_NAME) == index_was) << "the index file";
                EXPECT_LE(said.size(), 1u);
                if (!looks_or_reads(f.step)) {
                    EXPECT_EQ(said.size(), 1u) << "nothing said";
                }
                for (const std::string& line : said) {
                    EXPECT_TRUE(names_one_of(line, {EIO})) << line;
                    EXPECT_NE(line.find(SAVE_INDEX_NAME), std::string::npos) << line;
                    EXPECT_NE(line.find("the index was not brought up to date"), std::string::npos)
                        << line;
                }
            }
            faults.phase = AFTER;
            EXPECT_EQ(next_start(), 1);
            for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
                EXPECT_EQ(key(game_run.save_index[slot]),
                          key(slot == 2 ? st.slot_2 : four.listed[slot]))
                    << "slot " << slot;
                loads_its_game(slot);
            }
        }
    }
}

} // namespace
