/*
 * Loads a slot's whole file into a byte vector, then picks s32 words out of the player record by
 * adding an offset inside PlayerRecord to the start of save block 2.
 */
#include "tests/support/saved_slot.h"

#include "game/player.h"
#include "game/save.h"

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The s32 at `offset` of the player record's block.
s32 saved_player_word(const std::vector<char>& image, size_t offset) {
    const size_t at = SAVE_BLOCK_OFFSET[2] + offset;
    s32 v = -1;
    if (at + 4 <= image.size()) std::memcpy(&v, image.data() + at, 4);
    return v;
}

} // namespace

std::vector<char> slot_file(s32 slot) {
    char name[16];
    save_image_name(slot, name);
    // A file that fails to open yields no characters, so the vector is empty and the readers
    // answer -1.
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

s32 saved_story_flag(const std::vector<char>& image, s32 flag) {
    return saved_player_word(image, offsetof(PlayerRecord, story_flags) + 4 * size_t(flag));
}

s32 saved_affection(const std::vector<char>& image, s32 person) {
    return saved_player_word(image, offsetof(PlayerRecord, affection) + 4 * size_t(person));
}
