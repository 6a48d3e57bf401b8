// Saved games: the index file and the per-slot image files, written atomically and loaded only
// after the whole image has been read and every field that indexes a table has been checked.
#include "game/save.h"

#include "data/battle_tables.h"
#include "data/hub_block.h"
#include "data/item_tables.h"
#include "data/items.h"
#include "data/roster.h"
#include "data/shops.h"
#include "engine/dialog.h"
#include "engine/mssw.h"
#include "engine/shell.h"
#include "engine/world/events.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/hub.h"
#include "game/player.h"
#include "game/state.h"

#include <cerrno>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

SaveSlotHeader save_index[SAVE_SLOTS];
s32 save_load_count = 0;

int save_replace(const char* from, const char* to) {
    // Swapping the two names keeps the previous file as the next save's temporary file, so no
    // blocks are freed now or allocated next time, and a save that fails later can swap it back.
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0) return 0;
    // Nothing to swap with yet (the first save).
    if (errno == ENOENT) return std::rename(from, to);
    // A file system that cannot swap.
    return save_replace_linked(from, to);
}

int save_replace_linked(const char* from, const char* to) {
    const std::string keep = std::string(to) + SAVE_KEEP_SUFFIX;
    ::unlink(keep.c_str()); // left by a run that ended here
    // Without a second name for the previous file (no previous file, or no links on this file
    // system) the new file simply replaces it.
    if (::link(to, keep.c_str()) != 0) return std::rename(from, to);
    if (std::rename(from, to) != 0) {
        ::unlink(keep.c_str());
        return -1;
    }
    // The new file is in place; the previous one becomes the temporary file, as after a swap, or
    // goes as a rename would have dropped it.
    if (std::rename(keep.c_str(), from) != 0) ::unlink(keep.c_str());
    return 0;
}

int (*save_rename_seam)(const char* from, const char* to) = save_replace;
ssize_t (*save_write_seam)(int fd, const iovec* pieces, int count, off_t offset) = ::pwritev;

namespace {

// Blocks of the image by content.
enum : s32 {
    BLOCK_WORLD = 0,
    BLOCK_OBJECTS = 1,
    BLOCK_PLAYER = 2,
    BLOCK_HUB = 3,
    BLOCK_ITEMS = 4,
    BLOCK_SHOPS = 5,
    BLOCK_ROSTER = 6,
    BLOCK_ITEMS_AGAIN = 7,
};

static_assert(SAVE_BLOCK_SIZE[BLOCK_WORLD] == sizeof(WorldState));
static_assert(SAVE_BLOCK_SIZE[BLOCK_OBJECTS] == sizeof(ObjectRecord) * OBJECT_COUNT);
static_assert(SAVE_BLOCK_SIZE[BLOCK_PLAYER] == sizeof(PlayerRecord));
static_assert(SAVE_BLOCK_SIZE[BLOCK_HUB] == sizeof(HubBlock));
static_assert(SAVE_BLOCK_SIZE[BLOCK_ITEMS] == sizeof(ItemEntry) * ITEM_COUNT);
static_assert(SAVE_BLOCK_SIZE[BLOCK_SHOPS] == sizeof(ShopSlot) * SHOP_COUNT * SHOP_SLOTS);
static_assert(SAVE_BLOCK_SIZE[BLOCK_ROSTER] == sizeof(RosterEntry) * ROSTER_SIZE);
static_assert(SAVE_BLOCK_SIZE[BLOCK_ITEMS_AGAIN] == SAVE_BLOCK_SIZE[BLOCK_ITEMS]);
static_assert(SAVE_BLOCK_OFFSET[0] == 0);
static_assert(SAVE_BLOCK_OFFSET[1] == 65536);
static_assert(SAVE_BLOCK_OFFSET[2] == 196608);
static_assert(SAVE_BLOCK_OFFSET[3] == 271784);
static_assert(SAVE_BLOCK_OFFSET[4] == 280344);
static_assert(SAVE_BLOCK_OFFSET[5] == 320344);
static_assert(SAVE_BLOCK_OFFSET[6] == 338344);
static_assert(SAVE_BLOCK_OFFSET[7] == 367144);
constexpr bool blocks_follow_each_other() {
    for (s32 b = 1; b < SAVE_BLOCKS; ++b)
        if (SAVE_BLOCK_OFFSET[b] != SAVE_BLOCK_OFFSET[b - 1] + SAVE_BLOCK_SIZE[b - 1]) return false;
    return true;
}
static_assert(blocks_follow_each_other());
static_assert(STATE_BLOCK_COUNT == SAVE_BLOCKS - 1);
static_assert(sizeof(save_index) == 96);

// Range limits of the values that index tables.
constexpr s32 MAP_LIMIT = 300; // map numbers 0..299
// The maps a portal can name (its destination is one byte): every map of the game lies among
// them, and the player only ever stands on one. A load of a game saved on a map puts the player
// back on object 0's map, so a number past them is refused here rather than looked for in the
// archive (whose missing map would end the program).
constexpr s32 PLAYER_MAP_LIMIT = s32(attr_mask[ATTR_DEST_MAP]) + 1;
constexpr s32 CALENDAR_SLOTS = 224;   // calendar_event_table
constexpr s32 KNOWN_ID_LIMIT = 100;   // known ids 0..99 (texts and arts 50 x list + id - 50)
constexpr s32 MOOD_LIMIT = 5;         // moods 0..4 pick the dashboard portrait
constexpr s32 BACKDROP_FIRST = 60400; // dashboard backdrops 60400..60427
constexpr s32 BACKDROP_LAST = 60427;
constexpr s32 TURNS_CONSUMED_MAX = 3; // turns one action may use
constexpr s32 HUB_COMMAND_MAX = 56;   // highest command code
constexpr s32 HUB_PLACE_PICK_MAX = 6; // places 0..6 of the third-level bar

// The data of block b in memory: the saved records in image order, `item_master` twice.
void* block_data(s32 b) {
    return b == BLOCK_ITEMS_AGAIN ? state_blocks[BLOCK_ITEMS].data : state_blocks[b].data;
}

void check_state_blocks() {
    for (s32 b = 0; b < STATE_BLOCK_COUNT; ++b)
        if (state_blocks[b].size != SAVE_BLOCK_SIZE[b])
            shell_fatal("save: block %d (%s) size %zu", b + 1, state_blocks[b].name,
                        state_blocks[b].size);
}

// ---- Reading the image ---------------------------------------------------------------------

// A little-endian 32-bit value at `offset` of the image (the caller has checked the size).
s32 rd_s32(const u8* image, size_t offset) {
    return s32(u32(image[offset]) | u32(image[offset + 1]) << 8 | u32(image[offset + 2]) << 16 |
               u32(image[offset + 3]) << 24);
}
u16 rd_u16(const u8* image, size_t offset) {
    return u16(image[offset] | image[offset + 1] << 8);
}

// Byte `offset` of block `b` within the image.
size_t at(s32 b, size_t offset) {
    return SAVE_BLOCK_OFFSET[b] + offset;
}

// Attribute `attr` of object `obj` in the image, by the object table's own layout; bytes past the
// 32-byte record are not read (as the object module does).
s32 image_attr(const u8* image, s32 obj, s32 attr) {
    const size_t record = SAVE_BLOCK_OFFSET[BLOCK_OBJECTS] + size_t(obj) * sizeof(ObjectRecord);
    const u32 first = attr_word[attr];
    u32 word = 0;
    for (u32 i = 0; i < 4 && first + i < sizeof(ObjectRecord); ++i)
        word |= u32(image[record + first + i]) << (8 * i);
    return s32((word >> attr_shift[attr]) & attr_mask[attr]);
}

bool in_range(s32 v, s32 lo, s32 hi) {
    return v >= lo && v <= hi;
}
// -1 for "none" or an index into a table of `count` entries.
bool none_or_index(s32 v, s32 count) {
    return v == -1 || (v >= 0 && v < count);
}

const char* world_fault(const u8* img) {
    const size_t w = SAVE_BLOCK_OFFSET[BLOCK_WORLD];
    if (!in_range(img[w + offsetof(WorldState, month)], 1, 12)) return "world month";
    if (!in_range(img[w + offsetof(WorldState, day)], 1, 31)) return "world day";
    if (!in_range(img[w + offsetof(WorldState, hour)], 0, 23)) return "world hour";
    if (rd_u16(img, w + offsetof(WorldState, current_map)) >= MAP_LIMIT) return "world map";
    if (rd_u16(img, w + offsetof(WorldState, event_object)) >= OBJECT_COUNT)
        return "world event object";
    for (s32 slot = 0; slot < 16; ++slot) {
        const u8* name = img + w + offsetof(WorldState, name_slots) + 16 * size_t(slot);
        if (!std::memchr(name, 0, 16)) return "name slot";
    }
    return nullptr;
}

const char* objects_fault(const u8* img) {
    if (image_attr(img, 0, ATTR_MAP) >= PLAYER_MAP_LIMIT) return "player map";
    for (s32 obj = 0; obj < OBJECT_COUNT; ++obj) {
        if (image_attr(img, obj, ATTR_EVENT) >= OBJECT_EVENT_COUNT) return "object event";
        if (image_attr(img, obj, ATTR_MAP) >= MAP_LIMIT) return "object map";
    }
    return nullptr;
}

const char* player_fault(const u8* img) {
    auto field = [&](size_t offset) { return rd_s32(img, at(BLOCK_PLAYER, offset)); };
    if (!in_range(field(offsetof(PlayerRecord, mood)), 0, MOOD_LIMIT - 1)) return "player mood";
    for (s32 i = 0; i < PLAYER_PARTY; ++i)
        if (!none_or_index(field(offsetof(PlayerRecord, party) + 4 * size_t(i)), ROSTER_SIZE))
            return "player party";
    for (s32 s = 0; s < PLAYER_EQUIP; ++s)
        if (!none_or_index(field(offsetof(PlayerRecord, equip) + 4 * size_t(s)),
                           EQUIP_SLOT_ITEMS[s]))
            return "player equipment";
    for (s32 i = 0; i < PLAYER_ITEMS; ++i)
        if (!none_or_index(field(offsetof(PlayerRecord, inventory) + sizeof(InventoryEntry) * i),
                           ITEM_COUNT))
            return "player inventory";
    for (s32 i = 0; i < PLAYER_ACQUAINTANCES; ++i)
        if (!none_or_index(field(offsetof(PlayerRecord, acquaintances) + 4 * size_t(i)),
                           ROSTER_SIZE))
            return "player acquaintance";
    for (s32 i = 0; i < KNOWN_LISTS * KNOWN_SLOTS; ++i)
        if (!none_or_index(field(offsetof(PlayerRecord, known) + sizeof(KnownEntry) * i),
                           KNOWN_ID_LIMIT))
            return "player known id";
    return nullptr;
}

bool slot_ok(s32 slot) {
    return slot < CALENDAR_SLOTS; // negative = none
}

const char* hub_fault(const u8* img) {
    auto field = [&](size_t offset) { return rd_s32(img, at(BLOCK_HUB, offset)); };
    if (!in_range(field(offsetof(HubBlock, calendar_turn)), 0, HUB_TURNS - 1))
        return "calendar turn";
    if (!in_range(field(offsetof(HubBlock, turns_consumed)), 0, TURNS_CONSUMED_MAX))
        return "turns consumed";
    if (!in_range(field(offsetof(HubBlock, scene_backdrop)), BACKDROP_FIRST, BACKDROP_LAST))
        return "backdrop";
    if (!in_range(field(offsetof(HubBlock, dashboard_page)), 0, 1)) return "dashboard page";
    if (!in_range(field(offsetof(HubBlock, hub_menu_level)), 0, HUB_MENU_LEVELS - 1))
        return "menu level";
    const s32 third_open = field(offsetof(HubBlock, hub_third_open));
    if (!in_range(third_open, 0, 1)) return "third bar open";
    const s32 pick = field(offsetof(HubBlock, hub_menu_pick));
    if (!in_range(pick, -1, HUB_MENU_BUTTONS - 1)) return "menu pick";
    if (third_open == 1 && !in_range(pick, 0, HUB_PLACE_SETS - 1)) return "menu pick";
    if (!in_range(field(offsetof(HubBlock, hub_third_pick)), -1, HUB_PLACE_PICK_MAX))
        return "third pick";
    if (!in_range(field(offsetof(HubBlock, hub_command)), -1, HUB_COMMAND_MAX))
        return "hub command";
    for (s32 t = 0; t < HUB_TURNS; ++t) {
        if (!slot_ok(field(offsetof(HubBlock, turn_events_before) + 4 * size_t(t))))
            return "schedule slot";
        if (!slot_ok(field(offsetof(HubBlock, turn_events_after) + 4 * size_t(t))))
            return "schedule slot";
    }
    // The four pools lie one after another from encounter_pool_a to the end of the record.
    static_assert(offsetof(HubBlock, place_events) + sizeof(HubBlock::place_events) ==
                  sizeof(HubBlock));
    for (size_t e = offsetof(HubBlock, encounter_pool_a); e < sizeof(HubBlock);
         e += sizeof(EventEntry))
        if (!slot_ok(field(e + offsetof(EventEntry, slot)))) return "pool slot";
    return nullptr;
}

const char* tables_fault(const u8* img) {
    // Block 8 is the copy of the item master that a load keeps.
    for (s32 i = 0; i < ITEM_COUNT; ++i)
        if (!none_or_index(rd_s32(img, at(BLOCK_ITEMS_AGAIN,
                                          sizeof(ItemEntry) * i + offsetof(ItemEntry, result))),
                           ITEM_COUNT))
            return "item result";
    for (s32 shop = 0; shop < SHOP_COUNT; ++shop) {
        const s32 base = shop_base(shop);
        for (s32 s = 0; s < SHOP_SLOTS; ++s) {
            const s32 offset =
                rd_s32(img, at(BLOCK_SHOPS, sizeof(ShopSlot) * size_t(shop * SHOP_SLOTS + s) +
                                                offsetof(ShopSlot, offset)));
            if (offset < -1) return "shop slot";
            if (offset >= 0 && base >= 0 &&
                (offset >= ITEM_COUNT - base || !item_valid(base + offset)))
                return "shop slot";
        }
    }
    for (s32 c = 0; c < ROSTER_SIZE; ++c) {
        const size_t e = sizeof(RosterEntry) * size_t(c);
        if (!in_range(rd_s32(img, at(BLOCK_ROSTER, e + offsetof(RosterEntry, art))), 0,
                      ARTS_COUNT - 1))
            return "roster art";
        for (s32 k = 0; k < ROSTER_BAG_SLOTS; ++k)
            if (!none_or_index(rd_s32(img, at(BLOCK_ROSTER, e + offsetof(RosterEntry, bag) +
                                                                sizeof(RosterBagSlot) * k)),
                               ITEM_COUNT))
                return "roster bag";
    }
    return nullptr;
}

// ---- Writing -------------------------------------------------------------------------------

// Flushes the directory that holds the files, so that the names put in place stay in place.
void sync_directory() {
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// One file of a save: written whole under its temporary name (the name + SAVE_TEMP_SUFFIX), then
// put in place of its name.
struct SaveFile {
    const char* name;
    std::string temp;
    int fd = -1;
    bool over_in_place = false; // the temporary file already had this size: its blocks are reused
};

// Opens the temporary file (kept from an earlier save, or new) and writes `pieces` as the whole of
// it in one call; its data is not yet flushed.
bool write_temp(SaveFile& file, const iovec* pieces, int count) {
    file.fd = ::open(file.temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (file.fd < 0) return false;
    size_t size = 0;
    for (int i = 0; i < count; ++i) size += pieces[i].iov_len;
    struct stat before {};
    file.over_in_place = ::fstat(file.fd, &before) == 0 && before.st_size == off_t(size);
    return save_write_seam(file.fd, pieces, count, 0) == ssize_t(size) &&
           ::ftruncate(file.fd, off_t(size)) == 0; // a longer file left behind ends here
}

// Whether the file system writes a file's data over its blocks in place, so that data written
// over a file without changing its size needs no metadata to be found again after a crash, and
// its journal makes a later change of names durable only with every earlier one.
bool overwrites_in_place(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    return fs.f_type == EXT4_SUPER_MAGIC || fs.f_type == XFS_SUPER_MAGIC;
}

// Flushes the data of both temporary files to disk. Every flush costs a wait for the disk's
// cache, so where it is safe the small index rides on the image's flush: written over in place on
// such a file system and waited for before the image's flush starts, its bytes are on the disk
// before that flush, and the flush makes them durable too. Otherwise each file is flushed itself.
bool flush_temps(const SaveFile& image, const SaveFile& index) {
    const bool rides = index.over_in_place && overwrites_in_place(index.fd) &&
                       ::sync_file_range(index.fd, 0, 0,
                                         SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                             SYNC_FILE_RANGE_WAIT_AFTER) == 0;
    return (rides || ::fdatasync(index.fd) == 0) && ::fdatasync(image.fd) == 0;
}

// Writes `index` as the whole index file through its temporary file, as a save does.
bool put_index_file(const SaveSlotHeader (&index)[SAVE_SLOTS]) {
    SaveFile file{SAVE_INDEX_NAME, std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX};
    const iovec piece = {const_cast<SaveSlotHeader*>(index), sizeof(index)};
    bool ok = write_temp(file, &piece, 1) && ::fdatasync(file.fd) == 0;
    if (file.fd >= 0) ok = ::close(file.fd) == 0 && ok;
    ok = ok && save_rename_seam(file.temp.c_str(), file.name) == 0;
    if (!ok) {
        std::remove(file.temp.c_str());
        return false;
    }
    sync_directory();
    return true;
}

// The image is in place but its index could not follow: the image before it goes back. The swap
// that put the image in place left that image as the temporary file, and swapping again returns
// it; where the slot had no image, the new one goes. False when the previous image is gone (a
// file system that could neither swap the names nor give the previous file a second name).
bool put_image_back(const SaveFile& image, bool had_image) {
    if (::access(image.temp.c_str(), F_OK) == 0)
        return save_rename_seam(image.temp.c_str(), image.name) == 0;
    return !had_image && ::unlink(image.name) == 0;
}

// Whole-file read buffer: one byte more than an image, so a longer file shows as too long.
u8 load_buffer[SAVE_IMAGE_SIZE + 1];

// Reads the whole file into `load_buffer`; returns the byte count, or -1 when it cannot be opened.
long read_whole(const char* name) {
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return -1;
    const size_t n = std::fread(load_buffer, 1, sizeof(load_buffer), f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? -1 : long(n);
}

void load_error(const char* name) {
    say_center(name);
    say_center("Load Error!!!");
}

// ---- The index and the images agreeing -----------------------------------------------------

// Reads the first 96 bytes of an index file; false when it cannot be opened or is shorter.
bool read_index_file(const char* name, SaveSlotHeader (&out)[SAVE_SLOTS]) {
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return false;
    const bool whole = std::fread(out, 1, sizeof(out), f) == sizeof(out);
    std::fclose(f);
    return whole;
}

bool same_header(const SaveSlotHeader& a, const SaveSlotHeader& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// The header that the save which wrote `image` (a checked image) gave its slot.
SaveSlotHeader image_header(const u8* image) {
    const size_t w = SAVE_BLOCK_OFFSET[BLOCK_WORLD];
    return {1,
            image[w + offsetof(WorldState, year)],
            image[w + offsetof(WorldState, month)],
            image[w + offsetof(WorldState, day)],
            image[w + offsetof(WorldState, hour)],
            rd_s32(image, at(BLOCK_PLAYER, offsetof(PlayerRecord, area)))};
}

// A save puts its image in place before its index, so a program killed between the two leaves
// the slot's image new and its entry old, or, at the slot's first save, unused; the index it was
// about to put in place is then its temporary file, which names the new image exactly. Each
// entry is made to agree with the slot's image where that image loads: a used entry takes the
// image's header; an unused one takes it only when the index left pending names it (otherwise an
// image that the index does not list stays unlisted). An entry whose image is missing or does
// not load stays as it is. Returns whether any entry changed.
bool index_agree_with_images(SaveSlotHeader (&index)[SAVE_SLOTS]) {
    SaveSlotHeader pending[SAVE_SLOTS];
    const std::string pending_name = std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX;
    const bool have_pending = read_index_file(pending_name.c_str(), pending);
    bool changed = false;
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
        char name[16];
        save_image_name(slot, name);
        const long n = read_whole(name);
        if (n != SAVE_IMAGE_SIZE || !save_image_valid(load_buffer, size_t(n))) continue;
        const SaveSlotHeader header = image_header(load_buffer);
        if (same_header(index[slot], header)) continue;
        if (index[slot].used == 1 || (have_pending && same_header(pending[slot], header))) {
            index[slot] = header;
            changed = true;
        }
    }
    return changed;
}

} // namespace

void save_image_name(s32 slot, char* out) {
    std::snprintf(out, 16, "QuorSave.%d00", slot);
}

s32 save_index_read() {
    SaveSlotHeader read[SAVE_SLOTS];
    if (!read_index_file(SAVE_INDEX_NAME, read)) return 0;
    index_agree_with_images(read);
    std::memcpy(save_index, read, sizeof(save_index));
    return 1;
}

s32 save_index_recover() {
    SaveSlotHeader index[SAVE_SLOTS];
    if (!read_index_file(SAVE_INDEX_NAME, index)) {
        // An index that is there but short was not written by a save: it is left alone. A
        // missing one is what a first save in this directory leaves when it is cut off.
        if (::access(SAVE_INDEX_NAME, F_OK) == 0 || errno != ENOENT) return 0;
        std::memset(index, 0, sizeof(index));
    }
    if (!index_agree_with_images(index)) return 0;
    return put_index_file(index) ? 1 : 0;
}

void save_index_clear() {
    for (SaveSlotHeader& h : save_index) {
        h.used = 0;
        h.year = 0;
        h.month = 0;
        h.day = 0;
        h.area = 0;
    }
}

s32 save_game(s32 slot) {
    if (slot < 0 || slot >= SAVE_SLOTS) return 0;
    check_state_blocks();

    char name[16];
    save_image_name(slot, name);
    iovec blocks[SAVE_BLOCKS];
    for (s32 b = 0; b < SAVE_BLOCKS; ++b) blocks[b] = {block_data(b), SAVE_BLOCK_SIZE[b]};

    SaveSlotHeader index[SAVE_SLOTS];
    std::memcpy(index, save_index, sizeof(index));
    index[slot] = {1,
                   world_state.year,
                   world_state.month,
                   world_state.day,
                   world_state.hour,
                   player_record.area};
    const iovec index_piece = {index, sizeof(index)};

    // Both temporary files are written and flushed, then put in place, the image first; one flush
    // of the directory then keeps both names. When the index cannot follow the image, the image
    // goes back. On any failure the temporary files are removed.
    SaveFile image{name, std::string(name) + SAVE_TEMP_SUFFIX};
    SaveFile index_file{SAVE_INDEX_NAME, std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX};
    bool ok = write_temp(image, blocks, SAVE_BLOCKS) && write_temp(index_file, &index_piece, 1) &&
              flush_temps(image, index_file);
    for (SaveFile* file : {&image, &index_file})
        if (file->fd >= 0) ok = (::close(file->fd) == 0) && ok;
    const bool had_image = ::access(name, F_OK) == 0;
    const bool image_placed = ok && save_rename_seam(image.temp.c_str(), image.name) == 0;
    ok = image_placed && save_rename_seam(index_file.temp.c_str(), index_file.name) == 0;
    if (!ok) {
        // The slot keeps the new image only when the previous one cannot be put back: its entry
        // in memory then says so, and the index file is brought to agree at its next read.
        if (image_placed && !put_image_back(image, had_image)) save_index[slot] = index[slot];
        for (const SaveFile* file : {&image, &index_file}) std::remove(file->temp.c_str());
        if (image_placed) sync_directory();
        say_center("Save Error!!!");
        return 0;
    }
    // A failed flush of the directory is not reported: both files are in place.
    sync_directory();
    save_index[slot] = index[slot];
    return 1;
}

const char* save_image_fault(const u8* image, size_t size) {
    if (!image || size != size_t(SAVE_IMAGE_SIZE)) return "size";
    if (const char* f = world_fault(image)) return f;
    if (const char* f = objects_fault(image)) return f;
    if (const char* f = player_fault(image)) return f;
    if (const char* f = hub_fault(image)) return f;
    if (const char* f = tables_fault(image)) return f;
    return nullptr;
}

s32 save_image_valid(const u8* image, size_t size) {
    return save_image_fault(image, size) == nullptr;
}

s32 load_image_commit(s32 slot, const u8* image, size_t size) {
    if (slot < 0 || slot >= SAVE_SLOTS || !save_image_valid(image, size)) return 0;
    check_state_blocks();
    const s32 turn_before = hub_block.calendar_turn;
    for (s32 b = 0; b < SAVE_BLOCKS; ++b)
        std::memcpy(block_data(b), image + SAVE_BLOCK_OFFSET[b], SAVE_BLOCK_SIZE[b]);
    if (slot == 2 || slot == 3 || hub_block.calendar_turn != turn_before) hub_restart = 1;
    mssw_play_music(player_record.music_id, 0);
    cursor_select(0);
    ++save_load_count;
    return 1;
}

s32 load_game(s32 slot) {
    if (slot < 0 || slot >= SAVE_SLOTS) return 0;
    char name[16];
    save_image_name(slot, name);
    const long n = read_whole(name);
    if (n != SAVE_IMAGE_SIZE || !load_image_commit(slot, load_buffer, size_t(n))) {
        load_error(name);
        return 0;
    }
    return 1;
}

void load_and_place(s32 slot) {
    fade_out_scene();
    load_game(slot);
    change_map(attr_get(0, ATTR_MAP), attr_get(0, ATTR_X), attr_get(0, ATTR_Y));
    fade_in_scene();
}
