/*
 * Checks what init_hub_state sets up for a new game: menu switches, per-turn event tables, event
 * pools, the start date, and whether the save list in memory is cleared. The fixture first fills
 * hub_block and world_state with 0x5A bytes, so a field that init leaves alone shows up as garbage
 * instead of a lucky zero. The clearing call goes through a faked seam into seam_calls, which
 * tests read back after init. Later tests put a file, a FIFO or a directory at SAVE_INDEX_NAME, or
 * fake the look itself, to steer that choice.
 */
#include "data/schedule.h"

#include "engine/world_state.h"
#include "platform/harness.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shared by the fake seam and the tests. SetUp empties it, so a test sees only the calls made
// since its own start.
std::vector<std::string> seam_calls;

void record_clear() {
    seam_calls.push_back("clear index");
}

class Schedule : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&hub_block, 0x5A, sizeof hub_block); // what an earlier game left
        std::memset(&world_state, 0x5A, sizeof world_state);
        seam_calls.clear();
        // With the seam faked, the length of seam_calls tells whether init_hub_state chose to
        // clear: one entry if it did, none if it kept the list.
        fake_seam(hub_clear_save_index_seam, record_clear);
    }
    HarnessTempDir dir_; // no save index unless a test writes one
};

TEST_F(Schedule, MenuAvailabilityAndState) {
    init_hub_state();
    // Indexed like hub_menu_avail, [l][b]. Column 7 is on in every row; apart from it only row 0
    // (column 5) and row 6 (columns 0, 1, 2 and 4) have anything on.
    const s32 menu[8][8] = {
        {0, 0, 0, 0, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 1},
        {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 1},
        {1, 1, 1, 0, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 1},
    };
    for (s32 l = 0; l < 8; ++l) {
        for (s32 b = 0; b < 8; ++b) {
            EXPECT_EQ(hub_block.hub_menu_avail[l][b], menu[l][b]) << l << "," << b;
        }
    }
    for (s32 p = 0; p < 8; ++p) {
        for (s32 s = 0; s < 2; ++s) {
            EXPECT_EQ(hub_block.hub_third_avail[p][s], p == 7 ? 1 : 0) << p << "," << s;
        }
    }
    EXPECT_EQ(hub_block.scene_backdrop, 60400);
    EXPECT_EQ(hub_block.hub_backdrop_variant, 0);
    EXPECT_EQ(hub_block.hub_menu_level, 0);
    EXPECT_EQ(hub_block.hub_menu_pick, 0);
    EXPECT_EQ(hub_block.hub_third_open, 0);
    EXPECT_EQ(hub_block.hub_third_pick, -1);
    EXPECT_EQ(hub_block.hub_command, -1);
    EXPECT_EQ(hub_block.dashboard_page, 0);
    EXPECT_EQ(hub_block.calendar_turn, 0);
    EXPECT_EQ(hub_block.turns_consumed, 0x5A5A5A5A); // the hub sets it at every turn start
}

TEST_F(Schedule, TurnSchedules) {
    init_hub_state();
    const struct {
        // before and after hold event slots, with -1 for no event. Turn 14 has both, 11 before and
        // 40 after. The notice flag is data of its own: turn 2 has no event yet expects 1, while
        // turn 35 has one and expects 0.
        s32 turn, before, after, notice;
    } cases[] = {
        {0, -1, 0, 1}, // the first day is the after-turn event of turn 0
        {1, 24, -1, 1},    {2, -1, -1, 1},    {14, 11, 40, 1},   {21, 15, -1, 1},
        {35, 17, -1, 0},   {49, 121, -1, 0},  {51, 43, -1, 1},   {74, -1, 126, 0},
        {79, -1, 122, 0},  {99, 127, -1, 0},  {111, 43, -1, 1},  {130, -1, 203, 0},
        {168, -1, 212, 0}, {169, 123, -1, 0}, {171, 43, -1, 1},  {199, -1, 161, 0},
        {220, 173, -1, 1}, {231, 43, -1, 1},  {233, -1, 198, 1}, {234, -1, 159, 1},
        {235, -1, -1, 1},  {249, -1, -1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hub_block.turn_events_before[c.turn], c.before) << "turn " << c.turn;
        EXPECT_EQ(hub_block.turn_events_after[c.turn], c.after) << "turn " << c.turn;
        EXPECT_EQ(hub_block.turn_event_notice[c.turn], c.notice) << "turn " << c.turn;
    }
    // The cases above are a sample, so these totals over all turns catch an entry gained or lost
    // elsewhere. Nine of the 14 silent turns are in the sample; the other five are covered by the
    // count alone.
    s32 before = 0, after = 0, silent = 0;
    for (s32 t = 0; t < HUB_TURNS; ++t) {
        // Slot 0 is a real event, the one after turn 0, so the test has to be >= 0; > 0 would lose
        // it from the totals.
        before += hub_block.turn_events_before[t] >= 0;
        after += hub_block.turn_events_after[t] >= 0;
        silent += hub_block.turn_event_notice[t] == 0;
        EXPECT_LT(hub_block.turn_events_before[t], 224);
        EXPECT_LT(hub_block.turn_events_after[t], 224);
    }
    EXPECT_EQ(before, 30);
    EXPECT_EQ(after, 27);
    EXPECT_EQ(silent, 14);
}

// Compares a whole pool of size entries: the first ones with start, the rest with the empty entry
// {-1, 0}. A leftover behind the starting list therefore fails too. start must fit into size,
// since nothing past size is looked at.
void expect_pool(const EventEntry* pool, s32 size, const std::vector<EventEntry>& start,
                 const char* name) {
    for (s32 i = 0; i < size; ++i) {
        const EventEntry want = i < static_cast<s32>(start.size()) ? start[i] : EventEntry{-1, 0};
        EXPECT_EQ(pool[i].slot, want.slot) << name << " entry " << i;
        EXPECT_EQ(pool[i].on, want.on) << name << " entry " << i;
    }
}

TEST_F(Schedule, OutingPools) {
    init_hub_state();
    expect_pool(hub_block.encounter_pool_a, HUB_POOL_A_SIZE,
                {{21, 1},
                 {120, 0},
                 {206, 0},
                 {207, 0},
                 {208, 1},
                 {131, 0},
                 {147, 0},
                 {25, 1},
                 {144, 0},
                 {145, 0},
                 {146, 0},
                 {150, 0},
                 {151, 0},
                 {174, 0}},
                "pool A");
    // Position counts here: entries 0 and 4 are empty holes inside the list, so a pool's first -1
    // does not mark its end.
    expect_pool(hub_block.encounter_pool_b, HUB_POOL_B_SIZE,
                {{-1, 0},  {75, 0},  {76, 0},  {98, 0},  {-1, 0},  {201, 0}, {202, 0},
                 {119, 1}, {204, 0}, {205, 0}, {209, 1}, {214, 1}, {215, 0}, {216, 0},
                 {132, 0}, {219, 0}, {32, 0},  {138, 0}, {139, 1}, {140, 0}, {141, 0},
                 {223, 0}, {148, 1}, {149, 0}, {152, 0}, {155, 0}},
                "pool B");
    expect_pool(hub_block.encounter_pool_c, HUB_POOL_C_SIZE, {{20, 1}, {130, 0}, {19, 0}, {143, 0}},
                "pool C");
}

// Both ends are included: run(113, 116) gives the four slots 113, 114, 115 and 116, all with the
// same on flag. A last below first gives an empty list.
std::vector<EventEntry> run(s32 first, s32 last, s32 on = 0) {
    std::vector<EventEntry> v;
    for (s32 s = first; s <= last; ++s) v.push_back({s, on});
    return v;
}
// Keeps the parts in the order given, which matters because expect_pool compares by index.
std::vector<EventEntry> join(std::vector<std::vector<EventEntry>> parts) {
    std::vector<EventEntry> v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

TEST_F(Schedule, PlacePools) {
    init_hub_state();
    // Indexed [s][p] like place_events. An empty list demands a pool with no entry at all, and
    // slots need not ascend: places[1][4] has 67-73 ahead of 61-66.
    const std::vector<EventEntry> places[2][7] = {
        {
            {{8, 1}, {77, 1}, {9, 1}, {125, 0}, {218, 0}, {38, 0}, {160, 0}},
            {{117, 1}},
            {{118, 1}},
            run(113, 116),
            {{142, 1}},
            {},
            {},
        },
        {
            run(102, 112),
            run(80, 96),
            run(56, 60),
            join({{{78, 1}}, run(45, 55)}),
            join({run(67, 73), run(61, 66), {{97, 0}}}),
            {},
            run(99, 101),
        },
    };
    // Guards the expected table itself against a wrong run bound. For example, places[1][3] is
    // slot 78 plus 45 to 55, 1 + 11 = 12, and places[1][4] is 7 + 6 + 1 = 14.
    EXPECT_EQ(places[1][0].size(), 11u);
    EXPECT_EQ(places[1][1].size(), 17u);
    EXPECT_EQ(places[1][3].size(), 12u);
    EXPECT_EQ(places[1][4].size(), 14u);
    for (s32 s = 0; s < 2; ++s) {
        for (s32 p = 0; p < 7; ++p) {
            const std::string name = "place " + std::to_string(s) + "." + std::to_string(p);
            expect_pool(hub_block.place_events[s][p], HUB_PLACE_POOL_SIZE, places[s][p],
                        name.c_str());
        }
    }
}

TEST_F(Schedule, StartDateAndNoIndexFile) {
    init_hub_state();
    EXPECT_EQ(seam_calls, (std::vector<std::string>{"clear index"}));
    EXPECT_EQ(world_state.year, 1);
    EXPECT_EQ(world_state.month, 9);
    EXPECT_EQ(world_state.day, 1);
    EXPECT_EQ(world_state.hour, 6);
    EXPECT_EQ(world_state.minute, 0x5A); // not part of the start date
}

TEST_F(Schedule, ExistingIndexFileIsLeftAlone) {
    const unsigned char bytes[96] = {1};
    std::FILE* f = std::fopen(SAVE_INDEX_NAME, "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes, 1, sizeof bytes, f), sizeof bytes);
    // Closing flushes the buffered bytes, so the look and init below meet the complete 96-byte
    // file.
    std::fclose(f);

    EXPECT_EQ(hub_save_index_found(), SaveIndexFound::Present);
    init_hub_state();
    EXPECT_TRUE(seam_calls.empty());
    // The date is still set, so finding an index skips only the clearing and not the rest of init.
    EXPECT_EQ(world_state.month, 9);

    unsigned char after[96] = {};
    f = std::fopen(SAVE_INDEX_NAME, "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(after, 1, sizeof after, f), sizeof after);
    std::fclose(f);
    EXPECT_EQ(std::memcmp(bytes, after, sizeof bytes), 0);
}

// Only an index that is not there means no saved game: an index that could not be looked at may
// list games, and a new game's saves, which write the whole list, would drop them were it cleared.
SaveIndexFound found_now = SaveIndexFound::Absent;
TEST_F(Schedule, OnlyAMissingIndexClearsTheListInMemory) {
    // The lambda captures nothing and reads found_now at each call, so one fake serves all cases
    // and the loop only changes the variable.
    fake_seam(hub_save_index_look_seam, [] { return found_now; });
    const std::pair<SaveIndexFound, bool> cases[] = {{SaveIndexFound::Absent, true},
                                                     {SaveIndexFound::Present, false},
                                                     {SaveIndexFound::Unreadable, false}};
    for (const auto& [found, clears] : cases) {
        // The log would otherwise carry the call of the Absent case into the Present and
        // Unreadable ones, which expect none.
        seam_calls.clear();
        found_now = found;
        init_hub_state();
        EXPECT_EQ(seam_calls.size(), clears ? 1u : 0u) << int(found);
    }
}

// The look without the save module: a FIFO or a directory at the name is no index.
TEST_F(Schedule, AnythingButAFileAtTheIndexsNameIsNoIndex) {
    // Opening a FIFO for reading normally waits for a writer, so a look that simply opened the
    // name could hang here instead of failing.
    ASSERT_EQ(::mkfifo(SAVE_INDEX_NAME, 0600), 0);
    EXPECT_EQ(hub_save_index_found(), SaveIndexFound::Absent) << "a FIFO";
    // The name has to be free again, because mkdir fails on one that exists.
    ASSERT_EQ(std::remove(SAVE_INDEX_NAME), 0);
    ASSERT_EQ(::mkdir(SAVE_INDEX_NAME, 0700), 0);
    EXPECT_EQ(hub_save_index_found(), SaveIndexFound::Absent) << "a directory";
}

// Init runs twice, as when a second game starts in the same process. Entry 50 lies behind pool A's
// 14 starting entries and place_events[0][5] starts with none, so only an explicit emptying can
// reset them; refilling would not touch either.
TEST_F(Schedule, PoolsAreEmptiedBeforeRefilling) {
    init_hub_state();
    hub_block.encounter_pool_a[50] = {99, 1}; // a handler's entry from an earlier game
    hub_block.place_events[0][5][3] = {12, 1};
    hub_block.turn_events_after[100] = 5;
    init_hub_state();
    EXPECT_EQ(hub_block.encounter_pool_a[50].slot, -1);
    EXPECT_EQ(hub_block.place_events[0][5][3].slot, -1);
    // Unlike the two pool entries, this one has a starting value, so the second init must write
    // 222 over the 5.
    EXPECT_EQ(hub_block.turn_events_after[100], 222);
}

} // namespace
