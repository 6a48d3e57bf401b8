// What the saved games' tests share: the records as bytes, the files of the working directory,
// offsets within an image, and the fixture that saves from a game with some play in it.
#pragma once
#include "data/hub_block.h"
#include "data/items.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/game_run.h"
#include "game/hub.h"
#include "game/player.h"
#include "game/save.h"
#include "game/state.h"
#include "tests/support/hub_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace save_files_test {

using Bytes = std::vector<u8>;

// Every saved record, concatenated in image order (without the repeat of the item master).
inline Bytes records() {
    Bytes out;
    size_t size = 0;
    for (const StateBlock& b : state_blocks) size += b.size;
    out.reserve(size + sizeof(item_master));
    for (const StateBlock& b : state_blocks) {
        const u8* p = static_cast<const u8*>(b.data);
        out.insert(out.end(), p, p + b.size);
    }
    return out;
}

// The image that the records in memory make: the seven records, then the item master again.
inline Bytes image_of_memory() {
    Bytes out = records();
    const u8* items = reinterpret_cast<const u8*>(item_master);
    out.insert(out.end(), items, items + sizeof(item_master));
    return out;
}

// records() into `out`, whose buffer is kept.
inline void records_into(Bytes& out) {
    size_t size = 0;
    for (const StateBlock& b : state_blocks) size += b.size;
    out.resize(size);
    size_t at = 0;
    for (const StateBlock& b : state_blocks) {
        std::memcpy(out.data() + at, b.data, b.size);
        at += b.size;
    }
}

// Whether the records in memory are `bytes` (as records() gives them), without a copy of them.
inline bool records_are(const Bytes& bytes) {
    size_t at = 0;
    for (const StateBlock& b : state_blocks) {
        if (at + b.size > bytes.size() || std::memcmp(b.data, bytes.data() + at, b.size) != 0)
            return false;
        at += b.size;
    }
    return at == bytes.size();
}

inline Bytes read_file(const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) return {};
    std::ifstream f(name, std::ios::binary | std::ios::ate);
    if (!f) return {};
    Bytes out(size_t(std::max<std::streamoff>(f.tellg(), 0)));
    f.seekg(0);
    f.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()));
    out.resize(size_t(std::max<std::streamsize>(f.gcount(), 0)));
    return out;
}

// Whether the file `name` is the image of the records in memory (as image_of_memory() is),
// read into a buffer kept for the next call.
inline bool file_is_image_of_memory(const std::string& name) {
    static Bytes file;
    file.resize(size_t(SAVE_IMAGE_SIZE) + 1);
    std::ifstream f(name, std::ios::binary);
    f.read(reinterpret_cast<char*>(file.data()), std::streamsize(file.size()));
    if (f.gcount() != SAVE_IMAGE_SIZE) return false;
    const size_t items_at = SAVE_BLOCK_OFFSET[SAVE_BLOCKS - 1];
    if (std::memcmp(file.data() + items_at, item_master, sizeof(item_master)) != 0) return false;
    file.resize(items_at);
    return records_are(file);
}

inline void write_file(const std::string& name, const Bytes& bytes) {
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::string image_name(s32 slot) {
    char name[16];
    save_image_name(slot, name);
    return name;
}

inline void put32(Bytes& image, size_t offset, s32 v) {
    std::memcpy(image.data() + offset, &v, 4);
}
inline void put16(Bytes& image, size_t offset, u16 v) {
    std::memcpy(image.data() + offset, &v, 2);
}

// The names in the working directory.
inline std::set<std::string> listing() {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("."))
        names.insert(e.path().filename().string());
    return names;
}

// Offsets of fields within the image.
inline size_t world_at(size_t field) {
    return SAVE_BLOCK_OFFSET[0] + field;
}
inline size_t player_at(size_t field) {
    return SAVE_BLOCK_OFFSET[2] + field;
}
inline size_t hub_at(size_t field) {
    return SAVE_BLOCK_OFFSET[3] + field;
}

// Sets attribute `attr` of object `obj` inside the image through the live table's own accessor:
// the object is copied out, changed, and copied back, so the live table stays as it was.
inline void set_image_attr(Bytes& image, s32 obj, s32 attr, s32 value) {
    u8* record = image.data() + SAVE_BLOCK_OFFSET[1] + sizeof(ObjectRecord) * size_t(obj);
    const ObjectRecord live = object_table[obj];
    std::memcpy(&object_table[obj], record, sizeof(ObjectRecord));
    attr_set(obj, attr, value);
    std::memcpy(record, &object_table[obj], sizeof(ObjectRecord));
    object_table[obj] = live;
}

// Every system call of a save answered by `table` while the guard stands; then the system's own
// calls stand again.
class FakeSaveCalls {
  public:
    explicit FakeSaveCalls(const SaveCallTable& table)
        : fakes_{{save_calls.open, table.open},
                 {save_calls.write, table.write},
                 {save_calls.truncate, table.truncate},
                 {save_calls.sync, table.sync},
                 {save_calls.sync_directory, table.sync_directory},
                 {save_calls.close, table.close},
                 {save_calls.link, table.link},
                 {save_calls.swap, table.swap},
                 {save_calls.rename, table.rename},
                 {save_calls.unlink, table.unlink},
                 {save_calls.stat, table.stat},
                 {save_calls.read, table.read}} {}

  private:
    const SaveCallSet<FakeSeam> fakes_;
};

class SaveTest : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        std::memset(game_run.save_index, 0, sizeof(game_run.save_index));
        game_run.hub_restart = -1;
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
    // The index file as it should be after a save from memory.
    static Bytes index_of_memory() {
        const u8* p = reinterpret_cast<const u8*>(game_run.save_index);
        return Bytes(p, p + sizeof(game_run.save_index));
    }

    // Fills every record with a byte pattern that no game state would hold.
    static void scramble() {
        for (const StateBlock& b : state_blocks) std::memset(b.data, 0x5a, b.size);
    }
};

using Files = std::map<std::string, Bytes>;

inline bool is_save_file(const std::string& name) {
    return name.rfind("QuorSave.", 0) == 0 || name.rfind(SAVE_INDEX_NAME, 0) == 0;
}
inline bool is_scratch(const std::string& name) {
    return name.find(SAVE_TEMP_SUFFIX) != std::string::npos ||
           name.find(SAVE_KEEP_SUFFIX) != std::string::npos;
}

// The saved games' files in the working directory (the images, the index and their temporary
// files), or only the real ones.
inline Files save_files(bool with_scratch = true) {
    Files files;
    for (const std::string& name : listing())
        if (is_save_file(name) && (with_scratch || !is_scratch(name)))
            files[name] = read_file(name);
    return files;
}

// The saved games' files replaced by `files`, as another run would find them.
inline void put_save_files(const Files& files) {
    for (const std::string& name : listing())
        if (is_save_file(name)) std::filesystem::remove(name);
    for (const auto& [name, bytes] : files) write_file(name, bytes);
}

inline void put_records(const Bytes& bytes) {
    size_t at = 0;
    for (const StateBlock& b : state_blocks) {
        std::memcpy(b.data, bytes.data() + at, b.size);
        at += b.size;
    }
}

} // namespace save_files_test
