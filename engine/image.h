// Images: every picture of the game is an archive entry at ARC_IMAGE_BASE + image id, of one of
// three kinds told apart by content (JPEG picture, raw bitmap, sprite). Images are loaded into the
// ring once, checked and converted to the display's layout, and drawn by kind. The 32 software
// cursors are built from images too.
#pragma once
#include "engine/gisk.h"
#include "engine/types.h"

#include <string>
#include <vector>

// The image that stands for an empty, missing or malformed entry: 16 zero bytes, which every
// draw draws as nothing.
extern const u8 empty_image[16];

// The image loads that found no image: an empty or missing entry, or one that is not a
// well-formed image (each drawn as nothing). `missed_ids` lists the first `IMAGE_MISSES_LISTED`
// distinct ids in the order they were first met; `missed_unlisted` is set when a further id came
// after the list was full; `missed_loads` counts every such load (an entry that is not there is
// looked for again at every draw).
inline constexpr s32 IMAGE_MISSES_LISTED = 64;
struct ImageMisses {
    s32 missed_loads = 0;
    s32 missed_count = 0; // ids listed in `missed_ids`
    bool missed_unlisted = false;
    s32 missed_ids[IMAGE_MISSES_LISTED] = {};

    bool operator==(const ImageMisses&) const = default;
};

// Image ids: entries ARC_IMAGE_BASE .. ARC_MAX_ID.
inline constexpr s32 IMAGE_IDS = ARC_MAX_ID + 1 - ARC_IMAGE_BASE;

struct ImageRun {
    s32 cursor_built_image = 0; // image id last built into cursor slot 31 on request
    s32 cursor_sent_slot = 99;  // cursor slot last sent to the window thread
    ImageMisses misses{};
    // The ids already named on stderr as drawn as nothing, a bit each.
    u64 named[IMAGE_IDS / 64] = {};

    bool operator==(const ImageRun&) const = default;
};
inline constexpr ImageRun IMAGE_RUN_START{};
extern constinit ImageRun image_run;
inline constexpr auto& cursor_built_image = image_run.cursor_built_image;
inline constexpr auto& cursor_sent_slot = image_run.cursor_sent_slot;
inline constexpr auto& image_misses = image_run.misses;

// Marks `image_id` as named to the user as drawn as nothing; true when it was not yet. A load that
// finds no image names its id on stderr (with why: missing, damaged, too large or no picture)
// the first time in a run; the start's check marks the ids its own line names.
bool image_named_mark(s32 image_id);
// Image ids as the user reads them: "image 32", "images 32, 892, 60111-60118" (a run of
// consecutive ids in rising order as a range).
std::string image_names(const std::vector<s32>& ids);

// The image in the ring, loaded and converted on first use; `empty_image` for an empty entry, an
// entry that cannot be read (whatever is wrong with it: never fatal) or an entry that is not a
// well-formed image. Valid until the ring next empties. `size` (optional)
// receives the bytes that may be read from the image.
const u8* image_load(s32 image_id, s32* size = nullptr);
void draw_image_depth(s32 x, s32 y, s32 image_id, u32 flags, u32 depth);
void draw_image(s32 x, s32 y, s32 image_id, u32 flags);
void cursor_build(s32 slot, s32 image_id);
void cursor_apply();
// Kind tests on a loaded image of `size` bytes.
bool image_is_jpeg(const u8* image, s32 size);
bool image_is_raw_bitmap(const u8* image, s32 size);
