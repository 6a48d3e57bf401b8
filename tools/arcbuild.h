// The archive builder: collects numbered entries in memory and writes them as an archive file in
// either layout the reader understands (see engine/gisk.h). It is the container only; content
// writers (sounds, text table, images...) produce entry bytes and `put` them here.
//
// Tests use it in-process to build their fixtures, including damaged archives; the command-line
// tool morvanta-arc uses it to write the placeholder archive and to list an archive.
#pragma once
#include "engine/gisk.h"
#include "engine/seam.h"
#include "engine/types.h"

#include <cstddef>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

struct ArcWriteOptions {
    // Scatter the data: the blocks of all chains (chained layout) or the entries (plain layout)
    // are put in an order drawn from `seed` instead of one after the other in id order.
    bool shuffle = false;
    u32 seed = 1;
    // Put entry data on both sides of the index: entries alternate between the free space below
    // the index (0 .. 0x3FFFFF, while it has room) and the space after it (0xC00000 on).
    // Otherwise all data goes after the index.
    bool both_sides = false;
    // The file is extended to at least this many bytes (sparse: nothing is written there).
    u64 min_file_size = ARC_MIN_FILE_SIZE;
    // The data reaches the disk before the file takes its name, so that a power cut soon after
    // leaves the whole archive or none.
    bool sync = false;
};

// Where the writer put one entry, so that tests can damage a file in a chosen place.
struct ArcPlacement {
    u32 offset = 0;          // the offset written into the index
    std::vector<u32> blocks; // chained layout: the offset of every block, in chain order
};

struct ArcWriteResult {
    std::map<u32, ArcPlacement> entries; // every non-empty entry
    u64 file_size = 0;
};

// The bytes of one entry, read-only and shared between copies of a builder: a copy of a builder
// that holds the whole placeholder content copies no entry data. Reads like a const byte vector.
class ArcBytes {
  public:
    ArcBytes() = default;
    explicit ArcBytes(std::vector<u8> bytes);

    const std::vector<u8>& bytes() const { return blob_ ? blob_->bytes : empty_bytes(); }
    operator const std::vector<u8>&() const { return bytes(); }
    size_t size() const { return bytes().size(); }
    bool empty() const { return bytes().empty(); }
    const u8* data() const { return bytes().data(); }
    std::vector<u8>::const_iterator begin() const { return bytes().begin(); }
    std::vector<u8>::const_iterator end() const { return bytes().end(); }
    u8 operator[](size_t i) const { return bytes()[i]; }
    // A 64-bit digest of the bytes, computed once when they were put.
    u64 digest() const { return blob_ ? blob_->digest : 0; }

  private:
    struct Blob {
        std::vector<u8> bytes;
        u64 digest;
    };
    static const std::vector<u8>& empty_bytes();
    std::shared_ptr<const Blob> blob_;
};

class ArcBuilder {
  public:
    // Sets entry id (0 .. 0xFFFFF) to bytes, replacing what it held. An empty vector makes an
    // empty entry. Throws std::invalid_argument for an id or a size the index cannot hold.
    void put(u32 id, std::vector<u8> bytes);
    // Writes this index entry verbatim after the data, whatever it points at: for damaged
    // archives in tests (offsets outside the file, negative sizes...).
    void put_raw_entry(u32 id, u32 offset, s32 size);

    // Makes entry id share the data of entry source: its index entry is written as a copy of
    // source's (empty when source is empty). Lets many ids carry the same bytes once.
    void alias(u32 id, u32 source);

    const std::map<u32, ArcBytes>& entries() const { return entries_; }
    const std::map<u32, u32>& aliases() const { return aliases_; }
    const std::map<u32, ArchiveEntry>& raw_entries() const { return raw_entries_; }

    // A digest of everything the builder holds (entries, aliases, raw entries): two builders
    // with the same digest write the same archive. Costs one step per entry, no byte reads.
    u64 digest() const;

  private:
    std::map<u32, ArcBytes> entries_;
    std::map<u32, ArchiveEntry> raw_entries_;
    std::map<u32, u32> aliases_;
};

// The system calls that write a whole archive file (arc_write_chained, arc_write_plain,
// arc_write_chained_over), each one a seam: tests replace any of them, through its scoped fake,
// to make that step fail. The new file is written unnamed in the target's directory (open with
// O_TMPFILE; where the file system answers EOPNOTSUPP, EISDIR or EINVAL, under the target's name
// + ".part." + the process id instead), linked to that temporary name once whole and renamed
// over the target: a failed or stopped write leaves the target as it was.
struct ArcWriteCalls {
    Seam<int(const char* name, int flags, mode_t mode)> open;
    Seam<ssize_t(int fd, const void* bytes, size_t count, off_t offset)> write; // pwrite(2)
    Seam<int(int fd, off_t size)> truncate;                                     // ftruncate(2)
    Seam<int(int fd)> sync;                                                     // fdatasync(2)
    Seam<int(int fd, const char* name)> link; // gives the unnamed file its temporary name
    Seam<int(int fd)> close;
    Seam<int(const char* from, const char* to)> rename;
    Seam<int(const char* name)> unlink;
};
extern ArcWriteCalls arc_write_calls;

// Writes the archive to path in the chained layout (blocks of 252 data bytes and a next-block
// offset) or in the plain layout. The file is replaced whole, or (on any failure) not at all.
// Throws std::runtime_error on I/O errors, naming path and the system's reason.
ArcWriteResult arc_write_chained(const ArcBuilder& builder, const std::string& path,
                                 const ArcWriteOptions& options = {});
ArcWriteResult arc_write_plain(const ArcBuilder& builder, const std::string& path,
                               const ArcWriteOptions& options = {});

// Writes `builder` as a chained archive at `path` from `base_path`, the chained archive that
// arc_write_chained wrote of `base`: a copy of that file with the entries in which `builder`
// differs from `base` appended as new chains and the index mended. The archive reads exactly as
// a full write of `builder` would; only where the blocks lie differs. Returns false, having
// written nothing, when either builder holds raw entries or `builder` drops most of `base`
// (a full write is then the cheaper one). Throws std::runtime_error on I/O errors.
bool arc_write_chained_over(const ArcBuilder& base, const std::string& base_path,
                            const ArcBuilder& builder, const std::string& path);

// One archive file at `path` that is written over and over, each time to read as the full write
// of another builder, over the base archive `base_path` that arc_write_chained wrote of `base`
// (as arc_write_chained_over does). The first write copies the base; each later one, while the
// file stands as the last write left it (none of the builder's functions opened it for writing
// since, through any name; no other name reaches it; its identity, size and time are
// unchanged), puts the base's index entries back, cuts the file back to the base's size and
// adds the builder's own entries: it costs the entries in which the builder differs from the
// base, not the base's data. A file that anything else may have changed is replaced by a fresh
// copy, under the same name.
class ArcOverFile {
  public:
    ArcOverFile(const ArcBuilder& base, std::string base_path, std::string path);
    ~ArcOverFile();
    ArcOverFile(const ArcOverFile&) = delete;
    ArcOverFile& operator=(const ArcOverFile&) = delete;
    // Returns false, having written nothing, where arc_write_chained_over refuses. Throws
    // std::runtime_error on I/O errors.
    bool write(const ArcBuilder& builder);
    const std::string& path() const { return path_; }

  private:
    bool as_left() const;
    u64 openings() const; // of the file, by the builder's functions
    void unwatch();

    ArcBuilder base_;
    std::string base_path_;
    std::string path_;
    bool ready_ = false;                  // the file is the base plus the last write's entries
    std::map<u32, ArchiveEntry> restore_; // the base's index entries the last write changed
    u64 base_size_ = 0;
    u64 digest_ = 0; // of the last write's builder
    u64 openings_ = 0;
    u64 left_dev_ = 0;
    u64 left_ino_ = 0;
    u64 left_size_ = 0;
    timespec left_mtime_{};
};

// Damage and inspection helpers for existing files.
void arc_poke(const std::string& path, u64 offset, const void* bytes, size_t count);
void arc_poke_u32(const std::string& path, u64 offset, u32 value); // little-endian
void arc_truncate(const std::string& path, u64 size);
// How often this process has opened an archive file for writing through these functions (every
// write, poke and truncation): a caller that keeps a file it wrote knows it unchanged while the
// count stands.
u64 arc_files_opened_for_writing();

struct ArcIndexRow {
    u32 id;
    u32 offset;
    s32 size;
};
// The non-empty index entries of an archive file, in id order (either layout).
std::vector<ArcIndexRow> arc_read_index(const std::string& path);

// The placeholder archive: the content the program needs to start, until the real assets exist.
// Everything but the font and the maps: texts, sounds and every picture. An empty builder
// receives a copy of the content the process made at its first call; that first call reads it,
// with MORVANTA_PLACEHOLDER_CACHE naming a directory, from a cache that the first process of
// the same program writes there (the test suite sets it: several processes share the content).
void arc_put_placeholder_content(ArcBuilder& builder);
// Writes the whole placeholder archive, the font included, as dir + "/VERORIRE" (chained layout),
// synced to the disk before it takes the name.
void arc_build_placeholder(const std::string& dir);
