// The ways on of the placeholder maps: where a day goes on after a scene.
#include "tools/placeholder_way_on.h"

namespace {

// Map 10, the new game's first day: the arrival scene's last step back leaves the protagonist at
// (168, 1798) near the map's west edge, where it hands him to the player; the day goes on at the
// step area (1) that starts the opening, some 1,800 pixels away to the north-east, with the marks
// of 40 doors around.
constexpr PlaceholderWayOn WAYS[] = {
    {"the first day: from the arrival to the opening", 10, 1, 168, 1798},
};

} // namespace

std::span<const PlaceholderWayOn> placeholder_ways_on() {
    return WAYS;
}
