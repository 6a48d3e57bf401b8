// Fuzz target for the save index: arbitrary bytes become the index file "zanthsave" and the index
// a save left pending (its temporary file), beside slot images made by the game's own code. The
// start-up's correction (`save_index_recover`) and the load pages' read (`save_index_read`) run
// on them, and the slot list draws its rows from what was read (one highlighted, as the pointer
// picks it), and every row's hit and hover band is tried. No input may crash, read or write out of
// bounds or end in a fatal error, and the index read must agree with the images as the save module
// promises: an entry whose slot holds an image that loads names that image when it was used, or
// when it was unused and the pending index names the image exactly; every other entry is the
// file's; an index cut short, garbled, with no entry in use, or missing is rebuilt from the images
// that load (and written only when it lists a game).
//
// Input: see fuzz/save_index_fuzz_input.h. Slots 0, 1 and 2 hold images that load, with headers
// of their own; slot 3's image is damaged (it does not load).
//
// Seeds: fuzz/seeds/save_index_fuzz_seeds.cpp.
#include "data/schedule.h"
#include "engine/kanji_print.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "fuzz/fuzz_arguments.h"
#include "fuzz/memory_image.h"
#include "fuzz/save_index_fuzz_input.h"
#include "game/dashboard.h"
#include "game/game_run.h"
#include "game/game_start.h"
#include "game/player.h"
#include "game/save.h"
#include "game/slot_list.h"
#include "game/state.h"
#include "platform/harness.h"
#include "platform/platform.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/text_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<u8>;

// The headers that the saves of the slots' images gave them.
SaveSlotHeader image_headers[SAVE_SLOTS];
constexpr s32 DAMAGED_SLOT = INDEX_FUZZ_DAMAGED_SLOT;
const std::string PENDING = std::string(SAVE_INDEX_NAME) + SAVE_TEMP_SUFFIX;

std::string kept_name(s32 slot) {
    return "kept." + std::to_string(slot);
}

void write_bytes(const std::string& name, const u8* bytes, size_t size) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) __builtin_trap();
    if (size != 0 && std::fwrite(bytes, 1, size, f) != size) __builtin_trap();
    if (std::fclose(f) != 0) __builtin_trap();
}

Bytes read_bytes(const char* name) {
    Bytes out;
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return out;
    u8 buffer[256];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        out.insert(out.end(), buffer, buffer + n);
    std::fclose(f);
    return out;
}

// The image a save of `slot` writes on the date, hour and area of INDEX_FUZZ_IMAGES, kept under
// a name of its own; its header is kept for the check.
void keep_image(s32 slot) {
    const IndexFuzzImage& at = INDEX_FUZZ_IMAGES[slot];
    world_state.field_active = at.on_map ? 1 : 0;
    world_state.month = u8(at.month);
    world_state.day = u8(at.day);
    world_state.hour = u8(at.hour);
    player_record.area = at.area;
    Bytes image = image_of_memory();
    image_headers[slot] = {1, world_state.year, at.month, at.day, at.hour, at.area};
    if (slot == DAMAGED_SLOT) image[SAVE_BLOCK_OFFSET[0] + offsetof(WorldState, month)] = 13;
    write_bytes(kept_name(slot), image.data(), image.size());
}

void start_once() {
    static bool started = false;
    if (started) return;
    started = true;
    static HarnessTempDir dir;
    HarnessConfig c;
    c.physical_memory = 16ull << 20;
    c.budget_ms = u64(1) << 60;
    c.budget_presents = u64(1) << 60;
    harness_reset(c);
    // The texts and the slot list's panel.
    ArcBuilder b;
    text_put_placeholder_texts(b);
    image_put_placeholder_cursors(b);
    image_put_placeholder_screens(b);
    arc_write_chained(b, GISK_CHAINED_FILE);
    shell_startup("save index fuzz");
    game_drawing_setup();
    text_table_load();

    // The images, made from a new game as its saves would write them.
    state_reset();
    game_tables_init();
    game_new_world();
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) keep_image(slot);
}

void put_file(const char* name, bool there, const u8* bytes, size_t size) {
    ::unlink(name);
    if (there) write_bytes(name, bytes, size);
}

bool same(const SaveSlotHeader& a, const SaveSlotHeader& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Whether the 96 bytes of an index are what no save writes: an entry used neither 0 nor 1, or used
// with a date or hour outside the calendar, or no entry in use.
bool garbled(const u8* index) {
    SaveSlotHeader e[SAVE_SLOTS];
    std::memcpy(e, index, sizeof(e));
    bool in_use = false;
    for (const SaveSlotHeader& h : e) {
        in_use = in_use || h.used == 1;
        if (h.used == 0) continue;
        if (h.used != 1 || h.year < 0 || h.year > 255 || h.month < 1 || h.month > 12 || h.day < 1 ||
            h.day > 31 || h.hour < 0 || h.hour > 23)
            return true;
    }
    return !in_use;
}

// What the read must give for the index file `file` (96 bytes, or null when it is damaged or
// missing: then it is rebuilt from the images alone), the pending index `pending` (96 bytes, or
// null) and the images on disk (`images`, one bit a slot).
void expected_index(SaveSlotHeader (&out)[SAVE_SLOTS], const u8* file, const u8* pending,
                    u32 images) {
    std::memset(out, 0, sizeof(out));
    if (file) std::memcpy(out, file, sizeof(out));
    for (s32 s = 0; s < SAVE_SLOTS; ++s) {
        if (s == DAMAGED_SLOT || !(images & (1u << s))) continue;
        SaveSlotHeader pending_entry{};
        if (pending) std::memcpy(&pending_entry, pending + sizeof(SaveSlotHeader) * s, 24);
        if (!file || out[s].used == 1 || (pending && same(pending_entry, image_headers[s])))
            out[s] = image_headers[s];
    }
}

// The list drawn with row `lit` highlighted (-1: none), and the bands hit where the rows lie.
void draw_rows(s32 lit) {
    text_style(2);
    text_size(16);
    slot_list_draw(lit);
    for (s32 s = 0; s < SAVE_SLOTS; ++s) {
        const SlotRowTexts t = slot_row_texts(game_run.save_index[s], s);
        if (t.turn != -1 && (t.turn < 320 || t.turn > 324)) __builtin_trap();
        if (t.area != -1 && (t.area < 100 || t.area > 100 + SLOT_AREA_MAX)) __builtin_trap();
        if (t.mark != -1 && t.mark != 349 && (t.mark < 350 || t.mark > 350 + SLOT_HOUR_MAX))
            __builtin_trap();
        // Inside a row's band the row is hit when it is used, and nothing else is.
        const s32 y = slot_row_y(s);
        const s32 want = game_run.save_index[s].used == 1 ? s : -1;
        for (s32 dy : {-2, 8, 18}) {
            if (slot_row_hit(SLOT_ROW_X, y + dy) != want) __builtin_trap();
            if (slot_row_hover(SLOT_ROW_HOVER_X, y + dy) != want) __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_arguments::absolute_arguments(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    start_once();
    if (size < INDEX_FUZZ_HEADER_BYTES) return 0;
    const u8 switches = data[0];
    const u32 images = switches & 0xF;
    const bool has_pending = (switches & INDEX_FUZZ_PENDING) != 0;
    const size_t index_length = data[1];
    const bool has_index = index_length < 254;
    data += INDEX_FUZZ_HEADER_BYTES;
    size -= INDEX_FUZZ_HEADER_BYTES;
    const size_t index_size = has_index ? std::min(size, index_length) : 0;
    const u8* pending = data + index_size;
    const size_t pending_size = size - index_size;

    for (s32 s = 0; s < SAVE_SLOTS; ++s) {
        char name[16];
        save_image_name(s, name);
        ::unlink(name);
        if ((images & (1u << s)) && ::link(kept_name(s).c_str(), name) != 0) __builtin_trap();
    }
    put_file(SAVE_INDEX_NAME, has_index, data, index_size);
    put_file(PENDING.c_str(), has_pending, pending, pending_size);

    // What the start-up and the read must leave.
    static const u8 nothing[sizeof(game_run.save_index)] = {};
    const bool index_whole =
        has_index && index_size >= sizeof(game_run.save_index) && !garbled(data);
    const u8* pending_whole =
        has_pending && pending_size >= sizeof(game_run.save_index) && !garbled(pending) ? pending
                                                                                        : nullptr;
    // An index that is damaged (short or garbled) or missing is rebuilt from the images, and
    // written anew when it lists a game.
    SaveSlotHeader want[SAVE_SLOTS];
    expected_index(want, index_whole ? data : nullptr, pending_whole, images);
    const bool lists_a_game = std::memcmp(want, nothing, 96) != 0;
    const bool index_after = has_index || lists_a_game;

    save_index_clear();
    save_index_recover();
    const s32 read = save_index_read();
    if (read != (index_after ? 1 : 0)) __builtin_trap();
    if (read) {
        if (std::memcmp(game_run.save_index, want, sizeof(want)) != 0) __builtin_trap();
    }
    if (lists_a_game) {
        // What the start-up wrote is what was read, and the pair agrees on disk.
        const Bytes on_disk = read_bytes(SAVE_INDEX_NAME);
        if (on_disk.size() < sizeof(want)) __builtin_trap();
        if (std::memcmp(on_disk.data(), want, sizeof(want)) != 0) __builtin_trap();
    }
    draw_rows(s32(switches >> 5) % (SAVE_SLOTS + 1) - 1);
    return 0;
}
