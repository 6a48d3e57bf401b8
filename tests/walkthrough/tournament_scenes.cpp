// The story of maps 110 and 206 (story flag 34): the three items handed to person 18 on map 176,
// then the scenes his word sets going, the first in town A and the second beyond map 93.

#include "tests/walkthrough/tournament_scenes.h"

#include "tests/walkthrough/tournament_places.h"

namespace tournament {

namespace {

// Map 93's door to map 176, where person 18 (object 2228) stays since the journey's scene, and
// map 93's way down to map 206.
constexpr Target TO_MAP_176 = {-1, 1480, 86};
constexpr Target PERSON_18 = {2228};
constexpr Target MAP_93_TO_MAP_206 = {-1, 790, 1888};
constexpr s32 MAP_176 = 176, MAP_206 = 206;
// Town A's door of map 110, whose scene ends in the house of map 0 in the village; the house's
// door to the village.
constexpr Target TO_MAP_110 = {-1, 861, 939};
constexpr Target OUT_OF_MAP_0 = {-1, 330, 438};
constexpr s32 MAP_110 = 110;
// The lines: person 18's last of the hand-over, the last of map 110's scene, and the last of map
// 206's (story flag 34 is 1 when it is over).
constexpr s32 HANDED_OVER = 27598, MAP_110_DONE = 27651, MAP_206_DONE = 27711;

} // namespace

std::vector<FieldStep> the_story_of_maps_110_and_206() {
    return {
        {"across the travel map to map 93", Walk::Enter, TO_MAP_93, Until::OnMap, MAP_93},
        {"to map 176's door", Walk::Enter, TO_MAP_176, Until::OnMap, MAP_176},
        {"person 18: the three items handed over", Walk::TalkTo, PERSON_18, Until::Heard,
         HANDED_OVER},
        {"the closing puts the player on the travel map", Walk::Wait, {}, Until::OnMap, TRAVEL_MAP},
        {"across the travel map to town A", Walk::Enter, TO_TOWN_A, Until::OnMap, TOWN_A_STREET},
        {"to the door of map 110: its scene", Walk::Enter, TO_MAP_110, Until::OnMap, MAP_110},
        {"the scene goes on in the village's house", Walk::Wait, {}, Until::Heard, MAP_110_DONE},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"out of the house to the village", Walk::Enter, OUT_OF_MAP_0, Until::OnMap, VILLAGE},
        {"up the village's road north", Walk::Enter, VILLAGE_NORTH, Until::OnMap, NORTH_ROAD},
        {"up the road to the travel map", Walk::Enter, ROAD_END, Until::OnMap, TRAVEL_MAP},
        {"across the travel map to map 93", Walk::Enter, TO_MAP_93, Until::OnMap, MAP_93},
        {"down map 93's way to map 206: its scene", Walk::Enter, MAP_93_TO_MAP_206, Until::OnMap,
         MAP_206},
        {"the scene and its fights", Walk::Wait, {}, Until::Heard, MAP_206_DONE},
        {"the scene puts the player on the travel map", Walk::Wait, {}, Until::OnMap, TRAVEL_MAP},
    };
}

} // namespace tournament
