// Keeping one archive file over a base archive, rewritten for each builder at the cost of the
// builder's own entries (the test harness gives every test its archive this way). Written by
// the archive builder's writer (tools/arcbuild.cpp), beside arc_write_chained_over.
#pragma once
#include "tools/arcbuild.h"

#include <ctime>
#include <map>
#include <string>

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
