#include "tools/placeholder_drawn.h"

#include "engine/gisk.h"
#include "engine/world/walk.h"
#include "scripts/frame_lists.h"
#include "scripts/kit/kit.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_world.h"

#include <set>
#include <vector>

namespace {

struct FrameRun {
    s32 first, last, step;
};

// Our own content: the frames first..last (in steps of `step`) that the walkthrough's runs saw
// drawn with no picture before these were added (shadows apart, which the rule below makes) and
// that no script's frame list names yet.
// clang-format off
constexpr FrameRun DRAWN_FRAMES[] = {
    {10974, 10988, 2}, {52050, 52052, 2}, {1324, 1332, 2}, {1336, 1338, 2}, {2012, 2022, 2},
    {2047, 2048, 1}, {2050, 2050, 1}, {2702, 2742, 2}, {2896, 2898, 2}, {2984, 2998, 2},
    {3046, 3058, 2}, {3066, 3066, 1}, {3072, 3084, 2}, {3092, 3092, 1}, {3096, 3110, 2},
    {3138, 3200, 2}, {3246, 3250, 2}, {3284, 3400, 2}, {3408, 3408, 1}, {3458, 3460, 2},
    {3478, 3480, 2}, {3502, 3600, 2}, {3606, 3608, 2}, {3612, 3634, 2}, {3640, 3640, 1},
    {3650, 3652, 2}, {3660, 3660, 1}, {3668, 3668, 1}, {3672, 3682, 2}, {3686, 3700, 2},
    {3760, 3898, 2}, {3982, 3982, 1}, {3998, 3998, 1}, {4100, 4200, 2}, {4240, 4250, 2},
    {4254, 4270, 2}, {4274, 4300, 2}, {4304, 4320, 2}, {4324, 4350, 2}, {4354, 4370, 2},
    {4374, 4400, 2}, {4404, 4450, 2}, {4454, 4470, 2}, {4474, 4500, 2}, {4540, 4548, 2},
    {5150, 5150, 1}, {5190, 5200, 2}, {5240, 5250, 2}, {5290, 5298, 2}, {5350, 5350, 1},
    {5390, 5400, 2}, {5440, 5450, 2}, {5490, 5500, 2}, {5540, 5550, 2}, {5590, 5600, 2},
    {5640, 5650, 2}, {5690, 5700, 2}, {5740, 5750, 2}, {5790, 5800, 2}, {5840, 5850, 2},
    {5854, 5870, 2}, {5874, 5898, 2}, {6050, 6098, 2}, {6102, 6102, 1}, {6112, 6118, 2},
    {6124, 6128, 2}, {6134, 6140, 2}, {6144, 6148, 2}, {6152, 6158, 2}, {6172, 6186, 2},
    {6190, 6200, 2}, {6220, 6220, 1}, {6240, 6248, 2}, {6252, 6258, 2}, {6262, 6268, 2},
    {6272, 6278, 2}, {6282, 6288, 2}, {6292, 6300, 2}, {6304, 6320, 2}, {6324, 6348, 2},
    {6352, 6352, 1}, {6356, 6358, 2}, {6390, 6398, 2}, {6450, 6500, 2}, {6504, 6520, 2},
    {6524, 6550, 2}, {6554, 6570, 2}, {6574, 6600, 2}, {6604, 6620, 2}, {6624, 6650, 2},
    {6654, 6700, 2}, {6704, 6748, 2}, {6766, 6768, 2}, {6788, 6788, 1}, {6798, 6798, 1},
    {6802, 6808, 2}, {6812, 6818, 2}, {6832, 6848, 2}, {6900, 6908, 2}, {6938, 6948, 2},
    {6958, 6958, 1}, {6980, 6982, 2}, {6986, 6998, 2}, {7092, 7098, 2}, {7176, 7178, 2},
    {7258, 7298, 2}, {7322, 7344, 2}, {7404, 7428, 2}, {7536, 7548, 2}, {7606, 7608, 2},
    {7630, 7648, 2}, {7684, 7790, 2}, {7850, 7866, 2}, {7900, 7920, 2}, {7960, 7972, 2},
    {8020, 8030, 2}, {8052, 8066, 2}, {8100, 8130, 2}, {8256, 8256, 1}, {8324, 8346, 2},
    {8384, 8394, 2}, {8548, 8578, 2}, {8660, 8682, 2}, {8686, 8712, 2}, {8772, 8798, 2},
    {8890, 8898, 2}, {9048, 9198, 2}, {9268, 9290, 2}, {9306, 9308, 2}, {9332, 9904, 2},
    {9910, 9914, 2}, {9918, 10030, 2}, {10034, 10050, 2}, {10894, 10894, 1}, {10954, 10968, 2},
    {21074, 21080, 2}, {21090, 21094, 2}, {21098, 21098, 1}, {29204, 29204, 1}, {30146, 30182, 2},
    {31602, 31642, 2}, {34036, 34038, 2}, {34055, 34056, 1}, {34058, 34068, 2}, {34072, 34082, 2},
    {34092, 34094, 2}, {41454, 41468, 2}, {41474, 41488, 2}, {46228, 46228, 1}, {50050, 50050, 1},
    {50258, 50258, 1}, {50750, 50750, 1}, {51101, 51102, 1}, {51401, 51402, 1}, {51404, 51406, 2},
    {51450, 51450, 1}, {51453, 51454, 1}, {51457, 51458, 1}, {51463, 51463, 1}, {51650, 51656, 2},
    {51850, 51854, 2}, {51952, 51954, 2}, {52053, 52053, 1}, {52352, 52352, 1},
};
// clang-format on

bool held(const ArcBuilder& b, u32 id) {
    return b.entries().count(id) != 0 || b.aliases().count(id) != 0;
}

// Whether an entry is a standing figure: a sprite with its anchor in the middle of its bottom row,
// as `placeholder_world_sprite` makes them.
bool standing_figure(const std::vector<u8>& bytes) {
    if (bytes.size() < 16) return false;
    const auto at = [&](size_t i) { return s32(bytes[i] | bytes[i + 1] << 8); };
    const s32 w = at(0), h = at(2), hot_x = s32(s16(at(4))), hot_y = s32(s16(at(6)));
    return w == PLACEHOLDER_FIGURE_W && h == PLACEHOLDER_FIGURE_H && hot_x == w / 2 &&
           hot_y == h - 1;
}

} // namespace

void image_put_placeholder_drawn(ArcBuilder& builder) {
    std::set<s32> frames;
    const FrameVisit into{[](s32 frame, void* ctx) {
                              static_cast<std::set<s32>*>(ctx)->insert(frame < 0 ? -frame : frame);
                          },
                          &frames};
    script_frames(into.visit, into.ctx);
    // Where the runs saw a figure step, it walks its whole block, both parities.
    for (const FrameRun& r : DRAWN_FRAMES)
        for (s32 image = r.first; image <= r.last; image += r.step) {
            into(image);
            const s32 t = image % WALK_BLOCK;
            if ((t >= 4 && t < 20) || (t >= 24 && t < 40)) frames_of_walk(into, image);
        }
    for (const s32 image : frames) {
        const u32 id = u32(ARC_IMAGE_BASE + image);
        if (!held(builder, id)) builder.put(id, placeholder_world_sprite(image, false));
    }
}

void image_put_placeholder_shadows(ArcBuilder& builder) {
    const u32 shadow = u32(ARC_IMAGE_BASE + PLAYER_BASE + 1);
    std::vector<u32> wanted;
    for (const auto& [id, entry] : builder.entries()) {
        const u32 next = id + 1;
        if (id < u32(ARC_IMAGE_BASE) || held(builder, next)) continue;
        if (standing_figure(entry.bytes())) wanted.push_back(next);
    }
    for (const u32 id : wanted) builder.alias(id, shadow);
}
