// morvanta-arc: writes and inspects archive files.
//   morvanta-arc placeholder <dir>   writes the placeholder archive <dir>/VERORIRE
//   morvanta-arc list <archive>      prints the name, offset and size of every non-empty entry
// MORVANTA_CHECK_ARGS set in the environment only checks the command line.
#include "tools/arcbuild.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace {

void usage(std::FILE* to) {
    std::fprintf(to, "usage: morvanta-arc placeholder <dir>   writes the placeholder archive "
                     "<dir>/VERORIRE\n"
                     "       morvanta-arc list <archive>      prints the name, offset and size of "
                     "every non-empty entry\n");
}

// Why the file at `path`, `bytes` long, whose index holds `rows`, is no archive; "" when it is
// one. The game refuses a file shorter than the index's end, and one whose index holds no entry;
// an entry whose data would start past the end of the file is no archive's either.
std::string not_an_archive(u64 bytes, const std::vector<ArcIndexRow>& rows) {
    if (bytes < ARC_MIN_FILE_SIZE)
        return std::to_string(bytes) + " bytes, shorter than the " +
               std::to_string(ARC_MIN_FILE_SIZE) + " an archive's index takes";
    if (rows.empty()) return "its index holds no entry";
    for (const ArcIndexRow& row : rows) {
        const std::string name = gisk_entry_name(s32(row.id));
        if (row.size < 0) return name + " has a negative size";
        if (u64(row.offset) >= bytes) return name + " starts past the end of the file";
    }
    return "";
}

int list(const char* path) {
    std::error_code error;
    const u64 bytes = std::filesystem::file_size(path, error);
    if (error) {
        std::fprintf(stderr, "morvanta-arc: %s: %s\n", path, error.message().c_str());
        return 1;
    }
    // A short file's index would be read from beyond its end: it is refused first.
    std::vector<ArcIndexRow> rows;
    if (bytes >= ARC_MIN_FILE_SIZE) rows = arc_read_index(path);
    if (const std::string why = not_an_archive(bytes, rows); !why.empty()) {
        std::fprintf(stderr, "morvanta-arc: %s is not an archive: %s\n", path, why.c_str());
        return 1;
    }
    // Entries named as the game names them everywhere: "image 32", "sound 100".
    std::printf("%-27s %-10s %s\n", "entry", "offset", "size");
    for (const ArcIndexRow& row : rows)
        std::printf("%-27s 0x%08X %d\n", gisk_entry_name(s32(row.id)).c_str(), unsigned(row.offset),
                    row.size);
    std::printf("%zu entries\n", rows.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(stdout);
            return 0;
        }
    }
    const bool known = argc >= 2 && (std::strcmp(argv[1], "placeholder") == 0 ||
                                     std::strcmp(argv[1], "list") == 0);
    if (!known || argc != 3) {
        if (argc < 2)
            std::fprintf(stderr, "morvanta-arc: no command\n");
        else if (!known)
            std::fprintf(stderr, "morvanta-arc: unknown command '%s'\n", argv[1]);
        else if (argc < 3)
            std::fprintf(stderr, "morvanta-arc: %s takes one path\n", argv[1]);
        else
            std::fprintf(stderr, "morvanta-arc: unknown argument '%s'\n", argv[3]);
        usage(stderr);
        return 2;
    }
    if (const char* check = std::getenv("MORVANTA_CHECK_ARGS"); check && *check) return 0;
    try {
        if (std::strcmp(argv[1], "placeholder") == 0) {
            arc_build_placeholder(argv[2]);
            return 0;
        }
        return list(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morvanta-arc: %s\n", e.what());
        return 1;
    }
}
