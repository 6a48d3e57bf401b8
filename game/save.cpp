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
#include "game/adjust.h"
#include "game/game_run.h"
#include "game/hub.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/state.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int system_open(const char* name, int flags, mode_t mode) {
    return ::open(name, flags, mode);
}
int system_swap(const char* a, const char* b) {
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
}
constexpr SaveCallTable system_calls = {system_open, ::pwritev, ::ftruncate, ::fdatasync,
                                        ::fsync,     ::close,   ::link,      system_swap,
                                        ::rename,    ::unlink,  ::fstatat,   ::pread};

// Errors of link(2) that say this file system gives no file a second name.
bool no_links_here(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS ||
           error == EMLINK;
}

// Why a save, or the start-up's writing of the index, did not go through: its first failure, with
// the file it concerned, what could not be done, and the call's error (0 where no call failed but
// the file was not what it must be). Said once on stderr, whatever failed after it.
struct SaveFailure {
    std::string name;
    std::string what;
    int error = 0;
};

// Notes that `what` failed for file `name`, with `error` as the reason, unless a failure is noted
// already.
void note(SaveFailure& failure, const std::string& name, const std::string& what,
          int error = errno) {
    if (failure.what.empty()) failure = {name, what, error};
}

// Says on stderr why the save (`outcome` says what did not happen) did not go through.
void say_failure(const SaveFailure& f, const char* outcome) {
    if (f.error != 0)
        std::fprintf(stderr, "save: %s %s: %s; %s\n", f.name.c_str(), f.what.c_str(),
                     std::strerror(f.error), outcome);
    else
        std::fprintf(stderr, "save: %s %s; %s\n", f.name.c_str(), f.what.c_str(), outcome);
}

// Where the file that a replace took from its name is once the new file is in place: nowhere
// (there was none), under the temporary name, under the second name (`to` + SAVE_KEEP_SUFFIX), or
// gone (renamed over).
enum class SavePrevious { None, AtTemp, AtKeep, Gone };

// The swap without the file system's help (see replace_file).
int replace_linked(const char* from, const char* to, SavePrevious& previous, SaveFailure& failure) {
    const std::string keep = std::string(to) + SAVE_KEEP_SUFFIX;
    // A second name left by a run that ended here, or by a save that went through without
    // turning it back into the temporary name. (A previous image waiting there after a failed
    // save has been put back before any save of the slot.)
    if (save_calls.unlink(keep.c_str()) != 0 && errno != ENOENT) {
        note(failure, keep, "stands in the way and cannot be removed");
        return -1;
    }
    if (save_calls.link(to, keep.c_str()) != 0) {
        // Nothing to keep (the slot's first save), or no links on this file system: the new
        // file simply replaces the previous one.
        if (errno != ENOENT && !no_links_here(errno)) {
            note(failure, keep, "cannot be made a second name of " + std::string(to));
            return -1;
        }
        previous = errno == ENOENT ? SavePrevious::None : SavePrevious::Gone;
        if (save_calls.rename(from, to) == 0) return 0;
        note(failure, to, "cannot be replaced");
        return -1;
    }
    if (save_calls.rename(from, to) != 0) {
        note(failure, to, "cannot be replaced");
        save_calls.unlink(keep.c_str()); // `to` still holds the previous file
        return -1;
    }
    // The new file is in place; the previous one becomes the temporary file, as after a swap.
    // Should that fail, the second name stays: it is now the previous file's only name.
    previous =
        save_calls.rename(keep.c_str(), from) == 0 ? SavePrevious::AtTemp : SavePrevious::AtKeep;
    return 0;
}

} // namespace

const SaveCallTable SAVE_SYSTEM_CALLS = system_calls;
SaveCalls save_calls = {
    {"save_calls.open", system_calls.open},
    {"save_calls.write", system_calls.write},
    {"save_calls.truncate", system_calls.truncate},
    {"save_calls.sync", system_calls.sync},
    {"save_calls.sync_directory", system_calls.sync_directory},
    {"save_calls.close", system_calls.close},
    {"save_calls.link", system_calls.link},
    {"save_calls.swap", system_calls.swap},
    {"save_calls.rename", system_calls.rename},
    {"save_calls.unlink", system_calls.unlink},
    {"save_calls.stat", system_calls.stat},
    {"save_calls.read", system_calls.read},
};

namespace {

// How a finished temporary file `from` is put in place of `to`: an image's two names are swapped,
// so that the temporary file then holds the previous image and the next save writes over it in
// place (a failed save swaps it back); where there is nothing to swap with it renames; where the
// file system cannot swap, the previous file gets a second name (`to` + SAVE_KEEP_SUFFIX), the new
// file is renamed into place, and the second name becomes `from`. Either the new file is in place
// (0, and `where`, when given, says where the previous file went) or nothing changed (-1, and
// `failure` says why). When the second name cannot become `from`, the previous file stays under it
// (a failed save puts it back from there, and so does the next start). A second name that cannot
// be removed first refuses the replace. Where the file system has no links it renames, and the
// previous file is gone. The index is always renamed over: a previous index is never kept under
// its temporary name, where it would read as the index of a save cut off.
int replace_file(const char* from, const char* to, SaveFailure& failure,
                 SavePrevious* where = nullptr) {
    SavePrevious previous = SavePrevious::Gone;
    int result = 0;
    if (std::strcmp(to, SAVE_INDEX_NAME) == 0) {
        // The index is renamed over, never swapped: a previous index kept under its temporary
        // name would read as the index of a save cut off before it was in place.
        result = save_calls.rename(from, to);
        if (result != 0) note(failure, to, "cannot be replaced");
    } else if (save_calls.swap(from, to) == 0) {
        // Swapping the two names keeps the previous file as the next save's temporary file, so
        // no blocks are freed now or allocated next time, and a save that fails later can swap it
        // back.
        previous = SavePrevious::AtTemp;
    } else if (errno == ENOENT) {
        // Nothing to swap with yet (the first save).
        previous = SavePrevious::None;
        result = save_calls.rename(from, to);
        if (result != 0) note(failure, to, "cannot be replaced");
    } else {
        // A file system that cannot swap (or a swap that failed).
        result = replace_linked(from, to, previous, failure);
    }
    if (where && result == 0) *where = previous;
    return result;
}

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
static_assert(sizeof(game_run.save_index) == 96);

// Range limits of the values that index tables.
constexpr s32 MAP_LIMIT = 300; // map numbers 0..299
// The maps a portal can name (its destination is one byte): every map of the game lies among
// them, and the player only ever stands on one. A load of a game saved on a map puts the player
// back on object 0's map, so a number past them is refused here rather than looked for in the
// archive (whose missing map would end the program).
constexpr s32 PLAYER_MAP_LIMIT = s32(attr_mask[ATTR_DEST_MAP]) + 1;
constexpr s32 CALENDAR_SLOTS = 224; // calendar_event_table
// Title ids lie below the album's entries of titles (TITLE_ALBUM_OFFSET + title).
constexpr s32 TITLE_ID_LIMIT = TITLE_ALBUM_OFFSET;
// Album entries: the scripts' below TITLE_ALBUM_OFFSET, then the titles'.
constexpr s32 ALBUM_ID_LIMIT = TITLE_ALBUM_OFFSET + TITLE_ID_LIMIT;
constexpr s32 KNOWN_ID_LIMIT = 100;   // known ids 0..99 (texts and arts 50 x list + id - 50)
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
    if (!in_range(field(offsetof(PlayerRecord, mood)), 0, MOOD_WORST)) return "player mood";
    // Whatever a purse can hold: the adjusters keep to MONEY_MAX, the dice go on to MONEY_LIMIT.
    // Scripts take all of it away by its negation, which a negative sum would not survive.
    if (!in_range(field(offsetof(PlayerRecord, money)), 0, MONEY_LIMIT)) return "player money";
    // The dashboard shows title text 3000 + id, the character screen name text 1000 + id.
    for (s32 i = 0; i < PLAYER_TITLES; ++i)
        if (!none_or_index(field(offsetof(PlayerRecord, titles) + 4 * size_t(i)), TITLE_ID_LIMIT))
            return "player title";
    if (!in_range(field(offsetof(PlayerRecord, name_id)), 0, PLAYER_PEOPLE - 1))
        return "player name";
    // The album shows text 65300 + id: the scripts' entries lie below the titles'.
    for (s32 i = 0; i < PLAYER_ALBUM; ++i)
        if (!none_or_index(field(offsetof(PlayerRecord, album) + 4 * size_t(i)), ALBUM_ID_LIMIT))
            return "player album";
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
                           PLAYER_PEOPLE)) // every person acquaint_add takes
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

// ---- Files of our own ------------------------------------------------------------------------

// A file that a save may write into in place: a regular file with no other name, of this user.
// Never a link, a FIFO, a device or a directory, nor a file that another name (outside the game's
// directory, perhaps) shares.
bool own_file(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid();
}

// Looks at the name itself (a link, not what it leads to).
int look_at_name(const char* name, struct stat& st) {
    return save_calls.stat(AT_FDCWD, name, &st, AT_SYMLINK_NOFOLLOW);
}

// Whether a save may put its file in place of `name` (an image's or the index's): a rename
// replaces the name, never what it leads to, so the name may be free, a file (with other names
// too: a player's backup keeps the previous file) or a symbolic link (wherever it leads). A FIFO,
// a device or a directory there is someone else's: the save is refused.
bool may_replace(const char* name, SaveFailure& failure) {
    struct stat st {};
    if (look_at_name(name, st) != 0) {
        if (errno == ENOENT) return true;
        note(failure, name, "cannot be looked at");
        return false;
    }
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return true;
    note(failure, name, "is neither a file nor a link", 0);
    return false;
}

// ---- Reading -------------------------------------------------------------------------------

// What is at a name that the game reads: a regular file (or a link to one); nothing (or a link
// that leads nowhere); something else (a FIFO, a device, a directory, a link that loops); or a
// name that could not be looked at, or a file that could not be opened or read (an error of the
// disk, of memory, of permissions), which says nothing of what the name holds.
enum class Found { File, Missing, Other, Unreadable };

// What the failure of a look at or an open of a name (with `error`) says of the name.
Found found_by_error(int error) {
    if (error == ENOENT) return Found::Missing;
    if (error == ELOOP || error == ENXIO) return Found::Other;
    return Found::Unreadable;
}

// A file opened for reading: `fd` when `found` is File; `error`, the call's, when Unreadable.
struct Opened {
    Found found;
    int fd = -1;
    int error = 0;
};

// Opens `name` for reading when it is (or links to) a regular file. A FIFO put at the name between
// the look and the open is not waited on, and a device is never opened. (The descriptor is closed
// with ::close: nothing that a read decides depends on its close.)
Opened open_for_reading(const char* name) {
    struct stat st {};
    if (save_calls.stat(AT_FDCWD, name, &st, 0) != 0) {
        const int error = errno;
        return {found_by_error(error), -1, error};
    }
    if (!S_ISREG(st.st_mode)) return {Found::Other};
    const int fd = save_calls.open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        const int error = errno;
        return {found_by_error(error), -1, error};
    }
    if (save_calls.stat(fd, "", &st, AT_EMPTY_PATH) != 0) {
        const int error = errno;
        ::close(fd);
        return {Found::Unreadable, -1, error};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {Found::Other};
    }
    return {Found::File, fd};
}

// Reads up to `size` bytes from the start of `fd`; the count read, or -1 on an error (errno says
// which).
long read_up_to(int fd, u8* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = save_calls.read(fd, out + done, size - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += size_t(n);
    }
    return long(done);
}

// Whole-file read buffer: one byte more than an image, so a longer file shows as too long.
u8 load_buffer[SAVE_IMAGE_SIZE + 1];

// A whole file read: what was found at the name; for a file, its byte count (what of it fits the
// buffer); for an unreadable one, the failing call's error.
struct WholeFile {
    Found found;
    long size = 0;
    int error = 0;
    // Whether the file read is an image that loads.
    bool loads() const {
        return found == Found::File && size == SAVE_IMAGE_SIZE &&
               save_image_valid(load_buffer, size_t(size));
    }
};

// Reads the whole file `name` (or what of it fits) into `load_buffer`.
WholeFile read_whole(const char* name) {
    const Opened file = open_for_reading(name);
    if (file.found != Found::File) return {file.found, 0, file.error};
    const long n = read_up_to(file.fd, load_buffer, sizeof(load_buffer));
    const int error = errno;
    ::close(file.fd);
    if (n < 0) return {Found::Unreadable, 0, error};
    return {Found::File, n};
}

void load_error(const char* name) {
    say_center(name);
    say_center("Load Error!!!");
}

// ---- Writing -------------------------------------------------------------------------------

// Flushes the directory that holds the files, so that the names put in place stay in place.
void sync_directory() {
    const int fd = save_calls.open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    save_calls.sync_directory(fd);
    save_calls.close(fd);
}

// One file of a save: written whole under its temporary name (the name + SAVE_TEMP_SUFFIX), then
// put in place of its name.
struct SaveFile {
    const char* name;
    std::string temp;
    int fd = -1;
};

// Writes `pieces` (at most one per block of an image) as the whole of `fd` from its start. A write
// that stops short (a disk that fills up, a signal) goes on from where it stopped, so that a
// failure is one that the system names. False when a write fails (errno says why, or is 0 when a
// write took nothing and named no error).
bool write_all(int fd, const iovec* pieces, int count) {
    iovec rest[SAVE_BLOCKS];
    if (count < 1 || count > SAVE_BLOCKS) {
        errno = EINVAL;
        return false;
    }
    std::copy(pieces, pieces + count, rest);
    iovec* next = rest;
    off_t at = 0;
    while (count > 0) {
        const ssize_t n = save_calls.write(fd, next, count, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = 0;
            return false;
        }
        at += n;
        size_t left = size_t(n);
        for (; count > 0 && left >= next->iov_len; ++next, --count) left -= next->iov_len;
        if (count > 0) {
            next->iov_base = static_cast<u8*>(next->iov_base) + left;
            next->iov_len -= left;
        }
    }
    return true;
}

// Opens the temporary file and writes `pieces` as the whole of it; its data is not yet flushed.
// With `reuse`, a temporary file of our own kept from an earlier save is written over in place;
// otherwise the file is always a new one. Anything else at the temporary name (a link, a file with
// another name, another user's file) is only a name: it is removed and a new file made, so nothing
// is ever written through it; what cannot be removed refuses the save.
bool write_temp(SaveFile& file, const iovec* pieces, int count, bool reuse, SaveFailure& failure) {
    const char* temp = file.temp.c_str();
    struct stat st {};
    const bool taken = look_at_name(temp, st) == 0;
    if (!taken && errno != ENOENT) {
        note(failure, temp, "cannot be looked at");
        return false;
    }
    const bool in_place = reuse && taken && own_file(st);
    if (taken && !in_place && save_calls.unlink(temp) != 0) {
        note(failure, temp, "stands in the way and cannot be removed");
        return false;
    }
    file.fd = in_place ? save_calls.open(temp, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0)
                       : save_calls.open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                         0666);
    if (file.fd < 0) {
        note(failure, temp, in_place ? "cannot be opened for writing" : "cannot be created");
        return false;
    }
    // The name may have changed hands since it was looked at: the file opened is what counts.
    if (save_calls.stat(file.fd, "", &st, AT_EMPTY_PATH) != 0) {
        note(failure, temp, "cannot be looked at");
        return false;
    }
    if (!own_file(st)) {
        note(failure, temp, "changed hands as it was opened", 0);
        return false;
    }
    size_t size = 0;
    for (int i = 0; i < count; ++i) size += pieces[i].iov_len;
    if (!write_all(file.fd, pieces, count)) {
        note(failure, temp, "cannot be written");
        return false;
    }
    // A longer file left behind ends here.
    if (save_calls.truncate(file.fd, off_t(size)) != 0) {
        note(failure, temp, "cannot be cut to its size");
        return false;
    }
    return true;
}

// Flushes the data of a temporary file to disk.
bool flush_temp(const SaveFile& file, SaveFailure& failure) {
    if (save_calls.sync(file.fd) == 0) return true;
    note(failure, file.temp, "cannot be flushed to disk");
    return false;
}

// Closes a temporary file that a save opened.
bool close_temp(const SaveFile& file, SaveFailure& failure) {
    if (save_calls.close(file.fd) == 0) return true;
    note(failure, file.temp, "cannot be closed");
    return false;
}

// Removes the index that a failed save wrote under its temporary name, so that the next start does
// not take it for the index of a save cut off between its two renames (and the slot's file for the
// game it names). Where it cannot be removed, it is cut to nothing: an index that short names no
// image.
void drop_pending_index(const std::string& temp) {
    if (save_calls.unlink(temp.c_str()) == 0 || errno == ENOENT) return;
    const int fd = save_calls.open(temp.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return;
    save_calls.truncate(fd, 0);
    save_calls.close(fd);
}

// The start's writing of the index goes through a temporary file of its own: the index that a save
// cut off left pending under the index's temporary name stays until the index that takes its entry
// is in place (a start whose writing fails leaves it for the next).
constexpr const char* START_INDEX_SUFFIX = ".new";

// Writes `index` as the whole index file through a new temporary file, as a save does, then drops
// the pending index that it may take entries from.
bool put_index_file(const SaveSlotHeader (&index)[SAVE_SLOTS], SaveFailure& failure) {
    SaveFile file{SAVE_INDEX_NAME, std::string(SAVE_INDEX_NAME) + START_INDEX_SUFFIX};
    const iovec piece = {const_cast<SaveSlotHeader*>(index), sizeof(index)};
    bool ok = may_replace(file.name, failure) && write_temp(file, &piece, 1, false, failure) &&
              flush_temp(file, failure);
    if (file.fd >= 0) ok = close_temp(file, failure) && ok;
    ok = ok && replace_file(file.temp.c_str(), file.name, failure) == 0;
    if (!ok && file.fd >= 0) save_calls.unlink(file.temp.c_str());
    if (!ok) return false;
    drop_pending_index(std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX);
    sync_directory();
    return true;
}

// The image is in place but its index could not follow: the image before it goes back from where
// this save put it (`previous`, as replace_file said). Swapping again returns it from the
// temporary file; a swap through a second name that could not finish left it under that second
// name, and a rename from there returns it; where the slot had no image, the new one goes. A file
// at either name that this save did not put there (one left by an earlier run, or a player's copy)
// is never taken for it. False when that did not work: the previous image then still waits under
// the name it had (where one was kept), or is gone (a file system that could neither swap the
// names nor give the previous file a second name).
bool put_image_back(const SaveFile& image, const std::string& keep, SavePrevious previous,
                    SaveFailure& failure) {
    switch (previous) {
    case SavePrevious::AtKeep:
        return save_calls.rename(keep.c_str(), image.name) == 0;
    case SavePrevious::AtTemp:
        return replace_file(image.temp.c_str(), image.name, failure) == 0;
    case SavePrevious::None:
        return save_calls.unlink(image.name) == 0;
    case SavePrevious::Gone:
        break;
    }
    return false;
}

// ---- The index and the images agreeing -----------------------------------------------------

// An entry that no save writes: a save marks a slot used (1) or leaves it as a new game cleared it
// (0), and a used entry holds a date and an hour of the calendar. (Any area is shown safely.)
bool entry_garbled(const SaveSlotHeader& e) {
    if (e.used == 0) return false;
    return e.used != 1 || !in_range(e.year, 0, 255) || !in_range(e.month, 1, 12) ||
           !in_range(e.day, 1, 31) || !in_range(e.hour, 0, 23);
}

enum class IndexFile { Whole, Missing, Damaged, NotAFile, Unreadable };

bool any_in_use(const SaveSlotHeader (&index)[SAVE_SLOTS]) {
    for (const SaveSlotHeader& e : index)
        if (e.used == 1) return true;
    return false;
}

// Reads the first 96 bytes of an index file: Whole, Missing (nothing at the name, or a link that
// leads nowhere), Damaged (a file that is shorter, holds an entry that no save writes, or has no
// entry in use, which no save writes either; `out` is then unchanged), NotAFile (anything else at
// the name, or a link that loops) or Unreadable (the name could not be looked at, or the file
// could not be opened or read: it may be whole), and then `failure`, when given, notes why.
IndexFile read_index_file(const char* name, SaveSlotHeader (&out)[SAVE_SLOTS],
                          SaveFailure* failure = nullptr) {
    const Opened file = open_for_reading(name);
    if (file.found == Found::Unreadable && failure)
        note(*failure, name, "cannot be read", file.error);
    switch (file.found) {
    case Found::Missing:
        return IndexFile::Missing;
    case Found::Other:
        return IndexFile::NotAFile;
    case Found::Unreadable:
        return IndexFile::Unreadable;
    case Found::File:
        break;
    }
    SaveSlotHeader read[SAVE_SLOTS];
    const long n = read_up_to(file.fd, reinterpret_cast<u8*>(read), sizeof(read));
    const int error = errno;
    ::close(file.fd);
    if (n < 0) {
        if (failure) note(*failure, name, "cannot be read", error);
        return IndexFile::Unreadable;
    }
    if (n != long(sizeof(read))) return IndexFile::Damaged;
    for (const SaveSlotHeader& e : read)
        if (entry_garbled(e)) return IndexFile::Damaged;
    if (!any_in_use(read)) return IndexFile::Damaged;
    std::memcpy(out, read, sizeof(out));
    return IndexFile::Whole;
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

// The header of the image file `name` read from its date, hour and area alone (the image is not
// checked); false when it is not an image's size or could not be read.
bool file_header(const char* name, SaveSlotHeader& out) {
    const Opened file = open_for_reading(name);
    if (file.found != Found::File) return false;
    struct stat st {};
    const size_t w = SAVE_BLOCK_OFFSET[BLOCK_WORLD];
    // Hour, day, month and year are the bytes 2..5 of the world block.
    static_assert(offsetof(WorldState, day) == offsetof(WorldState, hour) + 1);
    static_assert(offsetof(WorldState, month) == offsetof(WorldState, hour) + 2);
    static_assert(offsetof(WorldState, year) == offsetof(WorldState, hour) + 3);
    u8 date[4];
    u8 area[4];
    bool ok =
        save_calls.stat(file.fd, "", &st, AT_EMPTY_PATH) == 0 && st.st_size == SAVE_IMAGE_SIZE;
    ok = ok && save_calls.read(file.fd, date, 4, off_t(w + offsetof(WorldState, hour))) == 4;
    ok = ok && save_calls.read(file.fd, area, 4,
                               off_t(at(BLOCK_PLAYER, offsetof(PlayerRecord, area)))) == 4;
    ::close(file.fd);
    if (ok) out = {1, date[3], date[2], date[1], date[0], rd_s32(area, 0)};
    return ok;
}

// A save whose index could not follow its image, and whose previous image could not be put back
// either, keeps that previous image under the image's temporary name (or, where the file system
// swapped through a second name that could not become the temporary name, under that second
// name): the slot's entry still names it, and the slot's file holds the image of the failed save.
// Such an image is one that loads and that the entry names exactly. (After a save that succeeded,
// the temporary file holds the image before it, which the entry does not name unless both were
// saved at the same hour and place, and then either is the slot's game.)
//
// Where the previous image of an image file waits: `at` names it, or is empty when none waits.
// `unread` names a name where it could wait that could not be read (`error` is the failing call's
// errno): unless `at` names one, whether it waits is then not known, which is not "it does not".
struct Waiting {
    std::string at;
    std::string unread;
    int error = 0;
};

// Where the previous image of image file `name` waits with `entry`'s header.
Waiting waiting_image(const char* name, const SaveSlotHeader& entry) {
    Waiting w;
    if (entry.used != 1) return w;
    for (const char* suffix : {SAVE_TEMP_SUFFIX, SAVE_KEEP_SUFFIX}) {
        const std::string kept = std::string(name) + suffix;
        const WholeFile file = read_whole(kept.c_str());
        if (file.found == Found::Unreadable && w.unread.empty()) {
            w.unread = kept;
            w.error = file.error;
        }
        if (file.loads() && same_header(image_header(load_buffer), entry)) {
            w.at = kept;
            break;
        }
    }
    return w;
}

// Renames a waiting previous image back in place of `name` (the failed save's image goes).
bool put_back(const std::string& kept, const char* name, SaveFailure& failure) {
    if (save_calls.rename(kept.c_str(), name) != 0) {
        note(failure, kept, "cannot be put back as " + std::string(name));
        return false;
    }
    sync_directory();
    return true;
}

// Puts the previous image of a failed save back before the slot is saved or loaded in this run,
// when the slot's file does not hold what `entry` names (a failed save writes nothing into the
// entry). False, with `failure` saying why, when such an image waits and could not be put back
// (then `waits_at`, when given, names where it is), or when a name where it could wait could not
// be read: the game that the entry names may be there, and is neither written over nor taken for
// the slot's file.
bool put_back_waiting_image(s32 slot, const SaveSlotHeader& entry, SaveFailure& failure,
                            std::string* waits_at = nullptr) {
    char name[16];
    save_image_name(slot, name);
    SaveSlotHeader now{};
    if (entry.used != 1 || (file_header(name, now) && same_header(now, entry))) return true;
    const Waiting w = waiting_image(name, entry);
    if (!w.at.empty()) {
        if (put_back(w.at, name, failure)) return true;
        if (waits_at) *waits_at = w.at;
        return false;
    }
    if (w.unread.empty()) return true;
    note(failure, w.unread, "cannot be read", w.error);
    return false;
}

// How the index agreed with the images: nothing to change, entries changed, or a file that the
// agreement needs could not be read, and nothing changed.
enum class Agreement { Same, Changed, Unknown };

// A save puts its image in place before its index, so a program killed between the two leaves
// the slot's image new and its entry old, or, at the slot's first save, unused; the index it was
// about to put in place is then its temporary file, which names the new image exactly. Only such
// a save leaves an index there: a save that completes renames its index over the previous one, and
// one that fails removes it. Each entry is made to agree with the slot's image: when the pending
// index names the image (or, with `adopt`, always: the index was damaged or missing and is
// rebuilt from the images), the entry takes its header. A used entry that does not name the image
// stands while the previous image of a failed save waits with the entry's own header, whether the
// slot's file loads or not (with `put_back_now` it is put back in place; should that fail, the
// next start or save of the slot puts it back), and while a name where that image could wait
// cannot be read; else the entry takes the image's header. An unused entry that the pending index
// does not name stays unused, and an entry whose image is missing or does not load stays as it
// is. Unknown, with nothing changed, when the pending index cannot be read (without `adopt`: it
// may name an image), or a slot's image cannot be read while a pending index may name it (its
// previous image, waiting with the entry's header, is then no failed save's) or, with `adopt`, at
// all (a list without it would hide its game once written). With neither, an image that cannot be
// read counts as one that does not load. `failure`, when given, notes the file that could not be
// read when the agreement is Unknown.
Agreement index_agree_with_images(SaveSlotHeader (&index)[SAVE_SLOTS], bool put_back_now,
                                  bool adopt, SaveFailure* failure = nullptr) {
    SaveSlotHeader pending[SAVE_SLOTS];
    const std::string pending_name = std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX;
    SaveFailure pending_unread;
    const IndexFile pending_found = read_index_file(pending_name.c_str(), pending, &pending_unread);
    if (pending_found == IndexFile::Unreadable && !adopt) {
        if (failure) *failure = pending_unread;
        return Agreement::Unknown;
    }
    const bool have_pending = pending_found == IndexFile::Whole;
    SaveSlotHeader agreed[SAVE_SLOTS];
    std::memcpy(agreed, index, sizeof(agreed));
    bool changed = false;
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
        char name[16];
        save_image_name(slot, name);
        const WholeFile file = read_whole(name);
        if (file.found == Found::Unreadable && (adopt || have_pending)) {
            if (failure) note(*failure, name, "cannot be read", file.error);
            return Agreement::Unknown;
        }
        const bool loads = file.loads();
        const SaveSlotHeader header = loads ? image_header(load_buffer) : SaveSlotHeader{};
        SaveSlotHeader& entry = agreed[slot];
        if (loads && same_header(entry, header)) continue;
        const bool named = loads && (adopt || (have_pending && same_header(pending[slot], header)));
        if (!named && entry.used == 1) {
            const Waiting w = waiting_image(name, entry);
            if (!w.at.empty() && put_back_now) {
                SaveFailure left_for_later;
                put_back(w.at, name, left_for_later);
            }
            if (!w.at.empty() || !w.unread.empty()) continue;
        }
        if (!loads || (!named && entry.used != 1)) continue;
        entry = header;
        changed = true;
    }
    std::memcpy(index, agreed, sizeof(agreed));
    return changed ? Agreement::Changed : Agreement::Same;
}

} // namespace

void save_image_name(s32 slot, char* out) {
    std::snprintf(out, 16, "QuorSave.%d00", slot);
}

namespace {

// The list read into `save_index` (see save_list_read); `failure`, when given, notes the file that
// could not be read.
SaveList read_list(SaveFailure* failure) {
    SaveSlotHeader read[SAVE_SLOTS] = {};
    const IndexFile found = read_index_file(SAVE_INDEX_NAME, read, failure);
    // An index that could not be read may list any game: it is not taken for none. An index the
    // game wrote names the games; else each image carries its own header, and the entries are
    // those of the images that load. Where a file that the list depends on could not be read there
    // is no list: the one that a save would write from it could lose a game.
    if (found == IndexFile::Unreadable) return SaveList::Unreadable;
    const bool adopt = found != IndexFile::Whole;
    if (index_agree_with_images(read, false, adopt, failure) == Agreement::Unknown)
        return SaveList::Unreadable;
    const bool a_file = found == IndexFile::Whole || found == IndexFile::Damaged;
    if (!a_file && !any_in_use(read)) return SaveList::None;
    std::memcpy(game_run.save_index, read, sizeof(game_run.save_index));
    game_run.save_index_unread = 0;
    return SaveList::Listed;
}

} // namespace

SaveList save_list_read() {
    return read_list(nullptr);
}

s32 save_index_read() {
    return save_list_read() == SaveList::Listed;
}

SaveIndexFound save_index_look() {
    const Opened file = open_for_reading(SAVE_INDEX_NAME);
    switch (file.found) {
    case Found::File:
        ::close(file.fd);
        return SaveIndexFound::Present;
    case Found::Unreadable:
        return SaveIndexFound::Unreadable;
    case Found::Missing:
    case Found::Other:
        break;
    }
    return SaveIndexFound::Absent;
}

void save_index_for_new_game() {
    switch (save_list_read()) {
    case SaveList::Listed:
        break;
    case SaveList::None:
        save_index_clear();
        break;
    case SaveList::Unreadable:
        // The games that the index lists are not known: the first save reads it again, and is
        // refused while it cannot.
        game_run.save_index_unread = 1;
        break;
    }
}

s32 save_index_recover() {
    SaveSlotHeader index[SAVE_SLOTS] = {};
    const IndexFile found = read_index_file(SAVE_INDEX_NAME, index);
    // An index that could not be read is left as it is, and so is every image it may name: a
    // later start brings them to agree.
    if (found == IndexFile::Unreadable) return 0;
    if (found == IndexFile::Whole) {
        if (index_agree_with_images(index, true, false) != Agreement::Changed) return 0;
    } else {
        // An index that is damaged, missing (a first save in this directory cut off before its
        // index was in place, or the file deleted) or not a file is rebuilt from the images. It is
        // written only where a save may put an index (a file or a link at the name, or nothing),
        // and only when it lists a game: no save writes an index with no entry in use.
        if (index_agree_with_images(index, true, true) == Agreement::Unknown) return 0;
        if (!any_in_use(index)) return 0;
        struct stat st {};
        if (found == IndexFile::NotAFile &&
            (look_at_name(SAVE_INDEX_NAME, st) == 0 ? !S_ISLNK(st.st_mode) : errno != ENOENT))
            return 0;
    }
    SaveFailure failure;
    if (put_index_file(index, failure)) return 1;
    say_failure(failure, "the index was not brought up to date");
    return 0;
}

void save_index_clear() {
    game_run.save_index_unread = 0;
    for (SaveSlotHeader& h : game_run.save_index) {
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

    SaveFailure failure;
    const auto refused = [&failure] {
        say_failure(failure, "the game was not saved");
        say_center("Save Error!!!");
        return 0;
    };
    // Every save writes the whole index from memory: a list that a failed read left unknown is
    // read first, and where it still cannot be, nothing is written that could drop its games.
    if (game_run.save_index_unread) {
        const SaveList list = read_list(&failure);
        if (list == SaveList::Unreadable) return refused();
        if (list == SaveList::None) save_index_clear();
    }

    char name[16];
    save_image_name(slot, name);
    iovec blocks[SAVE_BLOCKS];
    for (s32 b = 0; b < SAVE_BLOCKS; ++b) blocks[b] = {block_data(b), SAVE_BLOCK_SIZE[b]};

    SaveSlotHeader index[SAVE_SLOTS];
    std::memcpy(index, game_run.save_index, sizeof(index));
    index[slot] = {1,
                   world_state.year,
                   world_state.month,
                   world_state.day,
                   world_state.hour,
                   player_record.area};
    const iovec index_piece = {index, sizeof(index)};

    // Both temporary files are written and flushed, then put in place, the image first; one flush
    // of the directory then keeps both names. When the index cannot follow the image, the image
    // goes back. The image's temporary file is written over in place (it holds the image before
    // the last save); the index's is a new one, so that only a save cut off leaves one. The
    // previous image of a failed save, still waiting, goes back first. A save that does not go
    // through says why on stderr, once: the file and the reason of its first failure.
    SaveFile image{name, std::string(name) + SAVE_TEMP_SUFFIX};
    SaveFile index_file{SAVE_INDEX_NAME, std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX};
    const std::string keep = std::string(name) + SAVE_KEEP_SUFFIX;
    if (!may_replace(image.name, failure) || !may_replace(index_file.name, failure) ||
        !put_back_waiting_image(slot, game_run.save_index[slot], failure))
        return refused();
    bool ok = write_temp(image, blocks, SAVE_BLOCKS, true, failure) &&
              write_temp(index_file, &index_piece, 1, false, failure) &&
              flush_temp(index_file, failure) && flush_temp(image, failure);
    // Only the temporary files this save opened are its own to remove.
    const bool opened[2] = {image.fd >= 0, index_file.fd >= 0};
    for (SaveFile* file : {&image, &index_file})
        if (file->fd >= 0) ok = close_temp(*file, failure) && ok;
    SavePrevious previous = SavePrevious::Gone;
    const bool image_placed =
        ok && replace_file(image.temp.c_str(), image.name, failure, &previous) == 0;
    ok = image_placed && replace_file(index_file.temp.c_str(), index_file.name, failure) == 0;
    if (!ok) {
        // Once the image is in place, the previous one is never dropped: put back, or kept
        // where it waits for the next start (or the slot's next save or load) to put back; the
        // entry keeps naming it. Only where it is gone already (a file system that can neither
        // swap names nor link) does the slot keep the new image, and its entry in memory then
        // says so (the index file is brought to agree at its next read).
        bool previous_waits = false;
        if (image_placed && !put_image_back(image, keep, previous, failure)) {
            previous_waits = previous == SavePrevious::AtTemp || previous == SavePrevious::AtKeep;
            if (!previous_waits) game_run.save_index[slot] = index[slot];
        }
        // Without its pending index, a next start does not take the new image for this save's.
        if (opened[1]) drop_pending_index(index_file.temp);
        if (opened[0] && !previous_waits) save_calls.unlink(image.temp.c_str());
        if (image_placed) sync_directory();
        return refused();
    }
    // A failed flush of the directory is not reported: both files are in place.
    sync_directory();
    game_run.save_index[slot] = index[slot];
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
    if (save_slot_in_hub(slot) || hub_block.calendar_turn != turn_before) game_run.hub_restart = 1;
    mssw_play_music(player_record.music_id, 0);
    cursor_select(0);
    ++game_run.save_load_count;
    return 1;
}

s32 load_game(s32 slot) {
    if (slot < 0 || slot >= SAVE_SLOTS) return 0;
    char name[16];
    save_image_name(slot, name);
    // The game that the slot's entry names, where a failed save left it waiting: put back first,
    // or, where it cannot be, read from where it waits. Where it cannot be told whether it waits,
    // the slot's file may be another game: nothing is loaded.
    SaveFailure not_put_back;
    std::string from = name;
    if (!put_back_waiting_image(slot, game_run.save_index[slot], not_put_back, &from) &&
        from == name) {
        load_error(name);
        return 0;
    }
    const WholeFile file = read_whole(from.c_str());
    if (file.found != Found::File || file.size != SAVE_IMAGE_SIZE ||
        !load_image_commit(slot, load_buffer, size_t(file.size))) {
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
