// Writes the seed inputs of the save index target into the directory given as the first argument:
// an index that agrees with the images, one whose entries are older than their images, a slot's
// first save cut off with its index pending (beside an index, and with no index at all), a pending
// index that names another image, indexes cut short and too long, entries marked used by other
// values, and entries with the most extreme values over slots without an image.
#include "engine/world_state.h"
#include "fuzz/save_index_fuzz_input.h"
#include "fuzz/seeds/seed_dir.h"
#include "game/game_start.h"
#include "game/save.h"
#include "game/state.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<u8>;

// The header each slot's image was saved with (slot 3's image does not load).
SaveSlotHeader image_header(s32 slot, s32 year) {
    const IndexFuzzImage& at = INDEX_FUZZ_IMAGES[slot];
    return {1, year, at.month, at.day, at.hour, at.area};
}

struct Index {
    SaveSlotHeader slots[SAVE_SLOTS] = {};
    Bytes bytes() const {
        Bytes out;
        for (const SaveSlotHeader& h : slots)
            for (s32 v : {h.used, h.year, h.month, h.day, h.hour, h.area}) seed_put32(out, u32(v));
        return out;
    }
};

// One input: switches, the index file (or none) and the pending index (or none).
Bytes input(u8 images, const Bytes* index, const Bytes* pending) {
    Bytes out;
    out.push_back(u8(images | (pending ? INDEX_FUZZ_PENDING : 0)));
    out.push_back(index ? u8(index->size()) : INDEX_FUZZ_NO_INDEX);
    if (index) out.insert(out.end(), index->begin(), index->end());
    if (pending) out.insert(out.end(), pending->begin(), pending->end());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = seed_dir(argc, argv);
    if (dir.empty()) return 2;
    state_reset();
    game_tables_init();
    game_new_world();
    const s32 year = world_state.year;
    const u8 all = 0xF;

    bool ok = true;
    Index agreeing;
    for (s32 s = 0; s < SAVE_SLOTS; ++s) agreeing.slots[s] = image_header(s, year);
    const Bytes agreeing_bytes = agreeing.bytes();
    ok = ok && seed_write(dir, "agreeing", input(all, &agreeing_bytes, nullptr));

    // Entries older than their images, as a kill between a save's two renames leaves them.
    Index stale = agreeing;
    stale.slots[0].day = 1;
    stale.slots[2].month = 11;
    stale.slots[3].day = 9;
    const Bytes stale_bytes = stale.bytes();
    ok = ok && seed_write(dir, "stale_entries", input(all, &stale_bytes, &agreeing_bytes));

    // Slot 1's first save cut off: its image in place, its entry unused, the new index pending.
    Index before = agreeing;
    before.slots[1] = {};
    const Bytes before_bytes = before.bytes();
    ok = ok && seed_write(dir, "first_save_pending", input(all, &before_bytes, &agreeing_bytes));

    // The first save in the directory cut off: no index, slot 2's image, the index pending.
    Index only_2;
    only_2.slots[2] = image_header(2, year);
    const Bytes only_2_bytes = only_2.bytes();
    ok = ok && seed_write(dir, "no_index_pending", input(0x4, nullptr, &only_2_bytes));

    // A pending index that names slot 1 at another hour: slot 1 stays unlisted.
    Index other = agreeing;
    other.slots[1].hour = 22;
    const Bytes other_bytes = other.bytes();
    ok = ok && seed_write(dir, "pending_names_another", input(all, &before_bytes, &other_bytes));

    const Bytes cut(agreeing_bytes.begin(), agreeing_bytes.begin() + 50);
    ok = ok && seed_write(dir, "short_index", input(all, &cut, nullptr));
    Bytes longer = agreeing_bytes;
    longer.resize(120, 0xEE);
    ok = ok && seed_write(dir, "long_index", input(all, &longer, &cut));

    Index marks = agreeing;
    marks.slots[0].used = 2;
    marks.slots[2].used = -1;
    const Bytes marks_bytes = marks.bytes();
    ok = ok && seed_write(dir, "other_used_values", input(all, &marks_bytes, &agreeing_bytes));

    Index wild;
    wild.slots[0] = {1, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX};
    wild.slots[1] = {1, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    wild.slots[2] = {1, -1, -1, 0, 24, 100};
    wild.slots[3] = {1, 99, 99, 31, -1, -1};
    const Bytes wild_bytes = wild.bytes();
    ok = ok && seed_write(dir, "extreme_values", input(0x8, &wild_bytes, nullptr));
    const Bytes none;
    ok = ok && seed_write(dir, "empty_index", input(0, &none, nullptr));

    if (!ok) {
        std::fprintf(stderr, "could not write the seeds into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
