// The places of the open world that the deeds of route 1's tournament walk share (the walk's
// files: tournament_plan.cpp and the files of its deeds).
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/names.h"
#include "tests/walkthrough/plan.h"

namespace tournament {

// The home map (map 2), where the open world begins and where the night brings the player back:
// the village below it (map 6), the village's north road (map 60) and the road's end, which opens
// on the travel map.
inline constexpr Target VILLAGE_NORTH = {-1, 1082, 1446}; // the village's road north
inline constexpr Target ROAD_END = {-1, 702, 86};         // the road's end, to the travel map
inline constexpr s32 VILLAGE = 6, NORTH_ROAD = 60;
using walkthrough::maps::TRAVEL_MAP;

// On the travel map, the gates of the places: town A (map 102) and the city (map 200).
inline constexpr Target TO_TOWN_A = {-1, 882, 1472};
inline constexpr Target TO_THE_CITY = {-1, 2248, 1510};
using walkthrough::maps::CITY, walkthrough::maps::TOWN_A_STREET;
inline constexpr Target TOWN_A_SOUTH_GATE = {-1, 1836, 2204}; // town A's gate to the travel map
// The night after a day in the city sends the player to its inn (map 210), by its door to the
// street.
inline constexpr s32 CITY_INN = 210;
inline constexpr Target OUT_OF_THE_INN = {-1, 300, 440};
// The city's south gate, out to the travel map.
inline constexpr Target CITY_SOUTH_GATE = {-1, 471, 3815};
// The home region's gate on the travel map (map 10) and its gate back to the travel map.
inline constexpr Target TO_THE_HOME_REGION = {-1, 562, 1312};
inline constexpr Target HOME_REGION_TO_THE_TRAVEL_MAP = {-1, 1882, 2342};
using walkthrough::maps::HOME_REGION;
// On the travel map the gate of map 93.
inline constexpr Target TO_MAP_93 = {-1, 1175, 1419};
inline constexpr s32 MAP_93 = 93;

// The city's east gate to map 231 (its east quarter: the aiming station, object 1112, object 1115
// and the work spot), and map 231's way back.
using walkthrough::maps::CITY_EAST_QUARTER;
using walkthrough::ways::CITY_TO_EAST_QUARTER, walkthrough::ways::EAST_QUARTER_TO_CITY;

// In the city the door of the shop of keeper 1019 (map 219, shop 14), who is talked to across his
// counter from the door, and the way back out.
inline constexpr Target TO_SHOP_14 = {-1, 3827, 3009};
inline constexpr Target OUT_OF_SHOP_14 = {-1, 300, 440};
inline constexpr Target KEEPER_1019 = {1019};
inline constexpr s32 SHOP_14 = 219;
// The travel map's gate of map 94 (its scene on the first visit) and map 94's way on to map 95.
inline constexpr Target TO_MAP_94 = {-1, 1750, 1047};
using walkthrough::ways::MAP_94_TO_95;
inline constexpr s32 MAP_94 = 94, MAP_95 = 95;

// Map 101, beyond the ferry, where person 1's errand fights.
using walkthrough::maps::BEYOND_THE_FAR_SHORE;

} // namespace tournament
