// The input layout of the save index target (fuzz/save_index_fuzz.cpp), shared with its seed
// writer, and the slot images that the target keeps on disk beside the index.
//
// Byte 0 holds switches (bits 0-3: which slots have their image on disk; bit 4: the index a save
// left pending, its temporary file, is there; bits 5-7 modulo 5: the row highlighted, 0 for
// none, else slot + 1), byte 1 the length n of the index file (254 and
// 255: no index file), then the n bytes of the index file, then the pending index.
#pragma once
#include "engine/types.h"

#include <cstddef>

constexpr u8 INDEX_FUZZ_PENDING = 0x10;
constexpr u8 INDEX_FUZZ_NO_INDEX = 255;
constexpr size_t INDEX_FUZZ_HEADER_BYTES = 2;

// The images of the four slots: made from a new game (its year), saved on a map or in the hub at
// these dates, hours and areas. Slot 3's image is damaged after it is made: it does not load.
struct IndexFuzzImage {
    s32 month, day, hour, area;
    bool on_map;
};
constexpr IndexFuzzImage INDEX_FUZZ_IMAGES[4] = {
    {4, 7, 8, 3, true},
    {9, 25, 21, 12, true},
    {12, 30, 0, 0, false},
    {6, 2, 5, 1, false},
};
constexpr s32 INDEX_FUZZ_DAMAGED_SLOT = 3;
