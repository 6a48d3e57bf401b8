// Route 1's tournament walk (tournament_plan.cpp and the files of its deeds): the places of the
// open world the deeds share, and the walks of the deeds each file builds.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/names.h"
#include "tests/walkthrough/plan.h"

#include <vector>

namespace tournament {

// The home map (map 2), where the open world begins and where the night brings the player back,
// its gate down to the village (map 6), the village's north road (map 60) and the road's end, which
// opens on the travel map (map 73).
inline constexpr Target HOME_GATE = {-1, 520, 414};       // the way down at the home map's foot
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
// The home region's gate on the travel map (map 10), the contest hall's door there (map 16), the
// way back out of the hall, the home region's gate back to the travel map, and the door of map 26
// (where the night brings the player in the home region) to map 10.
inline constexpr Target TO_THE_HOME_REGION = {-1, 562, 1312};
inline constexpr Target TO_THE_HALL = {-1, 900, 2600};
inline constexpr Target OUT_OF_THE_HALL = {-1, 320, 460};
inline constexpr Target HOME_REGION_TO_THE_TRAVEL_MAP = {-1, 1882, 2342};
inline constexpr Target OUT_OF_MAP_26 = {-1, 320, 460};
inline constexpr s32 HOME_REGION = 10, HALL = 16, NIGHT_HOUSE = 26;
// On the travel map the gate of map 93.
inline constexpr Target TO_MAP_93 = {-1, 1175, 1419};
inline constexpr s32 MAP_93 = 93;

// Out of the city's south gate the player stands just below the city's gate of the travel map: he
// steps down and away from it before heading north or west, or the way would lead him back in.
inline constexpr Target BELOW_THE_CITY_GATE = {-1, 2250, 1600};
// The city's east gate to map 231 (its east quarter: the aiming station, object 1112, object 1115
// and the work spot), and map 231's way back.
inline constexpr Target TO_MAP_231 = {-1, 5600, 1300};
inline constexpr Target MAP_231_TO_THE_CITY = {-1, 80, 1600};
inline constexpr s32 MAP_231 = 231;

// In the city the door of the shop of keeper 1019 (map 219, shop 14), who is talked to across his
// counter from the door, and the way back out; his greeting offers selling first, buying second.
inline constexpr Target TO_SHOP_14 = {-1, 3827, 3009};
inline constexpr Target OUT_OF_SHOP_14 = {-1, 300, 440};
inline constexpr Target KEEPER_1019 = {1019};
inline constexpr s32 SHOP_14 = 219;
inline constexpr s32 KEEPER_1019_SELL = 35032;
// The travel map's gate of map 94 (its scene on the first visit) and map 94's way on to map 95.
inline constexpr Target TO_MAP_94 = {-1, 1750, 1047};
inline constexpr Target TO_MAP_95 = {-1, 609, 49};
inline constexpr s32 MAP_94 = 94, MAP_95 = 95;

// A fight lost on map 101 puts the player on map 193, by town A; the ferry then waits on map 100's
// shore, so he could not come back: those fights are played again from a save before each.
inline constexpr s32 WHERE_A_LOSS_PUTS = 193, MAP_101 = 101;
// The pop-up games person 1's errand may play for the prize figure (it pays about one game in
// five): a bound on the rounds of its walk.
inline constexpr s32 POPUP_GAMES_AT_MOST = 50;

// The walks of the deeds, in the order a player does them.
std::vector<FieldStep> fight_on_map_198();
std::vector<FieldStep> the_contest();      // days 3 to 5
std::vector<FieldStep> the_aiming_skill(); // days 6 to 8 (tournament_aim.cpp)
std::vector<FieldStep> the_special_bout(); // day 9
std::vector<FieldStep> the_practice_piece();
std::vector<FieldStep> the_catch();
std::vector<FieldStep> persons_1_errand();
// Person 2320's errand of map 44 (item 2217, for the night aiming game of map 251), the answers its
// shops ask for and the mini-game it meets. It shows object 1112 item 2393 (the map-101 ambush of
// person 1's errand, which comes first) and starts on map 195 after that errand.
std::vector<FieldStep> the_errand_of_map_44();
std::vector<Answer> the_errand_of_map_44_answers();
std::vector<Meeting> the_errand_of_map_44_meetings(s32 date);
std::vector<FieldStep> the_catch_of_map_80(); // tournament_aim.cpp
std::vector<FieldStep> the_story_of_maps_110_and_206();
std::vector<FieldStep> the_last_day();

} // namespace tournament
