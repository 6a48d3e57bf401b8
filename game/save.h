// Saved games: the save index "zanthsave" (four slot headers) and one image file per slot,
// "QuorSave.N00", holding the eight saved blocks byte for byte (407,144 bytes).
#pragma once
#include "data/schedule.h"
#include "engine/seam.h"
#include "engine/types.h"

#include <cstddef>
#include <type_traits>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>

struct SaveSlotHeader {
    s32 used; // 1 = the slot holds a save
    s32 year;
    s32 month;
    s32 day;
    s32 hour;
    s32 area; // the load menus show area text 100 + area
    bool operator==(const SaveSlotHeader&) const = default;
};
static_assert(sizeof(SaveSlotHeader) == 24);
static_assert(offsetof(SaveSlotHeader, used) == 0);
static_assert(offsetof(SaveSlotHeader, year) == 4);
static_assert(offsetof(SaveSlotHeader, month) == 8);
static_assert(offsetof(SaveSlotHeader, day) == 12);
static_assert(offsetof(SaveSlotHeader, hour) == 16);
static_assert(offsetof(SaveSlotHeader, area) == 20);

constexpr s32 SAVE_SLOTS = 4;
// What each slot holds. Slots 0 and 1 are saved inside a map episode (0 by the episode's own
// scenes and the first day, 1 by the character screen's save button): loading one puts the player
// back on the map. Slots 2 and 3 are saved in the hub (2 on coming back from an episode, 3 the
// turn's autosave): loading one starts the hub again.
constexpr s32 SAVE_SLOT_EPISODE = 0;
constexpr s32 SAVE_SLOT_PLAYER = 1;
constexpr s32 SAVE_SLOT_BACK_AT_HUB = 2;
constexpr s32 SAVE_SLOT_AUTOSAVE = 3;
// The slots saved on a map (0 and 1), and those saved in the hub (2 and 3).
constexpr bool save_slot_on_map(s32 slot) {
    return slot == SAVE_SLOT_EPISODE || slot == SAVE_SLOT_PLAYER;
}
constexpr bool save_slot_in_hub(s32 slot) {
    return slot == SAVE_SLOT_BACK_AT_HUB || slot == SAVE_SLOT_AUTOSAVE;
}
constexpr s32 SAVE_IMAGE_SIZE = 407144;
// The index file's name, SAVE_INDEX_NAME, stands with the new game's probe of it (data/schedule.h).

// The in-memory save index and the count of loads are `game_run`'s (game/game_run.h).

// "QuorSave.N00" for slot N (0..3) into `out` (at least 16 bytes).
void save_image_name(s32 slot, char* out);
// Reads the index file into `save_index`; returns 1 when it was read, or when there is none (or
// something other than a file at its name) but an image loads; else 0 (then `save_index` is
// unchanged), and so when the index, or a file that the list depends on (a pending index, an
// image that it may name, an image that a rebuilt list takes), could not be read: a failed read is
// not taken for a missing file. A link at the index's or an image's name is read through. An
// index that is short, holds an entry that no save writes, or has no entry in use (no save writes
// that either; a missing one counts the same) is rebuilt from the images: each image carries its
// own header, and every slot whose image loads is listed with it. An index the game wrote stays
// authoritative: a slot it marks unused stays empty. Each entry of such an index is made to agree
// with its slot's image where that image loads: a save cut off after putting its image in place and
// before its index leaves the entry older than the image, or unused at the slot's first save, and
// its index pending under the index's temporary name (only such a save leaves one there). An entry
// the pending index names takes the date, hour and area of the image, and so does any other used
// entry, except where a failed save left the previous image that the entry names waiting under
// the image's temporary name or its second name (that image goes back in place at the next start,
// or before the slot is saved or loaded, whatever the slot's file holds), or where a name where it
// could wait cannot be read. Entries whose image is missing, not a regular file, cannot be read or
// does not load are kept as they are. Image files are opened without waiting on a FIFO.
s32 save_index_read();
// What a read of the list found: the list, now in `save_index` (as save_index_read gives 1); no
// list (no index, or something other than a file at its name, and no image that loads); or a file
// that the list depends on could not be read (`save_index` unchanged).
enum class SaveList { Listed, None, Unreadable };
SaveList save_list_read();
// The title's look for the index file (`hub_save_index_look_seam`), through the save's calls:
// present, absent (nothing, or anything but a file, at its name) or unreadable (the name could not
// be looked at or the file opened), which is never taken for absent.
SaveIndexFound save_index_look();
// A new game chosen over the saved games on disk: `save_index` takes the file's list, so that the
// new game's saves keep the games it lists; with no list it is cleared. Where the list could not be
// read, `save_index` is marked unread (`GameRun::save_index_unread`): the next save reads the list
// first and is refused, naming the file that could not be read, while it still cannot be.
void save_index_for_new_game();
// At start-up, before anything looks for the index: the same agreement written to disk, so that
// the index file names what the images hold again, a damaged or missing index is rebuilt (written
// only when it lists a game, and never over anything but a file or a link), and a first save in
// the directory that was cut off before its index was in place leaves an index after all; a
// previous image waiting after a failed save is put back in place (should that fail, its entry
// stands for the next start). What could not be read is not taken for missing: an index or a
// pending index that could not be read leaves everything as it is, and so does an image that
// could not be read while a pending index may name it or the index is rebuilt; a slot where the
// previous game could wait under a name that could not be read keeps its entry and its files.
// Returns 1 when it wrote the index file, 0 when there was nothing to correct, a file could not be
// read, the index could not be written (the reason is said on stderr), or something other than a
// file or a link is at the index's name (that is left alone).
s32 save_index_recover();
// Marks all four in-memory headers unused (used, year, month, day, area := 0): a list known to
// hold no game.
void save_index_clear();

// Saves the game into `slot` (0..3; other slots do nothing). The image and the index are each
// written whole into a temporary file in the same directory, their data flushed to disk, and then
// put in place of the real names, the image first and the index second; the directory is flushed
// once after both. The image's temporary file is the one the last save left (written over in place
// when it is a file of this user with no other name; anything else there is removed and a new file
// made), the index's a new one. Nothing is ever written through a link:
// a link or a file with other names at the image's or the index's name is replaced as a name (a
// player's backup link keeps the previous file); a FIFO, a device or a directory there refuses the
// save, and so does anything that cannot be removed at a temporary name. When the index cannot be
// put in place, the previous image is put back (swapped back from the temporary file, renamed back
// from its second name, or the new image removed when the slot had none; a file at either name that
// the save did not put there is never taken for the previous image); when even that fails, the
// previous image stays where it waits, named by the slot's entry, for the next start (or the slot's
// next save or load) to put back, and the index the save wrote under its temporary name is removed
// (or cut to nothing), so that no start takes the new image for a save cut off. Before anything is
// written, the previous image of a failed save that still waits goes back in place; where it
// cannot, or where a name where it could wait cannot be read, the save is refused. `save_index`
// takes the new header only when both files went in place. A list in memory marked unread is read
// from the file first; where it cannot be, the save is refused. Returns 1 on success; on failure
// the index file and the game the slot's entry names stay as they were, the in-memory state is
// unchanged, stderr names the file and the reason (strerror) of the save's first failure, once, and
// the player is told "Save Error!!!". The one exception: on a file system that can neither swap
// names nor link, the previous image is gone once the new one is in place; the slot then keeps the
// new image and its entry in `save_index` says so (the index file follows at the next save or
// start).
s32 save_game(s32 slot);
// Loads `slot` (0..3). Returns 1 when a valid image was loaded; 0 when the slot is out of range,
// the file is missing, not a regular file, of the wrong size or fails validation (then nothing
// changes and, except for an out-of-range slot, the player sees the file name and "Load
// Error!!!"). A previous image that a failed save left waiting goes back in place first (where it
// cannot, it is loaded from where it waits); where a name where it could wait cannot be read,
// nothing is loaded (the slot's file may be the failed save's game).
s32 load_game(s32 slot);
// Checks a whole save image (`size` bytes) before anything is committed: 1 when every index-like
// field lies in its table. Exposed for the fuzz target and tests.
s32 save_image_valid(const u8* image, size_t size);
// The first check that the image fails, as a short phrase ("size", "object event", ...), or null
// when it is valid.
const char* save_image_fault(const u8* image, size_t size);
// fade_out_scene, load_game, change_map to object 0's saved place, fade_in_scene (never called by
// the game).
void load_and_place(s32 slot);

// The eight blocks of the image: offset and size of each within the file. Blocks 1..7 are the
// records of `state_blocks` in order; block 8 is `item_master` again and is read last.
constexpr s32 SAVE_BLOCKS = 8;
constexpr size_t SAVE_BLOCK_OFFSET[SAVE_BLOCKS] = {0,      65536,  196608, 271784,
                                                   280344, 320344, 338344, 367144};
constexpr size_t SAVE_BLOCK_SIZE[SAVE_BLOCKS] = {65536, 131072, 75176, 8560,
                                                 40000, 18000,  28800, 40000};
static_assert(SAVE_BLOCK_OFFSET[7] + SAVE_BLOCK_SIZE[7] == size_t(SAVE_IMAGE_SIZE));

// Commits an image that `save_image_valid` accepts exactly as `load_game` does after reading the
// file of `slot`: all records replaced, `hub_restart`, music, cursor and `save_load_count`. Returns
// 1, or 0 (nothing changed, nothing shown) when the image is refused or the slot is outside 0..3.
s32 load_image_commit(s32 slot, const u8* image, size_t size);

// The system calls of a save, each one a seam ("save_calls.open", ...): tests replace any of
// them, through its scoped fake, to make that one step fail, once or for good. The defaults are
// the calls themselves. Every call that a save, a load, the put back of a previous image and the
// start-up's correction make to look at, read or change a file goes through them (only the closing
// of a file opened for reading does not: nothing is decided by it).
//
// One set of the twelve calls, each held as `Call<signature>`: `SaveCalls` holds seams,
// `SaveCallTable` plain functions (the system's own, or a test's table of fakes).
template <template <class> class Call> struct SaveCallSet {
    Call<int(const char* name, int flags, mode_t mode)> open;
    Call<ssize_t(int fd, const iovec* pieces, int count, off_t offset)> write; // pwritev(2)
    Call<int(int fd, off_t size)> truncate;                                    // ftruncate(2)
    Call<int(int fd)> sync;           // fdatasync(2) of a temporary file
    Call<int(int fd)> sync_directory; // fsync(2) of the directory
    Call<int(int fd)> close;
    Call<int(const char* from, const char* to)> link;
    // renameat2(2) with RENAME_EXCHANGE: the two names swap their files. Some file systems
    // answer EINVAL.
    Call<int(const char* a, const char* b)> swap;
    Call<int(const char* from, const char* to)> rename;
    Call<int(const char* name)> unlink;
    // fstatat(2): the look at a name (through a link, or with AT_SYMLINK_NOFOLLOW at the link
    // itself) and, with AT_EMPTY_PATH, at an open file.
    Call<int(int dir, const char* name, struct stat* out, int flags)> stat;
    Call<ssize_t(int fd, void* out, size_t size, off_t offset)> read; // pread(2)
};
using SaveCalls = SaveCallSet<Seam>;
using SaveCallTable = SaveCallSet<std::add_pointer_t>;
extern SaveCalls save_calls;
// The system's own calls.
extern const SaveCallTable SAVE_SYSTEM_CALLS;

// The second name under which a save keeps an image's previous file where the file system cannot
// swap two names (see save_game).
constexpr const char* SAVE_KEEP_SUFFIX = ".old";
// A save of file `path` writes `path` + SAVE_TEMP_SUFFIX first.
constexpr const char* SAVE_TEMP_SUFFIX = ".tmp";
