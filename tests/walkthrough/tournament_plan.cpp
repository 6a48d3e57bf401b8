// Route 1's tournament earned by walking: from the game saved on the open world's first morning,
// the three deeds the day end looks for on the morning after day 30, each done as a player does it
// on the maps of the open world, and the days let pass to that morning.

#include "tests/walkthrough/endings.h"

#include "tests/walkthrough/calendar_parts.h"

namespace {

// ---- The way out of the home region -------------------------------------------------------------

// The home map (map 2), where the open world begins and where the night brings the player back,
// its gate down to the village (map 6), the village's north road (map 60) and the road's end, which
// opens on the travel map (map 73).
constexpr Target HOME_GATE = {-1, 520, 414};       // the way down at the home map's foot
constexpr Target VILLAGE_NORTH = {-1, 1082, 1446}; // the village's road north
constexpr Target ROAD_END = {-1, 702, 86};         // the road's end, to the travel map
constexpr s32 VILLAGE = 6, NORTH_ROAD = 60, TRAVEL_MAP = 73;

// On the travel map, the gates of the places: town A (map 102) and the city (map 200).
constexpr Target TO_TOWN_A = {-1, 882, 1472};
constexpr Target TO_THE_CITY = {-1, 2248, 1510};
constexpr s32 TOWN_A = 102, CITY = 200;

// ---- The fight on map 198 -----------------------------------------------------------------------

// In town A's far north-east a house door (map 143) where an old resident sits by the hearth; his
// tale sends the three residents of map 213 away and gives the player a token.
constexpr Target TO_THE_OLD_RESIDENT = {-1, 3960, 702};
constexpr s32 OLD_RESIDENTS_HOUSE = 143;
constexpr Target OLD_RESIDENT = {2358};
constexpr Target OUT_OF_THE_HOUSE = {-1, 386, 452};    // the house's door
constexpr Target TOWN_A_SOUTH_GATE = {-1, 1836, 2204}; // town A's gate to the travel map
// In the city's south-east a doorway the city's trail once opened leads to a yard (map 213),
// where the three residents lived; a visitor of theirs (object 2359) waits there now.
constexpr Target TO_THE_YARD = {-1, 3891, 3508};
constexpr s32 YARD = 213;
constexpr Target VISITOR = {2359};
constexpr Target OUT_OF_THE_YARD = {-1, 200, 380};
// The city's east gate, where two guards bar the road (a step zone): told the visitor's word, they
// let the player pass, and the residents' new home beyond (map 198) can be reached.
constexpr Target EAST_GATE = {-1, 2774, 2710};
constexpr Target BEFORE_THE_EAST_GATE = {-1, 2774, 2800};
constexpr Target TO_THE_HILL_ROAD = {-1, 1742, 3230};
constexpr Target UP_THE_HILL_ROAD = {-1, 616, 112};
constexpr Target TO_THE_RESIDENTS = {-1, 620, 518};
constexpr s32 HILL_ROAD = 196, HILL_TOP = 197, RESIDENTS_NEW_HOME = 198;
// The night after a day in the city sends the player to its inn (map 210), by its door to the
// street.
constexpr s32 CITY_INN = 210;
constexpr Target OUT_OF_THE_INN = {-1, 300, 440};
// The lines that tell the walk went as it should: the old resident's tale, the visitor's word, the
// guards letting the player pass; the fight on map 198 lost (the player wakes at the inn).
constexpr s32 RESIDENTS_TALE = 28093, VISITORS_WORD = 28105, GUARDS_LET_PASS = 28165,
              RESIDENTS_FIGHT_LOST = 28179;

std::vector<FieldStep> fight_on_map_198() {
    return {
        {"down from the home map to the village", Walk::Enter, HOME_GATE, Until::OnMap, VILLAGE},
        {"through the village to its north road", Walk::Enter, VILLAGE_NORTH, Until::OnMap,
         NORTH_ROAD},
        {"up the road to the travel map", Walk::Enter, ROAD_END, Until::OnMap, TRAVEL_MAP},
        {"across the travel map to town A's gate", Walk::Enter, TO_TOWN_A, Until::OnMap, TOWN_A},
        {"through town A to the old resident's house in its north-east", Walk::Enter,
         TO_THE_OLD_RESIDENT, Until::OnMap, OLD_RESIDENTS_HOUSE},
        {"the old resident's tale; he gives a token", Walk::TalkTo, OLD_RESIDENT, Until::Heard,
         RESIDENTS_TALE},
        {"out of the house", Walk::Enter, OUT_OF_THE_HOUSE, Until::OnMap, TOWN_A},
        {"back through town A to its gate", Walk::Enter, TOWN_A_SOUTH_GATE, Until::OnMap,
         TRAVEL_MAP},
        {"across the travel map to the city", Walk::Enter, TO_THE_CITY, Until::OnMap, CITY},
        {"to the doorway in the city's south-east, into the yard", Walk::Enter, TO_THE_YARD,
         Until::OnMap, YARD},
        {"the yard's scene", Walk::Wait, {}, Until::Quiet},
        {"the visitor's word", Walk::TalkTo, VISITOR, Until::Heard, VISITORS_WORD},
        {"stand until the night sends the player to the city's inn",
         Walk::Wait,
         {},
         Until::OnMap,
         CITY_INN},
        {"the next morning: out of the inn", Walk::Enter, OUT_OF_THE_INN, Until::OnMap, CITY},
        {"up to the east gate", Walk::GoTo, BEFORE_THE_EAST_GATE, Until::There},
        {"step into it: the guards let the player pass", Walk::HoldToward, EAST_GATE, Until::Heard,
         GUARDS_LET_PASS},
        {"wait until they have had their say", Walk::Wait, {}, Until::Quiet},
        {"to the hill road", Walk::Enter, TO_THE_HILL_ROAD, Until::OnMap, HILL_ROAD},
        {"up the hill road", Walk::Enter, UP_THE_HILL_ROAD, Until::OnMap, HILL_TOP},
        {"save the game on the map before the fight", Walk::Save, {}, Until::Saved},
        {"to the residents' new home: the fight", Walk::Enter, TO_THE_RESIDENTS, Until::OnMap,
         RESIDENTS_NEW_HOME},
        {"stand until the night", Walk::Wait, {}, Until::GameEnds},
    };
}

// ---- Still to walk ------------------------------------------------------------------------------
//
// The contest's special bout: the home region is reached from the travel map's gate at (562, 1312)
// (map 10), the contest hall by the door at (900, 2600) (map 16). The hall's resident 142 tells the
// master of the player (line 29099), and the master then offers the high-stakes dice (option 0;
// won: 27066, lost: 27059, offered again at each talk); won, he opens the tournament from 13:00.
// Entered on day 1, 5, 9, ... without person 4 (map 95, from the travel map's gate at (1750,
// 1047), map 94), its bout puts person 4 at his offer to join; with him in the party on the next
// such day, the special bout sets the contest's deed. The pop-up prize: the heap of goods on map
// 101 (from map 141 by the ferry, 20 of item 1844, to map 100 and on; the heap opens once person
// 68 there is beaten) gives a tool and item 2389; shown item 2389, object 1115 of map 231 (the
// city's gate at (5600, 1300)) sends the player to keeper 1019, who opens the work spot of map 231,
// whose game pays the prize for the rare figure of its last ten seconds. The story of maps 110 and
// 206 opens when persons 18 or 149 are handed items 2394, 1704 and 1843.

} // namespace

Plan route1_tournament(const char* name, FightMode fights) {
    Plan p{name, fight_on_map_198(), {}, {}, 0, {}};
    p.from_saved_game = true;
    p.fights = fights;
    p.meetings = {{calendar_parts::OPEN_WORLD_DATE, "the fight on map 198"}};
    p.retries = {{RESIDENTS_FIGHT_LOST, 1, 4, "the fight on map 198"}};
    return p;
}
