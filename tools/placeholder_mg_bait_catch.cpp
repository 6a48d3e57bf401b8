// Placeholder pictures of the bait catch game, sized as the game draws them and showing their
// ids. The backdrop leaves the water clear (the fight draws the water first and the backdrop over
// it); it is dark under the white status and light under the dark lines, and outlines the rod and
// bait buttons. The water outlines the zones where a cast can get a bite, each with its number and
// what it asks of the player (the skill, the bait); the buttons say what they do.
#include "engine/gisk.h"
#include "minigames/bait_catch.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/placeholder_minigames.h"

#include <string>
#include <vector>

namespace {

constexpr s32 WATER_W = 310, WATER_H = 237, LOWER_WATER_H = 180;
constexpr s32 SKILL_TOP = 100; // the highest skill asked about
constexpr u16 BUTTON_FILL = 0x5F1A, BUTTON_LIT_FILL = 0x7F9C;

void put(ArcBuilder& builder, s32 id, std::vector<u8> bytes) {
    builder.put(u32(ARC_IMAGE_BASE + id), std::move(bytes));
}

// What a zone asks before anything bites there (in the plain game): the lowest skill and, when
// not every bait does, the names (texts) of the baits that do.
std::string zone_word(s32 zone) {
    std::string word = std::to_string(zone);
    for (s32 skill = 0; skill <= SKILL_TOP; ++skill) {
        std::vector<s32> baits;
        for (s32 bait = 0; bait < BAIT_BAIT_ITEMS; ++bait)
            if (bait_kind_for(zone, skill, bait, 0) >= 0) baits.push_back(bait);
        if (baits.empty()) continue;
        if (skill > 0) word += " SKILL " + std::to_string(skill);
        if (s32(baits.size()) < BAIT_BAIT_ITEMS)
            for (const s32 bait : baits)
                word += " BAIT " + std::to_string(BAIT_BAIT_NAME_TEXT + bait);
        return word;
    }
    return word + " NONE";
}

void put_backdrop(ArcBuilder& builder) {
    // The catches' list at the top left and the status at the right in white; the quit button.
    const PlaceholderRect dark[] = {
        {0, 0, BAIT_WATER_X, 190}, {459, 0, 181, 292}, {600, 410, 40, 70}};
    const PlaceholderRect open[] = {{BAIT_WATER_X, BAIT_FAR_BANK_Y, WATER_W, WATER_H}};
    const PlaceholderRect marks[] = {minigame_mark_around(BAIT_ROD_BOX),
                                     minigame_mark_around(BAIT_BAIT_BOX)};
    const PlaceholderLabel labels[] = {
        {BAIT_ROD_BOX.x0 + 4, BAIT_ROD_BOX.y0 + 4, 2, "ROD"},
        {BAIT_BAIT_BOX.x0 + 4, BAIT_BAIT_BOX.y0 + 4, 2, "BAIT"},
    };
    put(builder, BAIT_BACKDROP_IMAGE,
        placeholder_backdrop_sprite(BAIT_BACKDROP_IMAGE, 640, 480, dark, marks, labels, open));
}

void put_water(ArcBuilder& builder) {
    std::vector<PlaceholderRect> zones;
    std::vector<std::string> words;
    for (s32 z = 0; z < BAIT_ZONES; ++z) {
        zones.push_back(minigame_mark_around(BAIT_ZONE_TABLE[z], BAIT_WATER_X, BAIT_WATER_Y));
        words.push_back(zone_word(z));
    }
    std::vector<PlaceholderLabel> labels;
    for (s32 z = 0; z < BAIT_ZONES; ++z)
        labels.push_back({BAIT_ZONE_TABLE[z].x0 - BAIT_WATER_X + 3,
                          BAIT_ZONE_TABLE[z].y0 - BAIT_WATER_Y + 3, 1, words[size_t(z)].c_str()});
    for (s32 f = 0; f < BAIT_WATER_FRAMES; ++f)
        put(builder, BAIT_WATER_IMAGE + f,
            placeholder_backdrop_sprite(BAIT_WATER_IMAGE + f, WATER_W, LOWER_WATER_H, {}, zones,
                                        labels));
}

} // namespace

void image_put_placeholder_bait_catch(ArcBuilder& builder) {
    put_backdrop(builder);
    put_water(builder);
    for (s32 id = 25100; id <= 25102; ++id) minigame_put_box(builder, id, 32, 64); // the player
    minigame_put_box(builder, BAIT_FAR_BANK_IMAGE, WATER_W, BAIT_WATER_Y - BAIT_FAR_BANK_Y);
    for (s32 id = 25109; id <= 25121; ++id)
        minigame_put_box(builder, id, 24, 32); // float: cast, bob, bite
    for (s32 id = 25122; id <= 25125; ++id)
        minigame_put_box(builder, id, WATER_W, WATER_H);                            // fight water
    for (s32 id = 25126; id <= 25128; ++id) minigame_put_box(builder, id, 20, 229); // line, reeling
    for (s32 id = 25129; id <= 25130; ++id) minigame_put_box(builder, id, 28, 254); // line, slack
    minigame_put_box(builder, 25131, 40, 176);                                      // the gauge
    for (s32 id = 25132; id <= 25151; ++id) minigame_put_box(builder, id, 30, 8);   // its segments
    put(builder, 25152, minigame_chooser_sprite(25152)); // the chooser of rods and baits
    put(builder, 25153, placeholder_label_sprite(25153, 58, 70, "\n\n ROD", 2, BUTTON_LIT_FILL));
    put(builder, 25154, placeholder_label_sprite(25154, 58, 72, "\n\n BAIT", 2, BUTTON_LIT_FILL));
    put(builder, 25155, placeholder_label_sprite(25155, 64, 38, "CAST", 3, BUTTON_FILL));
    put(builder, 25156, placeholder_label_sprite(25156, 64, 38, "CAST", 3, BUTTON_LIT_FILL));
    for (s32 k = 0; k < BAIT_KINDS; ++k) {
        const s32 base = 25401 + 10 * k;
        for (s32 f = 0; f < 3; ++f) {
            minigame_put_box(builder, base + f, 36, 48);       // slack
            minigame_put_box(builder, base + 3 + f, 120, 48);  // reeled
            minigame_put_box(builder, base + 6 + f, 200, 150); // landed picture
        }
    }
    minigame_put_shared_box(builder, 25009, 122, 26);
    minigame_put_shared_box(builder, 25010, 1, 12);
    minigame_put_shared_box(builder, 1000, 160, 180);
}
