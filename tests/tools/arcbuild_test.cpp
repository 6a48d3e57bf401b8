#include "engine/gisk.h"
#include "engine/kanji.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "platform/harness.h"
#include "tests/support/fakes.h"
#include "tests/support/world_harness.h"
#include "tools/arcbuild.h"
#include "tools/wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

u32 le32(const std::vector<u8>& v, size_t at) {
    return u32(v[at]) | (u32(v[at + 1]) << 8) | (u32(v[at + 2]) << 16) | (u32(v[at + 3]) << 24);
}

// ---- WAV
// -----------------------------------------------------------------------------------------

TEST(ArcbuildWav, ToneLastsItsDurationInEveryFormat) {
    struct Case {
        WavFormat format;
        u32 ms;
    };
    const Case cases[] = {
        {{1, 22050, 16}, 150},
        {{2, 44100, 16}, 250},
        {{1, 11025, 8}, 3}, // 33 bytes of data: the chunk gets a pad byte
        {{2, 8000, 8}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.rate);
        std::vector<u8> wav = wav_tone(c.format, c.ms, 440);
        u32 data = wav_data_size(c.format, c.ms);
        EXPECT_EQ(wav.size(), 44 + data + (data & 1));
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(le32(wav, 40), data);
        EXPECT_EQ(harness_wav_duration_ms(wav.data(), s32(wav.size())), c.ms);
    }
}

TEST(ArcbuildWav, SamplesAreKeptAndBadFormatsRefused) {
    std::vector<u8> samples = {1, 2, 3, 4, 5, 6};
    std::vector<u8> wav = wav_encode({1, 8000, 16}, samples);
    EXPECT_EQ(std::vector<u8>(wav.begin() + 44, wav.end()), samples);
    EXPECT_THROW(wav_encode({3, 8000, 16}, samples), std::invalid_argument);
    EXPECT_THROW(wav_encode({1, 8000, 12}, samples), std::invalid_argument);
    EXPECT_THROW(wav_encode({1, 0, 16}, samples), std::invalid_argument);
}

// ---- Container
// -----------------------------------------------------------------------------------

class ArcbuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_reset();
        gisk_close();
    }
    void TearDown() override { gisk_close(); }
    HarnessTempDir dir;
};

TEST_F(ArcbuildTest, IdsAndSizesOutsideTheIndexAreRefused) {
    ArcBuilder b;
    EXPECT_THROW(b.put(u32(ARC_MAX_ID) + 1, {1}), std::invalid_argument);
    EXPECT_THROW(b.put_raw_entry(u32(ARC_MAX_ID) + 1, 0, 1), std::invalid_argument);
    EXPECT_NO_THROW(b.put(u32(ARC_MAX_ID), {1}));
}

// Block and entry placement: nothing overlaps the index or anything else, shuffling scatters,
// and the file is sparse.
TEST_F(ArcbuildTest, PlacementKeepsClearOfTheIndexAndOfItself) {
    ArcBuilder b;
    for (u32 i = 0; i < 60; ++i) b.put(1000 + i, std::vector<u8>(100 + 97 * i, u8(i)));
    ArcWriteOptions options;
    options.shuffle = true;
    options.both_sides = true;
    options.seed = 3;

    ArcWriteResult chained = arc_write_chained(b, "chained", options);
    std::set<u32> seen;
    bool jumps = false;
    for (const auto& [id, placed] : chained.entries) {
        EXPECT_EQ(placed.offset, placed.blocks.front());
        EXPECT_EQ(placed.blocks.size(), (b.entries().at(id).size() + 251) / 252);
        for (size_t k = 0; k < placed.blocks.size(); ++k) {
            u32 p = placed.blocks[k];
            EXPECT_TRUE(p + 256 <= ARC_INDEX_OFFSET || p >= ARC_INDEX_END) << p;
            EXPECT_EQ(p % 256, 0u);
            EXPECT_TRUE(seen.insert(p).second) << "block used twice: " << p;
            if (k > 0 && p != placed.blocks[k - 1] + 256) jumps = true;
        }
    }
    EXPECT_TRUE(jumps);

    ArcWriteResult plain = arc_write_plain(b, "plain", options);
    std::vector<std::pair<u32, u32>> spans; // [start, end) of every entry's data
    bool low = false, high = false;
    for (const auto& [id, placed] : plain.entries) {
        u32 end = placed.offset + u32(b.entries().at(id).size());
        EXPECT_TRUE(end <= ARC_INDEX_OFFSET || placed.offset >= ARC_INDEX_END) << id;
        low = low || end <= ARC_INDEX_OFFSET;
        high = high || placed.offset >= ARC_INDEX_END;
        spans.push_back({placed.offset, end});
    }
    EXPECT_TRUE(low && high);
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first);

    // 12 MB long, but only the data and the used index pages take room on disk.
    struct stat st;
    ASSERT_EQ(stat("plain", &st), 0);
    EXPECT_GE(u64(st.st_size), ARC_MIN_FILE_SIZE);
    EXPECT_LT(u64(st.st_blocks) * 512, 2u << 20);
}

TEST_F(ArcbuildTest, IndexListsWhatWasWrittenRawEntriesIncluded) {
    ArcBuilder b;
    b.put(7, {1, 2, 3});
    b.put(8, {});
    b.put(u32(ARC_MAX_ID), std::vector<u8>(300, 9));
    b.put_raw_entry(9, 0xDEADBEEF, -5);
    b.put_raw_entry(7, 0x1234, 3); // a raw entry wins over the written one
    ArcWriteResult written = arc_write_chained(b, GISK_CHAINED_FILE);
    std::vector<ArcIndexRow> rows = arc_read_index(GISK_CHAINED_FILE);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, 7u);
    EXPECT_EQ(rows[0].offset, 0x1234u);
    EXPECT_EQ(rows[1].id, 9u);
    EXPECT_EQ(rows[1].offset, 0xDEADBEEFu);
    EXPECT_EQ(rows[1].size, -5);
    EXPECT_EQ(rows[2].id, u32(ARC_MAX_ID));
    EXPECT_EQ(rows[2].offset, written.entries.at(u32(ARC_MAX_ID)).offset);
    EXPECT_EQ(rows[2].size, 300);
}

// The calls of one archive write, each failing when the test says: the step `fail_at` of the
// write's sequence fails, and with `for_good` every later call of its kind too. With
// `no_unnamed` the file system has no unnamed files (an open with O_TMPFILE answers EOPNOTSUPP).
struct WriteSteps {
    std::vector<std::string> calls;
    int fail_at = -1;
    bool for_good = false;
    bool no_unnamed = false;
};
WriteSteps* g_steps = nullptr;
struct RealWriteCalls {
    decltype(arc_write_calls.open.current()) open;
    decltype(arc_write_calls.write.current()) write;
    decltype(arc_write_calls.truncate.current()) truncate;
    decltype(arc_write_calls.sync.current()) sync;
    decltype(arc_write_calls.link.current()) link;
    decltype(arc_write_calls.close.current()) close;
    decltype(arc_write_calls.rename.current()) rename;
    decltype(arc_write_calls.unlink.current()) unlink;
} g_real;

// Notes a call of `kind`; true (errno set: ENOSPC for a write, EIO otherwise) when it fails.
bool step_fails(const char* kind) {
    WriteSteps& s = *g_steps;
    const int step = int(s.calls.size());
    s.calls.push_back(kind);
    const bool fails = step == s.fail_at || (s.for_good && s.fail_at >= 0 && step > s.fail_at &&
                                             s.calls[size_t(s.fail_at)] == kind);
    if (fails) errno = std::string(kind) == "write" ? ENOSPC : EIO;
    return fails;
}

void fake_write_calls() {
    g_real = {arc_write_calls.open.current(),     arc_write_calls.write.current(),
              arc_write_calls.truncate.current(), arc_write_calls.sync.current(),
              arc_write_calls.link.current(),     arc_write_calls.close.current(),
              arc_write_calls.rename.current(),   arc_write_calls.unlink.current()};
    fake_seam(arc_write_calls.open, [](const char* name, int flags, mode_t mode) {
        if (step_fails("open")) return -1;
        if (g_steps->no_unnamed && (flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return g_real.open(name, flags, mode);
    });
    fake_seam(arc_write_calls.write, [](int fd, const void* bytes, size_t count, off_t at) {
        return step_fails("write") ? ssize_t(-1) : g_real.write(fd, bytes, count, at);
    });
    fake_seam(arc_write_calls.truncate, [](int fd, off_t size) {
        return step_fails("truncate") ? -1 : g_real.truncate(fd, size);
    });
    fake_seam(arc_write_calls.sync,
              [](int fd) { return step_fails("sync") ? -1 : g_real.sync(fd); });
    fake_seam(arc_write_calls.link, [](int fd, const char* name) {
        return step_fails("link") ? -1 : g_real.link(fd, name);
    });
    // A close that fails has closed the file all the same, as close(2) does.
    fake_seam(arc_write_calls.close, [](int fd) {
        const bool fails = step_fails("close");
        const int closed = g_real.close(fd);
        if (fails) errno = EIO;
        return fails ? -1 : closed;
    });
    fake_seam(arc_write_calls.rename, [](const char* from, const char* to) {
        return step_fails("rename") ? -1 : g_real.rename(from, to);
    });
    fake_seam(arc_write_calls.unlink,
              [](const char* name) { return step_fails("unlink") ? -1 : g_real.unlink(name); });
}

std::string file_bytes(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return "(no file)";
    std::string bytes(size_t(size), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(size));
    return bytes;
}

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A write of an archive that fails at any step of its sequence, once or for good, throws with
// the archive's name and the system's reason and leaves the name as it was: the previous archive
// whole, or no file at all; and no other file beside it. Only the clearing of a temporary name
// that is not there may fail without harm. The same write then goes through. So for the full
// write in either layout and the write over a base, with and without unnamed files.
TEST_F(ArcbuildTest, AWriteThatFailsAtAnyStepLeavesTheArchiveAsItWas) {
    ArcBuilder base;
    for (u32 i = 0; i < 8; ++i) base.put(100 + i, std::vector<u8>(700 + 50 * i, u8(i)));
    arc_write_chained(base, "base");
    ArcBuilder next = base;
    next.put(103, std::vector<u8>(2000, 0xEE));
    ArcBuilder previous;
    previous.put(5, {1, 2, 3});
    ArcWriteOptions synced;
    synced.sync = true;
    struct Writer {
        const char* name;
        std::function<void(const std::string&)> write;
    };
    const Writer writers[] = {
        {"chained, synced", [&](const std::string& p) { arc_write_chained(next, p, synced); }},
        {"plain", [&](const std::string& p) { arc_write_plain(next, p); }},
        {"over a base", [&](const std::string& p) {
             ASSERT_TRUE(arc_write_chained_over(base, "base", next, p));
         }}};
    std::filesystem::create_directory("out");
    const std::string path = "out/" + std::string(GISK_CHAINED_FILE);
    arc_write_chained(previous, "previous");
    const std::string previous_bytes = file_bytes("previous");

    WriteSteps steps;
    g_steps = &steps;
    fake_write_calls();
    for (const Writer& w : writers)
        for (const bool no_unnamed : {false, true}) {
            steps = WriteSteps{};
            steps.no_unnamed = no_unnamed;
            w.write(path);
            const std::string whole = file_bytes(path);
            const std::vector<std::string> sequence = steps.calls;
            for (size_t k = 0; k < sequence.size(); ++k)
                for (const bool for_good : {false, true})
                    for (const bool had_previous : {false, true}) {
                        SCOPED_TRACE(std::string(w.name) + (no_unnamed ? ", named" : "") +
                                     ": step " + std::to_string(k) + " " + sequence[k] +
                                     (for_good ? " for good" : " once") +
                                     (had_previous ? ", over an archive" : ""));
                        std::filesystem::remove(path);
                        if (had_previous) std::filesystem::copy_file("previous", path);
                        steps = WriteSteps{{}, int(k), for_good, no_unnamed};
                        std::string error;
                        try {
                            w.write(path);
                        } catch (const std::runtime_error& e) {
                            error = e.what();
                        }
                        steps.fail_at = -1;
                        if (sequence[k] == "unlink") {
                            EXPECT_EQ(error, "");
                            EXPECT_TRUE(file_bytes(path) == whole) << "not the whole new archive";
                        } else {
                            const std::string reason =
                                std::strerror(sequence[k] == "write" ? ENOSPC : EIO);
                            EXPECT_EQ(error,
                                      "arcbuild: " + sequence[k] + " " + path + ": " + reason);
                            if (had_previous)
                                EXPECT_TRUE(file_bytes(path) == previous_bytes)
                                    << "not the previous archive";
                            else
                                EXPECT_FALSE(std::filesystem::exists(path));
                        }
                        EXPECT_EQ(names_in("out").size(), std::filesystem::exists(path) ? 1u : 0u);
                        w.write(path);
                        EXPECT_TRUE(file_bytes(path) == whole) << "not the whole new archive";
                        EXPECT_EQ(names_in("out"), std::vector<std::string>{GISK_CHAINED_FILE});
                    }
        }
    g_steps = nullptr;
}

// ---- Placeholder archive
// -------------------------------------------------------------------------

TEST_F(ArcbuildTest, AliasesShareTheirSourcesData) {
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain);
        ArcBuilder b;
        b.put(10, std::vector<u8>(600, 7));
        b.alias(11, 10);
        b.alias(12, 99); // a source without data leaves the alias empty
        b.alias(13, 10);
        b.put(13, {1, 2, 3}); // a later put replaces the alias
        std::string file = plain ? GISK_PLAIN_FILE : GISK_CHAINED_FILE;
        if (plain)
            arc_write_plain(b, file);
        else
            arc_write_chained(b, file);
        gisk_init();
        std::vector<u8> got(600);
        EXPECT_EQ(gisk_load(11, got.data()), 600);
        EXPECT_EQ(got, std::vector<u8>(600, 7));
        EXPECT_EQ(gisk_size(12), 0);
        EXPECT_EQ(gisk_size(13), 3);
        gisk_close();
        std::remove(file.c_str());
    }
}

// Entries first..last-1 of the archive written at `path` (renamed to the archive's name), read
// as the game reads them; an entry it does not hold reads empty.
std::vector<std::vector<u8>> read_entries(const char* path, u32 first, u32 last) {
    std::vector<std::vector<u8>> read;
    if (std::rename(path, GISK_CHAINED_FILE) != 0) {
        ADD_FAILURE() << "no archive at " << path;
        return read;
    }
    gisk_init();
    for (u32 id = first; id < last; ++id) {
        std::vector<u8> bytes(size_t(std::max(gisk_size(s32(id)), 0)));
        if (!bytes.empty()) gisk_load(s32(id), bytes.data());
        read.push_back(bytes);
    }
    gisk_close();
    return read;
}

// An archive written over a base reads entry for entry as the full write of the same builder:
// unchanged, replaced, added, emptied and dropped entries (the base's last ones too), aliases
// kept, moved, dropped, turned into entries and entries turned into aliases; over a base with its
// data after the index, and over one with data on both sides of it and holes between (only the
// data is copied). Raw entries and a builder that drops most of the base are refused with nothing
// written.
TEST_F(ArcbuildTest, WriteOverABaseReadsAsTheFullWrite) {
    ArcBuilder base;
    for (u32 id = 100; id < 120; ++id) base.put(id, std::vector<u8>(40 + 97 * (id - 100), u8(id)));
    base.put(130, {});
    base.alias(200, 100);
    base.alias(201, 101);
    base.alias(202, 102);
    base.alias(203, 103);
    ArcWriteOptions scattered;
    scattered.shuffle = true;
    scattered.both_sides = true;
    scattered.min_file_size = 0xE00000; // a hole after the data too

    ArcBuilder b = base;
    b.put(101, std::vector<u8>(700, 1)); // replaced: alias 201 follows it
    b.put(102, {});                      // emptied: alias 202 empties with it
    b.put(140, std::vector<u8>(253, 2)); // added, two blocks
    b.put(141, {3});
    b.alias(203, 104);  // moved
    b.put(200, {4, 5}); // an alias turned into an entry
    b.alias(105, 106);  // an entry turned into an alias
    b.alias(204, 140);  // a new alias of a new entry
    b.alias(205, 999);  // a source without data
    ArcBuilder minus;   // drops id 108 and alias 202
    for (const auto& [id, bytes] : b.entries())
        if (id != 108) minus.put(id, bytes.bytes());
    for (const auto& [id, source] : b.aliases())
        if (id != 202) minus.alias(id, source);
    ArcBuilder cut; // drops the base's last ids, 119 and the empty 130: nothing of its own after
    for (const auto& [id, bytes] : base.entries())
        if (id < 119) cut.put(id, bytes.bytes());
    cut.put(105, std::vector<u8>(300, 6));
    for (const auto& [id, source] : base.aliases()) cut.alias(id, source);

    for (const ArcWriteOptions& options : {ArcWriteOptions{}, scattered}) {
        SCOPED_TRACE(options.both_sides ? "data on both sides" : "data after the index");
        arc_write_chained(base, "base", options);
        struct stat base_st {};
        ASSERT_EQ(stat("base", &base_st), 0);
        for (const ArcBuilder* over : {&base, &b, &minus, &cut}) {
            ASSERT_TRUE(arc_write_chained_over(base, "base", *over, "over"));
            struct stat st {};
            ASSERT_EQ(stat("over", &st), 0);
            EXPECT_GE(st.st_size, base_st.st_size);
            arc_write_chained(*over, "full");
            const std::vector<std::vector<u8>> read[2] = {read_entries("over", 90, 260),
                                                          read_entries("full", 90, 260)};
            EXPECT_EQ(read[0], read[1]);
            if (over == &b || over == &minus) {
                EXPECT_EQ(read[0][201 - 90], std::vector<u8>(700, 1));
                EXPECT_EQ(read[0][204 - 90], std::vector<u8>(253, 2));
                EXPECT_TRUE(read[0][202 - 90].empty());
            }
            if (over == &minus) {
                EXPECT_TRUE(read[0][108 - 90].empty());
            }
            if (over == &cut) {
                EXPECT_TRUE(read[0][119 - 90].empty());
                EXPECT_EQ(read[0][105 - 90], std::vector<u8>(300, 6));
            }
        }
    }

    ArcBuilder raw = base;
    raw.put_raw_entry(300, 5, 5);
    ArcBuilder few;
    few.put(100, {1});
    for (const ArcBuilder* refused : {&raw, &few}) {
        EXPECT_FALSE(arc_write_chained_over(base, "base", *refused, "refused"));
        struct stat st;
        EXPECT_NE(stat("refused", &st), 0);
    }
}

// One file kept over a base and rewritten for builder after builder reads each time as the full
// write of the builder: rewritten in place while it stands as the last write left it, and
// copied afresh from the base when it was damaged or another name reaches it (that name still
// reads what it read). Raw entries are refused with nothing written.
TEST_F(ArcbuildTest, AFileKeptOverABaseReadsAsTheFullWriteOfEachBuilder) {
    ArcBuilder base;
    for (u32 id = 100; id < 120; ++id) base.put(id, std::vector<u8>(40 + 97 * (id - 100), u8(id)));
    base.alias(200, 100);
    base.alias(201, 101);
    arc_write_chained(base, "base");
    ArcBuilder replaced = base;
    replaced.put(101, std::vector<u8>(700, 1)); // alias 201 follows it
    replaced.put(140, std::vector<u8>(600, 2));
    replaced.alias(202, 140);
    ArcBuilder dropped = base; // drops 103, empties 104, moves an alias
    ArcBuilder without;
    for (const auto& [id, bytes] : base.entries())
        if (id != 103) without.put(id, bytes.bytes());
    without.put(104, {});
    without.alias(200, 105);
    without.alias(201, 101);
    ArcBuilder raw = replaced;
    raw.put_raw_entry(300, 5, 5);

    enum class Before { nothing, poked, truncated, other_name };
    struct Step {
        const ArcBuilder* builder;
        Before before;
        bool in_place; // the same file rewritten
    };
    const Step steps[] = {
        {&replaced, Before::nothing, false},    {&without, Before::nothing, true},
        {&replaced, Before::nothing, true},     {&replaced, Before::poked, false},
        {&base, Before::nothing, true},         {&without, Before::truncated, false},
        {&replaced, Before::other_name, false}, {&without, Before::nothing, true},
    };
    // What the full writes read.
    std::map<const ArcBuilder*, std::vector<std::vector<u8>>> full;
    for (const ArcBuilder* b : {&base, &replaced, &without}) {
        arc_write_chained(*b, "full");
        full[b] = read_entries("full", 90, 260);
        std::remove(GISK_CHAINED_FILE);
    }
    ArcOverFile kept(base, "base", "kept");
    EXPECT_FALSE(kept.write(raw));
    struct stat none {};
    EXPECT_NE(stat("kept", &none), 0);
    std::vector<std::vector<u8>> other_read;
    for (size_t k = 0; k < std::size(steps); ++k) {
        const Step& step = steps[k];
        SCOPED_TRACE("step " + std::to_string(k));
        if (step.before == Before::poked) arc_poke_u32("kept", ARC_INDEX_OFFSET + 8 * 101 + 4, 3);
        if (step.before == Before::truncated) arc_truncate("kept", 100);
        if (step.before == Before::other_name) {
            ASSERT_EQ(link("kept", "other"), 0);
            other_read = read_entries("other", 90, 260);
            ASSERT_EQ(rename(GISK_CHAINED_FILE, "other"), 0);
        }
        // The file as it was, held open: a file rewritten in place is the one still named.
        const int was = open("kept", O_RDONLY | O_CLOEXEC);
        ASSERT_TRUE(kept.write(*step.builder));
        struct stat held {
        }, now{};
        ASSERT_EQ(stat("kept", &now), 0);
        const bool in_place =
            was >= 0 && fstat(was, &held) == 0 && held.st_nlink > 0 && held.st_ino == now.st_ino;
        if (was >= 0) close(was);
        EXPECT_EQ(in_place, step.in_place);
        ASSERT_EQ(link("kept", "over"), 0);
        EXPECT_EQ(read_entries("over", 90, 260), full[step.builder]);
        std::remove(GISK_CHAINED_FILE);
        if (step.before == Before::other_name) {
            EXPECT_EQ(read_entries("other", 90, 260), other_read);
            std::remove(GISK_CHAINED_FILE);
        }
    }
}

// A base on another file system than the archive written over it (the kernel's copy refuses to
// cross between them on some kernels): the copy goes through a buffer and reads as the full write.
TEST_F(ArcbuildTest, WriteOverABaseOnAnotherFileSystemReadsAsTheFullWrite) {
    struct stat here {};
    ASSERT_EQ(stat(".", &here), 0);
    std::string other;
    for (const char* place : {"/dev/shm", "/tmp", "/var/tmp"}) {
        struct stat there {};
        if (stat(place, &there) != 0 || there.st_dev == here.st_dev) continue;
        std::string pattern = std::string(place) + "/morvanta-arc-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) continue;
        other = pattern;
        break;
    }
    if (other.empty()) GTEST_SKIP() << "no writable file system beside the working directory's";
    const std::string base_path = other + "/base";
    ArcBuilder base;
    for (u32 id = 100; id < 110; ++id) base.put(id, std::vector<u8>(300 * (id - 99), u8(id)));
    arc_write_chained(base, base_path);
    ArcBuilder b = base;
    b.put(104, std::vector<u8>(500, 7));
    const bool written = arc_write_chained_over(base, base_path, b, "over");
    std::remove(base_path.c_str());
    rmdir(other.c_str());
    ASSERT_TRUE(written);
    arc_write_chained(b, "full");
    const std::vector<std::vector<u8>> read[2] = {read_entries("over", 100, 110),
                                                  read_entries("full", 100, 110)};
    EXPECT_EQ(read[0], read[1]);
    EXPECT_EQ(read[0][4], std::vector<u8>(500, 7));
}

// The archives that engine_start gives tests (one file kept over the placeholder archive and
// rewritten for each test): each reads as the full write of its builder, and damage that a test
// does to its archive never reaches a later test's, with the same content or another coming
// between, or through a name the test left in another directory.
TEST(ArcbuildHarnessArchives, DamageToOneTestsArchiveNeverReachesALaterOne) {
    constexpr u32 OWN = u32(ARC_IMAGE_BASE) + 0x7FF00;
    ArcBuilder x;
    arc_put_placeholder_content(x);
    x.put(OWN, std::vector<u8>(600, 0x5A));
    ArcBuilder y = x;
    y.put(OWN, std::vector<u8>(300, 0xA5));
    y.put(OWN + 1, {1, 2, 3});
    // What a full write of each gives: the size of every entry, and the test's own entry.
    struct Expected {
        const ArcBuilder* builder;
        std::vector<std::pair<u32, s32>> sizes;
        std::vector<u8> own;
    };
    std::vector<Expected> expected;
    HarnessTempDir full;
    for (const ArcBuilder* b : {&x, &y}) {
        const std::string path = full.path() + "/full";
        arc_write_chained(*b, path);
        Expected e{b, {}, b->entries().at(OWN).bytes()};
        for (const ArcIndexRow& row : arc_read_index(path)) e.sizes.emplace_back(row.id, row.size);
        expected.push_back(e);
    }
    const auto check = [&](const ArcBuilder* b) {
        const Expected& e = *std::find_if(expected.begin(), expected.end(),
                                          [b](const Expected& c) { return c.builder == b; });
        std::vector<std::pair<u32, s32>> sizes;
        for (const ArcIndexRow& row : arc_read_index(GISK_CHAINED_FILE))
            sizes.emplace_back(row.id, row.size);
        EXPECT_EQ(sizes, e.sizes);
        std::vector<u8> own(size_t(std::max(gisk_size(s32(OWN)), 0)));
        if (!own.empty()) gisk_load(s32(OWN), own.data());
        EXPECT_EQ(own, e.own);
    };

    struct Damage {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Damage damages[] = {
        {"a block of its own entry overwritten",
         [](const std::string& path) {
             for (const ArcIndexRow& row : arc_read_index(path))
                 if (row.id == OWN) {
                     const std::vector<u8> zeros(ARC_BLOCK_SIZE, 0);
                     arc_poke(path, row.offset, zeros.data(), zeros.size());
                 }
         }},
        {"its own index entry emptied",
         [](const std::string& path) { arc_poke_u32(path, ARC_INDEX_OFFSET + 8ull * OWN + 4, 0); }},
        {"truncated", [](const std::string& path) { arc_truncate(path, 1); }},
        {"another archive written over its name",
         [](const std::string& path) {
             ArcBuilder other;
             other.put(OWN, {9});
             arc_write_chained(other, path);
         }},
    };
    struct Sequence {
        const char* name;
        std::vector<const ArcBuilder*> starts;
        // The damage comes after a start of the second content in another directory, through
        // the first test's name left behind; the later starts are there too.
        bool elsewhere;
    };
    const Sequence sequences[] = {{"same content next", {&x, &x}, false},
                                  {"through a name in another directory", {&x, &y, &x}, true}};
    for (const Damage& d : damages)
        for (const Sequence& sequence : sequences) {
            SCOPED_TRACE(std::string(d.name) + ", " + sequence.name);
            const auto& starts = sequence.starts;
            // The same content twice first, so that the damaged file is one named again.
            engine_start(*starts[0]);
            engine_start(*starts[0]);
            check(starts[0]);
            const std::string first = std::filesystem::absolute(GISK_CHAINED_FILE).string();
            std::optional<HarnessTempDir> moved;
            size_t k = 1;
            if (sequence.elsewhere) {
                moved.emplace();
                engine_start(*starts[k]);
                check(starts[k++]);
            }
            d.damage(first);
            for (; k < starts.size(); ++k) {
                engine_start(*starts[k]);
                check(starts[k]);
            }
        }
}

TEST_F(ArcbuildTest, PlaceholderArchiveHoldsWhatTheProgramLoads) {
    arc_build_placeholder(dir.path());
    gisk_init();
    // The text table fits its buffer.
    std::vector<u8> table(TEXT_TABLE_SIZE);
    EXPECT_GE(gisk_load_bounded(ARC_TEXT_TABLE, table.data(), TEXT_TABLE_SIZE), 4);
    for (s32 sound : {100, 500, 501, 507}) {
        SCOPED_TRACE(sound);
        s32 size = gisk_size_sound(sound);
        ASSERT_GT(size, 44);
        std::vector<u8> wav(size_t(size), 0);
        ASSERT_EQ(gisk_load_sound(sound, wav.data()), size);
        u32 ms = harness_wav_duration_ms(wav.data(), size);
        EXPECT_GE(ms, 50u);
        EXPECT_LE(ms, 500u);
    }
    // Real glyphs, the other styles sharing style 0's drawings.
    const s32 guo = kanji_glyph_index(0xB0EA);
    EXPECT_GT(gisk_size(ARC_FONT_BASE + guo), 100);
    EXPECT_EQ(gisk_size(ARC_FONT_BASE + 5 * KANJI_GLYPHS + guo), gisk_size(ARC_FONT_BASE + guo));
    // The dialogue boxes are well-formed sprites of their size.
    for (s32 image : {120, 121}) {
        s32 size = gisk_size(ARC_IMAGE_BASE + image);
        std::vector<u8> bytes(static_cast<size_t>(size));
        ASSERT_EQ(gisk_load(ARC_IMAGE_BASE + image, bytes.data()), size);
        EXPECT_TRUE(sprite_validate(bytes.data(), size));
        EXPECT_EQ(bytes[0] | bytes[1] << 8, 560);
    }
    // The 32 cursor images are well-formed sprites that fit a cursor.
    for (s32 image = 32; image < 64; ++image) {
        SCOPED_TRACE(image);
        s32 size = gisk_size(ARC_IMAGE_BASE + image);
        ASSERT_GT(size, 16);
        std::vector<u8> bytes(static_cast<size_t>(size));
        ASSERT_EQ(gisk_load(ARC_IMAGE_BASE + image, bytes.data()), size);
        EXPECT_TRUE(sprite_validate(bytes.data(), size));
        EXPECT_LE(bytes[0], 32);
        EXPECT_LE(bytes[2], 32);
    }
}

} // namespace
