// A picture of the placeholder archive as a player sees it: its pixels in 5-5-5 and its anchor,
// for tests that answer a screen from what its pictures show.
#pragma once
#include "engine/gisk.h"
#include "tests/support/sprite_decode.h"
#include "tools/arcbuild.h"

#include <algorithm>
#include <vector>

struct PlaceholderLook {
    s32 w = 0, h = 0, hot_x = 0, hot_y = 0;
    std::vector<s32> colour; // -1 where see-through

    s32 at(s32 x, s32 y) const { return colour[size_t(y * w + x)]; }

    // The bounds of the pixels in `colour_555` (inclusive); x1 < 0 when there are none.
    struct Bounds {
        s32 x0, y0, x1, y1;
        bool found() const { return x1 >= 0; }
        s32 mid_x() const { return (x0 + x1) / 2; }
        s32 mid_y() const { return (y0 + y1) / 2; }
    };
    Bounds bounds(s32 colour_555) const {
        Bounds b{w, h, -1, -1};
        for (s32 y = 0; y < h; ++y)
            for (s32 x = 0; x < w; ++x)
                if (at(x, y) == colour_555)
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x),
                         std::max(b.y1, y)};
        return b;
    }
    // The colour most of its pixels show.
    s32 most() const {
        std::vector<s32> sorted = colour;
        std::sort(sorted.begin(), sorted.end());
        s32 best = -1;
        size_t best_run = 0;
        for (size_t i = 0; i < sorted.size();) {
            size_t j = i;
            while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
            if (j - i > best_run) best = sorted[i], best_run = j - i;
            i = j;
        }
        return best;
    }
};

// Image `id` of the placeholder archive (through an alias); empty when the archive lacks it.
inline PlaceholderLook placeholder_look(s32 id) {
    static const ArcBuilder archive = [] {
        ArcBuilder b;
        arc_put_placeholder_content(b);
        return b;
    }();
    PlaceholderLook look;
    u32 key = u32(ARC_IMAGE_BASE + id);
    if (const auto alias = archive.aliases().find(key); alias != archive.aliases().end())
        key = alias->second;
    const auto it = archive.entries().find(key);
    if (it == archive.entries().end() || it->second.empty()) return look;
    const SpriteSource s = sprite_decode(it->second.data());
    look.w = s.width;
    look.h = s.height;
    look.hot_x = s.hot_x;
    look.hot_y = s.hot_y;
    look.colour.assign(s.cells.size(), -1);
    for (size_t i = 0; i < s.cells.size(); ++i)
        if (s.cells[i] != SPRITE_CLEAR && !s.palettes.empty())
            look.colour[i] = s.palettes[0][size_t(s.cells[i])];
    return look;
}
