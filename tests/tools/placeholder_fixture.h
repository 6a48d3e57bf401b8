// The placeholder archive as the builder holds it, drawn once for the whole test program, and its
// pictures looked up by image id (through an alias): the tools' content tests read both.
#pragma once
#include "engine/gisk.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"

#include <vector>

namespace placeholder_fixture {

inline const ArcBuilder& content() {
    static const ArcBuilder built = [] {
        ArcBuilder b;
        arc_put_placeholder_content(b);
        return b;
    }();
    return built;
}

// The bytes of image `id` (through an alias), or nullptr when the archive has none.
inline const std::vector<u8>* image(s32 id) {
    u32 key = u32(ARC_IMAGE_BASE + id);
    const auto alias = content().aliases().find(key);
    if (alias != content().aliases().end()) key = alias->second;
    const auto it = content().entries().find(key);
    return it == content().entries().end() || it->second.empty() ? nullptr : &it->second.bytes();
}

} // namespace placeholder_fixture
