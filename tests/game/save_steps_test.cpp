// Every step of a save failing: each system call of the save path (open, write, ftruncate, the
// flushes, close, link, the name swap, each rename, unlink) fails at each of the calls that a
// clean save makes of it, once and for good, on a file system that swaps names and on one that
// answers the swap with EINVAL. After each case, the next start (the start-up's correction, every
// call working again) and a load of each listed slot give the game that its entry names, byte for
// byte; a failed save leaves the slot's entry naming the game saved before it, the other slot's
// game stands, and the slot saves again.
#include "game/save.h"

#include "data/schedule.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "tests/game/save_test_files.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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
    STEPS
};
const char* const STEP_NAMES[STEPS] = {"open",  "pwritev", "ftruncate", "fdatasync", "fsync .",
                                       "close", "link",    "renameat2", "rename",    "unlink"};

// One call failing: call number `call` of `step` (counted from 1 within the save), or every call
// from it on.
struct Fault {
    Step step;
    s32 call;
    bool for_good;
};

struct Faults {
    s32 calls[STEPS] = {};
    std::vector<Fault> failing;
    bool cannot_swap = false; // every swap answers EINVAL, as some file systems do
};
Faults faults;

// Counts a call of `step`; whether it is to fail.
bool fails(Step step) {
    const s32 call = ++faults.calls[step];
    for (const Fault& f : faults.failing)
        if (f.step == step && (f.for_good ? call >= f.call : call == f.call)) return true;
    return false;
}

template <typename R> R failed() {
    errno = EIO;
    return R(-1);
}

int faulty_open(const char* name, int flags, mode_t mode) {
    return fails(OPEN) ? failed<int>() : SAVE_SYSTEM_CALLS.open(name, flags, mode);
}
ssize_t faulty_write(int fd, const iovec* pieces, int count, off_t offset) {
    return fails(WRITE) ? failed<ssize_t>() : SAVE_SYSTEM_CALLS.write(fd, pieces, count, offset);
}
int faulty_truncate(int fd, off_t size) {
    return fails(TRUNCATE) ? failed<int>() : SAVE_SYSTEM_CALLS.truncate(fd, size);
}
// The flushes answer without flushing: no case here outlives the process, and the disk's own
// flushes would make the table slow.
int faulty_sync(int) {
    return fails(SYNC) ? failed<int>() : 0;
}
int faulty_sync_directory(int) {
    return fails(SYNC_DIRECTORY) ? failed<int>() : 0;
}
int faulty_close(int fd) {
    // A close that reports an error has still let the descriptor go.
    const int result = SAVE_SYSTEM_CALLS.close(fd);
    return fails(CLOSE) ? failed<int>() : result;
}
int faulty_link(const char* from, const char* to) {
    return fails(LINK) ? failed<int>() : SAVE_SYSTEM_CALLS.link(from, to);
}
int faulty_swap(const char* a, const char* b) {
    if (faults.cannot_swap) {
        ++faults.calls[SWAP];
        errno = EINVAL;
        return -1;
    }
    return fails(SWAP) ? failed<int>() : SAVE_SYSTEM_CALLS.swap(a, b);
}
int faulty_rename(const char* from, const char* to) {
    return fails(RENAME) ? failed<int>() : SAVE_SYSTEM_CALLS.rename(from, to);
}
int faulty_unlink(const char* name) {
    return fails(UNLINK) ? failed<int>() : SAVE_SYSTEM_CALLS.unlink(name);
}
constexpr SaveCalls FAULTY_CALLS = {
    faulty_open,  faulty_write, faulty_truncate, faulty_sync,   faulty_sync_directory,
    faulty_close, faulty_link,  faulty_swap,     faulty_rename, faulty_unlink};

std::string key(const SaveSlotHeader& h) {
    return std::string(reinterpret_cast<const char*>(&h), sizeof(h));
}

// What a slot starts with before the failing save of slot 2: slot 0 saved once (the game of
// another slot), slot 2 saved `saves_before` times.
struct Scenario {
    const char* what;
    s32 saves_before;
};

class SaveStepsTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        start = records();
    }
    void TearDown() override {
        faults = Faults{};
        SaveTest::TearDown();
    }

    // The games saved so far, by the header their save gave the slot.
    std::map<std::string, Bytes> games;
    Bytes start;

    void save_and_remember(s32 slot) {
        ASSERT_EQ(save_game(slot), 1);
        games[key(save_index[slot])] = records();
    }

    void set_up(const Scenario& sc, bool cannot_swap) {
        save_calls = SAVE_SYSTEM_CALLS;
        put_save_files({});
        put_records(start);
        std::memset(save_index, 0, sizeof(save_index));
        games.clear();
        faults = Faults{};
        faults.cannot_swap = cannot_swap;
        save_calls = FAULTY_CALLS;
        world_state.day = 3;
        save_and_remember(0);
        for (s32 i = 0; i < sc.saves_before; ++i) {
            world_state.day = u8(7 + i);
            player_record.money = 100 + i;
            save_and_remember(2);
        }
        std::memset(faults.calls, 0, sizeof(faults.calls));
    }

    // The save of slot 2 that is to fail (played here again after a clean one).
    static s32 the_save() {
        world_state.day = 19;
        player_record.money = 99;
        player_record.area = 9;
        return save_game(2);
    }

    // Checks the slot's entry against the game it names: loaded, byte for byte.
    void loads_its_game(s32 slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        const auto game = games.find(key(save_index[slot]));
        ASSERT_TRUE(game != games.end()) << "the entry names no game saved";
        ASSERT_EQ(load_game(slot), 1);
        EXPECT_TRUE(records() == game->second) << "the game loaded is not the one saved";
    }

    void run_case(const Scenario& sc, bool cannot_swap, const std::vector<Fault>& failing) {
        set_up(sc, cannot_swap);
        const SaveSlotHeader previous = save_index[2];
        const SaveSlotHeader other = save_index[0];
        faults.failing = failing;
        s32 saved = the_save();
        const Bytes state = records();
        if (saved == 1) games[key(save_index[2])] = state;
        bool for_good = false;
        for (const Fault& f : failing) for_good = for_good || f.for_good;
        if (for_good && saved == 0) {
            // The player tries again on the same disk.
            saved = save_game(2);
            if (saved == 1) games[key(save_index[2])] = state;
        }
        EXPECT_TRUE(records() == state) << "the save changed the game in memory";

        // The next start, every call working again.
        save_calls = SAVE_SYSTEM_CALLS;
        put_records(start);
        save_index_clear();
        save_index_recover();
        ASSERT_EQ(save_index_read(), 1);
        EXPECT_EQ(key(save_index[0]), key(other)) << "the other slot's entry";
        if (saved == 0) {
            if (previous.used == 1)
                EXPECT_EQ(key(save_index[2]), key(previous)) << "the game saved before is lost";
            else
                EXPECT_NE(save_index[2].used, 1) << "a failed first save is listed";
        }
        loads_its_game(0);
        if (save_index[2].used == 1) loads_its_game(2);

        // The slot saves again, and what it saves is what loads.
        world_state.day = 20;
        ASSERT_EQ(save_game(2), 1);
        EXPECT_TRUE(read_file(image_name(2)) == image_of_memory());
        EXPECT_TRUE(read_file(SAVE_INDEX_NAME) == index_of_memory());
    }
};

TEST_F(SaveStepsTest, EveryCallOfTheSaveFailingOnceOrForGoodLosesNoGame) {
    const Scenario scenarios[] = {
        {"slot 2 saved twice before", 2},
        {"slot 2's first save", 0},
    };
    for (const bool cannot_swap : {false, true}) {
        for (const Scenario& sc : scenarios) {
            // The calls of a clean save, counted.
            set_up(sc, cannot_swap);
            ASSERT_EQ(the_save(), 1);
            s32 counts[STEPS];
            std::memcpy(counts, faults.calls, sizeof(counts));
            ASSERT_GT(counts[cannot_swap ? LINK : SWAP], 0);
            for (s32 step = 0; step < STEPS; ++step) {
                if (step == SWAP && cannot_swap) continue; // it never works there
                for (s32 call = 1; call <= counts[step]; ++call) {
                    for (const bool for_good : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << (cannot_swap ? "no swap, " : "") << sc.what << ": "
                                     << STEP_NAMES[step] << " call " << call
                                     << (for_good ? " failing for good" : " failing once"));
                        run_case(sc, cannot_swap, {{Step(step), call, for_good}});
                    }
                }
            }
        }
    }
    // The swap that puts the previous image back failing (its second call) while every rename
    // fails: the previous image waits under the temporary name for the next start.
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(testing::Message() << sc.what << ": the swap back failing, every rename too");
        run_case(sc, false, {{SWAP, 2, false}, {RENAME, 1, true}});
    }
}

} // namespace
