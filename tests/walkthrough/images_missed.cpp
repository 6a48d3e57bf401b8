#include "tests/walkthrough/images_missed.h"

#include <algorithm>
#include <array>
#include <vector>

namespace walkthrough {

namespace {

// An image id the game loads although it draws nothing there by design, and why.
struct AllowedMiss {
    s32 image;
    const char* why;
};

// None yet: every image the runs draw has its picture. An id the game loads on purpose with
// nothing there (say, a frame a script sets only to hide a figure) is added here with its reason.
constexpr std::array<AllowedMiss, 0> ALLOWED{};

bool allowed(s32 image) {
    return std::any_of(std::begin(ALLOWED), std::end(ALLOWED),
                       [image](const AllowedMiss& a) { return a.image == image; });
}

} // namespace

void images_missed_add(ImageMisses& into, const ImageMisses& from) {
    into.missed_loads += from.missed_loads;
    into.missed_unlisted |= from.missed_unlisted;
    for (s32 i = 0; i < from.missed_count; ++i) {
        const s32* first = into.missed_ids;
        const s32* listed = first + into.missed_count;
        if (std::find(first, listed, from.missed_ids[i]) != listed) continue;
        if (into.missed_count < IMAGE_MISSES_LISTED)
            into.missed_ids[into.missed_count++] = from.missed_ids[i];
        else
            into.missed_unlisted = true;
    }
}

std::string images_missed_fault(const ImageMisses& misses) {
    std::vector<s32> ids;
    for (s32 i = 0; i < misses.missed_count; ++i)
        if (!allowed(misses.missed_ids[i])) ids.push_back(misses.missed_ids[i]);
    if (ids.empty() && !misses.missed_unlisted) return {};
    // Named as the program names them on stderr: "images 32, 892, 60111-60118".
    std::string names = ids.empty() ? "images" : image_names(ids);
    if (misses.missed_unlisted) names += ids.empty() ? " not listed" : " and more";
    return "drawn without a picture in the archive: " + names + " (" +
           std::to_string(misses.missed_loads) + " loads found none)";
}

} // namespace walkthrough
