// Person 1's errand (story flag 30), walked after the catch game's twenty items 1844: the ferry
// to maps 100 and 101, the ambush and person 68's fight there and the heap of goods, object 1115
// of map 231 and keeper 1019, the pop-up game of the work spot until its prize figure is hit
// (item 2390), and person 1 on map 195, who takes it.

#include "tests/walkthrough/tournament_ferry.h"

#include "tests/walkthrough/tournament_places.h"

namespace tournament {

// Out of the city's south gate the player stands just below the city's gate of the travel map: he
// steps down and away from it before heading north or west, or the way would lead him back in.
constexpr Target BELOW_THE_CITY_GATE = {-1, 2250, 1600};

// The city's south gate puts the player on the travel map just below the city's gate there: a
// way north from it would lead straight back in, so he steps down the road first.
// On the travel map the gate of map 140; map 140's ways on to map 141 and back to the travel map,
// and map 141's way back to map 140; the ferry (object 2297) on map 141, who takes the player
// over to map 100 for twenty items 1844 and then, for nothing, from either shore to the other.
constexpr Target TO_MAP_140 = {-1, 1502, 462};
constexpr Target MAP_140_TO_141 = {-1, 1200, 160};
constexpr Target MAP_141_TO_140 = {-1, 332, 546};
constexpr Target MAP_140_TO_THE_TRAVEL_MAP = {-1, 218, 396};
constexpr Target FERRY = {2297};
constexpr s32 MAP_140 = 140, MAP_141 = 141;
// Map 100, across the water, its way on to map 101 and map 101's way back; on map 101 person 68
// (object 2298), who walks to and fro about (1188, 302), and the heap of goods (object 2107).
using walkthrough::ways::ON_BEYOND_THE_FAR_SHORE;
constexpr Target MAP_101_TO_100 = {-1, 300, 1800};
constexpr Target PERSON_68 = {2298};
constexpr Target HEAP_OF_GOODS = {2107};
using walkthrough::maps::FAR_SHORE;
// Map 193, where a fight lost puts the player, its way to map 103 and map 103's to town A.
using walkthrough::ways::INNER_ROOM_TO_THE_HOUSE;
constexpr Target MAP_103_TO_TOWN_A = {-1, 300, 430};
using walkthrough::maps::TOWN_A_HOUSE;
// The city's gate to map 231 and map 231's way back; object 1115 there, and the work spot
// (object 2108, a place on the ground that answers a click) that keeper 1019's talk opens.
constexpr Target OBJECT_1115 = {1115};
constexpr Target WORK_SPOT = {2108};
// Map 95's way to map 195, where person 1 (object 2218) stands.
constexpr Target TO_MAP_195 = {-1, 872, 1720};
constexpr Target PERSON_1 = {2218};
constexpr s32 MAP_195 = 195;
// The lines: the ferry's first talk and his taking the fare, the crossing back, the ambush won
// (item 2393), person 68's challenge and his fight won, the heap of goods opened (items 1253,
// tool 2220, item 2389), object 1115 shown item 2389, keeper 1019's talk (the work spot opens),
// the pop-up game's prize figure hit (its name printed over the game: item 2390 after it), map
// 195's scene on the first visit, and person 1 taking item 2390 (story flag 30 is 1).
constexpr s32 FERRY_TALK = 26483, FERRY_TAKES_THE_FARE = 26486, FERRY_BACK = 26487,
              AMBUSH_WON = 27486, PERSON_68_CHALLENGE = 27092, PERSON_68_WON = 27109,
              HEAP_OPENED = 27113, OBJECT_1115_SHOWN = 27129, KEEPER_1019_TALK = 27145,
              PRIZE_FIGURE_HIT = 20522, MAP_195_SCENE = 27050, PERSON_1_TAKES_IT = 27167;
// The pop-up game takes an hour of the clock: games are begun until noon, so that the last one
// (with the rest the stamina asks for before it) is over before the night at 15:00 brings the
// player to the city's inn.
constexpr s32 LAST_GAME_HOUR = 12;

std::vector<FieldStep> persons_1_errand() {
    return {
        // The catch is over on day 19 in the city, as late as 15:00: the next morning from the
        // inn to the ferry and over to map 100 (the night leaves the player where he is on the
        // travel map and on maps 140, 141, 100 and 101).
        {"stand until the next morning", Walk::Wait, {}, Until::DayPasses},
        {"out of the inn", Walk::Enter, OUT_OF_THE_INN, Until::OnMap, CITY},
        {"through the city to its south gate, out to the travel map", Walk::Enter, CITY_SOUTH_GATE,
         Until::OnMap, TRAVEL_MAP},
        {"down the road, clear of the city's gate", Walk::GoTo, BELOW_THE_CITY_GATE, Until::There},
        {"across the travel map to map 140", Walk::Enter, TO_MAP_140, Until::OnMap, MAP_140},
        // Map 140's scene on the first visit, and its fight: lost, it puts the player on map 193
        // and is over; he walks back by town A.
        {"map 140's scene and its fight", Walk::Wait, {}, Until::SaidAgain},
        {"the fight won? then the way back is passed over",
         Walk::Skip,
         {},
         Until::OnMap,
         MAP_140,
         4},
        {"lost: from map 193 to map 103", Walk::Enter, INNER_ROOM_TO_THE_HOUSE, Until::OnMap,
         TOWN_A_HOUSE},
        {"out to town A", Walk::Enter, MAP_103_TO_TOWN_A, Until::OnMap, TOWN_A_STREET},
        {"through town A to its gate", Walk::Enter, TOWN_A_SOUTH_GATE, Until::OnMap, TRAVEL_MAP},
        {"across the travel map to map 140", Walk::Enter, TO_MAP_140, Until::OnMap, MAP_140},
        {"on to map 141", Walk::Enter, MAP_140_TO_141, Until::OnMap, MAP_141},
        {"the ferry: his talk", Walk::TalkTo, FERRY, Until::Heard, FERRY_TALK},
        {"the ferry again: he takes the twenty items 1844", Walk::TalkTo, FERRY, Until::Heard,
         FERRY_TAKES_THE_FARE},
        {"over the water to map 100", Walk::Wait, {}, Until::OnMap, FAR_SHORE},
        // Map 101: the ambush as the player comes, then person 68's fight; each lost would leave
        // the player on the far shore for good, so each is played again from a save before it.
        {"save the game on map 100, before the ambush", Walk::Save, {}, Until::Saved},
        {"on to map 101", Walk::Enter, ON_BEYOND_THE_FAR_SHORE, Until::OnMap, BEYOND_THE_FAR_SHORE},
        {"the ambush: its fight, won", Walk::Wait, {}, Until::Heard, AMBUSH_WON},
        {"wait until the scene is over", Walk::Wait, {}, Until::Quiet},
        {"save the game on map 101, before person 68's fight", Walk::Save, {}, Until::Saved},
        {"person 68: his challenge", Walk::TalkTo, PERSON_68, Until::Heard, PERSON_68_CHALLENGE},
        {"his fight, won", Walk::Wait, {}, Until::Heard, PERSON_68_WON},
        {"wait until the scene is over", Walk::Wait, {}, Until::Quiet},
        {"the heap of goods: items 1253, tool 2220 and item 2389", Walk::TalkTo, HEAP_OF_GOODS,
         Until::Heard, HEAP_OPENED},
        // Back over the water; the next morning to the city, where object 1115 of map 231 is
        // shown item 2389 and keeper 1019's talk opens the work spot.
        {"back to map 100", Walk::Enter, MAP_101_TO_100, Until::OnMap, FAR_SHORE},
        {"the ferry: back over the water", Walk::TalkTo, FERRY, Until::Heard, FERRY_BACK},
        {"to map 141", Walk::Wait, {}, Until::OnMap, MAP_141},
        {"back to map 140", Walk::Enter, MAP_141_TO_140, Until::OnMap, MAP_140},
        {"back to the travel map", Walk::Enter, MAP_140_TO_THE_TRAVEL_MAP, Until::OnMap,
         TRAVEL_MAP},
        {"stand until the next morning", Walk::Wait, {}, Until::DayPasses},
        {"across the travel map to the city", Walk::Enter, TO_THE_CITY, Until::OnMap, CITY},
        {"through the city to its gate to map 231", Walk::Enter, CITY_TO_EAST_QUARTER, Until::OnMap,
         CITY_EAST_QUARTER},
        {"object 1115: shown item 2389", Walk::TalkTo, OBJECT_1115, Until::Heard,
         OBJECT_1115_SHOWN},
        {"back to the city", Walk::Enter, EAST_QUARTER_TO_CITY, Until::OnMap, CITY},
        {"to the door of keeper 1019's shop", Walk::Enter, TO_SHOP_14, Until::OnMap, SHOP_14},
        {"keeper 1019: his talk opens the work spot", Walk::ClickOn, KEEPER_1019, Until::Heard,
         KEEPER_1019_TALK},
        {"out of the shop", Walk::Enter, OUT_OF_SHOP_14, Until::OnMap, CITY},
        // The work spot: pop-up games, one after another as the stamina allows, each morning
        // until noon, until the prize figure is hit. The night brings the player to the inn. A hit
        // in the game's last moments pays the prize before its name is printed: the spot then
        // closes all the same, and that says the prize is won.
        {"out of the inn, after a night there", Walk::Enter, OUT_OF_THE_INN, Until::OnMap, CITY},
        {"through the city to its gate to map 231", Walk::Enter, CITY_TO_EAST_QUARTER, Until::OnMap,
         CITY_EAST_QUARTER},
        {"the work spot: a pop-up game", Walk::TalkTo, WORK_SPOT, Until::Played},
        {"the prize figure hit? then the rest of the day's round is passed over",
         Walk::Skip,
         {},
         Until::Printed,
         PRIZE_FIGURE_HIT,
         4},
        {"the work spot closed (the prize paid, its name not printed)? then the same", Walk::Skip,
         WORK_SPOT, Until::Gone, 0, 3},
        {"another game, before noon", Walk::Again, {}, Until::Hour, LAST_GAME_HOUR, 3},
        {"stand until the night brings the player to the city's inn",
         Walk::Wait,
         {},
         Until::OnMap,
         CITY_INN},
        {"the next morning, again", Walk::Again, {}, Until::Printed, PRIZE_FIGURE_HIT, 7},
        // Item 2390 held: the next morning to person 1 on map 195.
        {"stand until the night brings the player to the city's inn",
         Walk::Wait,
         {},
         Until::OnMap,
         CITY_INN},
        {"the next morning: out of the inn", Walk::Enter, OUT_OF_THE_INN, Until::OnMap, CITY},
        {"through the city to its south gate, out to the travel map", Walk::Enter, CITY_SOUTH_GATE,
         Until::OnMap, TRAVEL_MAP},
        {"down the road, clear of the city's gate", Walk::GoTo, BELOW_THE_CITY_GATE, Until::There},
        {"across the travel map to map 94", Walk::Enter, TO_MAP_94, Until::OnMap, MAP_94},
        {"on to map 95", Walk::Enter, MAP_94_TO_95, Until::OnMap, MAP_95},
        {"on to map 195", Walk::Enter, TO_MAP_195, Until::OnMap, MAP_195},
        {"map 195's scene", Walk::Wait, {}, Until::Heard, MAP_195_SCENE},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"person 1: he takes item 2390", Walk::TalkTo, PERSON_1, Until::Heard, PERSON_1_TAKES_IT},
        {"wait until he has had his say", Walk::Wait, {}, Until::Quiet},
    };
}

} // namespace tournament
