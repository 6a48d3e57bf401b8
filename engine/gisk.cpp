// The archive reader. See gisk.h for the file layout.
//
// Failure messages (all through shell_fatal):
//   "gisk init"          neither "notavaliasble" nor "VERORIRE" can be opened
//   "gisk<=12mb"         the opened file is shorter than 0xC00000 bytes
//   "gisk gfs %d"        gisk_size: no archive open, id outside 0..0xFFFFF, negative size field
//   "gisk lf %d"         gisk_load: no archive open, id outside 0..0xFFFFF
//   "gisk lf(sznm) %d"   gisk_load: negative size field, entry data or a block outside the file,
//                        or a read that came up short (gisk_last_fault tells which)
//   "gisk empty"         gisk_check_needs: no entry of the index is usable
//   "gisk need %d"       gisk_check_needs: an entry the program needs to start is missing or
//                        unusable
//
// Chained entries are checked block by block. A block whose next-block offset is followed must
// lie whole inside the file (offset + 256 <= file size). The last block of an entry only needs
// its data bytes inside the file (offset + bytes used <= file size), so a chain may end in a
// short block exactly at the end of the file; its next-block field is never read.
#include "engine/gisk.h"

#include "engine/shell.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int gisk_fd = -1;
s32 gisk_plain = 0; // 1 = plain layout, 0 = chained
u64 gisk_file_size = 0;

// Index pages, read from the file on first use and kept while the archive stays open (the file
// does not change under a running game). The 8 MB buffer is allocated once; only the pages
// that are used ever get touched.
constexpr u32 GISK_INDEX_BYTES = ARC_INDEX_END - ARC_INDEX_OFFSET;
constexpr u32 GISK_INDEX_PAGE = 4096;
constexpr u32 GISK_INDEX_PAGES = GISK_INDEX_BYTES / GISK_INDEX_PAGE;
static_assert(GISK_INDEX_BYTES % GISK_INDEX_PAGE == 0);
static_assert(GISK_INDEX_PAGE % sizeof(ArchiveEntry) == 0);
std::unique_ptr<u8[]> gisk_index;
u8 gisk_index_loaded[GISK_INDEX_PAGES];

// Blocks of a chain pass through this window. While a chain runs on block after block in file
// order, as much of the rest of it as fits is read with one call (system calls cost more than
// copying here); after a jump only the next block is read, until the chain runs on in file order
// again. The window is emptied at the start of every load.
//
// A run longer than the window is read straight into the destination instead and compacted in
// place (each block's data moved down over the next-block offsets before it), which saves the
// copy through the window. Only whole blocks that the entry still needs in full are read that
// way, so the destination is never written past the entry's size.
constexpr u32 GISK_WINDOW_SIZE = 256 * 1024;
static_assert(GISK_WINDOW_SIZE % ARC_BLOCK_SIZE == 0);
u8 gisk_window[GISK_WINDOW_SIZE];
u64 gisk_window_start = 0;
u64 gisk_window_length = 0;

u32 read_le32(const u8* p) {
    return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
}

// Reads up to len bytes at pos; returns the bytes read (fewer only at the end of the file or on
// a read error).
u64 read_at(void* dst, u64 len, u64 pos) {
    u8* out = static_cast<u8*>(dst);
    u64 done = 0;
    while (done < len) {
        ssize_t got = pread(gisk_fd, out + done, len - done, off_t(pos + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += u64(got);
    }
    return done;
}

// Opens name for reading; -1 when it cannot be opened or is no regular file. The open never
// waits: a FIFO (or a device) at the name would block it until a writer came, so it is opened
// without blocking and refused once it shows what it is.
int open_archive_file(const char* name, u64* size) {
    int fd = open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    // Reads of a regular file ignore the flag; it is taken off all the same.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    *size = u64(st.st_size);
    return fd;
}

bool id_valid(s32 id) {
    return gisk_fd >= 0 && id >= 0 && id <= ARC_MAX_ID;
}

// Reads the index entry of a valid id; false when the read came up short.
bool read_entry(s32 id, ArchiveEntry* entry) {
    u32 at = u32(sizeof(ArchiveEntry)) * u32(id);
    u32 page = at / GISK_INDEX_PAGE;
    u8* bytes = gisk_index.get() + u64(page) * GISK_INDEX_PAGE;
    if (!gisk_index_loaded[page]) {
        u64 pos = u64(ARC_INDEX_OFFSET) + u64(page) * GISK_INDEX_PAGE;
        if (read_at(bytes, GISK_INDEX_PAGE, pos) != GISK_INDEX_PAGE) return false;
        gisk_index_loaded[page] = 1;
    }
    entry->offset = read_le32(gisk_index.get() + at);
    entry->size = s32(read_le32(gisk_index.get() + at + 4));
    return true;
}

// The last entry whose load ended the program, and why (kept past gisk_close for the sentence
// that the fatal ending prints).
s32 last_fault_id = -1;
GiskFault last_fault = GiskFault::none;

[[noreturn]] void fatal_fault(s32 id, GiskFault fault) {
    last_fault_id = id;
    last_fault = fault;
    shell_fatal("gisk lf(sznm) %d", id);
}

// The index entry of a valid id, or why it cannot be read.
GiskFault entry_of(s32 id, ArchiveEntry* entry) {
    if (!read_entry(id, entry)) return GiskFault::short_read;
    return entry->size < 0 ? GiskFault::negative_size : GiskFault::none;
}

// The index entry for gisk_load and gisk_load_bounded, with the id and size checks.
ArchiveEntry load_entry(s32 id) {
    if (!id_valid(id)) shell_fatal("gisk lf %d", id);
    ArchiveEntry entry;
    if (const GiskFault fault = entry_of(id, &entry); fault != GiskFault::none)
        fatal_fault(id, fault);
    return entry;
}

GiskFault load_plain(const ArchiveEntry& entry, u8* dst) {
    u64 size = u64(entry.size);
    if (u64(entry.offset) + size > gisk_file_size) return GiskFault::outside_file;
    if (read_at(dst, size, entry.offset) != size) return GiskFault::short_read;
    return GiskFault::none;
}

// In a run read straight into the destination, block b's data moves down by b links: the first
// block whose data moves clear of itself.
constexpr u64 GISK_LINK_BYTES = ARC_BLOCK_SIZE - ARC_BLOCK_DATA;
constexpr u64 GISK_MOVE_CLEAR = (ARC_BLOCK_DATA + GISK_LINK_BYTES - 1) / GISK_LINK_BYTES;

// Reads a run of whole blocks from pos straight into dst and compacts it, following the chain
// while it runs on in file order. Returns the blocks taken (0: nothing read, leave it to the
// window); sets *next to where the chain goes on and *in_order to whether that is the block
// after the last one taken.
u64 load_run_direct(u8* dst, u64 remaining, u64 pos, u64* next, bool* in_order) {
    if (pos > gisk_file_size) return 0;
    u64 blocks = remaining / ARC_BLOCK_SIZE; // all of them full and followed by another
    blocks = std::min<u64>(blocks, (gisk_file_size - pos) / ARC_BLOCK_SIZE);
    if (blocks < GISK_WINDOW_SIZE / ARC_BLOCK_SIZE) return 0;
    u64 arrived = read_at(dst, blocks * ARC_BLOCK_SIZE, pos) / ARC_BLOCK_SIZE;
    *next = pos;
    *in_order = true;
    for (u64 b = 0; b < arrived; ++b) {
        // Block b still lies at b x 256: the blocks before it moved below b x 252 + 252.
        const u8* block = dst + b * ARC_BLOCK_SIZE;
        u64 link = read_le32(block + ARC_BLOCK_DATA);
        // Its data moves over itself up to GISK_MOVE_CLEAR, clear of itself from there on, where
        // a copy of a fixed size does (a few vector moves instead of a call per block).
        if (b >= GISK_MOVE_CLEAR)
            std::memcpy(dst + b * ARC_BLOCK_DATA, block, ARC_BLOCK_DATA);
        else if (b > 0)
            std::memmove(dst + b * ARC_BLOCK_DATA, block, ARC_BLOCK_DATA);
        *next = link;
        if (link != pos + (b + 1) * ARC_BLOCK_SIZE) {
            *in_order = false;
            return b + 1;
        }
    }
    return arrived;
}

GiskFault load_chained(const ArchiveEntry& entry, u8* dst) {
    gisk_window_start = 0;
    gisk_window_length = 0;
    u64 remaining = u64(entry.size);
    u64 pos = entry.offset;
    bool in_order = true; // the chain reached `pos` from the block just before it
    while (remaining > 0) {
        if (in_order && remaining > GISK_WINDOW_SIZE) {
            u64 next = 0;
            u64 taken = load_run_direct(dst, remaining, pos, &next, &in_order);
            if (taken > 0) {
                dst += taken * ARC_BLOCK_DATA;
                remaining -= taken * ARC_BLOCK_DATA;
                pos = next;
                continue;
            }
        }
        bool last = remaining <= u64(ARC_BLOCK_DATA);
        u64 used = last ? remaining : u64(ARC_BLOCK_DATA);
        // A block whose next-block offset is followed must lie whole inside the file; the last
        // block only needs its data bytes.
        u64 needed = last ? used : u64(ARC_BLOCK_SIZE);
        if (pos + needed > gisk_file_size) return GiskFault::outside_file;
        if (pos < gisk_window_start || pos + needed > gisk_window_start + gisk_window_length) {
            u64 want = u64(ARC_BLOCK_SIZE);
            if (in_order) {
                u64 blocks_left = (remaining + ARC_BLOCK_DATA - 1) / ARC_BLOCK_DATA;
                want = std::min<u64>(blocks_left * ARC_BLOCK_SIZE, GISK_WINDOW_SIZE);
            }
            want = std::min(want, gisk_file_size - pos);
            u64 got = read_at(gisk_window, want, pos);
            if (got < needed) return GiskFault::short_read;
            gisk_window_start = pos;
            gisk_window_length = got;
        }
        const u8* block = gisk_window + (pos - gisk_window_start);
        if (last) {
            std::memcpy(dst, block, used);
            return GiskFault::none;
        }
        // A whole block's data: a copy of a fixed size, which compiles to a few vector moves
        // (a copy of a varying size costs a call or a string move of its own for every block).
        std::memcpy(dst, block, ARC_BLOCK_DATA);
        dst += ARC_BLOCK_DATA;
        remaining -= ARC_BLOCK_DATA;
        u64 next = read_le32(block + ARC_BLOCK_DATA);
        in_order = next == pos + ARC_BLOCK_SIZE;
        pos = next;
    }
    return GiskFault::none;
}

GiskFault load_entry_data(const ArchiveEntry& entry, void* dst) {
    if (entry.size == 0) return GiskFault::none;
    u8* out = static_cast<u8*>(dst);
    return gisk_plain ? load_plain(entry, out) : load_chained(entry, out);
}

s32 load_or_fatal(s32 id, const ArchiveEntry& entry, void* dst) {
    if (const GiskFault fault = load_entry_data(entry, dst); fault != GiskFault::none)
        fatal_fault(id, fault);
    return entry.size;
}

} // namespace

void gisk_init() {
    gisk_close();
    u64 size = 0;
    s32 plain = 1;
    int fd = open_archive_file(GISK_PLAIN_FILE, &size);
    if (fd < 0) {
        plain = 0;
        fd = open_archive_file(GISK_CHAINED_FILE, &size);
    }
    if (fd < 0) shell_fatal("gisk init");
    if (size < ARC_MIN_FILE_SIZE) {
        close(fd);
        shell_fatal("gisk<=12mb");
    }
    gisk_fd = fd;
    gisk_plain = plain;
    gisk_file_size = size;
    if (!gisk_index) gisk_index.reset(new u8[GISK_INDEX_BYTES]);
    std::memset(gisk_index_loaded, 0, sizeof gisk_index_loaded);
    gisk_window_start = 0;
    gisk_window_length = 0;
}

void gisk_close() {
    if (gisk_fd >= 0) close(gisk_fd);
    gisk_fd = -1;
    gisk_plain = 0;
    gisk_file_size = 0;
    std::memset(gisk_index_loaded, 0, sizeof gisk_index_loaded);
}

u64 gisk_archive_size() {
    return gisk_file_size;
}

s32 gisk_size(s32 id) {
    if (!id_valid(id)) shell_fatal("gisk gfs %d", id);
    ArchiveEntry entry;
    if (!read_entry(id, &entry) || entry.size < 0) shell_fatal("gisk gfs %d", id);
    return entry.size;
}

s32 gisk_load(s32 id, void* dst) {
    ArchiveEntry entry = load_entry(id);
    return load_or_fatal(id, entry, dst);
}

s32 gisk_load_bounded(s32 id, void* dst, s32 capacity) {
    ArchiveEntry entry = load_entry(id);
    if (entry.size > capacity) return -1;
    return load_or_fatal(id, entry, dst);
}

GiskFault gisk_entry_fault(s32 id, s32* size) {
    if (!id_valid(id)) shell_fatal("gisk gfs %d", id);
    ArchiveEntry entry{};
    const GiskFault fault = entry_of(id, &entry);
    *size = fault == GiskFault::none ? entry.size : 0;
    if (fault != GiskFault::none) return fault;
    // No entry can hold more than the file: one that claims to is read no further.
    return u64(entry.size) > gisk_file_size ? GiskFault::outside_file : GiskFault::none;
}

GiskFault gisk_load_unless_damaged(s32 id, void* dst, s32 capacity) {
    if (!id_valid(id)) shell_fatal("gisk lf %d", id);
    ArchiveEntry entry{};
    if (const GiskFault fault = entry_of(id, &entry); fault != GiskFault::none) return fault;
    if (entry.size > capacity) return GiskFault::too_large;
    return load_entry_data(entry, dst);
}

GiskFault gisk_last_fault(s32* id) {
    *id = last_fault_id;
    return last_fault;
}

const char* gisk_fault_words(GiskFault fault) {
    switch (fault) {
    case GiskFault::none:
        return "it can be read";
    case GiskFault::negative_size:
        return "its index entry gives it a negative size";
    case GiskFault::outside_file:
        return "its data lies past the end of the file";
    case GiskFault::short_read:
        return "its data could not be read whole";
    case GiskFault::too_large:
        return "it is larger than the game can hold";
    }
    return "";
}

std::string gisk_entry_name(s32 id) {
    const auto numbered = [](const char* kind, s32 n) { return kind + std::to_string(n); };
    if (id == ARC_TEXT_TABLE) return "the text table";
    if (id >= ARC_FONT_BASE && id < ARC_SOUND_BASE) {
        const s32 n = id - ARC_FONT_BASE;
        return numbered("glyph ", n % ARC_FONT_STYLE_GLYPHS) +
               numbered(" of font style ", n / ARC_FONT_STYLE_GLYPHS);
    }
    if (id >= ARC_SOUND_BASE && id < ARC_ZONE_BASE) return numbered("sound ", id - ARC_SOUND_BASE);
    if (id >= ARC_ZONE_BASE && id < ARC_MAP_BASE) return numbered("zone ", id - ARC_ZONE_BASE);
    if (id >= ARC_MAP_BASE && id < ARC_PICTURE_BASE) return numbered("map ", id - ARC_MAP_BASE);
    if (id >= ARC_PICTURE_BASE && id < ARC_IMAGE_BASE)
        return numbered("picture ", id - ARC_PICTURE_BASE);
    if (id >= ARC_IMAGE_BASE && id <= ARC_MAX_ID) return numbered("image ", id - ARC_IMAGE_BASE);
    return numbered("entry ", id);
}

std::string gisk_archive_path() {
    char dir[4096];
    if (!getcwd(dir, sizeof dir)) std::snprintf(dir, sizeof dir, "the working directory");
    struct stat plain;
    const bool plain_taken = stat(GISK_PLAIN_FILE, &plain) == 0 && S_ISREG(plain.st_mode) &&
                             access(GISK_PLAIN_FILE, R_OK) == 0;
    return std::string(dir) + "/" + (plain_taken ? GISK_PLAIN_FILE : GISK_CHAINED_FILE);
}

bool gisk_entry_usable(s32 id) {
    ArchiveEntry entry;
    if (!id_valid(id) || !read_entry(id, &entry) || entry.size <= 0) return false;
    const u64 size = u64(entry.size);
    // The same bounds as the first step of a load.
    if (gisk_plain) return u64(entry.offset) + size <= gisk_file_size;
    const u64 first_block = size <= u64(ARC_BLOCK_DATA) ? size : u64(ARC_BLOCK_SIZE);
    return u64(entry.offset) + first_block <= gisk_file_size;
}

bool gisk_any_usable() {
    if (gisk_fd < 0) return false;
    // The index is read in runs of pages (the pages already held are read again, unchanged) and
    // only entries with a size above 0 are looked at further. A run that lies in a hole of the
    // file holds zeros only and is not read.
    constexpr u32 RUN_PAGES = 64;
    constexpr u32 RUN_BYTES = RUN_PAGES * GISK_INDEX_PAGE;
    constexpr u32 ENTRIES_PER_RUN = RUN_BYTES / sizeof(ArchiveEntry);
    static_assert(GISK_INDEX_PAGES % RUN_PAGES == 0);
    for (u32 page = 0; page < GISK_INDEX_PAGES; page += RUN_PAGES) {
        u8* run = gisk_index.get() + u64(page) * GISK_INDEX_PAGE;
        const u64 pos = u64(ARC_INDEX_OFFSET) + u64(page) * GISK_INDEX_PAGE;
        const off_t data = lseek(gisk_fd, off_t(pos), SEEK_DATA);
        if (data < 0 && errno == ENXIO) return false; // nothing but a hole from here on
        if (data >= 0 && u64(data) >= pos + RUN_BYTES) continue;
        if (read_at(run, RUN_BYTES, pos) != RUN_BYTES) return false; // the file was cut meanwhile
        std::memset(gisk_index_loaded + page, 1, RUN_PAGES);
        for (u32 i = 0; i < ENTRIES_PER_RUN; ++i) {
            const s32 size = s32(read_le32(run + i * sizeof(ArchiveEntry) + 4));
            const s32 id = s32(page * (GISK_INDEX_PAGE / sizeof(ArchiveEntry)) + i);
            if (size > 0 && gisk_entry_usable(id)) return true;
        }
    }
    return false;
}

void gisk_check_needs(const ArchiveNeed* needs, s32 count) {
    for (s32 n = 0; n < count; ++n) {
        const ArchiveNeed& need = needs[n];
        s32 unmet = -1;
        if (need.any_one) {
            unmet = need.first;
            for (s32 i = 0; i < need.count && unmet >= 0; ++i)
                if (gisk_entry_usable(need.first + i)) unmet = -1;
        } else {
            for (s32 i = 0; i < need.count && unmet < 0; ++i)
                if (!gisk_entry_usable(need.first + i)) unmet = need.first + i;
        }
        if (unmet < 0) continue;
        // An archive with nothing in it is named as such: no single entry is to blame.
        if (!gisk_any_usable()) shell_fatal("gisk empty");
        shell_fatal("gisk need %d", unmet);
    }
}

// The sum wraps rather than overflows, so a wild number still reaches the id check.
static s32 offset_id(s32 base, s32 n) {
    return s32(u32(base) + u32(n));
}

s32 gisk_size_sound(s32 sound_id) {
    return gisk_size(offset_id(ARC_SOUND_BASE, sound_id));
}

s32 gisk_load_sound(s32 sound_id, void* dst) {
    return gisk_load(offset_id(ARC_SOUND_BASE, sound_id), dst);
}

s32 gisk_load_glyph(s32 n, void* dst) {
    return gisk_load(offset_id(ARC_FONT_BASE, n), dst);
}
