// Route 1's tournament walk (tournament_plan.cpp and the files of its deeds): the places of the
// open world the deeds share, and the walks of the deeds each file builds.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/plan.h"

#include <vector>

namespace tournament {

// The home map (map 2), where the open world begins and where the night brings the player back,
// its gate down to the village (map 6), the village's north road (map 60) and the road's end, which
// opens on the travel map (map 73).
inline constexpr Target HOME_GATE = {-1, 520, 414};       // the way down at the home map's foot
inline constexpr Target VILLAGE_NORTH = {-1, 1082, 1446}; // the village's road north
inline constexpr Target ROAD_END = {-1, 702, 86};         // the road's end, to the travel map
inline constexpr s32 VILLAGE = 6, NORTH_ROAD = 60, TRAVEL_MAP = 73;

// On the travel map, the gates of the places: town A (map 102) and the city (map 200).
inline constexpr Target TO_TOWN_A = {-1, 882, 1472};
inline constexpr Target TO_THE_CITY = {-1, 2248, 1510};
inline constexpr s32 TOWN_A = 102, CITY = 200;
inline constexpr Target TOWN_A_SOUTH_GATE = {-1, 1836, 2204}; // town A's gate to the travel map
// The night after a day in the city sends the player to its inn (map 210), by its door to the
// street.
inline constexpr s32 CITY_INN = 210;
inline constexpr Target OUT_OF_THE_INN = {-1, 300, 440};
// The city's south gate, out to the travel map.
inline constexpr Target CITY_SOUTH_GATE = {-1, 471, 3815};
// The home region's gate on the travel map (map 10), the contest hall's door there (map 16), the
// way back out of the hall, the home region's gate back to the travel map, and the door of map 26
// (where the night brings the player in the home region) to map 10.
inline constexpr Target TO_THE_HOME_REGION = {-1, 562, 1312};
inline constexpr Target TO_THE_HALL = {-1, 900, 2600};
inline constexpr Target OUT_OF_THE_HALL = {-1, 320, 460};
inline constexpr Target HOME_REGION_TO_THE_TRAVEL_MAP = {-1, 1882, 2342};
inline constexpr Target OUT_OF_MAP_26 = {-1, 320, 460};
inline constexpr s32 HOME_REGION = 10, HALL = 16, NIGHT_HOUSE = 26;
// In the city the door of the shop of keeper 1019 (map 219, shop 14), who is talked to across his
// counter from the door, and the way back out; his greeting offers selling first, buying second.
inline constexpr Target TO_SHOP_14 = {-1, 3827, 3009};
inline constexpr Target OUT_OF_SHOP_14 = {-1, 300, 440};
inline constexpr Target KEEPER_1019 = {1019};
inline constexpr s32 SHOP_14 = 219;
inline constexpr s32 KEEPER_1019_SELL = 35032;

// The walks of the deeds, in the order a player does them.
std::vector<FieldStep> fight_on_map_198();
std::vector<FieldStep> the_contest();      // days 3 to 5
std::vector<FieldStep> the_aiming_skill(); // days 6 to 8 (tournament_aim.cpp)
std::vector<FieldStep> the_special_bout(); // day 9
std::vector<FieldStep> the_practice_piece();
std::vector<FieldStep> the_catch();
std::vector<FieldStep> the_catch_of_map_80(); // tournament_aim.cpp

} // namespace tournament
