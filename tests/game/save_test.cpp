// Saved games: the image and index files, round trips, the hub's restart rule after a load, the
// refusal of damaged images with the state untouched, saves that fail part-way, and saves in a
// row that write over the files before them.
#include "game/game_run.h"
#include "game/save.h"

#include "data/hub_block.h"
#include "data/items.h"
#include "data/roster.h"
#include "data/schedule.h"
#include "data/shops.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/hub.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/state.h"
#include "tests/game/save_test_files.h"
#include "tests/support/fakes.h"
#include "tests/support/hub_fixture.h"

#include <algorithm>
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

using namespace save_files_test;

// Saves through the system's own calls: an image's names are swapped, so that each save's
// temporary files hold the files before it and the next save writes over them in place.
class SaveInPlaceTest : public SaveTest {};

// Calls that fail as a disk error does, and the answers of a file system that can neither swap
// names nor link.
int rename_fails(const char*, const char*) {
    errno = EIO;
    return -1;
}
int swap_fails(const char*, const char*) {
    errno = EIO;
    return -1;
}
int cannot_swap(const char*, const char*) {
    errno = EINVAL;
    return -1;
}
int cannot_link(const char*, const char*) {
    errno = EPERM;
    return -1;
}
int index_rename_fails(const char* from, const char* to) {
    if (std::strcmp(to, SAVE_INDEX_NAME) == 0) return rename_fails(from, to);
    return SAVE_SYSTEM_CALLS.rename(from, to);
}

// A game well on its way: every record holds values that a new game does not (arts and skills
// above level 1, a full bag, titles, regard, flags, money past the adjusters' cap, the calendar's
// changes, prices, stock and the roster's growth).
void play_on() {
    PlayerRecord& p = player_record;
    world_state.minute = 37;
    world_state.weather_kind = 2;
    for (s32 obj : {0, 5, 300, 4095}) attr_set(obj, ATTR_VAR_A, 7 + obj % 50);
    for (s32 list = 0; list < 10; ++list)
        for (s32 id = 50; id < 55; ++id) known_add(list, id);
    s32 n = 0;
    for (auto& list : p.known)
        for (KnownEntry& e : list)
            if (e.id >= 0) {
                e.level = 2 + (7 * n) % 98;
                e.exp = 13 * ++n;
            }
    for (s32 s = 0; s < PLAYER_SKILLS; ++s) {
        p.skill[s] = 2 + 3 * s;
        p.skill_exp[s] = 11 * s + 1;
    }
    for (s32 a = 0; a < PLAYER_ATTRS; ++a) p.attr[a] += 5 + a;
    for (s32 i = 0; i < PLAYER_ITEMS; ++i) p.inventory[i] = {i, 1 + i % 9};
    for (s32 title : {10, 33, 62}) title_add(title);
    for (s32 person : {3, 118, 143, 156, 499}) {
        acquaint_add(person, 0);
        affection_add_quiet(person, 20 + person % 60);
    }
    for (s32 f = 0; f < STORY_FLAGS; f += 3) p.story_flags[f] = f + 1;
    p.money = 123456;
    p.fame = 321;
    p.chivalry = 45;
    p.mood = 3;
    p.combat_level = 31;
    p.art_use_count[214] = 17;
    p.item_tally[1499] = 2;
    p.party[0] = 118;
    p.party[1] = 143;
    hub_block.turn_events_before[60] = 12;
    hub_block.encounter_pool_a[3].on = 0;
    hub_block.hub_menu_avail[4][3] = 1;
    hub_block.dashboard_page = 1;
    item_master[1499].value = 777;
    shop_stock[2][0].stock = 3;
    shop_stock[2][1].price = 99;
    for (s32 c : {0, 118, 143, 299}) {
        roster[c].rank += 2;
        roster[c].hp_max += 40;
        roster[c].art_level = 60;
        roster[c].bag[0] = {1499, 2};
    }
}

TEST_F(SaveTest, RoundTripIsByteForByte) {
    const Bytes new_game = records();
    play_on();
    const Bytes saved = records();
    size_t at = 0;
    for (const StateBlock& b : state_blocks) {
        EXPECT_FALSE(std::equal(saved.begin() + long(at), saved.begin() + long(at + b.size),
                                new_game.begin() + long(at)))
            << b.name << " holds a new game's values";
        at += b.size;
    }
    ASSERT_EQ(save_game(1), 1);
    const Bytes image = read_file(image_name(1));
    EXPECT_TRUE(image == image_of_memory());
    ASSERT_STREQ(save_image_fault(image.data(), image.size()), nullptr);

    scramble();
    const s32 loads = game_run.save_load_count;
    dialog_transcript_mode();
    ASSERT_EQ(load_game(1), 1);
    EXPECT_TRUE(records() == saved) << "a field dropped or changed by the load";
    EXPECT_EQ(game_run.save_load_count, loads + 1);
    EXPECT_EQ(dialog_lines(), std::vector<std::string>{"music 10054 0"}) << "and no message";
}

// Money at the extremes that its writers reach saves and loads: the adjusters (every shop's sale
// and purchase and the hub's gains and costs go through money_add) keep to 0..MONEY_MAX, the dice
// go on to MONEY_LIMIT (minigames' own test plays them there), and the scripts' way of taking all
// of it (money_add of its negation) works from the top of the range.
TEST_F(SaveTest, MoneyAtEachWritersExtremesSavesAndLoads) {
    struct Case {
        const char* what;
        s32 before;
        s32 add; // INT_MIN + 1: all of it, by its negation
        s32 after;
    };
    constexpr s32 ALL = INT_MIN + 1;
    const Case cases[] = {
        {"the largest gain", 0, INT_MAX, MONEY_MAX},
        {"a gain at the cap", MONEY_MAX, 1, MONEY_MAX},
        {"the largest cost", MONEY_MAX, INT_MIN, 0},
        {"all of a purse the dice filled", MONEY_LIMIT, ALL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_record.money = c.before;
        money_add(c.add == ALL ? -player_record.money : c.add);
        ASSERT_EQ(player_record.money, c.after);
        ASSERT_EQ(save_game(2), 1);
        player_record.money = 17;
        ASSERT_EQ(load_game(2), 1);
        EXPECT_EQ(player_record.money, c.after);
    }
}

TEST_F(SaveTest, EachSlotWritesItsFileAndOnlyItsHeader) {
    std::set<std::string> expected = listing();
    expected.insert(SAVE_INDEX_NAME);
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
        SCOPED_TRACE(slot);
        for (s32 s = 0; s < SAVE_SLOTS; ++s)
            game_run.save_index[s] = {s == 0 ? 1 : 0, 9, 8, 7, 6, s};
        const SaveSlotHeader before[SAVE_SLOTS] = {game_run.save_index[0], game_run.save_index[1],
                                                   game_run.save_index[2], game_run.save_index[3]};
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
            EXPECT_EQ(std::memcmp(&game_run.save_index[s], &want, sizeof(want)), 0)
                << "memory " << s;
        }
        std::filesystem::remove(image_name(slot));
    }
    EXPECT_EQ(listing(), expected) << "no temporary file left behind";
}

TEST_F(SaveTest, SlotsOutsideTheFourDoNothing) {
    game_run.save_index[0] = {1, 1, 2, 3, 4, 5};
    const Bytes state = records();
    const std::set<std::string> files = listing();
    for (s32 slot : {-1, 4, 100}) {
        EXPECT_EQ(save_game(slot), 0);
        EXPECT_EQ(load_game(slot), 0);
    }
    EXPECT_EQ(listing(), files) << "nothing written, not even the index";
    EXPECT_EQ(game_run.save_index[0].used, 1);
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
        game_run.hub_restart = -1;
        hub_block.calendar_turn = c.running_turn;
        ASSERT_EQ(load_game(c.slot), 1);
        EXPECT_EQ(game_run.hub_restart, c.restart);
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
    const s32 loads = game_run.save_load_count;
    EXPECT_EQ(load_game(2), 0);
    EXPECT_EQ(records(), state);
    EXPECT_EQ(game_run.save_load_count, loads);
    EXPECT_EQ(game_run.hub_restart, -1);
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
        {"player title",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, titles)) + 4 * 29, INT_MAX); }},
        {"player title",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, titles)), TITLE_ALBUM_OFFSET); }},
        {"player title", [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, titles)), -2); }},
        {"player album",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, album)) + 4 * 499, INT_MAX); }},
        {"player album", [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, album)), 200); }},
        {"player name",
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, name_id)), INT_MAX - 999); }},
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
         [](Bytes& b) { put32(b, player_at(offsetof(PlayerRecord, acquaintances)) + 196, 500); }},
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
    const s32 loads = game_run.save_load_count;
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
    EXPECT_EQ(game_run.save_load_count, loads);
    EXPECT_EQ(game_run.hub_restart, -1);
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
    put32(image, player_at(offsetof(PlayerRecord, money)), MONEY_LIMIT);
    put32(image, player_at(offsetof(PlayerRecord, titles)) + 4 * 29, TITLE_ALBUM_OFFSET - 1);
    put32(image, player_at(offsetof(PlayerRecord, name_id)), PLAYER_PEOPLE - 1);
    put32(image, player_at(offsetof(PlayerRecord, album)) + 4 * 499, 2 * TITLE_ALBUM_OFFSET - 1);
    put32(image, player_at(offsetof(PlayerRecord, party)), 299);
    put32(image, player_at(offsetof(PlayerRecord, equip)), 69);
    put32(image, player_at(offsetof(PlayerRecord, equip)) + 12, 49);
    put32(image, player_at(offsetof(PlayerRecord, inventory)), 2499);
    put32(image, player_at(offsetof(PlayerRecord, acquaintances)), 499);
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
    ASSERT_STREQ(save_image_fault(image.data(), image.size()), nullptr);
    ASSERT_EQ(load_game(1), 1);
    EXPECT_EQ(attr_get(4095, ATTR_EVENT), 1839);
    EXPECT_EQ(attr_get(0, ATTR_MAP), 255);
    EXPECT_EQ(player_record.money, MONEY_LIMIT);
    EXPECT_EQ(hub_block.calendar_turn, 249);
    EXPECT_EQ(hub_block.encounter_pool_c[1].slot, -7);
}

TEST_F(SaveTest, AFailedRenameLeavesThePreviousFilesWhole) {
    ASSERT_EQ(save_game(2), 1);
    const Bytes old_image = read_file(image_name(2));
    const Bytes old_index = read_file(SAVE_INDEX_NAME);
    const SaveSlotHeader old_header = game_run.save_index[2];

    player_record.money = 99;
    world_state.day = 19;
    const Bytes state = records();
    dialog_transcript_mode();
    {
        const FakeSeam no_swap(save_calls.swap, swap_fails);
        const FakeSeam no_rename(save_calls.rename, rename_fails);
        EXPECT_EQ(save_game(2), 0);
    }
    EXPECT_EQ(read_file(image_name(2)), old_image);
    EXPECT_EQ(read_file(SAVE_INDEX_NAME), old_index);
    EXPECT_EQ(std::memcmp(&game_run.save_index[2], &old_header, sizeof(old_header)), 0);
    EXPECT_EQ(records(), state);
    EXPECT_EQ(dialog_lines(), std::vector<std::string>{"say_center Save Error!!!"});

    // A file system that can neither swap names nor link (a plain rename puts the image in place)
    // and an index that cannot follow: the previous image is gone, so the slot keeps the new one,
    // and its entry in memory says so; the index file agrees again once it is read.
    {
        const FakeSeam no_swap(save_calls.swap, cannot_swap);
        const FakeSeam no_link(save_calls.link, cannot_link);
        const FakeSeam no_index_rename(save_calls.rename, index_rename_fails);
        EXPECT_EQ(save_game(2), 0);
    }
    EXPECT_EQ(read_file(image_name(2)), image_of_memory());
    EXPECT_EQ(read_file(SAVE_INDEX_NAME), old_index);
    EXPECT_EQ(game_run.save_index[2].day, 19);
    game_run.save_index[2] = old_header;
    ASSERT_EQ(save_index_read(), 1);
    EXPECT_EQ(game_run.save_index[2].day, 19);
    EXPECT_EQ(game_run.save_index[2].area, 7);

    for (const std::string& name : listing())
        EXPECT_EQ(name.find(SAVE_TEMP_SUFFIX), std::string::npos) << name;
}

TEST_F(SaveTest, IndexReadNeedsTheWholeFileAndClearKeepsTheHour) {
    game_run.save_index[1] = {1, 3, 4, 5, 6, 7};
    write_file(SAVE_INDEX_NAME, Bytes(95, 0xff));
    EXPECT_EQ(save_index_read(), 1);
    EXPECT_NE(game_run.save_index[1].used, 1)
        << "a short index is rebuilt from the images: none here";

    Bytes whole(96, 0);
    put32(whole, 24 * 3, 1);
    put32(whole, 24 * 3 + 8, 4);
    put32(whole, 24 * 3 + 12, 5);
    put32(whole, 24 * 3 + 16, 22);
    write_file(SAVE_INDEX_NAME, whole);
    EXPECT_EQ(save_index_read(), 1);
    EXPECT_EQ(game_run.save_index[1].used, 0);
    EXPECT_EQ(game_run.save_index[3].used, 1);

    game_run.save_index[2] = {1, 3, 4, 5, 6, 7};
    save_index_clear();
    for (const SaveSlotHeader& h : game_run.save_index) {
        EXPECT_EQ(h.used | h.year | h.month | h.day | h.area, 0);
    }
    EXPECT_EQ(game_run.save_index[2].hour, 6);
    EXPECT_EQ(game_run.save_index[3].hour, 22);
}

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
        EXPECT_EQ(game_run.save_index[2].day, day);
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
        const SaveSlotHeader old_header = game_run.save_index[3];

        player_record.money += 7;
        world_state.day = 20 + failing;
        const Bytes state = records();
        dialog_transcript_mode();
        write_calls = 0;
        failing_write = failing;
        {
            const FakeSeam cut(save_calls.write, cut_write);
            EXPECT_EQ(save_game(3), 0);
        }
        EXPECT_EQ(read_file(image_name(3)), old_image);
        EXPECT_EQ(read_file(SAVE_INDEX_NAME), old_index);
        EXPECT_EQ(std::memcmp(&game_run.save_index[3], &old_header, sizeof(old_header)), 0);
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

// A kill at one point of a save: the files it leaves, taken at that point of a save that then
// goes on (the test plays the next run from them).
enum class Kill { ImageWrite, IndexWrite, BeforeRenames, BetweenRenames, AfterRenames };
Kill kill_point = Kill::ImageWrite;
Files at_kill;
bool killed = false;
s32 kill_writes = 0;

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

// The image is put in place by a swap, or by a rename at the slot's first save; the index by a
// rename.
void kill_before_the_image() {
    if (kill_point == Kill::BeforeRenames && !killed) kill_now();
}
int kill_swap(const char* a, const char* b) {
    kill_before_the_image();
    return SAVE_SYSTEM_CALLS.swap(a, b);
}
int kill_rename(const char* from, const char* to) {
    if (std::strcmp(to, SAVE_INDEX_NAME) != 0) {
        kill_before_the_image();
        return SAVE_SYSTEM_CALLS.rename(from, to);
    }
    if (kill_point == Kill::BetweenRenames) kill_now();
    const int result = SAVE_SYSTEM_CALLS.rename(from, to);
    if (kill_point == Kill::AfterRenames) kill_now();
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
            std::memset(game_run.save_index, 0, sizeof(game_run.save_index));
            world_state.day = 3;
            if (!sc.empty_directory) {
                ASSERT_EQ(save_game(0), 1);
            }
            for (s32 i = 0; i < sc.saves_before; ++i) {
                world_state.day = u8(7 + i);
                ASSERT_EQ(save_game(2), 1);
            }
            SaveSlotHeader want[SAVE_SLOTS];
            std::memcpy(want, game_run.save_index, sizeof(want));

            world_state.day = 19;
            player_record.area = 9;
            player_record.money = 1919;
            if (p.new_image)
                want[2] = {1, world_state.year, world_state.month, 19, world_state.hour, 9};
            kill_point = p.kill;
            killed = false;
            kill_writes = 0;
            s32 saved = 0;
            {
                const FakeSeam killing_write(save_calls.write, kill_write);
                const FakeSeam killing_swap(save_calls.swap, kill_swap);
                const FakeSeam killing_rename(save_calls.rename, kill_rename);
                saved = save_game(2);
            }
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
            EXPECT_EQ(std::memcmp(game_run.save_index, want, sizeof(want)), 0) << "the index read";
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
    game_run.save_index[2].used = 0;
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
    EXPECT_EQ(game_run.save_index[1].day, 5) << "corrected from its image";
    EXPECT_EQ(game_run.save_index[3].day, 28) << "an image that does not load corrects nothing";
    EXPECT_NE(game_run.save_index[2].used, 1) << "an unlisted image stays unlisted";
    EXPECT_EQ(read_file(SAVE_INDEX_NAME), index_of_memory()) << "written back";
    EXPECT_EQ(save_index_recover(), 0) << "nothing more to correct";
}

// A failed save whose index could not follow and whose previous image could not be put back leaves
// the slot's entry naming that previous game, waiting under the image's temporary name. The start
// puts it back whatever the slot's file holds instead: the failed save's image, an image that does
// not load, one cut short, or none.
TEST_F(SaveInPlaceTest, APreviousGameWaitingUnderTheTemporaryNameGoesBackAtTheStart) {
    world_state.day = 7;
    ASSERT_EQ(save_game(0), 1);
    world_state.day = 8;
    player_record.money = 808;
    ASSERT_EQ(save_game(0), 1);
    const Bytes previous = read_file(image_name(0));
    const Bytes index = read_file(SAVE_INDEX_NAME);
    const SaveSlotHeader entry = game_run.save_index[0];
    world_state.day = 9;
    const Bytes failed = image_of_memory();
    Bytes damaged = failed;
    damaged[world_at(offsetof(WorldState, month))] = 13;
    struct Case {
        const char* what;
        Bytes at_name;
        bool none;
    };
    const Case cases[] = {
        {"the failed save's image", failed, false},
        {"an image that does not load", damaged, false},
        {"an image cut short", Bytes(failed.begin(), failed.begin() + 1000), false},
        {"no image", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(image_name(0) + SAVE_TEMP_SUFFIX, previous);
        std::filesystem::remove(image_name(0));
        if (!c.none) write_file(image_name(0), c.at_name);
        save_index_clear();
        save_index_recover();
        EXPECT_TRUE(read_file(image_name(0)) == previous) << "not put back";
        EXPECT_EQ(read_file(SAVE_INDEX_NAME), index);
        ASSERT_EQ(save_index_read(), 1);
        EXPECT_EQ(std::memcmp(&game_run.save_index[0], &entry, sizeof(entry)), 0);
        ASSERT_EQ(load_game(0), 1);
        EXPECT_EQ(player_record.money, 808);
    }
}

// An index cut short or garbled while the four images are whole: the images carry their own
// headers, so the next start lists every slot again and writes the index anew, and a read of it
// without that start (a load page) lists them too; the next save hides none of them.
TEST_F(SaveInPlaceTest, ADamagedIndexIsRebuiltFromTheImages) {
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
        world_state.day = u8(5 + slot);
        player_record.money = 500 + slot;
        ASSERT_EQ(save_game(slot), 1);
    }
    const Bytes index = read_file(SAVE_INDEX_NAME);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](Bytes& b) { b.resize(50); }},
        {"empty", [](Bytes& b) { b.clear(); }},
        {"garbled", [](Bytes& b) { std::fill(b.begin(), b.end(), u8(0xA5)); }},
        {"one entry garbled", [](Bytes& b) { put32(b, 24 * 1, 7); }},
        {"a used entry's date garbled", [](Bytes& b) { put32(b, 24 * 2 + 8, 0); }},
    };
    for (const Case& c : cases) {
        for (const bool at_start : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (at_start ? ", at the start" : ""));
            Bytes damaged = index;
            c.damage(damaged);
            write_file(SAVE_INDEX_NAME, damaged);
            save_index_clear();
            if (at_start) {
                EXPECT_EQ(save_index_recover(), 1);
                EXPECT_EQ(read_file(SAVE_INDEX_NAME), index) << "written anew";
            }
            ASSERT_EQ(save_index_read(), 1);
            EXPECT_EQ(index_of_memory(), index);
            for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
                ASSERT_EQ(load_game(slot), 1) << slot;
                EXPECT_EQ(player_record.money, 500 + slot);
            }
            // The next save keeps the other three listed.
            ASSERT_EQ(save_game(3), 1);
            EXPECT_EQ(read_file(SAVE_INDEX_NAME), index);
        }
    }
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
        EXPECT_EQ(game_run.save_index[slot].used == 1, slot == 3) << "slot " << slot;
    EXPECT_EQ(game_run.save_index[3].day, 11);
    save_index_clear();
    EXPECT_EQ(save_index_recover(), 0) << "nothing to correct";
}

// No save writes an index with no entry in use, nor leaves none: an index that is gone (deleted,
// a link that leads nowhere or loops, a directory there) or has no entry in use while the four
// images are whole is rebuilt from the images, as a damaged one is. Where the name can take a file
// the start writes it; a directory there is left alone, and only the list is rebuilt (the save,
// which cannot put its index there, is refused).
TEST_F(SaveInPlaceTest, AMissingOrEmptyIndexIsRebuiltFromTheImages) {
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
        world_state.day = u8(5 + slot);
        player_record.money = 500 + slot;
        ASSERT_EQ(save_game(slot), 1);
    }
    const Bytes index = read_file(SAVE_INDEX_NAME);
    const Bytes playing = records();
    struct Case {
        const char* what;
        std::function<void()> put; // what stands at the index's name
        bool replaceable;
    };
    const std::string name = SAVE_INDEX_NAME;
    const Case cases[] = {
        {"deleted", [] {}, true},
        {"a link leading nowhere", [&] { std::filesystem::create_symlink("gone", name); }, true},
        {"a link to itself", [&] { std::filesystem::create_symlink(name, name); }, true},
        {"a directory", [&] { std::filesystem::create_directory(name); }, false},
        {"96 bytes of zero", [&] { write_file(name, Bytes(96, 0)); }, true},
        {"no entry in use",
         [&] {
             Bytes cleared(96, 0);
             put32(cleared, 24 * 2 + 16, 15); // a new game's clear keeps the hours
             write_file(name, cleared);
         },
         true},
    };
    for (const Case& c : cases) {
        for (const bool at_start : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (at_start ? ", at the start" : ""));
            std::filesystem::remove_all(name);
            c.put();
            save_index_clear();
            if (at_start) {
                EXPECT_EQ(save_index_recover(), c.replaceable ? 1 : 0);
                if (c.replaceable) {
                    EXPECT_EQ(read_file(name), index) << "written anew";
                }
                EXPECT_EQ(hub_save_index_found() == SaveIndexFound::Present, c.replaceable);
            }
            ASSERT_EQ(save_index_read(), 1);
            EXPECT_EQ(index_of_memory(), index);
            for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
                ASSERT_EQ(load_game(slot), 1) << slot;
                EXPECT_EQ(player_record.money, 500 + slot);
            }
            // The next save keeps the other three listed.
            put_records(playing);
            world_state.day = 8;
            player_record.money = 503;
            testing::internal::CaptureStderr();
            EXPECT_EQ(save_game(3), c.replaceable ? 1 : 0);
            const std::string said = testing::internal::GetCapturedStderr();
            if (c.replaceable) {
                EXPECT_EQ(read_file(name), index);
            } else {
                EXPECT_NE(said.find(name), std::string::npos) << said;
            }
        }
    }
    std::filesystem::remove_all(name);
}

// A file outside the game's directory, removed with its directory at the end.
struct OutsideFile {
    std::string dir;
    std::string path;
    Bytes bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e', '\n'};
    // Beside the game's directory (under TMPDIR, as it is), so that a hard link may join them.
    OutsideFile() {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/morvanta-outside-XXXXXX";
        if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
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

// A link at a save's name leads outside the game's directory: a symbolic link at an image or the
// index is read through, a hard link (a player's backup) keeps the file it had, and a save replaces
// the name, never writing through it; at a temporary name the link is only a name and goes.
TEST_F(SaveInPlaceTest, LinksAtTheSaveNamesAreReadThroughAndNeverWrittenThrough) {
    const std::string image = image_name(0);
    const std::string index = SAVE_INDEX_NAME;
    struct Case {
        std::string name;
        bool hard; // else a symbolic link
    };
    const Case cases[] = {
        {image, false},
        {image, true},
        {image + SAVE_TEMP_SUFFIX, false},
        {image + SAVE_TEMP_SUFFIX, true},
        {index, false},
        {index, true},
        {index + SAVE_TEMP_SUFFIX, false},
        {index + SAVE_TEMP_SUFFIX, true},
    };
    const Bytes start = records();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.hard ? " hard link" : " symbolic link"));
        const OutsideFile outside;
        put_save_files({});
        put_records(start);
        std::memset(game_run.save_index, 0, sizeof(game_run.save_index));
        world_state.day = 3;
        ASSERT_EQ(save_game(0), 1);
        world_state.day = 4;
        ASSERT_EQ(save_game(0), 1);
        const Bytes day4 = records();
        // A real name: the outside file holds what the name held (a backup); a temporary name:
        // junk.
        const bool real = !is_scratch(c.name);
        Bytes outside_bytes = outside.bytes;
        if (real) {
            std::filesystem::remove(outside.path);
            if (c.hard) {
                std::filesystem::create_hard_link(c.name, outside.path);
            } else {
                std::filesystem::copy_file(c.name, outside.path);
                std::filesystem::remove(c.name);
                std::filesystem::create_symlink(outside.path, c.name);
            }
            outside_bytes = read_file(outside.path);
        } else {
            std::filesystem::remove(c.name);
            if (c.hard)
                std::filesystem::create_hard_link(outside.path, c.name);
            else
                std::filesystem::create_symlink(outside.path, c.name);
        }

        // The next start reads through the link.
        put_records(start);
        save_index_clear();
        save_index_recover();
        EXPECT_EQ(hub_save_index_found(), SaveIndexFound::Present);
        ASSERT_EQ(save_index_read(), 1);
        EXPECT_EQ(game_run.save_index[0].day, 4);
        ASSERT_EQ(load_game(0), 1);
        EXPECT_TRUE(records() == day4);

        for (s32 day : {5, 6}) {
            world_state.day = u8(day);
            EXPECT_EQ(save_game(0), 1) << day;
        }
        EXPECT_TRUE(read_file(outside.path) == outside_bytes) << "written through";
        EXPECT_TRUE(read_file(image) == image_of_memory());
        EXPECT_TRUE(read_file(index) == index_of_memory());
        for (const std::string& name : {image, index}) {
            struct stat st {};
            ASSERT_EQ(::lstat(name.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1) << name;
        }
        put_save_files({});
    }
}

// What a save cannot put aside at its names (a directory with files in it at a temporary name, a
// FIFO at the image's name, a directory at the image's second name where the file system cannot
// swap names) refuses the save with nothing written, and stderr says why.
TEST_F(SaveInPlaceTest, ASaveRefusedAtItsNamesSaysWhy) {
    world_state.day = 3;
    ASSERT_EQ(save_game(0), 1);
    ASSERT_EQ(save_game(2), 1);
    const Bytes images[2] = {read_file(image_name(0)), read_file(image_name(2))};
    const Bytes index = read_file(SAVE_INDEX_NAME);
    const std::string temp = image_name(0) + SAVE_TEMP_SUFFIX;
    const std::string keep = image_name(2) + SAVE_KEEP_SUFFIX;
    for (const std::string& dir : {temp, keep}) {
        ASSERT_TRUE(std::filesystem::create_directory(dir));
        write_file(dir + "/kept", Bytes{1});
    }
    ASSERT_EQ(::mkfifo(image_name(1).c_str(), 0600), 0);
    fake_seam(save_calls.swap, cannot_swap);
    world_state.day = 4;
    for (s32 slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        const std::string name = slot == 0 ? temp : slot == 1 ? image_name(1) : keep;
        dialog_transcript_mode();
        testing::internal::CaptureStderr();
        EXPECT_EQ(save_game(slot), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(name), std::string::npos) << said;
        EXPECT_NE(said.find("not saved"), std::string::npos) << said;
        EXPECT_EQ(dialog_lines(), std::vector<std::string>{"say_center Save Error!!!"});
    }
    EXPECT_TRUE(read_file(image_name(0)) == images[0]);
    EXPECT_TRUE(read_file(image_name(2)) == images[1]);
    EXPECT_TRUE(read_file(SAVE_INDEX_NAME) == index);
    for (const std::string& dir : {temp, keep}) {
        EXPECT_EQ(read_file(dir + "/kept"), Bytes{1});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::remove(image_name(1));
}

// The error that the calls below answer.
int refusing_error = 0;
int open_for_writing_refused(const char* name, int flags, mode_t mode) {
    if ((flags & O_ACCMODE) == O_RDONLY) return SAVE_SYSTEM_CALLS.open(name, flags, mode);
    errno = refusing_error;
    return -1;
}
int create_refused(const char* name, int flags, mode_t mode) {
    if ((flags & O_CREAT) == 0) return SAVE_SYSTEM_CALLS.open(name, flags, mode);
    errno = refusing_error;
    return -1;
}
ssize_t write_refused(int, const iovec*, int, off_t) {
    errno = refusing_error;
    return -1;
}
// Takes half of the first piece, then answers the error (or, with none, takes the rest).
ssize_t write_stops_short(int fd, const iovec* pieces, int count, off_t offset) {
    if (offset == 0) return ::pwrite(fd, pieces[0].iov_base, pieces[0].iov_len / 2, 0);
    if (refusing_error == 0) return ::pwritev(fd, pieces, count, offset);
    errno = refusing_error;
    return -1;
}

// A save that the system refuses says why on stderr, once for each refused save: the file and the
// reason as the system names it. A read-only game directory (the image's temporary file, kept from
// the save before, cannot be opened for writing), a directory where no file may be made (the
// index's temporary file, always a new one), a full disk at the write, and a write that stops
// short and then finds the disk full. A write that stops short and then goes on saves the game.
TEST_F(SaveInPlaceTest, ARefusedSaveNamesTheFileAndTheReason) {
    world_state.day = 3;
    ASSERT_EQ(save_game(2), 1);
    ASSERT_EQ(save_game(2), 1); // the image's temporary file now holds the image before
    const Bytes image = read_file(image_name(2));
    const Bytes index = read_file(SAVE_INDEX_NAME);
    const std::string image_temp = image_name(2) + SAVE_TEMP_SUFFIX;
    const std::string index_temp = std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX;
    struct Case {
        const char* what;
        decltype(&create_refused) open; // or null: the system's own
        decltype(&write_refused) write; // or null: the system's own
        int error;
        std::string said; // on stderr
    };
    const auto says = [](const std::string& file, const char* what, int error) {
        return "save: " + file + " cannot be " + what + ": " + std::strerror(error) +
               "; the game was not saved\n";
    };
    const Case cases[] = {
        {"a read-only directory", open_for_writing_refused, nullptr, EROFS,
         says(image_temp, "opened for writing", EROFS)},
        {"no file may be made", create_refused, nullptr, EACCES,
         says(index_temp, "created", EACCES)},
        {"a full disk", nullptr, write_refused, ENOSPC, says(image_temp, "written", ENOSPC)},
        {"a write cut short on a full disk", nullptr, write_stops_short, ENOSPC,
         says(image_temp, "written", ENOSPC)},
    };
    world_state.day = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        refusing_error = c.error;
        const FakeSeam open(save_calls.open, c.open ? c.open : SAVE_SYSTEM_CALLS.open);
        const FakeSeam write(save_calls.write, c.write ? c.write : SAVE_SYSTEM_CALLS.write);
        for (s32 attempt = 0; attempt < 2; ++attempt) {
            dialog_transcript_mode();
            testing::internal::CaptureStderr();
            EXPECT_EQ(save_game(2), 0);
            const std::string said = testing::internal::GetCapturedStderr();
            // (A refused save removes the temporary files it opened: the next one makes them.)
            if (attempt == 0) {
                EXPECT_EQ(said, c.said);
            }
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find(std::strerror(c.error)), std::string::npos) << said;
            EXPECT_EQ(dialog_lines(), std::vector<std::string>{"say_center Save Error!!!"});
        }
        EXPECT_TRUE(read_file(image_name(2)) == image);
        EXPECT_TRUE(read_file(SAVE_INDEX_NAME) == index);
        EXPECT_EQ(game_run.save_index[2].day, 3);
    }
    refusing_error = 0;
    {
        const FakeSeam goes_on(save_calls.write, write_stops_short);
        testing::internal::CaptureStderr();
        EXPECT_EQ(save_game(2), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_TRUE(file_is_image_of_memory(image_name(2)));
    EXPECT_TRUE(read_file(SAVE_INDEX_NAME) == index_of_memory());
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
    for (s32 s = 0; s < SAVE_SLOTS; ++s) index[s] = game_run.save_index[s];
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
    EXPECT_EQ(game_run.save_index[0].day, 5);
    EXPECT_EQ(game_run.save_index[3].day, 5);
    for (s32 s : {1, 2}) EXPECT_EQ(std::memcmp(&game_run.save_index[s], &index[1], 24), 0) << s;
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
    SaveIndexFound found = SaveIndexFound::Present;
    s32 read = -1, saved = -1;
    const bool released = had_to_release(SAVE_INDEX_NAME, [&] {
        found = hub_save_index_found();
        read = save_index_read();
        dialog_transcript_mode();
        saved = save_game(0);
    });
    EXPECT_FALSE(released) << "the FIFO was waited on";
    EXPECT_EQ(found, SaveIndexFound::Absent);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(saved, 0);
    struct stat st {};
    ASSERT_EQ(::lstat(SAVE_INDEX_NAME, &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
