// The save image of the game in memory, as a save writes it: the state blocks in order, then the
// item master again. The fuzz targets' seed writers and oracles build their images from it.
#pragma once
#include "engine/types.h"
#include "game/state.h"

#include <vector>

inline std::vector<u8> image_of_memory() {
    std::vector<u8> out;
    for (s32 b = 0; b < STATE_BLOCK_COUNT; ++b) {
        const u8* p = static_cast<const u8*>(state_blocks[b].data);
        out.insert(out.end(), p, p + state_blocks[b].size);
    }
    const u8* items = static_cast<const u8*>(state_blocks[4].data);
    out.insert(out.end(), items, items + state_blocks[4].size);
    return out;
}
