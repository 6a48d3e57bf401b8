// Saved games: the image and index files, round trips, the hub's restart rule after a load, the
// refusal of damaged images with the state untouched, saves that fail part-way, and saves in a
// row that write over the files before them.
#include "game/save.h"

#include "data/hub_block.h"
#include "data/items.h"
#include "data/roster.h"
#include "data/schedule.h"
#include "data/shops.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/hub.h"
#include "game/player.h"
#include "game/state.h"
#include "tests/hub_fixture.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<u8>;

// Every saved record, concatenated in image order (without the repeat of the item master).
Bytes records() {
    Bytes out;
    for (const StateBlock& b : state_blocks) {
        const u8* p = static_cast<const u8*>(b.data);
        out.insert(out.end(), p, p + b.size);
    }
    return out;
}

// The image that the records in memory make: the seven records, then the item master again.
Bytes image_of_memory() {
    Bytes out = records();
    const u8* items = reinterpret_cast<const u8*>(item_master);
    out.insert(out.end(), items, items + sizeof(item_master));
    return out;
}

Bytes read_file(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void write_file(const std::string& name, const Bytes& bytes) {
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string image_name(s32 slot) {
    char name[16];
    save_image_name(slot, name);
    return name;
}

void put32(Bytes& image, size_t offset, s32 v) {
    std::memcpy(image.data() + offset, &v, 4);
}
void put16(Bytes& image, size_t offset, u16 v) {
    std::memcpy(image.data() + offset, &v, 2);
}

// The names in the working directory.
std::set<std::string> listing() {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("."))
        names.insert(e.path().filename().string());
    return names;
}

// Offsets of fields within the image.
size_t world_at(size_t field) {
    return SAVE_BLOCK_OFFSET[0] + field;
}
size_t player_at(size_t field) {
    return SAVE_BLOCK_OFFSET[2] + field;
}
size_t hub_at(size_t field) {
    return SAVE_BLOCK_OFFSET[3] + field;
}

// Sets attribute `attr` of object `obj` inside the image through the live table's own accessor:
// the object is copied out, changed, and copied back, so the live table stays as it was.
void set_image_attr(Bytes& image, s32 obj, s32 attr, s32 value) {
    u8* record = image.data() + SAVE_BLOCK_OFFSET[1] + sizeof(ObjectRecord) * size_t(obj);
    const ObjectRecord live = object_table[obj];
    std::memcpy(&object_table[obj], record, sizeof(ObjectRecord));
    attr_set(obj, attr, value);
    std::memcpy(record, &object_table[obj], sizeof(ObjectRecord));
    object_table[obj] = live;
}

int fail_rename(const char*, const char*) {
    return -1;
}
int fail_index_rename(const char* from, const char* to) {
    return std::strcmp(to, SAVE_INDEX_NAME) == 0 ? -1 : std::rename(from, to);
}

class SaveTest : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        std::memset(save_index, 0, sizeof(save_index));
        save_rename_seam = std::rename;
        hub_restart = -1;
        // Some play on top of the new game, so that the records hold more than start values.
        player_record.money = 4321;
        player_record.music_id = 10054;
        player_record.area = 7;
        player_record.equip[1] = 29;
        player_record.inventory[0] = {1499, 1};
        hub_block.calendar_turn = 42;
        world_state.month = 11;
        world_state.day = 13;
        world_state.hour = 15;
        world_state.year = 2;
        attr_set(0, ATTR_MAP, 12);
        attr_set(0, ATTR_X, 300);
        attr_set(0, ATTR_Y, 400);
    }
    void TearDown() override {
        save_rename_seam = std::rename;
        HubTest::TearDown();
    }

    // Fills every record with a byte pattern that no game state would hold.
    static void scramble() {
        for (const StateBlock& b : state_blocks) std::memset(b.data, 0x5a, b.size);
    }
};

TEST_F(SaveTest, RoundTripIsByteForByte) {
    ASSERT_EQ(save_game(1), 1);
    const Bytes saved = records();
    EXPECT_EQ(read_file(image_name(1)), image_of_memory());

    scramble();
    const s32 loads = save_load_count;
    dialog_transcript_mode();
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(records(), saved);
    EXPECT_EQ(save_load_count, loads + 1);
    EXPECT_EQ(dialog_lines(), std::vector<std::string>{"music 10054 0"}) << "and no message";
}

TEST_F(SaveTest, EachSlotWritesItsFileAndOnlyItsHeader) {
    std::set<std::string> expected = listing();
    expected.insert(SAVE_INDEX_NAME);
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
        SCOPED_TRACE(slot);
        for (s32 s = 0; s < SAVE_SLOTS; ++s) save_index[s] = {s == 0 ? 1 : 0, 9, 8, 7, 6, s};
        const SaveSlotHeader before[SAVE_SLOTS] = {save_index[0], save_index[1], save_index[2],
                                                   save_index[3]};
        ASSERT_EQ(save_game(slot), 1);

        EXPECT_EQ(image_name(slot), "QuorSave." + std::to_string(slot) + "00");
        EXPECT_EQ(read_file(image_name(slot)).size(), size_t(SAVE_IMAGE_SIZE));
        const Bytes index = read_file(SAVE_INDEX_NAME);
        ASSERT_EQ(index.size(), 96u);
        SaveSlotHeader on_disk[SAVE_SLOTS];
        std::memcpy(on_disk, index.data(), 96);
        for (s32 s = 0; s < SAVE_SLOTS; ++s) {
            const SaveSlotHeader want = s == slot ? SaveSlotHeader{1, 2, 11, 13, 15, 7} : before[s];
            EXPECT_EQ(std::memcmp(&on_disk[s], &want, sizeof(want)), 0) << "header " << s;
            EXPECT_EQ(std::memcmp(&save_index[s], &want, sizeof(want)), 0) << "memory " << s;
        }
        std::filesystem::remove(image_name(slot));
    }
    EXPECT_EQ(listing(), expected) << "no temporary file left behind";
}

TEST_F(SaveTest, SlotsOutsideTheFourDoNothing) {
    save_index[0] = {1, 1, 2, 3, 4, 5};
    const Bytes state = records();
    const std::set<std::string> files = listing();
    for (s32 slot : {-1, 4, 100}) {
        EXPECT_EQ(save_game(slot), 0);
        EXPECT_EQ(load_game(slot), 0);
    }
    EXPECT_EQ(listing(), files) << "nothing written, not even the index";
    EXPECT_EQ(save_index[0].used, 1);
    EXPECT_EQ(records(), state);
    EXPECT_TRUE(dialog_lines().empty());
}

TEST_F(SaveTest, LoadSetsHubRestartBySlotAndTurn) {
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) ASSERT_EQ(save_game(slot), 1);
    struct Case {
        s32 slot;
        s32 running_turn;
        s32 restart;
    };
    const Case cases[] = {
        {0, 42, -1}, {1, 42, -1}, {0, 41, 1}, {1, 43, 1},
        {2, 42, 1},  {3, 42, 1},  {2, 7, 1},  {3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " turn " << c.running_turn);
        hub_restart = -1;
        hub_block.calendar_turn = c.running_turn;
        ASSERT_EQ(load_game(c.slot), 1);
        EXPECT_EQ(hub_restart, c.restart);
        EXPECT_EQ(hub_block.calendar_turn, 42);
    }
}

TEST_F(SaveTest, LoadReplaysTheSavedMusicAndSelectsCursorZero) {
    world_state.cursor_id = 5;
    ASSERT_EQ(save_game(3), 1);
    player_record.music_id = 10021;
    world_state.cursor_id = 9;
    dialog_transcript_mode();
    ASSERT_EQ(load_game(3), 1);
    EXPECT_EQ(dialog_lines(), std::vector<std::string>{"music 10054 0"});
    EXPECT_EQ(player_record.music_id, 10054);
    const u32 cursor = world_state.cursor_id; // a packed field: read it into a local first
    EXPECT_EQ(cursor, 0u) << "the saved cursor 5 is replaced by cursor 0";
}

TEST_F(SaveTest, TheSecondItemMasterBlockWins) {
    Bytes image = image_of_memory();
    put32(image, SAVE_BLOCK_OFFSET[4] + sizeof(ItemEntry) * 7, 111);      // block 5: item 7's value
    put32(image, SAVE_BLOCK_OFFSET[7] + sizeof(ItemEntry) * 7, 222);      // block 8
    put32(image, SAVE_BLOCK_OFFSET[4] + sizeof(ItemEntry) * 8 + 8, 2600); // block 5 only
    write_file(image_name(2), image);
    ASSERT_EQ(load_game(2), 1);
    EXPECT_EQ(item_master[7].value, 222);
    EXPECT_EQ(item_master[8].result, -1);
}

TEST_F(SaveTest, AMissingFileChangesNothingAndSaysSo) {
    const Bytes state = records();
    const s32 loads = save_load_count;
    EXPECT_EQ(load_game(2), 0);
    EXPECT_EQ(records(), state);
    EXPECT_EQ(save_load_count, loads);
    EXPECT_EQ(hub_restart, -1);
    EXPECT_EQ(dialog_lines(),
              (std::vector<std::string>{"say_center QuorSave.200", "say_center Load Error!!!"}));
}

// One damaged image each: `damage` changes a copy of a valid image.
struct Damage {
    const char* fault;
    std::function<void(Bytes&)> damage;
};

std::vector<Damage> damaged_images() {
    const size_t pool_a = hub_at(offsetof(HubBlock, encounter_pool_a));
    const size_t place = hub_at(offsetof(HubBlock, place_events));
    const size_t known = player_at(offsetof(PlayerRecord, known));
    return {
        {"size", [](Bytes& b) { b.pop_back(); }},
        {"size", [](Bytes& b) { b.push_back(0); }},
        {"size", [](Bytes& b) { b.clear(); }},
        {"world month", [](Bytes& b) { b[world_at(offsetof(WorldState, month))] = 13; }},
        {"world day", [](Bytes& b) { b[world_at(offsetof(WorldState, day))] = 0; }},
        {"world hour", [](Bytes& b) { b[world_at(offsetof(WorldState, hour))] = 24; }},
        {"world map", [](Bytes& b) { put16(b, world_at(offsetof(WorldState, current_map)), 300); }},
        {"world event object",
         [](Bytes& b) { b[world_at(offsetof(WorldState, event_object)) + 1] = 0x10; }},
        {"name slot",
         [](Bytes& b) {
             std::memset(&b[world_at(offsetof(WorldState, name_slots)) + 80], 'a', 16);
         }},
        {"object event", [](Bytes& b) { set_image_attr(b, 4095, ATTR_EVENT, 1840); }},
        {"object map", [](Bytes& b) { set_image_attr(b, 17, ATTR_MAP, 300); }},
        {"player map", [](Bytes& b) { set_image_attr(b, 0, ATTR_MAP, 256); }},
        {"player mood", [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, mood)), 5); }},
        {"player money",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, money)), INT_MIN); }},
        {"player money", [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, money)), -1); }},
        {"player money",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, money)), 100000); }},
        {"player party",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, party)) + 16, 300); }},
        {"player equipment",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, equip)) + 4, 30); }},
        {"player equipment",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, equip)) + 8, -2); }},
        {"player inventory",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, inventory)) + 8 * 2499, 2500); }},
        {"player inventory",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, inventory)), -2); }},
        {"player acquaintance",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, acquaintances)) + 196, 300); }},
        {"player known id", [=](Bytes& b) { put32(b, known + 12 * 2499, 100); }},
        {"calendar turn",
         [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, calendar_turn)), 250); }},
        {"calendar turn",
         [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, calendar_turn)), -1); }},
        {"turns consumed",
         [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, turns_consumed)), 4); }},
        {"backdrop", [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, scene_backdrop)), 60428); }},
        {"dashboard page",
         [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, dashboard_page)), 2); }},
        {"menu level", [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, hub_menu_level)), 8); }},
        {"third bar open",
         [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, hub_third_open)), 2); }},
        {"menu pick", [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, hub_menu_pick)), 8); }},
        {"menu pick",
         [](Bytes& b) {
             put32(b, hub_at(offsetof(HubBlock, hub_third_open)), 1);
             put32(b, hub_at(offsetof(HubBlock, hub_menu_pick)), 2);
         }},
        {"third pick", [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, hub_third_pick)), 7); }},
        {"hub command", [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, hub_command)), 57); }},
        {"schedule slot",
         [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, turn_events_before)) + 4 * 249, 224); }},
        {"schedule slot",
         [](Bytes& b) { put32(b, hub_at(offsetof(HubBlock, turn_events_after)), 1000000); }},
        {"pool slot", [=](Bytes& b) { put32(b, pool_a, 224); }},
        {"pool slot", [=](Bytes& b) { put32(b, place + 8 * (2 * 7 * 30 - 1), 224); }},
        {"item result",
         [](Bytes& b) { put32(b, SAVE_BLOCK_OFFSET[7] + sizeof(ItemEntry) * 2499 + 8, 2500); }},
        {"shop slot",
         [](Bytes& b) {
             put32(b, SAVE_BLOCK_OFFSET[5] + sizeof(ShopSlot) * (SHOP_MARKET * 30 + 29), 2500);
         }},
        {"shop slot",
         [](Bytes& b) { put32(b, SAVE_BLOCK_OFFSET[5] + sizeof(ShopSlot) * 49 * 30, -2); }},
        {"shop slot", // shop 3's base 2400 plus this offset is past every int
         [](Bytes& b) { put32(b, SAVE_BLOCK_OFFSET[5] + sizeof(ShopSlot) * 3 * 30, 0x7FFFFFFF); }},
        {"roster art",
         [](Bytes& b) { put32(b, SAVE_BLOCK_OFFSET[6] + offsetof(RosterEntry, art), 500); }},
        {"roster art",
         [](Bytes& b) {
             put32(b, SAVE_BLOCK_OFFSET[6] + 96 * 299 + offsetof(RosterEntry, art), -1);
         }},
        {"roster bag",
         [](Bytes& b) {
             put32(b, SAVE_BLOCK_OFFSET[6] + 96 * 5 + offsetof(RosterEntry, bag) + 32, 2500);
         }},
    };
}

TEST_F(SaveTest, DamagedImagesAreRefusedWithNothingChanged) {
    const Bytes valid = image_of_memory();
    ASSERT_EQ(save_image_fault(valid.data(), valid.size()), nullptr);
    const Bytes state = records();
    const s32 loads = save_load_count;
    for (const Damage& d : damaged_images()) {
        Bytes image = valid;
        d.damage(image);
        const char* fault = save_image_fault(image.data(), image.size());
        EXPECT_STREQ(fault, d.fault);
        write_file(image_name(3), image);
        dialog_transcript_mode();
        EXPECT_EQ(load_game(3), 0) << d.fault;
        EXPECT_TRUE(records() == state) << d.fault;
        EXPECT_EQ(dialog_lines(),
                  (std::vector<std::string>{"say_center QuorSave.300", "say_center Load Error!!!"}))
            << d.fault;
    }
    EXPECT_EQ(save_load_count, loads);
    EXPECT_EQ(hub_restart, -1);
}

TEST_F(SaveTest, ValuesAtTheEdgesOfTheirTablesLoad) {
    Bytes image = image_of_memory();
    image[world_at(offsetof(WorldState, month))] = 12;
    image[world_at(offsetof(WorldState, hour))] = 23;
    put32(image, world_at(offsetof(WorldState, current_map)), 299 | 4095 << 16);
    set_image_attr(image, 4095, ATTR_EVENT, 1839);
    set_image_attr(image, 4095, ATTR_MAP, 299);
    set_image_attr(image, 0, ATTR_MAP, 255);
    put32(image, player_at(offsetof(PlayerRecord, mood)), 4);
    put32(image, player_at(offsetof(PlayerRecord, money)), 99999);
    put32(image, player_at(offsetof(PlayerRecord, party)), 299);
    put32(image, player_at(offsetof(PlayerRecord, equip)), 69);
    put32(image, player_at(offsetof(PlayerRecord, equip)) + 12, 49);
    put32(image, player_at(offsetof(PlayerRecord, inventory)), 2499);
    put32(image, player_at(offsetof(PlayerRecord, acquaintances)), 299);
    put32(image, player_at(offsetof(PlayerRecord, known)), 99);
    put32(image, hub_at(offsetof(HubBlock, calendar_turn)), 249);
    put32(image, hub_at(offsetof(HubBlock, hub_third_open)), 1);
    put32(image, hub_at(offsetof(HubBlock, hub_menu_pick)), 1);
    put32(image, hub_at(offsetof(HubBlock, hub_third_pick)), 6);
    put32(image, hub_at(offsetof(HubBlock, turn_events_after)), 223);
    put32(image, hub_at(offsetof(HubBlock, encounter_pool_c)), 223);
    put32(image, hub_at(offsetof(HubBlock, encounter_pool_c)) + 8, -7);
    put32(image, SAVE_BLOCK_OFFSET[6] + offsetof(RosterEntry, art), 499);
    write_file(image_name(1), image);
    ASSERT_EQ(save_image_fault(image.data(), image.size()), nullptr);
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(attr_get(4095, ATTR_EVENT), 1839);
    EXPECT_EQ(attr_get(0, ATTR_MAP), 255);
    EXPECT_EQ(player_record.money, 99999);
    EXPECT_EQ(hub_block.calendar_turn, 249);
    EXPECT_EQ(hub_block.encounter_pool_c[1].slot, -7);
}

TEST_F(SaveTest, AFailedRenameLeavesThePreviousFilesWhole) {
    ASSERT_EQ(save_game(2), 1);
    const Bytes old_image = read_file(image_name(2));
    const Bytes old_index = read_file(SAVE_INDEX_NAME);
    const SaveSlotHeader old_header = save_index[2];

    player_record.money = 99;
    world_state.day = 19;
    const Bytes state = records();
    dialog_transcript_mode();
    save_rename_seam = fail_rename;
    EXPECT_EQ(save_game(2), 0);
    EXPECT_EQ(read_file(image_name(2)), old_image);
    EXPECT_EQ(read_file(SAVE_INDEX_NAME), old_index);
    EXPECT_EQ(std::memcmp(&save_index[2], &old_header, sizeof(old_header)), 0);
    EXPECT_EQ(records(), state);
    EXPECT_EQ(dialog_lines(), std::vector<std::string>{"say_center Save Error!!!"});

    // A file system that can neither swap names nor link (a plain rename puts the image in place)
    // and an index that cannot follow: the previous image is gone, so the slot keeps the new one,
    // and its entry in memory says so; the index file agrees again once it is read.
    save_rename_seam = fail_index_rename;
    EXPECT_EQ(save_game(2), 0);
    EXPECT_EQ(read_file(image_name(2)), image_of_memory());
    EXPECT_EQ(read_file(SAVE_INDEX_NAME), old_index);
    EXPECT_EQ(save_index[2].day, 19);
    save_index[2] = old_header;
    ASSERT_EQ(save_index_read(), 1);
    EXPECT_EQ(save_index[2].day, 19);
    EXPECT_EQ(save_index[2].area, 7);

    for (const std::string& name : listing())
        EXPECT_EQ(name.find(SAVE_TEMP_SUFFIX), std::string::npos) << name;
}

TEST_F(SaveTest, IndexReadNeedsTheWholeFileAndClearKeepsTheHour) {
    save_index[1] = {1, 3, 4, 5, 6, 7};
    write_file(SAVE_INDEX_NAME, Bytes(95, 0xff));
    EXPECT_EQ(save_index_read(), 0);
    EXPECT_EQ(save_index[1].used, 1) << "a short index leaves the memory copy alone";

    Bytes whole(96, 0);
    put32(whole, 24 * 3, 1);
    put32(whole, 24 * 3 + 16, 22);
    write_file(SAVE_INDEX_NAME, whole);
    EXPECT_EQ(save_index_read(), 1);
    EXPECT_EQ(save_index[1].used, 0);
    EXPECT_EQ(save_index[3].used, 1);

    save_index[2] = {1, 3, 4, 5, 6, 7};
    save_index_clear();
    for (const SaveSlotHeader& h : save_index) {
        EXPECT_EQ(h.used | h.year | h.month | h.day | h.area, 0);
    }
    EXPECT_EQ(save_index[2].hour, 6);
    EXPECT_EQ(save_index[3].hour, 22);
}

// Saves through the default step that puts a file in place: it swaps the names, so that each
// save's temporary files hold the files before it and the next save writes over them in place.
class SaveInPlaceTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        save_rename_seam = save_replace;
    }
    void TearDown() override {
        save_write_seam = ::pwritev;
        SaveTest::TearDown();
    }
    // The index file as it should be after a save from memory.
    static Bytes index_of_memory() {
        const u8* p = reinterpret_cast<const u8*>(save_index);
        return Bytes(p, p + sizeof(save_index));
    }
};

// A write that stops half-way through its first piece on call number `failing_write` (counted
// from 1), as a crash or a full disk leaves it.
s32 write_calls = 0;
s32 failing_write = 0;
ssize_t cut_write(int fd, const iovec* pieces, int count, off_t offset) {
    if (++write_calls != failing_write) return ::pwritev(fd, pieces, count, offset);
    const ssize_t half = ::pwrite(fd, pieces[0].iov_base, pieces[0].iov_len / 2, offset);
    return half < 0 ? half : -1;
}

TEST_F(SaveInPlaceTest, SavesInARowWriteOverTheFilesBeforeThemToTheirExactSize) {
    // Longer files of junk where the temporary files go, as an interrupted run may leave them.
    write_file(image_name(2) + SAVE_TEMP_SUFFIX, Bytes(SAVE_IMAGE_SIZE + 5000, 0xEE));
    write_file(std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX, Bytes(200, 0xEE));
    for (s32 day = 1; day <= 4; ++day) {
        SCOPED_TRACE(day);
        world_state.day = day;
        player_record.money = 1000 * day;
        ASSERT_EQ(save_game(2), 1);
        EXPECT_EQ(read_file(image_name(2)), image_of_memory());
        EXPECT_EQ(read_file(SAVE_INDEX_NAME), index_of_memory());
        EXPECT_EQ(save_index[2].day, day);
    }
    const Bytes saved = records();
    scramble();
    ASSERT_EQ(load_game(2), 1);
    EXPECT_EQ(records(), saved);
}

TEST_F(SaveInPlaceTest, AWriteCutShortLeavesThePreviousFilesWhole) {
    for (s32 failing : {1, 2}) { // the image's write, then the index's
        SCOPED_TRACE(failing);
        // Two saves first: the temporary files now hold whole files, written over next.
        ASSERT_EQ(save_game(3), 1);
        ASSERT_EQ(save_game(3), 1);
        const Bytes old_image = read_file(image_name(3));
        const Bytes old_index = read_file(SAVE_INDEX_NAME);
        const SaveSlotHeader old_header = save_index[3];

        player_record.money += 7;
        world_state.day = 20 + failing;
        const Bytes state = records();
        dialog_transcript_mode();
        write_calls = 0;
        failing_write = failing;
        save_write_seam = cut_write;
        EXPECT_EQ(save_game(3), 0);
        save_write_seam = ::pwritev;
        EXPECT_EQ(read_file(image_name(3)), old_image);
        EXPECT_EQ(read_file(SAVE_INDEX_NAME), old_index);
        EXPECT_EQ(std::memcmp(&save_index[3], &old_header, sizeof(old_header)), 0);
        EXPECT_EQ(records(), state);
        EXPECT_EQ(dialog_lines(), std::vector<std::string>{"say_center Save Error!!!"});
        for (const std::string& name : listing())
            EXPECT_EQ(name.find(SAVE_TEMP_SUFFIX), std::string::npos) << name;

        // The next save goes through whole.
        ASSERT_EQ(save_game(3), 1);
        EXPECT_EQ(read_file(image_name(3)), image_of_memory());
        EXPECT_EQ(read_file(SAVE_INDEX_NAME), index_of_memory());
    }
}

// ---- A save that fails or is cut off between its two files ---------------------------------

using Files = std::map<std::string, Bytes>;

bool is_save_file(const std::string& name) {
    return name.rfind("QuorSave.", 0) == 0 || name.rfind(SAVE_INDEX_NAME, 0) == 0;
}
bool is_scratch(const std::string& name) {
    return name.find(SAVE_TEMP_SUFFIX) != std::string::npos ||
           name.find(SAVE_KEEP_SUFFIX) != std::string::npos;
}

// The saved games' files in the working directory (the images, the index and their temporary
// files), or only the real ones.
Files save_files(bool with_scratch = true) {
    Files files;
    for (const std::string& name : listing())
        if (is_save_file(name) && (with_scratch || !is_scratch(name)))
            files[name] = read_file(name);
    return files;
}

// The saved games' files replaced by `files`, as another run would find them.
void put_save_files(const Files& files) {
    for (const std::string& name : listing())
        if (is_save_file(name)) std::filesystem::remove(name);
    for (const auto& [name, bytes] : files) write_file(name, bytes);
}

void put_records(const Bytes& bytes) {
    size_t at = 0;
    for (const StateBlock& b : state_blocks) {
        std::memcpy(b.data, bytes.data() + at, b.size);
        at += b.size;
    }
}

// The step that puts a file in place, failing as a disk error does on call number
// `failing_rename` (counted from 1); every other call goes to `rename_step`.
s32 rename_calls = 0;
s32 failing_rename = 0;
int (*rename_step)(const char*, const char*) = save_replace;
int failing_rename_seam(const char* from, const char* to) {
    if (++rename_calls == failing_rename) {
        errno = EIO;
        return -1;
    }
    return rename_step(from, to);
}

TEST_F(SaveInPlaceTest, AnIndexThatCannotFollowPutsThePreviousImageBack) {
    struct Case {
        const char* what;
        int (*step)(const char*, const char*);
        s32 saves_before;     // of slot 2 (the second one leaves whole temporary files)
        bool empty_directory; // else slot 0 holds a save
    };
    const Case cases[] = {
        {"swapped by the file system", save_replace, 2, false},
        {"swapped through a second name", save_replace_linked, 2, false},
        {"the slot's first save", save_replace, 0, false},
        {"the directory's first save", save_replace, 0, true},
    };
    const Bytes start = records();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_save_files({});
        put_records(start);
        std::memset(save_index, 0, sizeof(save_index));
        save_rename_seam = c.step;
        world_state.day = 3;
        if (!c.empty_directory) {
            ASSERT_EQ(save_game(0), 1);
        }
        for (s32 i = 0; i < c.saves_before; ++i) {
            world_state.day = u8(7 + i);
            player_record.money = 100 + i;
            ASSERT_EQ(save_game(2), 1);
        }
        const Files before = save_files(false);
        const Bytes index_before = index_of_memory();

        world_state.day = 19;
        player_record.money = 99;
        const Bytes state = records();
        dialog_transcript_mode();
        rename_step = c.step;
        rename_calls = 0;
        failing_rename = 2; // the index's
        save_rename_seam = failing_rename_seam;
        EXPECT_EQ(save_game(2), 0);
        save_rename_seam = c.step;
        EXPECT_GE(rename_calls, 2);
        EXPECT_TRUE(save_files() == before) << "the image and the index as they were, nothing else";
        EXPECT_EQ(index_of_memory(), index_before);
        EXPECT_TRUE(records() == state);
        EXPECT_EQ(dialog_lines(), std::vector<std::string>{"say_center Save Error!!!"});

        // The next save goes through whole.
        ASSERT_EQ(save_game(2), 1);
        EXPECT_EQ(read_file(image_name(2)), image_of_memory());
        EXPECT_EQ(read_file(SAVE_INDEX_NAME), index_of_memory());
        EXPECT_EQ(save_index[2].day, 19);
    }
}

// A kill at one point of a save: the files it leaves, taken at that point of a save that then
// goes on (the test plays the next run from them).
enum class Kill { ImageWrite, IndexWrite, BeforeRenames, BetweenRenames, AfterRenames };
Kill kill_point = Kill::ImageWrite;
Files at_kill;
bool killed = false;
s32 kill_writes = 0;
s32 kill_renames = 0;

void kill_now() {
    at_kill = save_files();
    killed = true;
}

ssize_t kill_write(int fd, const iovec* pieces, int count, off_t offset) {
    const s32 call = ++kill_writes;
    if ((kill_point == Kill::ImageWrite && call == 1) ||
        (kill_point == Kill::IndexWrite && call == 2)) {
        // Killed half-way through the first piece.
        if (::pwrite(fd, pieces[0].iov_base, pieces[0].iov_len / 2, offset) < 0) return -1;
        kill_now();
    }
    return ::pwritev(fd, pieces, count, offset);
}

int kill_rename(const char* from, const char* to) {
    const s32 call = ++kill_renames;
    if ((kill_point == Kill::BeforeRenames && call == 1) ||
        (kill_point == Kill::BetweenRenames && call == 2))
        kill_now();
    const int result = save_replace(from, to);
    if (kill_point == Kill::AfterRenames && call == 2) kill_now();
    return result;
}

TEST_F(SaveInPlaceTest, AKillAtAnyPointOfASaveLeavesTheIndexNamingItsImages) {
    struct Scenario {
        const char* what;
        s32 saves_before;     // of slot 2, at days 7, 8, ...
        bool empty_directory; // else slot 0 holds a save of day 3
    };
    const Scenario scenarios[] = {
        {"a slot saved again", 2, false},
        {"a slot's first save", 0, false},
        {"the first save in the directory", 0, true},
    };
    struct Point {
        const char* what;
        Kill kill;
        bool new_image; // the new image is in place when the kill comes
    };
    const Point points[] = {
        {"the image half written", Kill::ImageWrite, false},
        {"the index half written", Kill::IndexWrite, false},
        {"before either rename", Kill::BeforeRenames, false},
        {"between the renames", Kill::BetweenRenames, true},
        {"after both renames", Kill::AfterRenames, true},
    };
    const Bytes start = records();
    for (const Scenario& sc : scenarios) {
        for (const Point& p : points) {
            SCOPED_TRACE(testing::Message() << sc.what << ", killed with " << p.what);
            put_save_files({});
            put_records(start);
            std::memset(save_index, 0, sizeof(save_index));
            world_state.day = 3;
            if (!sc.empty_directory) {
                ASSERT_EQ(save_game(0), 1);
            }
            for (s32 i = 0; i < sc.saves_before; ++i) {
                world_state.day = u8(7 + i);
                ASSERT_EQ(save_game(2), 1);
            }
            SaveSlotHeader want[SAVE_SLOTS];
            std::memcpy(want, save_index, sizeof(want));

            world_state.day = 19;
            player_record.area = 9;
            player_record.money = 1919;
            if (p.new_image)
                want[2] = {1, world_state.year, world_state.month, 19, world_state.hour, 9};
            kill_point = p.kill;
            killed = false;
            kill_writes = 0;
            kill_renames = 0;
            save_write_seam = kill_write;
            save_rename_seam = kill_rename;
            const s32 saved = save_game(2);
            save_write_seam = ::pwritev;
            save_rename_seam = save_replace;
            ASSERT_EQ(saved, 1);
            ASSERT_TRUE(killed);

            // The next run starts from what the kill left.
            put_save_files(at_kill);
            put_records(start);
            save_index_clear();
            save_index_recover();
            const bool listed = want[0].used == 1 || want[2].used == 1;
            ASSERT_EQ(std::filesystem::exists(SAVE_INDEX_NAME), listed);
            if (!listed) continue;
            const Bytes index = read_file(SAVE_INDEX_NAME);
            ASSERT_EQ(index.size(), sizeof(want));
            EXPECT_EQ(std::memcmp(index.data(), want, sizeof(want)), 0) << "the index file";
            ASSERT_EQ(save_index_read(), 1);
            EXPECT_EQ(std::memcmp(save_index, want, sizeof(want)), 0) << "the index read";
            // Each slot listed loads the game its entry names.
            for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
                if (want[slot].used != 1) continue;
                SCOPED_TRACE(slot);
                ASSERT_EQ(load_game(slot), 1);
                const SaveSlotHeader loaded = {1,
                                               world_state.year,
                                               world_state.month,
                                               world_state.day,
                                               world_state.hour,
                                               player_record.area};
                EXPECT_EQ(std::memcmp(&loaded, &want[slot], sizeof(loaded)), 0);
            }
        }
    }
}

TEST_F(SaveInPlaceTest, TheIndexCorrectsOnlyFromImagesThatLoad) {
    // Slots 1, 2 and 3 saved at day 5; then slot 2 no longer listed (an image of an earlier
    // game) by the save after it; slot 1's and slot 3's entries wrong, and slot 3's image damaged.
    world_state.day = 5;
    for (s32 slot : {1, 2, 3}) ASSERT_EQ(save_game(slot), 1);
    save_index[2].used = 0;
    ASSERT_EQ(save_game(1), 1);
    Bytes index = read_file(SAVE_INDEX_NAME);
    put32(index, 24 * 1 + 12, 28); // slot 1's entry says day 28
    put32(index, 24 * 3 + 12, 28); // slot 3's too
    write_file(SAVE_INDEX_NAME, index);
    Bytes damaged = read_file(image_name(3));
    damaged[world_at(offsetof(WorldState, month))] = 13;
    write_file(image_name(3), damaged);

    EXPECT_EQ(save_index_recover(), 1);
    ASSERT_EQ(save_index_read(), 1);
    EXPECT_EQ(save_index[1].day, 5) << "corrected from its image";
    EXPECT_EQ(save_index[3].day, 28) << "an image that does not load corrects nothing";
    EXPECT_NE(save_index[2].used, 1) << "an unlisted image stays unlisted";
    EXPECT_EQ(read_file(SAVE_INDEX_NAME), index_of_memory()) << "written back";
    EXPECT_EQ(save_index_recover(), 0) << "nothing more to correct";
}

TEST_F(SaveInPlaceTest, AnIndexClearedByANewGameListsOnlyWhatWasSavedSince) {
    world_state.day = 5;
    for (s32 slot : {0, 2, 3}) ASSERT_EQ(save_game(slot), 1);
    save_index_clear(); // a new game
    world_state.day = 11;
    ASSERT_EQ(save_game(3), 1);

    save_index_clear();
    ASSERT_EQ(save_index_read(), 1);
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot)
        EXPECT_EQ(save_index[slot].used == 1, slot == 3) << "slot " << slot;
    EXPECT_EQ(save_index[3].day, 11);

    // Without its index the directory holds no game to offer: the next start makes none.
    std::filesystem::remove(SAVE_INDEX_NAME);
    save_index_clear();
    EXPECT_EQ(save_index_recover(), 0);
    EXPECT_FALSE(std::filesystem::exists(SAVE_INDEX_NAME));
    EXPECT_EQ(save_index_read(), 0);
}

// The step that puts a file in place on a disk that fails for good after the first call: every
// later rename, swap and link fails.
int fails_after_first(const char* from, const char* to) {
    if (++rename_calls == 1) return rename_step(from, to);
    errno = EIO;
    return -1;
}

TEST_F(SaveInPlaceTest, ASaveFailingForGoodKeepsThePreviousGameForTheNextStart) {
    struct Case {
        const char* what;
        int (*step)(const char*, const char*);
    };
    const Case cases[] = {
        {"swapped by the file system", save_replace},
        {"swapped through a second name", save_replace_linked},
    };
    const Bytes start = records();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_save_files({});
        put_records(start);
        std::memset(save_index, 0, sizeof(save_index));
        save_rename_seam = c.step;
        world_state.day = 3;
        ASSERT_EQ(save_game(0), 1);
        for (s32 i = 0; i < 2; ++i) {
            world_state.day = u8(7 + i);
            player_record.money = 100 + i;
            ASSERT_EQ(save_game(2), 1);
        }
        const Bytes previous = records();
        const Bytes index_before = index_of_memory();

        // The image goes in place; the index cannot follow, nor can the image go back. The
        // player tries again.
        world_state.day = 19;
        player_record.money = 99;
        dialog_transcript_mode();
        rename_step = c.step;
        rename_calls = 0;
        save_rename_seam = fails_after_first;
        EXPECT_EQ(save_game(2), 0);
        EXPECT_EQ(save_game(2), 0);
        EXPECT_EQ(dialog_lines(), std::vector<std::string>(2, "say_center Save Error!!!"));
        EXPECT_EQ(index_of_memory(), index_before) << "the entry still names the previous game";

        // The next start, on a disk that works again, offers and loads the previous game.
        save_rename_seam = c.step;
        put_records(start);
        save_index_clear();
        save_index_recover();
        ASSERT_EQ(save_index_read(), 1);
        EXPECT_EQ(index_of_memory(), index_before);
        ASSERT_EQ(load_game(2), 1);
        EXPECT_TRUE(records() == previous);
        ASSERT_EQ(load_game(0), 1);
        EXPECT_EQ(world_state.day, 3);

        // And the slot saves again.
        world_state.day = 20;
        ASSERT_EQ(save_game(2), 1);
        EXPECT_EQ(read_file(image_name(2)), image_of_memory());
        EXPECT_EQ(read_file(SAVE_INDEX_NAME), index_of_memory());
    }
}

// A file outside the game's directory, removed with its directory at the end.
struct OutsideFile {
    std::string dir;
    std::string path;
    Bytes bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e', '\n'};
    OutsideFile() {
        char name[] = "/tmp/morvanta-outside-XXXXXX";
        if (!::mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
        dir = name;
        path = dir + "/victim";
        write_file(path, bytes);
    }
    ~OutsideFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    OutsideFile(const OutsideFile&) = delete;
    OutsideFile& operator=(const OutsideFile&) = delete;
};

TEST_F(SaveInPlaceTest, NoSaveWritesThroughALinkAtItsNames) {
    const std::string image = image_name(0);
    const std::string index = SAVE_INDEX_NAME;
    struct Case {
        std::string name;
        bool hard; // else a symbolic link
    };
    const Case cases[] = {
        {image, false},
        {image + SAVE_TEMP_SUFFIX, false},
        {index, false},
        {index + SAVE_TEMP_SUFFIX, false},
        {image + SAVE_TEMP_SUFFIX, true},
        {index + SAVE_TEMP_SUFFIX, true},
    };
    const Bytes start = records();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.hard ? " hard link" : " symbolic link"));
        const OutsideFile outside;
        put_save_files({});
        put_records(start);
        std::memset(save_index, 0, sizeof(save_index));
        world_state.day = 3;
        ASSERT_EQ(save_game(0), 1);
        world_state.day = 4;
        ASSERT_EQ(save_game(0), 1);
        std::filesystem::remove(c.name);
        if (c.hard)
            std::filesystem::create_hard_link(outside.path, c.name);
        else
            std::filesystem::create_symlink(outside.path, c.name);
        const Files before = save_files(false);

        world_state.day = 5;
        dialog_transcript_mode();
        EXPECT_EQ(save_game(0), 0);
        EXPECT_EQ(save_game(0), 0) << "nor after a first attempt";
        EXPECT_EQ(dialog_lines(), std::vector<std::string>(2, "say_center Save Error!!!"));
        EXPECT_EQ(read_file(outside.path), outside.bytes);
        EXPECT_TRUE(save_files(false) == before);
        EXPECT_EQ(save_index[0].day, 4);

        // The start-up's correction of an index older than its image writes no more through it.
        if (c.name != index) {
            Bytes stale = read_file(index);
            put32(stale, 12, 2); // slot 0's entry says day 2
            write_file(index, stale);
        }
        save_index_clear();
        save_index_recover();
        EXPECT_EQ(read_file(outside.path), outside.bytes);
        std::filesystem::remove(c.name);
    }
}

// Runs `body` on a thread of its own. Should it be left waiting on the FIFO `fifo` (an open for
// reading waits for a writer), the FIFO's other end is opened to let it go on; returns whether
// that was needed. The wait before is a guard only.
bool had_to_release(const char* fifo, const std::function<void()>& body) {
    std::future<void> done = std::async(std::launch::async, body);
    if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready) {
        done.get();
        return false;
    }
    bool released = false;
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        // Opens only while a reader holds the FIFO open.
        const int fd = ::open(fifo, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            released = true;
            ::close(fd);
        }
    }
    done.get();
    return released;
}

TEST_F(SaveInPlaceTest, AFifoOrADirectoryAtAnImagesNameIsPassedOver) {
    world_state.day = 5;
    for (s32 slot : {0, 3}) ASSERT_EQ(save_game(slot), 1);
    // Every entry used; slots 0's and 3's older than their images.
    SaveSlotHeader index[SAVE_SLOTS];
    for (s32 s = 0; s < SAVE_SLOTS; ++s) index[s] = save_index[s];
    index[1] = index[2] = {1, 1, 2, 9, 4, 6};
    index[0].day = index[3].day = 2;
    const u8* p = reinterpret_cast<const u8*>(index);
    write_file(SAVE_INDEX_NAME, Bytes(p, p + sizeof(index)));
    ASSERT_EQ(::mkfifo(image_name(2).c_str(), 0600), 0);
    ASSERT_TRUE(std::filesystem::create_directory(image_name(1)));

    s32 recovered = -1;
    s32 read = -1;
    s32 loaded[2] = {-1, -1};
    const bool released = had_to_release(image_name(2).c_str(), [&] {
        recovered = save_index_recover();
        save_index_clear();
        read = save_index_read();
        dialog_transcript_mode();
        loaded[0] = load_game(1);
        loaded[1] = load_game(2);
    });
    EXPECT_FALSE(released) << "the FIFO was waited on";
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(save_index[0].day, 5);
    EXPECT_EQ(save_index[3].day, 5);
    for (s32 s : {1, 2}) EXPECT_EQ(std::memcmp(&save_index[s], &index[1], 24), 0) << s;
    EXPECT_EQ(loaded[0], 0);
    EXPECT_EQ(loaded[1], 0);
    EXPECT_EQ(dialog_lines(),
              (std::vector<std::string>{"say_center QuorSave.100", "say_center Load Error!!!",
                                        "say_center QuorSave.200", "say_center Load Error!!!"}));
}

// A FIFO at the index's name is no index: the title's probe and the index's read neither wait
// on it nor take it, and a save, which would put its index there, fails and leaves it.
TEST_F(SaveInPlaceTest, AFifoAtTheIndexsNameIsNoIndex) {
    ASSERT_EQ(::mkfifo(SAVE_INDEX_NAME, 0600), 0);
    bool present = true;
    s32 read = -1, saved = -1;
    const bool released = had_to_release(SAVE_INDEX_NAME, [&] {
        present = hub_save_index_present();
        read = save_index_read();
        dialog_transcript_mode();
        saved = save_game(0);
    });
    EXPECT_FALSE(released) << "the FIFO was waited on";
    EXPECT_FALSE(present);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(saved, 0);
    struct stat st {};
    ASSERT_EQ(::lstat(SAVE_INDEX_NAME, &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
